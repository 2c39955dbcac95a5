// The station after a weighing (display reset, totals and the order's situation) and its tare handlers: thin
// over the confirmation and tare rules of the core.
#include "framework/NumEdit.h"
#include "framework/U_Mensagem.h"
#include "framework/U_MensagemPadrao.h"
#include "framework/core/ConsultaSql.h"
#include "platform/Database.h"
#include "platform/Formato.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/ConfirmacaoPesagem.h"
#include "weighing/core/FluxoLeitura.h"
#include "weighing/core/SessaoEstacao.h"
#include "weighing/core/TarasEstacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolButton>

// ---------------------------------------------------------------------------------------------------------------
// After a weighing

void TF_PesagemDesossaDetalhe::LimpaDados()
{
    Label8->setText(FormataMascara(QStringLiteral("0.0"), 0));
    Label22->setText(FormataMascara(QStringLiteral("0.0"), 0));
    if (modoLeitor() && ordem(QStringLiteral("OPERACAO")).toString() != QLatin1String("R") &&
        vFormaMovimentacao() != QLatin1String("S")) {
        sessao_->setNovaPesagem(false);
        PermiteGravar = false;
        sessao_->setPesando(false);
    }
    AtualizaGrids();
    edtNumeroCarcaca->setText(QStringLiteral("%1").arg(numero_carcaca, 4, 10, QLatin1Char('0')));
    // The weight field is emptied in every version: in Manual the last box's weight would stay offered to the next
    // confirmation.
    Edit2->setValue(0);
    if (versaoControleEstoque == 2)
        edtQuantidade->setValue(1);
    for (QComboBox* c : {DBLookupComboBox1, cmbQualidade, cmbTipificacao}) {
        if (c->count() > 0 && c->currentIndex() != 0) {
            c->setCurrentIndex(0);
            if (c == DBLookupComboBox1)
                Estacao->Q_Especie->moveTo(0);
        }
    }
}

void TF_PesagemDesossaDetalhe::TestaNumeracaoPecas()
{
    // Runs right after LimpaDados, whose refresh already read the totals and the grid: read the balance from them
    // instead of querying both again (nothing between the two changes the order or the product).
    atualizaEstado();
    const QVariant saldo = Q_Total->valorAtual(QStringLiteral("SALDO_PESO_PRODUTO"));
    if (ConfirmacaoPesagem::atualizaSituacaoOrdem(Database::dataBase(), ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")),
                                                  saldo, ordemAtualizada_))
        ordemAtualizada_ = true;
    for (QComboBox* c : {DBLookupComboBox1, cmbTipificacao, cmbQualidade})
        c->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Tare edits

void TF_PesagemDesossaDetalhe::NumEdit1Exit()
{
    if (const auto m = TarasEstacao::taraNegativa(Peso::kg(NumEdit1->Value()), false)) {
        ExibeMensagemPadrao(*m, 20, true);
        focaSeHabilitado(NumEdit1);
        v_erro = true;
        return;
    }
    if (DBLookupComboBox1->isEnabled())
        focaSeHabilitado(Edit3);
    atualizaPainelTara();
    Label22->setText(FormataMascara(QStringLiteral("0.000"), LeNumero(Label8->text()) - taraTotal()));
}

void TF_PesagemDesossaDetalhe::edtTaraGancheiraExit()
{
    if (const auto m = TarasEstacao::taraNegativa(Peso::kg(edtTaraGancheira->Value()), true)) {
        ExibeMensagemPadrao(*m, 20, true);
        focaSeHabilitado(edtTaraGancheira);
        v_erro = true;
        return;
    }
    if (pnlRecipiente->isHidden())
        atualizaPainelTara();
    const double liquido = LeNumero(Label8->text()) - taraTotal();
    Label22->setText(FormataMascara(QStringLiteral("0000.000"), liquido));
    Edit2->setValue(liquido);
}

void TF_PesagemDesossaDetalhe::SpeedButton2Click(bool comoBotao)
{
    desligaPesagem();
    if (!pnlRecipiente->isHidden())
        focaSeHabilitado(cmbRecipiente);
    else if (tara_fixa && comoBotao)
        QMessageBox::information(this, windowTitle(),
                                 tr("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"));
    else
        focaSeHabilitado(NumEdit1);
}

void TF_PesagemDesossaDetalhe::SpeedButton4Click(bool comoBotao)
{
    desligaPesagem();
    if (chkGancheira->isChecked()) {
        chkGancheira->setChecked(false);
    } else {
        if (!Panel3->isHidden() && spnPecasGancheira->isEnabled())
            focaSeHabilitado(spnPecasGancheira);
        lblTaraGancheira->hide();
        chkGancheira->setChecked(true);
        const TarasEstacao::TaraGancheira t = TarasEstacao::taraGancheiraF8(
            Database::dataBase(), Edit3->text(), tara_fixa, comoBotao, Peso::kg(tarasEmpresa_.taraGancheira));
        edtTaraGancheira->setValue(t.tara.emKg());
        if (!t.aviso.isEmpty())
            QMessageBox::information(this, windowTitle(), t.aviso);
        sessao_->setTaraBalancimProduto(t.balancim);
    }
    chkGancheiraClick();
    edtTaraGancheiraExit();
}

void TF_PesagemDesossaDetalhe::chkGancheiraClick()
{
    if (mudandoGancheira_)
        return;
    mudandoGancheira_ = true;
    // A hook-rack label reading keeps the box as it is until it ends.
    if (!fluxoLeitura().gancheiraLivre()) {
        chkGancheira->setChecked(!chkGancheira->isChecked());
        mudandoGancheira_ = false;
        return;
    }
    const bool marcada = chkGancheira->isChecked();
    lblTaraGancheira->setVisible(marcada);
    edtTaraGancheira->setVisible(marcada);
    edtTaraGancheira->setValue(marcada ? vTaraCarretilha : 0);
    spnPecasGancheira->setEnabled(marcada);
    if (!marcada)
        spnPecasGancheira->setValue(1);
    atualizaPainelTara();
    Label22->setText(Label19->text());
    mudandoGancheira_ = false;
}

void TF_PesagemDesossaDetalhe::chkBalancimClick()
{
    // The field renders the tare in force (the product's while the box is ticked, else none).
    if (chkBalancim->isChecked()) {
        const TarasEstacao::Balancim b = TarasEstacao::balancim(Edit3->text(), sessao_->taras().balancimProduto);
        if (b.recusa) {
            ExibeMensagem(*b.recusa, 18);
            chkBalancim->setChecked(false);
        }
    }
    atualizaPainelTara();
    Label22->setText(Label19->text());
}

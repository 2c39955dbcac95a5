// The station's tare handlers: thin over the tare rules of the core.
#include "framework/NumEdit.h"
#include "framework/U_Mensagem.h"
#include "framework/U_MensagemPadrao.h"
#include "platform/Formato.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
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
// Tare edits

void TF_PesagemDesossaDetalhe::NumEdit1Exit()
{
    if (const auto m = TarasEstacao::taraNegativa(Peso::kg(NumEdit1->Value()), false)) {
        ExibeMensagemPadrao(*m, 20, true);
        focaSeHabilitado(NumEdit1);
        sessao_->pesagem().v_erro = true;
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
        sessao_->pesagem().v_erro = true;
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

// The station after a weighing (display reset, totals and the order's situation): thin over the confirmation
// rules of the core.
#include "framework/NumEdit.h"
#include "framework/core/ConsultaSql.h"
#include "platform/Database.h"
#include "platform/Formato.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/ConfirmacaoPesagem.h"
#include "weighing/core/SessaoEstacao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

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
    if (configuracao().versaoControleEstoque == 2)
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

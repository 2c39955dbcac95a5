// The station's screen for the confirmation (FluxoConfirmacao): message windows, focus, F1, the confirm button,
// "Aguardando Pesagem ...", the label field and the display reset after a weighing.
#include "devices/ConexaoBalanca.h"
#include "framework/NumEdit.h"
#include "framework/Painel.h"
#include "framework/Sons.h"
#include "framework/U_Mensagem.h"
#include "framework/U_MensagemPadrao.h"
#include "framework/U_MensagensPesagemDesossa.h"
#include "framework/core/ConsultaSql.h"
#include "labels/U_PesagemQuarteioImpressora.h"
#include "platform/Formato.h"
#include "weighing/U_ControleParadaProducao.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/FluxoConfirmacao.h"
#include "weighing/core/SessaoEstacao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

// Turns each request of the confirmation flow into calls on the station's widgets. Being nested in
// the window class, it can reach the window's private members; it holds only a reference, so the
// window must outlive it.
class TF_PesagemDesossaDetalhe::TelaConfirmacao : public TelaConfirmacaoEstacao
{
public:
    explicit TelaConfirmacao(TF_PesagemDesossaDetalhe& e) : e_(e) {}

    void atividade() override
    {
        if (F_PesagemDesossa && F_PesagemDesossa->F_ControleParadaProducao)
            F_PesagemDesossa->F_ControleParadaProducao->registraAtividade();
    }
    void som(int tipo) override { tipo == 0 ? SomOk() : SomErro(); }
    void mensagem(const QString& texto, int fonte) override { ExibeMensagem(texto, fonte); }
    void mensagemOk(const QString& texto, int fonte, bool somErro) override
    {
        ExibeMensagemPadrao(texto, fonte, somErro);
    }
    // Returns true when the release was cancelled. The flag starts as true, so a dialogue that
    // closes without clearing it counts as a refusal.
    bool liberacao(const QString& texto, int fonte, const std::function<void(const QString&)>& gravaLog) override
    {
        bool cancelou = true;
        TF_MensagensPesagemDesossa* janela = nullptr;
        // The callback needs the dialogue that is still being constructed, so it captures the
        // pointer by reference: null until the next statement sets it, and read only when the
        // callback runs.
        TF_MensagensPesagemDesossa dialogo(&e_, &cancelou,
                                           [&] { gravaLog(janela ? janela->UsuarioLiberacao : QString()); });
        janela = &dialogo;
        dialogo.Label1->setText(texto);
        // Multiplying before the integer division keeps the fraction's effect: 18 gives 24 and 20
        // gives 26.
        dialogo.Label1->setFont(FontePixels(dialogo.font(), fonte * 4 / 3));
        dialogo.B_Continuar->hide();
        dialogo.exec();
        return cancelou;
    }
    void erro(const QString& texto) override { QMessageBox::critical(&e_, QStringLiteral(".:: Erro ::."), texto); }
    void foco(CampoConfirmacao campo) override
    {
        // Indexed by the value of CampoConfirmacao, so the order here must follow the order of
        // that enumeration.
        QWidget* const campos[] = {e_.Edit2, e_.Edit4, e_.Edit6, e_.edtTaraGancheira, e_.NumEdit1};
        e_.focaSeHabilitado(campos[int(campo)]);
    }
    void pressionaF1() override
    {
        if (e_.SpeedButton10->isEnabled())
            e_.entrada_->f1();
        else
            e_.entrada_->desligaPesagem();
    }
    // The button is enabled for the call and ends disabled, whatever its state was before.
    void encerraF1() override
    {
        e_.SpeedButton10->setEnabled(true);
        e_.entrada_->f1();
        e_.SpeedButton10->setEnabled(false);
    }
    void habilitaConfirma(bool habilitado) override { e_.B_Confirma->setEnabled(habilitado); }
    void solicitaPeso() override { e_.conexaoBalanca->solicitarPeso(); }
    void mostraAguardando(bool visivel) override { e_.lblAguardando->setVisible(visivel); }
    void campoEtiqueta(bool limpa, bool habilita, bool foca) override
    {
        if (limpa)
            e_.Edit6->clear();
        // Enabling comes before focusing because a disabled widget cannot take the focus.
        if (habilita)
            e_.Edit6->setEnabled(true);
        if (foca)
            e_.focaSeHabilitado(e_.Edit6);
    }
    void ocultaMensagem() override { e_.pnlMensagem->hide(); }
    void limpaEntrada(bool quantidadeUm) override
    {
        e_.Label8->setText(FormataMascara(QStringLiteral("0.0"), 0));
        e_.Label22->setText(FormataMascara(QStringLiteral("0.0"), 0));
        e_.AtualizaGrids();
        e_.mostraSessao();
        e_.Edit2->setValue(0);
        if (quantidadeUm)
            e_.edtQuantidade->setValue(1);
        for (QComboBox* c : {e_.DBLookupComboBox1, e_.cmbQualidade, e_.cmbTipificacao}) {
            // An empty list is skipped, as it has no first entry to select.
            if (c->count() > 0 && c->currentIndex() != 0) {
                c->setCurrentIndex(0);
                // Selecting an entry in code does not emit the combo's activated signal, so the
                // species query is moved to its first row here to match the entry shown.
                if (c == e_.DBLookupComboBox1)
                    e_.Estacao->Q_Especie->moveTo(0);
            }
        }
    }
    void liberaSelecao() override
    {
        for (QComboBox* c : {e_.DBLookupComboBox1, e_.cmbTipificacao, e_.cmbQualidade})
            c->setEnabled(true);
    }
    QString portaEtiquetas() const override
    {
        return F_PesagemQuarteioImpressora ? F_PesagemQuarteioImpressora->porta() : QStringLiteral("PRN");
    }

private:
    TF_PesagemDesossaDetalhe& e_;
};

// The deletion is written here because TelaConfirmacao is a complete type only in this file.
void TF_PesagemDesossaDetalhe::ApagaTelaConfirmacao::operator()(TelaConfirmacao* t) const
{
    delete t;
}

void TF_PesagemDesossaDetalhe::criaFluxoConfirmacao()
{
    // The screen is created first because the flow receives it by reference; session and station
    // are dereferenced too and must already exist.
    telaConfirmacao_.reset(new TelaConfirmacao(*this));
    confirmacao_ =
        std::make_unique<FluxoConfirmacao>(*sessao_, *Estacao, *telaConfirmacao_, fluxoLeitura_.get(), LeitorEtiqueta);
}

void TF_PesagemDesossaDetalhe::LimpaDados()
{
    confirmacao_->limpaDados();
}

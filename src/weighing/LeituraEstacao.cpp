// The station's label handler: every reader path (serial reader, typed reader, the label edit after
// "F12 - Manual ", Ctrl+Shift+E) ends in DataPacketLeitorPacket, which gathers the station's context, hands the
// code to the core dispatcher and shows what it reports: a refusal in the message window, or the accepted box's
// product, weight and carcass in the controls, and the start of the weighing.
#include "devices/LeitorCodigo.h"
#include "framework/NumEdit.h"
#include "framework/Sons.h"
#include "framework/U_Mensagem.h"
#include "framework/U_MensagemPadrao.h"
#include "platform/Database.h"
#include "weighing/ConfirmacaoEstacao.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/DespachoLeitura.h"
#include "weighing/core/RegistroPesagem.h"
#include "weighing/core/SessaoEstacao.h"
#include "weighing/core/VerificacaoDestino.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolButton>

namespace
{

// Shows a reading's refusals as the station shows its messages; the window re-arms its label edit.
class TelaLeitura : public InterfaceLeitura
{
public:
    explicit TelaLeitura(TF_PesagemDesossaDetalhe& e) : e_(e) {}
    void recusa(const Recusa& r) override
    {
        if (r.estilo == EstiloRecusa::Painel) {
            ExibeMensagemPadrao(r.texto, r.fonte, r.som);
        } else if (r.estilo == EstiloRecusa::Erro) {
            if (r.som)
                SomErro();
            QMessageBox::critical(&e_, QCoreApplication::translate("DespachoLeitura", "Erro"), r.texto);
        } else if (r.estilo == EstiloRecusa::Informacao) {
            if (r.som)
                SomErro();
            QMessageBox::information(&e_, e_.windowTitle(), r.texto);
        } else if (r.estilo == EstiloRecusa::Aviso) {
            if (r.som)
                SomErro();
            QMessageBox::warning(&e_, e_.windowTitle(), r.texto);
        } else {
            if (r.som)
                SomErro();
            ExibeMensagem(r.texto, r.fonte);
        }
        if (r.rearmarEtiqueta || r.limparEntrada) {
            e_.Edit6->setEnabled(true);
            e_.Edit6->clear();
            e_.CodBarra.clear();
            if (r.rearmarEtiqueta && e_.Edit6->isVisible())
                e_.Edit6->setFocus();
        }
        if (r.limparEntrada) {
            e_.LimpaDados();
            if (e_.Edit3->isReadOnly())
                e_.Edit3->clear();
        }
    }

private:
    TF_PesagemDesossaDetalhe& e_;
};

void seleciona(QComboBox* combo, const QVariant& valor)
{
    if (valor.isNull())
        return;
    const int i = combo->findData(valor.toLongLong());
    if (i >= 0)
        combo->setCurrentIndex(i);
    combo->setEnabled(false);
}

} // namespace

ContextoLeitura TF_PesagemDesossaDetalhe::contextoLeitura() const
{
    ContextoLeitura c =
        contextoDaOrdem(Database::dataBase(), ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")), formaEntrada());
    // The board's order and line, and what the station's controls hold now.
    if (!ordem(QStringLiteral("ID_TABELA_PCP")).isNull())
        c.idTabelaPcp = ordem(QStringLiteral("ID_TABELA_PCP"));
    if (!ordem(QStringLiteral("ID_ORDEM_PRODUCAO")).isNull())
        c.idOrdemProducaoBoard = ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    c.codigoEmpresa = empresa();
    c.manualMarcado = CheckBox2->isChecked();
    c.tipoLeitor = parametroPeriferico.TipoLeitor;
    c.codigoProdutoEdit = Edit3->text().trimmed();
    c.codigoProdutoOrdem = codigoProdutoOrdem();
    c.formaMovimentacao = vFormaMovimentacao();
    c.habilitadoUE = habilitadoUE;
    c.versaoControleEstoque = versaoControleEstoque;
    c.processoEtiqueta = ProcessoEtiqueta;
    c.pesagemManual = ChkPesagemManual->isChecked();
    c.etiquetaEdit = Edit6->text().trimmed();
    c.utilizaRendimento = utiliza_rendimento;
    c.pecasGancheira = sessao_->pecasGancheira();
    c.situacaoOrdemBoard = ordem(QStringLiteral("SITUACAO")).toString().trimmed();
    completaContextoOrdem(c);
    return c;
}

void TF_PesagemDesossaDetalhe::aplicaAceite(const AceiteEtiqueta& a)
{
    aplicaFormaEntrada(a);
    if (a.aceita) {
        if (!a.codigoProduto.isEmpty() && a.codigoProduto != Edit3->text().trimmed()) {
            Edit3->setText(a.codigoProduto);
            Edit3Exit();
            // The product edit refused the box's product: no weighing starts on it.
            if (v_erro) {
                sessao_->esqueceCaixa();
                return;
            }
        }
        if (!a.descricaoProduto.isEmpty()) {
            lblDescricaoProduto->setText(a.descricaoProduto);
            sessao_->setProdutoEncontrado(a.descricaoProduto, sessao_->produto().formaMovimentacao);
        }
        if (a.peso)
            Edit2->setValue(*a.peso);
        if (a.pecas) {
            spnPecasGancheira->setValue(qMax(1, *a.pecas));
            if (*a.pecas > 1)
                chkGancheira->setChecked(true);
        }
        seleciona(DBLookupComboBox1, a.idEspecie);
        seleciona(cmbTipificacao, a.idTipificacao);
        seleciona(cmbQualidade, a.idQualidade);
        if (a.abrirPesagem && f1Abrir())
            SpeedButton10Click();
        if (a.acao == AceiteEtiqueta::Aguardar) {
            lblAguardando->show();
        } else if (a.acao == AceiteEtiqueta::Confirmar) {
            B_Confirma->setEnabled(true);
            B_ConfirmaClick();
        }
    }
}

bool TF_PesagemDesossaDetalhe::registraCaixaGancheira(const CaixaGancheira& c)
{
    sessao_->leitura() = c.estado;
    sessao_->leitura().lendoGancheira = true;
    CodBarra = sessao_->leitura().codBarra;
    Edit6->setText(CodBarra);
    erroEtqGancheira = false;
    sessao_->leitura().codigoAceito = sessao_->leitura().codBarra;
    confirmacao_->esqueceResultado();
    aplicaAceite(c.aceite);
    return confirmacao_->registrou() && !erroEtqGancheira;
}

void TF_PesagemDesossaDetalhe::DataPacketLeitorPacket(const QString& Str)
{
    sessao_->leitura().codBarra = Str.trimmed();
    CodBarra = sessao_->leitura().codBarra;
    Edit6->setText(CodBarra.toUpper());
    // A label arms the next weighing. While "Peso Confirmado!" still shows, the flag stays as the confirmation
    // left it: clearing it would let a box read in that moment pass without being registered.
    if (Label28->isHidden())
        estado().Nova_Pesagem = true;
    if (!CodBarra.isEmpty()) {
        LeitorEtiqueta->descartarNulosLeitor();
        sessao_->leitura().erroUSB = LeitorEtiqueta->erroUSB;
        const ContextoLeitura ctx = contextoLeitura();
        TelaLeitura tela(*this);
        DespachoLeitura despacho(Database::dataBase(), ctx, sessao_->leitura(), tela);
        despacho.setRegistraCaixaGancheira([this](const CaixaGancheira& c) { return registraCaixaGancheira(c); });
        const ResultadoDespacho r = despacho.despachar(Str);
        LeitorEtiqueta->erroUSB = sessao_->leitura().erroUSB;
        v_erro = sessao_->leitura().vErro;
        aplicaOrdemLida(r);
        AceiteEtiqueta aceite = r.aceite;
        if (!r.produtoLido.isEmpty() && (Edit3->text().trimmed().isEmpty() || ctx.reclasProdutosEntrDesossa == 0)) {
            const bool erroLeitura = v_erro;
            Edit3->setText(r.produtoLido);
            Edit3Exit();
            // A product the product edit refused ends the reading: its box is neither accepted nor kept.
            if (v_erro) {
                aceite = AceiteEtiqueta();
                sessao_->esqueceCaixa();
            }
            v_erro = v_erro || erroLeitura;
        }
        if (r.loteEncerrado)
            bloqueiaEntradas();
        if (r.abortado) {
            Edit6->clear();
            return;
        }
        if (r.gancheiraDesfeita) {
            AtualizaGrids();
            Edit6->clear();
            LimpaDados();
        }
        if (aceite.aceita)
            sessao_->leitura().codigoAceito = sessao_->leitura().codBarra;
        aplicaAceite(aceite);
        // The label of the box just registered, read again while that box still lies on the scale, does not
        // start a second weighing.
        if (!v_erro && objBalanca().PesoEstavel() && !sessao_->leitura().ultimoCodigoConfirmado.isEmpty() &&
            sessao_->leitura().ultimoCodigoConfirmado == sessao_->leitura().codBarra)
            estado().Nova_Pesagem = false;
        if (!CheckBox2->isChecked()) {
            if (formaEntrada() == Leitor)
                focusNextChild();
            else
                focaSeHabilitado(Edit2);
        }
        LeitorEtiqueta->liberarLeitor();
        if (!CheckBox2->isChecked() && formaEntrada() == Leitor) {
            Edit6->setEnabled(true);
            Edit6->clear();
        }
        CodBarra.clear();
        sessao_->leitura().codBarra.clear();
    }
    if (CheckBox2->isChecked() && CheckBox2->isVisible() && formaEntrada() == Leitor) {
        CheckBox2->setChecked(false);
        CheckBox2Click();
    }
    if (formaEntrada() == Balanca || formaEntrada() == LeitorEBalanca) {
        estado().Pesando = !v_erro;
        estado().v_validar_nova_pesagem = true;
    }
}

namespace
{

// The confirmation's view of the reading: the destination checks of the read side run on the station's reading.
class VerificacoesDaEstacao : public VerificacoesLeituraAusentes
{
public:
    explicit VerificacoesDaEstacao(TF_PesagemDesossaDetalhe& e) : e_(e) {}
    bool exigenciasDestino(const QString& banda) override { return e_.verificaDestinoLeitura(banda); }
    std::optional<QDate> dataAbateExigida() override { return e_.dataAbateExigidaLeitura(); }

private:
    TF_PesagemDesossaDetalhe& e_;
};

} // namespace

void TF_PesagemDesossaDetalhe::criaVerificacoesLeitura()
{
    verificacoesLeitura_ = std::make_unique<VerificacoesDaEstacao>(*this);
    confirmacao_->setVerificacoes(verificacoesLeitura_.get());
}

bool TF_PesagemDesossaDetalhe::verificaDestinoLeitura(const QString& banda)
{
    TelaLeitura tela(*this);
    const ContextoLeitura ctx = contextoLeitura();
    const bool aceito =
        VerificacaoDestino(Database::dataBase(), ctx, sessao_->leitura(), tela).validarExigenciasDestino(banda);
    LeitorEtiqueta->erroUSB = LeitorEtiqueta->erroUSB || sessao_->leitura().erroUSB;
    return aceito;
}

std::optional<QDate> TF_PesagemDesossaDetalhe::dataAbateExigidaLeitura()
{
    TelaLeitura tela(*this);
    const ContextoLeitura ctx = contextoLeitura();
    return VerificacaoDestino(Database::dataBase(), ctx, sessao_->leitura(), tela).dataAbateExigida();
}

void TF_PesagemDesossaDetalhe::preencheVerificacaoCaixa(PedidoRegistro& r)
{
    recusasPendentes_.clear();
    r.validarExigenciasDestinoCaixa = [this](const QString& numeroCaixa, const QVariant& idRegistroAbate,
                                             const QString& banda, const QVariant& idCarcacaPesagem) {
        // Runs inside the registration's transaction: its refusals wait until the transaction has ended.
        struct Coleta : InterfaceLeitura {
            std::vector<Recusa>& r;
            explicit Coleta(std::vector<Recusa>& v) : r(v) {}
            void recusa(const Recusa& x) override { r.push_back(x); }
        } coleta(recusasPendentes_);
        const ContextoLeitura ctx = contextoLeitura();
        EstadoLeitura estado = sessao_->leitura();
        return VerificacaoDestino(Database::dataBase(), ctx, estado, coleta)
            .validarExigenciasDestinoCaixa(numeroCaixa, idRegistroAbate.toLongLong(), banda,
                                           idCarcacaPesagem.toLongLong());
    };
}

void TF_PesagemDesossaDetalhe::mostraRecusasPendentes()
{
    const std::vector<Recusa> recusas = std::move(recusasPendentes_);
    recusasPendentes_.clear();
    TelaLeitura tela(*this);
    for (const Recusa& r : recusas)
        tela.recusa(r);
}

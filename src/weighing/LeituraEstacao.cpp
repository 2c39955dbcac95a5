// The station's screen for the label reading (FluxoLeitura): the station's context for the checks, refusals in
// the message window, and what an accepted label changes in the controls.
#include "devices/LeitorCodigo.h"
#include "framework/NumEdit.h"
#include "framework/Sons.h"
#include "framework/U_Mensagem.h"
#include "framework/U_MensagemPadrao.h"
#include "framework/core/ConsultaSql.h"
#include "platform/Database.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/FluxoConfirmacao.h"
#include "weighing/core/FluxoLeitura.h"
#include "weighing/core/SessaoEstacao.h"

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

class TF_PesagemDesossaDetalhe::TelaLeitura : public TelaLeituraEstacao
{
public:
    explicit TelaLeitura(TF_PesagemDesossaDetalhe& e) : e_(e) {}

    void recusa(const Recusa& r) override
    {
        if (r.estilo == EstiloRecusa::Painel) {
            ExibeMensagemPadrao(r.texto, r.fonte, r.som);
        } else if (r.estilo == EstiloRecusa::TextoGrande) {
            if (r.som)
                SomErro();
            ExibeMensagem(r.texto, r.fonte);
        } else {
            if (r.som)
                SomErro();
            if (r.estilo == EstiloRecusa::Erro)
                QMessageBox::critical(&e_, QCoreApplication::translate("DespachoLeitura", "Erro"), r.texto);
            else if (r.estilo == EstiloRecusa::Informacao)
                QMessageBox::information(&e_, e_.windowTitle(), r.texto);
            else
                QMessageBox::warning(&e_, e_.windowTitle(), r.texto);
        }
        if (r.rearmarEtiqueta || r.limparEntrada) {
            e_.Edit6->setEnabled(true);
            e_.Edit6->clear();
            if (r.rearmarEtiqueta && e_.Edit6->isVisible())
                e_.Edit6->setFocus();
        }
        if (r.limparEntrada) {
            e_.LimpaDados();
            if (e_.Edit3->isReadOnly())
                e_.Edit3->clear();
        }
    }
    ContextoLeitura contextoLeitura() override { return e_.contextoLeitura(); }
    bool erro() const override { return e_.sessao_->pesagem().v_erro; }
    void setErro(bool erro) override { e_.sessao_->pesagem().v_erro = erro; }
    void mostraEtiqueta(const QString& codigo) override { e_.Edit6->setText(codigo); }
    bool entraProduto(const QString& codigo) override
    {
        e_.Edit3->setText(codigo);
        e_.entrada_->saiProduto();
        return !e_.sessao_->pesagem().v_erro;
    }
    void mudaOrdem(const QVariant& idOrdemProducao) override
    {
        // Only an order this station lists can become its order; the selection runs as the operator's would.
        const int i = QuadroEstacao::linhaDaOrdem(e_.Q_OrdemProducao, idOrdemProducao);
        if (i < 0 || i == e_.Q_OrdemProducao->recNo())
            return;
        e_.Q_OrdemProducao->moveTo(i);
        e_.cmbOrdemProducao->setCurrentIndex(i);
        e_.entrada_->ordemEscolhida();
        e_.lblTabelaPcp->setText(e_.quadro_->ordemEstacao(QStringLiteral("ID_TABELA_PCP")).toString());
    }
    void aplicaFormaEntrada(const FormaEntradaDefinida& f) override
    {
        if (f.forma != e_.formaEntrada()) {
            e_.setFormaEntrada(f.forma);
            e_.entrada_->formaEntradaEscolhida();
        }
        e_.lblAguardando->setText(f.aguardandoPesagem ? TF_PesagemDesossaDetalhe::tr("Aguardando Pesagem ...")
                                                      : QString());
        // The automatic-weighing box only where the station shows it; a request/answer scale keeps its own.
        if (e_.CheckBox1->isHidden() || (f.automaticaMarcada && e_.parametroPeriferico.protocoloBalancaPrix == 1))
            return;
        e_.CheckBox1->setEnabled(f.automaticaHabilitada);
        if (f.automaticaMarcada)
            e_.CheckBox1->setChecked(*f.automaticaMarcada);
    }
    void preencheCaixa(const AceiteEtiqueta& a) override
    {
        if (!a.descricaoProduto.isEmpty())
            e_.lblDescricaoProduto->setText(a.descricaoProduto);
        if (a.peso)
            e_.Edit2->setValue(*a.peso);
        if (a.pecas) {
            e_.spnPecasGancheira->setValue(qMax(1, *a.pecas));
            if (*a.pecas > 1)
                e_.chkGancheira->setChecked(true);
        }
        seleciona(e_.DBLookupComboBox1, a.idEspecie);
        seleciona(e_.cmbTipificacao, a.idTipificacao);
        seleciona(e_.cmbQualidade, a.idQualidade);
    }
    void abrePesagem() override { e_.entrada_->f1(); }
    void mostraAguardando() override { e_.lblAguardando->show(); }
    void confirma() override
    {
        e_.B_Confirma->setEnabled(true);
        e_.B_ConfirmaClick();
    }
    void esqueceConfirmacao() override
    {
        e_.sessao_->pesagem().erroEtqGancheira = false;
        e_.confirmacao_->esqueceResultado();
    }
    bool caixaRegistrada() const override
    {
        return e_.confirmacao_->registrou() && !e_.sessao_->pesagem().erroEtqGancheira;
    }
    void bloqueiaEntradas() override { e_.bloqueiaEntradas(); }
    void desfazLeitura() override
    {
        e_.Edit6->clear();
        e_.LimpaDados(); // refreshes the totals and the grid
    }
    void focoAposLeitura(bool leitor) override
    {
        if (leitor)
            e_.focusNextChild();
        else
            e_.focaSeHabilitado(e_.Edit2);
    }
    void rearmaEtiqueta() override
    {
        e_.Edit6->setEnabled(true);
        e_.Edit6->clear();
    }
    bool manualMarcado() const override { return e_.CheckBox2->isChecked(); }
    bool manualVisivel() const override { return e_.CheckBox2->isVisible(); }
    void desmarcaManual() override
    {
        e_.CheckBox2->setChecked(false);
        e_.entrada_->manualF12();
    }

private:
    TF_PesagemDesossaDetalhe& e_;
};

void TF_PesagemDesossaDetalhe::ApagaTelaLeitura::operator()(TelaLeitura* t) const
{
    delete t;
}

void TF_PesagemDesossaDetalhe::criaFluxoLeitura()
{
    telaLeitura_.reset(new TelaLeitura(*this));
    fluxoLeitura_ = std::make_unique<FluxoLeitura>(*sessao_, *LeitorEtiqueta, objBalanca(), *telaLeitura_);
}

ContextoLeitura TF_PesagemDesossaDetalhe::contextoLeitura() const
{
    ContextoLeitura c =
        contextoDaOrdem(Database::dataBase(), quadro_->ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")), formaEntrada());
    // The board's order and line, and what the station's controls hold now.
    if (!quadro_->ordem(QStringLiteral("ID_TABELA_PCP")).isNull())
        c.idTabelaPcp = quadro_->ordem(QStringLiteral("ID_TABELA_PCP"));
    if (!quadro_->ordem(QStringLiteral("ID_ORDEM_PRODUCAO")).isNull())
        c.idOrdemProducaoBoard = quadro_->ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    c.codigoEmpresa = quadro_->empresa();
    c.manualMarcado = CheckBox2->isChecked();
    c.tipoLeitor = parametroPeriferico.TipoLeitor;
    c.codigoProdutoEdit = Edit3->text().trimmed();
    c.codigoProdutoOrdem = entrada_->codigoProdutoOrdem();
    c.formaMovimentacao = sessao_->produto().formaMovimentacao;
    c.habilitadoUE = configuracao().habilitadoUE;
    c.versaoControleEstoque = configuracao().versaoControleEstoque;
    c.processoEtiqueta = configuracao().processoEtiqueta;
    c.pesagemManual = ChkPesagemManual->isChecked();
    c.etiquetaEdit = Edit6->text().trimmed();
    c.utilizaRendimento = configuracao().utilizaRendimento;
    c.pecasGancheira = sessao_->pecasGancheira();
    c.situacaoOrdemBoard = quadro_->ordem(QStringLiteral("SITUACAO")).toString().trimmed();
    // What the board holds for the order lookup: lot-picked orders, the day, the terminal.
    if (!quadro_->ordem(QStringLiteral("LOTE_ABATE_ETIQUETA")).isNull())
        c.loteAbateEtiqueta = quadro_->ordem(QStringLiteral("LOTE_ABATE_ETIQUETA")).toInt();
    if (F_PesagemDesossa)
        c.dataProducao = QDateTime(F_PesagemDesossa->dataProducao(), QTime(0, 0));
    c.localizaMateriaPrimaDesossa = quadro_->parametro(QStringLiteral("LOCALIZA_MATERIA_PRIMA_DESOSSA")).toInt();
    c.controlaProducaoTerminal = quadro_->parametro(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).toInt();
    c.nomeTerminal = entrada_->nomeTerminal();
    c.validandoPallet = ValidandoPallet;
    return c;
}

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
#include "weighing/U_PesagemDesossaLeituraEtiqueta.h"
#include "weighing/core/FluxoConfirmacao.h"
#include "weighing/core/FluxoLeitura.h"
#include "weighing/core/SessaoEstacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Applies a classification read from a label. Null leaves the combo as it is, still open to the
// operator; any other value locks it, and an id that isn't among the items keeps the current
// choice.
void seleciona(QComboBox* combo, const QVariant& valor)
{
    if (valor.isNull())
        return;
    const int i = combo->findData(valor.toLongLong());
    if (i >= 0)
        combo->setCurrentIndex(i);
    combo->setEnabled(false);
}

// btnOpClick: the grouped labels of the product in the product edit; the one chosen is read as the label edit's.
void buscaAgrupado(TF_PesagemDesossaDetalhe& e)
{
    if (!e.btnOp->isVisible())
        return;
    // The flow runs the search and calls this function with the labels found. The text it returns
    // is the label to read, and an empty one means none was chosen.
    e.fluxoLeitura().buscaAgrupado([&e](const std::vector<EtiquetaAgrupada>& etiquetas) {
        e.focaSeHabilitado(e.Edit6);
        QDialog d(&e);
        d.setObjectName(QStringLiteral("dlgEtiquetasAgrupadas"));
        d.setWindowTitle(TF_PesagemDesossaDetalhe::tr("Etiquetas Agrupadas por Lote"));
        auto* grade = new QTableWidget(int(etiquetas.size()), 4, &d);
        grade->setHorizontalHeaderLabels(
            {TF_PesagemDesossaDetalhe::tr("OP/RP"), TF_PesagemDesossaDetalhe::tr("Data Produção"),
             TF_PesagemDesossaDetalhe::tr("Peso"), TF_PesagemDesossaDetalhe::tr("Etiqueta")});
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->verticalHeader()->hide();
        for (int i = 0; i < int(etiquetas.size()); ++i) {
            const EtiquetaAgrupada& x = etiquetas[std::size_t(i)];
            grade->setItem(i, 0, new QTableWidgetItem(QString::number(x.chave)));
            grade->setItem(i, 1, new QTableWidgetItem(x.dataProducao.date().toString(QStringLiteral("dd/MM/yyyy"))));
            auto* peso = new QTableWidgetItem(x.peso);
            peso->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(i, 2, peso);
            grade->setItem(i, 3, new QTableWidgetItem(x.etiqueta));
        }
        grade->resizeColumnsToContents();
        // With the first row already selected, OK works without a click on the grid.
        if (!etiquetas.empty())
            grade->selectRow(0);
        auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        QObject::connect(grade, &QTableWidget::cellDoubleClicked, &d, &QDialog::accept);
        auto* v = new QVBoxLayout(&d);
        v->addWidget(grade);
        v->addWidget(botoes);
        d.resize(640, 400);
        // Cancel, closing the window or an empty list all return an empty label.
        if (d.exec() != QDialog::Accepted || grade->currentRow() < 0)
            return QString();
        // The grid is filled in the vector's order and isn't sortable, so the current row is also
        // the index into the vector.
        return etiquetas[std::size_t(grade->currentRow())].etiqueta;
    });
}

} // namespace

// The reading flow's only way to the station: FluxoLeitura decides, and calls these methods to ask
// for the station's state or change its controls. Being nested in the station, it reaches the
// private members. State the two share, such as v_erro and erroEtqGancheira, lives in the session
// and not here.
class TF_PesagemDesossaDetalhe::TelaLeitura : public TelaLeituraEstacao
{
public:
    explicit TelaLeitura(TF_PesagemDesossaDetalhe& e) : e_(e) {}

    // Shows a refusal in the window its style asks for, then resets the inputs the refusal names.
    // The resets come after the message call, so the label edit is ready for the next reading.
    void recusa(const Recusa& r) override
    {
        if (r.estilo == EstiloRecusa::Painel) {
            // This window is handed the sound flag; for the other styles the sound is played here,
            // before the message.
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
        // Either flag enables and empties the label edit, but only rearmarEtiqueta moves the focus
        // there, and only when the edit is visible.
        if (r.rearmarEtiqueta || r.limparEntrada) {
            e_.Edit6->setEnabled(true);
            e_.Edit6->clear();
            if (r.rearmarEtiqueta && e_.Edit6->isVisible())
                e_.Edit6->setFocus();
        }
        if (r.limparEntrada) {
            e_.LimpaDados();
            // Only a read-only product edit is emptied here; in an editable one this step leaves
            // the operator's code alone.
            if (e_.Edit3->isReadOnly())
                e_.Edit3->clear();
        }
    }
    ContextoLeitura contextoLeitura() override { return e_.contextoLeitura(); }
    bool erro() const override { return e_.sessao_->pesagem().v_erro; }
    void setErro(bool erro) override { e_.sessao_->pesagem().v_erro = erro; }
    void mostraEtiqueta(const QString& codigo) override { e_.Edit6->setText(codigo); }
    // Enters the code as if the operator had typed it and left the edit. saiProduto's return isn't
    // used: acceptance is read from the session's v_erro afterwards.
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
        // An order that isn't listed, or is already the current one, changes nothing, so
        // ordemEscolhida doesn't run again for the same order.
        if (i < 0 || i == e_.Q_OrdemProducao->recNo())
            return;
        // The dataset moves first, then the combo, and only then does ordemEscolhida run, so it
        // finds both on the new order. One index serves both, so the combo's items must follow the
        // dataset's row order.
        e_.Q_OrdemProducao->moveTo(i);
        e_.cmbOrdemProducao->setCurrentIndex(i);
        e_.entrada_->ordemEscolhida();
        e_.lblTabelaPcp->setText(e_.quadro_->ordemEstacao(QStringLiteral("ID_TABELA_PCP")).toString());
    }
    void aplicaFormaEntrada(const FormaEntradaDefinida& f) override
    {
        // The handler for a changed entry mode runs only on a real change; asking for the current
        // mode again just updates the texts and the box below.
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
        // Tests whether a value was given, not the value: a given false unticks the box, while no
        // value leaves the tick as it is.
        if (f.automaticaMarcada)
            e_.CheckBox1->setChecked(*f.automaticaMarcada);
    }
    // Copies to the controls only what the label carries; an absent weight, piece count or
    // description keeps what is on screen.
    void preencheCaixa(const AceiteEtiqueta& a) override
    {
        if (!a.descricaoProduto.isEmpty())
            e_.lblDescricaoProduto->setText(a.descricaoProduto);
        if (a.peso)
            e_.Edit2->setValue(*a.peso);
        if (a.pecas) {
            // At least 1 is shown, so a label with 0 pieces gives 1. A changed number fires
            // valueChanged, which criaFluxoLeitura connects to mudaPecasGancheira, so the flow is
            // called again before this line returns.
            e_.spnPecasGancheira->setValue(qMax(1, *a.pecas));
            // More than one piece ticks the rack box; a single piece doesn't untick it.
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
        // Enabled before the handler is called directly, since a click handler may start by
        // testing its button, as SpeedButton11Click does.
        e_.B_Confirma->setEnabled(true);
        e_.B_ConfirmaClick();
    }
    // Clears both values caixaRegistrada reads. It has to run before a new confirmation, or the
    // result of the previous one could be taken for the new one.
    void esqueceConfirmacao() override
    {
        e_.sessao_->pesagem().erroEtqGancheira = false;
        e_.confirmacao_->esqueceResultado();
    }
    bool caixaRegistrada() const override
    {
        // A box counts as registered only when the confirmation recorded it and no rack label
        // error was raised along the way.
        return e_.confirmacao_->registrou() && !e_.sessao_->pesagem().erroEtqGancheira;
    }
    void bloqueiaEntradas() override { e_.bloqueiaEntradas(); }
    void desfazLeitura() override
    {
        e_.Edit6->clear();
        e_.LimpaDados(); // refreshes the totals and the grid
    }
    // After the serial or other reader the focus goes to the next control in tab order; otherwise
    // it goes to the weight edit, if that is enabled.
    void focoAposLeitura(bool leitor) override
    {
        if (leitor)
            e_.focusNextChild();
        else
            e_.focaSeHabilitado(e_.Edit2);
    }
    // Makes the label edit ready again without moving the focus, unlike a refusal with
    // rearmarEtiqueta.
    void rearmaEtiqueta() override
    {
        e_.Edit6->setEnabled(true);
        e_.Edit6->clear();
    }
    bool manualMarcado() const override { return e_.CheckBox2->isChecked(); }
    bool manualVisivel() const override { return e_.CheckBox2->isVisible(); }
    void desmarcaManual() override
    {
        // Unticked first, so that manualF12 runs with the box already in its new state.
        e_.CheckBox2->setChecked(false);
        e_.entrada_->manualF12();
    }

    // Gathers what the pallet feed needs at the moment of the call. Later changes to the order,
    // the tares or the controls don't reach a request already built.
    PedidoAlimentacaoPallet pedidoPallet() override
    {
        PedidoAlimentacaoPallet p;
        p.idFamilia = e_.quadro().ordem(QStringLiteral("ID_FAMILIA"));
        p.descricaoFamilia = e_.quadro().ordem(QStringLiteral("DESC_FAMILIA")).toString();
        Suite::ParametrosPallet& k = p.pacote;
        k.idTabelaPcp = e_.quadro().ordemAtual(QStringLiteral("ID_TABELA_PCP"));
        // The classification comes from the session, not from the combos on screen.
        const SessaoEstacao::Classificacao& c = e_.sessao().classificacao();
        k.idTipificacaoGado = c.idTipificacao;
        k.idEspecieGado = c.idEspecie;
        k.idQualidadeCarcaca = c.idQualidade;
        k.idEndereco = e_.controlesAtuais().idEndereco;
        k.nomeTerminal = e_.entrada().nomeTerminal();
        k.tara = Peso::kg(e_.NumEdit1->Value());
        k.usuario = e_.entrada().usuario();
        return p;
    }
    // Called for each step of the pallet, and with a total of 0 or less to put the panel away. The
    // panel is built at its first use and then only hidden, so the next pallet uses it again.
    void progressoPallet(int feitos, int total) override
    {
        if (total <= 0) {
            if (progresso_)
                progresso_->hide();
            return;
        }
        if (!progresso_) {
            progresso_ = new QFrame(&e_);
            progresso_->setObjectName(QStringLiteral("pnlProgresso"));
            progresso_->setFrameShape(QFrame::Panel);
            progresso_->setAutoFillBackground(true);
            auto* v = new QVBoxLayout(progresso_);
            auto* texto = new QLabel(TF_PesagemDesossaDetalhe::tr(".. Aguarde executando validações"), progresso_);
            texto->setAlignment(Qt::AlignCenter);
            barra_ = new QProgressBar(progresso_);
            v->addWidget(texto);
            v->addWidget(barra_);
            // At most 480 pixels wide, and never wider than the station's window.
            progresso_->resize(qMin(480, e_.width()), progresso_->sizeHint().height());
        }
        // The range goes first, because QProgressBar ignores a value outside its current range.
        barra_->setRange(0, total);
        barra_->setValue(feitos);
        // Centred only when it appears, so the following steps just move the bar.
        if (progresso_->isHidden()) {
            progresso_->move((e_.width() - progresso_->width()) / 2, (e_.height() - progresso_->height()) / 2);
            progresso_->show();
            progresso_->raise();
        }
        // The bar moves and the window repaints; keys and clicks wait until the pallet is done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void habilitaEtiqueta(bool habilitada) override
    {
        if (!habilitada) {
            // Remembers whether the edit was on before the pallet, for the enabling call to use.
            // The calls must come in pairs: a second disabling call would find the edit already
            // off and remember that instead.
            etiquetaHabilitada_ = e_.Edit6->isEnabled();
            e_.Edit6->setEnabled(false);
            return;
        }
        // Enabled again unless a serial reader feeds the station and the edit was off before.
        if (etiquetaHabilitada_ || e_.parametroPeriferico.TipoLeitor.trimmed().toUpper() != QLatin1String("S")) {
            e_.Edit6->setEnabled(true);
            e_.focaSeHabilitado(e_.Edit6);
        }
    }
    // Goes back to an order after the pallet. Unlike mudaOrdem it doesn't stop when the order is
    // already current, so ordemEscolhida runs in that case too and reloads what hangs on the
    // order.
    void voltaOrdem(const QVariant& idOrdemProducao) override
    {
        const int i = QuadroEstacao::linhaDaOrdem(e_.Q_OrdemProducao, idOrdemProducao);
        if (i < 0)
            return;
        e_.Q_OrdemProducao->moveTo(i);
        e_.cmbOrdemProducao->setCurrentIndex(i);
        e_.entrada().ordemEscolhida();
        e_.lblTabelaPcp->setText(e_.quadro().ordemEstacao(QStringLiteral("ID_TABELA_PCP")).toString());
    }
    // Setting a value from code isn't the same as leaving the edit, so the exit handler of each
    // tare is called right after its zero.
    void zeraTaras() override
    {
        e_.NumEdit1->setValue(0);
        e_.entrada().saiTaraCarretilha();
        e_.edtTaraGancheira->setValue(0);
        e_.entrada().saiTaraGancheira();
    }
    void aposPallet() override
    {
        e_.Edit6->clear();
        // The session keeps its own copy of the code read, so it is emptied along with the edit.
        e_.sessao().leitura().codBarra.clear();
        e_.B_Confirma->setEnabled(false);
        e_.confirmacao().aposRegistro();
        // Only the mode that combines reader and scale has a weighing to close here.
        if (e_.formaEntrada() == TF_PesagemDesossaDetalhe::LeitorEBalanca)
            e_.confirmacao().encerraPesagemLeitorBalanca();
    }
    void mostraListaEtiquetas(ListaEtiquetasLidas* lista) override
    {
        // A list freed since may leave a new one at the same address: a window already let go is never reused.
        if (!janela_ || janela_->lista() != lista || janela_->property("descartada").toBool()) {
            // Reached with no window, another list's window or a discarded one; deleting a null
            // pointer does nothing. The QPointer also turns null by itself if the window is
            // destroyed elsewhere.
            delete janela_;
            janela_ = new TF_PesagemDesossaLeituraEtiqueta(
                &e_, lista, [this](const QString& s) { e_.LeitorEtiqueta->LerCodigoBarraAcumulado(s); },
                [this] {
                    // Filled in at each call, so the window works with the mode and the manual
                    // tick of that moment, not those of its creation.
                    EntradaEstacao x;
                    x.manualMarcado = e_.CheckBox2->isChecked();
                    x.formaEntrada = e_.formaEntrada();
                    x.tipoLeitor = e_.parametroPeriferico.TipoLeitor;
                    return x;
                });
            // The station frees the list after the rack's weighing or a cancel: its window goes with it.
            QObject::connect(lista, &QObject::destroyed, janela_, [j = janela_.data()] {
                // deleteLater leaves the window alive until the event loop runs, so janela_ isn't
                // null yet; the property marks it as finished in the meantime.
                j->setProperty("descartada", true);
                j->hide();
                j->deleteLater();
            });
        }
        if (janela_->isHidden())
            janela_->show();
        janela_->AtualizaResumoEtiquetas();
    }
    void ocultaListaEtiquetas() override
    {
        // The window is only hidden and stays tied to its list, so showing the same list again
        // brings it back.
        if (janela_)
            janela_->hide();
    }
    // A changed number here also fires valueChanged and so calls mudaPecasGancheira.
    void mostraPecasGancheira(int pecas) override { e_.spnPecasGancheira->setValue(pecas); }

private:
    TF_PesagemDesossaDetalhe& e_;
    QPointer<QFrame> progresso_;
    // Belongs to progresso_ and is set together with it, so it may be used only while progresso_
    // isn't null.
    QProgressBar* barra_ = nullptr;
    bool etiquetaHabilitada_ = true;
    QPointer<TF_PesagemDesossaLeituraEtiqueta> janela_;
};

// The deletion sits in this source because delete needs the complete class, which is defined
// above.
void TF_PesagemDesossaDetalhe::ApagaTelaLeitura::operator()(TelaLeitura* t) const
{
    delete t;
}

// Creates the screen before the flow, because the flow is given a reference to it. The session and
// the label reader must exist by now, and a second call would connect the signals twice.
void TF_PesagemDesossaDetalhe::criaFluxoLeitura()
{
    telaLeitura_.reset(new TelaLeitura(*this));
    fluxoLeitura_ = std::make_unique<FluxoLeitura>(*sessao_, *LeitorEtiqueta, objBalanca(), *telaLeitura_);
    connect(btnOp, &QToolButton::clicked, this, [this] { buscaAgrupado(*this); });
    connect(spnPecasGancheira, &QSpinBox::valueChanged, this,
            [this](int pecas) { fluxoLeitura_->mudaPecasGancheira(pecas); });
}

// Builds the checks' context from scratch at each call: first what the database knows of the
// current order, then the board's values and the controls on top. The order of these steps decides
// which value wins.
ContextoLeitura TF_PesagemDesossaDetalhe::contextoLeitura() const
{
    ContextoLeitura c =
        contextoDaOrdem(Database::dataBase(), quadro_->ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")), formaEntrada());
    // The board's order and line, and what the station's controls hold now.
    if (!quadro_->ordem(QStringLiteral("ID_TABELA_PCP")).isNull())
        c.idTabelaPcp = quadro_->ordem(QStringLiteral("ID_TABELA_PCP"));
    // Kept in a field of its own, since the board's order can differ from the station's current
    // one used for the lookup above.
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
    // Without the board's window the production date keeps what contextoDaOrdem gave. The board's
    // day is passed as midnight, with no time of day.
    if (F_PesagemDesossa)
        c.dataProducao = QDateTime(F_PesagemDesossa->dataProducao(), QTime(0, 0));
    // A parameter that is null or not a number reads as 0.
    c.localizaMateriaPrimaDesossa = quadro_->parametro(QStringLiteral("LOCALIZA_MATERIA_PRIMA_DESOSSA")).toInt();
    c.controlaProducaoTerminal = quadro_->parametro(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).toInt();
    c.nomeTerminal = entrada_->nomeTerminal();
    c.validandoPallet = ValidandoPallet;
    return c;
}

/*
 * Runs the weighing station for the order chosen on the board: weights come from a scale, codes
 * from a reader, the rest from the operator. Controls feed SessaoEstacao, whose mudou signal
 * redraws what depends on it. FluxoEntrada holds the entry rules and acts on the window through
 * TelaEntrada, while separate flows handle read codes and confirmations. The constructor builds
 * and connects these parts, the first FormShow opens queries and devices, and FormDestroy lets the
 * devices go before the controls are destroyed.
 */
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/U_PesagemDesossaRetorno.h"

#include "devices/Apresentador.h"
#include "devices/ConexaoBalanca.h"
#include "devices/LeitorCodigo.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/NumEdit.h"
#include "framework/Sons.h"
#include "framework/U_Mensagem.h"
#include "framework/U_MensagemPadrao.h"
#include "framework/core/ConsultaSql.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "labels/U_PesagemQuarteioImpressora.h"
#include "labels/core/ArquivoIni.h"
#include "platform/DatasetModel.h"
#include "platform/Errors.h"
#include "platform/Formato.h"
#include "platform/Guard.h"
#include "weighing/DialogoPortaSerial.h"
#include "weighing/U_ControleParadaProducao.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/core/EstacaoPesagem.h"
#include "weighing/core/FluxoConfirmacao.h"
#include "weighing/core/FluxoLeitura.h"
#include "weighing/core/SessaoEstacao.h"
#include "weighing/core/VerificacaoEtiqueta.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSerialPort>
#include <QSpinBox>
#include <QTableView>
#include <QTcpSocket>
#include <QToolButton>
#include <map>

TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe = nullptr;

namespace
{

const QString kFormatoPeso = QStringLiteral("0.000");

QString peso3(double v)
{
    return FormataMascara(kFormatoPeso, v);
}

// "##,###,##0.00" (totals) and "##,###,##0.000" (the grid's weights).
QString formataMilhar(double v, int casas)
{
    return FormataMascara(QStringLiteral("##,###,##0.") + QString(casas, u'0'), v);
}

// Pads counts to four digits: 7 becomes 0007, and a null total becomes 0000.
QString quatroDigitos(const QVariant& v)
{
    return FormataMascara(QStringLiteral("0000"), v.toDouble());
}

void corTexto(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// Locks a field by making it read-only with a grey background instead of disabling it.
// TelaEntrada::habilitado reads the same read-only flag back, so the two must stay in step.
void cinza(QLineEdit* e, bool somenteLeitura)
{
    e->setReadOnly(somenteLeitura);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, somenteLeitura ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white));
    e->setPalette(p);
}

// Device warnings (ports that do not open, scales that do not answer) reach the operator as message boxes while the
// station is open.
class ApresentadorEstacao : public ApresentadorDispositivos
{
public:
    explicit ApresentadorEstacao(QWidget* dono) : dono_(dono) {}
    void caixaAdvertencia(const QString& titulo, const QString& texto) override
    {
        // The sound comes first because the message box blocks until it is answered.
        SomErro();
        QMessageBox::warning(dono_, titulo, texto);
    }
    void dialogo(Tipo tipo, const QString& texto) override
    {
        SomErro();
        if (tipo == Tipo::Erro)
            QMessageBox::critical(dono_, dono_ ? dono_->windowTitle() : QString(), texto);
        else
            QMessageBox::warning(dono_, dono_ ? dono_->windowTitle() : QString(), texto);
    }

private:
    // Becomes null if the window is destroyed first; a later warning then opens without parent
    // and, in dialogo, without a title.
    QPointer<QWidget> dono_;
};

} // namespace

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    Estacao = new EstacaoPesagem(this);
    // These four are shortcuts to datasets held by Estacao. Moving one of them moves the row that
    // each user of Estacao sees.
    Q_OrdemProducao = Estacao->Q_OrdemProducao;
    qryBalanca = Estacao->qryBalanca;
    Q_Principal = Estacao->Q_Principal;
    Q_Total = Estacao->Q_Total;
    conexaoBalanca = new ConexaoBalanca(this);
    conexaoBalanca->setObjectName(QStringLiteral("Balanca"));
    LeitorEtiqueta = new LeitorCodigo(this);
    LeitorEtiqueta->setObjectName(QStringLiteral("LeitorEtiqueta"));
    sessao_ = new SessaoEstacao(this);
    // The board is looked up through functions on each use instead of being stored. If it is gone,
    // they return empty structures and the station does not follow an old pointer.
    quadro_ = std::make_unique<QuadroConsultas>(
        *Q_OrdemProducao,
        [] {
            if (!F_PesagemDesossa)
                return QuadroConsultas::Quadro{};
            return QuadroConsultas::Quadro{F_PesagemDesossa->Q_Linha, F_PesagemDesossa->Q_PesagemDesossa,
                                           F_PesagemDesossa->Q_Parametros};
        },
        [] {
            QuadroEstacao::Dia d;
            TF_PesagemDesossa* b = F_PesagemDesossa;
            if (!b)
                return d;
            // Filled by position, so the order must match the fields of Dia. The first value says
            // that a board exists. The location is null unless the company works by location,
            // which differs from a location numbered 0.
            d = {true,
                 b->dataProducao(),
                 b->NomeTerminal,
                 b->AliasTerminal,
                 b->UsandoLocalProducao ? QVariant(b->LocalProducao) : QVariant(),
                 QVariant(),
                 b->Q_Parametro_Balanca->isOpen() && !b->Q_Parametro_Balanca->isEmpty()};
            // The process stays null when the line has no open process list.
            if (b->Q_Processo->isOpen() && b->Q_Processo->hasCurrent())
                d.idProcesso = b->Q_Processo->value(QStringLiteral("ID_PROCESSO"));
            return d;
        });
    conexaoBalanca->rotina().usaEstado(sessao_->estadoBalanca());
    // The controls have to exist before the flows, the connections and the session binding below,
    // all of which take pointers to them.
    criaControles(this, Q_Principal, [this](const QString& nome) { return criaBotao(nome); });
    criaFluxoLeitura();
    criaEntrada();
    criaFluxoConfirmacao();
    // The grid's current row names the refused weighings' log rows.
    connect(Q_Principal, &Dataset::afterScroll, this, [this] {
        sessao_->pesagem().ordem.idPesagemGrade = Q_Principal->valorAtual(QStringLiteral("ID_PESAGEM_DESOSSA"));
    });
    // conectaSinais stores the raw pointer of entrada_ in its handlers. entrada_ must therefore
    // exist by now and must not be replaced while the window lives.
    conectaSinais();
    ligaSessao();
    TF_PesagemDesossaDetalhe::retranslateUi();
    FormCreate();
    // The pointer is not kept here. The printer window is reached through its global, and each use
    // tests that global for null first.
    new TF_PesagemQuarteioImpressora(this);
    connect(btnImpressora, &QToolButton::clicked, this, [] {
        if (F_PesagemQuarteioImpressora)
            F_PesagemQuarteioImpressora->exec();
    });
    connect(btnCarregarGRF, &QToolButton::clicked, this, [this] {
        guarded([this] {
            CarregarGRF(this, quadro_->ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")),
                        quadro_->linha(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA")));
        });
    });
    // The return screen takes the reader and the scale for as long as it is open.
    connect(btnRetornarMateriaPrima, &QToolButton::clicked, this, [this] {
        guarded([this] {
            LeitorEtiqueta->fechar();
            conexaoBalanca->fechar();
            // The destructor opens reader and scale again however the return screen ends, also
            // when an exception leaves it.
            struct Reabre {
                TF_PesagemDesossaDetalhe* e;
                ~Reabre()
                {
                    e->LeitorEtiqueta->abrir();
                    e->abreConexaoBalanca();
                }
            } reabre{this};
            // The return screen gets lookup functions for the line and the order, the device
            // settings, the trolley tare now in NumEdit1 and the port chosen in the printer
            // window, or an empty port without that window.
            AbreRetornoMateriaPrima(
                this, [this](const QString& c) { return quadro_->linha(c); },
                [this](const QString& c) { return quadro_->ordem(c); }, parametroPeriferico, NumEdit1->Value(),
                F_PesagemQuarteioImpressora ? F_PesagemQuarteioImpressora->porta() : QString());
        });
    });
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe()
{
    // Runs first because it still needs the reader and the scale link, which the disconnecting
    // loop and the base destructors would take away.
    FormDestroy();
    // The base windows delete the controls, queries and links after this destructor: none of them may call back
    // into this half-destroyed station.
    for (QObject* filho : findChildren<QObject*>())
        QObject::disconnect(filho, nullptr, this, nullptr);
    // Exists only after a first FormShow. The global registration is cleared before the object is
    // deleted, so device code is not left with a dangling pointer.
    if (apresentador_) {
        DefineApresentadorDispositivos(nullptr);
        delete apresentador_;
    }
    if (F_PesagemDesossaDetalhe == this)
        F_PesagemDesossaDetalhe = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// The station's model

void TF_PesagemDesossaDetalhe::ligaSessao()
{
    // What the operator edits becomes the model's; what only shows the model is rendered from it.
    connect(Edit3, &QLineEdit::textChanged, sessao_, &SessaoEstacao::setCodigoProduto);
    connect(Edit4, &QLineEdit::textChanged, sessao_, &SessaoEstacao::setLote);
    connect(NumEdit1, &QLineEdit::textChanged, this,
            [this] { sessao_->setTaraCarretilha(Peso::kg(NumEdit1->Value())); });
    connect(edtTaraGancheira, &QLineEdit::textChanged, this,
            [this] { sessao_->setTaraGancheira(Peso::kg(edtTaraGancheira->Value())); });
    connect(chkBalancim, &QCheckBox::toggled, sessao_, &SessaoEstacao::setBalancimMarcado);
    // The mark and the number of pieces are sent together. Both signals run this function, so
    // changing either one passes the current value of the other as well.
    const auto gancheira = [this] { sessao_->setGancheira(chkGancheira->isChecked(), spnPecasGancheira->value()); };
    connect(chkGancheira, &QCheckBox::toggled, this, gancheira);
    connect(spnPecasGancheira, &QSpinBox::valueChanged, this, gancheira);
    for (QComboBox* c : {DBLookupComboBox1, cmbTipificacao, cmbQualidade})
        connect(c, &QComboBox::currentIndexChanged, this, &TF_PesagemDesossaDetalhe::classificacaoEscolhida);
    connect(grupoFormaEntrada, &QButtonGroup::idToggled, this,
            [this] { sessao_->setFormaEntrada(grupoFormaEntrada->checkedId()); });
    // What the controls hold already.
    sessao_->setFormaEntrada(grupoFormaEntrada->checkedId());
    sessao_->setBalancimMarcado(chkBalancim->isChecked());
    sessao_->setCodigoProduto(Edit3->text());
    sessao_->setLote(Edit4->text());
    sessao_->setTaraCarretilha(Peso::kg(NumEdit1->Value()));
    sessao_->setTaraGancheira(Peso::kg(edtTaraGancheira->Value()));
    gancheira();
    classificacaoEscolhida();
    // Connected after the initial copy, so the window is drawn once by the call below and not once
    // for each value copied.
    connect(sessao_, &SessaoEstacao::mudou, this, &TF_PesagemDesossaDetalhe::mostraSessao);
    mostraSessao();
}

void TF_PesagemDesossaDetalhe::classificacaoEscolhida()
{
    // The three choices travel as one value. An empty list contributes a null identifier.
    sessao_->setClassificacao(
        {DBLookupComboBox1->currentData(), cmbTipificacao->currentData(), cmbQualidade->currentData()});
}

// Redraws what the session decides: trunnion tare, confirmed label, weighing number and the F1
// button. It runs on each mudou and must not write back to controls that feed the session.
void TF_PesagemDesossaDetalhe::mostraSessao()
{
    const double balancim = sessao_->taraBalancim().emKg();
    // Written only when different, so a redraw for some other reason does not touch the field.
    if (edtTaraBalancim->Value() != balancim)
        edtTaraBalancim->setValue(balancim);
    edtTaraBalancim->setVisible(sessao_->taras().balancimMarcado);
    Label28->setVisible(sessao_->painelConfirmado());
    // At least four digits, filled with zeros: 37 shows as 0037. Four is a minimum width, so 12345
    // shows in full.
    edtNumeroCarcaca->setText(QStringLiteral("%1").arg(sessao_->pesagem().numeroCarcaca, 4, 10, QLatin1Char('0')));
    retranslateF1();
}

bool TF_PesagemDesossaDetalhe::f1Abrir() const
{
    // True while no weighing is open, that is, when the next F1 would open one. Caption and colour
    // of the button follow from it.
    return !sessao_->pesagemAberta();
}

TBalanca& TF_PesagemDesossaDetalhe::objBalanca()
{
    return conexaoBalanca->rotina().objBalanca();
}

EstadoEstacao& TF_PesagemDesossaDetalhe::estado()
{
    return conexaoBalanca->estado();
}

QString TF_PesagemDesossaDetalhe::letraFormaEntrada(int indice)
{
    static const char* const letras[] = {"B", "M", "L", "A"};
    // Maps the index of the entry mode to its letter: 0 is "B", 1 "M", 2 "L" and 3 "A". An index
    // outside this range, such as -1 or 4, gives "B".
    return indice >= 0 && indice < 4 ? QLatin1String(letras[indice]) : QStringLiteral("B");
}

int TF_PesagemDesossaDetalhe::formaEntrada() const
{
    // The group returns -1 when nothing is checked; that is read as mode 0.
    return qMax(0, grupoFormaEntrada->checkedId());
}

// An index without a button is ignored. Checking the button emits idToggled, which updates the
// session, but not idClicked, so the entry-mode rules do not run here; FormShow calls them later.
void TF_PesagemDesossaDetalhe::setFormaEntrada(int indice)
{
    if (auto* b = grupoFormaEntrada->button(indice))
        b->setChecked(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Controls

void TF_PesagemDesossaDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhes Entrada Produção"));
    traduzControles(this, f1Abrir(), mostrado_, colunaEtiqueta_);
}

void TF_PesagemDesossaDetalhe::conectaSinais()
{
    // Wraps the action in guarded and drops the signal's arguments. The window is the context
    // object, so the connections end with it.
    auto liga = [this](auto* emissor, auto sinal, auto acao) {
        connect(emissor, sinal, this, [acao] { guarded(acao); });
    };
    FluxoEntrada* f = entrada_.get();
    liga(SpeedButton10, &QToolButton::clicked, [f] { f->f1(); });
    liga(B_Confirma, &QToolButton::clicked, [this] { B_ConfirmaClick(); });
    // The argument tells the button from the key: a click passes true here, while executaTecla
    // passes false for F8 and F9.
    liga(SpeedButton4, &QToolButton::clicked, [f] { f->f8(true); });
    liga(SpeedButton2, &QToolButton::clicked, [f] { f->f9(true); });
    // These use clicked, which comes after toggled. When the rules run, the session has already
    // received the new mark through ligaSessao, and marks set by code do not start them.
    liga(chkGancheira, &QCheckBox::clicked, [f] { f->gancheiraClicada(); });
    liga(chkBalancim, &QCheckBox::clicked, [f] { f->balancimClicado(); });
    liga(SpeedButton1, &QToolButton::clicked, [f] { f->pesquisaProduto(); });
    liga(SpeedButton12, &QToolButton::clicked, [f] { f->pesquisaLote(); });
    liga(b_Liga, &QCheckBox::clicked, [f] { f->chaveLegada(); });
    liga(CheckBox2, &QCheckBox::clicked, [f] { f->manualF12(); });
    liga(edtQtdeVara, &QSpinBox::editingFinished, [f] { f->setTaraRecipiente(); });
    liga(b_parar, &QToolButton::clicked, [this] { b_pararClick(); });
    liga(B_ConfLeitor, &QToolButton::clicked, [this] { B_ConfLeitorClick(); });
    liga(SpeedButton11, &QToolButton::clicked, [this] { SpeedButton11Click(); });
    liga(btnEstornarEtiquetas, &QToolButton::clicked, [this] { btnEstornarEtiquetasClick(); });
    connect(LeitorEtiqueta, &LeitorCodigo::codigoLido, this,
            [this](const QString& codigo) { guarded([&] { fluxoLeitura_->ler(codigo); }); });
    // A function-key button runs what its key runs: close the weighing and go to the field (F7 only moves).
    const std::pair<QToolButton*, QWidget*> campos[] = {
        {SpeedButton9, Edit3},          {SpeedButton8, DBLookupComboBox1},
        {SpeedButton7, cmbTipificacao}, {SpeedButton6, cmbQualidade},
        {SpeedButton13, Edit4},         {SpeedButton5, Edit2}};
    for (const auto& [botao, campo] : campos) {
        // The init-captures copy the pair's members, because structured bindings cannot be
        // captured directly before C++20. The handler thus keeps pointers that outlive the local
        // array.
        connect(botao, &QToolButton::clicked, this, [this, botao = botao, campo = campo] {
            guarded([&] {
                if (botao != SpeedButton5)
                    entrada_->desligaPesagem();
                focaSeHabilitado(campo);
            });
        });
    }
    // The rules run first. formaAnterior_ is then read back from the group instead of from the
    // clicked id, so it holds the mode that the rules left selected.
    connect(grupoFormaEntrada, &QButtonGroup::idClicked, this, [this](int) {
        guarded([this] {
            entrada_->formaEntradaEscolhida();
            formaAnterior_ = formaEntrada();
        });
    });
    connect(cmbBalanca, &QComboBox::activated, this, [this](int i) {
        guarded([this, i] {
            // preencheCombo fills the list in row order, so the index is the row number. The row
            // has to be current before the handler reads the scale item from it; the lists below
            // work the same way.
            qryBalanca->moveTo(i);
            cmbBalancaClick();
        });
    });
    connect(cmbOrdemProducao, &QComboBox::activated, this, [this](int i) {
        guarded([this, i] {
            Q_OrdemProducao->moveTo(i);
            entrada_->ordemEscolhida();
        });
    });
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int i) {
        guarded([this, i] {
            Estacao->Q_Especie->moveTo(i);
            entrada_->fechaEspecies();
        });
    });
    connect(cmbRecipiente, &QComboBox::activated, this, [this](int i) {
        guarded([this, i] {
            Estacao->Q_RecipienteIndustrial->moveTo(i);
            entrada_->setTaraRecipiente();
        });
    });
    // These fields have no exit signal of their own here; eventFilter turns their loss of focus
    // into the matching rule or a confirmation.
    for (QWidget* w : std::initializer_list<QWidget*>{NumEdit1, edtTaraGancheira, Edit2, edtQuantidade})
        w->installEventFilter(this);
    // toggled also fires when code changes the mark, so the enabled controls follow in both cases.
    for (QCheckBox* c : {CheckBox1, ChkPesagemManual, CheckBox2})
        connect(c, &QCheckBox::toggled, this, [this] { entrada_->atualizaEstado(); });
    // Exit handlers: the product and lot checks run when the focus leaves their fields.
    Edit3->installEventFilter(this);
    Edit4->installEventFilter(this);
    Edit6->installEventFilter(this);
    DBLookupComboBox1->installEventFilter(this);

    connect(conexaoBalanca, &ConexaoBalanca::pesoExibido, this, &TF_PesagemDesossaDetalhe::pesoExibido);
    // The link switches the confirm button directly, without the entry rules in between.
    connect(conexaoBalanca, &ConexaoBalanca::confirmacaoHabilitada, B_Confirma, &QWidget::setEnabled);
    connect(conexaoBalanca, &ConexaoBalanca::pesoOferecido, this, &TF_PesagemDesossaDetalhe::pesoOferecido);
    // A request/answer scale confirms with each packet (it never weighs automatically).
    connect(conexaoBalanca, &ConexaoBalanca::confirmar, this,
            [this] { guarded([this] { B_ConfirmaClick(parametroPeriferico.protocoloBalancaPrix == 1); }); });
    // setChecked does not emit clicked, so manualF12 is called by hand to apply the rules that a
    // click on the box would start.
    connect(conexaoBalanca, &ConexaoBalanca::manualMarcado, this, [this](bool marcado) {
        guarded([this, marcado] {
            CheckBox2->setChecked(marcado);
            entrada_->manualF12();
        });
    });
    connect(conexaoBalanca, &ConexaoBalanca::conexaoPerdida, this, [this](const QString& motivo) {
        // The session is told as well as the operator, so the flows can take the lost link into
        // account. Both are undone when the link returns.
        sessao_->setSemComunicacao(true);
        lblConexao->setText(tr("Balança sem comunicação: ") + motivo);
        lblConexao->show();
    });
    connect(conexaoBalanca, &ConexaoBalanca::conexaoRestabelecida, this, [this] {
        sessao_->setSemComunicacao(false);
        lblConexao->hide();
    });
    // The load has left the scale. Dashes replace gross and net, and an empty weight replaces the
    // offered one, so the previous load is no longer on offer. limparCampo decides whether the
    // weight field is zeroed too.
    connect(conexaoBalanca, &ConexaoBalanca::pesoRetirado, this, [this](bool limparCampo) {
        Label8->setText(QStringLiteral("---"));
        Label22->setText(QStringLiteral("---"));
        corTexto(Label22, Qt::red);
        sessao_->setPesoOferecido(Peso());
        if (limparCampo)
            Edit2->setValue(0);
    });
}

bool TF_PesagemDesossaDetalhe::eventFilter(QObject* watched, QEvent* event)
{
    // The cast to QFocusEvent is valid only for focus events. The condition below tests the event
    // type first and calls this function afterwards; keep that order.
    const auto saidaDoCampo = [event] {
        // Focus taken by another window (a message, a search) is not leaving the field.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    };
    // mostrado_ ignores the focus changes made while the window opens. Leaving the weight field
    // confirms when manual weighing is checked and the field is editable. Leaving the quantity
    // confirms in Manual mode with both values above zero: weight 12.5 and quantity 0 do nothing.
    if (event->type() == QEvent::FocusOut && mostrado_ && saidaDoCampo()) {
        if (watched == Edit3)
            guarded([this] { entrada_->saiProduto(); });
        else if (watched == Edit4)
            guarded([this] { entrada_->saiLote(); });
        else if (watched == DBLookupComboBox1)
            guarded([this] { entrada_->saiEspecie(); });
        else if (watched == Edit6)
            guarded([this] { Edit6Exit(); });
        else if (watched == NumEdit1)
            guarded([this] { entrada_->saiTaraCarretilha(); });
        else if (watched == edtTaraGancheira)
            guarded([this] { entrada_->saiTaraGancheira(); });
        else if (watched == Edit2 && ChkPesagemManual->isChecked() && !Edit2->isReadOnly())
            guarded([this] { B_ConfirmaClick(); });
        else if (watched == edtQuantidade && formaEntrada() == Manual && Edit2->Value() > 0 &&
                 edtQuantidade->Value() > 0)
            guarded([this] { B_ConfirmaClick(); });
    } else if (event->type() == QEvent::FocusIn && watched == Edit3 && mostrado_) {
        // Entering the product field switches the legacy switch off.
        guarded([this] { entrada_->entraProduto(); });
    }
    // The event is passed on in every case, so the rules above add to the normal focus handling
    // and do not replace it.
    return TF_DetailGrid5::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
// Creation, opening, closing

void TF_PesagemDesossaDetalhe::FormCreate()
{
    Label8->setText(QStringLiteral("0"));
    Label19->setText(u'-' + peso3(0));
    Label22->setText(peso3(0));
    lblConexao->hide();
}

void TF_PesagemDesossaDetalhe::FormShow()
{
    // Runs once: a window restored or re-shown keeps its state.
    if (aberto_)
        return;
    // Set at the start to stop a second opening, whereas mostrado_ is set at the very end. Between
    // the two, focus events and function keys already arriving are not treated as the operator's
    // work.
    aberto_ = true;
    apresentador_ = new ApresentadorEstacao(this);
    // Installed before any port is opened below, so failures during opening already reach the
    // operator as messages.
    DefineApresentadorDispositivos(apresentador_);
    // Window and pallet state.
    TF_DetailGrid5::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    ValidandoPallet = false;
    vLendoPallet = false;
    btnOp->hide();
    // Opens the station's queries and returns the filter used. The order list below is filled from
    // one of those queries, and the filter decides whether the terminal name shows.
    const EstacaoPesagem::FiltroOrdensEstacao filtro = entrada_->abreConsultas();
    preencheOrdens();
    // The board's chosen order is current before anything below reads the station's order (number, product).
    selecionaOrdemDoBoard();
    // Terminal caption, confirmation label, label panel.
    txtTerminal->setText(quadro_->dia().aliasTerminal);
    lblTerminal->setVisible(filtro.controlaProducaoTerminal != 0);
    txtTerminal->setVisible(filtro.controlaProducaoTerminal != 0);
    sessao_->setPainelConfirmado(false);
    pnlEtiqueta->hide();
    // Scale items, the selected item's settings, the reader, the scale list.
    preencheBalancas();
    // A station without scale items reads the settings of item 0.
    lerParametrosBalanca(qryBalanca->isEmpty() ? QVariant(0)
                                               : qryBalanca->value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
    // The reader is configured from the device settings, so this must follow the reading of the
    // scale item just above.
    LeitorEtiqueta->configurar(parametroPeriferico);
    if (entrada_->temPortaSerial() && LeitorEtiqueta->serial())
        LeitorEtiqueta->abrir();
    // Built once and kept until FormDestroy. abreConexaoBalanca picks a device from it by the
    // INDICE of the selected scale item.
    if (!FListaDeBalanca)
        FListaDeBalanca = std::make_unique<std::vector<QObject*>>(entrada_->montaListaBalancas(this));
    // Addresses, printers, operator rights.
    preencheCombo(cmbEnderecamento, Estacao->Q_Enderecamento, QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                  QStringLiteral("DESCRICAO"));
    // The printer selection lists this station's label printer ports; rights decide Manual and automatic weighing.
    {
        // The list is rebuilt without signals. Blank ports are skipped and the others trimmed, so
        // the remembered port can be compared by text further down.
        const QSignalBlocker bloqueio(cmbImpressora);
        cmbImpressora->clear();
        for (const QString& porta : {parametroPeriferico.portaImpressora1, parametroPeriferico.portaImpressora2})
            if (!porta.trimmed().isEmpty())
                cmbImpressora->addItem(porta.trimmed());
    }
    if (cmbImpressora->count() > 0)
        cmbImpressora->setCurrentIndex(0);
    // The right to weigh manually is applied before the initial mode is chosen, so the button's
    // state is known when the mode is set.
    grupoFormaEntrada->button(Manual)->setEnabled(configuracao().direitos.manualPermitido());
    setFormaEntrada(entrada_->formaInicial());
    formaAnterior_ = formaEntrada();
    // Automatic weighing starts checked wherever it is permitted and is hidden elsewhere, so no
    // mark remains on a box the operator cannot see.
    CheckBox1->setVisible(entrada_->automaticaPermitida());
    CheckBox1->setChecked(entrada_->automaticaPermitida());
    // Hook-rack pieces and the line's address.
    const QVariant maxGancheira = Estacao->Q_Parametros->isEmpty()
                                      ? QVariant()
                                      : Estacao->Q_Parametros->value(QStringLiteral("PECAS_MAXIMA_GANCHEIRA"));
    // A missing parameter row is passed on as null, and pecasMaximas decides the limit for that
    // case.
    spnPecasGancheira->setMaximum(VerificacaoEtiqueta::pecasMaximas(maxGancheira));
    // A line without an address looks up 0. If that is not in the list, the first address,
    // selected when the list was filled, remains.
    const int endereco = cmbEnderecamento->findData(quadro_->linha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).toInt());
    if (endereco >= 0)
        cmbEnderecamento->setCurrentIndex(endereco);
    // Tares and weight display before any product; the weighing number.
    Label8->setText(FormataMascara(QStringLiteral("0.0"), 0));
    entrada_->abreTaras();
    AtualizaNumeroCarcaca();
    // Species, typification and quality lists.
    preencheCombo(DBLookupComboBox1, Estacao->Q_Especie, QStringLiteral("ID_ESPECIE_GADO"),
                  QStringLiteral("DESCRICAO"));
    preencheCombo(cmbTipificacao, Estacao->Q_SiglaTipificacao, QStringLiteral("ID_TIPIFICACAO_GADO"),
                  QStringLiteral("SIGLA"));
    preencheCombo(cmbQualidade, Estacao->Q_QualidadeCarcaca, QStringLiteral("ID_QUALIDADE_CARCACA"),
                  QStringLiteral("DESCRICAO"));
    classificacaoEscolhida(); // the lists were filled without signals
    // Weighings grid; yield control decides between lot and product first.
    AtualizaGrids();
    entrada_->abreProdutoELote();
    // Printer port remembered by this workstation.
    {
        // The port stored for this workstation wins over the first one in the list. If it is not
        // listed, it is added at the end and selected; an empty port that is not listed changes
        // nothing.
        const QString porta = portaImpressoraLembrada(objectName(), cmbImpressora->currentText());
        const int i = cmbImpressora->findText(porta);
        if (i >= 0)
            cmbImpressora->setCurrentIndex(i);
        else if (!porta.isEmpty()) {
            cmbImpressora->addItem(porta);
            cmbImpressora->setCurrentIndex(cmbImpressora->count() - 1);
        }
        cmbImpressora->setVisible(cmbImpressora->count() > 0);
        if (F_PesagemQuarteioImpressora)
            F_PesagemQuarteioImpressora->portaDaTela(objectName());
    }
    // Entry-mode rules; stock-control version 2: product and lot follow the order.
    entrada_->formaEntradaEscolhida();
    entrada_->abreVersao2();
    // Selected order, grid caption, totals.
    pnlMensagem->hide();
    estado().mensagemVisivel = false;
    // The caption of the label column depends on the operation of the board's order. It is kept in
    // colunaEtiqueta_ because retranslateUi passes it on again when the language changes.
    colunaEtiqueta_ = quadro_->ordem(QStringLiteral("OPERACAO")).toString() == QLatin1String("R")
                          ? tr("Etiqueta Reprocesso")
                          : tr("Etiqueta Rastreabilidade");
    modeloGrade_->setCaption(9, colunaEtiqueta_);
    // The entry rules called since the first selection can change the order through
    // TelaEntrada::escolheOrdem. The board's order is made current again before its number is
    // shown and the grids are filled.
    selecionaOrdemDoBoard();
    lblTabelaPcp->setText(quadro_->ordem(QStringLiteral("ID_TABELA_PCP")).toString());
    AtualizaGrids();
    // Line options: raw-material return, production stops, species panel.
    const bool retorno = quadro_->linha(QStringLiteral("UTILIZA_RETORNO_MATERIA_PRIMA")).toInt() == 1;
    btnRetornarMateriaPrima->setVisible(retorno);
    btnRetornarMateriaPrima->setEnabled(retorno);
    pnlParar->setVisible(quadro_->parametro(QStringLiteral("UTILIZA_CONTROLE_PARADAS")).toInt() == 1);
    pnlEspecie->setVisible(quadro_->ordem(QStringLiteral("ORIGEM")).toString() != QLatin1String("I"));
    // Tare panels for the product.
    entrada_->habilitaPaineisTara(Edit3->text().trimmed().isEmpty() ? entrada_->codigoProdutoOrdem()
                                                                    : Edit3->text().trimmed());
    // Destination layouts come with label printing.
    mostrado_ = true;
}

// Finds the board's order in the station's query and moves query and list together. If it is not
// there, both keep their position. setCurrentIndex emits no activated, so the rules for a chosen
// order do not run.
void TF_PesagemDesossaDetalhe::selecionaOrdemDoBoard()
{
    const int escolhida =
        QuadroEstacao::linhaDaOrdem(Q_OrdemProducao, quadro_->ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    if (escolhida >= 0) {
        Q_OrdemProducao->moveTo(escolhida);
        cmbOrdemProducao->setCurrentIndex(escolhida);
    }
}

// Fills a list with one entry per query row, in the same order, and selects the first row in both.
// The activated handlers rely on index and row number being equal. A closed query leaves the list
// empty, and a missing column gives an empty text or a null identifier. Signals are blocked, so a
// caller that needs the session updated must do it itself.
void TF_PesagemDesossaDetalhe::preencheCombo(QComboBox* combo, ConsultaSql* consulta, const QString& id,
                                             const QString& texto)
{
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    if (!consulta->isOpen())
        return;
    const int iId = consulta->indexOf(id), iTexto = consulta->indexOf(texto);
    for (const auto& r : consulta->rows())
        combo->addItem(iTexto >= 0 ? r.values[iTexto].toString() : QString(), iId >= 0 ? r.values[iId] : QVariant());
    if (combo->count() > 0) {
        combo->setCurrentIndex(0);
        consulta->moveTo(0);
    }
}

void TF_PesagemDesossaDetalhe::preencheOrdens()
{
    preencheCombo(cmbOrdemProducao, Q_OrdemProducao, QStringLiteral("ID_ORDEM_PRODUCAO"),
                  QStringLiteral("DESCRICAO_OP"));
}

void TF_PesagemDesossaDetalhe::preencheBalancas()
{
    preencheCombo(cmbBalanca, qryBalanca, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), QStringLiteral("DESCRICAO"));
}

// Reads the settings of one scale item, then passes the board's scale row and number of decimals
// to the routine as fixed-reading parameters. Without a board the routine keeps the parameters it
// has.
void TF_PesagemDesossaDetalhe::lerParametrosBalanca(const QVariant& idItem)
{
    entrada_->lerParametrosBalanca(idItem);
    if (F_PesagemDesossa)
        conexaoBalanca->rotina().setParametrosLeituraFixa(ParametrosLeituraFixa::daLinhaEstacao(
            F_PesagemDesossa->Q_Parametro_Balanca, F_PesagemDesossa->numero_decimais));
}

// Opens the selected scale on a device made earlier. The communication setting chooses the kind:
// "S" expects a serial port and "I" a TCP socket. If the device found is of the other kind, the
// cast gives null and nothing is opened.
void TF_PesagemDesossaDetalhe::abreConexaoBalanca()
{
    const QString comunicacao = parametroPeriferico.balancaComunicacao.trimmed().toUpper();
    const int indice = qryBalanca->isEmpty() ? -1 : qryBalanca->value(QStringLiteral("INDICE")).toInt();
    // INDICE is checked against the list: with two devices, 0 and 1 pick one, while 2, or -1 for
    // an empty scale query, gives none.
    QObject* dispositivo =
        FListaDeBalanca && indice >= 0 && indice < int(FListaDeBalanca->size()) ? (*FListaDeBalanca)[indice] : nullptr;
    lblConexao->hide();
    if (comunicacao == QLatin1String("S")) {
        if (auto* porta = qobject_cast<QSerialPort*>(dispositivo))
            conexaoBalanca->abrirEm(porta);
    } else if (comunicacao == QLatin1String("I")) {
        // Also for the socket already connected: the framer was detached above and a link left without it is
        // never read again (the same address is kept, not reconnected).
        auto* s = qobject_cast<QTcpSocket*>(dispositivo);
        if (s) {
            // A socket that cannot be opened does not stop the station. The address and port that
            // failed are displayed, so the operator knows which scale is missing.
            if (!conexaoBalanca->abrirEm(s)) {
                lblConexao->setText(tr("Balança sem comunicação: ") + parametroPeriferico.balancaIP + u':' +
                                    QString::number(parametroPeriferico.balancaIpPorta));
                lblConexao->show();
            }
        }
    }
}

void TF_PesagemDesossaDetalhe::closeEvent(QCloseEvent* e)
{
    // FormCloseQuery: the weighing is no longer open.
    sessao_->setPesando(false);
    TF_DetailGrid5::closeEvent(e);
}

void TF_PesagemDesossaDetalhe::done(int r)
{
    // QDialog can finish through done without a close event, for example on a reject from code, so
    // the weighing is closed here too.
    sessao_->setPesando(false);
    LeitorEtiqueta->fechar();
    TF_DetailGrid5::done(r);
}

// Releases the devices in a fixed order: reader first, then each listed device handed to the scale
// link, then the link itself. The link must be discarded last because it takes the devices with
// it.
void TF_PesagemDesossaDetalhe::FormDestroy()
{
    LeitorEtiqueta->fechar();
    // The station may close from inside a scale frame's handler (it lets window events run): the link and its
    // devices go together, and only once that handler has returned.
    if (FListaDeBalanca) {
        for (QObject* d : *FListaDeBalanca)
            conexaoBalanca->adotar(d);
        // Frees only the vector. The devices it pointed to have been handed to the link.
        FListaDeBalanca.reset();
    }
    // A plain delete could destroy the link while one of its handlers is still on the call stack.
    // The pointer is nulled because the object may live on for a while but no longer belongs to
    // the station.
    ConexaoBalanca::descartar(conexaoBalanca);
    conexaoBalanca = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Entry mode, scale, weighing open/closed

void TF_PesagemDesossaDetalhe::cmbBalancaClick()
{
    // Detached before the new settings are read, so packets of the previous scale are not
    // interpreted under the settings of the new one.
    conexaoBalanca->framer().unbind();
    lerParametrosBalanca(qryBalanca->isEmpty() ? QVariant(0)
                                               : qryBalanca->value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
    if (entrada_->temPortaSerial() || parametroPeriferico.balancaComunicacao.trimmed().toUpper() == QLatin1String("I"))
        abreConexaoBalanca();
    // Protocol 1 is the request/answer scale: automatic weighing is hidden and unchecked, and the
    // waiting label shows. For the others the label goes away, and automatic weighing returns,
    // checked, when the operator's right is 1.
    if (parametroPeriferico.protocoloBalancaPrix == 1) {
        lblAguardando->show();
        CheckBox1->hide();
        CheckBox1->setChecked(false);
    } else {
        if (configuracao().direitos.permiteAutomatica == 1) {
            CheckBox1->show();
            CheckBox1->setChecked(true);
        }
        lblAguardando->hide();
    }
    // Last, because the enabled controls depend on the settings and marks changed above.
    entrada_->atualizaEstado();
}

void TF_PesagemDesossaDetalhe::retranslateF1()
{
    SpeedButton10->setText(f1Abrir() ? tr("F1-&Abrir") : tr("F1-E&ncerrar"));
    QPalette p = SpeedButton10->palette();
    p.setColor(QPalette::ButtonText, f1Abrir() ? QColor(0x00, 0x80, 0x00) : QColor(Qt::red));
    SpeedButton10->setPalette(p);
}

// Disables the input controls of the window and leaves the way out. B_Sair and each widget
// containing it are passed over, since disabling a container also disables its children.
void TF_PesagemDesossaDetalhe::bloqueiaEntradas()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == B_Sair || w->isAncestorOf(B_Sair) || qobject_cast<QFrame*>(w) || qobject_cast<QLabel*>(w))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QSpinBox*>(w) || qobject_cast<QTableView*>(w) || qobject_cast<QGroupBox*>(w))
            w->setEnabled(false);
    }
}

void TF_PesagemDesossaDetalhe::b_pararClick()
{
    if (!b_parar->isVisible() || pnlParar->isHidden())
        return;
    // An open weighing is closed first through the F1 rule, so the stop does not begin with a
    // weighing still running.
    if (sessao_->pesando())
        entrada_->f1();
    if (F_PesagemDesossa && F_PesagemDesossa->F_ControleParadaProducao) {
        // The stop control belongs to the board. It is given the current order before the stop
        // starts, so the stop is recorded for that order.
        F_PesagemDesossa->F_ControleParadaProducao->setIdTabelaPCP(
            quadro_->ordem(QStringLiteral("ID_TABELA_PCP")).toDouble());
        F_PesagemDesossa->F_ControleParadaProducao->ativaParadaProducao();
    }
}

// Entry point for the button, the weight and quantity fields and the scale's own packets. doPacote
// tells the flow that a packet of a request/answer scale asked for the confirmation.
void TF_PesagemDesossaDetalhe::B_ConfirmaClick(bool doPacote)
{
    // While OnConfirma is set it takes the place of the normal confirmation, which does not run
    // even when the button is disabled.
    if (OnConfirma) {
        if (B_Confirma->isEnabled())
            OnConfirma();
        return;
    }
    // The confirmation flow reads the controls from the session, so the copy has to be taken
    // immediately before it runs.
    sessao_->setControles(controlesAtuais());
    confirmacao_->confirma(doPacote);
}

// Copies the state of the controls at one moment. Panels are tested with isHidden, their own flag.
// The label field uses isVisible, because it can take the focus only when its parents show as
// well.
SessaoEstacao::Controles TF_PesagemDesossaDetalhe::controlesAtuais() const
{
    SessaoEstacao::Controles c;
    c.painelParada = !pnlParar->isHidden();
    c.pesagemManual = ChkPesagemManual->isChecked();
    c.manualMarcado = CheckBox2->isChecked();
    c.confirmaHabilitado = B_Confirma->isEnabled();
    c.painelEtiqueta = !pnlEtiqueta->isHidden();
    c.etiquetaPodeFocar = Edit6->isEnabled() && Edit6->isVisible();
    c.etiqueta = Edit6->text();
    c.campoPeso = Peso::kg(Edit2->Value());
    c.painelQuantidade = !pnlQuantidade->isHidden();
    c.quantidade = edtQuantidade->Value();
    c.painelEspecie = !pnlEspecie->isHidden();
    // With the address panel hidden the identifier is null, so a choice left in the list is not
    // recorded. The container differs: its identifier is copied in any case, together with the
    // flag of its panel.
    c.idEndereco = pnlEnderecamento->isHidden() ? QVariant() : cmbEnderecamento->currentData();
    c.painelRecipiente = !pnlRecipiente->isHidden();
    c.idRecipiente = cmbRecipiente->currentData();
    c.qtdeVara = edtQtdeVara->value();
    return c;
}

void TF_PesagemDesossaDetalhe::B_ConfLeitorClick()
{
    // A reader that does not use a serial port has nothing to configure here.
    if (!LeitorEtiqueta->serial())
        return;
    QSerialPort* porta = LeitorEtiqueta->ComPortLeitor();
    // The port is closed before the dialog, so it is not held open while its settings are being
    // chosen.
    if (porta->isOpen())
        porta->close();
    const ConfiguracaoPorta atual = ConfiguracaoPorta::de(porta);
    DialogoPortaSerial dialogo(atual, this);
    // Stored and reopened after Cancel too, with the settings the port had.
    const ConfiguracaoPorta escolhida = dialogo.exec() == QDialog::Accepted ? dialogo.configuracao() : atual;
    LeitorEtiqueta->aplicarConfiguracao(escolhida);
}

void TF_PesagemDesossaDetalhe::Edit6Exit()
{
    // Disabled while a code is handled; the handler's refusals enable it again.
    Edit6->setEnabled(Edit6->text().trimmed().isEmpty());
    // The reader class judges the typed text and answers with up to three independent actions for
    // the screen: clear the field, enable it again, switch to manual.
    const LeitorCodigo::SaidaEtiqueta s =
        LeitorEtiqueta->Edit6Exit(Edit6->text(), CheckBox2->isChecked(), sessao_->modoLeitor());
    if (s.limpar)
        Edit6->clear();
    if (s.habilitar)
        Edit6->setEnabled(true);
    // Setting the mark does not emit clicked, so the manual rule is called explicitly.
    if (s.marcarManual) {
        CheckBox2->setChecked(true);
        entrada_->manualF12();
    }
}

void TF_PesagemDesossaDetalhe::AtualizaNumeroCarcaca()
{
    // The number is written straight into the weighing data, which announces no change, so the
    // display is refreshed by hand below.
    sessao_->pesagem().numeroCarcaca =
        EstacaoPesagem::proximoNumero(quadro_->ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")));
    mostraSessao();
}

// ---------------------------------------------------------------------------------------------------------------
// Function keys

bool TF_PesagemDesossaDetalhe::FormKeyDown(QKeyEvent* e)
{
    const QWidget* foco = focusWidget();
    // The focused field is part of the decision, since the same key can mean something different
    // in the product, lot and label fields.
    const CampoFocado campo = foco == Edit3   ? CampoFocado::Produto
                              : foco == Edit4 ? CampoFocado::Lote
                              : foco == Edit6 ? CampoFocado::Etiqueta
                                              : CampoFocado::Outro;
    // False until the opening has finished, and while the order's SITUACAO is "A".
    const bool ativa = mostrado_ && quadro_->ordem(QStringLiteral("SITUACAO")).toString() != QLatin1String("A");
    const OperacaoTecla op = operacaoDaTecla({e->key(), e->modifiers(), campo}, ativa, sessao_->modoLeitor());
    // A key without an operation goes to the base window. One with an operation counts as handled
    // even when its action is refused, so the base does not act on it a second time.
    if (op == OperacaoTecla::Nenhuma)
        return TF_DetailGrid5::FormKeyDown(e);
    guarded([&] { executaTecla(op); });
    return true;
}

// Runs the operation of a key. Those in the table press their button, so key and mouse pass
// through the same handler; the rest are treated one by one in the switch.
void TF_PesagemDesossaDetalhe::executaTecla(OperacaoTecla op)
{
    using O = OperacaoTecla;
    // Most keys press their button, as a click would (only when it is enabled and shows).
    const std::pair<O, QAbstractButton*> botoes[] = {{O::AbreFecha, SpeedButton10},
                                                     {O::Produto, SpeedButton9},
                                                     {O::Especie, SpeedButton8},
                                                     {O::Tipificacao, SpeedButton7},
                                                     {O::Confirma, B_Confirma},
                                                     {O::Qualidade, SpeedButton6},
                                                     {O::Peso, SpeedButton5},
                                                     {O::Estorno, SpeedButton11},
                                                     {O::Lote, SpeedButton13},
                                                     {O::Manual, CheckBox2},
                                                     {O::EstornaEtiquetas, btnEstornarEtiquetas}};
    const auto ativo = [](QWidget* w) { return w->isEnabled() && w->isVisible(); };
    for (const auto& [operacao, botao] : botoes) {
        if (operacao != op)
            continue;
        if (ativo(botao))
            botao->click();
        // Returns once the operation is found, also when its button is disabled or hidden. The key
        // then does nothing and does not continue into the switch.
        return;
    }
    switch (op) {
    case O::TaraF8:
        // False marks the call as coming from the key, unlike the click handlers. The state of the
        // button still decides whether the key is allowed.
        if (ativo(SpeedButton4))
            entrada_->f8(false);
        return;
    case O::TaraF9:
        if (ativo(SpeedButton2))
            entrada_->f9(false);
        return;
    case O::Parar:
        return b_pararClick();
    case O::FocaLote:
        return focaSeHabilitado(Edit4);
    case O::FocaProduto:
        return focaSeHabilitado(Edit3);
    case O::BuscaAgrupado:
        // The grouped labels of the product while its button shows; otherwise F3 goes to the species.
        if (btnOp->isVisible())
            return btnOp->click();
        if (ativo(SpeedButton8))
            SpeedButton8->click();
        return;
    case O::BuscaProduto:
    case O::BuscaLote: {
        // The search buttons need only be enabled; click works on a hidden button too.
        QToolButton* b = op == O::BuscaProduto ? SpeedButton1 : SpeedButton12;
        if (b->isEnabled())
            b->click();
        return;
    }
    case O::DigitaCodigo: {
        bool ok = false;
        const QString codigo = QInputDialog::getText(this, tr("Entrada da Desossa - Código de Barras"),
                                                     tr("Código de Barras:"), QLineEdit::Normal, QString(), &ok);
        // The typed code goes in through the reader, like a scanned one. Trimming only decides
        // whether something was typed; the text is passed on as entered.
        if (ok && !codigo.trimmed().isEmpty())
            LeitorEtiqueta->LerCodigoBarraAcumulado(codigo);
        return;
    }
    default:
        return;
    }
}

void TF_PesagemDesossaDetalhe::focaSeHabilitado(QWidget* w)
{
    // isVisibleTo asks whether the field would show once the window does, so the focus can also be
    // set while the window is still opening.
    if (w && w->isEnabled() && w->isVisibleTo(this))
        w->setFocus();
}

// ---------------------------------------------------------------------------------------------------------------
// Live weight

void TF_PesagemDesossaDetalhe::pesoExibido(double bruto, double liquido, CorPeso cor)
{
    // Gross goes to Label8 and net to Label22. TelaEntrada::brutoExibido reads the gross back from
    // that label, so its text has to remain a number that LeNumero can parse.
    Label8->setText(peso3(bruto));
    Label22->setText(peso3(liquido));
    switch (cor) {
    case CorPeso::Vermelho:
        corTexto(Label22, Qt::red);
        break;
    case CorPeso::Verde:
        corTexto(Label22, QColor(0x00, 0x80, 0x00));
        break;
    case CorPeso::Amarelo:
        corTexto(Label22, QColor(0xC0, 0xA0, 0x00));
        break;
    // Keeps the colour of the previous weight.
    case CorPeso::Nenhuma:
        break;
    }
}

// The offered weight goes to the session and to the weight field, so both agree when the controls
// are copied for the confirmation. The button is enabled last.
void TF_PesagemDesossaDetalhe::pesoOferecido(double pesoGravar)
{
    sessao_->setPesoOferecido(Peso::kg(pesoGravar));
    Edit2->setValue(pesoGravar);
    B_Confirma->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Totals and grid

void TF_PesagemDesossaDetalhe::AtualizaGrids()
{
    // The station's own order decides the table. The board's order stands in while the station's
    // has no ID_TABELA_PCP.
    const QVariant tabela = quadro_->ordemEstacao(QStringLiteral("ID_TABELA_PCP")).isNull()
                                ? quadro_->ordem(QStringLiteral("ID_TABELA_PCP"))
                                : quadro_->ordemEstacao(QStringLiteral("ID_TABELA_PCP"));
    const QString produtoOrdem = entrada_->codigoProdutoOrdem();
    // A product typed by the operator takes precedence over the product of the order, so the
    // totals follow the field.
    const QString produto = Edit3->text().trimmed().isEmpty() ? produtoOrdem : Edit3->text().trimmed();
    const QString origem = quadro_->ordem(QStringLiteral("ORIGEM")).toString();
    // The day comes from the board, so the totals match the date searched there. Without a board
    // the server's day is used.
    Estacao->abrirTotal(tabela, produto, produtoOrdem, origem,
                        F_PesagemDesossa ? F_PesagemDesossa->dataProducao() : DataHoraServidor().date(),
                        quadro_->linha(QStringLiteral("ID_LINHA_PRODUCAO")));
    if (F_PesagemDesossa && F_PesagemDesossa->F_ControleParadaProducao)
        F_PesagemDesossa->F_ControleParadaProducao->setIdTabelaPCP(tabela.toDouble());

    auto valor = [this](const QString& campo) { return Q_Total->valorAtual(campo); };
    // Label names and total fields are built from the same keys. For "Saldo" and "OP", qtdSaldoOP
    // shows SALDO_QTDE_OP and kgSaldoOP shows SALDO_PESO_OP. The labels are used without a null
    // test, so renaming one means changing these tables too.
    for (const char* chave : {"OP", "DIA", "PRODUTO"}) {
        const QString k = QLatin1String(chave);
        const struct {
            const char* linha;
            const char* qtd;
            const char* kg;
        } linhas[] = {{"Registrado", "QTDE_", "PESO_"},
                      {"Produzir", "PRODUZIR_QTDE_", "PRODUZIR_PESO_"},
                      {"Saldo", "SALDO_QTDE_", "SALDO_PESO_"}};
        for (const auto& l : linhas) {
            auto* qtd = findChild<QLabel*>(QStringLiteral("qtd") + QLatin1String(l.linha) + k);
            auto* kg = findChild<QLabel*>(QStringLiteral("kg") + QLatin1String(l.linha) + k);
            qtd->setText(quatroDigitos(valor(QLatin1String(l.qtd) + k)));
            kg->setText(formataMilhar(valor(QLatin1String(l.kg) + k).toDouble(), 2));
            // Orders of origin "I" show only the product's weights.
            qtd->setVisible(origem != QLatin1String("I"));
        }
    }
    // Origin "P" shows all three panels. Origin "I" ends with the product panel alone, captioned
    // with the order's unit if it has one. Other origins show order and product without the day.
    pnlTotalOP->show();
    pnlTotalProduto->show();
    pnlTotalDia->setVisible(origem == QLatin1String("I") || origem == QLatin1String("P"));
    if (origem == QLatin1String("I")) {
        pnlTotalOP->hide();
        pnlTotalDia->hide();
        const QString unidade = quadro_->ordem(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).toString();
        lblTotalProduto->setText(unidade.isEmpty() ? tr("Produto") : unidade);
    } else {
        lblTotalProduto->setText(tr("Produto"));
    }

    // The grid is limited to the user's location only when the company works by location; a null
    // location is passed otherwise.
    Estacao->abrirPrincipal(quadro_->ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")),
                            F_PesagemDesossa && F_PesagemDesossa->UsandoLocalProducao
                                ? QVariant(F_PesagemDesossa->LocalProducao)
                                : QVariant());
    cxGrid1->resizeColumnsToContents();
    // With an empty grid there is no weighing to reverse.
    SpeedButton11->setEnabled(!Q_Principal->isEmpty());
    lblTabelaPcp->setText(tabela.toString());
    entrada_->atualizaEstado();
}

// ---------------------------------------------------------------------------------------------------------------
// The entry rules' screen: the controls FluxoEntrada names, its message windows and search dialogs.

class TF_PesagemDesossaDetalhe::TelaEntrada : public TelaEntradaEstacao
{
public:
    explicit TelaEntrada(TF_PesagemDesossaDetalhe& e) : e_(e) {}

    void recusa(const Recusa& r) override
    {
        // The panel style receives the sound flag and returns here, so the sound below is not
        // played a second time.
        if (r.estilo == EstiloRecusa::Painel)
            return ExibeMensagemPadrao(r.texto, r.fonte, r.som);
        // Played before the message, since the windows below wait for an answer.
        if (r.som)
            SomErro();
        if (r.estilo == EstiloRecusa::TextoGrande)
            ExibeMensagem(r.texto, r.fonte);
        else if (r.estilo == EstiloRecusa::Erro)
            QMessageBox::critical(&e_, e_.windowTitle(), r.texto);
        else if (r.estilo == EstiloRecusa::Informacao)
            QMessageBox::information(&e_, e_.windowTitle(), r.texto);
        else
            QMessageBox::warning(&e_, e_.windowTitle(), r.texto);
    }
    void mostra(ControleEntrada c, bool v) override
    {
        for (QWidget* w : widgets(c))
            w->setVisible(v);
        // The container panel and the hook-rack tare panel exclude each other: showing one hides
        // the other, and hiding it brings the other back.
        if (c == C::PainelRecipiente)
            e_.pnlTaraGancheira->setVisible(!v);
    }
    void habilita(ControleEntrada c, bool v) override
    {
        // Weight, product and editable lot are switched through the read-only flag, so they can
        // still take the focus. Lote and LoteEditavel name the same field: the first enables or
        // disables it, the second locks its text.
        if (c == C::CampoPeso)
            e_.Edit2->setReadOnly(!v);
        else if (c == C::Produto || c == C::LoteEditavel)
            cinza(static_cast<QLineEdit*>(widget(c)), !v);
        else
            for (QWidget* w : widgets(c))
                w->setEnabled(v);
        // The background of the label field shows whether a code can be entered at the moment.
        if (c == C::Etiqueta) {
            QPalette p = e_.Edit6->palette();
            p.setColor(QPalette::Base, e_.palette().color(v ? QPalette::Base : QPalette::Button));
            e_.Edit6->setPalette(p);
        }
    }
    void marca(ControleEntrada c, bool v) override { static_cast<QAbstractButton*>(widget(c))->setChecked(v); }
    // Uses the control's own flag, so the answer is the one last given to mostra, even while the
    // window or a parent panel is not on screen.
    bool visivel(ControleEntrada c) const override { return !widget(c)->isHidden(); }
    bool habilitado(ControleEntrada c) const override
    {
        // Must mirror habilita: the three controls switched by read-only are read by read-only.
        // isEnabled would report them as enabled while they are locked.
        if (c == C::CampoPeso || c == C::Produto || c == C::LoteEditavel)
            return !static_cast<QLineEdit*>(widget(c))->isReadOnly();
        return widget(c)->isEnabled();
    }
    bool marcado(ControleEntrada c) const override { return static_cast<QAbstractButton*>(widget(c))->isChecked(); }
    void defineTexto(ControleEntrada c, const QString& texto) override
    {
        // Accepts controls that are a label or a line edit. The second cast is unchecked, so a
        // rule must not use it for another kind.
        if (auto* l = qobject_cast<QLabel*>(widget(c)))
            l->setText(texto);
        else
            static_cast<QLineEdit*>(widget(c))->setText(texto);
    }
    void defineValor(ControleEntrada c, double v) override
    {
        // A spin box takes whole numbers, and the fraction is cut off: 2.9 becomes 2.
        if (auto* s = qobject_cast<QSpinBox*>(widget(c)))
            s->setValue(int(v));
        else
            static_cast<TNumEdit*>(widget(c))->setValue(v);
    }
    double valor(ControleEntrada c) const override
    {
        if (auto* s = qobject_cast<QSpinBox*>(widget(c)))
            return s->value();
        return static_cast<TNumEdit*>(widget(c))->Value();
    }
    void foca(ControleEntrada c) override { e_.focaSeHabilitado(widget(c)); }
    // Parsed from the displayed text, so the rules work with the rounded gross that the operator
    // sees.
    double brutoExibido() const override { return LeNumero(e_.Label8->text()); }
    void mostraTaraTotal(Peso tara, bool noLiquido) override
    {
        // The tare is displayed as a deduction: 2.5 kg shows as minus 2.500. noLiquido copies the
        // same text to the net, the right net for an empty scale.
        e_.Label19->setText(u'-' + peso3(tara.emKg()));
        if (noLiquido)
            e_.Label22->setText(e_.Label19->text());
    }
    void mostraLiquido(double liquido, bool quatroInteiros, bool vermelho) override
    {
        // With quatroInteiros the whole part is padded to four digits, so 12.5 shows as 0012.500.
        // Without vermelho the previous colour stays.
        e_.Label22->setText(FormataMascara(quatroInteiros ? QStringLiteral("0000.000") : kFormatoPeso, liquido));
        if (vermelho)
            corTexto(e_.Label22, Qt::red);
    }
    void preencheRecipientes() override
    {
        e_.preencheCombo(e_.cmbRecipiente, e_.Estacao->Q_RecipienteIndustrial,
                         QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), QStringLiteral("DESCRICAO"));
    }
    void escolheRecipiente(int linha) override
    {
        // List and query move together, because the container's weight is read from the query's
        // current row.
        e_.cmbRecipiente->setCurrentIndex(linha);
        e_.Estacao->Q_RecipienteIndustrial->moveTo(linha);
    }
    void mostraRecipiente(double pesoRecipiente, double taraVara, double taraTotal) override
    {
        e_.lblPesoRecipiente->setText(peso3(pesoRecipiente));
        e_.lblTaraVara->setText(peso3(taraVara));
        e_.lblTaraTotalRecipiente->setText(peso3(taraTotal));
    }
    // Makes an order of the station current in query and list, then takes the board to the same
    // order, since line and order values are also read from the board's row.
    void escolheOrdem(int linha) override
    {
        e_.Q_OrdemProducao->moveTo(linha);
        e_.cmbOrdemProducao->setCurrentIndex(linha);
        boardSegueOrdem();
    }
    // Searches the board's list for the station's order. It returns false, leaving the board on
    // its row, when there is no board or the order is not in its list, for example under another
    // filter.
    bool boardSegueOrdem() override
    {
        ConsultaSql* board = F_PesagemDesossa ? F_PesagemDesossa->Q_PesagemDesossa : nullptr;
        const int i =
            board ? QuadroEstacao::linhaDaOrdem(board, e_.quadro_->ordemEstacao(QStringLiteral("ID_ORDEM_PRODUCAO")))
                  : -1;
        if (i >= 0)
            board->moveTo(i);
        return i >= 0;
    }
    void escolheBalanca() override { e_.cmbBalancaClick(); }
    // Selects the first scale item, reads its settings and only then connects, because
    // abreConexaoBalanca takes the kind of link from those settings.
    void abrePrimeiraBalanca() override
    {
        if (!e_.qryBalanca->isEmpty()) {
            e_.qryBalanca->moveTo(0);
            e_.cmbBalanca->setCurrentIndex(0);
        }
        e_.lerParametrosBalanca(
            e_.qryBalanca->isEmpty() ? QVariant(0) : e_.qryBalanca->value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
        e_.abreConexaoBalanca();
    }
    QVariant pesquisa(const BuscaProduto& busca, int colunas) override
    {
        // Stays null if the search window sets nothing, so the caller can tell a cancelled search
        // from a choice.
        QVariant escolhido;
        F_PesquisaGlobal5->Open(busca.sql, busca.params, 1, escolhido, QString(), pgWordSearch, 1, colunas);
        return escolhido;
    }
    void limpaDados() override { e_.LimpaDados(); }
    void atualizaGrids() override { e_.AtualizaGrids(); }
    void atualizaNumeroCarcaca() override { e_.AtualizaNumeroCarcaca(); }
    void bloqueiaEntradas() override { e_.bloqueiaEntradas(); }
    bool erro() const override { return e_.sessao_->pesagem().v_erro; }
    void setErro(bool erro) override { e_.sessao_->pesagem().v_erro = erro; }
    void setValidandoPallet(bool validando) override { e_.ValidandoPallet = validando; }

private:
    using C = ControleEntrada;
    // The first widget listed for a control answers the questions about its state; the others
    // merely follow when it is shown or enabled.
    QWidget* widget(ControleEntrada c) const { return widgets(c).front(); }
    // at throws for a control missing from the table, so a new ControleEntrada value used by the
    // rules needs an entry below.
    const std::vector<QWidget*>& widgets(ControleEntrada c) const { return controles_.at(c); }
    TF_PesagemDesossaDetalhe& e_;
    // Each control the entry rules name, first the one whose state they read.
    const std::map<ControleEntrada, std::vector<QWidget*>> controles_ = {
        {C::SeletorBalanca, {e_.cmbBalanca, e_.lblBalanca}},
        {C::PesagemManual, {e_.ChkPesagemManual}},
        {C::PainelEtiqueta, {e_.pnlEtiqueta}},
        {C::Etiqueta, {e_.Edit6}},
        {C::PainelQuantidade, {e_.pnlQuantidade}},
        {C::PainelPeso, {e_.Panel3}},
        {C::PainelBrutoTara, {e_.Panel9}},
        {C::PainelEndereco, {e_.pnlEnderecamento}},
        {C::Gancheira, {e_.chkGancheira}},
        {C::PecasGancheira, {e_.spnPecasGancheira}},
        {C::ChaveLegada, {e_.b_Liga}},
        {C::BotaoOp, {e_.btnOp}},
        {C::F1, {e_.SpeedButton10}},
        {C::Confirma, {e_.B_Confirma}},
        {C::CampoPeso, {e_.Edit2}},
        {C::Automatica, {e_.CheckBox1}},
        {C::ManualF12, {e_.CheckBox2}},
        {C::GrupoFormaEntrada, {e_.cxRadioGroup1, e_.lblFormaEntrada}},
        {C::ItemManual, {e_.grupoFormaEntrada->button(Manual)}},
        {C::Produto, {e_.Edit3}},
        {C::DescricaoProduto, {e_.lblDescricaoProduto}},
        {C::BuscaProduto, {e_.SpeedButton1}},
        {C::Lote, {e_.Edit4}},
        {C::LoteEditavel, {e_.Edit4}},
        {C::DescricaoLote, {e_.Label16}},
        {C::BuscaLote, {e_.SpeedButton12}},
        {C::F11, {e_.SpeedButton13}},
        {C::Especie, {e_.DBLookupComboBox1}},
        {C::Classificacao, {e_.DBLookupComboBox1, e_.cmbTipificacao, e_.cmbQualidade}},
        {C::TaraCarretilha, {e_.NumEdit1, e_.lblTaraCarretilha}},
        {C::TaraGancheira, {e_.edtTaraGancheira, e_.lblTaraGancheira}},
        {C::PainelRecipiente, {e_.pnlRecipiente}},
        {C::Recipiente, {e_.cmbRecipiente}},
        {C::QtdeVara, {e_.edtQtdeVara}},
        {C::Balancim, {e_.chkBalancim}},
        {C::Aguardando, {e_.lblAguardando}},
        {C::PainelMensagem, {e_.pnlMensagem}},
        {C::Terminal, {e_.txtTerminal, e_.lblTerminal}}};
};

// TelaEntrada is defined only in this source file. The deletion has to be compiled here, where the
// type is complete, and the smart pointer calls it through this deleter.
void TF_PesagemDesossaDetalhe::ApagaTelaEntrada::operator()(TelaEntrada* t) const
{
    delete t;
}

void TF_PesagemDesossaDetalhe::criaEntrada()
{
    // The screen adapter copies pointers to the controls when it is built, so the controls must
    // exist already. It comes before FluxoEntrada, which receives a reference to it and to the
    // other parts and needs them for as long as it runs.
    telaEntrada_.reset(new TelaEntrada(*this));
    entrada_ = std::make_unique<FluxoEntrada>(*sessao_, *Estacao, *conexaoBalanca, *LeitorEtiqueta, parametroPeriferico,
                                              *quadro_, *telaEntrada_);
    // The reading flow is asked at the moment of the question, so the entry rules get the current
    // state of the hook rack and not the one at creation.
    entrada_->setGancheiraLivre([this] { return fluxoLeitura_->gancheiraLivre(); });
}

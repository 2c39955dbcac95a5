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
#include "framework/core/ConsultaSql.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "labels/U_PesagemQuarteioImpressora.h"
#include "labels/core/ArquivoIni.h"
#include "platform/ArquivoLocal.h"
#include "platform/DatasetModel.h"
#include "platform/Errors.h"
#include "platform/Formato.h"
#include "platform/Guard.h"
#include "weighing/ConfirmacaoEstacao.h"
#include "weighing/DialogoPortaSerial.h"
#include "weighing/U_ControleParadaProducao.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/core/EstacaoPesagem.h"
#include "weighing/core/FluxoLeitura.h"
#include "weighing/core/SessaoEstacao.h"
#include "weighing/core/VerificacaoEtiqueta.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSerialPort>
#include <QSpinBox>
#include <QTableView>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>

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
    QPointer<QWidget> dono_;
};

} // namespace

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    Estacao = new EstacaoPesagem(this);
    Q_OrdemProducao = Estacao->Q_OrdemProducao;
    qryBalanca = Estacao->qryBalanca;
    Q_Principal = Estacao->Q_Principal;
    Q_Total = Estacao->Q_Total;
    conexaoBalanca = new ConexaoBalanca(this);
    conexaoBalanca->setObjectName(QStringLiteral("Balanca"));
    LeitorEtiqueta = new LeitorCodigo(this);
    LeitorEtiqueta->setObjectName(QStringLiteral("LeitorEtiqueta"));
    sessao_ = new SessaoEstacao(this);
    conexaoBalanca->rotina().usaEstado(sessao_->estadoBalanca());
    criaControles(this, Q_Principal, [this](const QString& nome) { return criaBotao(nome); });
    confirmacao_ = new ConfirmacaoEstacao(*this);
    criaFluxoLeitura();
    conectaSinais();
    ligaSessao();
    TF_PesagemDesossaDetalhe::retranslateUi();
    FormCreate();
    new TF_PesagemQuarteioImpressora(this);
    connect(btnImpressora, &QToolButton::clicked, this, [] {
        if (F_PesagemQuarteioImpressora)
            F_PesagemQuarteioImpressora->exec();
    });
    connect(btnCarregarGRF, &QToolButton::clicked, this, [this] {
        guarded([this] {
            CarregarGRF(this, ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")),
                        linha(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA")));
        });
    });
    // The return screen takes the reader and the scale for as long as it is open.
    connect(btnRetornarMateriaPrima, &QToolButton::clicked, this, [this] {
        guarded([this] {
            LeitorEtiqueta->fechar();
            conexaoBalanca->fechar();
            struct Reabre {
                TF_PesagemDesossaDetalhe* e;
                ~Reabre()
                {
                    e->LeitorEtiqueta->abrir();
                    e->abreConexaoBalanca();
                }
            } reabre{this};
            AbreRetornoMateriaPrima(
                this, [this](const QString& c) { return linha(c); }, [this](const QString& c) { return ordem(c); },
                parametroPeriferico, NumEdit1->Value(),
                F_PesagemQuarteioImpressora ? F_PesagemQuarteioImpressora->porta() : QString());
        });
    });
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe()
{
    FormDestroy();
    // The base windows delete the controls, queries and links after this destructor: none of them may call back
    // into this half-destroyed station.
    for (QObject* filho : findChildren<QObject*>())
        QObject::disconnect(filho, nullptr, this, nullptr);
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
    connect(sessao_, &SessaoEstacao::mudou, this, &TF_PesagemDesossaDetalhe::mostraSessao);
    mostraSessao();
}

void TF_PesagemDesossaDetalhe::classificacaoEscolhida()
{
    sessao_->setClassificacao(
        {DBLookupComboBox1->currentData(), cmbTipificacao->currentData(), cmbQualidade->currentData()});
}

void TF_PesagemDesossaDetalhe::mostraSessao()
{
    const double balancim = sessao_->taraBalancim().emKg();
    if (edtTaraBalancim->Value() != balancim)
        edtTaraBalancim->setValue(balancim);
    edtTaraBalancim->setVisible(sessao_->taras().balancimMarcado);
    Label28->setVisible(sessao_->painelConfirmado());
    retranslateF1();
}

void TF_PesagemDesossaDetalhe::lembraTarasProduto()
{
    SessaoEstacao::Taras t = sessao_->taras();
    t.carretilhaProduto = Peso::kg(NumEdit1->Value());
    t.gancheiraProduto = Peso::kg(edtTaraGancheira->Value());
    sessao_->setTaras(t);
}

bool TF_PesagemDesossaDetalhe::f1Abrir() const
{
    return !sessao_->pesagemAberta();
}

QVariant TF_PesagemDesossaDetalhe::id_parametro_lote() const
{
    return sessao_->idParametroLote();
}

QString TF_PesagemDesossaDetalhe::vFormaMovimentacao() const
{
    return sessao_->produto().formaMovimentacao;
}

const EstadoLeitura& TF_PesagemDesossaDetalhe::leitura() const
{
    return sessao_->leitura();
}

void TF_PesagemDesossaDetalhe::encerraPesagemLeitorBalanca()
{
    sessao_->setPesagemAberta(true);
    SpeedButton10->setEnabled(true);
    SpeedButton10Click();
    SpeedButton10->setEnabled(false);
}

void TF_PesagemDesossaDetalhe::fechaPesagem()
{
    if (f1Abrir())
        return;
    if (SpeedButton10->isEnabled())
        SpeedButton10Click();
    else
        desligaPesagem();
}

void TF_PesagemDesossaDetalhe::aposRegistro()
{
    LimpaDados();
    sessao_->esqueceLeitura();
    TestaNumeracaoPecas();
}

TBalanca& TF_PesagemDesossaDetalhe::objBalanca()
{
    return conexaoBalanca->rotina().objBalanca();
}

EstadoEstacao& TF_PesagemDesossaDetalhe::estado()
{
    return conexaoBalanca->estado();
}

bool TF_PesagemDesossaDetalhe::Pesando() const
{
    return sessao_->pesando();
}

bool TF_PesagemDesossaDetalhe::Nova_Pesagem() const
{
    return sessao_->novaPesagem();
}

QString TF_PesagemDesossaDetalhe::letraFormaEntrada(int indice)
{
    static const char* const letras[] = {"B", "M", "L", "A"};
    return indice >= 0 && indice < 4 ? QLatin1String(letras[indice]) : QStringLiteral("B");
}

int TF_PesagemDesossaDetalhe::formaEntrada() const
{
    return qMax(0, grupoFormaEntrada->checkedId());
}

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
    auto liga = [this](auto* emissor, auto sinal, auto handler) {
        connect(emissor, sinal, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    liga(SpeedButton10, &QToolButton::clicked, &TF_PesagemDesossaDetalhe::SpeedButton10Click);
    connect(B_Confirma, &QToolButton::clicked, this, [this] { guarded([this] { B_ConfirmaClick(); }); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton4Click(true); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton2Click(true); }); });
    liga(chkGancheira, &QCheckBox::clicked, &TF_PesagemDesossaDetalhe::chkGancheiraClick);
    liga(chkBalancim, &QCheckBox::clicked, &TF_PesagemDesossaDetalhe::chkBalancimClick);
    liga(SpeedButton1, &QToolButton::clicked, &TF_PesagemDesossaDetalhe::SpeedButton1Click);
    liga(SpeedButton12, &QToolButton::clicked, &TF_PesagemDesossaDetalhe::SpeedButton12Click);
    liga(b_Liga, &QCheckBox::clicked, &TF_PesagemDesossaDetalhe::b_LigaClick);
    liga(b_parar, &QToolButton::clicked, &TF_PesagemDesossaDetalhe::b_pararClick);
    liga(B_ConfLeitor, &QToolButton::clicked, &TF_PesagemDesossaDetalhe::B_ConfLeitorClick);
    liga(CheckBox2, &QCheckBox::clicked, &TF_PesagemDesossaDetalhe::CheckBox2Click);
    liga(SpeedButton11, &QToolButton::clicked, &TF_PesagemDesossaDetalhe::SpeedButton11Click);
    liga(btnEstornarEtiquetas, &QToolButton::clicked, &TF_PesagemDesossaDetalhe::btnEstornarEtiquetasClick);
    liga(Timer1, &QTimer::timeout, &TF_PesagemDesossaDetalhe::Timer1Timer);
    connect(LeitorEtiqueta, &LeitorCodigo::codigoLido, this,
            [this](const QString& codigo) { guarded([&] { fluxoLeitura_->ler(codigo); }); });
    // A function-key button runs what its key runs: close the weighing and go to the field (F7 only moves).
    const std::pair<QToolButton*, QWidget*> campos[] = {
        {SpeedButton9, Edit3},          {SpeedButton8, DBLookupComboBox1},
        {SpeedButton7, cmbTipificacao}, {SpeedButton6, cmbQualidade},
        {SpeedButton13, Edit4},         {SpeedButton5, Edit2}};
    for (const auto& [botao, campo] : campos) {
        connect(botao, &QToolButton::clicked, this, [this, botao = botao, campo = campo] {
            guarded([&] {
                if (botao != SpeedButton5)
                    desligaPesagem();
                focaSeHabilitado(campo);
            });
        });
    }
    connect(grupoFormaEntrada, &QButtonGroup::idClicked, this, [this](int) {
        guarded([this] {
            cxRadioGroup1Click();
            formaAnterior_ = formaEntrada();
        });
    });
    connect(cmbBalanca, &QComboBox::activated, this, [this](int i) {
        guarded([this, i] {
            qryBalanca->moveTo(i);
            cmbBalancaClick();
        });
    });
    connect(cmbOrdemProducao, &QComboBox::activated, this, [this](int i) {
        guarded([this, i] {
            Q_OrdemProducao->moveTo(i);
            cmbOrdemProducaoClick();
        });
    });
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int i) {
        guarded([this, i] {
            Estacao->Q_Especie->moveTo(i);
            DBLookupComboBox1CloseUp();
        });
    });
    connect(cmbRecipiente, &QComboBox::activated, this, [this](int i) {
        guarded([this, i] {
            Estacao->Q_RecipienteIndustrial->moveTo(i);
            setTaraRecipiente();
        });
    });
    connect(edtQtdeVara, &QSpinBox::editingFinished, this, [this] { guarded([this] { setTaraRecipiente(); }); });
    for (QWidget* w : std::initializer_list<QWidget*>{NumEdit1, edtTaraGancheira, Edit2, edtQuantidade})
        w->installEventFilter(this);
    for (QCheckBox* c : {CheckBox1, ChkPesagemManual, CheckBox2})
        connect(c, &QCheckBox::toggled, this, [this] { atualizaEstado(); });
    // Exit handlers: the product and lot checks run when the focus leaves their fields.
    Edit3->installEventFilter(this);
    Edit4->installEventFilter(this);
    Edit6->installEventFilter(this);
    DBLookupComboBox1->installEventFilter(this);

    connect(conexaoBalanca, &ConexaoBalanca::pesoExibido, this, &TF_PesagemDesossaDetalhe::pesoExibido);
    connect(conexaoBalanca, &ConexaoBalanca::confirmacaoHabilitada, B_Confirma, &QWidget::setEnabled);
    connect(conexaoBalanca, &ConexaoBalanca::pesoOferecido, this, &TF_PesagemDesossaDetalhe::pesoOferecido);
    // A request/answer scale confirms with each packet (it never weighs automatically).
    connect(conexaoBalanca, &ConexaoBalanca::confirmar, this,
            [this] { guarded([this] { B_ConfirmaClick(parametroPeriferico.protocoloBalancaPrix == 1); }); });
    connect(conexaoBalanca, &ConexaoBalanca::manualMarcado, this, [this](bool marcado) {
        guarded([this, marcado] {
            CheckBox2->setChecked(marcado);
            CheckBox2Click();
        });
    });
    connect(conexaoBalanca, &ConexaoBalanca::conexaoPerdida, this, [this](const QString& motivo) {
        sessao_->setSemComunicacao(true);
        lblConexao->setText(tr("Balança sem comunicação: ") + motivo);
        lblConexao->show();
    });
    connect(conexaoBalanca, &ConexaoBalanca::conexaoRestabelecida, this, [this] {
        sessao_->setSemComunicacao(false);
        lblConexao->hide();
    });
    connect(conexaoBalanca, &ConexaoBalanca::pesoRetirado, this, [this](bool limparCampo) {
        Label8->setText(QStringLiteral("---"));
        Label22->setText(QStringLiteral("---"));
        corTexto(Label22, Qt::red);
        Peso_Gravar = 0;
        sessao_->setPesoOferecido(Peso());
        if (limparCampo)
            Edit2->setValue(0);
    });
}

bool TF_PesagemDesossaDetalhe::eventFilter(QObject* watched, QEvent* event)
{
    const auto saidaDoCampo = [event] {
        // Focus taken by another window (a message, a search) is not leaving the field.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    };
    if (event->type() == QEvent::FocusOut && mostrado_ && saidaDoCampo()) {
        if (watched == Edit3)
            guarded([this] { Edit3Exit(); });
        else if (watched == Edit4)
            guarded([this] { Edit4Exit(); });
        else if (watched == DBLookupComboBox1)
            guarded([this] { DBLookupComboBox1Exit(); });
        else if (watched == Edit6)
            guarded([this] { Edit6Exit(); });
        else if (watched == NumEdit1)
            guarded([this] { NumEdit1Exit(); });
        else if (watched == edtTaraGancheira)
            guarded([this] { edtTaraGancheiraExit(); });
        else if (watched == Edit2 && ChkPesagemManual->isChecked() && !Edit2->isReadOnly())
            guarded([this] { B_ConfirmaClick(); });
        else if (watched == edtQuantidade && formaEntrada() == Manual && Edit2->Value() > 0 &&
                 edtQuantidade->Value() > 0)
            guarded([this] { B_ConfirmaClick(); });
    } else if (event->type() == QEvent::FocusIn && watched == Edit3 && mostrado_) {
        // Entering the product field switches the legacy switch off.
        guarded([this] { marcaCaixa(b_Liga, false, &TF_PesagemDesossaDetalhe::b_LigaClick); });
    } else if (event->type() == QEvent::KeyPress && (watched == Edit3 || watched == Edit4)) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F3 && k->modifiers() == Qt::NoModifier) {
            QToolButton* b = watched == Edit3 ? SpeedButton1 : SpeedButton12;
            if (b->isEnabled())
                b->click();
            return true;
        }
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
// Board rows

QVariant TF_PesagemDesossaDetalhe::linha(const QString& campo) const
{
    ConsultaSql* q = F_PesagemDesossa ? F_PesagemDesossa->Q_Linha : nullptr;
    return q ? q->valorAtual(campo) : QVariant();
}

QVariant TF_PesagemDesossaDetalhe::ordem(const QString& campo) const
{
    ConsultaSql* q = F_PesagemDesossa ? F_PesagemDesossa->Q_PesagemDesossa : nullptr;
    return q ? q->valorAtual(campo) : QVariant();
}

QVariant TF_PesagemDesossaDetalhe::parametroBoard(const QString& campo) const
{
    ConsultaSql* q = F_PesagemDesossa ? F_PesagemDesossa->Q_Parametros : nullptr;
    return q ? q->valorAtual(campo) : QVariant();
}

int TF_PesagemDesossaDetalhe::linhaDaOrdem(const Dataset* d, const QVariant& idOrdemProducao)
{
    const int col = d->isOpen() ? d->indexOf(QStringLiteral("ID_ORDEM_PRODUCAO")) : -1;
    for (int i = 0; col >= 0 && i < d->recordCount(); ++i)
        if (d->rows()[i].values[col].toDouble() == idOrdemProducao.toDouble())
            return i;
    return -1;
}

QVariant TF_PesagemDesossaDetalhe::empresa() const
{
    const QVariant daLinha = linha(QStringLiteral("CODIGO_EMPRESA"));
    return daLinha.isNull() ? EmpresaAtual() : daLinha;
}

QVariant TF_PesagemDesossaDetalhe::ordemEstacao(const QString& campo) const
{
    return Q_OrdemProducao->valorAtual(campo);
}

QVariant TF_PesagemDesossaDetalhe::ordemAtual(const QString& campo) const
{
    const QVariant v = ordemEstacao(campo);
    return v.isNull() ? ordem(campo) : v;
}

// ---------------------------------------------------------------------------------------------------------------
// Creation, opening, closing

void TF_PesagemDesossaDetalhe::FormCreate()
{
    PastaTemp = PastaTemporaria();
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
    aberto_ = true;
    apresentador_ = new ApresentadorEstacao(this);
    DefineApresentadorDispositivos(apresentador_);
    // Window and pallet state.
    TF_DetailGrid5::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    vTaraCarretilha = 0;
    ValidandoPallet = false;
    vLendoPallet = false;
    btnOp->hide();
    const QVariant empresa = this->empresa();
    // Orders selectable here: the board's line and day, started only.
    EstacaoPesagem::FiltroOrdensEstacao filtro;
    filtro.idLinhaProducao = linha(QStringLiteral("ID_LINHA_PRODUCAO"));
    filtro.dataDesossa = F_PesagemDesossa ? F_PesagemDesossa->dataProducao() : DataHoraServidor().date();
    filtro.terminal = F_PesagemDesossa ? F_PesagemDesossa->NomeTerminal : NomeTerminal().toUpper();
    filtro.controlaProducaoTerminal = parametroBoard(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).toInt();
    filtro.idProcesso = 0;
    if (linha(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toInt() == 1 && F_PesagemDesossa &&
        F_PesagemDesossa->Q_Processo->isOpen() && F_PesagemDesossa->Q_Processo->hasCurrent())
        filtro.idProcesso = F_PesagemDesossa->Q_Processo->value(QStringLiteral("ID_PROCESSO"));
    Estacao->abrirOrdens(filtro);
    preencheOrdens();
    // The board's chosen order is current before anything below reads the station's order (number, product).
    const int escolhida = linhaDaOrdem(Q_OrdemProducao, ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    if (escolhida >= 0) {
        Q_OrdemProducao->moveTo(escolhida);
        cmbOrdemProducao->setCurrentIndex(escolhida);
    }
    // Terminal caption, confirmation label, label panel.
    const bool controla = filtro.controlaProducaoTerminal != 0;
    lblTerminal->setVisible(controla);
    txtTerminal->setVisible(controla);
    if (controla)
        txtTerminal->setText(F_PesagemDesossa ? F_PesagemDesossa->AliasTerminal : QString());
    sessao_->setPainelConfirmado(false);
    Timer1->stop();
    pnlEtiqueta->hide();
    codigoProdutoOld = 0;
    // Stock-control version, yield control, production parameters.
    versaoControleEstoque = LerConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt();
    if (versaoControleEstoque != 2)
        versaoControleEstoque = 1;
    utiliza_rendimento = LerConfiguracao(QStringLiteral("utiliza_rendimento")).toInt();
    exigeMateriaPrimaOP = EstacaoPesagem::exigeMateriaPrimaOP(empresa);
    utiliza_controle_producao = EstacaoPesagem::utilizaControleProducao(empresa);
    sessao_->setTaraBalancimProduto(Peso());
    v_apuracao_quantidade_expedida = 0;
    v_tipo_classificacao = QStringLiteral("CSO");
    estado().versaoControleEstoque = versaoControleEstoque;
    // Scale items, the selected item's settings, the reader, the scale list.
    nomeTerminal = filtro.terminal;
    Estacao->abrirBalancas(empresa, nomeTerminal);
    preencheBalancas();
    lerParametrosBalanca(qryBalanca->isEmpty() ? QVariant(0)
                                               : qryBalanca->value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
    LeitorEtiqueta->configurar(parametroPeriferico);
    if (temPortaSerial() && LeitorEtiqueta->serial())
        LeitorEtiqueta->abrir();
    montaListaBalancas();
    // Parameters, addresses, operator rights.
    Estacao->abrirParametros(empresa);
    ProcessoEtiqueta = LerConfiguracao(QStringLiteral("imprimir_etq_quarteio")).isNull() ||
                       LerConfiguracao(QStringLiteral("imprimir_etq_quarteio")).toInt() != 0;
    Estacao->abrirEnderecamento(linha(QStringLiteral("ID_LINHA_PRODUCAO")));
    preencheCombo(cmbEnderecamento, Estacao->Q_Enderecamento, QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                  QStringLiteral("DESCRICAO"));
    Usuario_conectado = UsuarioBanco();
    Estacao->abrirFuncionario(Usuario_conectado);
    direitos_ = EstacaoPesagem::direitos(Usuario_conectado);
    // Initial entry mode: the line's default; an order with a slaughter date is read from labels.
    const QString padrao = linha(QStringLiteral("FORMA_ENTRADA_PADRAO")).toString().trimmed().toUpper();
    int forma = padrao == QLatin1String("M")   ? Manual
                : padrao == QLatin1String("L") ? Leitor
                : padrao == QLatin1String("A") ? LeitorEBalanca
                                               : Balanca;
    if (!ordem(QStringLiteral("DATA_ABATE")).isNull() && (forma == Balanca || forma == Manual))
        forma = Leitor;
    // The printer selection lists this station's label printer ports; rights decide Manual and automatic weighing.
    {
        const QSignalBlocker bloqueio(cmbImpressora);
        cmbImpressora->clear();
        for (const QString& porta : {parametroPeriferico.portaImpressora1, parametroPeriferico.portaImpressora2})
            if (!porta.trimmed().isEmpty())
                cmbImpressora->addItem(porta.trimmed());
    }
    if (cmbImpressora->count() > 0)
        cmbImpressora->setCurrentIndex(0);
    const bool manualPermitido = direitos_.manualPermitido();
    grupoFormaEntrada->button(Manual)->setEnabled(manualPermitido);
    if (!manualPermitido && forma == Manual)
        forma = Balanca;
    setFormaEntrada(forma);
    formaAnterior_ = forma;
    const bool automatica = direitos_.permiteAutomatica == 1 && parametroPeriferico.protocoloBalancaPrix != 1;
    CheckBox1->setVisible(automatica);
    CheckBox1->setChecked(automatica);
    // Hook-rack pieces and the line's address.
    const QVariant maxGancheira = Estacao->Q_Parametros->isEmpty()
                                      ? QVariant()
                                      : Estacao->Q_Parametros->value(QStringLiteral("PECAS_MAXIMA_GANCHEIRA"));
    spnPecasGancheira->setMaximum(VerificacaoEtiqueta::pecasMaximas(maxGancheira));
    const int endereco = cmbEnderecamento->findData(linha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).toInt());
    if (endereco >= 0)
        cmbEnderecamento->setCurrentIndex(endereco);
    // Tares and weight display before any product.
    SpeedButton10->setEnabled(false);
    if (pnlRecipiente->isHidden())
        NumEdit1->setValue(3.3);
    edtTaraGancheira->setValue(0);
    lembraTarasProduto();
    aplicaTarasEmpresa();
    Label8->setText(FormataMascara(QStringLiteral("0.0"), 0));
    atualizaPainelTara();
    Label22->setText(Label19->text());
    B_Confirma->setEnabled(false);
    // Legacy scale-file switch.
    arquivo_balanca = LerConfiguracao(QStringLiteral("arquivo_balanca_desossa")).toString().trimmed();
    AtualizaNumeroCarcaca();
    // Species, typification and quality lists.
    Estacao->abrirEspecies(empresa, Usuario_conectado, ordem(QStringLiteral("ID_FAMILIA")),
                           ordem(QStringLiteral("ORIGEM")).toString(), utiliza_rendimento);
    preencheCombo(DBLookupComboBox1, Estacao->Q_Especie, QStringLiteral("ID_ESPECIE_GADO"),
                  QStringLiteral("DESCRICAO"));
    Estacao->abrirLookups();
    preencheCombo(cmbTipificacao, Estacao->Q_SiglaTipificacao, QStringLiteral("ID_TIPIFICACAO_GADO"),
                  QStringLiteral("SIGLA"));
    preencheCombo(cmbQualidade, Estacao->Q_QualidadeCarcaca, QStringLiteral("ID_QUALIDADE_CARCACA"),
                  QStringLiteral("DESCRICAO"));
    classificacaoEscolhida(); // the lists were filled without signals
    // Weighings grid; yield control decides between lot and product first.
    AtualizaGrids();
    for (QComboBox* c : {DBLookupComboBox1, cmbTipificacao, cmbQualidade})
        c->setEnabled(true);
    const bool rendimento = utiliza_rendimento == 1;
    Edit4->setEnabled(rendimento);
    SpeedButton12->setEnabled(rendimento);
    SpeedButton13->setEnabled(rendimento);
    focaSeHabilitado(rendimento ? static_cast<QWidget*>(Edit4) : Edit3);
    if (ordem(QStringLiteral("NUMERO_LOTE")).toDouble() != 0) {
        Edit4->setText(ordem(QStringLiteral("NUMERO_LOTE")).toString());
        Label16->setText(ordem(QStringLiteral("DESCRICAO_LOTE")).toString());
        sessao_->setIdParametroLote(ordem(QStringLiteral("ID_PARAMETRO_LOTE")));
    }
    // Printer port remembered by this workstation.
    {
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
    // Entry-mode rules.
    habilitadoUE = EstacaoPesagem::habilitadoUE(empresa);
    cxRadioGroup1Click();
    // Stock-control version 2: product and lot follow the order.
    if (versaoControleEstoque == 2) {
        cxRadioGroup1->hide();
        lblFormaEntrada->hide();
        cinza(Edit4, true);
        SpeedButton12->setEnabled(false);
        const bool operacaoR = ordem(QStringLiteral("OPERACAO")).toString() == QLatin1String("R");
        const bool reclas = parametroBoard(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).toInt() == 1;
        const bool editavel =
            operacaoR ? reclas
                      : (ordem(QStringLiteral("FORMA_MOVIMENTACAO")).toString() == QLatin1String("S") || reclas);
        defineProdutoEditavel(editavel);
        if (editavel && !CheckBox1->isHidden()) {
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(false);
        }
    }
    // Selected order, grid caption, totals.
    pnlMensagem->hide();
    estado().mensagemVisivel = false;
    colunaEtiqueta_ = ordem(QStringLiteral("OPERACAO")).toString() == QLatin1String("R")
                          ? tr("Etiqueta Reprocesso")
                          : tr("Etiqueta Rastreabilidade");
    modeloGrade_->setCaption(9, colunaEtiqueta_);
    const int selecionada = linhaDaOrdem(Q_OrdemProducao, ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    if (selecionada >= 0) {
        Q_OrdemProducao->moveTo(selecionada);
        cmbOrdemProducao->setCurrentIndex(selecionada);
    }
    lblTabelaPcp->setText(ordem(QStringLiteral("ID_TABELA_PCP")).toString());
    AtualizaGrids();
    // Line options: raw-material return, production stops, species panel.
    const bool retorno = linha(QStringLiteral("UTILIZA_RETORNO_MATERIA_PRIMA")).toInt() == 1;
    btnRetornarMateriaPrima->setVisible(retorno);
    btnRetornarMateriaPrima->setEnabled(retorno);
    pnlParar->setVisible(parametroBoard(QStringLiteral("UTILIZA_CONTROLE_PARADAS")).toInt() == 1);
    pnlEspecie->setVisible(ordem(QStringLiteral("ORIGEM")).toString() != QLatin1String("I"));
    // Tare panels for the product.
    habilitaPaineisTara(Edit3->text().trimmed().isEmpty() ? codigoProdutoOrdem() : Edit3->text().trimmed());
    // Destination layouts come with label printing.
    mostrado_ = true;
}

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

void TF_PesagemDesossaDetalhe::lerParametrosBalanca(const QVariant& idItem)
{
    const QVariant empresa = this->empresa();
    parametroPeriferico = BuscaParametrizacaoPeriferico(empresa.toInt(), nomeTerminal, idItem.toInt());
    conexaoBalanca->configurar(parametroPeriferico);
    if (F_PesagemDesossa)
        conexaoBalanca->rotina().setParametrosLeituraFixa(ParametrosLeituraFixa::daLinhaEstacao(
            F_PesagemDesossa->Q_Parametro_Balanca, F_PesagemDesossa->numero_decimais));
}

bool TF_PesagemDesossaDetalhe::temPortaSerial() const
{
    return parametroPeriferico.TerminalSemPortaSerial != 1;
}

void TF_PesagemDesossaDetalhe::montaListaBalancas()
{
    if (FListaDeBalanca)
        return;
    FListaDeBalanca = std::make_unique<std::vector<QObject*>>();
    const QVariant empresa = this->empresa();
    const std::vector<ChaveBalanca> chaves = EstacaoPesagem::chavesBalanca(empresa, nomeTerminal);
    if (chaves.empty()) {
        recusa(QMessageBox::Warning, tr("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        return;
    }
    const TParametrizacaoPeriferico atual = parametroPeriferico;
    for (const ChaveBalanca& c : chaves) {
        const TParametrizacaoPeriferico ultimo = BuscaParametrizacaoPeriferico(empresa.toInt(), nomeTerminal, c.idItem);
        const QString comunicacao = ultimo.balancaComunicacao.trimmed().toUpper();
        QObject* dispositivo = nullptr;
        if (comunicacao == QLatin1String("S")) {
            auto* porta = new QSerialPort(this);
            // Each scale port keeps its own PORT.INI section.
            porta->setObjectName(QStringLiteral("ComPortBalanca_") + c.chave);
            dispositivo = porta;
        } else if (comunicacao == QLatin1String("I")) {
            auto* s = new QTcpSocket(this);
            s->setObjectName(QStringLiteral("ssClientBalanca_") + c.chave);
            dispositivo = s;
        } else {
            qWarning("Scale item %d has communication '%s', neither serial nor TCP: no connection", c.idItem,
                     qPrintable(comunicacao));
        }
        // The slot keeps its place so INDICE still addresses the list.
        FListaDeBalanca->push_back(dispositivo);
    }
    // Reading the list must not leave the last item's settings in force: the selected item's stay.
    parametroPeriferico = atual;
}

void TF_PesagemDesossaDetalhe::abreConexaoBalanca()
{
    const QString comunicacao = parametroPeriferico.balancaComunicacao.trimmed().toUpper();
    const int indice = qryBalanca->isEmpty() ? -1 : qryBalanca->value(QStringLiteral("INDICE")).toInt();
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
    sessao_->setPesando(false);
    LeitorEtiqueta->fechar();
    TF_DetailGrid5::done(r);
}

void TF_PesagemDesossaDetalhe::recusa(QMessageBox::Icon icone, const QString& texto)
{
    SomErro();
    if (icone == QMessageBox::Critical)
        QMessageBox::critical(this, windowTitle(), texto);
    else if (icone == QMessageBox::Information)
        QMessageBox::information(this, windowTitle(), texto);
    else
        QMessageBox::warning(this, windowTitle(), texto);
}

void TF_PesagemDesossaDetalhe::FormDestroy()
{
    Timer1->stop();
    LeitorEtiqueta->fechar();
    // The station may close from inside a scale frame's handler (it lets window events run): the link and its
    // devices go together, and only once that handler has returned.
    if (FListaDeBalanca) {
        for (QObject* d : *FListaDeBalanca)
            conexaoBalanca->adotar(d);
        FListaDeBalanca.reset();
    }
    ConexaoBalanca::descartar(conexaoBalanca);
    conexaoBalanca = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Entry mode, scale, weighing open/closed

bool TF_PesagemDesossaDetalhe::modoBalanca() const
{
    const int f = formaEntrada();
    return f == Balanca || f == LeitorEBalanca;
}

bool TF_PesagemDesossaDetalhe::modoLeitor() const
{
    const int f = formaEntrada();
    return f == Leitor || f == LeitorEBalanca;
}

void TF_PesagemDesossaDetalhe::ajustaVisibilidadeBalanca()
{
    const bool visivel = modoBalanca();
    lblBalanca->setVisible(visivel);
    cmbBalanca->setVisible(visivel);
    cmbBalanca->setEnabled(qryBalanca->recordCount() > 1);
}

void TF_PesagemDesossaDetalhe::cmbBalancaClick()
{
    conexaoBalanca->framer().unbind();
    lerParametrosBalanca(qryBalanca->isEmpty() ? QVariant(0)
                                               : qryBalanca->value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
    if (temPortaSerial() || parametroPeriferico.balancaComunicacao.trimmed().toUpper() == QLatin1String("I"))
        abreConexaoBalanca();
    if (parametroPeriferico.protocoloBalancaPrix == 1) {
        lblAguardando->show();
        CheckBox1->hide();
        CheckBox1->setChecked(false);
    } else {
        if (direitos_.permiteAutomatica == 1) {
            CheckBox1->show();
            CheckBox1->setChecked(true);
        }
        lblAguardando->hide();
    }
    atualizaEstado();
}

void TF_PesagemDesossaDetalhe::cxRadioGroup1Click()
{
    const int forma = formaEntrada();
    const QString terminal = nomeTerminal;
    // Scale selector.
    ajustaVisibilidadeBalanca();
    if (!cmbBalanca->isHidden())
        cmbBalancaClick();
    // Manual weighing check box.
    if (direitos_.permiteManual == 1) {
        if (forma == Manual || forma == LeitorEBalanca) {
            if (direitos_.pesagemLeitor == 1 && forma == LeitorEBalanca && versaoControleEstoque == 1)
                ChkPesagemManual->show();
            if (direitos_.pesagemLeitor <= 0 && forma == LeitorEBalanca) {
                ChkPesagemManual->hide();
                ChkPesagemManual->setChecked(false);
            }
        } else {
            ChkPesagemManual->hide();
            ChkPesagemManual->setChecked(false);
        }
    } else {
        ChkPesagemManual->hide();
        ChkPesagemManual->setChecked(false);
    }
    // Configuration gaps end the change.
    const bool escala = modoBalanca();
    const QString comunicacao = parametroPeriferico.balancaComunicacao.trimmed().toUpper();
    if (escala && comunicacao == QLatin1String("S") && temPortaSerial() &&
        parametroPeriferico.PortaComunicacao.trimmed().isEmpty()) {
        recusa(QMessageBox::Critical,
               tr("Terminal: ") + terminal +
                   tr(". É necessário configurar a porta da Balança em Parâmetros de Produção!!"));
        return;
    }
    if (escala && comunicacao == QLatin1String("I") && parametroPeriferico.balancaIP.trimmed().isEmpty()) {
        recusa(QMessageBox::Critical, tr("Terminal: ") + terminal +
                                          tr(". É necessário configurar o IP da Balança em Parâmetros de Produção!!"));
        return;
    }
    if (modoLeitor() && parametroPeriferico.PortaComunicacaoLeitor.trimmed().isEmpty() &&
        parametroPeriferico.TipoLeitor != QLatin1String("L")) {
        recusa(QMessageBox::Critical,
               tr("Terminal: ") + terminal +
                   tr(". É necessário configurar a porta do Leitor em Parâmetros de Produção!!"));
        return;
    }
    // Panels common to every mode.
    pnlEtiqueta->hide();
    marcaCaixa(CheckBox2, false, &TF_PesagemDesossaDetalhe::CheckBox2Click);
    verifica_forma_entrada = forma != Manual;
    pnlQuantidade->setVisible(forma == Manual && direitos_.permiteManual == 1);
    Panel3->setVisible(escala);
    chkGancheira->setEnabled(escala);
    if (!escala)
        chkGancheira->setChecked(false);
    // Scale and manual modes.
    if (forma != Leitor) {
        pnlEnderecamento->setVisible(forma == Balanca || forma == Manual);
        if (forma != LeitorEBalanca) {
            LeitorEtiqueta->descartarNulosLeitor();
            LeitorEtiqueta->fechar();
        }
        if (escala) {
            if (!arquivo_balanca.isEmpty()) {
                b_Liga->show();
            } else {
                b_Liga->hide();
                if (!qryBalanca->isEmpty()) {
                    qryBalanca->moveTo(0);
                    cmbBalanca->setCurrentIndex(0);
                }
                lerParametrosBalanca(qryBalanca->isEmpty()
                                         ? QVariant(0)
                                         : qryBalanca->value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
                abreConexaoBalanca();
                sessao_->setPesando(false);
            }
        }
        if (forma == LeitorEBalanca)
            pnlEtiqueta->show();
        else
            btnOp->hide();
        if (ordem(QStringLiteral("FORMA_MOVIMENTACAO")).toString() == QLatin1String("L")) {
            Edit3->setText(codigoProdutoOrdem());
            Edit3Exit();
            btnOp->show();
        }
        SpeedButton10->setEnabled(forma == Balanca);
        if (forma == Manual) {
            Panel9->hide();
            SpeedButton10->setEnabled(true);
            sessao_->setPesagemAberta(false);
            retranslateF1();
            SpeedButton10Click();
            chkGancheira->setChecked(false);
        } else {
            Panel9->show();
            sessao_->setPesagemAberta(true);
            retranslateF1();
            Edit2->setReadOnly(true);
            B_Confirma->setEnabled(ChkPesagemManual->isChecked() || parametroPeriferico.protocoloBalancaPrix == 1);
            SpeedButton10Click();
        }
        const bool tarasLivres = escala && !tara_fixa;
        lblTaraCarretilha->setEnabled(tarasLivres);
        NumEdit1->setEnabled(tarasLivres);
        lblTaraGancheira->setEnabled(tarasLivres);
        edtTaraGancheira->setEnabled(tarasLivres);
    } else {
        // Reader mode.
        pnlEnderecamento->hide();
        pnlEtiqueta->show();
        CheckBox1->setEnabled(false);
        SpeedButton10->setEnabled(false);
        sessao_->setPesando(false);
        Edit2->setReadOnly(true);
        Panel9->hide();
        b_Liga->setEnabled(false);
        b_Liga->setChecked(false);
        if (LeitorEtiqueta->serial())
            LeitorEtiqueta->abrir();
        LeitorEtiqueta->liberarLeitor();
    }
    // A typed reader keeps the label edit open in the reader modes.
    if (modoLeitor() && LeitorEtiqueta->digitado()) {
        marcaCaixa(CheckBox2, true, &TF_PesagemDesossaDetalhe::CheckBox2Click);
        CheckBox2->hide();
        pnlEtiqueta->show();
    }
    // Confirmation and arming.
    B_Confirma->setEnabled(forma == Manual || ChkPesagemManual->isChecked() ||
                           parametroPeriferico.protocoloBalancaPrix == 1);
    sessao_->setNovaPesagem(true);
    estado().modoLeitor = modoLeitor();
    // Tare panels.
    habilitaPaineisTara(Edit3->text().trimmed().isEmpty() ? codigoProdutoOrdem() : Edit3->text().trimmed());
    atualizaEstado();
}

void TF_PesagemDesossaDetalhe::retranslateF1()
{
    SpeedButton10->setText(f1Abrir() ? tr("F1-&Abrir") : tr("F1-E&ncerrar"));
    QPalette p = SpeedButton10->palette();
    p.setColor(QPalette::ButtonText, f1Abrir() ? QColor(0x00, 0x80, 0x00) : QColor(Qt::red));
    SpeedButton10->setPalette(p);
}

void TF_PesagemDesossaDetalhe::SpeedButton10Click()
{
    if (!SpeedButton10->isEnabled())
        return;
    if (verifica_forma_entrada && utiliza_controle_producao.toInt() != 1 &&
        ordem(QStringLiteral("SITUACAO")).toString() == QLatin1String("A")) {
        recusa(QMessageBox::Warning, tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        bloqueiaEntradas();
        return;
    }
    const int forma = formaEntrada();
    if (f1Abrir() && (forma == Balanca || forma == LeitorEBalanca)) {
        marcaCaixa(b_Liga, true, &TF_PesagemDesossaDetalhe::b_LigaClick);
        sessao_->setPesagemAberta(true);
        retranslateF1();
        sessao_->setPesando(true);
        // The first stable weight is compared with the last recorded box (a box left on the scale is not offered).
        estado().v_validar_nova_pesagem = true;
    } else {
        marcaCaixa(b_Liga, false, &TF_PesagemDesossaDetalhe::b_LigaClick);
        sessao_->setPesagemAberta(false);
        retranslateF1();
        sessao_->setPesando(false);
        const bool gancheira =
            forma == Balanca || forma == LeitorEBalanca || (forma == Manual && direitos_.permiteManual == 1);
        chkGancheira->setEnabled(gancheira);
        spnPecasGancheira->setEnabled(gancheira);
        if (forma == Manual || ChkPesagemManual->isChecked())
            entradaManual();
    }
    atualizaEstado();
}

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

void TF_PesagemDesossaDetalhe::entradaManual()
{
    Edit2->setReadOnly(false);
    B_Confirma->setEnabled(true);
    SpeedButton10->setEnabled(false);
    focaSeHabilitado(Edit2);
    chkGancheira->setChecked(false);
}

void TF_PesagemDesossaDetalhe::b_LigaClick()
{
    const bool confirma =
        ChkPesagemManual->isChecked() || parametroPeriferico.protocoloBalancaPrix == 1 || formaEntrada() == Manual;
    if (b_Liga->isChecked()) {
        estado().contador = 0;
        estado().nPeso1 = 1;
        estado().nPeso2 = 2;
        estado().nPeso3 = 3;
        focaSeHabilitado(Edit2);
        B_Confirma->setEnabled(confirma);
        if (!arquivo_balanca.isEmpty())
            RemoveArquivoDaPasta(arquivo_balanca, PastaDadosEstacao());
    } else {
        sessao_->setNovaPesagem(false);
        Edit2->setValue(-taraTotal());
        Label22->setText(peso3(-taraTotal()));
        corTexto(Label22, Qt::red);
        B_Confirma->setEnabled(confirma);
    }
}

void TF_PesagemDesossaDetalhe::marcaCaixa(QCheckBox* caixa, bool marcada, void (TF_PesagemDesossaDetalhe::*clique)())
{
    // As a click: the box's handler runs only when its state changes.
    if (caixa->isChecked() == marcada)
        return;
    caixa->setChecked(marcada);
    (this->*clique)();
}

void TF_PesagemDesossaDetalhe::desligaPesagem()
{
    marcaCaixa(b_Liga, false, &TF_PesagemDesossaDetalhe::b_LigaClick);
    sessao_->setPesando(false);
    sessao_->setPesagemAberta(false);
    retranslateF1();
}

void TF_PesagemDesossaDetalhe::b_pararClick()
{
    if (!b_parar->isVisible() || pnlParar->isHidden())
        return;
    if (Pesando())
        SpeedButton10Click();
    if (F_PesagemDesossa && F_PesagemDesossa->F_ControleParadaProducao) {
        F_PesagemDesossa->F_ControleParadaProducao->setIdTabelaPCP(ordem(QStringLiteral("ID_TABELA_PCP")).toDouble());
        F_PesagemDesossa->F_ControleParadaProducao->ativaParadaProducao();
    }
}

void TF_PesagemDesossaDetalhe::B_ConfirmaClick(bool doPacote)
{
    if (OnConfirma) {
        if (B_Confirma->isEnabled())
            OnConfirma();
        return;
    }
    sessao_->setControles(controlesAtuais());
    confirmacao_->confirma(doPacote);
}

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
    c.idEndereco = pnlEnderecamento->isHidden() ? QVariant() : cmbEnderecamento->currentData();
    c.painelRecipiente = !pnlRecipiente->isHidden();
    c.idRecipiente = cmbRecipiente->currentData();
    c.qtdeVara = edtQtdeVara->value();
    return c;
}

void TF_PesagemDesossaDetalhe::B_ConfLeitorClick()
{
    if (!LeitorEtiqueta->serial())
        return;
    QSerialPort* porta = LeitorEtiqueta->ComPortLeitor();
    if (porta->isOpen())
        porta->close();
    const ConfiguracaoPorta atual = ConfiguracaoPorta::de(porta);
    DialogoPortaSerial dialogo(atual, this);
    // Stored and reopened after Cancel too, with the settings the port had.
    const ConfiguracaoPorta escolhida = dialogo.exec() == QDialog::Accepted ? dialogo.configuracao() : atual;
    LeitorEtiqueta->aplicarConfiguracao(escolhida);
}

void TF_PesagemDesossaDetalhe::CheckBox2Click()
{
    if (CheckBox2->isChecked()) {
        Edit6->setEnabled(true);
        QPalette p = Edit6->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Base));
        Edit6->setPalette(p);
        focaSeHabilitado(Edit6);
    } else if (Edit6->isEnabled()) {
        Edit6->clear();
        Edit6->setEnabled(false);
        QPalette p = Edit6->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        Edit6->setPalette(p);
    }
    atualizaEstado();
}

void TF_PesagemDesossaDetalhe::Edit6Exit()
{
    // Disabled while a code is handled; the handler's refusals enable it again.
    Edit6->setEnabled(Edit6->text().trimmed().isEmpty());
    const LeitorCodigo::SaidaEtiqueta s =
        LeitorEtiqueta->Edit6Exit(Edit6->text(), CheckBox2->isChecked(), modoLeitor());
    if (s.limpar)
        Edit6->clear();
    if (s.habilitar)
        Edit6->setEnabled(true);
    if (s.marcarManual) {
        CheckBox2->setChecked(true);
        CheckBox2Click();
    }
}

void TF_PesagemDesossaDetalhe::AtualizaNumeroCarcaca()
{
    numero_carcaca = EstacaoPesagem::proximoNumero(ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")));
    edtNumeroCarcaca->setText(QStringLiteral("%1").arg(numero_carcaca, 4, 10, QLatin1Char('0')));
}

void TF_PesagemDesossaDetalhe::Timer1Timer()
{
    sessao_->setPainelConfirmado(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Function keys

bool TF_PesagemDesossaDetalhe::FormKeyDown(QKeyEvent* e)
{
    if (!mostrado_ || ordem(QStringLiteral("SITUACAO")).toString() == QLatin1String("A"))
        return TF_DetailGrid5::FormKeyDown(e);
    const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto pressiona = [](QAbstractButton* b) {
        if (b->isEnabled() && b->isVisible())
            b->click();
        return true;
    };
    bool tratado = false;
    guarded([&] {
        if (mods == Qt::NoModifier) {
            switch (e->key()) {
            case Qt::Key_F1:
                tratado = pressiona(SpeedButton10);
                break;
            case Qt::Key_F2:
                tratado = pressiona(SpeedButton9);
                break;
            case Qt::Key_F3:
                if (focusWidget() == Edit3 || focusWidget() == Edit4)
                    return; // the field's own F3 opens its search
                if (focusWidget() == Edit6 && btnOp->isVisible()) {
                    btnOp->click(); // the grouped labels of the product
                    tratado = true;
                    break;
                }
                tratado = pressiona(SpeedButton8);
                break;
            case Qt::Key_F4:
                tratado = pressiona(SpeedButton7);
                break;
            case Qt::Key_F5:
                tratado = pressiona(B_Confirma);
                break;
            case Qt::Key_F6:
                tratado = pressiona(SpeedButton6);
                break;
            case Qt::Key_F7:
                tratado = pressiona(SpeedButton5);
                break;
            case Qt::Key_F8:
                if (SpeedButton4->isEnabled() && SpeedButton4->isVisible())
                    SpeedButton4Click(false);
                tratado = true;
                break;
            case Qt::Key_F9:
                if (SpeedButton2->isEnabled() && SpeedButton2->isVisible())
                    SpeedButton2Click(false);
                tratado = true;
                break;
            case Qt::Key_F10:
                tratado = pressiona(SpeedButton11);
                break;
            case Qt::Key_F11:
                tratado = pressiona(SpeedButton13);
                break;
            case Qt::Key_F12:
                if (CheckBox2->isEnabled() && CheckBox2->isVisible())
                    CheckBox2->click();
                tratado = true;
                break;
            default:
                break;
            }
        } else if (mods == Qt::AltModifier && e->key() == Qt::Key_F10) {
            tratado = pressiona(btnEstornarEtiquetas);
        } else if (mods == Qt::AltModifier && e->key() == Qt::Key_F12) {
            b_pararClick();
            tratado = true;
        } else if (mods == Qt::ControlModifier && e->key() == Qt::Key_F2) {
            focaSeHabilitado(Edit4);
            tratado = true;
        } else if (mods == Qt::ControlModifier && e->key() == Qt::Key_F3) {
            focaSeHabilitado(Edit3);
            tratado = true;
        } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && e->key() == Qt::Key_E && modoLeitor()) {
            bool ok = false;
            const QString codigo = QInputDialog::getText(this, tr("Entrada da Desossa - Código de Barras"),
                                                         tr("Código de Barras:"), QLineEdit::Normal, QString(), &ok);
            if (ok && !codigo.trimmed().isEmpty())
                LeitorEtiqueta->LerCodigoBarraAcumulado(codigo);
            tratado = true;
        }
    });
    return tratado || TF_DetailGrid5::FormKeyDown(e);
}

void TF_PesagemDesossaDetalhe::focaSeHabilitado(QWidget* w)
{
    if (w && w->isEnabled() && w->isVisibleTo(this))
        w->setFocus();
}

// ---------------------------------------------------------------------------------------------------------------
// Live weight

double TF_PesagemDesossaDetalhe::taraTotal() const
{
    return sessao_->taraTotal().emKg();
}

void TF_PesagemDesossaDetalhe::atualizaEstado()
{
    EstadoEstacao& s = estado();
    s.PesoMinimoBalanca = PesoMinimoBalanca;
    s.taraCarrinho = NumEdit1->Value();
    s.taraGancheira = edtTaraGancheira->Value();
    s.vTaraTotalRecipiente = vTaraTotalRecipiente;
    s.taraBalancim = sessao_->taraBalancim().emKg();
    s.pesoRegistroAtual =
        Q_Principal->isOpen() && Q_Principal->hasCurrent() ? Q_Principal->value(QStringLiteral("PESO")).toDouble() : 0;
    s.versaoControleEstoque = versaoControleEstoque;
    s.mensagemVisivel = !pnlMensagem->isHidden();
    s.pesagemAutomatica = CheckBox1->isChecked() && !CheckBox1->isHidden();
    s.manualMarcado = CheckBox2->isChecked();
    s.pesagemManual = ChkPesagemManual->isChecked();
    s.modoLeitor = modoLeitor();
    s.modoBalanca = modoBalanca();
    s.leitor_usb = LeitorEtiqueta->leitor_usb;
    sessao_->setOrdem(ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")), ordemAtual(QStringLiteral("ID_TABELA_PCP")));
}

void TF_PesagemDesossaDetalhe::atualizaPainelTara()
{
    Label19->setText(QStringLiteral("-") + peso3(taraTotal()));
    atualizaEstado();
}

void TF_PesagemDesossaDetalhe::pesoExibido(double bruto, double liquido, CorPeso cor)
{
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
    case CorPeso::Nenhuma:
        break;
    }
}

void TF_PesagemDesossaDetalhe::pesoOferecido(double pesoGravar)
{
    Peso_Gravar = pesoGravar;
    sessao_->setPesoOferecido(Peso::kg(pesoGravar));
    Edit2->setValue(pesoGravar);
    B_Confirma->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Totals and grid

void TF_PesagemDesossaDetalhe::AtualizaGrids()
{
    const QVariant tabela = ordemEstacao(QStringLiteral("ID_TABELA_PCP")).isNull()
                                ? ordem(QStringLiteral("ID_TABELA_PCP"))
                                : ordemEstacao(QStringLiteral("ID_TABELA_PCP"));
    const QString produtoOrdem = codigoProdutoOrdem();
    const QString produto = Edit3->text().trimmed().isEmpty() ? produtoOrdem : Edit3->text().trimmed();
    const QString origem = ordem(QStringLiteral("ORIGEM")).toString();
    Estacao->abrirTotal(tabela, produto, produtoOrdem, origem,
                        F_PesagemDesossa ? F_PesagemDesossa->dataProducao() : DataHoraServidor().date(),
                        linha(QStringLiteral("ID_LINHA_PRODUCAO")));
    if (F_PesagemDesossa && F_PesagemDesossa->F_ControleParadaProducao)
        F_PesagemDesossa->F_ControleParadaProducao->setIdTabelaPCP(tabela.toDouble());

    auto valor = [this](const QString& campo) { return Q_Total->valorAtual(campo); };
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
    pnlTotalOP->show();
    pnlTotalProduto->show();
    pnlTotalDia->setVisible(origem == QLatin1String("I") || origem == QLatin1String("P"));
    if (origem == QLatin1String("I")) {
        pnlTotalOP->hide();
        pnlTotalDia->hide();
        const QString unidade = ordem(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).toString();
        lblTotalProduto->setText(unidade.isEmpty() ? tr("Produto") : unidade);
    } else {
        lblTotalProduto->setText(tr("Produto"));
    }

    Estacao->abrirPrincipal(ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")),
                            F_PesagemDesossa && F_PesagemDesossa->UsandoLocalProducao
                                ? QVariant(F_PesagemDesossa->LocalProducao)
                                : QVariant());
    cxGrid1->resizeColumnsToContents();
    SpeedButton11->setEnabled(!Q_Principal->isEmpty());
    lblTabelaPcp->setText(tabela.toString());
    atualizaEstado();
}

// ---------------------------------------------------------------------------------------------------------------
// Tares

void TF_PesagemDesossaDetalhe::aplicaTarasEmpresa()
{
    if (!pnlRecipiente->isHidden()) {
        SessaoEstacao::Taras t = sessao_->taras();
        t.carretilhaProduto = t.gancheiraProduto = Peso();
        sessao_->setTaras(t);
        return;
    }
    tarasEmpresa_ = EstacaoPesagem::tarasEmpresa(empresa());
    const TarasEmpresa& t = tarasEmpresa_;
    tara_fixa = t.taraFixaDesossa == 1;
    if (tara_fixa) {
        NumEdit1->setValue(t.taraCarretilha);
        edtTaraGancheira->setValue(t.taraGancheira);
    }
    NumEdit1->setEnabled(!tara_fixa);
    edtTaraGancheira->setEnabled(!tara_fixa);
    atualizaPainelTara();
}

void TF_PesagemDesossaDetalhe::habilitaPaineisTara(const QString& vCodigoProduto)
{
    const TaraProduto t = EstacaoPesagem::taraProduto(vCodigoProduto);
    if (t.utilizaRecipienteIndustrial != 1 || formaEntrada() == Leitor) {
        pnlRecipiente->hide();
        pnlTaraGancheira->show();
        vtaraVara = 0;
        vTaraTotalRecipiente = 0;
        vTaraTotalVara = 0;
        // The last product's container no longer counts in the tare.
        SessaoEstacao::Taras taras = sessao_->taras();
        taras.recipienteTotal = taras.varaTotal = Peso();
        sessao_->setTaras(taras);
    } else {
        pnlTaraGancheira->hide();
        pnlRecipiente->show();
        Estacao->abrirRecipientes();
        preencheCombo(cmbRecipiente, Estacao->Q_RecipienteIndustrial, QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"),
                      QStringLiteral("DESCRICAO"));
        vtaraVara = t.taraVara;
        aplicaTaraRecipientePadrao(vCodigoProduto);
        setTaraRecipiente();
    }
    atualizaPainelTara();
}

void TF_PesagemDesossaDetalhe::aplicaTaraRecipientePadrao(const QString& codigoProduto)
{
    const RecipientePadrao r = EstacaoPesagem::recipientePadrao(linha(QStringLiteral("ID_LINHA_PRODUCAO")),
                                                                codigoProduto, DataHoraServidor().date());
    int indice = r.idRecipienteIndustrial.isNull() ? -1 : cmbRecipiente->findData(r.idRecipienteIndustrial);
    if (indice < 0) {
        for (int i = 0; i < cmbRecipiente->count() && !r.idRecipienteIndustrial.isNull(); ++i)
            if (cmbRecipiente->itemData(i).toDouble() == r.idRecipienteIndustrial.toDouble())
                indice = i;
    }
    if (indice >= 0) {
        cmbRecipiente->setCurrentIndex(indice);
        Estacao->Q_RecipienteIndustrial->moveTo(indice);
        edtQtdeVara->setValue(r.qtdeVara);
    } else if (cmbRecipiente->count() > 0) {
        cmbRecipiente->setCurrentIndex(0);
        Estacao->Q_RecipienteIndustrial->moveTo(0);
    }
}

void TF_PesagemDesossaDetalhe::setTaraRecipiente()
{
    ConsultaSql* r = Estacao->Q_RecipienteIndustrial;
    double pesoRecipiente = 0;
    if (r->isOpen() && r->hasCurrent() && !pnlRecipiente->isHidden()) {
        pesoRecipiente = r->value(QStringLiteral("PESO")).toDouble();
        vTaraTotalVara = edtQtdeVara->value() * vtaraVara;
        vTaraTotalRecipiente = vTaraTotalVara + pesoRecipiente;
        NumEdit1->setValue(0);
        edtTaraGancheira->setValue(0);
    } else {
        vTaraTotalRecipiente = 0;
        vTaraTotalVara = 0;
        edtQtdeVara->setValue(0);
    }
    lblPesoRecipiente->setText(peso3(pesoRecipiente));
    lblTaraVara->setText(peso3(vTaraTotalVara));
    lblTaraTotalRecipiente->setText(peso3(vTaraTotalRecipiente));
    SessaoEstacao::Taras t = sessao_->taras();
    t.recipienteTotal = Peso::kg(vTaraTotalRecipiente);
    t.varaTotal = Peso::kg(vTaraTotalVara);
    sessao_->setTaras(t);
    Label19->setText(QStringLiteral("-") + peso3(vTaraTotalRecipiente));
    atualizaEstado();
}

// ---------------------------------------------------------------------------------------------------------------
// Product, lot, species, order

QString TF_PesagemDesossaDetalhe::codigoProdutoOrdem() const
{
    const QVariant c = ordemEstacao(QStringLiteral("CODIGO_PRODUTO"));
    return (c.isNull() ? ordem(QStringLiteral("CODIGO_PRODUTO")) : c).toString().trimmed();
}

FiltroProduto TF_PesagemDesossaDetalhe::filtroProduto() const
{
    FiltroProduto f;
    f.versaoControleEstoque = versaoControleEstoque;
    f.utilizaRendimento = utiliza_rendimento;
    f.exigeMateriaPrimaOP = exigeMateriaPrimaOP;
    f.reclasProdutosEntrDesossa = parametroBoard(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).toInt();
    f.permitirSubstMpEntProd = linha(QStringLiteral("PERMITIR_SUBST_MP_ENT_PROD")).toInt();
    f.idTabelaPcp = ordemEstacao(QStringLiteral("ID_TABELA_PCP"));
    f.sequencialProduto = ordemEstacao(QStringLiteral("SEQUENCIAL_PRODUTO"));
    f.idFamilia = ordem(QStringLiteral("ID_FAMILIA"));
    return f;
}

void TF_PesagemDesossaDetalhe::defineProdutoEditavel(bool editavel)
{
    cinza(Edit3, !editavel);
    SpeedButton1->setEnabled(editavel);
}

void TF_PesagemDesossaDetalhe::falhaProduto(const QString& mensagem)
{
    ExibeMensagem(mensagem, 20);
    Edit6->clear();
    pnlEtiqueta->setEnabled(true);
    Edit6->setEnabled(true);
    LimpaDados();
    if (Edit3->isReadOnly())
        Edit3->clear();
    v_erro = true;
    ValidandoPallet = false;
    sessao_->setNovaPesagem(true);
}

void TF_PesagemDesossaDetalhe::selecionaOrdemDoProduto(const QString& codigo)
{
    const QVariant tabela = ordemEstacao(QStringLiteral("ID_TABELA_PCP"));
    const int cTabela = Q_OrdemProducao->indexOf(QStringLiteral("ID_TABELA_PCP"));
    const int cProduto = Q_OrdemProducao->indexOf(QStringLiteral("CODIGO_PRODUTO"));
    for (int i = 0; i < Q_OrdemProducao->recordCount() && cTabela >= 0 && cProduto >= 0; ++i) {
        const auto& v = Q_OrdemProducao->rows()[i].values;
        if (v[cTabela].toDouble() != tabela.toDouble() || v[cProduto].toString().trimmed() != codigo)
            continue;
        Q_OrdemProducao->moveTo(i);
        cmbOrdemProducao->setCurrentIndex(i);
        if (F_PesagemDesossa) {
            ConsultaSql* board = F_PesagemDesossa->Q_PesagemDesossa;
            const int j = linhaDaOrdem(board, ordemEstacao(QStringLiteral("ID_ORDEM_PRODUCAO")));
            if (j >= 0)
                board->moveTo(j);
        }
        return;
    }
}

void TF_PesagemDesossaDetalhe::Edit3Exit()
{
    const QString codigo = Edit3->text().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0"))
        return;
    sessao_->setTaraBalancimProduto(Peso());
    v_erro = false;
    const QString tabela = ordemEstacao(QStringLiteral("ID_TABELA_PCP")).toString();
    if (codigo.toDouble() != codigoProdutoOld && ordem(QStringLiteral("NUMERO_LOTE")).toDouble() != 0) {
        codigoProdutoOld = codigo.toDouble();
        Edit4->setText(ordem(QStringLiteral("NUMERO_LOTE")).toString());
        Label16->setText(ordem(QStringLiteral("DESCRICAO_LOTE")).toString());
    }
    habilitaPaineisTara(codigo);
    if (versaoControleEstoque == 2)
        selecionaOrdemDoProduto(codigo);

    const std::vector<ProdutoEncontrado> produtos = EstacaoPesagem::buscaProdutos(filtroProduto());
    if (produtos.empty()) {
        SpeedButton10->setEnabled(false);
        if (versaoControleEstoque == 2) {
            if (!LeitorEtiqueta->erroUSB) {
                falhaProduto(tr("Este Produto não está cadastrado como Matéria-Prima na OP ") + tabela +
                             tr("! Verifique!"));
                return;
            }
        } else {
            ExibeMensagem(tr("Este Produto não pertence à Família ") +
                              ordem(QStringLiteral("DESC_FAMILIA")).toString() +
                              tr(" ou não é o produto selecionado na Ordem de Produção!"),
                          20);
            focaSeHabilitado(Edit3);
            v_erro = true;
            return;
        }
        lblDescricaoProduto->setText(QStringLiteral("-"));
        sessao_->setProdutoEncontrado(QStringLiteral("-"), sessao_->produto().formaMovimentacao);
    } else {
        const ProdutoEncontrado* achado = nullptr;
        for (const ProdutoEncontrado& p : produtos)
            if (p.codigoProduto.trimmed() == codigo)
                achado = &p;
        if (!achado) {
            falhaProduto(tr("O Produto ") + codigo + tr(" não está cadastrado como Matéria-Prima na OP ") + tabela +
                         tr("! Verifique!"));
            return;
        }
        lblDescricaoProduto->setText(achado->descricao);
        sessao_->setProdutoEncontrado(achado->descricao, achado->formaMovimentacao);
        PesoMedioProduto = EstacaoPesagem::pesoBrutoProduto(codigo);
        const double limite = Estacao->Q_Parametros->isOpen() && Estacao->Q_Parametros->hasCurrent()
                                  ? Estacao->Q_Parametros->value(QStringLiteral("LIMITE_PESO_MINIMO")).toDouble()
                                  : 0;
        PesoMinimo = limite * PesoMedioProduto / 100;
        PesoMinimoBalanca = PesoMinimo;
        if (pnlRecipiente->isHidden()) {
            const TarasEmpresa& te = tarasEmpresa_;
            double carretilha = achado->taraCarretilha > 0 ? achado->taraCarretilha
                                : tara_fixa                ? te.taraCarretilha
                                                           : NumEdit1->Value();
            NumEdit1->setValue(carretilha);
            vTaraCarretilha = carretilha;
            // The balance-beam field shows the product's tare only while "Balancim" is ticked.
            sessao_->setTaraBalancimProduto(Peso::kg(achado->taraBalancim));
            const double gancheira = achado->taraGancheira > 0 ? achado->taraGancheira
                                     : tara_fixa               ? te.taraGancheira
                                                               : edtTaraGancheira->Value();
            edtTaraGancheira->setValue(gancheira);
        }
        atualizaPainelTara();
        const double bruto = LeNumero(Label8->text());
        Label22->setText(peso3(bruto - taraTotal()));
        Edit2->setValue(bruto - taraTotal());
        const int forma = formaEntrada();
        const QVariant lote = sessao_->idParametroLote();
        if (!lote.isNull() && lote.toDouble() != 0 && (forma == Balanca || forma == Manual)) {
            SpeedButton10->setEnabled(true);
            if (f1Abrir())
                SpeedButton10Click();
        }
    }
    if (vFormaMovimentacao() == QLatin1String("L"))
        btnOp->show();
    if (pnlEtiqueta->isVisible() && Edit6->isEnabled())
        focaSeHabilitado(Edit6);
    lembraTarasProduto();
    AtualizaGrids();
}

void TF_PesagemDesossaDetalhe::SpeedButton1Click()
{
    const BuscaProduto busca = EstacaoPesagem::sqlBuscaProduto(filtroProduto(), true);
    if (busca.sql.isEmpty()) {
        recusa(QMessageBox::Information, tr("Nenhum produto disponível para esta Ordem de Produção."));
        return;
    }
    QVariant escolhido;
    F_PesquisaGlobal5->Open(busca.sql, busca.params, 1, escolhido, QString(), pgWordSearch, 1, 2);
    if (escolhido.isNull())
        return;
    const QString codigo = escolhido.toString().trimmed();
    Edit3->setText(codigo);
    if (codigo.isEmpty() || codigo == QLatin1String("0"))
        return;
    const auto produto =
        EstacaoPesagem::produtoPesquisado(codigo, ordem(QStringLiteral("ID_FAMILIA")), utiliza_rendimento);
    if (produto)
        lblDescricaoProduto->setText(produto->descricao);
    sessao_->setProdutoEncontrado(produto->descricao, sessao_->produto().formaMovimentacao);
    Edit3Exit();
}

void TF_PesagemDesossaDetalhe::Edit4Exit()
{
    const QString numero = Edit4->text().trimmed();
    if (versaoControleEstoque != 1 || numero.isEmpty())
        return;
    const QVariant empresa = this->empresa();
    bool numerico = false;
    const qlonglong n = numero.toLongLong(&numerico);
    const auto lote = numerico
                          ? EstacaoPesagem::lote(empresa, n, ordem(QStringLiteral("ID_FAMILIA")), utiliza_rendimento)
                          : std::nullopt;
    const int forma = formaEntrada();
    if (lote) {
        sessao_->setIdParametroLote(lote->idParametroLote);
        Label16->setText(lote->descricao);
        if (utiliza_rendimento == 1 && (forma == Balanca || forma == Manual))
            SpeedButton10->setEnabled(true);
        return;
    }
    sessao_->setIdParametroLote(QVariant());
    Label16->clear();
    if (utiliza_rendimento == 1) {
        SpeedButton10->setEnabled(false);
        recusa(QMessageBox::Critical, tr("Este Lote não pertence à Família ") +
                                          ordem(QStringLiteral("DESC_FAMILIA")).toString() + QStringLiteral("!"));
    } else {
        recusa(QMessageBox::Critical, tr("Lote não cadastrado!"));
    }
    v_erro = true;
    focaSeHabilitado(Edit4);
}

void TF_PesagemDesossaDetalhe::SpeedButton12Click()
{
    const QVariant empresa = this->empresa();
    const QVariant especie = DBLookupComboBox1->currentData();
    const BuscaProduto busca = EstacaoPesagem::sqlBuscaLote(empresa, Usuario_conectado, especie,
                                                            ordem(QStringLiteral("ID_FAMILIA")), utiliza_rendimento);
    QVariant escolhido;
    F_PesquisaGlobal5->Open(busca.sql, busca.params, 1, escolhido, QString(), pgWordSearch, 1, 1);
    if (escolhido.isNull())
        return;
    Edit4->setText(escolhido.toString().trimmed());
    Edit4Exit();
}

void TF_PesagemDesossaDetalhe::DBLookupComboBox1CloseUp()
{
    if (utiliza_rendimento != 1 || versaoControleEstoque != 1)
        return;
    const QVariant empresa = this->empresa();
    bool numerico = false;
    const qlonglong n = Edit4->text().trimmed().toLongLong(&numerico);
    Estacao->abrirLotes(empresa, Usuario_conectado, DBLookupComboBox1->currentData(),
                        numerico ? QVariant(n) : QVariant(), ordem(QStringLiteral("ID_FAMILIA")), utiliza_rendimento);
    ConsultaSql* q = Estacao->Q_Lote;
    if (q->isEmpty()) {
        Edit4->clear();
        Label16->clear();
        sessao_->setIdParametroLote(QVariant());
        return;
    }
    q->first();
    const QString primeiro = q->value(QStringLiteral("NUMERO_LOTE")).toString();
    if (primeiro != Edit4->text().trimmed()) {
        Edit4->setText(primeiro);
        Edit4Exit();
    }
}

bool TF_PesagemDesossaDetalhe::DBLookupComboBox1Exit()
{
    const QVariant especie = DBLookupComboBox1->currentData();
    if (especie.isNull() || EstacaoPesagem::existeFaixaEspecie(especie))
        return true;
    recusa(QMessageBox::Information, tr("Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar "
                                        "continuidade ao processo!"));
    focaSeHabilitado(DBLookupComboBox1);
    return false;
}

void TF_PesagemDesossaDetalhe::cmbOrdemProducaoClick()
{
    if (F_PesagemDesossa) {
        ConsultaSql* board = F_PesagemDesossa->Q_PesagemDesossa;
        const int i = linhaDaOrdem(board, ordemEstacao(QStringLiteral("ID_ORDEM_PRODUCAO")));
        if (i >= 0) {
            board->moveTo(i);
            AtualizaGrids();
        }
    }
    AtualizaNumeroCarcaca();
    if (versaoControleEstoque == 2) {
        const bool fixo = ordemEstacao(QStringLiteral("OPERACAO")).toString() != QLatin1String("R") &&
                          ordemEstacao(QStringLiteral("FORMA_MOVIMENTACAO")).toString() != QLatin1String("S") &&
                          parametroBoard(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).toInt() != 1;
        if (fixo) {
            Edit3->clear();
            defineProdutoEditavel(false);
            pnlEtiqueta->show();
        } else {
            defineProdutoEditavel(true);
            if (!CheckBox1->isHidden())
                CheckBox1->setChecked(false);
        }
    } else {
        Edit3->clear();
        lblDescricaoProduto->clear();
        sessao_->setProdutoEncontrado(QString(), sessao_->produto().formaMovimentacao);
    }
    const QString forma = ordemEstacao(QStringLiteral("FORMA_MOVIMENTACAO")).toString();
    if (!forma.isEmpty())
        sessao_->setProdutoEncontrado(sessao_->produto().descricao, forma);
    atualizaEstado();
}

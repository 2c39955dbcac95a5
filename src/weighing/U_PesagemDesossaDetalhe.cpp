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
    criaFluxoLeitura();
    criaEntrada();
    criaFluxoConfirmacao();
    // The grid's current row names the refused weighings' log rows.
    connect(Q_Principal, &Dataset::afterScroll, this, [this] {
        sessao_->pesagem().ordem.idPesagemGrade = Q_Principal->valorAtual(QStringLiteral("ID_PESAGEM_DESOSSA"));
    });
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
    edtNumeroCarcaca->setText(QStringLiteral("%1").arg(sessao_->pesagem().numeroCarcaca, 4, 10, QLatin1Char('0')));
    retranslateF1();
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
    auto liga = [this](auto* emissor, auto sinal, auto acao) {
        connect(emissor, sinal, this, [acao] { guarded(acao); });
    };
    FluxoEntrada* f = entrada_.get();
    liga(SpeedButton10, &QToolButton::clicked, [f] { f->f1(); });
    liga(B_Confirma, &QToolButton::clicked, [this] { B_ConfirmaClick(); });
    liga(SpeedButton4, &QToolButton::clicked, [f] { f->f8(true); });
    liga(SpeedButton2, &QToolButton::clicked, [f] { f->f9(true); });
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
            entrada_->fechaEspecies();
        });
    });
    connect(cmbRecipiente, &QComboBox::activated, this, [this](int i) {
        guarded([this, i] {
            Estacao->Q_RecipienteIndustrial->moveTo(i);
            entrada_->setTaraRecipiente();
        });
    });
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
            guarded([this] { entrada_->saiEspecie(); });
        else if (watched == Edit6)
            guarded([this] { Edit6Exit(); });
        else if (watched == NumEdit1)
            guarded([this] { NumEdit1Exit(); });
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
    selecionaOrdemDoBoard();
    // Terminal caption, confirmation label, label panel.
    txtTerminal->setText(F_PesagemDesossa ? F_PesagemDesossa->AliasTerminal : QString());
    lblTerminal->setVisible(filtro.controlaProducaoTerminal != 0);
    txtTerminal->setVisible(filtro.controlaProducaoTerminal != 0);
    sessao_->setPainelConfirmado(false);
    pnlEtiqueta->hide();
    // Settings, rights, the legacy scale file.
    nomeTerminal = filtro.terminal;
    Usuario_conectado = UsuarioBanco();
    entrada_->lerConfiguracao(nomeTerminal, Usuario_conectado);
    arquivo_balanca = configuracao().arquivoBalanca;
    v_apuracao_quantidade_expedida = 0;
    // Scale items, the selected item's settings, the reader, the scale list.
    Estacao->abrirBalancas(empresa, nomeTerminal);
    preencheBalancas();
    lerParametrosBalanca(qryBalanca->isEmpty() ? QVariant(0)
                                               : qryBalanca->value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
    LeitorEtiqueta->configurar(parametroPeriferico);
    if (entrada_->temPortaSerial() && LeitorEtiqueta->serial())
        LeitorEtiqueta->abrir();
    if (!FListaDeBalanca)
        FListaDeBalanca = std::make_unique<std::vector<QObject*>>(entrada_->montaListaBalancas(this));
    // Parameters, addresses, operator rights.
    Estacao->abrirParametros(empresa);
    Estacao->abrirEnderecamento(linha(QStringLiteral("ID_LINHA_PRODUCAO")));
    preencheCombo(cmbEnderecamento, Estacao->Q_Enderecamento, QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                  QStringLiteral("DESCRICAO"));
    Estacao->abrirFuncionario(Usuario_conectado);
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
    grupoFormaEntrada->button(Manual)->setEnabled(configuracao().direitos.manualPermitido());
    setFormaEntrada(entrada_->formaInicial());
    formaAnterior_ = formaEntrada();
    CheckBox1->setVisible(entrada_->automaticaPermitida());
    CheckBox1->setChecked(entrada_->automaticaPermitida());
    // Hook-rack pieces and the line's address.
    const QVariant maxGancheira = Estacao->Q_Parametros->isEmpty()
                                      ? QVariant()
                                      : Estacao->Q_Parametros->value(QStringLiteral("PECAS_MAXIMA_GANCHEIRA"));
    spnPecasGancheira->setMaximum(VerificacaoEtiqueta::pecasMaximas(maxGancheira));
    const int endereco = cmbEnderecamento->findData(linha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).toInt());
    if (endereco >= 0)
        cmbEnderecamento->setCurrentIndex(endereco);
    // Tares and weight display before any product; the weighing number.
    Label8->setText(FormataMascara(QStringLiteral("0.0"), 0));
    entrada_->abreTaras();
    AtualizaNumeroCarcaca();
    // Species, typification and quality lists.
    Estacao->abrirEspecies(empresa, Usuario_conectado, ordem(QStringLiteral("ID_FAMILIA")),
                           ordem(QStringLiteral("ORIGEM")).toString(), configuracao().utilizaRendimento);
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
    entrada_->abreProdutoELote();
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
    // Entry-mode rules; stock-control version 2: product and lot follow the order.
    cxRadioGroup1Click();
    entrada_->abreVersao2();
    // Selected order, grid caption, totals.
    pnlMensagem->hide();
    estado().mensagemVisivel = false;
    colunaEtiqueta_ = ordem(QStringLiteral("OPERACAO")).toString() == QLatin1String("R")
                          ? tr("Etiqueta Reprocesso")
                          : tr("Etiqueta Rastreabilidade");
    modeloGrade_->setCaption(9, colunaEtiqueta_);
    selecionaOrdemDoBoard();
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

void TF_PesagemDesossaDetalhe::selecionaOrdemDoBoard()
{
    const int escolhida = linhaDaOrdem(Q_OrdemProducao, ordem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    if (escolhida >= 0) {
        Q_OrdemProducao->moveTo(escolhida);
        cmbOrdemProducao->setCurrentIndex(escolhida);
    }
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
    entrada_->lerParametrosBalanca(idItem);
    if (F_PesagemDesossa)
        conexaoBalanca->rotina().setParametrosLeituraFixa(ParametrosLeituraFixa::daLinhaEstacao(
            F_PesagemDesossa->Q_Parametro_Balanca, F_PesagemDesossa->numero_decimais));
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

void TF_PesagemDesossaDetalhe::FormDestroy()
{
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

void TF_PesagemDesossaDetalhe::cmbBalancaClick()
{
    conexaoBalanca->framer().unbind();
    lerParametrosBalanca(qryBalanca->isEmpty() ? QVariant(0)
                                               : qryBalanca->value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
    if (entrada_->temPortaSerial() || parametroPeriferico.balancaComunicacao.trimmed().toUpper() == QLatin1String("I"))
        abreConexaoBalanca();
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
    atualizaEstado();
}

void TF_PesagemDesossaDetalhe::retranslateF1()
{
    SpeedButton10->setText(f1Abrir() ? tr("F1-&Abrir") : tr("F1-E&ncerrar"));
    QPalette p = SpeedButton10->palette();
    p.setColor(QPalette::ButtonText, f1Abrir() ? QColor(0x00, 0x80, 0x00) : QColor(Qt::red));
    SpeedButton10->setPalette(p);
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
    sessao_->pesagem().numeroCarcaca = EstacaoPesagem::proximoNumero(ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")));
    mostraSessao();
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
                    entrada_->f8(false);
                tratado = true;
                break;
            case Qt::Key_F9:
                if (SpeedButton2->isEnabled() && SpeedButton2->isVisible())
                    entrada_->f9(false);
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

void TF_PesagemDesossaDetalhe::atualizaEstado()
{
    EstadoEstacao& s = estado();
    s.PesoMinimoBalanca = sessao_->pesagem().pesoMinimoBalanca.emKg();
    s.taraCarrinho = NumEdit1->Value();
    s.taraGancheira = edtTaraGancheira->Value();
    s.vTaraTotalRecipiente = sessao_->taras().recipienteTotal.emKg();
    s.taraBalancim = sessao_->taraBalancim().emKg();
    s.pesoRegistroAtual =
        Q_Principal->isOpen() && Q_Principal->hasCurrent() ? Q_Principal->value(QStringLiteral("PESO")).toDouble() : 0;
    s.versaoControleEstoque = configuracao().versaoControleEstoque;
    s.mensagemVisivel = !pnlMensagem->isHidden();
    s.pesagemAutomatica = CheckBox1->isChecked() && !CheckBox1->isHidden();
    s.manualMarcado = CheckBox2->isChecked();
    s.pesagemManual = ChkPesagemManual->isChecked();
    s.modoLeitor = modoLeitor();
    s.modoBalanca = modoBalanca();
    s.leitor_usb = LeitorEtiqueta->leitor_usb;
    sessao_->setOrdem(ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")), ordemAtual(QStringLiteral("ID_TABELA_PCP")));
    atualizaContextoOrdem();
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
// The entry rules' screen: the controls FluxoEntrada names, its message windows and search dialogs.

class TF_PesagemDesossaDetalhe::TelaEntrada : public TelaEntradaEstacao
{
public:
    explicit TelaEntrada(TF_PesagemDesossaDetalhe& e) : e_(e) {}

    QVariant linha(const QString& campo) const override { return e_.linha(campo); }
    QVariant ordem(const QString& campo) const override { return e_.ordem(campo); }
    QVariant parametro(const QString& campo) const override { return e_.parametroBoard(campo); }
    QVariant ordemEstacao(const QString& campo) const override { return e_.ordemEstacao(campo); }
    void recusa(const Recusa& r) override
    {
        if (r.estilo == EstiloRecusa::Painel)
            return ExibeMensagemPadrao(r.texto, r.fonte, r.som);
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
        if (c == C::PainelRecipiente)
            e_.pnlTaraGancheira->setVisible(!v);
    }
    void habilita(ControleEntrada c, bool v) override
    {
        if (c == C::CampoPeso)
            e_.Edit2->setReadOnly(!v);
        else if (c == C::Produto || c == C::LoteEditavel)
            cinza(static_cast<QLineEdit*>(widget(c)), !v);
        else
            for (QWidget* w : widgets(c))
                w->setEnabled(v);
        if (c == C::Etiqueta) {
            QPalette p = e_.Edit6->palette();
            p.setColor(QPalette::Base, e_.palette().color(v ? QPalette::Base : QPalette::Button));
            e_.Edit6->setPalette(p);
        }
    }
    void marca(ControleEntrada c, bool v) override { static_cast<QAbstractButton*>(widget(c))->setChecked(v); }
    bool visivel(ControleEntrada c) const override { return !widget(c)->isHidden(); }
    bool habilitado(ControleEntrada c) const override
    {
        if (c == C::CampoPeso || c == C::Produto || c == C::LoteEditavel)
            return !static_cast<QLineEdit*>(widget(c))->isReadOnly();
        return widget(c)->isEnabled();
    }
    bool marcado(ControleEntrada c) const override { return static_cast<QAbstractButton*>(widget(c))->isChecked(); }
    void defineTexto(ControleEntrada c, const QString& texto) override
    {
        if (auto* l = qobject_cast<QLabel*>(widget(c)))
            l->setText(texto);
        else
            static_cast<QLineEdit*>(widget(c))->setText(texto);
    }
    void defineValor(ControleEntrada c, double v) override
    {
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
    double brutoExibido() const override { return LeNumero(e_.Label8->text()); }
    void mostraTaraTotal(Peso tara, bool noLiquido) override
    {
        e_.Label19->setText(u'-' + peso3(tara.emKg()));
        if (noLiquido)
            e_.Label22->setText(e_.Label19->text());
    }
    void mostraLiquido(double liquido, bool quatroInteiros, bool vermelho) override
    {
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
        e_.cmbRecipiente->setCurrentIndex(linha);
        e_.Estacao->Q_RecipienteIndustrial->moveTo(linha);
    }
    void mostraRecipiente(double pesoRecipiente, double taraVara, double taraTotal) override
    {
        e_.lblPesoRecipiente->setText(peso3(pesoRecipiente));
        e_.lblTaraVara->setText(peso3(taraVara));
        e_.lblTaraTotalRecipiente->setText(peso3(taraTotal));
    }
    void escolheOrdem(int linha) override
    {
        e_.Q_OrdemProducao->moveTo(linha);
        e_.cmbOrdemProducao->setCurrentIndex(linha);
        boardSegueOrdem();
    }
    bool boardSegueOrdem() override
    {
        ConsultaSql* board = F_PesagemDesossa ? F_PesagemDesossa->Q_PesagemDesossa : nullptr;
        const int i = board ? linhaDaOrdem(board, e_.ordemEstacao(QStringLiteral("ID_ORDEM_PRODUCAO"))) : -1;
        if (i >= 0)
            board->moveTo(i);
        return i >= 0;
    }
    void escolheBalanca() override { e_.cmbBalancaClick(); }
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
        QVariant escolhido;
        F_PesquisaGlobal5->Open(busca.sql, busca.params, 1, escolhido, QString(), pgWordSearch, 1, colunas);
        return escolhido;
    }
    void limpaDados() override { e_.LimpaDados(); }
    void atualizaGrids() override { e_.AtualizaGrids(); }
    void atualizaNumeroCarcaca() override { e_.AtualizaNumeroCarcaca(); }
    void atualizaEstado() override { e_.atualizaEstado(); }
    void bloqueiaEntradas() override { e_.bloqueiaEntradas(); }
    bool erro() const override { return e_.sessao_->pesagem().v_erro; }
    void setErro(bool erro) override { e_.sessao_->pesagem().v_erro = erro; }
    void setValidandoPallet(bool validando) override { e_.ValidandoPallet = validando; }

private:
    using C = ControleEntrada;
    QWidget* widget(ControleEntrada c) const { return widgets(c).front(); }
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
        {C::Terminal, {e_.txtTerminal, e_.lblTerminal}}};
};

void TF_PesagemDesossaDetalhe::ApagaTelaEntrada::operator()(TelaEntrada* t) const
{
    delete t;
}

void TF_PesagemDesossaDetalhe::criaEntrada()
{
    telaEntrada_.reset(new TelaEntrada(*this));
    entrada_ = std::make_unique<FluxoEntrada>(*sessao_, *Estacao, *conexaoBalanca, *LeitorEtiqueta, parametroPeriferico,
                                              *telaEntrada_);
    entrada_->setGancheiraLivre([this] { return fluxoLeitura_->gancheiraLivre(); });
}

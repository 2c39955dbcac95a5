/*
 * Weighs raw material that comes back from deboning, records the return and prints its label. A
 * session is opened for a product, a label is read and checked by unidade_, the scale keeps
 * liquido_ up to date, and confirmar verifies, records and prints before resetarPesagem clears the
 * screen for the next weighing. The label, the confirmation and the scale's frames share the flags
 * Pesando and Nova_Pesagem in conexaoBalanca->estado(). The first showEvent configures the devices
 * and must come before a weighing; done closes them.
 */
#include "weighing/U_PesagemDesossaRetorno.h"

#include "devices/ConexaoBalanca.h"
#include "devices/LeitorCodigo.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/NumEdit.h"
#include "framework/Sons.h"
#include "framework/U_Mensagem.h"
#include "framework/U_MensagemPadrao.h"
#include "labels/U_Impressao2Via.h"
#include "labels/U_QuarteioImpressora.h"
#include "platform/Formato.h"
#include "platform/Guard.h"
#include "weighing/U_PesagemDesossaRetornoEstorno.h"
#include "weighing/U_VerificaSenha.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSerialPort>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor to the newest screen and null before one is built.
TF_PesagemDesossaRetorno* F_PesagemDesossaRetorno = nullptr;

namespace
{

QToolButton* botao(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(36);
    return b;
}

// With pontos at 0 the label keeps its inherited font; a positive size also makes it bold. The
// object name matters, because retranslateUi finds the captions that have no member through it.
QLabel* rotulo(QWidget* pai, const char* nome, int pontos = 0)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    if (pontos > 0) {
        QFont f = l->font();
        f.setPointSize(pontos);
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

// Builds the widgets and connects the signals but opens no device; that waits for the first
// showEvent, when the peripheral settings are applied.
TF_PesagemDesossaRetorno::TF_PesagemDesossaRetorno(const Retorno::Contexto& contexto,
                                                   const TParametrizacaoPeriferico& periferico, double tara,
                                                   QWidget* parent)
    : TF_Global_Form5(parent), parametroPeriferico(periferico), unidade_(Database::dataBase(), contexto), tara_(tara)
{
    setObjectName(QStringLiteral("F_PesagemDesossaRetorno"));
    resize(1000, 700);
    setKeyPreview(true);
    F_PesagemDesossaRetorno = this;
    // The generators this screen starts show their messages in the standard message window.
    registrarMensagemGerador([](const QString& texto, int fonte, bool som) { ExibeMensagemPadrao(texto, fonte, som); });
    QVBoxLayout* raiz = layoutPrincipal();
    auto* barra = new QHBoxLayout;
    btnAbrirPesagem = botao(this, "btnAbrirPesagem");
    btnEstorno = botao(this, "btnEstorno");
    btnConfirma = botao(this, "btnConfirma");
    btnSegundaViaGarrao = botao(this, "btnSegundaViaGarrao");
    btnSair = botao(this, "btnSair");
    for (QToolButton* b : {btnAbrirPesagem, btnEstorno, btnConfirma, btnSegundaViaGarrao, btnSair})
        barra->addWidget(b);
    barra->addStretch();
    raiz->addLayout(barra);

    auto* entrada = new QGridLayout;
    edtProduto = new QLineEdit(this);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    lblDescricaoProduto = rotulo(this, "lblDescricaoProduto");
    chkManual = new QCheckBox(this);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    edtEtiqueta = new QLineEdit(this);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    btnProduto = botao(this, "btnProduto");
    btnEtiqueta = botao(this, "btnEtiqueta");
    // The search buttons start disabled. btnAbrirPesagemClick enables them with the session and
    // fecharPesagem disables them again.
    for (QToolButton* b : {btnProduto, btnEtiqueta}) {
        b->setText(QStringLiteral("..."));
        b->setEnabled(false);
    }
    entrada->addWidget(rotulo(this, "lblProduto"), 0, 0);
    entrada->addWidget(edtProduto, 0, 1);
    entrada->addWidget(btnProduto, 0, 2);
    entrada->addWidget(lblDescricaoProduto, 0, 3);
    entrada->addWidget(chkManual, 1, 0);
    entrada->addWidget(edtEtiqueta, 1, 1);
    entrada->addWidget(btnEtiqueta, 1, 2);
    entrada->setColumnStretch(3, 1);
    // A whole box number (16 characters) shows in the label field.
    edtEtiqueta->setMinimumWidth(edtEtiqueta->fontMetrics().horizontalAdvance(QString(20, u'0')));
    raiz->addLayout(entrada);

    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("grpEtiqueta"));
    auto* g = new QGridLayout(grupo);
    lblDataProducao = rotulo(grupo, "lblDataProducao");
    lblDataValidade = rotulo(grupo, "lblDataValidade");
    lblPesoEtiqueta = rotulo(grupo, "lblPesoEtiqueta");
    g->addWidget(rotulo(grupo, "lblCapProducao"), 0, 0);
    g->addWidget(lblDataProducao, 0, 1);
    g->addWidget(rotulo(grupo, "lblCapValidade"), 0, 2);
    g->addWidget(lblDataValidade, 0, 3);
    g->addWidget(rotulo(grupo, "lblCapPeso"), 0, 4);
    g->addWidget(lblPesoEtiqueta, 0, 5);
    raiz->addWidget(grupo);

    auto* painel = new QGridLayout;
    painel->setHorizontalSpacing(24);
    lblCaptionBruto = rotulo(this, "lblCaptionBruto", 14);
    lblCaptionTara = rotulo(this, "lblCaptionTara", 14);
    lblCaptionLiquido = rotulo(this, "lblCaptionLiquido", 14);
    lblBruto = rotulo(this, "lblBruto", 28);
    lblTara = rotulo(this, "lblTara", 28);
    lblLiquido = rotulo(this, "lblLiquido", 28);
    for (QLabel* l : {lblBruto, lblTara, lblLiquido})
        l->setMinimumWidth(220);
    painel->addWidget(lblCaptionBruto, 0, 0);
    painel->addWidget(lblCaptionTara, 0, 1);
    painel->addWidget(lblCaptionLiquido, 0, 2);
    painel->addWidget(lblBruto, 1, 0);
    painel->addWidget(lblTara, 1, 1);
    painel->addWidget(lblLiquido, 1, 2);
    lblDesativada = rotulo(this, "lblDesativada", 24);
    painel->addWidget(lblDesativada, 2, 0, 1, 3, Qt::AlignCenter);
    edtTara = new TNumEdit(this);
    edtTara->setObjectName(QStringLiteral("edtTara"));
    edtTara->setDecimals(3);
    edtPecas = new TNumEdit(this);
    edtPecas->setObjectName(QStringLiteral("edtPecas"));
    edtPecas->setDecimals(0);
    chkAutomatica = new QCheckBox(this);
    chkAutomatica->setObjectName(QStringLiteral("chkAutomatica"));
    Led = rotulo(this, "Led");
    Led->setFixedSize(18, 18);
    lblAguardando = rotulo(this, "lblAguardando", 14);
    painel->addWidget(rotulo(this, "lblCapTara"), 3, 0);
    painel->addWidget(edtTara, 3, 1);
    painel->addWidget(rotulo(this, "lblCapPecas"), 4, 0);
    painel->addWidget(edtPecas, 4, 1);
    painel->addWidget(chkAutomatica, 3, 2);
    painel->addWidget(Led, 4, 2);
    painel->addWidget(lblAguardando, 5, 0, 1, 3);
    raiz->addLayout(painel);
    lblMensagem = rotulo(this, "lblMensagem", 12);
    raiz->addWidget(lblMensagem);
    grdRetorno = new QTableWidget(0, 6, this);
    grdRetorno->setObjectName(QStringLiteral("grdRetorno"));
    grdRetorno->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRetorno->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRetorno->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRetorno->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(grdRetorno, 1);

    conexaoBalanca = new ConexaoBalanca(this);
    LeitorEtiqueta = new LeitorCodigo(this);
    QuarteioImpressora = new TF_QuarteioImpressora(this);

    connect(btnAbrirPesagem, &QToolButton::clicked, this, [this] { guarded([this] { btnAbrirPesagemClick(); }); });
    connect(btnConfirma, &QToolButton::clicked, this, [this] { guarded([this] { confirmar(false); }); });
    connect(btnEstorno, &QToolButton::clicked, this, [this] { guarded([this] { btnEstornoClick(); }); });
    connect(btnSegundaViaGarrao, &QToolButton::clicked, this, [this] { guarded([this] { btnSegundaViaClick(); }); });
    connect(btnSair, &QToolButton::clicked, this, &QDialog::reject);
    connect(btnProduto, &QToolButton::clicked, this, [this] { guarded([this] { btnProdutoClick(); }); });
    connect(btnEtiqueta, &QToolButton::clicked, this, [this] { guarded([this] { btnEtiquetaClick(); }); });
    connect(chkManual, &QCheckBox::clicked, this, [this] { guarded([this] { chkManualClick(); }); });
    connect(edtProduto, &QLineEdit::editingFinished, this, [this] { guarded([this] { edtProdutoExit(); }); });
    // editingFinished comes on Enter and on loss of focus. The read-only test keeps out text that
    // the reader put in the field, which the codigoLido slot has already processed.
    connect(edtEtiqueta, &QLineEdit::editingFinished, this, [this] {
        guarded([this] {
            if (!edtEtiqueta->isReadOnly() && !edtEtiqueta->text().trimmed().isEmpty())
                processarEtiqueta(edtEtiqueta->text());
        });
    });
    connect(chkAutomatica, &QCheckBox::toggled, this,
            [this](bool v) { conexaoBalanca->estado().pesagemAutomatica = v; });
    // The tare reaches the scale state when the edit ends, not on each keystroke. confirmar reads
    // the field itself when it records.
    connect(edtTara, &QLineEdit::editingFinished, this,
            [this] { conexaoBalanca->estado().taraCarrinho = edtTara->Value(); });
    // A blank reading stops after the trim and leaves the field alone. For a real code the label
    // is fully processed before liberarLeitor is called, so the calls to the reader must keep this
    // order around processarEtiqueta.
    connect(LeitorEtiqueta, &LeitorCodigo::codigoLido, this, [this](const QString& codigo) {
        guarded([&] {
            CodBarra = codigo.trimmed();
            if (CodBarra.isEmpty())
                return;
            LeitorEtiqueta->descartarNulosLeitor();
            edtEtiqueta->setText(CodBarra);
            processarEtiqueta(CodBarra);
            LeitorEtiqueta->liberarLeitor();
        });
    });
    // liquido_ is the net weight that confirmar records, so what gets saved is the last weight
    // shown here and not a fresh reading.
    connect(conexaoBalanca, &ConexaoBalanca::pesoExibido, this, [this](double bruto, double liquido, CorPeso) {
        liquido_ = liquido;
        lblBruto->setText(FormataMascara(QStringLiteral("###0.000"), bruto));
        lblTara->setText(u'-' + FormataMascara(QStringLiteral("0.000"), edtTara->Value()));
        lblLiquido->setText(FormataMascara(QStringLiteral("###0.000"), liquido));
    });
    // The scale back at zero (stable, not above the minimum) arms the next weighing.
    connect(conexaoBalanca, &ConexaoBalanca::quadroProcessado, this,
            [this](const QString&, double peso, bool estavel, bool) {
                // Pesando is set once a label was accepted, so an empty scale alone arms nothing.
                // showEvent puts the minimum at 0: with a label accepted, a stable 0 kg arms the
                // next weighing and a stable 2 kg does not.
                if (estavel && conexaoBalanca->estado().Pesando && Peso::kg(peso) <= Peso::kg(PesoMinimoNovaPesagem))
                    conexaoBalanca->estado().Nova_Pesagem = true;
            });
    // In prix mode the button stays enabled whatever the scale reports, because there a click is
    // what asks for the weight.
    connect(conexaoBalanca, &ConexaoBalanca::confirmacaoHabilitada, this,
            [this](bool h) { habilitarConfirmacao(h || prix()); });
    connect(conexaoBalanca, &ConexaoBalanca::pesoOferecido, this, [this](double) { habilitarConfirmacao(true); });
    // A confirmation from the scale passes prix() as porQuadro, so in prix mode it goes on to
    // record. The button and F5 pass false and, in that mode, ask for the weight first.
    connect(conexaoBalanca, &ConexaoBalanca::confirmar, this, [this] { guarded([this] { confirmar(prix()); }); });
    retranslateUi();
}

TF_PesagemDesossaRetorno::~TF_PesagemDesossaRetorno()
{
    // If a second screen was built later, the pointer names that one, and destroying the first
    // must leave it in place.
    if (F_PesagemDesossaRetorno == this)
        F_PesagemDesossaRetorno = nullptr;
}

void TF_PesagemDesossaRetorno::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Pesagem Retorno de Matéria-Prima"));
    btnEstorno->setText(tr("Ctrl+F2-&E&storno"));
    btnConfirma->setText(tr("<F5> - &Confirma"));
    btnSegundaViaGarrao->setText(tr("F10-2ª Via"));
    btnSair->setText(tr("Sair"));
    chkManual->setText(tr("<F6>Etiqueta:"));
    chkAutomatica->setText(tr("Pesagem Automática"));
    // These captions have no member and are found by object name. findChild returns null for a
    // name that is not there, so a rename in the constructor has to be repeated here.
    findChild<QLabel*>(QStringLiteral("lblProduto"))->setText(tr("Produto:"));
    findChild<QGroupBox*>(QStringLiteral("grpEtiqueta"))->setTitle(tr("Etiqueta"));
    findChild<QLabel*>(QStringLiteral("lblCapProducao"))->setText(tr("Data Produção:"));
    findChild<QLabel*>(QStringLiteral("lblCapValidade"))->setText(tr("Data Validade:"));
    findChild<QLabel*>(QStringLiteral("lblCapPeso"))->setText(tr("Peso Etiqueta:"));
    findChild<QLabel*>(QStringLiteral("lblCapTara"))->setText(tr("Tara <F8>:"));
    findChild<QLabel*>(QStringLiteral("lblCapPecas"))->setText(tr("Peças:"));
    lblDesativada->setText(tr("Pesagem Desativada"));
    lblAguardando->setText(tr("Aguardando Pesagem..."));
    grdRetorno->setHorizontalHeaderLabels(
        {tr("Número Caixa"), tr("Produto"), tr("Produção"), tr("Validade"), tr("Peso Retornado"), tr("Peças")});
    // The button's text shows the state of the session, so a change of language has to choose it
    // again from pesagemAberta.
    if (!pesagemAberta())
        btnAbrirPesagem->setText(tr("F1-&Abrir Pesagem"));
    else
        btnAbrirPesagem->setText(tr("F1-E&ncerrar Pesagem"));
}

// The session state lives in the button's dynamic property "aberta". Until that is first set,
// property gives an invalid QVariant, whose toBool is false, so the retranslateUi call in the
// constructor sees a closed session.
bool TF_PesagemDesossaRetorno::pesagemAberta() const
{
    return btnAbrirPesagem->property("aberta").toBool();
}

// Button and Led change together, so the lamp shows whether a confirmation would be taken.
// confirmar reads the enabled state of the button as its permission to record, so this call is
// more than a matter of display.
void TF_PesagemDesossaRetorno::habilitarConfirmacao(bool h)
{
    btnConfirma->setEnabled(h);
    Led->setStyleSheet(h ? QStringLiteral("background: lime; border-radius: 9px")
                         : QStringLiteral("background: gray; border-radius: 9px"));
}

// Sets the screen up on the first show. Later shows return early, which keeps the session, the
// tare and the open devices as they are.
void TF_PesagemDesossaRetorno::showEvent(QShowEvent* e)
{
    TF_Global_Form5::showEvent(e);
    if (mostrado_)
        return;
    mostrado_ = true;
    QuarteioImpressora->lerPorta(objectName());
    edtTara->setValue(tara_);
    conexaoBalanca->configurar(parametroPeriferico);
    EstadoEstacao& est = conexaoBalanca->estado();
    est.taraCarrinho = tara_;
    est.modoBalanca = true;
    est.modoLeitor = false;
    est.PesoMinimoBalanca = 0;
    lblMensagem->clear();
    Estorno = false;
    PesoMinimoNovaPesagem = 0;
    est.Nova_Pesagem = true;
    habilitarConfirmacao(false);
    chkAutomatica->setEnabled(false);
    edtTara->setEnabled(false);
    if (parametroPeriferico.TerminalSemPortaSerial != 1)
        conexaoBalanca->abrir();
    LeitorEtiqueta->configurar(parametroPeriferico);
    // setChecked emits toggled but not clicked, and the slot is connected to clicked, so
    // chkManualClick has to be called by hand to lock or unlock the label field.
    chkManual->setChecked(parametroPeriferico.TipoLeitor == QLatin1String("L"));
    chkManualClick();
    if (LeitorEtiqueta->serial() && !chkManual->isChecked())
        LeitorEtiqueta->abrir();
    // The order counts: resetarPesagem writes the captions and zero weights and hides
    // lblDesativada, then fecharPesagem blanks them and shows it. Swapped, the screen would start
    // looking active with its session closed.
    resetarPesagem();
    nomeTerminal = NomeTerminal();
    fecharPesagem();
    chkAutomatica->setChecked(false);
    chkAutomatica->setEnabled(!prix());
}

// Ends the session: product entry is locked, the search buttons go off and the weight panel is
// blanked. With Pesando false the frame handler in the constructor arms no new weighing.
void TF_PesagemDesossaRetorno::fecharPesagem()
{
    btnAbrirPesagem->setProperty("aberta", false);
    btnAbrirPesagem->setText(tr("F1-&Abrir Pesagem"));
    btnAbrirPesagem->setStyleSheet(QStringLiteral("color: green"));
    conexaoBalanca->estado().Nova_Pesagem = false;
    conexaoBalanca->estado().Pesando = false;
    edtPecas->setVisible(false);
    lblDesativada->show();
    for (QLabel* l : {lblCaptionBruto, lblCaptionTara, lblCaptionLiquido, lblBruto, lblTara, lblLiquido})
        l->clear();
    edtProduto->clear();
    edtProduto->setReadOnly(true);
    edtProduto->setStyleSheet(QStringLiteral("background: lightgray"));
    btnProduto->setEnabled(false);
    btnEtiqueta->setEnabled(false);
}

// One button both opens and closes, and the current state decides which; comPesagemSuspensa relies
// on this by calling it once to close and once to reopen. The enabled test is needed because F1
// calls this method without going through the button.
void TF_PesagemDesossaRetorno::btnAbrirPesagemClick()
{
    if (!btnAbrirPesagem->isEnabled())
        return;
    chkAutomatica->setEnabled(!prix());
    edtTara->setEnabled(true);
    edtEtiqueta->clear();
    edtProduto->clear();
    if (pesagemAberta()) {
        fecharPesagem();
    } else {
        btnAbrirPesagem->setProperty("aberta", true);
        btnAbrirPesagem->setText(tr("F1-E&ncerrar Pesagem"));
        btnAbrirPesagem->setStyleSheet(QStringLiteral("color: red"));
        conexaoBalanca->estado().Nova_Pesagem = true;
        conexaoBalanca->estado().Pesando = false;
        edtPecas->setVisible(true);
        lblDesativada->hide();
        lblCaptionBruto->setText(tr("Peso Bruto"));
        lblCaptionTara->setText(tr("Tara"));
        lblCaptionLiquido->setText(tr("Líquido"));
        for (QLabel* l : {lblBruto, lblTara, lblLiquido})
            l->setText(QStringLiteral("0.000"));
        // A session starts with the order's own product. setText emits no editingFinished, so
        // edtProdutoExit is called to look the product up, show its description and refresh the
        // grid. Without a product code it returns at once and the operator types one.
        edtProduto->setText(unidade_.contexto().codigoProdutoOrdem.toString());
        edtProdutoExit();
        edtProduto->setReadOnly(false);
        edtProduto->setStyleSheet(QString());
        btnProduto->setEnabled(true);
        btnEtiqueta->setEnabled(true);
    }
    // Called last, because it unlocks the label field according to the session state that was just
    // changed. It also moves the focus to that field.
    chkManualClick();
}

// Typed entry and the serial reader exclude each other. Ticking the box closes the reader's port
// and, with a session open, unlocks the field; unticking locks the field and opens the port.
void TF_PesagemDesossaRetorno::chkManualClick()
{
    if (chkManual->isChecked()) {
        const bool editavel = pesagemAberta();
        edtEtiqueta->setReadOnly(!editavel);
        edtEtiqueta->setStyleSheet(editavel ? QStringLiteral("background: white")
                                            : QStringLiteral("background: lightgray"));
        edtEtiqueta->clear();
        if (LeitorEtiqueta->serial())
            LeitorEtiqueta->fechar();
    } else {
        edtEtiqueta->setReadOnly(true);
        edtEtiqueta->setStyleSheet(QStringLiteral("background: lightgray"));
        // While the window is not visible the port stays shut, so a call made before the screen is
        // shown does not take the reader.
        if (LeitorEtiqueta->serial() && isVisible())
            LeitorEtiqueta->abrir();
    }
    edtEtiqueta->setFocus();
    lblMensagem->clear();
}

// Looks up the product and makes its production order the current one. An empty code changes
// nothing, and an unknown one clears the description while the context and the grid keep the
// previous order.
void TF_PesagemDesossaRetorno::edtProdutoExit()
{
    const QString codigo = edtProduto->text().trimmed();
    if (codigo.isEmpty())
        return;
    const auto p = unidade_.verificarProduto(codigo);
    if (!p) {
        lblDescricaoProduto->clear();
        QMessageBox::warning(this, windowTitle(), tr("Produto não Localizado!"));
        return;
    }
    lblDescricaoProduto->setText(p->descricao);
    // Set before atualizarGrade, so the returns are read with the new order already in the
    // context.
    unidade_.contexto().idOrdemProducao = p->idOrdemProducao;
    atualizarGrade();
}

void TF_PesagemDesossaRetorno::btnProdutoClick()
{
    // F3 calls this method directly, so the button's disabled state has to be tested here as well;
    // the label search does the same.
    if (!btnProduto->isEnabled())
        return;
    const Retorno::Pesquisa p = unidade_.pesquisaProdutos();
    QVariant escolhido;
    TF_PesquisaGlobal5 pesquisa(this);
    pesquisa.Open(p.sql, p.params, 1, escolhido, QString(), pgWordSearch, 3, 2);
    // The choice starts out null and is still null when no row was picked; the product then stays
    // as it was.
    if (escolhido.isNull())
        return;
    edtProduto->setText(escolhido.toString().trimmed());
    edtProdutoExit();
}

void TF_PesagemDesossaRetorno::btnEtiquetaClick()
{
    if (!btnEtiqueta->isEnabled())
        return;
    // The label search is made for one product, so it is refused while the product field is blank.
    if (edtProduto->text().trimmed().isEmpty()) {
        QMessageBox::warning(this, windowTitle(), tr("É Necessário Informar o Produto!"));
        return;
    }
    const Retorno::Pesquisa p = unidade_.pesquisaEtiquetas(edtProduto->text());
    QVariant escolhido;
    TF_PesquisaGlobal5 pesquisa(this);
    pesquisa.Open(p.sql, p.params, 1, escolhido, QString(), pgWordSearch, 3, 1);
    if (escolhido.isNull())
        return;
    const QString serial = escolhido.toString().trimmed();
    edtEtiqueta->setText(serial);
    // Writing to the field raises no editingFinished, so the chosen label is processed by this
    // direct call.
    processarEtiqueta(serial);
}

// padrao chooses the window: the standard message window, with sound, or the plain one. Text and
// font size come with the refusal in both cases.
void TF_PesagemDesossaRetorno::recusar(const Retorno::Recusa& r)
{
    if (r.padrao)
        ExibeMensagemPadrao(r.texto, r.fonte, true);
    else
        ExibeMensagem(r.texto, r.fonte);
}

// The common path for typed, searched and scanned labels. A refusal resets the weighing; an
// accepted label fills in the dates and the weight and may set Pesando, which the frame handler
// needs in order to arm a weighing.
void TF_PesagemDesossaRetorno::processarEtiqueta(const QString& texto)
{
    QString codigo = texto.trimmed();
    // With the box ticked the number goes through completarEtiqueta and the field shows the
    // result, so CodBarra and the screen agree. A scanned code is used as it was read, apart from
    // the trim.
    if (chkManual->isChecked()) {
        codigo = Retorno::completarEtiqueta(unidade_.db(), codigo);
        edtEtiqueta->setText(codigo);
    }
    CodBarra = codigo;
    if (const auto recusa = unidade_.lerEtiqueta(codigo)) {
        recusar(*recusa);
        resetarPesagem();
        // Has to follow resetarPesagem, which moves the focus to the product field.
        edtEtiqueta->setFocus();
        return;
    }
    // No refusal means that unidade_ holds a label, and the dereference depends on it. Do not move
    // this above the check.
    const Retorno::DadosEtiqueta& d = *unidade_.etiqueta();
    lblDataProducao->setText(FormataData(d.dataProducao.date()));
    lblDataValidade->setText(FormataData(d.dataValidade.date()));
    lblPesoEtiqueta->setText(FormataMascara(QStringLiteral("0.000"), d.pesoDesossa.emKg()));
    if (!erro)
        conexaoBalanca->estado().Pesando = true;
}

// Returns the screen to rest between weighings: the grid is read again, both flags go down and the
// weights show zero. It also takes the focus and clears lblMensagem, so a caller that wants either
// kept must restore it afterwards.
void TF_PesagemDesossaRetorno::resetarPesagem()
{
    atualizarGrade();
    edtProduto->setFocus();
    erro = false;
    conexaoBalanca->estado().Pesando = false;
    conexaoBalanca->estado().Nova_Pesagem = false;
    lblDesativada->hide();
    lblCaptionBruto->setText(tr("Peso Bruto"));
    lblCaptionTara->setText(tr("Tara"));
    lblCaptionLiquido->setText(tr("Líquido"));
    for (QLabel* l : {lblBruto, lblTara, lblLiquido})
        l->setText(QStringLiteral("0.000"));
    lblLiquido->setStyleSheet(QStringLiteral("color: lime; background: black"));
    liquido_ = 0;
    // In prix mode the button has to stay on between weighings, since pressing it requests the
    // weight. Otherwise it goes off until the scale reports through confirmacaoHabilitada or
    // pesoOferecido.
    if (prix()) {
        habilitarConfirmacao(true);
        lblAguardando->show();
    } else {
        habilitarConfirmacao(false);
        lblAguardando->hide();
    }
    lblMensagem->clear();
}

// In prix mode this runs twice for one weighing: the button or F5 asks the scale for a weight, and
// the scale's confirmar signal then comes back with porQuadro true to record it. Without prix the
// first call goes straight to recording. An open session is required for the request.
void TF_PesagemDesossaRetorno::confirmar(bool porQuadro)
{
    EstadoEstacao& est = conexaoBalanca->estado();
    if (prix() && !porQuadro) {
        if (pesagemAberta()) {
            // Both flags go up before the request, so the station state is ready when the answer
            // arrives.
            est.Nova_Pesagem = true;
            est.Pesando = true;
            if (conexaoBalanca->conectada())
                conexaoBalanca->solicitarPeso();
        } else {
            ExibeMensagemPadrao(tr("É Necessário abrir a pesagem! "), 27, true);
            erro = true;
        }
        return;
    }
    lblAguardando->hide();
    erro = false;
    erro_codigo_barras = false;
    const double tara = edtTara->Value();
    const Peso liquido = Peso::kg(liquido_);
    // Read once at the start, because the messages and calls below can change the button. The
    // second block must decide on the same value as the first, or a weighing could be recorded
    // without the clean-up that follows it.
    const bool habilitada = btnConfirma->isEnabled();
    if (habilitada && !Estorno) {
        // verificar sees the fields as they stand now, not as they were when the label was read.
        // On a refusal nothing is recorded.
        if (const auto recusa = unidade_.verificar(tara, edtEtiqueta->text(), edtProduto->text(), liquido)) {
            recusar(*recusa);
            erro = true;
            erro_codigo_barras = !unidade_.etiqueta().has_value();
        } else {
            valor_tara = tara;
            // An exception from recording or from the label ends in the catch, which shows its
            // text and sets erro, so the OK sound is left out. lblMensagem is written last, after
            // both calls have gone through.
            try {
                const auto g = unidade_.gravar(liquido, tara, edtPecas->Value(), CodBarra);
                // The return and its lot are committed: the label cannot name a lot that was rolled back.
                TGeraEtiquetaTesteira::CriarEtq(g.etq, false);
                lblMensagem->setText(g.mensagem);
            } catch (const std::exception& e) {
                ExibeMensagemPadrao(QString::fromUtf8(e.what()), 12, true);
                erro = true;
            }
        }
    }
    if (habilitada && !Estorno) {
        // Switching the button off keeps the same weight from being confirmed twice. In prix mode
        // it stays on, ready to request the next one.
        habilitarConfirmacao(prix());
        est.Nova_Pesagem = false;
        if (!erro)
            SomOk();
        edtEtiqueta->clear();
        if (erro_codigo_barras || (!edtEtiqueta->isReadOnly() && parametroPeriferico.TipoLeitor == QLatin1String("L")))
            edtEtiqueta->setFocus();
    }
    // resetarPesagem clears lblMensagem, so the text is saved before the reset and put back after
    // it.
    const QString mensagem = lblMensagem->text();
    resetarPesagem();
    if (!erro)
        lblMensagem->setText(mensagem);
    est.Pesando = false;
}

// Row i of the grid is linhas_[i], and btnSegundaViaClick uses the current row as an index into
// linhas_. Sorting or filtering the grid alone would make it print the label of another return.
void TF_PesagemDesossaRetorno::atualizarGrade()
{
    linhas_ = unidade_.retornos();
    grdRetorno->setRowCount(int(linhas_.size()));
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const auto& l = linhas_[size_t(i)];
        const QStringList valores{l.numeroCaixa,
                                  l.produto,
                                  FormataData(l.dataProducao.date()),
                                  FormataData(l.dataValidade.date()),
                                  FormataMascara(QStringLiteral("##,###,##0.000"), l.pesoRetorno.emKg()),
                                  FormataMascara(QStringLiteral("##,###,##0"), l.pecas)};
        for (int c = 0; c < valores.size(); ++c) {
            auto* item = new QTableWidgetItem(valores[c]);
            // Columns 4 and 5 hold the returned weight and the pieces; as numbers they are aligned
            // to the right.
            if (c >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdRetorno->setItem(i, c, item);
        }
    }
    grdRetorno->resizeColumnsToContents();
    // Gives the second copy a current row without a click. Since resetarPesagem also comes through
    // here, the selection goes back to the first row after a weighing.
    if (!linhas_.empty())
        grdRetorno->selectRow(0);
}

// With no returns in the grid there is nothing to reverse, so the dialog is not opened. It works
// on this screen by reference, and comPesagemSuspensa closes the session around it and refreshes
// the grid afterwards.
void TF_PesagemDesossaRetorno::btnEstornoClick()
{
    if (linhas_.empty()) {
        ExibeMensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24, true);
        return;
    }
    comPesagemSuspensa([this] {
        TF_PesagemDesossaRetornoEstorno dialogo(*this);
        dialogo.exec();
    });
}

// Runs a dialog with the weighing session closed. The way back is in the destructor of depois, so
// it also runs when the dialog's code returns early or throws.
void TF_PesagemDesossaRetorno::comPesagemSuspensa(const std::function<void()>& dialogo)
{
    if (LeitorEtiqueta->serial())
        LeitorEtiqueta->fechar();
    // Noted before the toggle, which flips the state. A session that was already closed is neither
    // toggled here nor opened at the end.
    const bool reabrir = pesagemAberta();
    if (reabrir)
        btnAbrirPesagemClick();
    struct Depois {
        TF_PesagemDesossaRetorno* t;
        bool reabrir;
        ~Depois()
        {
            if (t->LeitorEtiqueta->serial() && !t->chkManual->isChecked())
                t->LeitorEtiqueta->abrir();
            // The reset comes before the reopening, because it lowers Nova_Pesagem and
            // btnAbrirPesagemClick raises it again. In the reverse order the session would be open
            // with the flag down.
            t->resetarPesagem();
            if (reabrir)
                t->btnAbrirPesagemClick();
        }
    } depois{this, reabrir};
    dialogo();
}

void TF_PesagemDesossaRetorno::btnSegundaViaClick()
{
    // F10 gets here without the button, so hiding the button turns the shortcut off too.
    if (!btnSegundaViaGarrao->isVisible())
        return;
    const int linha = grdRetorno->currentRow();
    // currentRow is -1 when the grid has no current row, which must not reach the index below.
    if (linhas_.empty() || linha < 0) {
        ExibeMensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24, true);
        return;
    }
    // A copy and not a reference, because atualizarGrade replaces linhas_ and a reference into it
    // would then dangle.
    const Retorno::LinhaRetorno retorno = linhas_[size_t(linha)];
    comPesagemSuspensa([&] {
        // The returns inside this lambda leave just the lambda, so comPesagemSuspensa still
        // restores the session when the login is given up or refused.
        TF_VerificaSenha login(this);
        login.exec();
        if (!login.Conectou)
            return;
        // The permission is checked for the user named in this login.
        if (!unidade_.permiteSegundaVia(login.Usuario->text())) {
            ExibeMensagemPadrao(
                tr("Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no "
                   "cadastro de funcionário!"),
                27, true);
            return;
        }
        TF_Impressao2Via dialogo(this);
        // Set before exec and read again after it, so the label is made for the lot that the
        // dialog ends with.
        dialogo.idLoteEntrada = retorno.idLoteEntradaRetorno;
        if (dialogo.exec() != QDialog::Accepted)
            return;
        TGeraEtiquetaTesteira::CriarEtq(
            unidade_.etiquetaSegundaVia(retorno, dialogo.idLoteEntrada, LeNumero(dialogo.edtMotivo->text().trimmed())),
            false);
    });
}

// The shortcuts handled here return true even when their action was not possible: F5 with the
// button disabled is consumed and does nothing.
bool TF_PesagemDesossaRetorno::FormKeyDown(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_F1:
        guarded([this] { btnAbrirPesagemClick(); });
        return true;
    case Qt::Key_F2:
        if (ctrl) {
            if (btnEstorno->isEnabled())
                guarded([this] { btnEstornoClick(); });
        } else {
            chkManual->setFocus();
        }
        return true;
    case Qt::Key_F3:
        // F3 searches for whichever of the two fields has the focus. With the focus elsewhere the
        // key goes on to the base class.
        if (focusWidget() == edtProduto) {
            guarded([this] { btnProdutoClick(); });
            return true;
        }
        if (focusWidget() == edtEtiqueta) {
            guarded([this] { btnEtiquetaClick(); });
            return true;
        }
        return TF_Global_Form5::FormKeyDown(e);
    case Qt::Key_F5:
        if (btnConfirma->isEnabled())
            guarded([this] { confirmar(false); });
        return true;
    case Qt::Key_F6:
        // setChecked emits no clicked signal, so the slot is called here to bring the field and
        // the reader into line with the box.
        chkManual->setChecked(!chkManual->isChecked());
        guarded([this] { chkManualClick(); });
        return true;
    case Qt::Key_F8:
        edtTara->setFocus();
        return true;
    case Qt::Key_F10:
        guarded([this] { btnSegundaViaClick(); });
        return true;
    default:
        return TF_Global_Form5::FormKeyDown(e);
    }
}

// accept, reject and closing a visible dialog come through here, which makes it the place to
// release the scale and the reader.
void TF_PesagemDesossaRetorno::done(int r)
{
    // The port was read in the first showEvent. A screen that was not shown has read none and must
    // not write one back.
    if (mostrado_)
        QuarteioImpressora->gravarPorta(objectName());
    conexaoBalanca->estado().Pesando = false;
    // Wider than the test for opening in showEvent: a scale connected over TCP is also closed on a
    // terminal that is marked as having no serial port.
    if (parametroPeriferico.TerminalSemPortaSerial != 1 || conexaoBalanca->tcp())
        conexaoBalanca->fechar();
    if (LeitorEtiqueta->serial())
        LeitorEtiqueta->fechar();
    TF_Global_Form5::done(r);
}

// Fills the context from two field readers: ordem gives the production order and its product,
// linha gives the company, movement and warehouse fields. The column names must match those of the
// caller's rows.
void AbreRetornoMateriaPrima(QWidget* estacao, const CampoQuadro& linha, const CampoQuadro& ordem,
                             const TParametrizacaoPeriferico& periferico, double tara, const QString& portaImpressora)
{
    Retorno::Contexto c;
    c.idOrdemProducao = ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    c.idTabelaPcp = ordem(QStringLiteral("ID_TABELA_PCP"));
    c.codigoProdutoOrdem = ordem(QStringLiteral("CODIGO_PRODUTO"));
    c.codigoEmpresa = linha(QStringLiteral("CODIGO_EMPRESA"));
    c.codigoFabrica = linha(QStringLiteral("CODIGO_FABRICA"));
    c.tpMovEntradaRetornoDes = linha(QStringLiteral("TP_MOV_ENTRADA_RETORNO_DES"));
    c.especieRelacionada = linha(QStringLiteral("ESPECIE_RELACIONADA"));
    c.codigoAlmoxarifadoProducao = linha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"));
    c.idEnderecoAlmoxarifado = linha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    c.nomeTerminal = NomeTerminal();
    c.portaImpressora = portaImpressora;
    // exec blocks until the screen closes, so the screen can live on the stack and is destroyed on
    // return.
    TF_PesagemDesossaRetorno tela(c, periferico, tara, estacao);
    tela.exec();
}

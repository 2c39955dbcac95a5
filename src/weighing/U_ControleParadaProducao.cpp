/*
 * Keeps the terminal's production stop from opening to closing. gerenciarParada installs the idle
 * detector and resumes a stop already open for the terminal; an idle timeout or
 * ativaParadaProducao sets dataInicial and goes through abreParada, which inserts the record
 * before mostraParada runs the window modally. The category and reason tiles write the two
 * selection fields, and done lets the window go only when FormCloseQuery accepts them and has
 * ended the stop, or when a logoff is under way. dataInicial and parada_ are shared along this
 * path, so both must be set before the window is shown.
 */
#include "weighing/U_ControleParadaProducao.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Guard.h"
#include "weighing/DetectorOcioso.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The function lives in a local static, created on first use and empty until setLogoffAplicacao
// fills it. B_LogoffClick takes an empty one to mean logoffPadrao.
std::function<void()>& logoff()
{
    static std::function<void()> f;
    return f;
}

// Ends the module's session: a station open over the board closes first (releasing its scale and reader), then
// the board, and with it every window the board owns.
void logoffPadrao()
{
    if (F_PesagemDesossaDetalhe)
        F_PesagemDesossaDetalhe->close();
    if (F_PesagemDesossa)
        F_PesagemDesossa->close();
}

// Two placeholders: %1 is the background colour and %2 the type size, filled in that order by
// pintaBloco.
const char* const kBloco = "QPushButton { background-color: %1; color: #3a0000; font-weight: bold; font-size: %2px; "
                           "border: 1px solid #7f7f7f; padding: 6px; }";
const char* const kCorBloco = "#ffcece";   // the tiles' colour 13553407
const char* const kCorEscolha = "#ffff00"; // a picked tile
const char* const kCorBrilho = "#ababab";  // the application workspace colour of the flash

// Rebuilds the whole style sheet from the tile's "pixels" property, so a repaint changes the
// colour and keeps the type size: a reason tile stored with 18 gets font-size 18px in every
// colour. A widget without the property would get 0px.
void pintaBloco(QWidget* w, const char* cor)
{
    w->setStyleSheet(QString::fromLatin1(kBloco).arg(QLatin1String(cor)).arg(w->property("pixels").toInt()));
}

// Category tiles use 24-pixel type; the reasons, three to a row, a smaller one.
QPushButton* bloco(QWidget* pai, const QString& nome, const QString& texto, int pixels)
{
    auto* b = new QPushButton(texto, pai);
    // Has to be set before pintaBloco below, which reads the size from here.
    b->setProperty("pixels", pixels);
    b->setToolTip(texto);
    b->setObjectName(nome);
    b->setMinimumHeight(72);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed); // the grid's width decides, never the text
    pintaBloco(b, kCorBloco);
    return b;
}

// Empties a grid so it can be refilled at once. The old tiles are deleted only when control
// returns to the event loop, so until then they are hidden and stripped of their object name;
// otherwise an old and a new tile could both answer to the same name.
void limpaGrade(QGridLayout* g)
{
    while (QLayoutItem* item = g->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setObjectName(QString());
            w->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting a layout item does not delete its
        // widget, hence the separate deleteLater.
        delete item;
    }
}

// Chooses the parent for a message. abreParada can fail before the stop window is on screen, and
// then the message belongs to the window of the parent; without a parent the hidden window itself
// is used.
QWidget* donoMensagens(QWidget* janela)
{
    if (janela->isVisible())
        return janela;
    return janela->parentWidget() ? janela->parentWidget()->window() : janela;
}

} // namespace

// Replaces whatever was installed before; passing an empty function brings back the default.
void setLogoffAplicacao(std::function<void()> encerrar)
{
    logoff() = std::move(encerrar);
}

TF_ControleParadaProducao::TF_ControleParadaProducao(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ControleParadaProducao"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setModal(true);
    Panel_ToolBar->setVisible(false);

    detector_ = new DetectorOcioso(this);
    // The same timer object as the detector's, not a second one: changing its interval or stopping
    // it here acts on the detection itself.
    TimerOcioso = detector_->TimerOcioso;
    connect(detector_, &DetectorOcioso::ocioso, this, [this] { guarded([this] { TimerOciosoTimer(); }); });
    cronoTimer = new QTimer(this);
    cronoTimer->setObjectName(QStringLiteral("cronoTimer"));
    cronoTimer->setInterval(1000);
    connect(cronoTimer, &QTimer::timeout, this, [this] { guarded([this] { cronoTimerTimer(); }); });

    auto* corpo = new QWidget(this);
    auto* h = new QHBoxLayout(corpo);
    auto* barra = new QVBoxLayout;
    B_Logoff = new QPushButton(corpo);
    B_Logoff->setObjectName(QStringLiteral("B_Logoff"));
    B_Voltar = new QPushButton(corpo);
    B_Voltar->setObjectName(QStringLiteral("B_Voltar"));
    for (QPushButton* b : {B_Logoff, B_Voltar}) {
        b->setMinimumSize(110, 60);
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
    }
    barra->addStretch(1);
    h->addLayout(barra);

    auto* direita = new QVBoxLayout;
    lblTitulo = new QLabel(corpo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: bold; color: #b00000;"));
    direita->addWidget(lblTitulo);

    auto* grades = new QHBoxLayout;
    // Returns the scroll area and hands its grid layout back through the reference. The horizontal
    // bar stays off because the tiles ignore their text width and share whatever width the area
    // has.
    auto criaGrade = [corpo](const char* nome, QGridLayout*& layout) {
        auto* area = new QScrollArea(corpo);
        area->setObjectName(QLatin1String(nome));
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* conteudo = new QWidget(area);
        layout = new QGridLayout(conteudo);
        layout->setAlignment(Qt::AlignTop);
        area->setWidget(conteudo);
        return area;
    };
    DBCtrlGrid1 = criaGrade("DBCtrlGrid1", gradeCategorias_);
    DBCtrlGrid2 = criaGrade("DBCtrlGrid2", gradeMotivos_);
    grades->addWidget(DBCtrlGrid1, 2);
    auto* motivos = new QVBoxLayout;
    lblCronometro = new QLabel(QStringLiteral("00:00:00"), corpo);
    lblCronometro->setObjectName(QStringLiteral("lblCronometro"));
    lblCronometro->setAlignment(Qt::AlignCenter);
    lblCronometro->setStyleSheet(QStringLiteral("font-size: 40px; font-weight: bold;"));
    motivos->addWidget(lblCronometro);
    motivos->addWidget(DBCtrlGrid2, 1);
    grades->addLayout(motivos, 3);
    direita->addLayout(grades, 1);

    auto* rodape = new QGridLayout;
    auto rotulo = [corpo](const char* nome) {
        auto* l = new QLabel(corpo);
        l->setObjectName(QLatin1String(nome));
        l->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
        return l;
    };
    lblLinhaProducao = rotulo("lblLinhaProducao");
    lblEstacaoTrabalho = rotulo("lblEstacaoTrabalho");
    lblOperador = rotulo("lblOperador");
    DESCRICAO_LINHA_PRODUCAO = rotulo("DESCRICAO_LINHA_PRODUCAO");
    DESCRICAO_ESTACAO_TRABALHO = rotulo("DESCRICAO_ESTACAO_TRABALHO");
    OPERADOR = rotulo("OPERADOR");
    rodape->addWidget(lblLinhaProducao, 0, 0);
    rodape->addWidget(lblEstacaoTrabalho, 0, 1);
    rodape->addWidget(lblOperador, 0, 2);
    rodape->addWidget(DESCRICAO_LINHA_PRODUCAO, 1, 0);
    rodape->addWidget(DESCRICAO_ESTACAO_TRABALHO, 1, 1);
    rodape->addWidget(OPERADOR, 1, 2);
    direita->addLayout(rodape);
    h->addLayout(direita, 1);
    layoutPrincipal()->addWidget(corpo, 1);

    connect(B_Logoff, &QPushButton::clicked, this, [this] { guarded([this] { B_LogoffClick(); }); });
    connect(B_Voltar, &QPushButton::clicked, this, [this] { guarded([this] { B_VoltarClick(); }); });
    // Needs every button and label above to exist, since it sets their texts. The class name is
    // spelled out because a virtual call in a constructor does not reach a derived class anyway.
    TF_ControleParadaProducao::retranslateUi();
    FormCreate();
}

TF_ControleParadaProducao::~TF_ControleParadaProducao()
{
    // Done here, while the window is still whole; the detector is its child and would otherwise be
    // destroyed only later, by the QObject base.
    detector_->remove();
}

void TF_ControleParadaProducao::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Controle Parada Produção"));
    B_Logoff->setText(tr("&Logoff"));
    B_Logoff->setToolTip(tr("Logoff na aplicação"));
    B_Voltar->setText(tr("&Voltar"));
    lblTitulo->setText(tr("Estação de Trabalho Parada"));
    lblLinhaProducao->setText(tr("Linha de Produção"));
    lblEstacaoTrabalho->setText(tr("Estação de Trabalho"));
    lblOperador->setText(tr("Operador"));
}

void TF_ControleParadaProducao::FormCreate()
{
    TF_Single_Form5::FormCreate();
    vIdTabelaPCP = 0;
}

bool TF_ControleParadaProducao::monitorando() const
{
    return detector_->instalado();
}

// Starts the control for a program and line. The detector is installed whether or not an open stop
// is found, and a resumed stop skips abreParada because its record already exists.
void TF_ControleParadaProducao::gerenciarParada(TPrograma programa, double linhaProducaoDefault)
{
    nomeTerminal = NomeTerminal().trimmed();
    programaAtivo = programa;
    vIdLinhaProducaoAtiva = linhaProducaoDefault;
    // The interval does double duty: it is the idle time allowed and also the amount
    // TimerOciosoTimer subtracts to find when the stop began.
    TimerOcioso->setInterval(IntervaloOcioso(ControleParada::TempoOcioso(EmpresaAtual())));
    std::optional<RegistroParada> aberta = ControleParada::ParadaAberta(nomeTerminal);
    detector_->instala();
    if (!aberta)
        return;
    parada_ = *aberta;
    ControleParada::AtualizaOperador(parada_, UsuarioBanco());
    vUltimaCategoriaParadaSelecionada = 0;
    vUltimoMotivoParadaSelecioado = 0;
    // Taken from the stored record, so the chronometer goes on from the real start of the stop and
    // not from this opening.
    dataInicial = parada_.dataHoraInicio;
    // Shown once the caller (the board's opening) has finished.
    QTimer::singleShot(0, this, [this] { guarded([this] { mostraParada(); }); });
}

// A change of line also counts as operator activity. The new line is used the next time abreParada
// looks for an active order.
void TF_ControleParadaProducao::atualizaLinhaProducao(double novaLinha)
{
    vIdLinhaProducaoAtiva = novaLinha;
    detector_->atividade();
}

void TF_ControleParadaProducao::setIdTabelaPCP(double idTabelaPCP)
{
    vIdTabelaPCP = idTabelaPCP;
}

void TF_ControleParadaProducao::registraAtividade()
{
    detector_->atividade();
}

void TF_ControleParadaProducao::encerraMonitoramento()
{
    detector_->remove();
}

// Opens a stop for inactivity. The timer is halted first so it does not fire again during the
// modal window, and nothing more happens if a stop is already on screen.
void TF_ControleParadaProducao::TimerOciosoTimer()
{
    TimerOcioso->stop();
    if (isVisible())
        return;
    // The stop began when activity ceased, not when the timer fired: with an interval of 600000 ms
    // and a server time of 10:30:00, dataInicial becomes 10:20:00.
    dataInicial = DataHoraServidor().addMSecs(-qint64(TimerOcioso->interval()));
    abreParada(false);
}

// A stop declared by the operator starts now, and a missing order is announced; the idle path
// passes false and stays silent.
void TF_ControleParadaProducao::ativaParadaProducao()
{
    dataInicial = DataHoraServidor();
    abreParada(true);
}

// Expects dataInicial to be set by the caller. Without an active order, or when the insertion
// throws, it returns with no window shown and parada_ unchanged.
void TF_ControleParadaProducao::abreParada(bool avisa)
{
    const std::optional<OPAtiva> op = ControleParada::PesquisaOPAtiva(
        programaAtivo, nomeTerminal, vIdLinhaProducaoAtiva, vIdTabelaPCP, DataHoraServidor());
    if (!op) {
        if (avisa)
            QMessageBox::warning(donoMensagens(this), windowTitle(),
                                 tr("ATENÇÃO! Não existe Ordem de Produção Ativa."));
        return;
    }
    try {
        parada_ = ControleParada::InserirParada(programaAtivo, *op, nomeTerminal, dataInicial, UsuarioBanco(),
                                                EmpresaAtual());
    } catch (const std::exception&) {
        QMessageBox::warning(donoMensagens(this), windowTitle(), tr("Erro na inserção da Parada!"));
        return;
    }
    // Nothing is picked yet for the new stop; 0 is the value FormCloseQuery refuses.
    vUltimaCategoriaParadaSelecionada = 0;
    vUltimoMotivoParadaSelecioado = 0;
    mostraParada();
}

void TF_ControleParadaProducao::mostraParada()
{
    if (isVisible() || parada_.id == 0)
        return;
    // These flags are reset before exec because showEvent runs inside it: with preparada_ still
    // true from the previous stop, FormShow would be skipped and the old tiles and footer would
    // remain. exec returns only once the window has closed, so callers of this method wait until
    // then.
    fechando_ = false;
    saindoPorLogoff_ = false;
    preparada_ = false;
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TF_ControleParadaProducao::showEvent(QShowEvent* e)
{
    TF_Single_Form5::showEvent(e);
    // Set up once per stop shown: a re-show by the window manager keeps the operator's pick.
    if (preparada_)
        return;
    // Set before FormShow runs, so another show event arriving meanwhile does not fill the grids
    // twice.
    preparada_ = true;
    guarded([this] { FormShow(); });
}

void TF_ControleParadaProducao::FormShow()
{
    preencheCategorias();
    atualizaRodape();
    // Called once directly, as the timer's first tick comes only after a second.
    cronoTimerTimer();
    cronoTimer->start();
}

void TF_ControleParadaProducao::atualizaRodape()
{
    DESCRICAO_LINHA_PRODUCAO->setText(parada_.descricaoLinhaProducao);
    DESCRICAO_ESTACAO_TRABALHO->setText(parada_.descricaoEstacaoTrabalho);
    OPERADOR->setText(parada_.operador);
}

void TF_ControleParadaProducao::cronoTimerTimer()
{
    // Both ends come from the server's clock, and a start later than now counts as zero. For 3725
    // seconds the parts are 1, 2 and 5, shown as 01:02:05. Hours do not wrap at 24; they simply
    // grow wider past 99.
    qint64 s = qMax<qint64>(0, dataInicial.secsTo(DataHoraServidor()));
    lblCronometro->setText(QStringLiteral("%1:%2:%3")
                               .arg(s / 3600, 2, 10, QLatin1Char('0'))
                               .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                               .arg(s % 60, 2, 10, QLatin1Char('0')));
}

void TF_ControleParadaProducao::preencheCategorias()
{
    limpaGrade(gradeCategorias_);
    // The old tiles are about to be deleted, so the pointer must be dropped before a click handler
    // could repaint through it.
    categoriaMarcada_ = nullptr;
    vUltimaCategoriaParadaSelecionada = 0;
    const std::vector<ItemParada> categorias = ControleParada::Categorias();
    int linha = 0;
    for (const ItemParada& c : categorias) {
        QPushButton* b = bloco(DBCtrlGrid1->widget(), QStringLiteral("categoria_%1").arg(c.id), c.descricao, 24);
        gradeCategorias_->addWidget(b, linha++, 0);
        // Copied for the handler, because c refers into a local vector that is gone by the time of
        // a click.
        const double id = c.id;
        connect(b, &QPushButton::clicked, this, [this, b, id] {
            guarded([&] {
                if (categoriaMarcada_ && categoriaMarcada_ != b)
                    pintaBloco(categoriaMarcada_, kCorBloco);
                categoriaMarcada_ = b;
                efeitoBotoes(b);
                vUltimaCategoriaParadaSelecionada = id;
                // Refills the reasons and clears the picked one, so a reason never outlives a
                // click on a category.
                preencheMotivos(id);
            });
        });
    }
    // Shows the first category's reasons without selecting it: the category stays 0 until its tile
    // is clicked. With no categories, 0 leaves the reasons grid empty.
    preencheMotivos(categorias.empty() ? 0 : categorias.front().id);
}

void TF_ControleParadaProducao::preencheMotivos(double idCategoria)
{
    limpaGrade(gradeMotivos_);
    motivoMarcado_ = nullptr;
    vUltimoMotivoParadaSelecioado = 0;
    if (idCategoria == 0)
        return;
    int i = 0;
    for (const ItemParada& m : ControleParada::Motivos(idCategoria)) {
        QPushButton* b = bloco(DBCtrlGrid2->widget(), QStringLiteral("motivo_%1").arg(m.id), m.descricao, 18);
        // Three to a row, filled left to right: the fifth reason has i = 4 and lands in row 1,
        // column 1.
        gradeMotivos_->addWidget(b, i / 3, i % 3);
        ++i;
        const double id = m.id;
        connect(b, &QPushButton::clicked, this, [this, b, id] {
            guarded([&] {
                if (motivoMarcado_ && motivoMarcado_ != b)
                    pintaBloco(motivoMarcado_, kCorBloco);
                motivoMarcado_ = b;
                efeitoBotoes(b);
                vUltimoMotivoParadaSelecioado = id;
            });
        });
    }
}

void TF_ControleParadaProducao::efeitoBotoes(QWidget* botao)
{
    if (!botao)
        return;
    pintaBloco(botao, kCorBrilho);
    // A tile can be deleted within the 120 ms, for instance when another category refills the
    // reasons; the guarded pointer then turns null and the repaint is skipped.
    QPointer<QWidget> alvo(botao);
    QTimer::singleShot(120, this, [alvo] {
        if (alvo)
            pintaBloco(alvo, kCorEscolha);
    });
}

// Decides whether the window may close and, when it may, ends the stop in the database. A logoff
// passes at once, without ending the stop or asking for a reason.
bool TF_ControleParadaProducao::FormCloseQuery()
{
    if (saindoPorLogoff_)
        return true;
    if (vUltimaCategoriaParadaSelecionada == 0 || vUltimoMotivoParadaSelecioado == 0) {
        QMessageBox::warning(this, windowTitle(), tr("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        return false;
    }
    try {
        ControleParada::EncerraParada(parada_, parada_.operador, DataHoraServidor(), vUltimoMotivoParadaSelecioado);
    } catch (const std::exception&) {
        // Stopped before the message, whose own event loop would otherwise keep the chronometer
        // running behind it.
        cronoTimer->stop();
        QMessageBox::critical(this, windowTitle(), tr("Erro ao gravar o motivo da parada!"));
        return true;
    }
    cronoTimer->stop();
    return true;
}

// The base done hides the dialog and ends exec, so returning before it keeps the window open.
// fechando_ covers only the time of the question: a second close arriving while a message is open
// is ignored instead of asking again.
void TF_ControleParadaProducao::done(int r)
{
    if (fechando_)
        return; // a close already in progress (its question is open)
    fechando_ = true;
    bool fecha = true;
    guarded([&] { fecha = FormCloseQuery(); });
    fechando_ = false;
    if (!fecha)
        return;
    cronoTimer->stop();
    // Cleared only after FormCloseQuery has used it. With id 0, mostraParada refuses to show the
    // window until a new stop is opened or resumed.
    parada_ = RegistroParada();
    TF_Single_Form5::done(r);
}

void TF_ControleParadaProducao::B_VoltarClick()
{
    // Goes through done like other closings, so the reason is still required.
    close();
}

void TF_ControleParadaProducao::B_LogoffClick()
{
    if (QMessageBox::warning(this, windowTitle(), tr("Confirma o Logoff da Aplicação?"),
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Read by FormCloseQuery inside the done call below, then reset so that the next stop shown
    // asks for its reason again.
    saindoPorLogoff_ = true;
    // Detection ends before the window closes, so inactivity cannot open a new stop while the
    // session is being shut down.
    detector_->remove();
    done(QDialog::Rejected);
    saindoPorLogoff_ = false;
    // After the stop window's own loop has ended.
    QTimer::singleShot(0, qApp, [] {
        if (logoff())
            logoff()();
        else
            logoffPadrao();
    });
}

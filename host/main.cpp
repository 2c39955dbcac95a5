// Stand-in for the suite's host application: opens the database, writes its connection parameters as session
// rows, loads the module and calls its exports in the order of the host contract.
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/FiltroMensagens.h"
#include "platform/Query.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QKeyEvent>
#include <QLibrary>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{

using DBSyncFn = void (*)(void*, void*, void*);
using ExFn = void (*)(void*, unsigned char);
using ExitFn = void (*)();

void escreveSessao(QSqlDatabase& db, const Dialect& dialect, const QString& url, int idioma, int empresa)
{
    // The two lists are matched by position: a name added to one needs its value at the same place
    // in the other.
    QStringList nomes;
    QStringList valores;
    const QUrl u(url);
    nomes << QStringLiteral("SERVER NAME") << QStringLiteral("USER NAME") << QStringLiteral("DEFAULT COMPANY")
          << QStringLiteral("LANGUAGE");
    valores << (url.startsWith(QLatin1String("sqlite:")) ? url.mid(7) : u.host() + u.path())
            << (u.userName().isEmpty() ? qEnvironmentVariable("USER", QStringLiteral("VALTA")) : u.userName())
            << QString::number(empresa) << QString::number(idioma);
    // Rows an earlier session of this connection left behind are not ours to hand over (the view shows this
    // session's rows only).
    Query(db, dialect, QStringLiteral("DELETE FROM valta.valta_session")).exec();
    // The password of the connection is never written into the session table.
    for (int i = 0; i < nomes.size(); ++i) {
        // The company and the language travel as text in C_VALUE; N_VALUE holds only the row's
        // position, 1 to 4.
        Query q(db, dialect,
                QStringLiteral("INSERT INTO valta.valta_session (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :V)"));
        q.bind(QStringLiteral("N"), QStringLiteral("*BDE*") + nomes[i])
            .bind(QStringLiteral("C"), valores[i])
            .bind(QStringLiteral("V"), i + 1)
            .exec();
    }
}

// The operator's steps in command-line order: (true, "NAME=TEXT") for --type, (false, NAME) for --press.
std::vector<std::pair<bool, QString>> passosOperador(const QStringList& argumentos)
{
    // The arguments are scanned by hand because QCommandLineParser returns the values per option,
    // which loses the order between a --press and a --type. The scan starts at 1 to pass over the
    // program name.
    std::vector<std::pair<bool, QString>> passos;
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        for (const auto& [opcao, digita] :
             {std::pair{QStringLiteral("--press"), false}, std::pair{QStringLiteral("--type"), true}}) {
            // Advancing i consumes the value, so it is not read again as an option. The reference
            // a still points at the option itself, so the second turn of the inner loop does not
            // look at the value.
            if (a == opcao && i + 1 < argumentos.size())
                passos.emplace_back(digita, argumentos[++i]);
            else if (a.startsWith(opcao + u'='))
                passos.emplace_back(digita, a.mid(opcao.size() + 1));
        }
    }
    return passos;
}

// --type NAME=TEXT: the field takes the focus, gets the text as typed and is left with Tab, so its exit handling
// runs as when an operator moves on.
void digitaCampo(const QString& passo)
{
    // Only the first equals sign separates the name from the text, so "Edit3=a=b" types "a=b" into
    // Edit3.
    const QString nome = passo.section(u'=', 0, 0);
    const QString texto = passo.section(u'=', 1);
    // An active modal window blocks input to the others, so it is then the only one searched, as
    // an operator could reach nothing else.
    QWidget* modal = QApplication::activeModalWidget();
    const QList<QWidget*> janelas = modal ? QList<QWidget*>{modal} : QApplication::topLevelWidgets();
    for (QWidget* w : janelas) {
        // A line edit, or the edit inside a spin box.
        QWidget* alvo = w->isVisible() ? w->findChild<QWidget*>(nome) : nullptr;
        // The name may belong to the line edit itself or to a widget around it, such as a spin
        // box; alvo keeps the named widget and campo the edit that holds the text.
        auto* campo = qobject_cast<QLineEdit*>(alvo);
        if (!campo && alvo)
            campo = alvo->findChild<QLineEdit*>();
        // A field that is hidden, disabled or read-only does not end the search; the next window
        // may have a usable one of the same name.
        if (!campo || !alvo->isVisible() || !alvo->isEnabled() || campo->isReadOnly())
            continue;
        alvo->window()->activateWindow();
        alvo->setFocus(Qt::TabFocusReason);
        // With the old content selected, the first character typed replaces it. When the text is
        // empty no key is sent, so the content stays and the field is merely left.
        campo->selectAll();
        for (const QChar c : texto) {
            // The key code is 0 because a line edit inserts the event's text, whatever the code.
            // The events go to the named widget, so a spin box handles them as its own typing.
            // sendEvent returns after delivery, which allows the event to live on the stack.
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &tecla);
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(alvo, &tab);
        // If Tab did not move the focus, the loop below moves it by hand to the next visible,
        // enabled widget that accepts Tab. The focus chain is a ring, so coming back to alvo ends
        // the search, and the inner edit is passed over because focusing it would not leave the
        // field.
        const auto focado = [alvo, campo] { return alvo->hasFocus() || campo->hasFocus(); };
        for (QWidget* proximo = alvo->nextInFocusChain(); focado() && proximo != alvo;
             proximo = proximo->nextInFocusChain())
            if (proximo != campo && proximo->isVisible() && proximo->isEnabled() &&
                (proximo->focusPolicy() & Qt::TabFocus))
                proximo->setFocus(Qt::TabFocusReason);
        return;
    }
    std::fprintf(stderr, "pesagem-host: no editable field %s\n", qPrintable(nome));
}

// --window-size WxH, read before the application exists: the platform's screen is chosen then.
QSize tamanhoJanela(int argc, char** argv)
{
    // Each side takes three to five digits: 1024x768 passes, while 99x768 is refused and ends the
    // program with code 2. The first --window-size on the command line decides.
    static const QRegularExpression formato(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$"));
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        QString valor;
        if (a == QLatin1String("--window-size") && i + 1 < argc)
            valor = QString::fromLocal8Bit(argv[i + 1]);
        else if (a.startsWith(QLatin1String("--window-size=")))
            valor = a.mid(14);
        else
            continue;
        const QRegularExpressionMatch m = formato.match(valor);
        if (!m.hasMatch()) {
            std::fprintf(stderr, "pesagem-host: --window-size wants WIDTHxHEIGHT, e.g. 1024x768\n");
            std::exit(2);
        }
        return {m.captured(1).toInt(), m.captured(2).toInt()};
    }
    // A default QSize is invalid, which is how main tells that no size was asked for.
    return {};
}

// A terminal's screen: the headless platforms get a virtual screen of that size, so the module's windows maximize
// to it as on the terminal; on a real display the windows are kept within it.
void preparaTela(const QSize& tamanho, QTemporaryFile& configuracao)
{
    // Only the bare platform names are matched, so a value that already carries its own arguments
    // is left as it stands.
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (plataforma == QLatin1String("offscreen")) {
        configuracao.open();
        configuracao.write(QStringLiteral("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"terminal\", "
                                          "\"width\": %1, \"height\": %2}]}")
                               .arg(tamanho.width())
                               .arg(tamanho.height())
                               .toUtf8());
        // Closing flushes the text so that the platform plugin can read it by name. The file
        // itself is removed only when the QTemporaryFile is destroyed, which is why the caller
        // owns it.
        configuracao.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configuracao.fileName()));
    } else if (plataforma == QLatin1String("vnc")) {
        qputenv("QT_QPA_PLATFORM",
                QStringLiteral("vnc:size=%1x%2").arg(tamanho.width()).arg(tamanho.height()).toUtf8());
    }
}

// Installed on the application, this filter sees the events of every widget and caps a window's
// maximum size as it is shown, so dialogs opened later by the module are covered without being
// known here.
class LimiteJanelas : public QObject
{
public:
    explicit LimiteJanelas(const QSize& tamanho) : tamanho_(tamanho) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The isWidgetType test makes the cast valid, and isWindow leaves child widgets with their
        // own limits.
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            static_cast<QWidget*>(o)->setMaximumSize(tamanho_);
        // Returning false lets the event continue to its widget; true would swallow it.
        return false;
    }

private:
    QSize tamanho_;
};

} // namespace

int main(int argc, char** argv)
{
    // The size is needed before QApplication is constructed, because the platform variable is read
    // there. The temporary file is declared in main so that it outlasts the application object.
    const QSize tamanho = tamanhoJanela(argc, argv);
    QTemporaryFile configuracaoTela;
    if (tamanho.isValid())
        preparaTela(tamanho, configuracaoTela);
    QApplication app(argc, argv);
    filtrarAvisosDaPlataforma();
    LimiteJanelas limite(tamanho);
    // The offscreen and VNC platforms already received a screen of the right size, so the filter
    // is needed only on other displays.
    if (tamanho.isValid() && !QGuiApplication::platformName().startsWith(QLatin1String("offscreen")) &&
        QGuiApplication::platformName() != QLatin1String("vnc"))
        app.installEventFilter(&limite);
    QApplication::setApplicationName(QStringLiteral("pesagem-host"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Host of the deboning-weighing module"));
    p.addHelpOption();
    const QString defaultDb =
        QStringLiteral("sqlite:") + QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                        .filePath(QStringLiteral("pesagem-desossa"));
    QCommandLineOption db(QStringLiteral("db"), QStringLiteral("Database URL (sqlite:DIR or postgresql://...)."),
                          QStringLiteral("URL"), defaultDb);
    QCommandLineOption language(QStringLiteral("language"), QStringLiteral("UI language: 1 pt, 2 es, 3 en."),
                                QStringLiteral("N"), QStringLiteral("1"));
    QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Current company."), QStringLiteral("N"),
                               QStringLiteral("1"));
    QCommandLineOption modal(QStringLiteral("modal"), QStringLiteral("Open the board modally (with clock check)."));
    QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                 QStringLiteral("Close the windows and call LibExit after MS milliseconds."),
                                 QStringLiteral("MS"));
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save a PNG of the top window just before quitting."),
                                  QStringLiteral("FILE"));
    QCommandLineOption module(QStringLiteral("module"), QStringLiteral("Path of the module library."),
                              QStringLiteral("FILE"), QStringLiteral(PESAGEM_MODULE_DEFAULT));
    QCommandLineOption press(QStringLiteral("press"),
                             QStringLiteral("Press the button named NAME in the module's windows after the board opens "
                                            "(as an operator would; e.g. btnIniciar opens the station, then "
                                            "SpeedButton10 opens the weighing). Repeatable."),
                             QStringLiteral("NAME"));
    QCommandLineOption pressAfter(QStringLiteral("press-after"),
                                  QStringLiteral("Milliseconds before each --press (1000)."), QStringLiteral("MS"),
                                  QStringLiteral("1000"));
    // The value was already taken by tamanhoJanela; the option is declared here so that the parser
    // accepts it and lists it in the help.
    QCommandLineOption windowSize(QStringLiteral("window-size"),
                                  QStringLiteral("The terminal's screen, e.g. 1024x768: the windows open as on it."),
                                  QStringLiteral("WxH"));
    QCommandLineOption type(QStringLiteral("type"),
                            QStringLiteral("Type TEXT into the field named NAME and leave it, as an operator would "
                                           "(e.g. Edit3=1001 enters a product). Repeatable; runs in order with "
                                           "--press."),
                            QStringLiteral("NAME=TEXT"));
    p.addOptions({db, language, company, modal, quitAfter, screenshot, module, press, pressAfter, windowSize, type});
    // For --help, an unknown option or a missing value, process ends the program here, before the
    // module is loaded or the database opened.
    p.process(app);

    // The QLibrary destructor does not unload the library, so the resolved functions stay usable
    // for the rest of the process.
    QLibrary lib(p.value(module));
    if (!lib.load()) {
        std::fprintf(stderr, "pesagem-host: %s\n", qPrintable(lib.errorString()));
        return 2;
    }
    // resolve finds exports by their plain names and the casts are not checked by the compiler, so
    // DBSyncFn, ExFn and ExitFn have to match the module's signatures. A missing export gives a
    // null pointer and ends the host with code 2, before any database work.
    auto dbsync = reinterpret_cast<DBSyncFn>(lib.resolve("DBSync"));
    auto ex = reinterpret_cast<ExFn>(lib.resolve("Ex_F_PesagemDesossa"));
    auto libExit = reinterpret_cast<ExitFn>(lib.resolve("LibExit"));
    if (!dbsync || !ex || !libExit) {
        std::fprintf(stderr, "pesagem-host: module lacks its exports\n");
        return 2;
    }

    // Several paths end the session: the quit timer, the return from the event loop, the modal
    // call and the exception handler. The flag is set before the call, so LibExit runs at most
    // once whichever comes first.
    bool exited = false;
    auto sair = [&] {
        if (!exited) {
            exited = true;
            libExit();
        }
    };
    try {
        QSqlDatabase conn = openConnection(p.value(db), QStringLiteral("host"));
        auto dialect = Dialect::forDriver(conn.driverName());
        // The session rows and the company are in place before DBSync, since the module adopts the
        // session as it finds it. DBSync gets the address of conn, so conn has to stay in scope
        // while the module works.
        escreveSessao(conn, *dialect, p.value(db), p.value(language).toInt(), p.value(company).toInt());
        // The host's session works for the chosen company; the module adopts the session as it stands.
        setEmpresaSessao(conn, p.value(company).toInt());
        dbsync(nullptr, &conn, nullptr);

        // Each --press waits its own interval after the previous one, so a press can act in a window the
        // previous one opened.
        int instante = 0;
        for (const auto& [digita, nome] : passosOperador(app.arguments())) {
            // The delays add up from this point, not from the moment the board appears: with
            // --press-after 500, three steps are due at 500, 1000 and 1500 ms. They fire only once
            // an event loop runs, be it app.exec or that of a modal window.
            instante += p.value(pressAfter).toInt();
            if (digita) {
                // The text is copied into the lambda because the list of steps no longer exists
                // when the timer fires.
                QTimer::singleShot(instante, &app, [texto = nome] { digitaCampo(texto); });
                continue;
            }
            QTimer::singleShot(instante, &app, [nome] {
                QWidget* alvo = QApplication::activeModalWidget();
                QList<QWidget*> janelas = alvo ? QList<QWidget*>{alvo} : QApplication::topLevelWidgets();
                // The first window with a visible, enabled button of that name gets the click, and
                // the search stops there.
                for (QWidget* w : janelas) {
                    auto* b = w->isVisible() ? w->findChild<QAbstractButton*>(nome) : nullptr;
                    if (b && b->isVisible() && b->isEnabled()) {
                        // Queued, so a modal window the press opens runs its own loop outside this timer.
                        QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
                        return;
                    }
                }
                std::fprintf(stderr, "pesagem-host: no enabled button %s\n", qPrintable(nome));
            });
        }
        if (p.isSet(quitAfter)) {
            const QString shot = p.value(screenshot);
            // This delay also counts from now, so it must exceed the sum of the step intervals for
            // all steps to run first. The name of the image is copied because it belongs to this
            // block; the other captures are locals of main, which is still running when the timer
            // fires.
            QTimer::singleShot(p.value(quitAfter).toInt(), &app, [&, shot] {
                if (!shot.isEmpty()) {
                    // The picture shows the active modal window, or else the active window, or
                    // else the visible window with the largest area.
                    QWidget* top = QApplication::activeModalWidget();
                    if (!top)
                        top = QApplication::activeWindow();
                    if (!top) {
                        for (QWidget* w : QApplication::topLevelWidgets())
                            if (w->isVisible() && (!top || w->width() * w->height() > top->width() * top->height()))
                                top = w;
                    }
                    if (top && !top->grab().save(shot))
                        std::fprintf(stderr, "pesagem-host: cannot write %s\n", qPrintable(shot));
                    else if (!top)
                        std::fprintf(stderr, "pesagem-host: no window to capture\n");
                }
                for (QWidget* w : QApplication::topLevelWidgets())
                    w->close();
                // If a modal window is still active after the round of closing, it is asked to
                // close once more, so that its loop can end.
                if (QWidget* m = QApplication::activeModalWidget())
                    m->close();
                // In modal mode the timer fires while ex is still on the call stack, so LibExit is
                // left to the code after ex returns. Otherwise the module is ended here, and then
                // the event loop.
                if (!p.isSet(modal)) {
                    sair();
                    QApplication::quit();
                }
            });
        }
        // The modal call keeps main inside ex and the timers run in the window's own loop, so
        // app.exec is not needed on this path.
        if (p.isSet(modal)) {
            ex(nullptr, 1);
            sair();
            return 0;
        }
        ex(nullptr, 0);
        const int rc = app.exec();
        // When the operator closes the last window, Qt ends the loop by default and LibExit is
        // called here; after the quit timer this call does nothing.
        sair();
        return rc;
    } catch (const std::exception& e) {
        // An exception ends the host with code 1, apart from the 2 used for a bad window size or
        // an unusable module.
        std::fprintf(stderr, "pesagem-host: %s\n", e.what());
        sair();
        return 1;
    }
}

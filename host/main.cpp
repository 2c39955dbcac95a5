// Stand-in for the suite's host application: opens the database, writes its connection parameters as session
// rows, loads the module and calls its exports in the order of the host contract.
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Query.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLibrary>
#include <QScreen>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace
{

using DBSyncFn = void (*)(void*, void*, void*);
using ExFn = void (*)(void*, unsigned char);
using ExitFn = void (*)();

void escreveSessao(QSqlDatabase& db, const Dialect& dialect, const QString& url, int idioma, int empresa)
{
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
        Query q(db, dialect,
                QStringLiteral("INSERT INTO valta.valta_session (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :V)"));
        q.bind(QStringLiteral("N"), QStringLiteral("*BDE*") + nomes[i])
            .bind(QStringLiteral("C"), valores[i])
            .bind(QStringLiteral("V"), i + 1)
            .exec();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
    QCommandLineOption pressAfter(QStringLiteral("press-after"), QStringLiteral("Milliseconds before each --press (1000)."),
                                  QStringLiteral("MS"), QStringLiteral("1000"));
    p.addOptions({db, language, company, modal, quitAfter, screenshot, module, press, pressAfter});
    p.process(app);

    QLibrary lib(p.value(module));
    if (!lib.load()) {
        std::fprintf(stderr, "pesagem-host: %s\n", qPrintable(lib.errorString()));
        return 2;
    }
    auto dbsync = reinterpret_cast<DBSyncFn>(lib.resolve("DBSync"));
    auto ex = reinterpret_cast<ExFn>(lib.resolve("Ex_F_PesagemDesossa"));
    auto libExit = reinterpret_cast<ExitFn>(lib.resolve("LibExit"));
    if (!dbsync || !ex || !libExit) {
        std::fprintf(stderr, "pesagem-host: module lacks its exports\n");
        return 2;
    }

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
        escreveSessao(conn, *dialect, p.value(db), p.value(language).toInt(), p.value(company).toInt());
        dbsync(nullptr, &conn, nullptr);

        // Each --press waits its own interval after the previous one, so a press can act in a window the
        // previous one opened.
        int instante = 0;
        for (const QString& nome : p.values(press)) {
            instante += p.value(pressAfter).toInt();
            QTimer::singleShot(instante, &app, [nome] {
                QWidget* alvo = QApplication::activeModalWidget();
                QList<QWidget*> janelas = alvo ? QList<QWidget*>{alvo} : QApplication::topLevelWidgets();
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
            QTimer::singleShot(p.value(quitAfter).toInt(), &app, [&, shot] {
                if (!shot.isEmpty()) {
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
                if (QWidget* m = QApplication::activeModalWidget())
                    m->close();
                if (!p.isSet(modal)) {
                    sair();
                    QApplication::quit();
                }
            });
        }
        if (p.isSet(modal)) {
            ex(nullptr, 1);
            sair();
            return 0;
        }
        ex(nullptr, 0);
        const int rc = app.exec();
        sair();
        return rc;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pesagem-host: %s\n", e.what());
        sair();
        return 1;
    }
}

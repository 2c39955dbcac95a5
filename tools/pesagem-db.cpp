// Creates or upgrades the suite's tables that the module uses, and loads the demo plant.
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/Schema.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

// Draws the demo plant's logo in memory and returns it as PNG bytes, so loading the demo needs no
// image file. It draws text with fonts, which Qt allows only once the QGuiApplication in main
// exists.
QByteArray logoDemo()
{
    QImage img(240, 96, QImage::Format_ARGB32);
    // A QImage built from a size starts with undefined pixels, so the background is filled before
    // anything is painted.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1b, 0x6e, 0x3a));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(8, 8, 80, 80));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 30, QFont::Bold));
    p.drawText(QRect(8, 8, 80, 80), Qt::AlignCenter, QStringLiteral("VV"));
    p.setPen(QColor(0x1b, 0x6e, 0x3a));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold));
    p.drawText(QRect(96, 8, 140, 80), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Vale\nVerde"));
    // The painter must let go of the image before the image is saved.
    p.end();
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}

} // namespace

// Parses the command line, opens the database and either reports the schema version or migrates
// it, then loads the demo if asked. The exit status is 0 on success, 1 for an exception, 2 for a
// wrong command line and 3 when the demo is refused.
int main(int argc, char** argv)
{
    // Qt reads this variable while the application object is built, so it is set first. A platform
    // chosen by the user is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pesagem-db"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Creates or upgrades the module's database.\n  pesagem-db init --db URL [--demo | --demo=plant]\n"
        "  pesagem-db version --db URL"));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("command"), QStringLiteral("init | version"));
    QCommandLineOption db(QStringLiteral("db"), QStringLiteral("sqlite:DIR or postgresql://user@host:port/db"),
                          QStringLiteral("URL"));
    QCommandLineOption demo(QStringLiteral("demo"),
                            QStringLiteral("Load demo data: small (default) or plant (a year, about a million "
                                           "weighings)."),
                            QStringLiteral("SIZE"));
    p.addOptions({db, demo});
    // "--demo" alone means the small plant.
    QStringList args = app.arguments();
    // The option is declared with a value, so a bare "--demo" would swallow the next argument. As
    // a result the size needs the equals sign: "init --demo plant" becomes "--demo=small" plus a
    // second positional argument, and ends with the usage text.
    for (QString& a : args)
        if (a == QLatin1String("--demo"))
            a = QStringLiteral("--demo=small");
    p.process(args);
    const QStringList pos = p.positionalArguments();
    if (pos.size() != 1 || !p.isSet(db)) {
        std::fprintf(stderr, "%s", qPrintable(p.helpText()));
        return 2;
    }
    try {
        QSqlDatabase conn = openConnection(p.value(db), QStringLiteral("pesagem-db"));
        auto dialect = Dialect::forDriver(conn.driverName());
        if (pos[0] == QLatin1String("version")) {
            std::printf("%d (latest %d)\n", schemaVersion(conn, *dialect), latestSchemaVersion());
            return 0;
        }
        if (pos[0] != QLatin1String("init")) {
            std::fprintf(stderr, "unknown command %s\n", qPrintable(pos[0]));
            return 2;
        }
        const int before = schemaVersion(conn, *dialect);
        // Kept out of the printf call because C++ does not fix the order in which arguments are
        // evaluated, and the second version must be read after the migration.
        const int ran = migrate(conn, *dialect);
        std::printf("schema %d -> %d (%d migrations)\n", before, schemaVersion(conn, *dialect), ran);
        if (p.isSet(demo)) {
            const QString size = p.value(demo);
            if (size != QLatin1String("small") && size != QLatin1String("plant")) {
                std::fprintf(stderr, "--demo takes small or plant\n");
                return 2;
            }
            Query has(conn, *dialect, QStringLiteral("SELECT COUNT(*) FROM VALTA_FIS.EMPRESA"));
            // A single company is enough to refuse the load, which keeps demo rows from mixing
            // with existing ones. The migration above has already run by then.
            if (has.scalar().toInt() > 0) {
                std::fprintf(stderr, "demo data not loaded: the database already has companies\n");
                return 3;
            }
            // The demo's reference time comes from the database's clock expression, not from a Qt
            // clock call here.
            Query clock(conn, *dialect, dialect->serverClockSql());
            DemoContext ctx{conn, *dialect, size == QLatin1String("plant"), logoDemo(),
                            Dialect::toDateTime(clock.scalar())};
            loadDemo(ctx);
            std::printf("demo data loaded (%s)\n", qPrintable(size));
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pesagem-db: %s\n", e.what());
        return 1;
    }
}

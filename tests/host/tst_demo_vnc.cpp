// scripts/demo without a display, as a new user meets it: a VNC viewer on its port sees a 1024x768 screen with
// a window manager, and the board (with a title bar), then the station (filling the screen), then a modal message
// each come up whole on that screen and on top of the others (the message above the station it belongs to).
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const QString kRaiz = QDir::cleanPath(QStringLiteral(PESAGEM_FIXTURES_DIR "/../.."));

struct Janela {
    QString id; // decimal X window id
    QString nome;
    QRect geometria;
};

class TelaVirtual
{
public:
    QString display;
    quint16 porta = 0;

    QString x(const QString& programa, const QStringList& args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
        p.start(programa, args);
        if (!p.waitForFinished(10000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    Janela ativa() const
    {
        Janela j;
        j.id = x(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
        if (j.id.isEmpty())
            return j;
        j.nome = x(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), j.id});
        const QString g =
            x(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), j.id});
        QMap<QString, int> v;
        for (const QString& linha : g.split(u'\n')) {
            const int igual = linha.indexOf(u'=');
            if (igual > 0)
                v[linha.left(igual)] = linha.mid(igual + 1).toInt();
        }
        j.geometria = QRect(v.value(QStringLiteral("X")), v.value(QStringLiteral("Y")),
                            v.value(QStringLiteral("WIDTH")), v.value(QStringLiteral("HEIGHT")));
        return j;
    }

    // The window manager's stacking order, bottom first, as decimal ids.
    QStringList empilhamento() const
    {
        const QString s =
            x(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        QStringList ids;
        static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
        for (auto it = hex.globalMatch(s); it.hasNext();)
            ids << QString::number(it.next().captured().toULongLong(nullptr, 16));
        return ids;
    }

    // Title bar and borders the window manager drew around a window: left, right, top, bottom.
    QList<int> moldura(const QString& id) const
    {
        const QString s = x(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
        QList<int> m;
        static const QRegularExpression num(QStringLiteral("\\d+"));
        for (auto it = num.globalMatch(s.section(u'=', 1)); it.hasNext();)
            m << it.next().captured().toInt();
        return m;
    }

    // What a VNC viewer shows.
    QImage viaVnc(const QString& arquivo) const
    {
        QProcess p;
        p.start(QStringLiteral("vncsnapshot"),
                {QStringLiteral("-quiet"), QStringLiteral("-allowblank"), QStringLiteral("-quality"),
                 QStringLiteral("95"), QStringLiteral("127.0.0.1::%1").arg(porta), arquivo});
        if (!p.waitForFinished(20000) || p.exitCode() != 0)
            return {};
        return QImage(arquivo).convertToFormat(QImage::Format_RGB32);
    }
};

// Mean difference of two pictures over a rectangle, 0 to 255.
double diferenca(const QImage& a, const QImage& b, const QRect& r)
{
    double soma = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2, ++n)
            soma += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return n ? soma / n : 0;
}

// How far a rectangle of a picture is from one flat colour: a window with its captions and fields is far.
double variacao(const QImage& a, const QRect& r)
{
    double soma = 0, quadrados = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2, ++n) {
            const int g = qGray(a.pixel(x, y));
            soma += g;
            quadrados += double(g) * g;
        }
    return n ? std::sqrt(std::max(0.0, quadrados / n - (soma / n) * (soma / n))) : 0;
}

} // namespace

class TestDemoVnc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const char* programa : {"Xvfb", "openbox", "x11vnc", "xdotool", "xprop", "vncsnapshot"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(programa)).isEmpty(),
                     qPrintable(QStringLiteral("%1 missing: scripts/install-deps installs it").arg(programa)));
    }

    void quadroEstacaoEMensagem()
    {
        QTemporaryDir pasta;
        TelaVirtual tela;
        {
            QTcpServer livre;
            QVERIFY(livre.listen(QHostAddress::LocalHost));
            tela.porta = livre.serverPort();
        }
        QProcess demo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(v));
        env.insert(QStringLiteral("PESAGEM_DEMO_SEM_BUILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("PESAGEM_DEMO_DISPLAY"), QStringLiteral("auto"));
        env.insert(QStringLiteral("PESAGEM_DEMO_VNC_PORT"), QString::number(tela.porta));
        env.insert(QStringLiteral("PESAGEM_BUILD_DIR"), QDir::cleanPath(QStringLiteral(PESAGEM_BIN_DIR "/..")));
        env.insert(QStringLiteral("PESAGEM_PORTAS_LPT1"), pasta.filePath(QStringLiteral("etiqueta.zpl")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), pasta.filePath(QStringLiteral("dados")));
        demo.setProcessEnvironment(env);
        demo.setWorkingDirectory(pasta.path());
        demo.setProcessChannelMode(QProcess::MergedChannels);
        // The station in mode Leitor refuses a label of another product with a modal message.
        demo.start(kRaiz + QStringLiteral("/scripts/demo"),
                   {QStringLiteral("--db"), QStringLiteral("sqlite:") + pasta.filePath(QStringLiteral("db")),
                    QStringLiteral("--press-after"), QStringLiteral("3000"), QStringLiteral("--press"),
                    QStringLiteral("btnIniciar"), QStringLiteral("--press"), QStringLiteral("rbFormaEntrada2"),
                    QStringLiteral("--type"), QStringLiteral("Edit3=1001"), QStringLiteral("--type"),
                    QStringLiteral("Edit6=01789120010000004712"), QStringLiteral("--quit-after"),
                    QStringLiteral("60000")});
        QVERIFY(demo.waitForStarted());
        struct Fim {
            QProcess& p;
            ~Fim()
            {
                if (p.state() != QProcess::NotRunning) {
                    p.terminate();
                    if (!p.waitForFinished(10000))
                        p.kill();
                }
            }
        } fim{demo};

        // The display the X server picked, as the demo reports it.
        QByteArray saida;
        static const QRegularExpression naTela(QStringLiteral("on display (:\\d+)"));
        QTRY_VERIFY_WITH_TIMEOUT((saida += demo.readAll(), naTela.match(QString::fromUtf8(saida)).hasMatch()), 60000);
        tela.display = naTela.match(QString::fromUtf8(saida)).captured(1);
        const QRect ecra(0, 0, 1024, 768);
        QImage anterior;
        QString idAnterior;
        const QStringList etapas = {QStringLiteral("Entrada Produção"), QStringLiteral("Detalhes Entrada Produção"),
                                    QString()};
        for (int etapa = 0; etapa < etapas.size(); ++etapa) {
            Janela j;
            // The board and the station by their titles; then any other window of the module: the message.
            QTRY_VERIFY2_WITH_TIMEOUT(
                (j = tela.ativa(),
                 !j.id.isEmpty() && j.geometria.width() > 0 &&
                     (etapas[etapa].isEmpty() ? j.id != idAnterior && !etapas.mid(0, 2).contains(j.nome)
                                              : j.nome == etapas[etapa])),
                qPrintable(QStringLiteral("step %1: active window \"%2\"; demo said: %3")
                               .arg(etapa)
                               .arg(j.nome, QString::fromUtf8(saida + demo.readAll()))),
                40000);
            QTest::qWait(1500); // let it paint
            j = tela.ativa();
            // Whole on the screen and above every other window.
            QVERIFY2(ecra.contains(j.geometria), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                                .arg(j.nome)
                                                                .arg(j.geometria.x())
                                                                .arg(j.geometria.y())
                                                                .arg(j.geometria.width())
                                                                .arg(j.geometria.height())));
            const QStringList pilha = tela.empilhamento();
            QVERIFY2(!pilha.isEmpty() && pilha.last() == j.id,
                     qPrintable(pilha.join(u' ') + QStringLiteral(" / ") + j.id));
            if (etapa == 0) {
                // The window manager's title bar is there, so the window can be moved.
                const QList<int> m = tela.moldura(j.id);
                QVERIFY2(m.size() == 4 && m[2] > 10, qPrintable(j.nome));
            } else if (etapa == 2) {
                QCOMPARE(pilha.value(pilha.size() - 2), idAnterior); // right above the station
            }
            // The VNC viewer sees the screen at the plant's size, with this window drawn where it stands: its
            // area shows captions and fields and changed since the previous window was on top.
            const QImage vista = tela.viaVnc(QDir(pasta.path()).filePath(QStringLiteral("vnc%1.jpg").arg(etapa)));
            QCOMPARE(vista.size(), QSize(1024, 768));
            QVERIFY2(variacao(vista, j.geometria) > 20, qPrintable(j.nome));
            if (!anterior.isNull())
                QVERIFY2(diferenca(vista, anterior, j.geometria) > 8, qPrintable(j.nome));
            anterior = vista;
            idAnterior = j.id;
        }
    }

    // Headless, as the README's recipes run it: the demo ends by itself with status 0 and its picture written.
    void semTelaTerminaBem()
    {
        QTemporaryDir pasta;
        QProcess demo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PESAGEM_DEMO_SEM_BUILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("PESAGEM_BUILD_DIR"), QDir::cleanPath(QStringLiteral(PESAGEM_BIN_DIR "/..")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), pasta.filePath(QStringLiteral("dados")));
        demo.setProcessEnvironment(env);
        demo.setWorkingDirectory(pasta.path());
        demo.setProcessChannelMode(QProcess::MergedChannels);
        const QString foto = pasta.filePath(QStringLiteral("quadro.png"));
        demo.start(kRaiz + QStringLiteral("/scripts/demo"),
                   {QStringLiteral("--db"), QStringLiteral("sqlite:") + pasta.filePath(QStringLiteral("db")),
                    QStringLiteral("--quit-after"), QStringLiteral("3000"), QStringLiteral("--screenshot"), foto});
        QVERIFY(demo.waitForFinished(120000));
        QVERIFY2(demo.exitStatus() == QProcess::NormalExit && demo.exitCode() == 0, demo.readAll().constData());
        QVERIFY(QImage(foto).width() > 0);
    }
};

QTEST_GUILESS_MAIN(TestDemoVnc)
#include "tst_demo_vnc.moc"

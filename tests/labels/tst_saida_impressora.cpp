// Printer output: port names, the UTF-8 label sender and the file senders with their messages, the station's
// line channel, on files, pseudo-terminals and a private CUPS scheduler with raw queues whose device is a socket
// this test listens on.
#include "SaidaTeste.h"
#include "labels/core/U_PortaImpressao.h"
#include "platform/Errors.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void gravarArquivo(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

// A raw queue of the private scheduler whose device is a socket on this test's loopback listener.
class Fila
{
public:
    explicit Fila(const QString& nome) : nome_(nome)
    {
        QVERIFY(servidor_.listen(QHostAddress::LocalHost));
        lpadmin({QStringLiteral("-p"), nome_, QStringLiteral("-v"),
                 QStringLiteral("socket://127.0.0.1:%1").arg(servidor_.serverPort()), QStringLiteral("-E")});
    }
    ~Fila() { lpadmin({QStringLiteral("-x"), nome_}); }
    QString nome() const { return nome_; }

    static void lpadmin(const QStringList& argumentos)
    {
        QProcess p;
        p.start(QStringLiteral("lpadmin"), argumentos);
        QVERIFY2(p.waitForFinished(10000) && p.exitCode() == 0, qPrintable(p.readAllStandardError()));
    }

    // The bytes of the next job that reaches the device, or "(none)" when none arrives in time.
    QByteArray proximoJob()
    {
        if (!servidor_.waitForNewConnection(15000))
            return QByteArrayLiteral("(none)");
        QTcpSocket* s = servidor_.nextPendingConnection();
        QByteArray dados;
        while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(5000))
            dados += s->readAll();
        dados += s->readAll();
        delete s;
        return dados;
    }
    bool semJob() { return !servidor_.waitForNewConnection(1500); }

private:
    QString nome_;
    QTcpServer servidor_;
};

struct Mensagens {
    QStringList textos;
    QList<int> fontes;
    MensagemImpressao callback()
    {
        return [this](const QString& t, int f) {
            textos << t;
            fontes << f;
        };
    }
};

} // namespace

class TestSaidaImpressora : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp_;
    QString cwd_;
    Pty impressora_;
    bool cups_ = false;

private slots:
    void initTestCase()
    {
        qputenv("PESAGEM_CONFIG", QByteArrayLiteral("/nonexistent/pesagem.conf"));
        mapeiaPorta(QStringLiteral("COM6"), impressora_.caminho());
        cwd_ = QDir::currentPath();
        QDir::setCurrent(tmp_.path());
        cups_ = !qEnvironmentVariableIsEmpty("CUPS_SERVER");
        if (!cups_ && qgetenv("PESAGEM_TEST_REQUIRE_CUPS") == "1")
            QFAIL("PESAGEM_TEST_REQUIRE_CUPS=1 but no CUPS_SERVER");
    }
    void cleanupTestCase() { QDir::setCurrent(cwd_); }
    void init() { PortaImpressao::defineImpressoraAtual({}); }

    void nomesDePortas_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("dispositivo");
        QTest::newRow("serial") << "COM3"
                                << "/dev/ttyS2";
        QTest::newRow("parallel") << "LPT2"
                                  << "/dev/usb/lp1";
        QTest::newRow("PRN is LPT1") << "PRN"
                                     << "/dev/usb/lp0";
        QTest::newRow("mapped") << "lpt3"
                                << "/tmp/lpt3.out";
        QTest::newRow("path") << "etiquetas/saida.txt"
                              << "etiquetas/saida.txt";
        QTest::newRow("lower-case tsprn is a file") << "tsprn"
                                                    << "tsprn";
    }
    void nomesDePortas()
    {
        QFETCH(QString, porta);
        QFETCH(QString, dispositivo);
        qputenv("PESAGEM_PORTAS_LPT3", "/tmp/lpt3.out");
        QCOMPARE(PortaImpressao::dispositivo(porta), dispositivo);
        qputenv("PESAGEM_PORTAS_LPT1", "/dev/usb/lp7");
        QCOMPARE(PortaImpressao::dispositivo(QStringLiteral("PRN")), QStringLiteral("/dev/usb/lp7"));
        qunsetenv("PESAGEM_PORTAS_LPT1");
    }

    // One label in UTF-8 with a line break; blank text sends nothing; each failure has its message.
    void enviarTexto()
    {
        enviarTextoImpressora(QStringLiteral("^XA^FDCoxão ½^XZ"), QStringLiteral("saida.zpl"));
        QCOMPARE(lerArquivo(QStringLiteral("saida.zpl")), QStringLiteral("^XA^FDCoxão ½^XZ\r\n").toUtf8());
        enviarTextoImpressora(QStringLiteral("  \r\n "), QStringLiteral("vazio.zpl"));
        QVERIFY(!QFile::exists(QStringLiteral("vazio.zpl")));
        enviarTextoImpressora(QStringLiteral("A"), QStringLiteral("COM6"));
        QCOMPARE(recebido(impressora_), QByteArray("A\r\n"));
        QCOMPARE(mensagemDe([] { enviarTextoImpressora(QStringLiteral("A"), QStringLiteral("/nonexistent/lpt")); }),
                 QStringLiteral("Problemas ao abrir a porta /nonexistent/lpt da impressora !"));
        QCOMPARE(mensagemDe([] { enviarTextoImpressora(QStringLiteral("A"), QStringLiteral("/dev/full")); }),
                 QStringLiteral("Problemas ao enviar dados para a impressora !"));
    }

    // A print file goes out as one text in the system code page, its line breaks dropped and one added.
    void enviarArquivo()
    {
        Mensagens m;
        gravarArquivo(QStringLiteral("etiqueta_1"), QByteArray("^XA\r\n^FDA\xe7\xe3o\r\n^XZ\r\n"));
        QVERIFY(!enviarArquivoPorta(QStringLiteral("etiqueta_1"), QStringLiteral("COM6"), m.callback()));
        QCOMPARE(recebido(impressora_), QByteArray("^XA^FDA\xe7\xe3o^XZ\r\n"));
        // Missing file: a failure without a message; empty file: nothing sent, success.
        QVERIFY(enviarArquivoPorta(QStringLiteral("nao_existe"), QStringLiteral("COM6"), m.callback()));
        gravarArquivo(QStringLiteral("etiqueta_2"), {});
        QVERIFY(!enviarArquivoPorta(QStringLiteral("etiqueta_2"), QStringLiteral("COM6"), m.callback()));
        QVERIFY(m.textos.isEmpty());
        QVERIFY(enviarArquivoPorta(QStringLiteral("etiqueta_1"), QStringLiteral("/nonexistent/lpt"), m.callback()));
        QVERIFY(enviarArquivoPorta(QStringLiteral("etiqueta_1"), QStringLiteral("/dev/full"), m.callback()));
        QCOMPARE(m.textos, (QStringList{QStringLiteral("Problemas ao abrir a porta /nonexistent/lpt da impressora !"),
                                        QStringLiteral("Problemas ao enviar dados para a impressora !")}));
        QCOMPARE(m.fontes, (QList<int>{20, 20}));
        QCOMPARE(recebido(impressora_), QByteArray());
    }

    // The station's channel: each line in the system code page with CR LF; GENERIC is just a name there.
    void canalDaEstacao()
    {
        {
            CanalEtiquetaEstacao canal(QStringLiteral("COM6"));
            canal.escreverLinha(QStringLiteral("^FDFilé – 1€"));
            canal.escreverLinha(QStringLiteral("^XZ"));
        }
        QCOMPARE(recebido(impressora_), QByteArray("^FDFil\xe9 \x96 1\x80\r\n^XZ\r\n"));
        {
            CanalEtiquetaEstacao canal(QStringLiteral("GENERIC"));
            canal.escreverLinha(QStringLiteral("x"));
        }
        QCOMPARE(lerArquivo(QStringLiteral("GENERIC")), QByteArray("x\r\n"));
        QVERIFY(mensagemDe([] {
                    CanalEtiquetaEstacao c(QStringLiteral("/nonexistent/lpt"));
                }).startsWith(QLatin1String("Erro de E/S ao abrir a porta /nonexistent/lpt")));
    }

    // GENERIC in any case is one raw job of the label's UTF-8 bytes, unchanged, on the queue whose name holds
    // "GENERIC"; that queue becomes the current printer. With no such queue the job goes to the default printer.
    void spoolRaw()
    {
        if (!cups_)
            QSKIP("no CUPS scheduler (scripts/test starts one)");
        Fila padrao(QStringLiteral("Padrao_Teste_%1").arg(QCoreApplication::applicationPid()));
        Fila::lpadmin({QStringLiteral("-d"), padrao.nome()});
        {
            Fila generica(QStringLiteral("Zebra_Generic_Teste_%1").arg(QCoreApplication::applicationPid()));
            const QString label = QStringLiteral("^XA^FO10,10^FDAção 1,5 kg^FS^XZ");
            enviarTextoImpressora(label, QStringLiteral("generic"));
            QCOMPARE(generica.proximoJob(), label.toUtf8());
            QCOMPARE(PortaImpressao::impressoraAtual(), generica.nome());
            QVERIFY(padrao.semJob());
        }
        PortaImpressao::defineImpressoraAtual({});
        imprimirSpoolRaw(QStringLiteral("GENERIC"), QStringLiteral("^XA^XZ"));
        QCOMPARE(padrao.proximoJob(), QByteArray("^XA^XZ"));

        // A print file queued as it is on the default printer; an unknown printer is reported.
        Mensagens m;
        gravarArquivo(QStringLiteral("etiqueta_3"), QByteArray("^XA\r\n^FD\xe7^XZ\r\n"));
        QCOMPARE(enviarArquivoSpool(QStringLiteral("etiqueta_3"), {}, m.callback()), 0);
        QCOMPARE(padrao.proximoJob(), QByteArray("^XA\r\n^FD\xe7^XZ\r\n"));
        QVERIFY(enviarArquivoSpool(QStringLiteral("etiqueta_3"), QStringLiteral("Nao_Instalada"), m.callback()) != 0);
        QCOMPARE(m.textos.size(), 1);
        QVERIFY(m.textos[0].startsWith(QStringLiteral("Impressora Padrão não localizada !\nCaso não exista")));
        QCOMPARE(m.fontes, QList<int>{9});

        // TSPRN: one print job on the current printer per label.
        enviarTextoImpressora(QStringLiteral("^XA linha ^XZ"), QStringLiteral("TSPRN"));
        const QByteArray job = padrao.proximoJob();
        QVERIFY2(job.startsWith("%PDF") || job.startsWith("%!"), job.left(40).constData());
        QVERIFY(padrao.semJob());
    }
};

QTEST_MAIN(TestSaidaImpressora)
#include "tst_saida_impressora.moc"

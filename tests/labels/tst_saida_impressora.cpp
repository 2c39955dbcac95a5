// Printer output: port names, the UTF-8 label sender and the file senders with their messages, the station's
// line channel, on files, pseudo-terminals and a private CUPS scheduler with raw queues whose device is a socket
// this test listens on.
#include "FilaCups.h"
#include "SaidaTeste.h"
#include "labels/core/U_PortaImpressao.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFileInfo>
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
        cups_ = cupsPrivado();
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

    // An empty printer name is the scheduler's default queue, also when another queue comes first by name, and
    // no queue chosen for a raw job becomes the current printer that later text jobs follow.
    void filaPadraoNaoEAPrimeira()
    {
        if (!cups_)
            QSKIP("no CUPS scheduler (scripts/test starts one)");
        const qint64 pid = QCoreApplication::applicationPid();
        Fila primeira(QStringLiteral("A_Primeira_%1").arg(pid));
        Fila padrao(QStringLiteral("Z_Padrao_%1").arg(pid));
        Fila::lpadmin({QStringLiteral("-d"), padrao.nome()});
        Mensagens m;
        gravarArquivo(QStringLiteral("etiqueta_4"), QByteArray("^XA^FD\x81\x8d^XZ\r\n"));
        QCOMPARE(enviarArquivoSpool(QStringLiteral("etiqueta_4"), {}, m.callback()), 0);
        QCOMPARE(padrao.proximoJob(), QByteArray("^XA^FD\x81\x8d^XZ\r\n"));
        QVERIFY(primeira.semJob());
        QCOMPARE(PortaImpressao::impressoraAtual(), QString());
        imprimirSpoolRaw(QStringLiteral("A_PRIMEIRA"), QStringLiteral("^XA^XZ"));
        QCOMPARE(primeira.proximoJob(), QByteArray("^XA^XZ"));
        QCOMPARE(PortaImpressao::impressoraAtual(), QString());
        QVERIFY(m.textos.isEmpty());
    }

    // A port whose mapped value is "cups:QUEUE" is a raw job on that queue, for every channel.
    void filaCupsComoPorta()
    {
        if (!cups_)
            QSKIP("no CUPS scheduler (scripts/test starts one)");
        Fila fila(QStringLiteral("Rotulos_%1").arg(QCoreApplication::applicationPid()));
        mapeiaPorta(QStringLiteral("LPT3"), QStringLiteral("cups:") + fila.nome());
        Mensagens m;
        gravarArquivo(QStringLiteral("etiqueta_5"), QByteArray("^XA\r\n^FD\x90\x9d^XZ\r\n"));
        QVERIFY(!enviarArquivoPorta(QStringLiteral("etiqueta_5"), QStringLiteral("LPT3"), m.callback()));
        QCOMPARE(fila.proximoJob(), QByteArray("^XA^FD\x90\x9d^XZ\r\n"));
        QVERIFY(enviarArquivoPorta(QStringLiteral("etiqueta_5"), QStringLiteral("cups:Nao_Instalada"), m.callback()));
        QCOMPARE(m.textos,
                 QStringList{QStringLiteral("Problemas ao abrir a porta cups:Nao_Instalada da impressora !")});
        qunsetenv("PESAGEM_PORTAS_LPT3");
    }

    // A serial printer on a line left in its default (cooked) state gets the bytes as sent: no CR added before LF,
    // and the line no longer echoes what the printer sends. Speed and framing stay the line's own.
    void linhaSerialCozida()
    {
        Pty linha(/*cru=*/false);
        const termios antes = linha.atributos();
        QVERIFY(antes.c_oflag & OPOST);
        mapeiaPorta(QStringLiteral("COM7"), linha.caminho());
        enviarTextoImpressora(QStringLiteral("^XA\n^XZ"), QStringLiteral("COM7"));
        QCOMPARE(recebido(linha), QByteArray("^XA\n^XZ\r\n"));
        const termios t = linha.atributos();
        QCOMPARE(t.c_oflag & OPOST, tcflag_t(0));
        QCOMPARE(t.c_lflag & (ECHO | ICANON), tcflag_t(0));
        QCOMPARE(cfgetospeed(&t), cfgetospeed(&antes));
        {
            CanalEtiquetaEstacao canal(QStringLiteral("COM7"));
            canal.escreverLinha(QStringLiteral("^FD\n"));
        }
        QCOMPARE(recebido(linha), QByteArray("^FD\n\r\n"));
        qunsetenv("PESAGEM_PORTAS_COM7");
    }

    // A mapped device node that is missing (an unplugged printer) is never created: every channel fails to open.
    void dispositivoAusente()
    {
        const QString no = QStringLiteral("/dev/valta_lp_ausente_%1").arg(QCoreApplication::applicationPid());
        mapeiaPorta(QStringLiteral("LPT4"), no);
        QCOMPARE(mensagemDe([] { enviarTextoImpressora(QStringLiteral("A"), QStringLiteral("LPT4")); }),
                 QStringLiteral("Problemas ao abrir a porta LPT4 da impressora !"));
        Mensagens m;
        gravarArquivo(QStringLiteral("etiqueta_6"), QByteArray("^XA^XZ"));
        QVERIFY(enviarArquivoPorta(QStringLiteral("etiqueta_6"), QStringLiteral("LPT4"), m.callback()));
        QCOMPARE(m.textos, QStringList{QStringLiteral("Problemas ao abrir a porta LPT4 da impressora !")});
        QVERIFY(mensagemDe([] {
                    CanalEtiquetaEstacao c(QStringLiteral("LPT4"));
                }).startsWith(QLatin1String("Erro de E/S ao abrir a porta LPT4")));
        const bool criado = QFileInfo::exists(no);
        QFile::remove(no);
        QVERIFY(!criado);
        qunsetenv("PESAGEM_PORTAS_LPT4");
    }

    // Print files go out byte for byte (bytes the code page leaves undefined included); the station's lines use
    // the code page named by the setting, and an unknown name is refused with a message naming it.
    void paginasDeCodigo()
    {
        Mensagens m;
        const QByteArray bytes("^FD\x81\x8d\x8f\x90\x9d\xe9\xff");
        gravarArquivo(QStringLiteral("etiqueta_7"), bytes + "\r\n^XZ");
        QVERIFY(!enviarArquivoPorta(QStringLiteral("etiqueta_7"), QStringLiteral("bytes.prn"), m.callback()));
        QCOMPARE(lerArquivo(QStringLiteral("bytes.prn")), bytes + "^XZ\r\n");

        const struct {
            const char* pagina;
            QByteArray esperado;
        } casos[] = {{"", "Fil\xe9 \x80\r\n"},
                     {"iso-8859-15", "Fil\xe9 \xa4\r\n"},
                     {"ibm850", "Fil\x82 \x7f\r\n"},
                     {"UTF-8", "Fil\xc3\xa9 \xe2\x82\xac\r\n"}};
        for (const auto& c : casos) {
            qputenv("PESAGEM_IMPRESSAO_CODIGO_PAGINA", c.pagina);
            {
                CanalEtiquetaEstacao canal(QStringLiteral("pagina.prn"));
                canal.escreverLinha(QStringLiteral("Filé €"));
            }
            QCOMPARE(lerArquivo(QStringLiteral("pagina.prn")), c.esperado);
        }
        qputenv("PESAGEM_IMPRESSAO_CODIGO_PAGINA", "cp-inexistente");
        gravarArquivo(QStringLiteral("pagina.prn"), "anterior");
        const QString recusa = mensagemDe([] { CanalEtiquetaEstacao c(QStringLiteral("pagina.prn")); });
        QVERIFY2(recusa.contains(QLatin1String("\"cp-inexistente\"")), qPrintable(recusa));
        QCOMPARE(lerArquivo(QStringLiteral("pagina.prn")), QByteArray("anterior"));
        QCOMPARE(
            mensagemDe([] { PortaImpressao::codificar(QStringLiteral("x"), PortaImpressao::Codificacao::Sistema); }),
            recusa);
        // A print file to a file port needs no code page; to the raw spool it is read through it and refused.
        QVERIFY(!enviarArquivoPorta(QStringLiteral("etiqueta_7"), QStringLiteral("bytes.prn"), m.callback()));
        QVERIFY(m.textos.isEmpty());
        QVERIFY(enviarArquivoPorta(QStringLiteral("etiqueta_7"), QStringLiteral("GENERIC"), m.callback()));
        QCOMPARE(m.textos, QStringList{recusa});
        qunsetenv("PESAGEM_IMPRESSAO_CODIGO_PAGINA");
    }

    // GENERIC in any case is one raw job of the label's UTF-8 bytes, unchanged, on the queue whose name holds
    // "GENERIC"; the current printer stays as it was. With no such queue the job goes to the default printer.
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
            QCOMPARE(PortaImpressao::impressoraAtual(), QString());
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

        // A print file sent to "PRN" goes to the printer text device as well (the text channels open PRN as the
        // device of that name, LPT1).
        gravarArquivo(QStringLiteral("etiqueta_8"), QByteArray("^XA\r\n^FDPRN^XZ\r\n"));
        QVERIFY(!enviarArquivoPorta(QStringLiteral("etiqueta_8"), QStringLiteral("PRN"), m.callback()));
        const QByteArray prn = padrao.proximoJob();
        QVERIFY2(prn.startsWith("%PDF") || prn.startsWith("%!"), prn.left(40).constData());
        QVERIFY(padrao.semJob());
    }
};

QTEST_MAIN(TestSaidaImpressora)
#include "tst_saida_impressora.moc"

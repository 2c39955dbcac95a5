// The station's peripheral record read from the database, and scale port detection with its durable update, on
// both engines.
#include "TestDb.h"
#include "devices/Apresentador.h"
#include "devices/MapaPortas.h"
#include "devices/Pty.h"
#include "devices/Rotinas.h"
#include "entry/core/FuncoesBanco.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Records what the device routines would show to the operator. A test can then compare the exact
// texts in the order they came, and an empty list means that nothing was shown.
struct Registro : ApresentadorDispositivos {
    QStringList textos;
    // Title and text are joined with '|' so that one string checks both, as in ".:: Advertencia
    // ::.|Puerto de comunicación...". A dialogue keeps its text alone.
    void caixaAdvertencia(const QString& titulo, const QString& texto) override { textos << titulo + u'|' + texto; }
    void dialogo(Tipo, const QString& texto) override { textos << texto; }
};

QString portaNoBanco(const QString& url, int item)
{
    // Read on a connection of its own: only committed data is visible there.
    TestDb::Connection c(url);
    return TestDb::scalar(c, QStringLiteral("SELECT PORTA FROM VALTA_PCP.PARAMETRO_BALANCA_ITEM WHERE "
                                            "ID_PARAMETRO_BALANCA_ITEM = %1")
                                 .arg(item))
        .toString();
}

} // namespace

class TestRotinas : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp_;
    // The device code holds a pointer to this object from initTestCase to cleanupTestCase, so it
    // is a member and not a local. The tests share it, which is why init() empties it.
    Registro reg_;

private slots:
    // Rows added here are global data in Qt Test: each test function runs once per engine, and the
    // body learns which one from TestDb::currentBackend().
    void initTestCase_data() { TestDb::addBackends(); }
    void initTestCase()
    {
        // Set before the first database or port is touched. Temporary files go to a directory that
        // is removed with this object, and the configuration path names a file this test does not
        // create, so settings of the machine do not leak in.
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
        qputenv("PESAGEM_CONFIG", (tmp_.path() + QStringLiteral("/sem-config.conf")).toLocal8Bit());
        isolaPortas();
        DefineApresentadorDispositivos(&reg_);
    }
    // Runs before each test function and again for each engine, so a message from one run cannot
    // satisfy or spoil the next.
    void init() { reg_.textos.clear(); }
    // Takes the pointer back while reg_ still exists; a message raised later would otherwise go to
    // a destroyed object.
    void cleanupTestCase() { DefineApresentadorDispositivos(nullptr); }

    // The expected values are those of the demo rows, so a change in the demo data has to be
    // repeated here.
    void estacaoDaDemo()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // Declared after db on purpose: locals are destroyed in reverse order, so the session ends
        // before its database goes.
        ModuleSession s(db.url());
        // The default item: the TCP scale the demo's simulator serves.
        const TParametrizacaoPeriferico p = BuscaParametrizacaoPeriferico(1, NomeTerminal());
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.balancaComunicacao, QStringLiteral("I"));
        QCOMPARE(p.balancaIP, QStringLiteral("127.0.0.1"));
        // QCOMPARE wants the same type on both sides, hence the qint16 around the literal.
        QCOMPARE(p.balancaIpPorta, qint16(9101));
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
        QCOMPARE(p.Balanca, QStringLiteral("GENERICA"));
        QCOMPARE(p.PortaComunicacao, QString());
        QCOMPARE(p.CaracterInicio, 2);
        QCOMPARE(p.CaracterFim, 13);
        // The weight starts at position 2 and takes 6 characters, positions 2 to 7, so the status
        // character at position 8 follows it directly.
        QCOMPARE(p.PosicoesInicioPeso, 2);
        QCOMPARE(p.TamanhoString, 6);
        QCOMPARE(p.NumeroDecimais, 3);
        QCOMPARE(p.PosicoesInicioEstab, 8);
        QCOMPARE(p.CaracterEstab, QStringLiteral("E"));
        QCOMPARE(p.CaracterOsc, QStringLiteral("Z"));
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
        QCOMPARE(p.QuantidadeVerificacaoPeso, 3);
        QCOMPARE(p.BitsParada, 1.0);
        QCOMPARE(p.Paridade, ppNenhum);
        QCOMPARE(p.TipoLeitor, QStringLiteral("L"));
        QCOMPARE(p.PortaComunicacaoLeitor, QStringLiteral("COM2"));
        QCOMPARE(p.StringFimLeitor, QStringLiteral("\r"));
        QCOMPARE(p.id_parametro_balanca_item.toInt(), 1);
        QCOMPARE(p.id_parametro_balanca.toInt(), 1);

        // The second item: its own values override the station's, the rest comes from the station row.
        const TParametrizacaoPeriferico s2 = BuscaParametrizacaoPeriferico(1, NomeTerminal(), 2);
        // The first call left the item out and got item 1; this one asks for item 2 by number. The
        // same station now yields a serial port where item 1 gave an address and a TCP port.
        QCOMPARE(s2.balancaComunicacao, QStringLiteral("S"));
        QCOMPARE(s2.PortaComunicacao, QStringLiteral("COM1"));
        QCOMPARE(s2.TipoRotinaBalanca, QStringLiteral("F"));
        QCOMPARE(s2.Balanca, QStringLiteral("TOLEDO"));
        QCOMPARE(s2.CaracterEstab, QStringLiteral("0"));
        QCOMPARE(s2.PosicoesInicioEstab, 3);
        QCOMPARE(s2.NumeroDecimais, 3);
        QCOMPARE(s2.BitsSegundos, 9600);
        QCOMPARE(s2.id_parametro_balanca_item.toInt(), 2);

        // Another company's or another terminal's name: nothing.
        QVERIFY(!BuscaParametrizacaoPeriferico(2, NomeTerminal()).Parametrizado);
        QVERIFY(!BuscaParametrizacaoPeriferico(1, NomeTerminal(), 99).Parametrizado);
    }

    // With no station row the record keeps its defaults: both stabilisation flags stay at 1, while
    // port and routine are empty and the decimals 0. The miss is reported through Parametrizado
    // and not by an exception, so callers must test that flag first.
    void estacaoSemRegistro()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        const TParametrizacaoPeriferico p = BuscaParametrizacaoPeriferico(1, QStringLiteral("OUTRA-ESTACAO"));
        QVERIFY(!p.Parametrizado);
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
        QCOMPARE(p.UtilizaEstabilizacaoBalancao, 1);
        QCOMPARE(p.PortaComunicacao, QString());
        QCOMPARE(p.TipoRotinaBalanca, QString());
        QCOMPARE(p.NumeroDecimais, 0);
        // toInt() turns an id that was never set into 0.
        QCOMPARE(p.id_parametro_balanca_item.toInt(), 0);
    }

    // A station row without scale items still counts as configured. The scale values then come
    // from the station row itself, and the item id stays null.
    void estacaoSemItens()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        // Port, scale name and parity are stored in mixed case, one with an accent, so the checks
        // below also cover the normalising: 'com4' must become COM4, 'lider' LIDER, and 'ÍMPAR'
        // ppImpar.
        TestDb::exec(s.host(),
                     QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
                                    "ESTACAO, PORTA, PARIDADE, CONTROLE_FLUXO, BITS_PARADA, TIPO_LEITOR, PORTA_LEITOR, "
                                    "PARIDADE_LEITOR, ARMAZENA_BUFFER, BALANCA) VALUES (7, 2, 'BANCADA 2', 'com4', "
                                    "'par', 'hardware', 1.5, 'S', 'com5', 'ÍMPAR', 1, 'lider')"));
        const TParametrizacaoPeriferico p = BuscaParametrizacaoPeriferico(2, QStringLiteral("BANCADA 2"));
        QVERIFY(p.Parametrizado);
        // The insert names no routine, so this G does not come from the inserted values.
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
        QCOMPARE(p.Balanca, QStringLiteral("LIDER"));
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM4"));
        QCOMPARE(p.PortaComunicacaoLeitor, QStringLiteral("COM5"));
        QCOMPARE(p.Paridade, ppPar);
        QCOMPARE(p.ParidadeLeitor, ppImpar);
        QCOMPARE(p.ControleFluxo, cfHardware);
        QCOMPARE(p.BitsParada, 1.5);
        QVERIFY(p.ArmazenaBuffer);
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 0); // filled from the row, where it is empty
        QVERIFY(p.id_parametro_balanca_item.isNull());
        QCOMPARE(p.id_parametro_balanca.toInt(), 7);
    }

    void detectaPorta()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        // Has to run before the record is read, because p takes its port and the detection flag
        // from this row and does not follow later updates.
        TestDb::exec(s.host(), QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = 'COM3', "
                                              "DETECTAR_PORTA_SERIAL = 1 WHERE ID_PARAMETRO_BALANCA_ITEM = 2"));
        TParametrizacaoPeriferico p = BuscaParametrizacaoPeriferico(1, NomeTerminal(), 2);
        QCOMPARE(p.detectar_porta_serial, qint16(1));

        // This line opens but sends nothing, so being able to open a port is not enough for the
        // probe to accept it.
        Pty silenciosa;
        // Both simulators run with the same options, so COM5 and COM7 differ only in that COM5 is
        // already held.
        Simulador balanca({QStringLiteral("--pty"), QStringLiteral("--interval"), QStringLiteral("10")});
        Simulador outraBalanca({QStringLiteral("--pty"), QStringLiteral("--interval"), QStringLiteral("10")});
        mapeiaPorta(QStringLiteral("COM3"), silenciosa.caminho());
        mapeiaPorta(QStringLiteral("COM5"), outraBalanca.endereco());
        mapeiaPorta(QStringLiteral("COM7"), balanca.endereco());
        // COM5 answers too, but another station holds it: the probe must not take it from there.
        QSerialPort daOutraEstacao;
        daOutraEstacao.setPortName(outraBalanca.endereco());
        // Must be open before the search starts. QSerialPort opens with exclusive access, so a
        // second open of the same device fails and the probe has to pass over COM5.
        QVERIFY(daOutraEstacao.open(QIODevice::ReadWrite));

        QSerialPort porta;
        QVERIFY(AbrePortaBalanca(&porta, p));
        // COM3 is silent, COM5 is held and COM7 answers, so the search ends on COM7. The port
        // object, the record and the database row must all agree on it afterwards.
        DetectaPortaBalanca(p, &porta);
        QVERIFY(reg_.textos.isEmpty());
        QCOMPARE(MapaPortas::nomePorta(&porta), QStringLiteral("COM7"));
        QVERIFY(porta.isOpen());
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM7"));
        QCOMPARE(portaNoBanco(db.url(), 2), QStringLiteral("COM7")); // committed
        QVERIFY(daOutraEstacao.isOpen());
        // Data still arriving shows that the other station's line really works, which isOpen()
        // alone would not prove.
        QVERIFY(daOutraEstacao.waitForReadyRead(1000));

        // The current port answers: nothing is stored.
        TestDb::exec(s.host(), QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = 'COM9' WHERE "
                                              "ID_PARAMETRO_BALANCA_ITEM = 2"));
        // COM9 serves as a marker: had the call stored the port again, the row would read COM7 and
        // not COM9.
        DetectaPortaBalanca(p, &porta);
        QCOMPARE(MapaPortas::nomePorta(&porta), QStringLiteral("COM7"));
        QCOMPARE(portaNoBanco(db.url(), 2), QStringLiteral("COM9"));

        // Without the setting nothing is probed.
        p.detectar_porta_serial = 0;
        porta.close();
        // Back on the silent COM3 that made the first call move to COM7. This time the port must
        // stay there and stay closed, so the flag alone prevents the search.
        MapaPortas::definePorta(&porta, QStringLiteral("COM3"));
        DetectaPortaBalanca(p, &porta);
        QCOMPARE(MapaPortas::nomePorta(&porta), QStringLiteral("COM3"));
        QVERIFY(!porta.isOpen());
    }

    void balancaNaoLocalizada()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        TestDb::exec(s.host(), QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = 'COM3', "
                                              "DETECTAR_PORTA_SERIAL = 1 WHERE ID_PARAMETRO_BALANCA_ITEM = 2"));
        TParametrizacaoPeriferico p = BuscaParametrizacaoPeriferico(1, NomeTerminal(), 2);
        Pty silenciosa, outraSilenciosa;
        mapeiaPorta(QStringLiteral("COM3"), silenciosa.caminho());
        mapeiaPorta(QStringLiteral("COM4"), outraSilenciosa.caminho());
        QSerialPort porta;
        QVERIFY(AbrePortaBalanca(&porta, p));
        DetectaPortaBalanca(p, &porta);
        // Comparing the whole list also proves that the message comes once for the search, not
        // once for each port tried.
        QCOMPARE(reg_.textos, QStringList{QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança "
                                                         "está ligada e conectada na Estação de Trabalho!!")});
        QCOMPARE(portaNoBanco(db.url(), 2), QStringLiteral("COM3"));
        // The port is back on its own line, open as it was.
        QCOMPARE(MapaPortas::nomePorta(&porta), QStringLiteral("COM3"));
        QVERIFY(porta.isOpen());
        // The literal is split because a hex escape takes as many hex digits as follow: unsplit,
        // the zeros and the E would be read as part of \x02.
        silenciosa.escrever("\x02"
                            "000000E\r");
        // Receiving the frame proves that the restored port is listening on the COM3 device, not
        // just that its name was set back.
        QVERIFY(porta.waitForReadyRead(1000));
        // Takes COM4 off a pseudo-terminal that ends with this test, so that a later lookup does
        // not reach a device path the system may have reused.
        mapeiaPorta(QStringLiteral("COM4"), QStringLiteral("/nonexistent/ttyVALTA4"));
    }

    // With LANGUAGE=2 both the title and the text of the port warning must be in Spanish, and the
    // port name is filled into the translated text.
    void avisosNoIdiomaDaSessao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), {QStringLiteral("LANGUAGE=2")});
        QSerialPort porta;
        TParametrizacaoPeriferico p = BuscaParametrizacaoPeriferico(1, NomeTerminal(), 2);
        QVERIFY(!AbrePortaBalanca(&porta, p)); // COM1 is mapped to a device that does not exist
        QCOMPARE(reg_.textos, QStringList{QStringLiteral(".:: Advertencia ::.|Puerto de comunicación configurado "
                                                         "\"COM1\" no existe o no está disponible.")});
    }

    void gravaPortaDentroDeTransacaoAberta()
    {
        // An outer flow that owns the transaction decides about the commit.
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        TParametrizacaoPeriferico p = BuscaParametrizacaoPeriferico(1, NomeTerminal(), 2);
        // Had the first write committed by itself, COM12 would survive the rollback. Reading COM1
        // afterwards shows that it joined the open transaction.
        Database::dataBase().startTransaction();
        GravaPortaSerialBalanca(p, QStringLiteral("COM12"));
        GravaPortaSerialBalanca(p, QStringLiteral("  ")); // blank: nothing
        Database::dataBase().rollback();
        QCOMPARE(portaNoBanco(db.url(), 2), QStringLiteral("COM1"));
        // The same call with no transaction open must commit on its own, since the value is read
        // back through another connection.
        GravaPortaSerialBalanca(p, QStringLiteral("COM12"));
        QCOMPARE(portaNoBanco(db.url(), 2), QStringLiteral("COM12"));
    }
};

QTEST_MAIN(TestRotinas)
#include "tst_rotinas.moc"

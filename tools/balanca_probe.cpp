// Field tool: reads scale frames from a serial port, a TCP scale or standard input, parses them with a scale
// item's parameters and prints one line per frame: the frame (escaped), the weight and whether it is stable.
#include "devices/Apresentador.h"
#include "devices/MapaPortas.h"
#include "devices/PacketFramer.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Query.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace
{

// Shown as the description by --help. Since opcao hides every option from Qt's own list, this text
// is the only place a user sees them, so a new option has to be described here by hand.
const char* const kAjuda =
    R"(Prints, for every frame a scale sends, the frame with its control characters escaped, the weight
in kilograms with three decimals, "yes" or "no" for stable, and "ignored" when the frame gave no reading (the
parser then keeps the previous weight).

Source (one of them; standard input when none is given and no --item either):
  --device PORT        a serial port: a device path (/dev/ttyUSB0) or a port name as the database writes it
                       (COM3), mapped to a device like the station maps it (setting portas/COM3)
  --tcp HOST:PORT      a scale on the network
  --stdin              frames from standard input (a file, a pipe, a capture)

Parameters of a station's scale item:
  --item ID            read scale item ID's parameters (with its station's defaults) from the database; the
                       item's port, or its IP and IP port for COMUNICACAO "I", is the source unless one is given.
                       The options below override single values; each is named after its column
  --db URL             the database of --item: sqlite:DIR or postgresql://user@host:port/db

Frame:
  --rotina R                      ROTINA of the scale model: "G" generic parser (default); anything else the
                                  fixed-model routine of --nome-modelo-balanca
  --nome-modelo-balanca NAME      fixed-model routine: TOLEDO, LIDER or DIGITRON
  --inicio-string CODE            character code that starts a frame (0: none); 2 is STX
  --fim-string CODE               character code that ends a frame (0: none); 13 is CR. With neither, frames
                                  end at CR or LF
  --posicoes-peso N               1-based position of the weight field in the frame (start character included)
  --tamanho-string N              length of the weight field
  --numero-decimais N             implied decimal places: the field's digits are divided by 10 to this power
  --posicoes-estab N              1-based position of the stability character
  --caracter-estab C              the character that means stable at that position
  --utiliza-estabilizacao-balanca 1: stability from the stability character; 0: stable after
                                  --quantidade-verificacao-peso repeated equal readings (with 0 there as well,
                                  never stable)
  --quantidade-verificacao-peso N equal readings in a row that make a weight stable
  --protocolo-captura-peso N      1: request/answer scale, every reading counts as stable and the probe asks for
                                  a weighing every --intervalo-pedido ms; 2: bracketed frames "[U12.345]",
                                  used on the third equal frame, a leading U meaning unstable
  --comando-leitura-balanca CODE  character code sent to a request/answer scale to ask for a weighing
  --tamanho-buffer N              when positive: longer frames are cut to N characters, shorter ones ignored
  --forma-envio-peso N            1: frames carry a weighing number before the weight (a new number reads as a
                                  stable zero)
  --posicao-inicio-seq-pesagem N  1-based position of that number; the weight follows it and a blank

Serial line (with --device; 9600 baud, 8 data bits, 1 stop bit, no parity unless the item or these say otherwise):
  --bits-segundos N               speed: 110 ... 256000 (other values leave the port's speed)
  --bits-dados N                  5 to 8
  --bits-parada X                 1, 1.5 or 2
  --paridade TEXT                 NENHUM, PAR, ÍMPAR, MARCA; anything else is space parity
  --controle-fluxo TEXT           NENHUM, HARDWARE or SOFTWARE

Other:
  --intervalo-pedido MS           request/answer: milliseconds between requests (500)
  --count N                       stop after N frames
)";

// Sends the device layer's messages to standard error, which leaves standard output with nothing
// but the one line per frame that scripts can read.
struct ApresentadorTerminal : ApresentadorDispositivos {
    void caixaAdvertencia(const QString& titulo, const QString& texto) override
    {
        std::fprintf(stderr, "%s %s\n", qPrintable(titulo), qPrintable(texto));
    }
    void dialogo(Tipo, const QString& texto) override { std::fprintf(stderr, "%s\n", qPrintable(texto)); }
};

// Returns the frame quoted and in plain ASCII, so one frame stays on one output line whatever
// bytes it holds. STX comes out as \x02 and CR as \r; backslash and quote get a backslash of their
// own, which keeps an escape distinguishable from the same characters in the frame.
QString escapar(const QString& s)
{
    QString r;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'"')
            r += u'\\' + QString(c);
        else if (c == u'\r')
            r += QStringLiteral("\\r");
        else if (c == u'\n')
            r += QStringLiteral("\\n");
        else if (c == u'\t')
            r += QStringLiteral("\\t");
        else if (u < 0x20 || u >= 0x7F)
            r += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            r += c;
    }
    return u'"' + r + u'"';
}

// Receives frames and prints what the parser made of them. main fills param, then calls configurar
// once, and only then may quadro run. No Q_OBJECT is needed, because quadro is connected by member
// pointer and the class declares no signals.
class Sonda : public QObject
{
public:
    TParametrizacaoPeriferico param;
    TBalanca balanca;
    ParametrosLeituraFixa fixa;
    // Number of frames after which to stop; 0 means no limit.
    int limite = 0;
    // Counts frames only while limite is positive, because the test in quadro short-circuits
    // before the increment; without a limit it stays 0.
    int quadros = 0;

    // Copies param into both parsers, the generic balanca and the fixed-model fixa. A change made
    // to param afterwards doesn't reach them, so this must come after the last command line
    // override of a parsing value.
    void configurar()
    {
        balanca.setPosicaoCaracterEstabilizacao(param.PosicoesInicioEstab);
        balanca.setCaracterPesoEstavel(param.CaracterEstab);
        balanca.setPosicaoInicioPeso(param.PosicoesInicioPeso);
        balanca.setTamanhoPeso(param.TamanhoString);
        balanca.setCasasDecimaisPeso(param.NumeroDecimais);
        balanca.setUtilizaEstabilizacaoBalanca(param.UtilizaEstabilizacaoBalanca);
        balanca.setQuantidadeVerificacoesPeso(param.QuantidadeVerificacaoPeso);
        // The request/answer switch comes from protocoloBalancaPrix, while the next setter takes
        // protocoloCapturaPeso. The two fields are separate, so an override has to set both.
        balanca.setUtilizaProtocoloPrt1(param.protocoloBalancaPrix == 1);
        balanca.setProtocoloCapturaPeso(param.protocoloCapturaPeso);
        balanca.setTamanhoBuffer(param.TamanhoBuffer);
        balanca.setFormaEnvioPeso(param.FormaEnvioPeso);
        balanca.setPosicaoInicioIndicadorPesagem(param.PosicaoInicioIndicadorPesagem);
        fixa = ParametrosLeituraFixa::de(param);
    }

    // Parses one frame by the routine chosen in param, prints the result and ends the program when
    // the limit is reached. It prints a line for frames that gave no reading too, marked
    // "ignored".
    void quadro(const QString& texto)
    {
        double peso = 0;
        bool estavel = false, lido = false;
        if (param.TipoRotinaBalanca == QLatin1String("G")) {
            // The generic parser keeps state between frames, such as the previous weight and the
            // count of equal readings. The same balanca object must therefore see every frame in
            // order, and its getters are read right after the call.
            balanca.processarString(texto);
            peso = balanca.Peso();
            estavel = balanca.PesoEstavel();
            lido = balanca.StringProcessada();
        } else {
            const QuadroFixo f = analisarQuadroFixo(texto, fixa);
            lido = f.presente && f.valido;
            peso = f.bruto;
            // In this branch stability comes from the status character alone; the settings for
            // counted equal readings play no part. A frame that gave no valid reading is never
            // stable.
            estavel = lido && f.caracterEstab == fixa.Caracter_Estab;
        }
        std::printf("%s %s %s%s\n", qPrintable(escapar(texto)), qPrintable(QString::number(peso, 'f', 3)),
                    estavel ? "yes" : "no", lido ? "" : " ignored");
        // Standard output is block buffered when it goes to a pipe or file, so without the flush a
        // reader would see frames late and in bursts.
        std::fflush(stdout);
        // exit only works on a running event loop, so it ends the serial and TCP modes; the
        // standard input loop in main checks the same counters itself.
        if (limite > 0 && ++quadros >= limite)
            QCoreApplication::exit(0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("balanca-probe"));
    // The device layer is given a pointer to this local, so it has to live as long as main does.
    // It is installed before any database or port work that might want to show a message.
    ApresentadorTerminal apresentador;
    DefineApresentadorDispositivos(&apresentador);

    QCommandLineParser p;
    p.setApplicationDescription(QString::fromUtf8(kAjuda));
    p.addHelpOption();
    // Registers an option and returns it, to be used later as the key for isSet and value. Without
    // a value name the option is a plain flag, as with --stdin; with one, the parser demands a
    // value.
    auto opcao = [&](const char* nome, const char* valor = nullptr) {
        QCommandLineOption o(QString::fromLatin1(nome), QString());
        o.setFlags(QCommandLineOption::HiddenFromHelp); // the description above explains every option
        if (valor)
            o.setValueName(QString::fromLatin1(valor));
        p.addOption(o);
        return o;
    };
    const auto device = opcao("device", "PORT"), tcp = opcao("tcp", "HOST:PORT"), stdinOpt = opcao("stdin");
    const auto item = opcao("item", "ID"), db = opcao("db", "URL");
    const auto rotina = opcao("rotina", "R"), modelo = opcao("nome-modelo-balanca", "NAME");
    const auto inicio = opcao("inicio-string", "CODE"), fim = opcao("fim-string", "CODE");
    const auto posPeso = opcao("posicoes-peso", "N"), tamPeso = opcao("tamanho-string", "N");
    const auto decimais = opcao("numero-decimais", "N"), posEstab = opcao("posicoes-estab", "N");
    const auto carEstab = opcao("caracter-estab", "C"), usaEstab = opcao("utiliza-estabilizacao-balanca", "N");
    const auto verif = opcao("quantidade-verificacao-peso", "N"), protocolo = opcao("protocolo-captura-peso", "N");
    const auto comando = opcao("comando-leitura-balanca", "CODE"), buffer = opcao("tamanho-buffer", "N");
    const auto forma = opcao("forma-envio-peso", "N"), posSeq = opcao("posicao-inicio-seq-pesagem", "N");
    const auto baud = opcao("bits-segundos", "N"), dados = opcao("bits-dados", "N");
    const auto parada = opcao("bits-parada", "X"), paridade = opcao("paridade", "TEXT");
    const auto fluxo = opcao("controle-fluxo", "TEXT"), intervalo = opcao("intervalo-pedido", "MS");
    const auto contagem = opcao("count", "N");
    p.process(app);

    // Prints the message and returns the exit code for main to return: 2 for a wrong command line,
    // 1 when the database, the item or the connection fails.
    auto falha = [](const QString& m, int rc = 2) {
        std::fprintf(stderr, "balanca-probe: %s\n", qPrintable(m));
        return rc;
    };
    // Each flag adds 1 when given, so a sum above 1 means two or more sources. A sum of 0 is fine:
    // the source is then the item's, or standard input.
    if (int(p.isSet(device)) + int(p.isSet(tcp)) + int(p.isSet(stdinOpt)) > 1)
        return falha(QStringLiteral("give one source: --device, --tcp or --stdin"));
    if (p.isSet(item) != p.isSet(db))
        return falha(QStringLiteral("--item and --db go together"));

    // param is a reference into sonda, so everything written to it below is what configurar later
    // copies to the parsers.
    Sonda sonda;
    TParametrizacaoPeriferico& param = sonda.param;
    param.Parametrizado = true;
    param.TipoRotinaBalanca = QStringLiteral("G");
    // Defaults for a run without --item. Loading an item replaces the whole structure, these
    // values included.
    param.BitsSegundos = 9600;
    param.BitsDados = 8;
    param.BitsParada = 1;
    // Declared outside the block so that the connection stays open after the item is loaded, until
    // main returns.
    std::unique_ptr<Database> banco;
    if (p.isSet(item)) {
        try {
            banco = std::make_unique<Database>();
            banco->open(p.value(db));
            // The parameter lookup needs company and station as well as the item, so these are
            // first found through the item's parent row.
            Query q(*banco,
                    QStringLiteral("SELECT P.CODIGO_EMPRESA, P.ESTACAO FROM VALTA_PCP.PARAMETRO_BALANCA_ITEM PBI JOIN "
                                   "VALTA_PCP.PARAMETRO_BALANCA P ON P.ID_PARAMETRO_BALANCA = "
                                   "PBI.ID_PARAMETRO_BALANCA WHERE PBI.ID_PARAMETRO_BALANCA_ITEM = :ID"));
            q.bind(QStringLiteral("ID"), p.value(item).toInt()).exec();
            if (!q.next())
                return falha(QStringLiteral("scale item %1 not found").arg(p.value(item)), 1);
            // Both columns are copied to locals because they are needed after the query is
            // finished.
            const int empresa = q.value(0).toInt();
            const QString estacao = q.value(1).toString();
            q.finish();
            param = BuscaParametrizacaoPeriferico(empresa, estacao, p.value(item).toInt());
        } catch (const std::exception& e) {
            return falha(QString::fromUtf8(e.what()), 1);
        }
    }

    // These helpers write a field only when its option was given, so a value from the item or the
    // defaults survives otherwise. Text that is not a number becomes 0.
    auto inteiro = [&](const QCommandLineOption& o, qint32& campo) {
        if (p.isSet(o))
            campo = p.value(o).toInt();
    };
    auto curto = [&](const QCommandLineOption& o, qint16& campo) {
        if (p.isSet(o))
            campo = qint16(p.value(o).toInt());
    };
    // Names are upper-cased because they are compared by exact text: "g" has to become "G" to
    // select the generic parser in quadro.
    if (p.isSet(rotina))
        param.TipoRotinaBalanca = p.value(rotina).toUpper();
    if (p.isSet(modelo))
        param.Balanca = p.value(modelo).toUpper();
    inteiro(inicio, param.CaracterInicio);
    inteiro(fim, param.CaracterFim);
    inteiro(posPeso, param.PosicoesInicioPeso);
    inteiro(tamPeso, param.TamanhoString);
    inteiro(decimais, param.NumeroDecimais);
    inteiro(posEstab, param.PosicoesInicioEstab);
    if (p.isSet(carEstab))
        param.CaracterEstab = p.value(carEstab).left(1);
    inteiro(usaEstab, param.UtilizaEstabilizacaoBalanca);
    inteiro(verif, param.QuantidadeVerificacaoPeso);
    if (p.isSet(protocolo)) {
        // One option feeds both fields: protocoloCapturaPeso goes to the parser, and
        // protocoloBalancaPrix == 1 turns on the request/answer handling and the request timer
        // below. Setting just one would leave a probe that parses answers it never asks for, or
        // the reverse.
        param.protocoloCapturaPeso = qint16(p.value(protocolo).toInt());
        param.protocoloBalancaPrix = param.protocoloCapturaPeso;
    }
    curto(comando, param.ComandoLeituraPrix);
    inteiro(buffer, param.TamanhoBuffer);
    inteiro(forma, param.FormaEnvioPeso);
    inteiro(posSeq, param.PosicaoInicioIndicadorPesagem);
    inteiro(baud, param.BitsSegundos);
    inteiro(dados, param.BitsDados);
    if (p.isSet(parada))
        param.BitsParada = p.value(parada).toDouble();
    if (p.isSet(paridade))
        param.Paridade = ParidadeDeTexto(p.value(paridade));
    if (p.isSet(fluxo))
        param.ControleFluxo = ControleFluxoDeTexto(p.value(fluxo));
    // Without --count the value is empty and converts to 0, which means no limit.
    sonda.limite = p.value(contagem).toInt();
    sonda.configurar();

    PacketFramer framer;
    // Keeps the start and end characters in the frame, because the configured positions count
    // them. In STX 012345 E CR the weight starts at position 2 and the stability character is at
    // 8; without STX both would be off by one.
    framer.setIncluiDelimitadores(true);
    framer.setModoLinha(true);
    // Turns a character code into a one-byte delimiter, 13 into CR for example. Zero or less gives
    // an empty array, meaning no delimiter on that side.
    auto delimitador = [](int codigo) { return codigo > 0 ? QByteArray(1, char(codigo & 0xFF)) : QByteArray(); };
    framer.setStartString(delimitador(param.CaracterInicio));
    framer.setStopString(delimitador(param.CaracterFim));
    QObject::connect(&framer, &PacketFramer::packet, &sonda, &Sonda::quadro);

    QString origemDispositivo = p.value(device);
    QString origemTcp = p.value(tcp);
    // The item's own source is used only when none was given, so --item with --stdin parses a
    // capture with the item's parameters and leaves the real scale alone.
    if (p.isSet(item) && !p.isSet(device) && !p.isSet(tcp) && !p.isSet(stdinOpt)) {
        if (param.balancaComunicacao.trimmed().toUpper() == QLatin1String("I"))
            origemTcp = param.balancaIP + u':' + QString::number(quint16(param.balancaIpPorta));
        else
            origemDispositivo = param.PortaComunicacao;
        if (origemTcp.isEmpty() && origemDispositivo.isEmpty())
            return falha(QStringLiteral("the scale item has no port and no IP"), 1);
    }

    // Standard input is read with blocking calls and no event loop. read returns whatever a pipe
    // has at the moment, so frames are printed as they arrive instead of waiting for a full
    // buffer; end of input and a read error both end the loop.
    if (origemDispositivo.isEmpty() && origemTcp.isEmpty()) {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(0, buf, sizeof buf);
            if (n <= 0)
                break;
            framer.feed(QByteArray(buf, int(n)));
            // The frames in this block were already printed during feed, so the counter is up to
            // date here.
            if (sonda.limite > 0 && sonda.quadros >= sonda.limite)
                break;
        }
        framer.feed(QByteArrayLiteral("\n")); // a last line without its end
        return 0;
    }

    QIODevice* dispositivo = nullptr;
    QSerialPort porta;
    QTcpSocket socket;
    if (!origemDispositivo.isEmpty()) {
        // AbrePortaBalanca gets the port only through param, so a name from --device has to be
        // stored there first.
        param.PortaComunicacao = origemDispositivo;
        if (!AbrePortaBalanca(&porta, param))
            return falha(QStringLiteral("cannot open %1 (%2)")
                             .arg(origemDispositivo, MapaPortas::dispositivo(origemDispositivo)),
                         1);
        dispositivo = &porta;
    } else {
        // The last colon divides host and port, so an IPv6 host may contain colons itself:
        // ::1:4001 gives host ::1 and port 4001.
        const int dois = int(origemTcp.lastIndexOf(u':'));
        socket.connectToHost(origemTcp.left(dois), quint16(origemTcp.mid(dois + 1).toUInt()));
        if (dois <= 0 || !socket.waitForConnected(3000))
            return falha(QStringLiteral("cannot connect to %1: %2").arg(origemTcp, socket.errorString()), 1);
        // Connected only after the connection stands, so a failed attempt reports just its own
        // error. Later the scale closing the line ends the probe with code 1.
        QObject::connect(&socket, &QTcpSocket::disconnected, &app, [] {
            std::fprintf(stderr, "balanca-probe: the scale closed the connection\n");
            QCoreApplication::exit(1);
        });
        dispositivo = &socket;
    }
    framer.bind(dispositivo);

    QTimer pedido;
    // A request/answer scale sends nothing unasked, so the timer writes the command byte at each
    // interval. The lambda captures locals of main by reference, which is fine because exec runs
    // within main.
    if (param.protocoloBalancaPrix == 1) {
        QObject::connect(&pedido, &QTimer::timeout, &app, [&] {
            const char c = char(param.ComandoLeituraPrix & 0xFF);
            dispositivo->write(&c, 1);
        });
        // At least 1 ms, since a zero interval would make the timer fire on every pass of the
        // event loop and flood the scale.
        pedido.start(p.isSet(intervalo) ? qMax(1, p.value(intervalo).toInt()) : 500);
    }
    // Returns 0 when the frame limit is reached and 1 when the scale disconnects.
    return app.exec();
}

// Scale simulator for demos and tests: sends weight frames in the formats the station parses, continuously or
// on request, over a TCP server or a pseudo-terminal pair, following a script of loads.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <termios.h>
#include <unistd.h>

namespace
{

// Shown above the option list by --help. The format table describes what formatar builds byte for
// byte, so a change to a layout there has to be made here too.
const char* const kAjuda = R"(Scale simulator: sends weight frames as a TCP server or on a pseudo-terminal.

  balanca-sim --tcp HOST:PORT [options]   serve every client that connects (PORT 0: any free port)
  balanca-sim --pty [options]             create a pseudo-terminal pair; the station opens the device path

The first line on standard output is the device path (--pty) or "HOST:PORT" (--tcp), so that scripts and tests
can pick it up; nothing else is written there.

Frame formats (--format) and the scale parameters that parse them:
  positional  STX, 6 weight digits with 3 implied decimals ("-" and 5 digits when negative), "E" stable or
              "M" moving, CR.  Generic routine: INICIO_STRING 2, FIM_STRING 13, POSICOES_PESO 2,
              TAMANHO_STRING 6, NUMERO_DECIMAIS 3, POSICOES_ESTAB 8, CARACTER_ESTAB E,
              UTILIZA_ESTABILIZACAO_BALANCA 1 (or 0 with QUANTIDADE_VERIFICACAO_PESO for counted stability).
  toledo      STX, status "1", "0" stable or "8" moving, "0", 6 weight digits, 6 tare digits, CR.
              Fixed routine, model TOLEDO: INICIO_STRING 2, FIM_STRING 13, CARACTER_ESTAB 0,
              NUMERO_DECIMAIS 3.
  lider       STX, weight in 8 characters with a decimal comma ("  12,345"), "E" or "M", ETX.
              Fixed routine, model LIDER: INICIO_STRING 2, FIM_STRING 3, CARACTER_ESTAB E, NUMERO_DECIMAIS 0.
  digitron    "E" or "M", a blank, weight as 000.000, "kg", CR (no start character).
              Fixed routine, model DIGITRON: INICIO_STRING 0, FIM_STRING 13, POSICOES_ESTAB 1,
              POSICOES_PESO 3, TAMANHO_STRING 7, CARACTER_ESTAB E, NUMERO_DECIMAIS 3.
  bracketed   "[", "U" when moving, weight with a decimal point, "]", CR LF.
              Parser with PROTOCOLO_CAPTURA_PESO 2 (the reading is used on the third equal frame), FIM_STRING 10.
  sequence    weighing number (4 digits), a blank, 6 weight digits, "E" or "M", CR LF; the number goes up with
              every new load. Parser with FORMA_ENVIO_PESO 1, POSICAO_INICIO_SEQ_PESAGEM 1, TAMANHO_STRING 6,
              NUMERO_DECIMAIS 3, FIM_STRING 10.

Script (--script): steps separated by commas, each WEIGHT:SECONDS[:settle[=MOTION]].
  WEIGHT   kilograms shown during the step (decimal point).
  SECONDS  how long the step lasts.
  settle   the load arrives moving: for MOTION seconds (default half of the step) the reading swings around and
           closes in on WEIGHT and is reported unstable; then it is stable for the rest of the step.
  Example: "0:2,12.345:1.0:settle,0:2" = empty for 2 s, a 12.345 kg box settling over 0.5 s and stable for
  0.5 s, empty for 2 s. After the last step the simulator keeps reporting its weight (or starts over with
  --loop). Without a script the scale reports --weight, stable.

Silence (--silence AT:SECONDS): from AT seconds after the start the scale sends nothing for SECONDS seconds, while
its connections and its pseudo-terminal stay open (a hung indicator or a half-open link), then carries on.
)";

// One step of the script. lerRoteiro guarantees segundos above 0 and movimento between 0 and
// segundos; a movimento of 0 means the load is stable from its first moment.
struct Passo {
    double peso = 0;
    double segundos = 1;
    double movimento = 0;
};

// What the scale shows at one instant, before it is put into a frame format. sequencia is the
// number of loads seen so far and appears only in the "sequence" format.
struct Leitura {
    double peso = 0;
    bool estavel = true;
    int sequencia = 0;
};

// Parses the script and appends its steps to passos. On a bad step it returns false with the
// reason in erro, and passos may then hold the steps before it. Empty parts are skipped, so a
// trailing comma does no harm.
bool lerRoteiro(const QString& texto, QList<Passo>& passos, QString& erro)
{
    for (const QString& item : texto.split(u',', Qt::SkipEmptyParts)) {
        const QStringList partes = item.trimmed().split(u':');
        Passo p;
        bool ok1 = false, ok2 = false;
        if (partes.size() >= 2) {
            p.peso = partes[0].toDouble(&ok1);
            p.segundos = partes[1].toDouble(&ok2);
        }
        // A step with fewer than two parts never sets the ok flags and so fails here as well.
        // Requiring a positive duration also keeps the script's total above zero, which leitura
        // divides by.
        if (!ok1 || !ok2 || p.segundos <= 0 || partes.size() > 3) {
            erro = QStringLiteral("bad script step \"%1\"").arg(item);
            return false;
        }
        if (partes.size() == 3) {
            const QString s = partes[2].trimmed();
            if (s == QLatin1String("settle")) {
                // Half of the step by default: "12.345:1.0:settle" moves for 0.5 s and is stable
                // for 0.5 s.
                p.movimento = p.segundos / 2;
            } else if (s.startsWith(QLatin1String("settle="))) {
                bool ok = false;
                // 7 is the length of "settle=".
                p.movimento = s.mid(7).toDouble(&ok);
                if (!ok || p.movimento < 0 || p.movimento > p.segundos) {
                    erro = QStringLiteral("bad settle time in \"%1\"").arg(item);
                    return false;
                }
            } else {
                erro = QStringLiteral("unknown step option \"%1\"").arg(s);
                return false;
            }
        }
        passos << p;
    }
    // leitura indexes the list without checking, so an empty one must not get through.
    if (passos.isEmpty()) {
        erro = QStringLiteral("empty script");
        return false;
    }
    return true;
}

// Computes the load from the time elapsed and encodes it as a frame. There is no current step to
// advance: each reading is worked out afresh from the clock, so frames asked for at irregular
// moments still follow the same timeline. main fills the public settings and calls iniciar before
// the first frame.
class Simulador : public QObject
{
public:
    // Must hold at least one step before leitura is called.
    QList<Passo> passos;
    bool repetir = false;
    QString formato = QStringLiteral("positional");
    // Largest deviation in kilograms, applied in both directions.
    double ruido = 0;
    // Share of frames to damage, from 0 to 1.
    double malformados = 0;
    int pedido = -1; // request character; -1: continuous
    bool dividir = false;
    // Frames per write in continuous mode; main keeps it at 1 or more. Answers to requests ignore
    // it.
    int lote = 1;
    // A fixed seed makes runs repeatable: the same options give the same random choices. main
    // seeds it again from --seed, whose default is also 1.
    QRandomGenerator rng{1};

    // A negative start means no silence; main sets both values from --silence.
    double silencioInicio = -1, silencioDuracao = 0;

    // Zero point for both the script and the silence, so the two are timed from the same moment.
    void iniciar() { relogio_.start(); }

    // True inside the silent period, start included and end excluded: 2:3 is silent from 2 s up to
    // but not including 5 s. The clock runs on meanwhile, so the script resumes further along, not
    // where it stopped.
    bool calado() const
    {
        const double t = relogio_.elapsed() / 1000.0;
        return silencioInicio >= 0 && t >= silencioInicio && t < silencioInicio + silencioDuracao;
    }

    // Finds the step for the current time and returns its reading. With --loop and
    // "0:2,12.345:1,0:2" (5 s in total), 12.5 s after the start gives ciclo 2 and t 2.5, which
    // falls in the second step, and sequencia 2 * 1 + 1 = 3.
    Leitura leitura()
    {
        const double decorrido = relogio_.elapsed() / 1000.0;
        double total = 0;
        int cargas = 0; // loads (steps above zero) in one pass of the script
        for (const Passo& p : passos) {
            total += p.segundos;
            cargas += p.peso > 0 ? 1 : 0;
        }
        const int ciclo = repetir ? int(decorrido / total) : 0;
        const double t = repetir ? std::fmod(decorrido, total) : decorrido;

        int indice = -1;
        double inicio = 0;
        // Adds up durations until t falls inside a step. inicio ends as that step's start time,
        // from which the position within the step is taken.
        for (int i = 0; i < passos.size(); ++i) {
            if (t < inicio + passos[i].segundos) {
                indice = i;
                break;
            }
            inicio += passos[i].segundos;
        }
        // Past the end of a script that doesn't loop, no step matches. The last one is then held
        // for good, and its settling isn't replayed.
        const bool depoisDoFim = indice < 0;
        if (depoisDoFim)
            indice = int(passos.size()) - 1;
        const Passo& p = passos[indice];
        // The weight the swing starts from. The first step of the first pass starts from an empty
        // scale, in later passes from the last step of the script.
        const double anterior = indice > 0 ? passos[indice - 1].peso : (ciclo > 0 ? passos.last().peso : 0.0);

        Leitura r;
        r.peso = p.peso;
        const double dentro = t - inicio;
        // With movimento 0 this is false, so the division below never has a zero divisor.
        if (!depoisDoFim && dentro < p.movimento) {
            // a damped swing from the previous load towards this one
            const double x = dentro / p.movimento;
            // At x = 0 the result is exactly the previous weight. Towards x = 1 the swing has
            // shrunk to exp(-4), about 1.8 % of the change: from 0 to 12.345 it ends near 12.571,
            // then the stable weight follows. The second term is a ripple of 5 % of the change, at
            // least 0.005 kg, that fades to nothing.
            r.peso = p.peso + (anterior - p.peso) * std::exp(-4 * x) * std::cos(3 * M_PI * x) +
                     0.05 * std::max(0.1, std::abs(p.peso - anterior)) * std::sin(40 * x) * (1 - x);
            r.estavel = false;
        }
        // Noise touches the weight but not the stable flag, so stable readings can differ from
        // each other. Nothing is drawn at 0, which leaves the random sequence to the malformed
        // frames alone.
        if (ruido > 0)
            r.peso += (rng.generateDouble() * 2 - 1) * ruido;
        // Loads of the completed passes plus those up to the current step. An empty step adds
        // nothing, so the number stays after a load is removed and rises when the next one
        // arrives.
        r.sequencia = ciclo * cargas;
        for (int i = 0; i <= indice; ++i)
            r.sequencia += passos[i].peso > 0 ? 1 : 0;
        return r;
    }

    // Takes one reading and encodes it, damaged at the rate set by malformados. The draw lies in 0
    // up to but excluding 1, so a rate of 1 damages every frame.
    QByteArray quadro()
    {
        const Leitura l = leitura();
        if (malformados > 0 && rng.generateDouble() < malformados)
            return malformado(l);
        return formatar(l);
    }

    // Encodes a reading in the chosen format. The weight is first rounded to whole thousandths,
    // 12.345 kg to 12345, so every format shows the same value. A name that matches no branch
    // falls through to positional, which is why main checks the name beforehand.
    QByteArray formatar(const Leitura& l) const
    {
        const long long milesimos = std::llround(l.peso * 1000);
        const QByteArray estab = l.estavel ? "E" : "M";
        if (formato == QLatin1String("toledo")) {
            // The literal is split because a hex escape takes in every hex digit after it: "\x021"
            // would be one character, not STX and "1". A stable 12.345 kg gives STX, 100, 012345,
            // 000000, CR.
            return "\x02"
                   "1" +
                   QByteArray(l.estavel ? "0" : "8") + "0" + seis(milesimos) + "000000\r";
        }
        if (formato == QLatin1String("lider")) {
            // Padded with blanks to 8 characters, so 12.345 becomes two blanks and "12,345".
            QByteArray v = QByteArray::number(milesimos / 1000.0, 'f', 3).replace('.', ',');
            return "\x02" + v.rightJustified(8, ' ') + estab + "\x03";
        }
        if (formato == QLatin1String("digitron")) {
            // The sign is left out while padding with zeros and then put over the first one:
            // -12.345 becomes "012.345" and then "-12.345", still 7 characters wide.
            QByteArray v = QByteArray::number(std::abs(milesimos) / 1000.0, 'f', 3).rightJustified(7, '0');
            if (milesimos < 0)
                v[0] = '-';
            return estab + " " + v + "kg\r";
        }
        if (formato == QLatin1String("bracketed")) {
            return "[" + QByteArray(l.estavel ? "" : "U") + QByteArray::number(milesimos / 1000.0, 'f', 3) + "]\r\n";
        }
        if (formato == QLatin1String("sequence")) {
            // The number has four digits, so it wraps from 9999 to 0000. Load 1 of 12.345 kg,
            // stable, reads "0001 012345E".
            return QByteArray::number(l.sequencia % 10000).rightJustified(4, '0') + " " + seis(milesimos) + estab +
                   "\r\n";
        }
        return "\x02" + seis(milesimos) + estab + "\r";
    }

private:
    // Gives exactly six characters in all cases, because the fields after the weight are found by
    // position. Larger values are capped at 999999, or at 99999 behind the minus sign; -1.5 kg
    // gives "-01500".
    static QByteArray seis(long long milesimos)
    {
        if (milesimos < 0)
            return "-" + QByteArray::number(std::min(-milesimos, 99999LL)).rightJustified(5, '0');
        return QByteArray::number(std::min(milesimos, 999999LL)).rightJustified(6, '0');
    }

    // Damages the frame of the given reading in one of five ways, each equally likely.
    QByteArray malformado(const Leitura& l)
    {
        QByteArray bom = formatar(l);
        switch (rng.bounded(5)) {
        case 0: // cut short: the rest never comes
            // Keeps between 1 byte and all but the last one, so the end character is always lost:
            // 1 to 8 of the 9 bytes of a positional frame. qMax keeps the bound passed to bounded
            // at 1 or more.
            return bom.left(1 + rng.bounded(qMax(1, int(bom.size()) - 1)));
        case 1: { // line noise
            // 1 to 20 bytes of any value, which may by chance include a start or end character.
            QByteArray lixo(1 + rng.bounded(20), '\0');
            for (char& c : lixo)
                c = char(rng.bounded(256));
            return lixo;
        }
        case 2: // a letter in the weight
            // The middle byte falls within the weight: in a 9-byte positional frame it is index 4,
            // so 012345 becomes 012X45.
            if (bom.size() > 3)
                bom[bom.size() / 2] = 'X';
            return bom;
        case 3: // a negative reading
            // The extra 0.001 makes the reading negative even on an empty scale, where 0 becomes
            // "-00001" in the six-digit formats.
            return formatar({-std::abs(l.peso) - 0.001, l.estavel, l.sequencia});
        default: // doubled start of frame
            // Half a frame followed by the whole one, so a second start character arrives while
            // the first frame is still open.
            return bom.left(bom.size() / 2) + bom;
        }
    }

    QElapsedTimer relogio_;
};

// Decides when frames go out and in what pieces, and leaves the writing to enviar in the
// subclasses. Timer ticks and requests both end in despachar. It holds only a reference to the
// simulator, which therefore has to outlive it.
class Transporte : public QObject
{
public:
    Simulador& sim;
    int intervalo = 100;
    // Frames gathered for the current batch; noLote counts them.
    QByteArray pendente;
    int noLote = 0;

    explicit Transporte(Simulador& s) : sim(s) {}
    // Writes the bytes to destino, or to everyone when it is null.
    virtual void enviar(const QByteArray& dados, QObject* destino) = 0;

    // Continuous mode: one frame per interval to everyone (several per write with --batch).
    void tique()
    {
        // Leaves before the batch is touched, so a batch begun before the silence is completed and
        // sent after it.
        if (sim.calado())
            return;
        pendente += sim.quadro();
        // With a batch of 3, two ticks only collect and the third writes all three frames. Each
        // frame still carries the reading of its own tick.
        if (++noLote < sim.lote)
            return;
        noLote = 0;
        despachar(pendente, nullptr);
        pendente.clear();
    }

    // Sends the data whole or, with --split, in two pieces, which makes the receiver join a frame
    // from separate reads.
    void despachar(const QByteArray& dados, QObject* destino)
    {
        if (!sim.dividir || dados.size() < 2) {
            enviar(dados, destino);
            return;
        }
        const int meio = int(dados.size()) / 2;
        enviar(dados.left(meio), destino);
        // The delay is 5 ms or a third of the interval if that is shorter, so the rest goes out
        // before the next tick's frame can cut in. destino may have disconnected by then; enviar
        // only compares the pointer with its live clients and never follows it.
        QTimer::singleShot(qMin(5, intervalo / 3), this,
                           [this, resto = dados.mid(meio), destino] { enviar(resto, destino); });
    }

    // Sends one frame per matching byte to whoever asked and ignores other bytes. Requests that
    // arrive during the silence are dropped, not answered later.
    void pedidoRecebido(const QByteArray& bytes, QObject* origem)
    {
        if (sim.calado())
            return;
        for (char c : bytes) {
            // The cast matters for codes above 127, which a signed char would hold as negative. In
            // continuous mode pedido is -1 and no byte matches.
            if ((unsigned char)c == sim.pedido)
                despachar(sim.quadro(), origem);
        }
    }
};

class TransporteTcp : public Transporte
{
public:
    QTcpServer servidor;
    QList<QTcpSocket*> clientes;

    using Transporte::Transporte;

    bool ouvir(const QString& host, quint16 porta)
    {
        if (!servidor.listen(QHostAddress(host), porta))
            return false;
        connect(&servidor, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* c = servidor.nextPendingConnection()) {
                clientes << c;
                connect(c, &QTcpSocket::disconnected, this, [this, c] {
                    // Taken off the list at once so that enviar no longer writes to it, but
                    // deleted later because this runs inside a signal of that same socket.
                    clientes.removeAll(c);
                    c->deleteLater();
                });
                // The socket is passed along as the origin, so its answer goes to this client and
                // not to the others.
                connect(c, &QTcpSocket::readyRead, this, [this, c] { pedidoRecebido(c->readAll(), c); });
            }
        });
        return true;
    }

    void enviar(const QByteArray& dados, QObject* destino) override
    {
        for (QTcpSocket* c : std::as_const(clientes)) {
            if (!destino || destino == c)
                c->write(dados);
        }
    }
};

// Serves the frames on the master side of a pseudo-terminal. There is a single line and so a
// single receiver, which is why the destination is ignored.
class TransportePty : public Transporte
{
public:
    int mestre = -1;
    int escravo = -1;
    QSocketNotifier* leitor = nullptr;

    using Transporte::Transporte;

    bool criar(QByteArray& caminho)
    {
        // O_NOCTTY keeps the terminal from becoming the simulator's controlling terminal. The
        // slave can be opened only after grantpt and unlockpt have succeeded.
        mestre = posix_openpt(O_RDWR | O_NOCTTY);
        if (mestre < 0 || grantpt(mestre) != 0 || unlockpt(mestre) != 0)
            return false;
        // ptsname returns a static buffer that a later call overwrites; the assignment copies it.
        caminho = ptsname(mestre);
        // Holding the slave side open keeps the master readable while no station has the device open.
        escravo = ::open(caminho.constData(), O_RDWR | O_NOCTTY);
        if (escravo < 0)
            return false;
        termios t{};
        tcgetattr(escravo, &t);
        // In its default mode the terminal would echo frames back to the master, where they would
        // be read as requests, and turn CR into LF, so frames that end in CR would never end for
        // the station.
        cfmakeraw(&t);
        tcsetattr(escravo, TCSANOW, &t);
        // Non-blocking, so that a write into a full buffer returns at once instead of stopping the
        // event loop and with it the timers.
        fcntl(mestre, F_SETFL, fcntl(mestre, F_GETFL) | O_NONBLOCK);
        leitor = new QSocketNotifier(mestre, QSocketNotifier::Read, this);
        connect(leitor, &QSocketNotifier::activated, this, [this] {
            char buf[256];
            // Anything beyond 256 bytes stays in the terminal, and the notifier fires again for
            // it.
            const ssize_t n = ::read(mestre, buf, sizeof buf);
            if (n > 0)
                pedidoRecebido(QByteArray(buf, int(n)), nullptr);
        });
        return true;
    }

    void enviar(const QByteArray& dados, QObject*) override
    {
        // A full terminal buffer (nobody reading) drops the frame, as a real line would.
        const ssize_t n = ::write(mestre, dados.constData(), size_t(dados.size()));
        (void)n;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("balanca-sim"));
    QCommandLineParser p;
    p.setApplicationDescription(QString::fromUtf8(kAjuda));
    p.addHelpOption();
    const QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("Serve frames on HOST:PORT."),
                                 QStringLiteral("HOST:PORT"));
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Create a pseudo-terminal pair."));
    const QCommandLineOption formato(QStringLiteral("format"),
                                     QStringLiteral("positional (default), toledo, lider, digitron, bracketed, "
                                                    "sequence."),
                                     QStringLiteral("FORMAT"), QStringLiteral("positional"));
    const QCommandLineOption roteiro(QStringLiteral("script"), QStringLiteral("Loads over time (see above)."),
                                     QStringLiteral("STEPS"));
    const QCommandLineOption repetir(QStringLiteral("loop"), QStringLiteral("Start the script over at its end."));
    const QCommandLineOption peso(QStringLiteral("weight"), QStringLiteral("Constant weight without a script."),
                                  QStringLiteral("KG"), QStringLiteral("0"));
    const QCommandLineOption intervalo(QStringLiteral("interval"),
                                       QStringLiteral("Milliseconds between frames in continuous mode (100)."),
                                       QStringLiteral("MS"), QStringLiteral("100"));
    const QCommandLineOption pedido(QStringLiteral("request"),
                                    QStringLiteral("Request/answer: send one frame for every byte with this code "
                                                   "received (the item's COMANDO_LEITURA_BALANCA), nothing else."),
                                    QStringLiteral("CODE"));
    const QCommandLineOption ruido(QStringLiteral("noise"),
                                   QStringLiteral("Add random noise of up to KG to every reading."),
                                   QStringLiteral("KG"), QStringLiteral("0"));
    const QCommandLineOption malformados(QStringLiteral("malformed"),
                                         QStringLiteral("Fraction (0-1) of frames sent malformed: cut short, line "
                                                        "noise, a letter in the weight, negative, doubled start."),
                                         QStringLiteral("RATE"), QStringLiteral("0"));
    const QCommandLineOption dividir(QStringLiteral("split"),
                                     QStringLiteral("Write every frame in two pieces a few milliseconds apart."));
    const QCommandLineOption lote(QStringLiteral("batch"), QStringLiteral("Write N frames at once (continuous mode)."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption semente(QStringLiteral("seed"),
                                     QStringLiteral("Seed of the noise and malformed-frame choices."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption silencio(
        QStringLiteral("silence"), QStringLiteral("Send nothing from AT seconds on for SECONDS seconds (see above)."),
        QStringLiteral("AT:SECONDS"));
    p.addOptions({tcp, pty, formato, roteiro, repetir, peso, intervalo, pedido, ruido, malformados, dividir, lote,
                  semente, silencio});
    p.process(app);

    auto falha = [](const QString& m) {
        std::fprintf(stderr, "balanca-sim: %s\n", qPrintable(m));
        return 2;
    };
    // Equal means both or neither was given; exactly one transport is needed.
    if (p.isSet(tcp) == p.isSet(pty))
        return falha(QStringLiteral("give either --tcp HOST:PORT or --pty (see --help)"));

    Simulador sim;
    sim.formato = p.value(formato);
    if (!QStringList{QStringLiteral("positional"), QStringLiteral("toledo"), QStringLiteral("lider"),
                     QStringLiteral("digitron"), QStringLiteral("bracketed"), QStringLiteral("sequence")}
             .contains(sim.formato))
        return falha(QStringLiteral("unknown format %1").arg(sim.formato));
    QString erro;
    if (p.isSet(roteiro)) {
        if (!lerRoteiro(p.value(roteiro), sim.passos, erro))
            return falha(erro);
    } else {
        // A single step that is stable from the start. Its length only has to be above zero, since
        // the last step is held after its end.
        sim.passos = {Passo{p.value(peso).toDouble(), 1, 0}};
    }
    sim.repetir = p.isSet(repetir);
    sim.ruido = p.value(ruido).toDouble();
    sim.malformados = p.value(malformados).toDouble();
    sim.dividir = p.isSet(dividir);
    sim.lote = qMax(1, p.value(lote).toInt());
    sim.rng.seed(p.value(semente).toUInt());
    if (p.isSet(silencio)) {
        const QStringList partes = p.value(silencio).split(u':');
        bool ok1 = false, ok2 = false;
        if (partes.size() == 2) {
            sim.silencioInicio = partes[0].toDouble(&ok1);
            sim.silencioDuracao = partes[1].toDouble(&ok2);
        }
        // Also catches a wrong number of parts, which leaves both flags false.
        if (!ok1 || !ok2 || sim.silencioInicio < 0 || sim.silencioDuracao <= 0)
            return falha(QStringLiteral("--silence takes AT:SECONDS"));
    }
    if (p.isSet(pedido)) {
        bool ok = false;
        sim.pedido = p.value(pedido).toInt(&ok);
        // A request is compared with single bytes, so a code outside 0-255 could never match, and
        // a negative one would mean continuous mode.
        if (!ok || sim.pedido < 0 || sim.pedido > 255)
            return falha(QStringLiteral("--request takes a character code 0-255"));
    }

    std::unique_ptr<Transporte> transporte;
    if (p.isSet(tcp)) {
        const QString destino = p.value(tcp);
        const int dois = int(destino.lastIndexOf(u':'));
        bool ok = false;
        const int porta = destino.mid(dois + 1).toInt(&ok);
        if (dois <= 0 || !ok || porta < 0 || porta > 65535)
            return falha(QStringLiteral("--tcp takes HOST:PORT"));
        // Kept under its own type until ouvir has been called and the port read, as the base class
        // offers neither.
        auto t = std::make_unique<TransporteTcp>(sim);
        if (!t->ouvir(destino.left(dois), quint16(porta)))
            return falha(QStringLiteral("cannot listen on %1: %2").arg(destino, t->servidor.errorString()));
        // Prints the port actually bound, which is how a script learns the number when it asked
        // for port 0.
        std::printf("%s:%u\n", qPrintable(t->servidor.serverAddress().toString()), t->servidor.serverPort());
        transporte = std::move(t);
    } else {
        auto t = std::make_unique<TransportePty>(sim);
        QByteArray caminho;
        if (!t->criar(caminho))
            return falha(
                QStringLiteral("cannot create a pseudo-terminal: %1").arg(QString::fromLocal8Bit(strerror(errno))));
        std::printf("%s\n", caminho.constData());
        transporte = std::move(t);
    }
    // Into a pipe this line would otherwise sit in the buffer while the program runs, and a script
    // waiting for the address would hang.
    std::fflush(stdout);
    transporte->intervalo = qMax(1, p.value(intervalo).toInt());
    // Started last, so setting up the transport takes no time from the first step of the script.
    sim.iniciar();

    QTimer relogio;
    // In request mode the timer is never started and frames leave only through pedidoRecebido.
    if (sim.pedido < 0) {
        QObject::connect(&relogio, &QTimer::timeout, transporte.get(), [&] { transporte->tique(); });
        relogio.start(transporte->intervalo);
    }
    return app.exec();
}

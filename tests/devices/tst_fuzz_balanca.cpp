// Random, cut and mangled frames thrown at the parser, the fixed-model analysis, the reading routine and the
// packet framer: nothing crashes, and a weight only ever comes from a field that was accepted.
#include "devices/PacketFramer.h"
#include "devices/U_RotinaBalanca.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

namespace
{

// Builds a nine-byte frame: the byte 0x02, six zero-padded digits, E or M, and a carriage return.
// A draw of 12345 with estavel true gives 0x02, "012345", "E", "\r". Counting from 1, the weight
// sits at positions 2 to 7 and the flag at 8, which is what the parser tests configure.
QByteArray quadroValido(QRandomGenerator& rng, bool& estavel)
{
    estavel = rng.bounded(2) == 1;
    return "\x02" + QByteArray::number(rng.bounded(1000000)).rightJustified(6, '0') + (estavel ? "E" : "M") + "\r";
}

// Valid frames, frames cut short, frames with one byte changed, inserted or deleted, and plain noise.
QByteArray quadroQualquer(QRandomGenerator& rng)
{
    bool estavel;
    QByteArray q = quadroValido(rng, estavel);
    // Each of the six outcomes is equally likely, so about one frame in six is returned untouched
    // on purpose. The default branch is the sixth and throws the valid frame away.
    switch (rng.bounded(6)) {
    case 0:
        return q;
    case 1:
        // The bound excludes the full size, so zero to eight bytes remain and the carriage return
        // is lost in each case.
        return q.left(rng.bounded(int(q.size())));
    case 2:
        // The random byte can equal the one it replaces, so this branch sometimes returns a frame
        // that is still valid.
        q[rng.bounded(int(q.size()))] = char(rng.bounded(256));
        return q;
    case 3:
        // The extra 1 lets the insertion land after the last byte. The literal holds exactly 18
        // characters, so the bound of 18 never picks its terminating null.
        q.insert(rng.bounded(int(q.size()) + 1), char(" ,.-+E\r\n0123456789"[rng.bounded(18)]));
        return q;
    case 4:
        q.remove(rng.bounded(int(q.size())), 1);
        return q;
    default: {
        // Noise is 0 to 23 bytes long, so empty input is part of the mix.
        QByteArray lixo(rng.bounded(24), '\0');
        for (char& c : lixo)
            c = char(rng.bounded(256));
        return lixo;
    }
    }
}

QString semQuebras(QString s)
{
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

// Positions count from 1: campo(s, 2, 6) reads s.mid(1, 6). A position below 1 is taken as the
// start, a field that runs past the end comes back shorter, and one that begins past the end is a
// null string.
QString campo(const QString& s, int posicao, int tamanho)
{
    return posicao - 1 < s.size() ? s.mid(qMax(0, posicao - 1), tamanho) : QString();
}

} // namespace

// Seeds are fixed in each test, so a failing run repeats with the same input. The acceptance
// counters matter as much as the comparisons, because a parser that refused everything would
// otherwise pass.
class TestFuzzBalanca : public QObject
{
    Q_OBJECT
private slots:
    void parserPosicional_data()
    {
        QTest::addColumn<int>("utilizaEstab");
        QTest::addColumn<int>("verificacoes");
        QTest::addColumn<int>("buffer");
        QTest::addColumn<bool>("prt1");
        QTest::newRow("by character") << 1 << 0 << 0 << false;
        QTest::newRow("by count") << 0 << 2 << 0 << false;
        QTest::newRow("length guard") << 1 << 0 << 9 << false;
        QTest::newRow("request/answer") << 0 << 0 << 0 << true;
    }
    // Feeds 30000 frames to one TBalanca that is never reset, so state left by a bad frame is
    // carried into the next. Each accepted weight is recomputed from the raw text and compared.
    void parserPosicional()
    {
        QFETCH(int, utilizaEstab);
        QFETCH(int, verificacoes);
        QFETCH(int, buffer);
        QFETCH(bool, prt1);
        // The "by count" and "request/answer" rows both come to 4242 and therefore see the same
        // frames. "by character" gets 4252 and "length guard" 4261.
        QRandomGenerator rng(4242 + utilizaEstab * 10 + buffer);
        TBalanca b;
        // These settings mirror quadroValido: six characters from position 2, the flag at 8, and
        // three decimals, so "012345" reads as 12.345.
        b.setPosicaoInicioPeso(2);
        b.setTamanhoPeso(6);
        b.setCasasDecimaisPeso(3);
        b.setPosicaoCaracterEstabilizacao(8);
        b.setCaracterPesoEstavel(QStringLiteral("E"));
        b.setUtilizaEstabilizacaoBalanca(utilizaEstab);
        b.setQuantidadeVerificacoesPeso(verificacoes);
        b.setTamanhoBuffer(buffer);
        b.setUtilizaProtocoloPrt1(prt1);
        int lidos = 0;
        for (int i = 0; i < 30000; ++i) {
            const QString q = QString::fromLatin1(quadroQualquer(rng));
            // Taken before the call because a refused frame must leave the previous weight as it
            // was.
            const double antes = b.Peso();
            b.processarString(q);
            QVERIFY(std::isfinite(b.Peso()));
            // Six digits with three decimals reach at most 999.999, so a value outside this range
            // cannot have come from the configured field.
            QVERIFY(b.Peso() >= 0 && b.Peso() < 1000);
            if (!b.StringProcessada()) {
                QCOMPARE(b.Peso(), antes);
                continue;
            }
            ++lidos;
            // The weight is the field's digits over 1000, the field holding nothing but digits and separators.
            const QString f = campo(semQuebras(buffer > 0 ? q.left(buffer) : q), 2, 6);
            for (QChar c : f)
                QVERIFY2(c.isDigit() || c == u'.' || c == u',' || c == u' ', qPrintable(q.toLatin1().toHex()));
            // A field made of spaces and separators alone passes the character check above, yet it
            // holds no number and must not be accepted.
            QVERIFY(!SomenteNumeros(f).isEmpty());
            QVERIFY(f.count(u',') <= 1 && f.count(u'.') <= 2);
            // With a second point left in the field it reads as a decimal point; otherwise the digits are the weight.
            if (f.count(u'.') <= 1)
                QCOMPARE(std::llround(b.Peso() * 1000), SomenteNumeros(f).toLongLong());
            // Index 7 is position 8 counted from 1. The flag is checked only where the row decides
            // stability by character. The count and request/answer rows can be stable without an
            // E.
            if (b.PesoEstavel() && utilizaEstab == 1 && !prt1)
                QCOMPARE(q.mid(7, 1), QStringLiteral("E"));
        }
        // About 5000 of the 30000 frames are left whole. The floor of 3000 catches a parser that
        // refuses too much, since refused frames leave the loop before the weight checks.
        QVERIFY(lidos > 3000);
    }

    // Same approach for the bracketed protocol, where the number carries its own decimal point and
    // may be negative. There is no range check here for that reason.
    void parserColchetes()
    {
        QRandomGenerator rng(99);
        TBalanca b;
        b.setProtocoloCapturaPeso(2);
        b.setUtilizaEstabilizacaoBalanca(1);
        const QByteArrayList base = {"[12.345]", "[U12.345]", "[-0.010]", "[7.5]", "[U3]"};
        int lidos = 0;
        QByteArray atual;
        for (int i = 0; i < 30000; ++i) {
            if (i % 5 == 0) // runs of the same reading, as a scale sends them
                atual = base[rng.bounded(int(base.size()))];
            // A copy is altered, so damage to one frame does not carry over to the other repeats
            // of the same reading.
            QByteArray q = atual;
            // Values 0 and 3 leave the frame whole, so about half go through unchanged. 1
            // overwrites one character and 2 cuts the frame to a shorter, possibly empty, prefix.
            const int mexe = rng.bounded(4);
            if (mexe == 1)
                q[rng.bounded(int(q.size()))] = char(" [].U-0123456789\r"[rng.bounded(17)]);
            else if (mexe == 2)
                q = q.left(rng.bounded(int(q.size())));
            const QString texto = QString::fromLatin1(q);
            const double antes = b.Peso();
            b.processarString(texto);
            QVERIFY(std::isfinite(b.Peso()));
            if (!b.StringProcessada()) {
                QCOMPARE(b.Peso(), antes);
                continue;
            }
            ++lidos;
            // The weight is the number of the frame just read.
            QString n = semQuebras(texto);
            // Removing the brackets and the U leaves plain number text, so "[U12.345]" is compared
            // as 12.345. If damage leaves text that is not a number, ok is false and acceptance of
            // that frame fails the test.
            n.remove(u'[').remove(u']').remove(u'U');
            bool ok = false;
            QCOMPARE(n.toDouble(&ok), b.Peso());
            QVERIFY(ok);
        }
        QVERIFY(lidos > 1000);
    }

    void modelosFixos()
    {
        QRandomGenerator rng(7);
        for (const char* modelo : {"TOLEDO", "LIDER", "DIGITRON"}) {
            ParametrosLeituraFixa p;
            p.balanca = QString::fromLatin1(modelo);
            p.Inicio_String = 2;
            // 3 is the code of the "\x03" terminator that some frames get below, and 13 is the
            // code of "\r".
            p.Fim_String = qstrcmp(modelo, "LIDER") == 0 ? 3 : 13;
            p.POSICOES_ESTAB = 1;
            p.POSICOES_PESO = 3;
            p.TAMANHO_STRING = 7;
            p.numero_decimais = 3;
            for (int i = 0; i < 20000; ++i) {
                QByteArray q = quadroQualquer(rng);
                // One frame in three has its carriage returns swapped for "\x03", so each model
                // meets both its own terminator and the wrong one.
                if (rng.bounded(3) == 0)
                    q.replace('\r', "\x03");
                const QuadroFixo f = analisarQuadroFixo(QString::fromLatin1(q), p);
                QVERIFY(std::isfinite(f.bruto));
                // A frame that is absent or invalid must report a gross weight of exactly zero, so
                // no partial number leaks out of a failed analysis. A valid one must carry weight
                // text that TestaReal accepts.
                if (!f.presente || !f.valido)
                    QCOMPARE(f.bruto, 0.0);
                else
                    QVERIFY(TestaReal(f.textoPeso.trimmed()));
            }
        }
    }

    void rotinaSoOfereceOPesoDaCaixa()
    {
        // A 12.345 kg box on a noisy line: whatever else arrives, only its weight is offered.
        TParametrizacaoPeriferico par;
        par.Parametrizado = true;
        par.TipoRotinaBalanca = QStringLiteral("G");
        par.PosicoesInicioPeso = 2;
        par.TamanhoString = 6;
        par.NumeroDecimais = 3;
        par.PosicoesInicioEstab = 8;
        par.CaracterEstab = QStringLiteral("E");
        par.UtilizaEstabilizacaoBalanca = 1;
        RotinaBalanca r;
        r.ConfiguraBalanca(par);
        // This has to stay a reference. The assignments below and the one in the slot must reach
        // the routine's own state, not a copy.
        EstadoEstacao& e = r.estado();
        e.Pesando = true;
        e.PesoMinimoBalanca = 5;
        // The expected offer is the box less this value: 12.345 - 1.2 = 11.145.
        e.taraCarrinho = 1.2;
        QList<double> ofertas;
        // Sender and receiver share a thread, so the slot runs directly and Nova_Pesagem is
        // already false when the emitting code resumes.
        connect(&r, &RotinaBalanca::pesoOferecido, this, [&](double p) {
            ofertas << p;
            e.Nova_Pesagem = false;
        });
        QRandomGenerator rng(2024);
        for (int i = 0; i < 20000; ++i) {
            QByteArray q;
            const int tipo = rng.bounded(10);
            // Three frames in ten are the box, one in ten is an unstable zero and the rest are
            // random. The literals are split after "\x02" because a hex escape takes in all hex
            // digits that follow it.
            if (tipo < 3)
                q = "\x02"
                    "012345E\r";
            else if (tipo == 3)
                q = "\x02"
                    "000000M\r";
            else
                q = quadroQualquer(rng);
            // Noise carries small unstable readings that re-arm the station; other weights come only unstable here.
            if (q.size() > 7 && q[7] == 'E' && q.mid(1, 6) != "012345")
                q[7] = 'M';
            r.LeituraGenerica(QString::fromLatin1(q));
        }
        // Needed before the loop, which would pass without checking anything if no weight had been
        // offered.
        QVERIFY(ofertas.size() > 10);
        for (double o : ofertas)
            QCOMPARE(o, 11.145);
    }

    void framerRecuperaOsQuadros_data()
    {
        QTest::addColumn<bool>("incluir");
        QTest::newRow("scale: delimiters kept") << true;
        QTest::newRow("reader: delimiters dropped") << false;
    }
    // Builds one long stream together with the list of packets it should give, then feeds it in
    // random pieces. Damage between frames must neither add a packet nor cost the valid one after
    // it.
    void framerRecuperaOsQuadros()
    {
        QFETCH(bool, incluir);
        QRandomGenerator rng(incluir ? 11 : 12);
        PacketFramer f;
        f.setStartString("\x02");
        f.setStopString("\r");
        f.setIncluiDelimitadores(incluir);
        // Well above the nine bytes of a valid frame, so only the endless packet at the end runs
        // into it.
        f.setTamanhoMaximo(64);
        QStringList recebidos;
        connect(&f, &PacketFramer::packet, this, [&](const QString& p) { recebidos << p; });

        QByteArray fluxo;
        QStringList esperados;
        for (int i = 0; i < 5000; ++i) {
            bool estavel;
            const QByteArray valido = quadroValido(rng, estavel);
            switch (rng.bounded(4)) {
            case 0: // noise between frames, without a start character
                for (int n = rng.bounded(10); n > 0; --n) {
                    const char c = char(rng.bounded(256));
                    // A stray start byte would open a packet of its own and make the expected list
                    // wrong. Carriage returns may stay, since a stop without a start must give
                    // nothing.
                    fluxo += c == '\x02' ? 'x' : c;
                }
                break;
            case 1: // a frame cut short, the rest never sent
                // One to eight bytes are kept, so the start byte is there and the stop byte is
                // not. The start byte of the next frame must discard this remainder.
                fluxo += valido.left(1 + rng.bounded(int(valido.size()) - 1));
                break;
            default:
                break;
            }
            fluxo += valido;
            // Without delimiters the expected text is the seven bytes between them, such as
            // "012345E".
            esperados << QString::fromLatin1(incluir ? valido : valido.mid(1, valido.size() - 2));
        }
        // Handed over in pieces of any size.
        for (qsizetype i = 0; i < fluxo.size();) {
            // Pieces of 1 to 40 bytes split some frames and join others. The last piece may ask
            // for more than is left, which mid() cuts to what exists.
            const int n = 1 + rng.bounded(40);
            f.feed(fluxo.mid(i, n));
            i += n;
        }
        QCOMPARE(recebidos, esperados);

        // A packet that never ends is dropped at the size limit and framing goes on.
        recebidos.clear();
        // The stream above ended with a complete frame, so these 501 bytes start from an idle
        // framer. They exceed the limit of 64 and must give no packet.
        f.feed("\x02" + QByteArray(500, '7'));
        f.feed("\x02"
               "000001E\r");
        QCOMPARE(recebidos.size(), 1);
        QCOMPARE(recebidos.first(), incluir ? QStringLiteral("\x02"
                                                             "000001E\r")
                                            : QStringLiteral("000001E"));
    }

    void framerIndependeDasLeituras_data()
    {
        // Delimiters that overlap: which packet a stream holds must not depend on where the reads cut it.
        QTest::addColumn<QByteArray>("inicio");
        QTest::addColumn<QByteArray>("fim");
        QTest::addColumn<QByteArray>("fluxo");
        QTest::addColumn<QByteArrayList>("pacotes");
        // After "*a*" the last star could open a packet or be half of "**", so the framer has to
        // wait for one more byte. The x lies between packets and is dropped.
        QTest::newRow("start string begins the stop string")
            << QByteArray("*") << QByteArray("**") << QByteArray("*a**x*b**") << QByteArrayList{"a", "b"};
        // The B inside "ABC" must not restart the packet, or the x before it would be lost.
        QTest::newRow("start string inside the stop string")
            << QByteArray("B") << QByteArray("ABC") << QByteArray("BxABC") << QByteArrayList{"x"};
        // The B of the second "ABC" must not end the first packet as "xA". The newer start wins,
        // and only "y" comes out.
        QTest::newRow("stop string inside a newer start string")
            << QByteArray("ABC") << QByteArray("B") << QByteArray("ABCxABCyB") << QByteArrayList{"y"};
    }
    void framerIndependeDasLeituras()
    {
        QFETCH(QByteArray, inicio);
        QFETCH(QByteArray, fim);
        QFETCH(QByteArray, fluxo);
        QFETCH(QByteArrayList, pacotes);
        // Uses a new framer for each call, so one way of cutting the stream cannot affect the
        // next.
        auto enquadra = [&](const QByteArrayList& leituras) {
            PacketFramer f;
            f.setStartString(inicio);
            f.setStopString(fim);
            QByteArrayList r;
            connect(&f, &PacketFramer::packet, this, [&](const QString& p) { r << p.toLatin1(); });
            for (const QByteArray& l : leituras)
                f.feed(l);
            return r;
        };
        QCOMPARE(enquadra({fluxo}), pacotes);
        QByteArrayList umAUm;
        for (char c : fluxo)
            umAUm << QByteArray(1, c);
        QCOMPARE(enquadra(umAUm), pacotes);
        // Tries each cut into two non-empty parts, and the failure message shows where the first
        // part ended.
        for (qsizetype corte = 1; corte < fluxo.size(); ++corte)
            QVERIFY2(enquadra({fluxo.left(corte), fluxo.mid(corte)}) == pacotes, qPrintable(fluxo.left(corte)));
    }

    void framerSemDelimitadores()
    {
        PacketFramer linhas;
        linhas.setModoLinha(true);
        linhas.setIncluiDelimitadores(true);
        QStringList recebidos;
        connect(&linhas, &PacketFramer::packet, this, [&](const QString& p) { recebidos << p; });
        // The first "\r" ends a line, the "\n" after it would be an empty line and gives nothing,
        // and "0123" waits for the "46E" of the next call. The trailing "\n\r" is likewise silent.
        linhas.feed("012345E\r\n0123");
        linhas.feed("46E\n\n\r");
        QCOMPARE(recebidos, (QStringList{QStringLiteral("012345E\r"), QStringLiteral("012346E\n")}));

        PacketFramer pedacos; // neither string nor line mode: each chunk received is a packet
        QSignalSpy p(&pedacos, &PacketFramer::packet);
        pedacos.feed("abc");
        pedacos.feed("def");
        QCOMPARE(p.count(), 2);

        PacketFramer soInicio; // a packet ends where the next one starts
        soInicio.setStartString("\x02");
        soInicio.setIncluiDelimitadores(true);
        QStringList s;
        connect(&soInicio, &PacketFramer::packet, this, [&](const QString& x) { s << x; });
        // "xx" comes before any start and is dropped. The second "\x02" closes the packet
        // "012345E", and the "000" after it stays pending because no further start arrives.
        soInicio.feed("xx\x02"
                      "012");
        soInicio.feed("345E\x02"
                      "000");
        QCOMPARE(s, QStringList{QStringLiteral("\x02"
                                               "012345E")});
    }
};

// Creates a main() with a non-GUI application object, so no display is needed. The moc include
// after it is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFuzzBalanca)
#include "tst_fuzz_balanca.moc"

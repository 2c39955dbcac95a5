// The weight-frame parser and the station's two reading routines, fed frame by frame.
#include "devices/Apresentador.h"
#include "devices/U_RotinaBalanca.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <QSignalSpy>
#include <QSqlField>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>

namespace
{

// The worked-example scale: weight at 2, six characters, three decimals, "E" at 8 means stable.
TBalanca balancaExemplo(int utilizaEstab = 1, int verificacoes = 0)
{
    // Positions count from 1: in a frame from quadro() the start character is at 1, the weight at
    // 2 to 7, the stability character at 8 and the carriage return at 9.
    TBalanca b;
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(3);
    b.setPosicaoCaracterEstabilizacao(8);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    // The two arguments choose the stability rule under test: 1 reads the character at position 8,
    // 0 counts equal readings and needs `verificacoes` of them. Other values are tried in
    // semVerificacaoNuncaEstavel.
    b.setUtilizaEstabilizacaoBalanca(utilizaEstab);
    b.setQuantidadeVerificacoesPeso(verificacoes);
    return b;
}

// Builds a frame in the layout of balancaExemplo and parametrosExemplo. `campo` must have exactly
// six characters, since a shorter or longer one would move the stability character away from
// position 8.
QString quadro(const char* campo, char estab = 'E')
{
    return QStringLiteral("\x02") + QLatin1String(campo) + QLatin1Char(estab) + QStringLiteral("\r");
}

// The same layout as balancaExemplo, given as the parameters that RotinaBalanca is configured
// with. The start and end characters are numeric codes here: 2 is STX and 13 is CR, the two that
// quadro() puts around the field. Tests of the fixed-model routine replace "G" with "F" in their
// own copy.
TParametrizacaoPeriferico parametrosExemplo()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.PosicoesInicioPeso = 2;
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.PosicoesInicioEstab = 8;
    p.CaracterEstab = QStringLiteral("E");
    p.UtilizaEstabilizacaoBalanca = 1;
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    return p;
}

// Stands in for the user interface and keeps each message instead of showing it. A warning box is
// stored as title, bar and text, a dialog as the text alone, so comparing `textos` also tells
// which of the two calls was made.
struct Registro : ApresentadorDispositivos {
    QStringList textos;
    void caixaAdvertencia(const QString& titulo, const QString& texto) override { textos << titulo + u'|' + texto; }
    void dialogo(Tipo, const QString& texto) override { textos << texto; }
};

} // namespace

// Each test builds its own TBalanca or RotinaBalanca, so no weight, count or arming carries over
// from one test to the next. The presenter installed in rotinaGenericaErroDesarma is shared by the
// process, and that test takes it out again.
class TestBalancaParser : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a frame and the state expected after it, when a stable 7.500 was read just
    // before. `processada` tells whether the frame gave a reading at all.
    void exemplosPosicionais_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<double>("peso");
        QTest::addColumn<bool>("estavel");
        QTest::addColumn<bool>("processada");
        QTest::newRow("stable 12.345") << quadro("012345") << 12.345 << true << true;
        // Movement only clears the stability; the weight is still taken, so the display can follow
        // a load that has not settled.
        QTest::newRow("moving 12.345") << quadro("012345", 'M') << 12.345 << false << true;
        QTest::newRow("point in field") << quadro("01.234") << 1.234 << true << true;
        // Separators do not set the scale of the number: the digits 1234 with three configured
        // decimals give 1.234, wherever the comma and the point stand.
        QTest::newRow("comma and point") << quadro("1,2.34") << 1.234 << true << true;
        QTest::newRow("blank padded") << quadro(" 12345") << 12.345 << true << true;
        // Rejected fields keep the previous weight (7.5 from the first frame) and give no reading.
        QTest::newRow("negative") << quadro("-01234") << 7.5 << false << false;
        QTest::newRow("letters") << quadro("01A345") << 7.5 << false << false;
        // Two separators are accepted in the row "comma and point"; the third one makes the field
        // invalid.
        QTest::newRow("third separator") << quadro("1.2.3.") << 7.5 << false << false;
        QTest::newRow("blank inside") << quadro("12 345") << 7.5 << false << false;
        // The frame ends before the weight position, so there is no field to read.
        QTest::newRow("short frame") << QStringLiteral("\x02") << 7.5 << false << false;
        QTest::newRow("empty") << QString() << 7.5 << false << false;
    }
    void exemplosPosicionais()
    {
        QFETCH(QString, frame);
        QFETCH(double, peso);
        QFETCH(bool, estavel);
        QFETCH(bool, processada);
        TBalanca b = balancaExemplo();
        // A first good frame leaves a weight other than zero and a stable state. Without it, a
        // rejected frame that wrongly cleared the weight would look the same as one that kept it.
        b.processarString(quadro("007500"));
        QCOMPARE(b.Peso(), 7.5);
        b.processarString(frame);
        QCOMPARE(b.Peso(), peso);
        // A rejected field keeps the weight but not the stability: the rows with 7.5 expect false
        // here although the frame before them was stable.
        QCOMPARE(b.PesoEstavel(), estavel);
        QCOMPARE(b.StringProcessada(), processada);
    }

    // With the setting at 0 the stability character is ignored and equal weights in a row decide.
    // The first reading is only the reference, so with 3 verifications the fourth equal frame is
    // the first stable one.
    void estabilidadePorContagem()
    {
        TBalanca b = balancaExemplo(0, 3);
        const QList<bool> esperado = {false, false, false, true, true};
        for (bool e : esperado) {
            b.processarString(quadro("012345", 'M'));
            QCOMPARE(b.PesoEstavel(), e);
        }
        // Five equal frames give 4, because the first one has nothing to repeat. The count goes on
        // past the 3 that were required.
        QCOMPARE(b.QuantidadeVezesPesoVerificado, 4);
        b.processarString(quadro("012346", 'E')); // a different weight starts counting again
        QVERIFY(!b.PesoEstavel());
        // A rejected frame breaks the run of equal readings.
        for (int i = 0; i < 3; ++i)
            b.processarString(quadro("012346"));
        // Four readings of 12.346 in a row have already reached stability at this point. If the
        // rejected frame did not restart the count, the good frame after it would be the fifth
        // equal one and still read as stable.
        b.processarString(quadro("-12346"));
        b.processarString(quadro("012346"));
        QVERIFY(!b.PesoEstavel());

        // Readings one thousandth apart are different weights: 5.000 and 5.001 in turn never
        // repeat, so the count never reaches 3 however long the exchange lasts.
        TBalanca alterna = balancaExemplo(0, 3);
        for (int i = 0; i < 20; ++i) {
            alterna.processarString(quadro(i % 2 ? "005001" : "005000"));
            QVERIFY(!alterna.PesoEstavel());
        }
    }

    void semVerificacaoNuncaEstavel()
    {
        // Zero verifications must not mean "stable at once". Five equal frames that also carry the
        // stable character still give no stability, since neither the count nor the character
        // decides here.
        TBalanca b = balancaExemplo(0, 0);
        for (int i = 0; i < 5; ++i) {
            b.processarString(quadro("012345"));
            QVERIFY(!b.PesoEstavel());
        }
        // The same object is used on purpose: the protocol setting alone turns its next reading
        // stable, even with the moving character.
        b.setUtilizaProtocoloPrt1(true); // request/answer: every reading counts as stable
        b.processarString(quadro("012345", 'M'));
        QVERIFY(b.PesoEstavel());
        // Other values of the setting never report stability by themselves.
        TBalanca outro = balancaExemplo(2, 1);
        // These two frames would satisfy either known rule: they carry the stable character, and
        // the second is the one repetition that the counting rule would ask for. Only the setting
        // of 2 keeps the reading unstable.
        outro.processarString(quadro("012345"));
        outro.processarString(quadro("012345"));
        QVERIFY(!outro.PesoEstavel());
    }

    void guardaDeTamanho()
    {
        TBalanca b = balancaExemplo();
        // Nine is the full length of a quadro() frame: start, six weight characters, stability and
        // carriage return. Longer text passes, and its extra characters are ignored.
        b.setTamanhoBuffer(9);
        b.processarString(quadro("012345") + QStringLiteral("tail"));
        QCOMPARE(b.Peso(), 12.345);
        QVERIFY(b.StringProcessada());
        // The literal is split after the start character because a hexadecimal escape in C++ takes
        // in every hexadecimal digit that follows; joined, the zeros and nines would become part
        // of the escape. The result has five characters, fewer than the nine required.
        b.processarString(QStringLiteral("\x02"
                                         "0999"));
        QCOMPARE(b.Peso(), 12.345);
        // A frame below the buffer size leaves the stability as it was, unlike a frame whose field
        // is rejected. Weight and stability may therefore belong to an earlier frame, and
        // StringProcessada is what tells a new reading from an old one.
        QVERIFY(b.PesoEstavel());
        QVERIFY(!b.StringProcessada());
    }

    void modoSequencia()
    {
        // "<number> <weight><stability>": a new number reads as a stable zero, which re-arms the station.
        TBalanca b;
        // In this mode the weight position is not configured: the parser finds it from the blank
        // that ends the number.
        b.setFormaEnvioPeso(1);
        b.setUtilizaEstabilizacaoBalanca(1); // stable by the sequence rule, whatever the character says
        b.setPosicaoInicioIndicadorPesagem(1);
        b.setTamanhoPeso(6);
        b.setCasasDecimaisPeso(3);
        b.processarString(QStringLiteral("0012 012345E\r\n"));
        QCOMPARE(b.Peso(), 0.0);
        QVERIFY(b.PesoEstavel());
        QVERIFY(b.StringProcessada());
        // In "0012 012345E" the number takes positions 1 to 4 and the blank position 5, so the
        // weight starts at 6.
        QCOMPARE(b.PosicaoInicioPeso(), 6);
        QCOMPARE(b.vSeqPesagemAnterior, 12.0);
        // The number 12 is now the known one, so the same weight field that gave zero a frame
        // earlier is read as 12.345. The moving character changes nothing in the stability.
        b.processarString(QStringLiteral("0012 012345M\r\n"));
        QCOMPARE(b.Peso(), 12.345);
        QVERIFY(b.PesoEstavel());
        // The zero appears once for each new number: the first frame of 13 gives 0 and its
        // repetition gives 4.000. A scale that sent each number only once would never show its
        // weight.
        b.processarString(QStringLiteral("0013 004000E\r\n"));
        QCOMPARE(b.Peso(), 0.0);
        b.processarString(QStringLiteral("0013 004000E\r\n"));
        QCOMPARE(b.Peso(), 4.0);
        // A number that cannot be read keeps the previous one: no new weighing.
        b.processarString(QStringLiteral("00X3 004100E\r\n"));
        // The weight is read even though the number is not. Had "00X3" counted as a new number,
        // this frame would have given the stable zero instead of 4.1.
        QCOMPARE(b.Peso(), 4.1);
        QCOMPARE(b.vSeqPesagemAnterior, 13.0);
        // Frames without the blank after the number (or with nothing before it) are not read, and the weight
        // position of the good frames after them does not move.
        for (const char* garbled : {"0013004200E\r\n", " 0013 004300E\r\n"}) {
            // The first text has no blank between number and weight; the second begins with the
            // blank, so the number is empty. Taking a position from either would misplace the
            // field in the frames that follow.
            b.processarString(QString::fromLatin1(garbled));
            QVERIFY2(!b.StringProcessada(), garbled);
            QCOMPARE(b.Peso(), 4.1);
            QCOMPARE(b.PosicaoInicioPeso(), 6);
            QCOMPARE(b.vSeqPesagemAnterior, 13.0);
        }
        // The number is still 13 after the garbled frames, so this is the same weighing and its
        // weight is read directly, without another zero.
        b.processarString(QStringLiteral("0013 004400E\r\n"));
        QVERIFY(b.StringProcessada());
        QCOMPARE(b.Peso(), 4.4);
    }

    void modoColchetes()
    {
        TBalanca b;
        // The bracketed text carries its own decimal point and sign, so no position, size or
        // number of decimals is set for this protocol.
        b.setProtocoloCapturaPeso(2);
        b.setUtilizaEstabilizacaoBalanca(1);
        // The reading is used from the third equal frame on.
        b.processarString(QStringLiteral("[12.345]\r\n"));
        QVERIFY(!b.StringProcessada());
        // The frames that are still being confirmed must not show: the weight stays at its initial
        // zero until the third one.
        QCOMPARE(b.Peso(), 0.0);
        b.processarString(QStringLiteral("[12.345]\r\n"));
        QVERIFY(!b.StringProcessada());
        b.processarString(QStringLiteral("[12.345]\r\n"));
        QVERIFY(b.StringProcessada());
        QCOMPARE(b.Peso(), 12.345);
        QVERIFY(b.PesoEstavel());
        // A different weight restarts the double check; the shown weight stays.
        b.processarString(QStringLiteral("[U12.400]"));
        QVERIFY(!b.StringProcessada());
        QCOMPARE(b.Peso(), 12.345);
        // These are the second and third equal frames after the change. The count belongs to the
        // new weight, and the three frames of 12.345 do not help it.
        b.processarString(QStringLiteral("[U12.400]"));
        b.processarString(QStringLiteral("[U12.400]"));
        QVERIFY(b.StringProcessada());
        QCOMPARE(b.Peso(), 12.4);
        QVERIFY(!b.PesoEstavel()); // a leading U means unstable
        // A negative weight is accepted here, while the positional mode rejects a minus sign.
        // Without the leading U the reading is stable again.
        for (int i = 0; i < 3; ++i)
            b.processarString(QStringLiteral("[-0.020]"));
        QCOMPARE(b.Peso(), -0.02);
        QVERIFY(b.PesoEstavel());
    }

    void modoColchetesRecusa_data()
    {
        // Each row breaks a single rule of the bracketed format, so a failure names the rule that
        // was lost.
        QTest::addColumn<QString>("frame");
        QTest::newRow("two opening brackets") << QStringLiteral("[[12.345]");
        QTest::newRow("two closing brackets") << QStringLiteral("[12.345]]");
        QTest::newRow("two points") << QStringLiteral("[12.34.5]");
        QTest::newRow("U inside") << QStringLiteral("[12U.345]");
        QTest::newRow("two Us") << QStringLiteral("[UU12.345]");
        QTest::newRow("not a number") << QStringLiteral("[12.3x5]");
    }
    void modoColchetesRecusa()
    {
        QFETCH(QString, frame);
        TBalanca b;
        b.setProtocoloCapturaPeso(2);
        b.setUtilizaEstabilizacaoBalanca(1);
        // Three equal frames are needed before 5.000 is accepted; with fewer, there would be no
        // earlier reading for the refused frames to preserve.
        for (int i = 0; i < 3; ++i)
            b.processarString(QStringLiteral("[5.000]"));
        QCOMPARE(b.Peso(), 5.0);
        // Four repetitions go past the three that a good frame needs, which shows that a refused
        // frame is not counted towards acceptance. The last accepted weight and its stability both
        // stay.
        for (int i = 0; i < 4; ++i) {
            b.processarString(frame);
            QVERIFY(!b.StringProcessada());
            QCOMPARE(b.Peso(), 5.0);
            QVERIFY(b.PesoEstavel());
        }
    }

    void testaReal_data()
    {
        // The check accepts a point as the decimal mark, a sign and blanks around the number. A
        // comma is refused, so text with a decimal comma has to be converted before it is tested.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("real");
        QTest::newRow("integer") << QStringLiteral("12345") << true;
        QTest::newRow("decimal") << QStringLiteral("12.345") << true;
        QTest::newRow("signed") << QStringLiteral("-1.5") << true;
        QTest::newRow("blanks around") << QStringLiteral(" 7 ") << true;
        QTest::newRow("comma") << QStringLiteral("12,345") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("letters") << QStringLiteral("12kg") << false;
        QTest::newRow("two points") << QStringLiteral("1.2.3") << false;
    }
    void testaReal()
    {
        QFETCH(QString, texto);
        QFETCH(bool, real);
        QCOMPARE(TestaReal(texto), real);
    }

    void modelosFixos_data()
    {
        // `inicio` and `fim` are the character codes that delimit a packet, and an `inicio` of 0
        // means that the model sends no start character. `estab` is the stability character that
        // the analysis must return, empty when there is no valid packet.
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("estab");
        QTest::addColumn<double>("bruto");
        // STX, three status characters (the second one tells stability), six weight and six tare digits, CR.
        QTest::newRow("toledo stable") << "TOLEDO" << 2 << 13
                                       << QStringLiteral("\x02"
                                                         "100012345000000\r")
                                       << true << "0" << 12.345;
        QTest::newRow("toledo moving") << "TOLEDO" << 2 << 13
                                       << QStringLiteral("\x02"
                                                         "180012345000000\r")
                                       << true << "8" << 12.345;
        // Both delimiters are present but in the wrong order, so the only end character cannot
        // close the packet that starts after it.
        QTest::newRow("toledo end before start") << "TOLEDO" << 2 << 13
                                                 << QStringLiteral("\r\x02"
                                                                   "100012345000")
                                                 << false << "" << 0.0;
        QTest::newRow("toledo without start")
            << "TOLEDO" << 2 << 13 << QStringLiteral("10001234500000\r") << false << "" << 0.0;
        // The last complete packet counts; an end character outside a packet is dropped.
        QTest::newRow("lider") << "LIDER" << 2 << 3 << QStringLiteral("\x02 1,000E\x03\x03\x02  12,345E\x03\x02 9")
                               << true << "E" << 12.345;
        // The field carries its own decimal comma, so modelosFixos configures no decimals for this
        // model.
        QTest::newRow("lider moving") << "LIDER" << 2 << 3 << QStringLiteral("\x02  12,345M\x03") << true << "M"
                                      << 12.345;
        QTest::newRow("digitron") << "DIGITRON" << 0 << 13 << QStringLiteral("E 012.345kg\r") << true << "E" << 12.345;
        // Positions include the start character when there is one. The stability position stays at
        // 1 in this row, so the character returned is the start character itself and not the "M"
        // after it.
        QTest::newRow("digitron with start")
            << "DIGITRON" << 2 << 13 << QStringLiteral("\x02M 000.500kg\r") << true << "\x02" << 0.5;
        // The frame is the valid one of the row "toledo stable"; only the model name makes it
        // unreadable.
        QTest::newRow("unknown model") << "OUTRA" << 2 << 13
                                       << QStringLiteral("\x02"
                                                         "100012345000000\r")
                                       << false << "" << 0.0;
    }
    void modelosFixos()
    {
        QFETCH(QString, modelo);
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(QString, frame);
        QFETCH(bool, valido);
        QFETCH(QString, estab);
        QFETCH(double, bruto);
        ParametrosLeituraFixa p;
        p.balanca = modelo;
        p.Inicio_String = inicio;
        p.Fim_String = fim;
        p.numero_decimais = modelo == QLatin1String("LIDER") ? 0 : 3;
        p.POSICOES_ESTAB = 1;
        // The start character of the second DIGITRON row pushes the weight one place to the right.
        // In "E 012.345kg" it begins at position 3, and with a start character in front at
        // position 4; in both it has 7 characters.
        p.POSICOES_PESO = modelo == QLatin1String("DIGITRON") && inicio ? 4 : 3;
        p.TAMANHO_STRING = 7;
        const QuadroFixo f = analisarQuadroFixo(frame, p);
        QCOMPARE(f.presente && f.valido, valido);
        QCOMPARE(f.caracterEstab, estab);
        // The weight has a meaning only in a valid packet, so it is not compared for the refused
        // rows.
        if (valido)
            QCOMPARE(f.bruto, bruto);
    }

    // ---- the generic routine as the station runs it ----

    void rotinaGenericaOfereceUmaVez()
    {
        RotinaBalanca r;
        r.ConfiguraBalanca(parametrosExemplo());
        // A reference to the routine's own state: the test sets the station's conditions through
        // it and sees what the routine changes, such as the arming flag.
        EstadoEstacao& e = r.estado();
        e.Pesando = true;
        e.PesoMinimoBalanca = 2;
        // Net is gross less this tare, so 12.345 on the scale is shown as 12.345 gross and 11.845
        // net. The net value is the one offered and recorded, and the one that the colour follows.
        e.taraCarrinho = 0.5;
        QSignalSpy exibido(&r, &RotinaBalanca::pesoExibido);
        QSignalSpy oferecido(&r, &RotinaBalanca::pesoOferecido);
        QSignalSpy confirma(&r, &RotinaBalanca::confirmacaoHabilitada);

        r.LeituraGenerica(quadro("000000")); // stable zero: display only, not armed
        QCOMPARE(exibido.count(), 1);
        QCOMPARE(exibido.last().at(2).value<CorPeso>(), CorPeso::Vermelho); // net -0.5
        QVERIFY(!e.Nova_Pesagem);
        QCOMPARE(confirma.count(), 0);

        // The gross weight is 0.100 and the net -0.400. Unlike the stable zero before it, this
        // moving reading near empty shows that the scale was cleared, and that arms the next
        // offer.
        r.LeituraGenerica(quadro("000100", 'M')); // moving, near empty: arms
        QVERIFY(e.Nova_Pesagem);
        QCOMPARE(exibido.last().at(2).value<CorPeso>(), CorPeso::Vermelho); // below the minimum
        QCOMPARE(confirma.last().at(0).toBool(), false);

        // Above the minimum but still moving: the colour is yellow and nothing is offered,
        // although the station is armed.
        r.LeituraGenerica(quadro("012345", 'M'));
        QCOMPARE(exibido.last().at(2).value<CorPeso>(), CorPeso::Amarelo);
        QCOMPARE(oferecido.count(), 0);

        r.LeituraGenerica(quadro("012345"));
        QCOMPARE(exibido.last().at(0).toDouble(), 12.345);
        QCOMPARE(exibido.last().at(1).toDouble(), 11.845);
        QCOMPARE(exibido.last().at(2).value<CorPeso>(), CorPeso::Verde);
        QCOMPARE(oferecido.count(), 1);
        QCOMPARE(oferecido.last().at(0).toDouble(), 11.845);
        QCOMPARE(e.Peso_Gravar, 11.845);

        // The confirmation disarms; the same box is not offered again until the scale is emptied.
        e.Nova_Pesagem = false;
        // Movement with the box still on the scale must not arm the station, or one box could be
        // recorded twice. Stable, moving and stable again at 12.345 leave the number of offers at
        // 1.
        r.LeituraGenerica(quadro("012345"));
        r.LeituraGenerica(quadro("012345", 'M'));
        r.LeituraGenerica(quadro("012345"));
        QCOMPARE(oferecido.count(), 1);
        QCOMPARE(confirma.last().at(0).toBool(), false);
        // The moving zero arms the station again, so the next stable weight counts as a new box.
        r.LeituraGenerica(quadro("000000", 'M'));
        r.LeituraGenerica(quadro("013000"));
        QCOMPARE(oferecido.count(), 2);
    }

    void rotinaGenericaValidaNovaPesagem()
    {
        RotinaBalanca r;
        r.ConfiguraBalanca(parametrosExemplo());
        EstadoEstacao& e = r.estado();
        e.Pesando = true;
        e.Nova_Pesagem = true;
        // Set for the first stable reading after opening: the routine compares it with the last
        // recorded weight before it trusts the arming.
        e.v_validar_nova_pesagem = true;
        e.pesoRegistroAtual = 12.34; // last recorded box, still on the scale
        QSignalSpy oferecido(&r, &RotinaBalanca::pesoOferecido);
        // The match is not exact: 12.342 against the recorded 12.340 is still the same box. The
        // reading is not offered, the station is disarmed and the check is used up.
        r.LeituraGenerica(quadro("012342"));
        QCOMPARE(oferecido.count(), 0);
        QVERIFY(!e.Nova_Pesagem);
        QVERIFY(!e.v_validar_nova_pesagem);
        // After the scale is nearly emptied, the same 12.342 is offered. The comparison applies
        // once, so a second box of equal weight is not held back for ever.
        r.LeituraGenerica(quadro("000500", 'M'));
        r.LeituraGenerica(quadro("012342"));
        QCOMPARE(oferecido.count(), 1);

        // A different box right after opening is offered at once.
        RotinaBalanca outra;
        outra.ConfiguraBalanca(parametrosExemplo());
        // The copied state brings the recorded 12.34 along, so the two flags set below put the
        // second routine where the first one began.
        outra.estado() = e;
        outra.estado().Nova_Pesagem = true;
        outra.estado().v_validar_nova_pesagem = true;
        QSignalSpy oferecido2(&outra, &RotinaBalanca::pesoOferecido);
        outra.LeituraGenerica(quadro("009990"));
        QCOMPARE(oferecido2.count(), 1);
    }

    void rotinaGenericaAutomaticaELeitorDigitado()
    {
        TParametrizacaoPeriferico p = parametrosExemplo();
        p.TipoLeitor = QStringLiteral("L");
        RotinaBalanca r;
        r.ConfiguraBalanca(p);
        EstadoEstacao& e = r.estado();
        e.Pesando = true;
        e.Nova_Pesagem = true;
        e.pesagemAutomatica = true;
        QSignalSpy confirmar(&r, &RotinaBalanca::confirmar);
        QSignalSpy manual(&r, &RotinaBalanca::manualMarcado);
        // Plays the part of the station, whose confirmation disarms. The slot runs inside the
        // signal, so the flag is already down when LeituraGenerica goes on.
        connect(&r, &RotinaBalanca::confirmar, this, [&] { e.Nova_Pesagem = false; });
        r.LeituraGenerica(quadro("012345"));
        QCOMPARE(confirmar.count(), 1);
        QCOMPARE(manual.last().at(0).toBool(), false);

        e.pesagemAutomatica = false;
        e.manualMarcado = true;
        e.modoLeitor = true;
        e.Nova_Pesagem = true;
        r.LeituraGenerica(quadro("012345"));
        // With automatic weighing off, the armed stable reading no longer asks for confirmation,
        // so the count stays at 1. The manual mark set beforehand is kept because the reader mode
        // is on.
        QCOMPARE(confirmar.count(), 1);
        QVERIFY(e.leitor_usb);
        QCOMPARE(manual.last().at(0).toBool(), true);

        // Stock-control version 2 offers only once the labels of the box were read (message panel showing).
        e.versaoControleEstoque = 2;
        e.Nova_Pesagem = true;
        QSignalSpy oferecido(&r, &RotinaBalanca::pesoOferecido);
        r.LeituraGenerica(quadro("012345"));
        QCOMPARE(oferecido.count(), 0);
        e.mensagemVisivel = true;
        // The test does not arm the station again here: holding the offer back did not use up the
        // arming, so the same frame is offered once the panel shows.
        r.LeituraGenerica(quadro("012345"));
        QCOMPARE(oferecido.count(), 1);
    }

    void rotinaGenericaForaDaPesagemArma()
    {
        RotinaBalanca r;
        r.ConfiguraBalanca(parametrosExemplo());
        EstadoEstacao& e = r.estado();
        e.PesoMinimoBalanca = 3;
        // If this tare were subtracted, 4.000 would become -46, fall below the minimum of 3 and
        // arm the station. The first check would then fail.
        e.vTaraTotalRecipiente = 50; // the container tare does not count while the weighing is closed
        QSignalSpy exibido(&r, &RotinaBalanca::pesoExibido);
        r.LeituraGenerica(quadro("004000"));
        QVERIFY(!e.Nova_Pesagem);
        // A stable reading below the minimum is enough to arm while the weighing is closed, and
        // the weight is not displayed.
        r.LeituraGenerica(quadro("002500"));
        QVERIFY(e.Nova_Pesagem);
        QCOMPARE(exibido.count(), 0);
    }

    void rotinaGenericaErroDesarma()
    {
        Registro reg;
        // The presenter is kept as a pointer to a local object, so it must be taken out before
        // `reg` goes out of scope at the end of the test.
        DefineApresentadorDispositivos(&reg);
        RotinaBalanca r;
        r.ConfiguraBalanca(parametrosExemplo());
        r.estado().Pesando = true;
        r.estado().Nova_Pesagem = true;
        // The slot is called directly, so the exception passes through the signal into
        // LeituraGenerica. The routine must catch it there, report it and disarm, so that the
        // failed offer is not repeated with each new frame.
        connect(&r, &RotinaBalanca::pesoOferecido, this, [] { throw Erro(QStringLiteral("falha X")); });
        r.LeituraGenerica(quadro("012345"));
        QCOMPARE(reg.textos, QStringList{QStringLiteral("Erro na Rotina de Pesagem Genérica. Erro:falha X")});
        QVERIFY(!r.estado().Nova_Pesagem);
        DefineApresentadorDispositivos(nullptr);
    }

    // ---- the fixed-model routine ----

    void rotinaFixaPareiaLeituras()
    {
        TParametrizacaoPeriferico p = parametrosExemplo();
        p.TipoRotinaBalanca = QStringLiteral("F");
        RotinaBalanca r;
        r.ConfiguraBalanca(p);
        ParametrosLeituraFixa f;
        // This routine reads its frames by these parameters, not by the positions set in
        // parametrosExemplo. The stable character is compared with the second of the three status
        // characters.
        f.balanca = QStringLiteral("TOLEDO");
        f.Inicio_String = 2;
        f.Fim_String = 13;
        f.Caracter_Estab = QStringLiteral("0");
        f.numero_decimais = 3;
        r.setParametrosLeituraFixa(f);
        EstadoEstacao& e = r.estado();
        QSignalSpy exibido(&r, &RotinaBalanca::pesoExibido);
        QSignalSpy oferecido(&r, &RotinaBalanca::pesoOferecido);
        const QString estavel = QStringLiteral("\x02"
                                               "100012345000000\r");
        const QString movendo = QStringLiteral("\x02"
                                               "180012345000000\r");

        r.ComDataPacketBalancaPacket(estavel); // weighing not open: ignored
        QCOMPARE(exibido.count(), 0);
        e.Pesando = true;
        e.PesoMinimoBalanca = 5;
        r.ComDataPacketBalancaPacket(movendo); // unstable: re-arms
        QCOMPARE(exibido.last().at(2).value<CorPeso>(), CorPeso::Amarelo);
        QVERIFY(e.Nova_Pesagem);
        // The moving frame leaves 1 here instead of its own 12.345, so the first stable 12.345
        // finds no equal reading to pair with.
        QCOMPARE(e.nPeso1, 1.0);
        r.ComDataPacketBalancaPacket(estavel);
        QCOMPARE(exibido.last().at(2).value<CorPeso>(), CorPeso::Verde);
        QCOMPARE(oferecido.count(), 0); // one stable reading is not a pair yet
        r.ComDataPacketBalancaPacket(estavel);
        QCOMPARE(oferecido.count(), 1);
        QCOMPARE(e.Peso_Gravar, 12.345);
        r.ComDataPacketBalancaPacket(QStringLiteral("\r\x02"
                                                    "1000123")); // end before start: nothing
        // Three displays for the moving frame and the two stable ones: the packet closed before it
        // starts adds none.
        QCOMPARE(exibido.count(), 3);
        // Below 1 kg the routine keeps re-arming and never offers.
        e.Nova_Pesagem = false;
        // Each frame reads a stable 0.500, and four of them would make pairs if the limit of 1 kg
        // were not applied.
        for (int i = 0; i < 4; ++i)
            r.ComDataPacketBalancaPacket(QStringLiteral("\x02"
                                                        "100000500000000\r"));
        QCOMPARE(oferecido.count(), 1);
        QVERIFY(e.Nova_Pesagem);
        QCOMPARE(exibido.last().at(2).value<CorPeso>(), CorPeso::Vermelho);
    }

    void pedidoRespostaConfirmaCadaPacoteSerial()
    {
        TParametrizacaoPeriferico p = parametrosExemplo();
        // In request and answer mode each serial packet is the reply to a request, so it is
        // confirmed even with the moving character and without the station being armed by the
        // test.
        p.protocoloBalancaPrix = 1;
        RotinaBalanca r;
        r.ConfiguraBalanca(p);
        r.estado().Pesando = true;
        QSignalSpy confirmar(&r, &RotinaBalanca::confirmar);
        QSignalSpy habilitada(&r, &RotinaBalanca::confirmacaoHabilitada);
        r.ComDataPacketBalancaPacket(quadro("012345", 'M'));
        QCOMPARE(confirmar.count(), 1);
        QCOMPARE(habilitada.last().at(0).toBool(), true);
        // The same text through the TCP entry goes the ordinary way, where a moving weight
        // confirms nothing.
        r.ssClientBalancaRead(quadro("012345", 'M')); // TCP text is not confirmed at once
        QCOMPARE(confirmar.count(), 1);
    }

    void pausaAntesDeCadaQuadro()
    {
        // Only the newest frame waits out the pause: frames faster than the pause never build a backlog, so the
        // weight handled is the one the scale sent last.
        TParametrizacaoPeriferico p = parametrosExemplo();
        p.TempoEspera = 40;
        RotinaBalanca r;
        r.ConfiguraBalanca(p);
        QSignalSpy processado(&r, &RotinaBalanca::quadroProcessado);
        QElapsedTimer t;
        t.start();
        // The three frames arrive without a return to the event loop, so the pause cannot end
        // between them. Each one takes the place of the one that was waiting.
        r.ssClientBalancaRead(quadro("000001"));
        r.ssClientBalancaRead(quadro("000002"));
        r.ssClientBalancaRead(quadro("000003"));
        QCOMPARE(processado.count(), 0);
        QCOMPARE(r.pendentes(), 1);
        QTRY_COMPARE(processado.count(), 1);
        QVERIFY(t.elapsed() >= 40);
        QCOMPARE(processado.at(0).at(1).toDouble(), 0.003);
        // Waits for more than two further pauses, enough for the replaced frames to come through
        // if they had been queued.
        QTest::qWait(100);
        QCOMPARE(processado.count(), 1);

        // A frame every 10 ms against a 40 ms pause: each frame handled is the newest one received.
        int enviados = 0;
        QString ultimo;
        QStringList atrasados;
        // `ultimo` is set before the frame is handed over, so a handled frame that differs from it
        // was already out of date.
        connect(&r, &RotinaBalanca::quadroProcessado, this, [&](const QString& q) {
            if (q != ultimo)
                atrasados << q;
        });
        QTimer fonte;
        connect(&fonte, &QTimer::timeout, this, [&] {
            // Each frame has a new number, padded to the six characters of the field. Repeated
            // weights would let an old frame pass for the newest one.
            ultimo = quadro(QByteArray::number(100 + enviados++).rightJustified(6, '0').constData());
            r.ssClientBalancaRead(ultimo);
        });
        fonte.start(10);
        QTRY_VERIFY(processado.count() >= 6);
        fonte.stop();
        QVERIFY2(atrasados.isEmpty(), qPrintable(atrasados.join(u' ')));
        // Confirms that the source really outran the routine; otherwise the check for stale frames
        // would have proved nothing.
        QVERIFY(enviados > processado.count());
    }

    void leituraFixaPelaLinhaDaEstacao()
    {
        // The fixed-model routine takes the board's station row and the board's decimal places (2 when the row
        // has none): the TOLEDO frame 001234 reads 12.34 kg.
        QSqlRecord colunas;
        // The columns left without a value matter too: the empty NUMERO_DECIMAIS makes the second
        // argument of daLinhaEstacao supply the decimal places.
        for (const char* c : {"INICIO_STRING", "FIM_STRING", "POSICOES_ESTAB", "POSICOES_PESO", "TAMANHO_STRING",
                              "BALANCA", "CARACTER_ESTAB", "NUMERO_DECIMAIS"})
            colunas.append(QSqlField(QLatin1String(c), QMetaType(QMetaType::QString)));
        Dataset linha;
        linha.openEmpty(colunas);
        linha.insert();
        linha.setValue(QStringLiteral("INICIO_STRING"), 2);
        linha.setValue(QStringLiteral("FIM_STRING"), 13);
        linha.setValue(QStringLiteral("BALANCA"), QStringLiteral("toledo "));
        linha.setValue(QStringLiteral("CARACTER_ESTAB"), QStringLiteral("0"));
        linha.post();
        const ParametrosLeituraFixa f = ParametrosLeituraFixa::daLinhaEstacao(&linha, 2);
        // The model name from the row is trimmed and put in capitals, since the models are
        // recognised by their exact names.
        QCOMPARE(f.balanca, QStringLiteral("TOLEDO"));
        QCOMPARE(f.numero_decimais, 2);

        TParametrizacaoPeriferico p = parametrosExemplo();
        p.TipoRotinaBalanca = QStringLiteral("F");
        RotinaBalanca r;
        r.ConfiguraBalanca(p);
        r.setParametrosLeituraFixa(f);
        r.estado().Pesando = true;
        QSignalSpy exibido(&r, &RotinaBalanca::pesoExibido);
        // With 2 decimals the digits 001234 read 12.34; the 3 decimals of parametrosExemplo would
        // have given 1.234, so this also shows which setting is used.
        r.ssClientBalancaRead(QStringLiteral("\x02"
                                             "100001234000000\r"));
        QCOMPARE(exibido.count(), 1);
        QCOMPARE(exibido.at(0).at(0).toDouble(), 12.34);
        QCOMPARE(exibido.at(0).at(2).value<CorPeso>(), CorPeso::Verde);

        // No station row: nothing to frame by, nothing shown.
        r.setParametrosLeituraFixa(ParametrosLeituraFixa::daLinhaEstacao(nullptr, 2));
        r.ssClientBalancaRead(QStringLiteral("\x02"
                                             "100001234000000\r"));
        QCOMPARE(exibido.count(), 1);
    }

    void retiradaDoPeso()
    {
        // The link is lost with a box offered: in the scale modes the station is disarmed, the weight to record is
        // 0 and confirmation stays only for manual weighing; in the other modes the scale offered nothing.
        RotinaBalanca r;
        r.ConfiguraBalanca(parametrosExemplo());
        EstadoEstacao& e = r.estado();
        QSignalSpy retirado(&r, &RotinaBalanca::pesoRetirado);
        QSignalSpy habilitada(&r, &RotinaBalanca::confirmacaoHabilitada);
        // Both passes use one routine, so each pass arms it again first: retirarPeso left it
        // disarmed.
        for (bool manual : {false, true}) {
            e.Pesando = true;
            e.Nova_Pesagem = true;
            e.pesagemManual = manual;
            r.ssClientBalancaRead(quadro("012345"));
            QCOMPARE(e.Peso_Gravar, 12.345);
            // The weight is cleared together with the arming. A value left behind could be
            // confirmed after the scale that gave it had gone.
            r.retirarPeso();
            QCOMPARE(e.Peso_Gravar, 0.0);
            QVERIFY(!e.Nova_Pesagem);
            QCOMPARE(retirado.last().at(0).toBool(), !manual);
            QCOMPARE(habilitada.last().at(0).toBool(), manual);
        }
        // Outside the scale modes the 3 was not put there by the scale, so losing the link must
        // leave it alone and send no signal.
        e.modoBalanca = false;
        e.Peso_Gravar = 3;
        const qsizetype antes = retirado.count();
        r.retirarPeso();
        QCOMPARE(retirado.count(), antes);
        QCOMPARE(e.Peso_Gravar, 3.0);
    }
};

// Runs the tests with an event loop but no graphical interface, which the timers of
// pausaAntesDeCadaQuadro need. The include after it is required because the Q_OBJECT class is
// declared in a source file.
QTEST_GUILESS_MAIN(TestBalancaParser)
#include "tst_balanca_parser.moc"

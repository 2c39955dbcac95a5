// Label codes read at the station: their kind, the quarter code and its normalisation, the box number cut out of a
// longer code by the barcode parameters, and the box, slaughter-record and quarter queries a reading opens, on
// both engines. Codes of any content reach the queries only as bound values or not at all.
#include "ApoioLeitura.h"
#include "TestDb.h"
#include "devices/CodigoEtiqueta.h"
#include "weighing/core/LeituraEtiqueta.h"

#include <QtTest>

// Lets the enum travel inside a QVariant, which is how Qt Test stores the "tipo" column and how
// QFETCH reads it back.
Q_DECLARE_METATYPE(TipoCodigo)

class TestLeituraEtiqueta : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addBackends(); }

    // The prefix alone decides the kind, and the longer prefix wins: "RP" must be tested before
    // "R", or a reception lot would be taken for a quarter. Anything that is not blank and matches
    // no prefix is a box.
    void classificacao_data()
    {
        QTest::addColumn<QString>("lido");
        QTest::addColumn<TipoCodigo>("tipo");
        QTest::newRow("quarter") << QStringLiteral("  R000000000000711 ") << TipoCodigo::Quarteio;
        // Length is not checked at this stage. A short "R" code is still classed as a quarter, and
        // lerQuarteio() decides later whether it can be read.
        QTest::newRow("short R") << QStringLiteral("R12") << TipoCodigo::Quarteio;
        QTest::newRow("R alone") << QStringLiteral("R") << TipoCodigo::Quarteio;
        QTest::newRow("reception lot") << QStringLiteral("RP000123") << TipoCodigo::AgrupadoLote;
        QTest::newRow("order lot") << QStringLiteral("OP000123") << TipoCodigo::AgrupadoLote;
        QTest::newRow("O alone is a box") << QStringLiteral("O1") << TipoCodigo::Caixa;
        QTest::newRow("pallet") << QStringLiteral("P0000042") << TipoCodigo::Pallet;
        QTest::newRow("hook") << QStringLiteral("G000000000000042") << TipoCodigo::Gancheira;
        QTest::newRow("box") << QStringLiteral("0100789000123456789012345") << TipoCodigo::Caixa;
        // Prefixes are case-sensitive.
        QTest::newRow("lower-case r is a box") << QStringLiteral("r000000000000711") << TipoCodigo::Caixa;
        QTest::newRow("blanks only") << QStringLiteral(" \t\r\n ") << TipoCodigo::Vazio;
        QTest::newRow("empty") << QString() << TipoCodigo::Vazio;
        // The explicit length of 4 keeps the final NUL in the string; without it the conversion
        // would stop there.
        QTest::newRow("binary") << QString::fromLatin1("\x01\x02\xff\x00", 4) << TipoCodigo::Caixa;
    }
    void classificacao()
    {
        QFETCH(QString, lido);
        QFETCH(TipoCodigo, tipo);
        // Trimming comes first because a scanner may add blanks or line ends, and a leading blank
        // would hide the prefix.
        QCOMPARE(classificaCodigo(aparaCodigo(lido)), tipo);
    }

    // A valid quarter code has 16 characters: "R", 13 digits of slaughter record, the side and the
    // piece. "R0000000000007A3" gives record 7, side "A" turned into "1", and piece "3".
    void quarteio()
    {
        const struct {
            const char* codigo;
            const char* normalizado;
            bool valido;
            qlonglong registro;
            // Compared only when the code is valid, so the zeros in the refused rows are just
            // fillers.
            char banda, peca;
        } casos[] = {
            {"R000000000000711", "R000000000000711", true, 7, '1', '1'},
            {"R0000000000007A3", "R000000000000713", true, 7, '1', '3'},
            {"R1234567890123B2", "R123456789012322", true, 1234567890123, '2', '2'},
            {"R0000000000007X1", "R0000000000007X1", true, 7, 'X', '1'}, // side refused by the checks
            {"R00000000000007A1", "R00000000000007A1", false, 0, 0, 0},  // 17 characters
            {"R00000000000A71", "R00000000000A71", false, 0, 0, 0},      // 15 characters, side at 15 is "1"
            {"R00000000000-711", "R00000000000-711", false, 0, 0, 0},    // record not digits
            {"X000000000000711", "X000000000000711", false, 0, 0, 0},
        };
        for (const auto& c : casos) {
            const QString codigo = QString::fromLatin1(c.codigo);
            // A code of the wrong length comes back unchanged: in the 17-character row the "A" is
            // not turned into "1".
            QCOMPARE(normalizaQuarteio(codigo), QString::fromLatin1(c.normalizado));
            // The raw code is passed, not the normalised one, yet side "A" is expected as "1":
            // lerQuarteio() must normalise by itself, and callers need not do it first.
            const auto q = lerQuarteio(codigo);
            QCOMPARE(q.has_value(), c.valido);
            if (q) {
                QCOMPARE(q->idRegistroAbate, c.registro);
                QCOMPARE(q->banda, QChar::fromLatin1(c.banda));
                QCOMPARE(q->tipoPeca, QChar::fromLatin1(c.peca));
            }
        }
        // The way back from digit to letter. A side that is already a letter passes through, so
        // applying it twice does no harm.
        QCOMPARE(letraBanda(QStringLiteral("1")), QStringLiteral("A"));
        QCOMPARE(letraBanda(QStringLiteral("2")), QStringLiteral("B"));
        QCOMPARE(letraBanda(QStringLiteral("B")), QStringLiteral("B"));
        // The prefix, the blanks around the identifier and the text after it are dropped, while
        // the leading zeros stay because the result is text.
        QCOMPARE(idGancheiraDoCodigo(QStringLiteral("G   00000042    XYZ")), QStringLiteral("00000042"));
    }

    void palletEAgrupado()
    {
        const struct {
            const char* codigo;
            // Zero or more means a number is expected, so a single field holds both the expected
            // value and whether there is one.
            qlonglong pallet; // -1: not a pallet code
        } pallets[] = {{"P0000042", 42}, {"P7", 7},    {"P", -1},
                       {"P12A", -1},     {"P 12", -1}, {"P1234567890123456789", -1},
                       {"OP1", -1},      {"G42", -1}};
        for (const auto& c : pallets) {
            const auto id = idPalletDoCodigo(QString::fromLatin1(c.codigo));
            QVERIFY2(id.has_value() == (c.pallet >= 0), c.codigo);
            if (id)
                QCOMPARE(*id, c.pallet);
        }
        // A grouped-lot code has 19 characters: two letters, nine digits of key and eight of
        // product. "OP00000012300000101" splits into "OP", 000000123 and 00000101, that is 123 and
        // 101.
        const struct {
            const char* codigo;
            const char* tipo; // null: not a grouped-lot code
            qlonglong chave, produto;
        } agrupados[] = {
            {"OP00000012300000101", "OP", 123, 101}, {"RP99999999999999999", "RP", 999999999, 99999999},
            {"OP0000001230000010", nullptr, 0, 0},   // 18 characters
            {"OP000000123000001011", nullptr, 0, 0}, // 20 characters
            {"OP00000012X00000101", nullptr, 0, 0},  // key not digits
            {"RP000000123-0000101", nullptr, 0, 0},  // product not digits
            {"PP00000012300000101", nullptr, 0, 0},
        };
        for (const auto& c : agrupados) {
            const auto g = lerAgrupadoLote(QString::fromLatin1(c.codigo));
            QVERIFY2(g.has_value() == (c.tipo != nullptr), c.codigo);
            // A refused code has no parts to compare; reading them from an empty optional would be
            // undefined.
            if (!g)
                continue;
            QCOMPARE(g->tipo, QString::fromLatin1(c.tipo));
            QCOMPARE(g->chave, c.chave);
            QCOMPARE(g->produto, c.produto);
            // Building the code again from its parts must return the same text, which proves that
            // the leading zeros are restored: 123 becomes 000000123 and 101 becomes 00000101.
            QCOMPARE(codigoAgrupadoLote(g->tipo, g->chave, g->produto), QString::fromLatin1(c.codigo));
        }
    }

    void corte()
    {
        const QString codigo = QStringLiteral("ABCD0123456789XYZ");
        // Positions count from 1. The code has 17 characters, with four letters before the digits,
        // so position 5 and length 10 give exactly the digits.
        QCOMPARE(cortaNumeroCaixa(codigo, 5, 10), std::optional<QString>(QStringLiteral("0123456789")));
        QCOMPARE(cortaNumeroCaixa(codigo, 1, 17), std::optional<QString>(codigo));
        // A range that does not lie wholly inside the code gives no number rather than a shortened
        // one: position 5 with 14 characters would end at 18. The two pairs with the largest
        // qlonglong guard the bounds check itself, where position plus length would overflow.
        for (auto [p, n] : {std::pair<qlonglong, qlonglong>{5, 14},
                            {18, 1},
                            {0, 3},
                            {-1, 3},
                            {3, 0},
                            {3, -2},
                            {1, std::numeric_limits<qlonglong>::max()},
                            {std::numeric_limits<qlonglong>::max(), 1}})
            QVERIFY2(!cortaNumeroCaixa(codigo, p, n), qPrintable(QStringLiteral("%1,%2").arg(p).arg(n)));
        QVERIFY(numeroCaixaPesquisavel(QStringLiteral("CX000123")));
        QVERIFY(!numeroCaixaPesquisavel(QString()));
        // An over-long number is refused before any query; 41 characters is already too many.
        QVERIFY(!numeroCaixaPesquisavel(QString(41, u'1')));
        // The literal is split because the hexadecimal escape would otherwise take in the "34".
        // The length of 5 carries the embedded NUL into the string, and that character makes the
        // number unusable.
        QVERIFY(!numeroCaixaPesquisavel(QString::fromLatin1("12\x00"
                                                            "34",
                                                            5)));
    }

    // The 30-character code whose parameters put the box number at position 5 with 10 digits, plus the 3 digits
    // of the factory code when the company prints it inside the box number.
    void numeroCaixaPorParametros_data()
    {
        QTest::addColumn<int>("imprimeEmpresa");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("numero"); // empty: no box number
        // Read from position 1, "0100" fills 1 to 4, the ten digits "1234567890" fill 5 to 14, and
        // the factory code "123" fills 15 to 17.
        const QString trinta = QStringLiteral("0100123456789012311234567890AB");
        QTest::newRow("without the factory code") << 0 << trinta << QStringLiteral("1234567890");
        QTest::newRow("with the factory code") << 1 << trinta << QStringLiteral("1234567890123");
        // One character short finds no parameter set, so nothing is cut, although positions 5 to
        // 14 exist in the code.
        QTest::newRow("no parameters for 29") << 0 << trinta.left(29) << QString();
        QTest::newRow("10,000 characters") << 1 << QString(10000, u'9') << QString();
        // This text is also 30 characters long, so it is cut like any other: positions 5 to 14
        // hold "'; DROP TA". The content is not filtered, which is why it must reach the query as
        // a bound value.
        QTest::newRow("quote in the code")
            << 0 << QStringLiteral("0100'; DROP TABLE X;--xxxxxxxx") << QStringLiteral("'; DROP TA");
    }
    void numeroCaixaPorParametros()
    {
        QFETCH(int, imprimeEmpresa);
        QFETCH(QString, codigo);
        QFETCH(QString, numero);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        // The company's setting decides whether the factory digits are added: 0 gives ten digits,
        // 1 gives thirteen.
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_EMPRESA, IMPRIME_EMPRESA) "
                                "VALUES (1, %1)")
                     .arg(imprimeEmpresa));
        // The key of 30 is the code length this parameter set applies to.
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, "
                                "DESCRICAO, CAMPO_CHAVE) VALUES (1, 'GS1 30', 30)"));
        // The weight item shares the set but must not end up in the box number.
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                                "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (1, 1, "
                                "'NUMERO_CAIXA', 5, 10), (2, 1, 'CODIGO_FABRICA', 15, 3), (3, 1, 'PESO', 20, 6)"));
        const auto itens = LeituraEtiqueta::LocalizaParametros(Database::dataBase(), QString(), 30);
        QCOMPARE(int(itens.size()), 3);
        // Relies on the items coming back in the order they were inserted, with the weight third.
        QCOMPARE(itens[2].colunaRelacionada, QStringLiteral("PESO"));
        const auto n = LeituraEtiqueta::numeroCaixa(Database::dataBase(), 1, codigo);
        // A missing number is turned into an empty string so that one column covers both outcomes.
        QCOMPARE(n.value_or(QString()), numero);
        // The box query takes the number as a value; an unusable number is not looked up.
        QVERIFY(LeituraEtiqueta::loteEntrada(Database::dataBase(), 1, n.value_or(codigo)).isEmpty());
    }

    void caixaERegistro()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        Database& d = Database::dataBase();
        // A quarter label is looked up as a box number here: it finds box 500 together with its
        // quarter 600, which later links the box to slaughter record 7.
        QVariantMap caixa = LeituraEtiqueta::loteEntrada(d, 1, QStringLiteral("R000000000000711"));
        QCOMPARE(caixa.value(QStringLiteral("ID_LOTE_ENTRADA")).toInt(), 500);
        QCOMPARE(caixa.value(QStringLiteral("CODIGO_PRODUTO")).toString(), QStringLiteral("900"));
        QCOMPARE(caixa.value(QStringLiteral("ID_QUARTEIO")).toInt(), 600);
        QCOMPARE(caixa.value(QStringLiteral("QUANTIDADE")).toInt(), 1);
        // Another company's store, a cancelled and a shipped box are not found.
        QVERIFY(LeituraEtiqueta::loteEntrada(d, 2, QStringLiteral("R000000000000711")).isEmpty());
        // Each text completes the UPDATE below, so box 501 is excluded by one flag at a time; both
        // are cleared again before the next pass.
        for (const char* s : {"CANCELADO = 1", "EXPEDIDO = 1"}) {
            sqlTeste(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET %1 WHERE ID_LOTE_ENTRADA = 501")
                         .arg(QLatin1String(s)));
            QVERIFY(LeituraEtiqueta::loteEntrada(d, 1, QStringLiteral("CX000123")).isEmpty());
            sqlTeste(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET CANCELADO = 0, EXPEDIDO = 0"));
        }
        // With both flags back at 0 the same box is found again, so the empty results above came
        // from the flags and not from a wrong number.
        QCOMPARE(LeituraEtiqueta::loteEntrada(d, 1, QStringLiteral("CX000123"))
                     .value(QStringLiteral("ID_LOTE_ENTRADA"))
                     .toInt(),
                 501);

        // The record by carcass weighing and through the box's quarter.
        const QVariantMap porCarcaca = LeituraEtiqueta::registroAbate(d, QVariant(), QStringLiteral("A"), 70);
        // A null QVariant leaves out that way of searching: here the box is given and the carcass
        // weighing is not, the reverse of the line above.
        const QVariantMap porCaixa = LeituraEtiqueta::registroAbate(d, 500, QStringLiteral("A"), QVariant());
        // Both routes must end at the same record with the same values.
        for (const QVariantMap& r : {porCarcaca, porCaixa}) {
            QCOMPARE(r.value(QStringLiteral("ID_REGISTRO_ABATE")).toInt(), 7);
            // The leading blank belongs to the stored lot text and must survive the query.
            QCOMPARE(r.value(QStringLiteral("LOTE_ETIQUETA")).toString(), QStringLiteral(" 0012"));
            QCOMPARE(r.value(QStringLiteral("DIA")).toString(), QStringLiteral("B123"));
            QCOMPARE(r.value(QStringLiteral("IDADE_MINIMA")).toInt(), 12);
            QCOMPARE(r.value(QStringLiteral("IDADE_MAXIMA")).toInt(), 24);
            QCOMPARE(r.value(QStringLiteral("NUMERO_LOTE")).toInt(), 42);
            QCOMPARE(r.value(QStringLiteral("ID_DESTINO_PROCEDENCIA")).toInt(), 5);
        }
        // Box 501 has no quarter at this point, so no route leads from it to a slaughter record.
        QVERIFY(LeituraEtiqueta::registroAbate(d, 501, QStringLiteral("A"), QVariant()).isEmpty());
        // The origin: the box's own, else the carcass's for the side, else the slaughter lot's destination.
        sqlTeste(QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET PROCEDENCIA_FINAL_B = 2"));
        // Side B takes its own column, set to 2 just above, ahead of the slaughter lot's
        // destination 5.
        QCOMPARE(LeituraEtiqueta::registroAbate(d, 500, QStringLiteral("B"), QVariant())
                     .value(QStringLiteral("ID_DESTINO_PROCEDENCIA"))
                     .toInt(),
                 2);
        sqlTeste(QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET PROCEDENCIA_FINAL = NULL"));
        // With side A's column null, the search falls through to the slaughter lot's destination,
        // 5.
        QCOMPARE(LeituraEtiqueta::registroAbate(d, 500, QStringLiteral("A"), QVariant())
                     .value(QStringLiteral("ID_DESTINO_PROCEDENCIA"))
                     .toInt(),
                 5);
        // Side B still has 2 on the carcass, so the 1 expected next shows that the box's own
        // origin comes first.
        sqlTeste(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET PROCEDENCIA = 1 WHERE ID_LOTE_ENTRADA = 500"));
        QCOMPARE(LeituraEtiqueta::registroAbate(d, 500, QStringLiteral("B"), QVariant())
                     .value(QStringLiteral("ID_DESTINO_PROCEDENCIA"))
                     .toInt(),
                 1);

        // semQuarteio: only a quarter with a slaughter record counts.
        QVERIFY(!LeituraEtiqueta::semQuarteio(d, QStringLiteral("R000000000000711")));
        // True because this box has no quarter row yet; the next steps add one without a slaughter
        // record and expect the same answer.
        QVERIFY(LeituraEtiqueta::semQuarteio(d, QStringLiteral("CX000123")));
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA) VALUES (601, 501)"));
        QVERIFY(LeituraEtiqueta::semQuarteio(d, QStringLiteral("CX000123")));
        // An oversized code is answered as having no quarter rather than causing a database error,
        // on both engines.
        QVERIFY(LeituraEtiqueta::semQuarteio(d, QString(10000, u'R')));
        QVERIFY(!LeituraEtiqueta::pesadaNaDesossa(d, 501));
        // A box without a hook gives a null value, which callers can tell apart from an
        // identifier.
        QVERIFY(LeituraEtiqueta::gancheiraDaCaixa(d, QStringLiteral("CX000123")).isNull());
    }
};

// Supplies main() with a Qt application around the test class; the .moc included next carries the
// meta-object code that Qt Test uses to find the slots.
QTEST_MAIN(TestLeituraEtiqueta)
#include "tst_leitura_etiqueta.moc"

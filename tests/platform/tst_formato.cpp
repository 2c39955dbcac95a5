// Number masks in the three languages: separators where the mask writes "." and ",", placeholders, rounding,
// sections and quoted text; reading a shown weight back.
#include "platform/Formato.h"

#include <QtTest>

// Checks number formatting and reading against tables of expected text. The slots ending in _data
// fill rows that Qt Test feeds one at a time to the slot of the same name, so a new case is a new
// row. The table slots pass explicit separators and don't depend on the module's language. The
// remaining slot changes that language and the default locale, then puts both back.
class TestFormato : public QObject
{
    Q_OBJECT
private slots:
    void mascara_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("pt");
        QTest::addColumn<QString>("es");
        QTest::addColumn<QString>("en");
        // The pt text fills both the pt and es columns, so Spanish is expected to format exactly
        // like Portuguese. Values must be streamed in the order the columns were added.
        auto linha = [](const char* nome, const char* m, double v, const char* pt, const char* en) {
            QTest::newRow(nome) << QString::fromUtf8(m) << v << QString::fromUtf8(pt) << QString::fromUtf8(pt)
                                << QString::fromUtf8(en);
        };
        linha("weight", "0.000", 12.345, "12,345", "12.345");
        linha("weight padded", "0.000", 3.3, "3,300", "3.300");
        linha("negative net", "0.000", -3.3, "-3,300", "-3.300");
        linha("negative rounding to zero has no sign", "0.000", -0.0004, "0,000", "0.000");
        linha("grid weight grouped", "##,###,##0.000", 20063.5, "20.063,500", "20,063.500");
        linha("millions grouped", "##,###,##0.00", 1234567.891, "1.234.567,89", "1,234,567.89");
        linha("small grouped", "##,###,##0.000", 0.5, "0,500", "0.500");
        linha("half up on 15 digits", "##,###,##0.00", 1007.385, "1.007,39", "1,007.39");
        // The double nearest to 2.675 lies slightly below it, so rounding the exact binary value
        // would give 2.67. Expecting 2.68 requires rounding the decimal digits instead.
        linha("binary 2.675 rounds up", "0.00", 2.675, "2,68", "2.68");
        linha("half a gram", "0.000", 1.0005, "1,001", "1.001");
        // Rounding to three places turns 999.9996 into 1000.000, so grouping has to follow the
        // carry for the thousands separator to appear.
        linha("carry into integer", "#,##0.000", 999.9996, "1.000,000", "1,000.000");
        linha("optional integer digits", "###0.000", 0.25, "0,250", "0.250");
        linha("count padded", "0000", 40, "0040", "0040");
        linha("count wider than mask", "0000", 12345, "12345", "12345");
        // A half moves away from zero here; rounding halves to even would give 2.
        linha("whole number rounds", "0", 2.5, "3", "3");
        linha("grouped zero", "##,###,##0", 0, "0", "0");
        linha("grouped whole", "##,###,##0", 1234567, "1.234.567", "1,234,567");
        linha("optional decimals trimmed", "0.0#", 1.5, "1,5", "1.5");
        linha("optional decimals kept", "0.0#", 1.25, "1,25", "1.25");
        linha("no decimals left, no separator", "0.##", 1, "1", "1");
        linha("only optional digits, zero", "#", 0, "", "");
        linha("no integer placeholder", ".00", 0.5, ",50", ".50");
        linha("quoted text", "0.0 'kg'", 1.5, "1,5 kg", "1.5 kg");
        // The quoted "0.0," is copied unchanged in each language, and only the second 0.0 formats
        // the value: 0.0, followed by 1,5 or 1.5.
        linha("quoted separators are text", "\"0.0,\"0.0", 1.5, "0.0,1,5", "0.0,1.5");
        linha("negative section", "0.00;(0.00)", -1.5, "(1,50)", "(1.50)");
        // 0.001 is positive but rounds to 0.00, and the rounded value selects the zero section.
        linha("zero section", "0.00;(0.00);'zero'", 0.001, "zero", "zero");
        linha("empty negative section uses the positive", "0.0;;'-'", -2, "-2,0", "-2.0");
        // 1e20 exceeds the range of a 64-bit integer, so this row fails if the digits pass through
        // one.
        linha("large", "0", 1e20, "100000000000000000000", "100000000000000000000");
    }
    void mascara()
    {
        QFETCH(QString, mascara);
        QFETCH(double, valor);
        QFETCH(QString, pt);
        QFETCH(QString, es);
        QFETCH(QString, en);
        QCOMPARE(FormataMascara(mascara, valor, SeparadoresDoIdioma(1)), pt);
        QCOMPARE(FormataMascara(mascara, valor, SeparadoresDoIdioma(2)), es);
        QCOMPARE(FormataMascara(mascara, valor, SeparadoresDoIdioma(3)), en);
    }

    // The module's language decides, whatever the process's locale; out-of-range languages keep the source's.
    void idiomaDoModulo()
    {
        const QLocale antes = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const int idioma = IdiomaFormatos();
        // 0 and 7 come after 3 on purpose: they must return to the comma format, not stay with the
        // English one just set.
        for (int i : {1, 2, 3, 0, 7}) {
            DefineIdiomaFormatos(i);
            const QString esperado = i == 3 ? QStringLiteral("1,234.500") : QStringLiteral("1.234,500");
            QCOMPARE(FormataMascara(QStringLiteral("#,##0.000"), 1234.5), esperado);
            QCOMPARE(LocaleAtual().decimalPoint(), i == 3 ? QStringLiteral(".") : QStringLiteral(","));
            QCOMPARE(FormataNumero(0.25), i == 3 ? QStringLiteral("0.25") : QStringLiteral("0,25"));
            // Without explicit separators, LeNumero has to read back what the current language
            // wrote.
            QCOMPARE(LeNumero(esperado), 1234.5);
        }
        // Both settings outlive this slot, so they are restored for the slots that follow.
        DefineIdiomaFormatos(idioma);
        QLocale::setDefault(antes);
    }

    void leNumero_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("valor");
        QTest::newRow("pt weight") << 1 << "12,345" << true << 12.345;
        QTest::newRow("en weight") << 3 << "12.345" << true << 12.345;
        QTest::newRow("pt grouped negative") << 1 << "-1.007,390" << true << -1007.39;
        QTest::newRow("en grouped") << 3 << "1,007.390" << true << 1007.39;
        QTest::newRow("not a number") << 1 << "abc" << false << 0.0;
        QTest::newRow("empty") << 3 << "" << false << 0.0;
    }
    void leNumero()
    {
        QFETCH(int, idioma);
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(double, valor);
        // Starts as the opposite of the expected flag, so the last comparison fails if LeNumero
        // leaves it untouched on success or on failure.
        bool lido = !ok;
        QCOMPARE(LeNumero(texto, SeparadoresDoIdioma(idioma), &lido), valor);
        QCOMPARE(lido, ok);
    }
};

QTEST_GUILESS_MAIN(TestFormato)
#include "tst_formato.moc"

// The text functions label layouts run in SQL (TO_CHAR with number and date masks, RPAD, TRIM) give the same text
// on SQLite and PostgreSQL, the text the suite's server documents for the same mask.
#include "ApoioEtiquetas.h"
#include "labels/core/FuncoesSql.h"
#include "platform/Errors.h"

using namespace Etiquetas;

// Each test fills the temporary table FORMATO with a single row and reads one SQL expression back
// from it. The rows of initTestCase_data are global data, so Qt repeats every test function, with
// its own data rows, once per backend.
class TestFormatoEtiqueta : public QObject
{
    Q_OBJECT

    QString formata(const QString& expressao)
    {
        // FORMATO must hold exactly one row here, since the expression is evaluated once per row.
        // toString() turns a null into an empty string, so tests that must tell null from empty
        // call valor directly.
        return valor(QStringLiteral("SELECT ") + expressao + QStringLiteral(" FROM FORMATO")).toString();
    }
    // Columns and values are pasted into the statement as SQL text, so the caller quotes strings
    // itself and may pass NULL. Columns left out of the list are null in the new row.
    void linhaUnica(const QString& colunas, const QString& valores)
    {
        // The table outlives a single test, so the previous row has to go first or formata would
        // see two.
        sql(QStringLiteral("DELETE FROM FORMATO"));
        sql(QStringLiteral("INSERT INTO FORMATO (") + colunas + QStringLiteral(") VALUES (") + valores + u')');
    }

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void init()
    {
        banco();
        // An invalid value means the query gave no result at all; a count of 0 is still valid and
        // passes. QFAIL in init makes Qt skip the test function.
        if (!valor(QStringLiteral("SELECT COUNT(*) FROM VALTA.SCHEMA_REVISAO")).isValid())
            QFAIL("no database");
        // init runs before every data row, hence IF NOT EXISTS: on a connection that already has
        // the table, this leaves it and its old row in place.
        Query(banco(), banco().dialect().ddl(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS FORMATO (N NUMERIC(15,3), "
                                                            "I INTEGER, D TIMESTAMP, C VARCHAR(20))")))
            .exec();
    }

    // numero is pasted as an SQL literal with a point, while esperado uses the comma as decimal
    // and the point as group character. Without FM, MI, PR or S the text is one character wider
    // than the mask's printed positions, for the sign.
    void numeros_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("esperado");
        // The mask prints eight positions and the sign adds a ninth: two unused integer places and
        // the blank sign give three blanks before the six characters of 12,345.
        QTest::newRow("D three decimals") << "12.345"
                                          << "9990D000"
                                          << "   12,345";
        QTest::newRow("G and D") << "1234.5"
                                 << "9G990D00"
                                 << " 1.234,50";
        QTest::newRow("FM drops padding") << "1234.5"
                                          << "FM9G990D00"
                                          << "1.234,50";
        // FM removes the zeros that 9 places would print after the last significant decimal, so
        // 7,500 becomes 7,5. The 0 places of the row above keep theirs.
        QTest::newRow("FM trailing 9 zeros") << "7.5"
                                             << "FM999D999"
                                             << "7,5";
        QTest::newRow("zero before D") << "0.5"
                                       << "990D000"
                                       << "   0,500";
        // With decimals in the mask and no 0 before D, a zero integer part is left blank: four
        // blanks and ",50" fill the seven characters.
        QTest::newRow("no zero before D") << "0.5"
                                          << "999D99"
                                          << "    ,50";
        // The minus floats to the first digit instead of standing in the first column: one blank
        // for the unused place, then -12,3.
        QTest::newRow("negative") << "-12.3"
                                  << "990D0"
                                  << " -12,3";
        // A literal point or comma in the mask ignores the NLS characters, so the point stays
        // although the test asks for a decimal comma. 12.345 at two decimals becomes 12.35.
        QTest::newRow("literal point rounds half up") << "12.345"
                                                      << "990.00"
                                                      << "  12.35";
        QTest::newRow("literal comma and point") << "1234.5"
                                                 << "9,990.00"
                                                 << " 1,234.50";
        QTest::newRow("leading zeros") << "5"
                                       << "000"
                                       << " 005";
        // A mask with no decimals still prints a single 0 for zero, unlike the integer part of 0.5
        // under 999D99.
        QTest::newRow("zero integer mask") << "0"
                                           << "999"
                                           << "   0";
        // Seven digits do not fit three places, so the whole width, sign column included, is
        // filled with #: 3 + 1 = 4.
        QTest::newRow("overflow") << "1234567"
                                  << "999"
                                  << "####";
        QTest::newRow("S positive") << "42"
                                    << "S999"
                                    << " +42";
        QTest::newRow("S negative") << "-42"
                                    << "S999"
                                    << " -42";
        // Rounding 9.9996 to three decimals carries into a second integer digit, which the mask
        // still has room for. PostgreSQL already rounds on insertion into NUMERIC(15,3), whereas
        // toCharNumero receives the unrounded text.
        QTest::newRow("rounding carries") << "9.9996"
                                          << "90D000"
                                          << " 10,000";
        // The further elements a label can use: trailing minus, angle brackets, implied decimals, dollar sign,
        // blank for zero.
        QTest::newRow("MI negative") << "-12"
                                     << "99MI"
                                     << "12-";
        // MI moves the sign behind the digits and a positive number gets a blank there, so there
        // is no sign column in front.
        QTest::newRow("MI positive") << "12"
                                     << "99MI"
                                     << "12 ";
        QTest::newRow("MI short") << "-5"
                                  << "99MI"
                                  << " 5-";
        QTest::newRow("MI with G") << "1234"
                                   << "9G999MI"
                                   << "1.234 ";
        QTest::newRow("FM MI") << "-12.5"
                               << "FM99D9MI"
                               << "12,5-";
        QTest::newRow("PR negative") << "-5"
                                     << "99PR"
                                     << " <5>";
        // PR reserves a place on each side of the number; a positive value fills both with blanks
        // where a negative one has the brackets.
        QTest::newRow("PR positive") << "12"
                                     << "99PR"
                                     << " 12 ";
        QTest::newRow("FM PR") << "-5"
                               << "FM99PR"
                               << "<5>";
        // V shifts the value by the number of digits after it and prints no decimal character:
        // 12.345 x 100 = 1234.5, rounded to 1235 behind the blank sign.
        QTest::newRow("V implied decimals") << "12.345"
                                            << "99V99"
                                            << " 1235";
        QTest::newRow("V negative") << "-12.345"
                                    << "99V99"
                                    << "-1235";
        QTest::newRow("V leading zeros") << "0.5"
                                         << "0000V000"
                                         << " 0000500";
        QTest::newRow("dollar") << "12"
                                << "$999"
                                << "  $12";
        QTest::newRow("dollar negative grouped") << "-1234.5"
                                                 << "$9G990D00"
                                                 << "-$1.234,50";
        QTest::newRow("FM dollar") << "12.5"
                                   << "FM$990D00"
                                   << "$12,50";
        QTest::newRow("B zero") << "0"
                                << "B990D00"
                                << "       ";
        // B blanks the zero integer part even though the mask has a 0 before D; without B the same
        // value would print 0,50.
        QTest::newRow("B zero integer part") << "0.5"
                                             << "B990D00"
                                             << "    ,50";
        QTest::newRow("B not zero") << "7.25"
                                    << "B990D00"
                                    << "   7,25";
        // Compared through formata, so this row accepts an empty string as well as a null.
        QTest::newRow("FM B zero") << "0"
                                   << "FMB990"
                                   << "";
    }
    // A numeric column through the composition's form of TO_CHAR, and an integer column as well.
    void numeros()
    {
        QFETCH(QString, numero);
        QFETCH(QString, mascara);
        QFETCH(QString, esperado);
        linhaUnica(QStringLiteral("N"), numero);
        // The doubled quotes are SQL escapes; the argument reads NLS_NUMERIC_CHARACTERS=',.' with
        // the decimal character first and the group character second.
        const QString nls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");
        QCOMPARE(formata(QStringLiteral("TO_CHAR(N, '%1', %2)").arg(mascara, nls)), esperado);
        // With the default characters the database agrees with the formatter the tool and the tests share.
        QCOMPARE(formata(QStringLiteral("TO_CHAR(N, '%1', 'NLS_NUMERIC_CHARACTERS=''.,''')").arg(mascara)),
                 FuncoesSql::toCharNumero(numero, mascara, QStringLiteral("NLS_NUMERIC_CHARACTERS='.,'")));
        // Numbers without a point also fit the INTEGER column. linhaUnica replaces the row, so N
        // is null during this second comparison.
        if (!numero.contains(u'.')) {
            linhaUnica(QStringLiteral("I"), numero);
            QCOMPARE(formata(QStringLiteral("TO_CHAR(I, '%1', %2)").arg(mascara, nls)), esperado);
        }
    }

    void datas_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("day month year") << "DD/MM/YYYY"
                                        << "07/03/2026";
        QTest::newRow("24 hours") << "DD/MM/YY HH24:MI:SS"
                                  << "07/03/26 20:05:09";
        QTest::newRow("compact") << "YYYYMMDD"
                                 << "20260307";
        QTest::newRow("month abbreviation") << "DD-MON-YYYY"
                                            << "07-MAR-2026";
        QTest::newRow("12 hours") << "HH12:MI PM"
                                  << "08:05 PM";
        // Month is padded to nine characters, so March brings four blanks and the mask's own blank
        // makes five.
        QTest::newRow("month name padded") << "Month DD"
                                           << "March     07";
        // 7 March 2026 is a Saturday, day 7 of a week that starts on Sunday, and day 31 + 28 + 7 =
        // 66 of the year, printed in three digits.
        QTest::newRow("day of week and year") << "DY D DDD"
                                              << "SAT 7 066";
    }
    void datas()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, esperado);
        sql(QStringLiteral("DELETE FROM FORMATO"));
        // The moment is bound as a parameter, which leaves its stored form to the driver instead
        // of to a text literal.
        Query(banco(), QStringLiteral("INSERT INTO FORMATO (D) VALUES (:D)"))
            .bind(QStringLiteral("D"), QDateTime(QDate(2026, 3, 7), QTime(20, 5, 9)))
            .exec();
        QCOMPARE(formata(QStringLiteral("TO_CHAR(D , '%1')").arg(mascara)), esperado);
    }

    // Padding, cutting and nulls as the fixed records use them.
    void padding()
    {
        linhaUnica(QStringLiteral("C, N"), QStringLiteral("'ABC', NULL"));
        // The bar makes the trailing blanks visible and shows where the padded text ends.
        QCOMPARE(formata(QStringLiteral("RPAD(C, 5) || '|'")), QStringLiteral("ABC  |"));
        QCOMPARE(formata(QStringLiteral("RPAD('ABCDEF', 4)")), QStringLiteral("ABCD"));
        QCOMPARE(formata(QStringLiteral("TRIM('  x ') || '|'")), QStringLiteral("x|"));
        // N is null, and the null must survive TO_CHAR, TRIM and RPAD. valor is asked directly
        // because formata would turn it into an empty string.
        QVERIFY(valor(QStringLiteral("SELECT RPAD(TRIM(TO_CHAR(N, '990D00', 'NLS_NUMERIC_CHARACTERS='',.''')), 8) "
                                     "FROM FORMATO"))
                    .isNull());
    }

    // An empty or null mask is null, as on the suite's server: the field prints nothing, also padded.
    void mascaraVazia()
    {
        linhaUnica(QStringLiteral("N, D"), QStringLiteral("12.5, '2026-03-07 20:05:09'"));
        // Each expression doubles as the failure message, so a failing one can be told apart
        // within the loop.
        for (const char* expressao :
             {"TO_CHAR(N, '', 'NLS_NUMERIC_CHARACTERS='',.''')", "TO_CHAR(N, NULL, 'NLS_NUMERIC_CHARACTERS='',.''')",
              "RPAD(TRIM(TO_CHAR(N, '', 'NLS_NUMERIC_CHARACTERS='',.''')), 8)", "TO_CHAR(D , '')",
              "RPAD(TO_CHAR(D , ''), 8)"})
            QVERIFY2(valor(QStringLiteral("SELECT %1 FROM FORMATO").arg(QLatin1String(expressao))).isNull(), expressao);
    }

    // A mask the suite's server refuses, or an element a label cannot use, is refused as a database error that
    // names the mask; the formatter the tools share refuses it too.
    void mascaraRecusada_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("mensagem");
        // %1 takes the refused element and %2 the mask as written. The lower-case mask rn is
        // therefore reported as element RN with the mask still in lower case.
        const QString elemento = QStringLiteral("number format element %1 cannot be used on a label: %2");
        const QString invalida = QStringLiteral("invalid number format model: %1");
        QTest::newRow("hexadecimal") << "99X9" << elemento.arg(QStringLiteral("X"), QStringLiteral("99X9"));
        QTest::newRow("local currency") << "L999" << elemento.arg(QStringLiteral("L"), QStringLiteral("L999"));
        QTest::newRow("ISO currency") << "C999" << elemento.arg(QStringLiteral("C"), QStringLiteral("C999"));
        QTest::newRow("dual currency") << "U999" << elemento.arg(QStringLiteral("U"), QStringLiteral("U999"));
        QTest::newRow("scientific") << "9.9EEEE" << elemento.arg(QStringLiteral("EEEE"), QStringLiteral("9.9EEEE"));
        QTest::newRow("roman") << "rn" << elemento.arg(QStringLiteral("RN"), QStringLiteral("rn"));
        QTest::newRow("two signs") << "S99MI" << invalida.arg(QStringLiteral("S99MI"));
        QTest::newRow("V and D") << "99V9D9" << invalida.arg(QStringLiteral("99V9D9"));
        QTest::newRow("two decimals") << "9D9D9" << invalida.arg(QStringLiteral("9D9D9"));
        QTest::newRow("no digit") << "FMMI" << invalida.arg(QStringLiteral("FMMI"));
        QTest::newRow("unknown letter") << "99Q" << invalida.arg(QStringLiteral("99Q"));
    }
    void mascaraRecusada()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, mensagem);
        linhaUnica(QStringLiteral("N"), QStringLiteral("1"));
        try {
            formata(QStringLiteral("TO_CHAR(N, '%1', 'NLS_NUMERIC_CHARACTERS='',.''')").arg(mascara));
            // Reached when the database formats the mask after all; the text returned by formata
            // is of no interest.
            QFAIL("formatted");
        } catch (const ErroBanco& e) {
            // Searches for the text instead of comparing the whole message, so anything the
            // database layer puts around it does not matter.
            QVERIFY2(e.mensagem().contains(mensagem), qPrintable(e.mensagem()));
        }
        QVERIFY_THROWS_EXCEPTION(Erro, FuncoesSql::toCharNumero(QStringLiteral("1"), mascara));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestFormatoEtiqueta)
#include "tst_formato_etiqueta.moc"

// The text functions label layouts run in SQL (TO_CHAR with number and date masks, RPAD, TRIM) give the same text
// on SQLite and PostgreSQL, the text the suite's server documents for the same mask.
#include "ApoioEtiquetas.h"
#include "labels/core/FuncoesSql.h"
#include "platform/Errors.h"

using namespace Etiquetas;

class TestFormatoEtiqueta : public QObject
{
    Q_OBJECT

    QString formata(const QString& expressao)
    {
        return valor(QStringLiteral("SELECT ") + expressao + QStringLiteral(" FROM FORMATO")).toString();
    }
    void linhaUnica(const QString& colunas, const QString& valores)
    {
        sql(QStringLiteral("DELETE FROM FORMATO"));
        sql(QStringLiteral("INSERT INTO FORMATO (") + colunas + QStringLiteral(") VALUES (") + valores + u')');
    }

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void init()
    {
        banco();
        if (!valor(QStringLiteral("SELECT COUNT(*) FROM VALTA.SCHEMA_REVISAO")).isValid())
            QFAIL("no database");
        Query(banco(), banco().dialect().ddl(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS FORMATO (N NUMERIC(15,3), "
                                                            "I INTEGER, D TIMESTAMP, C VARCHAR(20))")))
            .exec();
    }

    void numeros_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("D three decimals") << "12.345"
                                          << "9990D000"
                                          << "   12,345";
        QTest::newRow("G and D") << "1234.5"
                                 << "9G990D00"
                                 << " 1.234,50";
        QTest::newRow("FM drops padding") << "1234.5"
                                          << "FM9G990D00"
                                          << "1.234,50";
        QTest::newRow("FM trailing 9 zeros") << "7.5"
                                             << "FM999D999"
                                             << "7,5";
        QTest::newRow("zero before D") << "0.5"
                                       << "990D000"
                                       << "   0,500";
        QTest::newRow("no zero before D") << "0.5"
                                          << "999D99"
                                          << "    ,50";
        QTest::newRow("negative") << "-12.3"
                                  << "990D0"
                                  << " -12,3";
        QTest::newRow("literal point rounds half up") << "12.345"
                                                      << "990.00"
                                                      << "  12.35";
        QTest::newRow("literal comma and point") << "1234.5"
                                                 << "9,990.00"
                                                 << " 1,234.50";
        QTest::newRow("leading zeros") << "5"
                                       << "000"
                                       << " 005";
        QTest::newRow("zero integer mask") << "0"
                                           << "999"
                                           << "   0";
        QTest::newRow("overflow") << "1234567"
                                  << "999"
                                  << "####";
        QTest::newRow("S positive") << "42"
                                    << "S999"
                                    << " +42";
        QTest::newRow("S negative") << "-42"
                                    << "S999"
                                    << " -42";
        QTest::newRow("rounding carries") << "9.9996"
                                          << "90D000"
                                          << " 10,000";
    }
    // A numeric column through the composition's form of TO_CHAR, and an integer column as well.
    void numeros()
    {
        QFETCH(QString, numero);
        QFETCH(QString, mascara);
        QFETCH(QString, esperado);
        linhaUnica(QStringLiteral("N"), numero);
        const QString nls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");
        QCOMPARE(formata(QStringLiteral("TO_CHAR(N, '%1', %2)").arg(mascara, nls)), esperado);
        // With the default characters the database agrees with the formatter the tool and the tests share.
        QCOMPARE(formata(QStringLiteral("TO_CHAR(N, '%1', 'NLS_NUMERIC_CHARACTERS=''.,''')").arg(mascara)),
                 FuncoesSql::toCharNumero(numero, mascara, QStringLiteral("NLS_NUMERIC_CHARACTERS='.,'")));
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
        QTest::newRow("month name padded") << "Month DD"
                                           << "March     07";
        QTest::newRow("day of week and year") << "DY D DDD"
                                              << "SAT 7 066";
    }
    void datas()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, esperado);
        sql(QStringLiteral("DELETE FROM FORMATO"));
        Query(banco(), QStringLiteral("INSERT INTO FORMATO (D) VALUES (:D)"))
            .bind(QStringLiteral("D"), QDateTime(QDate(2026, 3, 7), QTime(20, 5, 9)))
            .exec();
        QCOMPARE(formata(QStringLiteral("TO_CHAR(D , '%1')").arg(mascara)), esperado);
    }

    // Padding, cutting and nulls as the fixed records use them.
    void padding()
    {
        linhaUnica(QStringLiteral("C, N"), QStringLiteral("'ABC', NULL"));
        QCOMPARE(formata(QStringLiteral("RPAD(C, 5) || '|'")), QStringLiteral("ABC  |"));
        QCOMPARE(formata(QStringLiteral("RPAD('ABCDEF', 4)")), QStringLiteral("ABCD"));
        QCOMPARE(formata(QStringLiteral("TRIM('  x ') || '|'")), QStringLiteral("x|"));
        QVERIFY(valor(QStringLiteral("SELECT RPAD(TRIM(TO_CHAR(N, '990D00', 'NLS_NUMERIC_CHARACTERS='',.''')), 8) "
                                     "FROM FORMATO"))
                    .isNull());
    }

    // A mask the suite's server refuses is refused here too, as a database error.
    void mascaraInvalida()
    {
        linhaUnica(QStringLiteral("N"), QStringLiteral("1"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco,
                                 formata(QStringLiteral("TO_CHAR(N, '99X9', 'NLS_NUMERIC_CHARACTERS='',.''')")));
    }
};

QTEST_GUILESS_MAIN(TestFormatoEtiqueta)
#include "tst_formato_etiqueta.moc"

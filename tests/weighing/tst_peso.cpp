/*
 * Checks weights held as whole grams, with no window or database. One table test splits a total
 * into pieces and adds them up again, so that no gram is lost; the other reads weights from typed
 * text and column values and writes them back with three decimals.
 */
#include "weighing/core/Peso.h"

#include <QTest>

class TstPeso : public QObject
{
    Q_OBJECT
private slots:
    void divisaoEmPecas_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<qint64>>("pecas");
        QTest::newRow("10.000 / 3") << qint64(10000) << 3 << QList<qint64>{3333, 3333, 3334};
        // 2000 / 3 is cut down to 666, and the last piece takes the rest: 2000 - 2 * 666 = 668.
        QTest::newRow("2.000 / 3 cut down") << qint64(2000) << 3 << QList<qint64>{666, 666, 668};
        QTest::newRow("exact 9.000 / 3") << qint64(9000) << 3 << QList<qint64>{3000, 3000, 3000};
        QTest::newRow("one piece") << qint64(12345) << 1 << QList<qint64>{12345};
        QTest::newRow("fewer grams than pieces") << qint64(2) << 3 << QList<qint64>{0, 0, 2};
        QTest::newRow("no piece count") << qint64(500) << 0 << QList<qint64>{500};
        // Division cuts toward zero, giving -333 twice and leaving -334.
        QTest::newRow("negative toward zero") << qint64(-1000) << 3 << QList<qint64>{-333, -333, -334};
    }
    void divisaoEmPecas()
    {
        QFETCH(qint64, total);
        QFETCH(int, n);
        QFETCH(QList<qint64>, pecas);
        const auto r = divideEmPecas(Peso::gramas(total), n);
        QList<qint64> g;
        qint64 soma = 0;
        for (Peso p : r) {
            g << p.g();
            soma += p.g();
        }
        QCOMPARE(g, pecas);
        QCOMPARE(soma, total);
    }

    void textoEColuna()
    {
        // Comma and point both work; a fourth decimal is refused, not rounded.
        const struct {
            const char* entrada;
            qint64 g;
            bool valido;
        } casos[] = {{"12.345", 12345, true}, {"12,345", 12345, true}, {" 7 ", 7000, true}, {"-0.5", -500, true},
                     {"0.1", 100, true},      {"1.2345", 0, false},    {"abc", 0, false},   {"", 0, false},
                     {"1e3", 0, false},       {"26.001", 26001, true}};
        for (const auto& c : casos) {
            const auto p = Peso::deTexto(QString::fromLatin1(c.entrada));
            QCOMPARE(p.has_value(), c.valido);
            // Refused texts have no weight to compare.
            if (p)
                QCOMPARE(p->g(), c.g);
        }
        QCOMPARE(Peso::gramas(-500).texto(), QStringLiteral("-0.500"));
        QCOMPARE(Peso::gramas(26001).texto(), QStringLiteral("26.001"));
        // Binary doubles of three-decimal weights come back to the same gram.
        QCOMPARE(Peso::deColuna(QVariant(0.1 + 0.2)).g(), 300);
        QCOMPARE(Peso::deColuna(QVariant(QStringLiteral("3.334"))).g(), 3334);
        QCOMPARE(Peso::deColuna(QVariant()).g(), 0);
    }
};

QTEST_GUILESS_MAIN(TstPeso)
#include "tst_peso.moc"

// The banded-report engine on an in-memory dataset: group breaks with headers and footers in order, footer
// events on the group's last row, running sums per group and for the whole report, hidden bands; and the suite's
// number masks with their rounding.
#include "framework/core/RelatorioBandas.h"
#include "platform/Dataset.h"
#include "platform/Formato.h"

#include <QSqlField>
#include <QtTest>

using namespace Relatorio;

namespace
{

// Builds small report definitions in code, runs them over an in-memory dataset and compares the
// printed texts in order. The helpers make the three kinds of item used: fixed text, a field and a
// running sum. Gera walks the dataset with a definition and yields the bands whose texts are
// checked. Number masks are tested on their own through FormataNumero, and the format language set
// at the start applies to both.
Item texto(const QString& nome, const QString& t = {})
{
    Item i;
    i.nome = nome;
    i.texto = t;
    return i;
}

// With no mask the field's value prints as it is, as the group headers do with their text keys.
Item campo(const QString& c, const QString& mascara = {})
{
    Item i;
    i.tipo = Item::Tipo::Campo;
    i.campo = c;
    i.mascara = mascara;
    return i;
}

// A sum is a field item with its type changed, so it keeps the column to add up and gets a
// two-decimal mask.
Item soma(const QString& c)
{
    Item i = campo(c, QStringLiteral("#,0.00"));
    i.tipo = Item::Tipo::Soma;
    return i;
}

// Each call appends one complete row; post() ends the insert before the next begins. Rows must
// arrive in group order, since a change of key starts a new group.
void linha(Dataset& d, const QString& esp, const QString& prod, double val)
{
    d.insert();
    d.setValue(QStringLiteral("ESP"), esp);
    d.setValue(QStringLiteral("PROD"), prod);
    d.setValue(QStringLiteral("VAL"), val);
    d.post();
}

} // namespace

class TestRelatorioBandas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { DefineIdiomaFormatos(1); }

    void mascaras_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("thousands, three decimals") << 1234.5 << "#,##0.000"
                                                   << "1.234,500";
        QTest::newRow("half rounds up") << 12.345 << "#,##0.00"
                                        << "12,35";
        // The nearest double to 2.675 lies slightly below it, so rounding the binary value
        // directly would give 2,67.
        QTest::newRow("half rounds up, binary below") << 2.675 << "#,##0.00"
                                                      << "2,68";
        // Rounding comes before grouping: the carry makes a fourth integer digit, which then needs
        // its separator.
        QTest::newRow("carry into thousands") << 999.9995 << "#,##0.000"
                                              << "1.000,000";
        QTest::newRow("negative section") << -1234.5 << "#,0.000;-#,0.000"
                                          << "-1.234,500";
        // The value rounds to zero, so the minus of the negative section must not appear.
        QTest::newRow("negative rounding to zero") << -0.4 << "#,0;-#,0"
                                                   << "0";
        QTest::newRow("millions, no decimals") << 1234567.0 << "#,0"
                                               << "1.234.567";
        QTest::newRow("no grouping") << 1234.5 << "0.00"
                                     << "1234,50";
    }
    void mascaras()
    {
        QFETCH(double, valor);
        QFETCH(QString, mascara);
        QFETCH(QString, esperado);
        QCOMPARE(FormataNumero(valor, mascara), esperado);
    }

    void gruposRodapesESomas()
    {
        QSqlRecord colunas;
        colunas.append(QSqlField(QStringLiteral("ESP"), QMetaType::fromType<QString>()));
        colunas.append(QSqlField(QStringLiteral("PROD"), QMetaType::fromType<QString>()));
        colunas.append(QSqlField(QStringLiteral("VAL"), QMetaType::fromType<double>()));
        Dataset d;
        d.openEmpty(colunas);
        linha(d, QStringLiteral("A"), QStringLiteral("x"), 1.5);
        linha(d, QStringLiteral("A"), QStringLiteral("x"), 2.25);
        linha(d, QStringLiteral("A"), QStringLiteral("y"), 3);
        linha(d, QStringLiteral("B"), QStringLiteral("x"), 4);

        Definicao def;
        def.grupos.resize(2);
        // Group 0, by ESP, is the outer one and group 1, by PROD, is nested in it.
        for (int g = 0; g < 2; ++g) {
            const QString c = g == 0 ? QStringLiteral("ESP") : QStringLiteral("PROD");
            def.grupos[size_t(g)].campo = c;
            Item h = campo(c);
            def.grupos[size_t(g)].cabecalho.adiciona(texto(QStringLiteral("h"), QStringLiteral("H")));
            def.grupos[size_t(g)].cabecalho.adiciona(h);
            def.grupos[size_t(g)].rodape.adiciona(texto(QStringLiteral("f")));
            def.grupos[size_t(g)].rodape.adiciona(soma(QStringLiteral("VAL")));
            // Footer events see the group's last row.
            def.grupos[size_t(g)].rodape.antesImprimir = [&d, c](Banda& b) {
                // The key name is captured by value because it ends with each loop pass, while the
                // dataset is captured by reference and outlives both Gera calls. The text is set
                // just before printing, giving "Fx" or "FA".
                b.item(QStringLiteral("f")).texto = QStringLiteral("F") + d.value(c).toString();
            };
        }
        def.detalhe.adiciona(campo(QStringLiteral("VAL"), QStringLiteral("#,##0.000")));
        def.sumario.adiciona(texto(QStringLiteral("t"), QStringLiteral("T")));
        def.sumario.adiciona(soma(QStringLiteral("VAL")));

        // Inner footers close before outer ones. Product sums restart at each break, 1.5 + 2.25 =
        // 3,75 and then 3,00; species A totals 6,75, B 4,00 and the report 10,75.
        QCOMPARE(Gera(def, d).textos(), (QStringList{"H", "A",     "H",  "x",    "1,500", "2,250", "Fx", "3,75", "H",
                                                     "y", "3,000", "Fy", "3,00", "FA",    "6,75",  "H",  "B",    "H",
                                                     "x", "4,000", "Fx", "4,00", "FB",    "4,00",  "T",  "10,75"}));

        // A hidden detail still counts in the sums.
        def.detalhe.visivel = false;
        def.grupos[1].cabecalho.visivel = false;
        def.grupos[1].rodape.visivel = false;
        // The same definition and dataset run again; the sums start from zero, so the total is
        // 10,75 once more and not doubled.
        QCOMPARE(Gera(def, d).textos(), (QStringList{"H", "A", "FA", "6,75", "H", "B", "FB", "4,00", "T", "10,75"}));
    }

    // Without rows even the summary is left out, though the definition has one.
    void semLinhasSemCorpo()
    {
        QSqlRecord colunas;
        colunas.append(QSqlField(QStringLiteral("VAL"), QMetaType::fromType<double>()));
        Dataset d;
        d.openEmpty(colunas);
        Definicao def;
        def.sumario.adiciona(texto(QStringLiteral("t"), QStringLiteral("T")));
        QVERIFY(Gera(def, d).corpo.empty());
    }
};

// No widgets are used, so a main without a GUI application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestRelatorioBandas)
#include "tst_relatorio_bandas.moc"

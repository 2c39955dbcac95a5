// The report painter's pages: a group header is never left alone at the foot of a page, whether one band or a chain
// of headers follows; a memo in the page header is printed on every page.
#include "framework/PintorRelatorio.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Relatorio;

namespace
{

BandaImpressa banda(TipoBanda tipo, double altura, const QString& texto)
{
    BandaImpressa b;
    b.tipo = tipo;
    b.altura = altura;
    ItemImpresso i;
    i.largura = 100;
    i.altura = 4;
    i.texto = texto;
    b.itens.push_back(i);
    return b;
}

// A4 with 10 mm margins, a 20 mm header and a 10 mm footer: 247 mm of body per page.
Documento documento()
{
    Documento d;
    d.titulo = QStringLiteral("Teste");
    d.cabecalho.altura = 20;
    d.rodape.altura = 10;
    return d;
}

} // namespace

class TestPintorRelatorio : public QObject
{
    Q_OBJECT
private slots:
    // The details leave 7 mm (one header) or 17 mm (two): the 5 mm headers would fit, a 10 mm detail after them
    // would not; a 2 mm detail would, and then stays with its header.
    void cabecalhoDeGrupoComOSeguinte_data()
    {
        QTest::addColumn<int>("cabecalhos");
        QTest::addColumn<double>("seguinte"); // height of the band after the headers
        QTest::newRow("one header") << 1 << 10.0;
        QTest::newRow("species and product headers") << 2 << 10.0;
        QTest::newRow("header then a short detail") << 1 << 2.0;
    }
    void cabecalhoDeGrupoComOSeguinte()
    {
        QFETCH(int, cabecalhos);
        QFETCH(double, seguinte);
        Documento d = documento();
        for (int i = 0; i < 24 - (cabecalhos - 1); ++i)
            d.corpo.push_back(banda(TipoBanda::Detalhe, 10, QStringLiteral("linha %1").arg(i)));
        const size_t primeiro = d.corpo.size();
        for (int i = 0; i < cabecalhos; ++i)
            d.corpo.push_back(banda(TipoBanda::CabecalhoGrupo, 5, QStringLiteral("grupo %1").arg(i)));
        d.corpo.push_back(banda(TipoBanda::Detalhe, seguinte, QStringLiteral("detalhe")));
        d.corpo.push_back(banda(TipoBanda::RodapeGrupo, 5, QStringLiteral("total")));
        PintorRelatorio p(d);
        QImage a4(210, 297, QImage::Format_RGB32); // one pixel a millimetre
        a4.setDotsPerMeterX(1000);
        a4.setDotsPerMeterY(1000);
        QCOMPARE(p.paginas(&a4), 2);
        const std::vector<size_t> pagina1 = p.bandasPagina(1), pagina2 = p.bandasPagina(2);
        if (seguinte < 5) {
            // Header and its short detail fit together: both stay on the first page.
            QCOMPARE(pagina1.back(), primeiro + 1);
            QCOMPARE(pagina2.front(), primeiro + 2);
            return;
        }
        QCOMPARE(pagina1.back(), primeiro - 1);
        QCOMPARE(pagina2.front(), primeiro);
    }

    // A memo in the page header prints whole, on every page.
    void memoNoCabecalho()
    {
        Documento d = documento();
        ItemImpresso memo;
        memo.tipo = Item::Tipo::Memo;
        memo.largura = 150;
        memo.altura = 5;
        memo.texto = QStringLiteral("Procedencia Fazenda Boa Esperanca");
        d.cabecalho.itens.push_back(memo);
        for (int i = 0; i < 30; ++i)
            d.corpo.push_back(banda(TipoBanda::Detalhe, 10, QStringLiteral("linha %1").arg(i)));
        PintorRelatorio p(d);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        p.gravaPdf(pdf);
        QCOMPARE(p.paginasDiagramadas(), 2);
        QProcess t;
        t.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(t.waitForFinished(60000));
        const QString texto = QString::fromUtf8(t.readAllStandardOutput());
        QCOMPARE(texto.count(QStringLiteral("Procedencia Fazenda Boa Esperanca")), 2);
    }
};

QTEST_MAIN(TestPintorRelatorio)
#include "tst_pintor_relatorio.moc"

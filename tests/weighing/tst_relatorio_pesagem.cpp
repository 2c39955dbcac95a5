// The deboning weighing report of one order, read back from the PDF it renders: analytic and synthetic figures
// with and without the quality break, weighings without species or quality, the empty order, the guard against a
// second click, the preview's page keys, the PDF and spreadsheet exports with their overwrite question, and the
// board's report button on the demo plant.
#include "Roteiro.h"
#include "TestDb.h"
#include "framework/NumEdit.h"
#include "framework/PintorRelatorio.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/Query.h"
#include "weighing/GradeOrdens.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaImpressao.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

namespace
{

// Handed as they stand to every ModuleSession below.
const QStringList kSessao{QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")};
const QDate kDia(2026, 3, 10);
constexpr int kOrdem = 900;
// Expected page header, searched for in all four rows of figurasNoPdf. The order number, date,
// plate, estimated total and certificate repeat what criaOrdem inserts, so the two must change
// together. "Página 1 de 1" also requires the small order to fit on one page.
const QStringList kCabecalho{"Ordem de Produção: 900", "Procedência: ABATE PRÓPRIO", "Data: 10/03/2026",
                             "Placa: ABC1D23",         "Total Estimado: 500",        "N. Certificado: CERT-77",
                             "Página 1 de 1"};

// Runs one statement whose placeholders are named :P0, :P1 and so on. The position in `valores`
// picks the name, so the list must follow the numbering: in criaOrdem the order number goes to :P0
// and the date to :P1.
void executa(const QString& sql, const QVariantList& valores = {})
{
    Query q;
    q.sql(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bind(QStringLiteral("P%1").arg(i), valores[i]);
    q.exec();
}

// A closed order of two species, two products and two qualities, with one weighing that has neither species
// nor quality; `extras` more weighings of the first product (a long detail line).
void criaOrdem(int extras = 0)
{
    // The order row goes in before its weighings, which refer to it by ID_ORDEM_PRODUCAO. Plate,
    // quantity, certificate and date come back in kCabecalho.
    executa(QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, "
                           "DATA, QUANTIDADE, SITUACAO, PLACA, ID_TABELA_PCP, NUMERO_CERTIFICADO, "
                           "SEQUENCIAL_PRODUTO) VALUES (:P0, 1, 1, :P1, 500, 'A', 'ABC1D23', 1, 'CERT-77', 1)"),
            {kOrdem, QDateTime(kDia, QTime(0, 0))});
    struct P {
        QVariant especie, produto, qualidade;
        double peso;
        QVariant gancheira, carretilha, balancim;
    };
    // Nulls that still carry a type: isNull() is true for both, yet the variant knows it stands
    // for an int or a double.
    const QVariant nulo(QMetaType::fromType<int>());
    const QVariant nuloD(QMetaType::fromType<double>());
    // Every expected figure derives from these six rows. Species 1, product 1 weighs 10 + 20.001 +
    // 12.345 = 42.346; with 1234.5 the species reaches 1276.846; adding 5.555 and 7 gives
    // 1289.401. The tares of that first product are 1.5, 1.75 and 1.5, so the average is 4.75 / 3
    // = 1.583: a null tare adds nothing, but its weighing still counts in the divisor.
    std::vector<P> pesagens{
        {1, 1, 1, 10.0, 0.5, 1.0, 0.0},   {1, 1, 2, 20.001, 0.5, 1.0, 0.25},     {1, 1, 1, 12.345, 0.5, 1.0, nuloD},
        {1, 2, 1, 1234.5, 0.0, 0.0, 0.0}, {2, 1, 1, 5.555, nuloD, nuloD, nuloD}, {nulo, 1, nulo, 7.0, 0.0, 0.0, 0.0},
    };
    // Extra weights run from 20.000 to 20.999 and start over after a thousand, so extra 1000
    // weighs 20.000 again. They all share species 2, product 3 and quality 1, which none of the
    // six rows above combine.
    for (int i = 0; i < extras; ++i)
        pesagens.push_back({2, 3, 1, 20.0 + (i % 1000) / 1000.0, 0.0, 1.0, 0.0});
    // The text is set once and only the values change per row, so each pass of the loop must bind
    // all ten parameters again.
    Query q;
    q.sql(QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, "
                         "ID_ORDEM_PRODUCAO, ID_ESPECIE_GADO, SEQUENCIAL_PRODUTO, ID_QUALIDADE_CARCACA, "
                         "TARA_GANCHEIRA, TARA_CARRETILHA, TARA_BALANCIM) VALUES (:ID, :N, :PESO, :ORDEM, :ESP, "
                         ":PROD, :QUAL, :G, :C, :B)"));
    // One transaction spans all the weighings, which matters with 1500 extras: they are committed
    // together after the loop instead of one at a time.
    Database::dataBase().startTransaction();
    int n = 0;
    for (const P& p : pesagens) {
        ++n;
        // IDs start at 900001 and NUMERO at 1, both in list order. The row without quality break
        // expects the weights in this same order: 10,000, 20,001, 12,345.
        q.bind(QStringLiteral("ID"), 900000 + n)
            .bind(QStringLiteral("N"), n)
            .bind(QStringLiteral("PESO"), p.peso)
            .bind(QStringLiteral("ORDEM"), kOrdem)
            .bind(QStringLiteral("ESP"), p.especie)
            .bind(QStringLiteral("PROD"), p.produto)
            .bind(QStringLiteral("QUAL"), p.qualidade)
            .bind(QStringLiteral("G"), p.gancheira)
            .bind(QStringLiteral("C"), p.carretilha)
            .bind(QStringLiteral("B"), p.balancim)
            .exec();
    }
    Database::dataBase().commit();
}

// Parameters for the order that criaOrdem inserts: same company, number and date. Only the quality
// break varies between tests.
ParametrosRelatorioPesagem parametros(bool quebra = true)
{
    ParametrosRelatorioPesagem p;
    p.codigoEmpresa = 1;
    p.ordemProducao = kOrdem;
    p.dataDesossa = kDia;
    p.quebraQualidade = quebra;
    return p;
}

// The PDF's text, each run of blanks made one space and every line kept.
QString textoPdf(const QString& arquivo)
{
    // Needs the pdftotext program on the path. "-layout" keeps what is printed side by side on one
    // text line, and the final "-" sends the result to standard output. A failure is returned as
    // text, so a caller looking for a figure fails and can print the reason.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
    QString t = QString::fromUtf8(p.readAllStandardOutput());
    // Only spaces and tabs are collapsed. Line breaks stay, and so do the form feeds that
    // paginasPdf counts.
    t.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return t;
}

// pdftotext closes a page with a form feed. Text ending in one has as many pages as form feeds;
// otherwise the last page is still open and adds one. Two pages give 2 either way: "a\fb\f" counts
// two, "a\fb" counts one plus one.
int paginasPdf(const QString& texto)
{
    return int(texto.count(u'\f')) + (texto.endsWith(u'\f') ? 0 : 1);
}

// Builds a scripted answer to a message box. The button is captured by value because the action
// runs after this function has returned. The cast relies on the step being registered for
// "QMessageBox", and the box must really offer that button, since button() returns null for one it
// lacks.
Roteiro::Acao responde(QMessageBox::StandardButton b)
{
    return [b](QWidget* w) { static_cast<QMessageBox*>(w)->button(b)->click(); };
}

void fecha(QWidget* w)
{
    w->close();
}

// Keeps the event loop running until the script has played all its steps, for 20 seconds at most.
// False means that an expected window did not appear in time.
bool espera(const Roteiro& r)
{
    return QTest::qWaitFor([&] { return r.terminou(); }, 20000);
}

// Cells of the first worksheet: reference → (type attribute, style attribute, value).
struct Celula {
    // An attribute missing from the XML is left as an empty string; the typed-cell checks in
    // exportaPlanilhaTipada depend on that.
    QString tipo, estilo, valor;
};
// Reads the sheet straight from the package: "unzip -p" writes the entry to standard output
// without creating a file. If that yields nothing, the map comes back empty and the comparisons in
// the caller fail.
QMap<QString, Celula> celulas(const QString& xlsx)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    p.waitForFinished(30000);
    QXmlStreamReader x(p.readAllStandardOutput());
    QMap<QString, Celula> r;
    // Reference of the cell being read. The value element sits inside its cell element and does
    // not carry the reference itself, so it has to be remembered from the start of the cell.
    QString atual;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            atual = x.attributes().value(QLatin1String("r")).toString();
            r[atual] = {x.attributes().value(QLatin1String("t")).toString(),
                        x.attributes().value(QLatin1String("s")).toString(),
                        {}};
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            // A cell without a value element keeps the empty `valor` it was given when it was
            // opened.
            r[atual].valor = x.readElementText();
        }
    }
    return r;
}

// Turns a zero-based column index into spreadsheet letters. There is no zero digit, hence the n -
// 1 at each step: 0 gives A and 25 gives Z; for 26, n is 27, which yields A, then n becomes 1 and
// yields another A, so AA.
QString letraColuna(int indice)
{
    QString s;
    for (int n = indice + 1; n > 0; n = (n - 1) / 26)
        s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

} // namespace

// Records the files the export asks the desktop to open, in place of the desktop's program.
class AbridorGravado : public QObject
{
    Q_OBJECT
public:
    // The handler applies to the whole application and is called by slot name, so `abre` must
    // remain a slot taking a QUrl. The object has to exist before the export asks to open a file.
    AbridorGravado() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    // Without this the desktop services would keep a pointer to a destroyed object.
    ~AbridorGravado() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> abertos;
public slots:
    void abre(const QUrl& url) { abertos << url; }
};

// The backends are global test data, so Qt Test repeats each test function once per backend. Each
// test builds its own Fresh database and then a ModuleSession on its URL; that order matters,
// because destruction runs in reverse and the session ends before its database goes. Dialogs are
// driven by a Roteiro, whose steps are registered before the click that opens the window.
class TestRelatorioPesagem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addBackends(); }

    // `tipo` 0 is the analytic report and 1 the synthetic one. Entries in `presentes` must be
    // listed in the order they are printed, because figurasNoPdf searches forward from one to the
    // next; `ausentes` has no order.
    void figurasNoPdf_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("quebra");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");
        // Pieces with two decimals; kilograms with three in the lines and the grand total, two in the footers;
        // the average tare over every weighing of the product; halves round up.
        QTest::newRow("analytic, quality break")
            << 0 << true
            << QStringList{"Resumo de Pesagem para Desossa - Analítico",
                           "Espécie: BOVINO",
                           "Produto: 1001 PICANHA BOVINA RESFRIADA",
                           "10,000 - 12,345 -",
                           "Subtotal 2,00 Peças 22,345 Kg Qualidade: PADRÃO",
                           "20,001 -",
                           "Subtotal 1,00 Peças 20,001 Kg Qualidade: EXPORTAÇÃO",
                           "Total do Produto: 3,00 Peças 42,35 Kg Tara Média 1,583 Kg",
                           "1.234,500 -",
                           "Total do Produto: 1,00 Peças 1.234,50 Kg Tara Média 0,000 Kg",
                           "Total da Espécie: 4,00 Peças 1.276,85 Kg",
                           "Espécie: SUÍNO",
                           "5,555 -",
                           "Total da Espécie: 1,00 Peças 5,56 Kg",
                           "7,000 -",
                           "Subtotal 1,00 Peças 7,000 Kg",
                           "Total do Produto: 1,00 Peças 7,00 Kg",
                           "Total Geral 6,00 Peças 1.289,401 Kg"}
            << QStringList{"Sintético"};
        // Without the break the three weights of the product share a single line in weighing
        // order. With it, 10,000 and 12,345 stand together under one quality and 20,001 under the
        // other.
        QTest::newRow("analytic, no break")
            << 0 << false
            << QStringList{"10,000 - 20,001 - 12,345 -", "Total do Produto: 3,00 Peças 42,35 Kg Tara Média 1,583 Kg",
                           "Total Geral 6,00 Peças 1.289,401 Kg"}
            << QStringList{"Subtotal", "Qualidade:"};
        // The synthetic layout prints whole pieces and three decimals at every level, so the total
        // reads 42,346 where the analytic footer rounds it to 42,35. The weighing without quality
        // still gets a line, with nothing between "Qualidade:" and its count.
        QTest::newRow("synthetic, quality break") << 1 << true
                                                  << QStringList{"Resumo de Pesagem para Desossa - Sintético",
                                                                 "Qualidade: PADRÃO 2 Peças 22,345 Kg",
                                                                 "Qualidade: EXPORTAÇÃO 1 Peças 20,001 Kg",
                                                                 "Total Produto: 3 Peças 42,346 Kg",
                                                                 "Total Produto: 1 Peças 1.234,500 Kg",
                                                                 "Total Espécie: 4 Peças 1.276,846 Kg",
                                                                 "Total Espécie: 1 Peças 5,555 Kg",
                                                                 "Qualidade: 1 Peças 7,000 Kg",
                                                                 "Total Espécie: 1 Peças 7,000 Kg",
                                                                 "Total Geral: 6 Peças 1.289,401 Kg"}
                                                  << QStringList{"Analítico", "Subtotal"};
        QTest::newRow("synthetic, no break")
            << 1 << false
            << QStringList{"Total Produto: 3 Peças 42,346 Kg", "Total Espécie: 4 Peças 1.276,846 Kg",
                           "Total Geral: 6 Peças 1.289,401 Kg"}
            << QStringList{"Qualidade:"};
    }
    // Goes the whole way from database to paper: opens the report's data, renders it, writes a PDF
    // and checks the text read back from that file.
    void figurasNoPdf()
    {
        QFETCH(int, tipo);
        QFETCH(bool, quebra);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        criaOrdem();
        RelatorioPesagem r;
        const auto t = tipo == 0 ? RelatorioPesagem::Tipo::Analitico : RelatorioPesagem::Tipo::Sintetico;
        QVERIFY(r.abrir(t, parametros(quebra)));
        // A fixed time of issue keeps the rendered page the same from run to run.
        PintorRelatorio pintor(r.gerar(t, {}, QDateTime(kDia, QTime(17, 30))));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        pintor.gravaPdf(pdf);
        const QString texto = textoPdf(pdf);
        for (const QString& p : kCabecalho)
            QVERIFY2(texto.contains(p), qPrintable(p + QStringLiteral("\n---\n") + texto));
        // The body in order: weighings without species or quality last.
        qsizetype desde = 0;
        for (const QString& p : presentes) {
            // The search resumes where the previous entry was found, so a figure that appears only
            // earlier in the text fails. It resumes at the start of that match, not after it, so
            // two equal neighbouring entries would both be satisfied by one occurrence.
            desde = texto.indexOf(p, desde);
            QVERIFY2(desde >= 0, qPrintable(p + QStringLiteral("\n---\n") + texto));
        }
        // Searched in the whole text, header included.
        for (const QString& a : ausentes)
            QVERIFY2(!texto.contains(a), qPrintable(a + QStringLiteral("\n---\n") + texto));
    }

    // A detail line of thousands of weights runs on over the next pages; every page counts them all.
    void linhaLongaEmVariasPaginas()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        // 1500 extras on top of the six fixed weighings make the 1506 expected below.
        criaOrdem(1500);
        RelatorioPesagem r;
        // No quality break, so the extras form one uninterrupted detail line.
        QVERIFY(r.abrir(RelatorioPesagem::Tipo::Analitico, parametros(false)));
        PintorRelatorio pintor(r.gerar(RelatorioPesagem::Tipo::Analitico, {}, QDateTime::currentDateTime()));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        pintor.gravaPdf(pdf);
        const QString texto = textoPdf(pdf);
        // The page count is taken from the PDF itself and then compared with the total printed on
        // the first and last pages.
        const int paginas = paginasPdf(texto);
        QVERIFY2(paginas >= 3, qPrintable(texto.left(2000)));
        QVERIFY(texto.contains(QStringLiteral("Página 1 de %1").arg(paginas)));
        // arg() replaces every occurrence of %1, so both numbers become the page count.
        QVERIFY(texto.contains(QStringLiteral("Página %1 de %1").arg(paginas)));
        // In the detail line each weight is followed by a space and a dash, so a digit before " -"
        // marks one weight. The dash in the title follows a letter and is not counted. An exact
        // 1506 shows that none was lost or repeated at a page break.
        QCOMPARE(int(texto.count(QRegularExpression(QStringLiteral("\\d -")))), 1506);
        QVERIFY(texto.contains(QStringLiteral("Total Geral 1.506,00 Peças")));
    }

    // criaOrdem is not called here, so the report finds no weighings for order 900. It must say so
    // in a message instead of opening a preview, and must release the click guard afterwards.
    void ordemSemPesagens()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        TF_PesagemDesossaImpressao f;
        f.parametros = parametros();
        f.show();
        Roteiro r;
        r.quando("QMessageBox", responde(QMessageBox::Ok));
        f.B_Visualiza->click();
        QVERIFY(espera(r));
        QCOMPARE(r.textos, QStringList{QStringLiteral("Não há nada a ser impresso!!!")});
        QVERIFY(!f.BotaoClicado);
    }

    // A click on "Visualiza" or "Imprime" while the preview is open runs nothing; once it closes, the next click
    // runs the report again.
    void segundoCliqueNaoRoda()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        criaOrdem();
        TF_PesagemDesossaImpressao f;
        f.parametros = parametros();
        f.show();
        bool guardado = false;
        {
            Roteiro r;
            // The two clicks happen while the preview is still open, and the flag is copied at
            // that moment, since it is expected to be false again once the preview has closed.
            r.quando("TF_Preview",
                     [&](QWidget* w) {
                         guardado = f.BotaoClicado;
                         f.B_Visualiza->click();
                         f.B_Imprime->click();
                         w->close();
                     })
                .quando("TF_Preview", fecha) // only a second report would open these
                .quando("QPrintDialog", fecha);
            f.B_Visualiza->click();
            // A fixed wait instead of espera(): the last two steps are meant to stay unplayed, so
            // this script never finishes. The pause gives an unwanted second window time to show
            // up in `visto`.
            QTest::qWait(300);
            QCOMPARE(r.visto, QStringList{QStringLiteral("TF_Preview")});
        }
        QVERIFY(guardado);
        QVERIFY(!f.BotaoClicado);
        // A new script proves that the guard was released: "Imprime" reaches the print dialog,
        // which is closed without printing.
        Roteiro r;
        r.quando("QPrintDialog", fecha);
        f.B_Imprime->click();
        QVERIFY(espera(r));
    }

    // Sends every key to the page number field, because the preview has to navigate and scroll
    // while that field holds the focus. Readings are stored in local variables and compared after
    // the preview has closed.
    void previaPaginasETeclas()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        criaOrdem(1500);
        TF_PesagemDesossaImpressao f;
        f.parametros = parametros(false);
        f.show();
        int total = 0, aposEnter = 0, aposCtrlEnd = 0, aposCtrlHome = 0, aposBotao = 0;
        QString status, zoom;
        QList<int> rolagem; // the view's position after each key of the sequence below
        int passo = 0, topo = 0, paginaAposEnd = 0;
        Roteiro r;
        r.quando("TF_Preview", [&](QWidget* w) {
            auto* p = static_cast<TF_Preview*>(w);
            w->activateWindow();
            // Key handling needs an active window and a focused field, so both are awaited before
            // the first key.
            QVERIFY(QTest::qWaitForWindowActive(w));
            zoom = p->cbZoom->currentText();
            p->NumEdit1->setFocus();
            QVERIFY(QTest::qWaitFor([&] { return p->NumEdit1->hasFocus(); }));
            QVERIFY(p->Executed);
            total = p->totalPaginas();
            // With the current number selected, the typed "2" replaces it instead of being added
            // to it.
            p->NumEdit1->selectAll();
            QTest::keyClicks(p->NumEdit1, QStringLiteral("2"));
            QTest::keyClick(p->NumEdit1, Qt::Key_Return);
            aposEnter = p->paginaAtual();
            QTest::keyClick(p->NumEdit1, Qt::Key_End, Qt::ControlModifier);
            aposCtrlEnd = p->paginaAtual();
            status = p->L_Status->text();
            QTest::keyClick(p->NumEdit1, Qt::Key_Home, Qt::ControlModifier);
            aposCtrlHome = p->paginaAtual();
            // The print preview widget shows its pages in an inner graphics view, and that view's
            // vertical scroll bar tells how far the page has moved.
            QScrollBar* barra = p->ppViewer1->findChild<QGraphicsView*>()->verticalScrollBar();
            passo = barra->singleStep();
            // Taken at the top of page 1; `rolagem` holds distances from this point, not absolute
            // positions.
            topo = barra->value();
            // Sends one key and records the resulting distance, so entry n of `rolagem` belongs to
            // the nth call below.
            auto tecla = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
                QTest::keyClick(p->NumEdit1, k, m);
                rolagem << barra->value() - topo;
            };
            tecla(Qt::Key_Down);
            tecla(Qt::Key_Down);
            tecla(Qt::Key_Down);
            tecla(Qt::Key_Up);
            tecla(Qt::Key_Home); // the top of the page shown
            tecla(Qt::Key_PageDown);
            tecla(Qt::Key_PageUp);
            tecla(Qt::Key_Down);
            tecla(Qt::Key_Home, Qt::ControlModifier); // page 1 again, from its top
            tecla(Qt::Key_End);
            paginaAposEnd = p->paginaAtual();
            tecla(Qt::Key_Home);
            p->B_Proxima->click();
            aposBotao = p->paginaAtual();
            // The action does not call close(): Escape is what has to end the preview.
            QTest::keyClick(p->NumEdit1, Qt::Key_Escape);
        });
        f.B_Visualiza->click();
        QVERIFY(espera(r));
        QCOMPARE(zoom, QStringLiteral("Largura da Página"));
        QVERIFY2(total >= 3, qPrintable(QString::number(total)));
        QCOMPARE(aposEnter, 2);
        QCOMPARE(aposCtrlEnd, total);
        QCOMPARE(status, QStringLiteral("Página %1 de %1").arg(total));
        QCOMPARE(aposCtrlHome, 1);
        QCOMPARE(aposBotao, 2);
        QVERIFY(passo > 0);
        // In steps from the top: three times Down gives 1, 2, 3; Up gives 2; Home 0; Page Down 10;
        // Page Up 0; Down 1; Ctrl+Home 0. The last two entries, for End and Home, are checked
        // separately because the distance to the page's bottom is not a fixed number of steps.
        QCOMPARE(rolagem.mid(0, 9), (QList<int>{passo, 2 * passo, 3 * passo, 2 * passo, 0, 10 * passo, 0, passo, 0}));
        QVERIFY2(rolagem[9] > 0, qPrintable(QString::number(rolagem[9]))); // End: down to the page's bottom
        QCOMPARE(paginaAposEnd, 1);
        QCOMPARE(rolagem[10], 0);
    }

    // Exports to the same path three times: to a new file, over an existing one with the answer
    // "No", and again with "Yes". A last attempt has no path at all.
    void exportaPdfComPerguntaDeSobrescrever()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        criaOrdem();
        RelatorioPesagem rel;
        QVERIFY(rel.abrir(RelatorioPesagem::Tipo::Sintetico, parametros()));
        PintorRelatorio pintor(rel.gerar(RelatorioPesagem::Tipo::Sintetico, {}, QDateTime::currentDateTime()));
        QTemporaryDir dir;
        TF_RelatorioExportar e;
        // The export form gets plain pointers to the report's dataset and to the painter. Both are
        // declared before it and therefore outlive it.
        e.Q_Registro = rel.Q_RelatorioSintetico;
        e.ppRelatorio = &pintor;
        e.show();
        // Index 1 selects PDF; the form starts on "Excel", as exportaPlanilhaTipada checks.
        e.cxComboFormaExportar->setCurrentIndex(1);
        // The name is given without an extension, and the export is expected to add ".pdf".
        e.caminho->setText(dir.filePath(QStringLiteral("resumo")));
        const QString pdf = dir.filePath(QStringLiteral("resumo.pdf"));
        {
            Roteiro r;
            r.quando("QMessageBox", responde(QMessageBox::Ok));
            e.B_Localiza->click();
            QVERIFY(espera(r));
            QCOMPARE(r.textos, QStringList{QStringLiteral("Relatório exportado com sucesso")});
        }
        QVERIFY(textoPdf(pdf).contains(QStringLiteral("Total Geral: 6 Peças 1.289,401 Kg")));
        {
            // Known contents take the place of the report, so the next steps can tell whether the
            // file was touched.
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        {
            Roteiro r;
            r.quando("QMessageBox", responde(QMessageBox::No));
            e.B_Localiza->click();
            QVERIFY(espera(r));
            QCOMPARE(r.textos.first(),
                     QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"));
        }
        {
            // After "No" the file must still hold exactly the bytes written above.
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("anterior"));
        }
        {
            Roteiro r;
            // Two boxes in turn: the overwrite question, then the success message.
            r.quando("QMessageBox", responde(QMessageBox::Yes)).quando("QMessageBox", responde(QMessageBox::Ok));
            e.B_Localiza->click();
            QVERIFY(espera(r));
        }
        // The total can be read again, so the marker text has really been replaced by a report.
        QVERIFY(textoPdf(pdf).contains(QStringLiteral("Total Geral: 6 Peças 1.289,401 Kg")));
        {
            Roteiro r;
            r.quando("QMessageBox", responde(QMessageBox::Ok));
            e.caminho->clear();
            e.B_Localiza->click();
            QVERIFY(espera(r));
            QCOMPARE(r.textos, QStringList{QStringLiteral(
                                   "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")});
        }
    }

    // The spreadsheet keeps numbers as numbers, dates as dates and texts as texts; "Yes" opens it in the
    // desktop's program for it.
    void exportaPlanilhaTipada()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        criaOrdem();
        RelatorioPesagem rel;
        QVERIFY(rel.abrir(RelatorioPesagem::Tipo::Sintetico, parametros()));
        PintorRelatorio pintor(rel.gerar(RelatorioPesagem::Tipo::Sintetico, {}, QDateTime::currentDateTime()));
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("resumo.xlsx"));
        AbridorGravado abridor;
        TF_RelatorioExportar e;
        e.Q_Registro = rel.Q_RelatorioSintetico;
        e.ppRelatorio = &pintor;
        e.show();
        QCOMPARE(e.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
        e.caminho->setText(xlsx);
        Roteiro r;
        r.quando("QMessageBox", responde(QMessageBox::Yes));
        e.B_Localiza->click();
        QVERIFY(espera(r));
        QCOMPARE(r.textos, QStringList{QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?")});
        // Exactly one file was opened, and it is the one just written.
        QCOMPARE(abridor.abertos, QList<QUrl>{QUrl::fromLocalFile(xlsx)});

        const QMap<QString, Celula> c = celulas(xlsx);
        const Dataset* d = rel.Q_RelatorioSintetico;
        // Finds a cell by field name and sheet row. Columns follow the dataset's field order, so
        // the field's index gives the letter; row 1 is the header and row 2 the first record. A
        // cell that was not written comes back with all its texts empty.
        auto celula = [&](const QString& campo, int linha) {
            return c.value(letraColuna(d->indexOf(campo)) + QString::number(linha));
        };
        // Type "s" marks a shared string, the way a workbook stores text. Numbers and dates below
        // must have no type at all.
        QCOMPARE(celula(QStringLiteral("QUANTIDADE"), 1).tipo, QStringLiteral("s")); // the header: names
        const Celula quantidade = celula(QStringLiteral("QUANTIDADE"), 2);
        QVERIFY(quantidade.tipo.isEmpty());
        QCOMPARE(quantidade.valor.toDouble(), 500.0);
        // The first synthetic record groups the weighings of 10 and 12.345, hence two pieces.
        const Celula pecas = celula(QStringLiteral("TOTAL_PECAS"), 2);
        QVERIFY(pecas.tipo.isEmpty());
        QCOMPARE(pecas.valor.toDouble(), 2.0); // BOVINO, PICANHA, PADRÃO
        // A spreadsheet date is a plain number, and only the cell's style makes it show as a date,
        // so the style must be present.
        const Celula data = celula(QStringLiteral("DATA"), 2);
        QVERIFY(data.tipo.isEmpty());
        QVERIFY(!data.estilo.isEmpty());
        // Date serials count days from 30 December 1899, which makes 10 March 2026 the number
        // 46091.
        QCOMPARE(data.valor.toDouble(), double(QDate(1899, 12, 30).daysTo(kDia)));
        QCOMPARE(celula(QStringLiteral("DESCRICAO_PRODUTO"), 2).tipo, QStringLiteral("s"));
        // Null values leave their cells out; every other value of every row is written.
        int escritas = d->fieldCount();
        for (const Dataset::Row& row : d->rows())
            escritas +=
                int(std::count_if(row.values.begin(), row.values.end(), [](const QVariant& v) { return !v.isNull(); }));
        // The header contributes one cell per field and each record one per non-null value.
        // Equality also rules out blank cells written for nulls.
        QCOMPARE(c.size(), escritas);
    }

    // On the demo board, a closed order's report opens from the report button and previews the order's report.
    void botaoDoQuadro()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        // The board is published through its global pointer, while the unique_ptr below owns it
        // and deletes it at the end of the test.
        F_PesagemDesossa = new TF_PesagemDesossa();
        std::unique_ptr<TF_PesagemDesossa> board(F_PesagemDesossa);
        board->show();
        Dataset* d = board->Q_PesagemDesossa;
        // Looks for order 3 and moves both the dataset and the grid's current row to it, then
        // stops there. Were it not on the board, the dataset would rest on another record and the
        // comparison after the loop would fail.
        for (int i = 0; i < d->recordCount(); ++i) {
            d->moveTo(i);
            if (d->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt() == 3) {
                board->cxGrid1->view()->setCurrentIndex(board->cxGrid1->modelo()->indiceDaLinha(i));
                break;
            }
        }
        QCOMPARE(d->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt(), 3);
        QVERIFY(board->b_imprime->isEnabled());
        ParametrosRelatorioPesagem vistos;
        int paginas = 0;
        bool exportarOculto = false;
        QTemporaryDir dir;
        Roteiro r;
        // Two windows are scripted: the print form, then the preview that its "Visualiza" opens.
        // Parameters and visibility are copied out here because the form is closed at the end of
        // the action.
        r.quando("TF_PesagemDesossaImpressao", [&](QWidget* w) {
             auto* f = static_cast<TF_PesagemDesossaImpressao*>(w);
             vistos = f->parametros;
             exportarOculto = f->B_Exportar->isHidden();
             f->B_Visualiza->click();
             f->close();
         }).quando("TF_Preview", [&](QWidget* w) {
            auto* p = static_cast<TF_Preview*>(w);
            paginas = p->totalPaginas();
            // Saved while the preview is open, so that the text can be read after both windows are
            // gone.
            p->relatorio()->gravaPdf(dir.filePath(QStringLiteral("ordem3.pdf")));
            w->close();
        });
        board->b_imprime->click();
        QVERIFY(espera(r));
        QCOMPARE(vistos.ordemProducao.toInt(), 3);
        QCOMPARE(vistos.codigoEmpresa.toInt(), 1);
        // The report's date comes from the board's production date, not from a constant of this
        // test.
        QCOMPARE(vistos.dataDesossa, board->dataProducao());
        QCOMPARE(paginas, 1);
        // "Exportar" is hidden, as on every print form: the report is printed, to a PDF file as well.
        QVERIFY(exportarOculto);
        // No message box was shown on the way, so the report found weighings to print.
        QVERIFY(r.textos.isEmpty());
        const QString texto = textoPdf(dir.filePath(QStringLiteral("ordem3.pdf")));
        QVERIFY2(texto.contains(QStringLiteral("Ordem de Produção: 3")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Total Geral 20,00 Peças")));
        // Clears the global before the unique_ptr deletes the board, so it does not point at a
        // destroyed form.
        F_PesagemDesossa = nullptr;
    }
};

// Creates the QApplication that the widgets need and runs the class. The .moc include after it is
// required because classes with Q_OBJECT are defined in a source file, not in a header.
QTEST_MAIN(TestRelatorioPesagem)
#include "tst_relatorio_pesagem.moc"

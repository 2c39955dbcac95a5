// The label preview: the demo plant's labels drawn as the station and the generator send them, every barcode read
// back from the picture with a barcode reader and compared with the box the label must carry, text fields found
// at their positions; boxes, reverse print, field blocks, character sets and rotation on small labels; commands
// it does not draw listed; pesagem-etiqueta --png and the printer-port dialog's preview window.
#include "ApoioEtiquetas.h"
#include "framework/ApoioFramework.h"
#include "labels/U_PesagemQuarteioImpressora.h"
#include "labels/VisualizacaoEtiqueta.h"
#include "labels/core/DesenhoZpl.h"
#include "labels/core/EtiquetaEstacao.h"
#include "labels/core/U_EtiquetaZPL.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <ZXing/ReadBarcode.h>

namespace
{

struct Lido {
    QString texto;
    QPoint canto; // top left of the symbol as the reader found it
};

// Every Code 128 symbol the reader finds in the picture.
QList<Lido> lerCodigos(const QImage& imagem)
{
    const QImage cinza = imagem.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView vista(cinza.constBits(), cinza.width(), cinza.height(), ZXing::ImageFormat::Lum,
                                 int(cinza.bytesPerLine()));
    QList<Lido> lidos;
    for (const ZXing::Result& r : ZXing::ReadBarcodes(
             vista,
             ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::Code128).setTryRotate(false).setTryDownscale(false)))
        lidos << Lido{QString::fromStdString(r.text()), QPoint(r.position().topLeft().x, r.position().topLeft().y)};
    return lidos;
}

// Dark dots inside a rectangle of the picture.
int tinta(const QImage& imagem, const QRect& r)
{
    int n = 0;
    const QRect dentro = r.intersected(imagem.rect());
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            n += qGray(imagem.pixel(x, y)) < 128;
    return n;
}

bool escuro(const QImage& imagem, int x, int y)
{
    return qGray(imagem.pixel(x, y)) < 128;
}

const CampoDesenhado* campoQueComeca(const EtiquetaDesenhada& e, const QString& inicio)
{
    for (const CampoDesenhado& c : e.campos)
        if (c.tipo == CampoDesenhado::Texto && c.texto.startsWith(inicio))
            return &c;
    return nullptr;
}

QByteArray lerTudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDesenhoZpl : public QObject
{
    Q_OBJECT
    QTemporaryDir pasta_;

    // The demo's destination label of the day's last weighing and its template form, as the station and the
    // label generator write them; each picture carries the weighing's box number in its one barcode and the
    // texts where the layout puts them.
    void etiquetasDemo()
    {
        TestDb::Fresh demo(TestDb::currentBackend(), true);
        Database db(QStringLiteral("Data_Base"));
        db.open(demo.url());
        Query q(db, QStringLiteral("SELECT MAX(P.ID_PESAGEM_DESOSSA) FROM VALTA_PEC.PESAGEM_DESOSSA P"));
        q.exec();
        QVERIFY(q.next());
        const qint64 ultima = q.value(0).toLongLong();
        q.finish();
        QVERIFY(ultima > 0);
        Query p(db, QStringLiteral("SELECT PR.DESCRICAO FROM VALTA_PEC.PESAGEM_DESOSSA P JOIN VALTA_VEN.PRODUTO PR ON "
                                   "PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO WHERE P.ID_PESAGEM_DESOSSA = :ID"));
        p.bind(QStringLiteral("ID"), ultima);
        p.exec();
        QVERIFY(p.next());
        const QString produto = p.value(0).toString();
        p.finish();

        // Classic layout 2 through the station's channel, in the system code page (^CI27).
        const QString arquivo = pasta_.filePath(QStringLiteral("estacao-%1.zpl").arg(demo.backend()));
        imprimirLayoutEstacao(db, arquivo, 2,
                              {{QStringLiteral("LOTE"), QStringLiteral("0042")},
                               {QStringLiteral("DATA_PRODUCAO"), QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
                               {QStringLiteral("DATA_ABATE"), QVariant()},
                               {QStringLiteral("DIA"), QVariant()}});
        const QByteArray bytes = lerTudo(arquivo);
        QCOMPARE(ultimaEtiquetaEstacao().bytes, bytes);
        QCOMPARE(ultimaEtiquetaEstacao().porta, arquivo);
        const DesenhoZpl d = desenharZpl(bytes, 203);
        QCOMPARE(d.etiquetas.size(), 1);
        QVERIFY2(d.comandosDesconhecidos.isEmpty() && d.avisos.isEmpty(),
                 qPrintable((d.comandosDesconhecidos + d.avisos).join(u' ')));
        const EtiquetaDesenhada& e = d.etiquetas.first();
        QCOMPARE(e.imagem.size(), QSize(812, 1218));
        const QString caixa = QStringLiteral("%1").arg(ultima, 12, 10, QLatin1Char('0'));
        const QList<Lido> lidos = lerCodigos(e.imagem);
        QCOMPARE(lidos.size(), 1);
        QCOMPARE(lidos.first().texto, caixa);
        QVERIFY2((lidos.first().canto - QPoint(40, 480)).manhattanLength() <= 6,
                 qPrintable(QStringLiteral("%1,%2").arg(lidos.first().canto.x()).arg(lidos.first().canto.y())));
        // Texts: the product's name (accents through Windows-1252), the lot and the weights' captions.
        const struct {
            QString inicio;
            QPoint onde;
            int altura;
        } textos[] = {{produto, {40, 40}, 50},
                      {QStringLiteral("Peso líquido: "), {40, 200}, 40},
                      {QStringLiteral("Lote: 0042"), {40, 340}, 30},
                      {QStringLiteral("Produção: "), {40, 390}, 30}};
        for (const auto& t : textos) {
            const CampoDesenhado* c = campoQueComeca(e, t.inicio);
            QVERIFY2(c, qPrintable(t.inicio));
            QCOMPARE(c->retangulo.topLeft(), t.onde);
            QCOMPARE(c->retangulo.height(), t.altura);
            QVERIFY(c->retangulo.width() > 8 * t.inicio.size());
            QVERIFY2(tinta(e.imagem, c->retangulo) > 20 * t.inicio.size(), qPrintable(t.inicio));
            // Nothing is printed in the margin left of the fields.
            QCOMPARE(tinta(e.imagem, QRect(0, c->retangulo.top(), 39, c->retangulo.height())), 0);
        }

        // Template layout 3 at each printer resolution: the same box, the barcode where the dots scale to.
        for (const auto& [codigo, dpi] : {std::pair{QStringLiteral("1"), 203}, std::pair{QStringLiteral("2"), 300},
                                          std::pair{QStringLiteral("3"), 600}}) {
            TParametrosEtiquetaList lista;
            for (const auto& [nome, valor] : {std::pair{QStringLiteral("ID_PESAGEM_DESOSSA"), QVariant(ultima)},
                                              std::pair{QStringLiteral("LOTE"), QVariant(QStringLiteral("0042"))}}) {
                auto* t = new TParametrosEtiqueta;
                t->nome = nome;
                t->valor = valor;
                t->tipoDados = nome == QLatin1String("LOTE") ? ftString : ftInteger;
                lista.Add(t);
            }
            const QString modelo = pasta_.filePath(QStringLiteral("modelo-%1.zpl").arg(dpi));
            QVERIFY(ImprimirEtiquetaZPL(lista, modelo, {}, codigo, 3, db));
            const DesenhoZpl m = desenharZpl(lerTudo(modelo), dpi);
            QCOMPARE(m.etiquetas.size(), 1);
            QVERIFY(m.comandosDesconhecidos.isEmpty());
            const double escala = dpi / 203.0;
            const EtiquetaDesenhada& em = m.etiquetas.first();
            QCOMPARE(em.imagem.width(), qRound(812 * escala));
            QCOMPARE(qRound(em.imagem.dotsPerMeterX() * 0.0254), dpi);
            const QList<Lido> l = lerCodigos(em.imagem);
            QCOMPARE(l.size(), 1);
            QCOMPARE(l.first().texto, caixa);
            QVERIFY((l.first().canto - QPoint(qRound(40 * escala), qRound(480 * escala))).manhattanLength() <=
                    6 * escala);
            const CampoDesenhado* lote = campoQueComeca(em, QStringLiteral("Lote: 0042"));
            QVERIFY(lote);
            QCOMPARE(lote->retangulo.topLeft(), QPoint(qRound(40 * escala), qRound(340 * escala)));
            QVERIFY(campoQueComeca(em, produto));
        }
    }

private slots:
    void initTestCase_data() { TestDb::addBackends(); }

    // The printer-port dialog previews the last label the station printed, or else the file its port writes to
    // (first, while the station has printed nothing in this process). The demo labels are checked on the way.
    void demoEJanelaDaPortaImpressora()
    {
        const QString arquivo = pasta_.filePath(QStringLiteral("lpt1.zpl"));
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("^XA^FO10,10^BY2^BCN,60,N,N,N^FD4711^FS^QQ^XZ");
        }
        qputenv("PESAGEM_PORTAS_LPT3", QFile::encodeName(arquivo));
        TF_PesagemQuarteioImpressora dialogo;
        dialogo.ComboBox1->setCurrentText(QStringLiteral("LPT3"));
        QImage vista;
        QString avisos;
        int largura600 = 0;
        auto olha = [&] {
            Apoio::naProximaModal([&](QWidget* m) {
                auto* janela = qobject_cast<TF_VisualizacaoEtiqueta*>(m);
                QVERIFY(janela);
                vista = janela->figura();
                avisos = janela->lblAvisos->isVisible() ? janela->lblAvisos->text() : QString();
                janela->cbResolucao->setCurrentIndex(2); // 600 dpi
                largura600 = janela->figura().width();
                janela->B_Sair->click();
            });
            dialogo.B_Visualizar->click();
        };
        if (ultimaEtiquetaEstacao().bytes.isEmpty()) {
            olha();
            QCOMPARE(lerCodigos(vista).value(0).texto, QStringLiteral("4711"));
            QVERIFY2(avisos.contains(QLatin1String("^QQ")), qPrintable(avisos));
            QCOMPARE(largura600, 2400); // no ^PW: 4 inches of dots
        }
        // Once the station printed, its last label is shown.
        etiquetasDemo();
        olha();
        QCOMPARE(vista.size(), QSize(812, 1218));
        QCOMPARE(lerCodigos(vista).size(), 1);
        QCOMPARE(largura600, 812); // ^PW812 names the dots
        qunsetenv("PESAGEM_PORTAS_LPT3");
    }
    // Small labels, one behaviour each.
    void desenhos()
    {
        // A box: its frame is printed, its inside and outside are not.
        DesenhoZpl d = desenharZpl("^XA^PW200^LL100^FO10,10^GB100,50,4^FS^XZ");
        QImage i = d.etiquetas.value(0).imagem;
        QCOMPARE(i.size(), QSize(200, 100));
        QVERIFY(escuro(i, 10, 10) && escuro(i, 13, 30) && escuro(i, 109, 59) && escuro(i, 60, 57));
        QVERIFY(!escuro(i, 14, 30) && !escuro(i, 60, 30) && !escuro(i, 110, 30) && !escuro(i, 9, 10));
        // A box as thick as it is high is a bar; reverse text over it prints white on black.
        d = desenharZpl("^XA^PW200^LL100^FO0,0^GB200,60,60^FS^FO10,10^A0N,40,40^FR^FDWWW^FS^XZ");
        i = d.etiquetas.value(0).imagem;
        const QRect texto = d.etiquetas.value(0).campos.value(1).retangulo;
        QVERIFY(texto.isValid());
        const int brancos = texto.width() * texto.height() - tinta(i, texto);
        QVERIFY2(brancos > 100, qPrintable(QString::number(brancos)));
        QVERIFY(escuro(i, 195, 55));
        // A field block centres each line in its width and wraps words onto further lines.
        d = desenharZpl("^XA^PW400^LL200^FO0,0^A0N,30,30^FB400,3,0,C^FDI\\&centro de um bloco^FS^XZ");
        i = d.etiquetas.value(0).imagem;
        QCOMPARE(d.etiquetas.value(0).campos.value(0).retangulo, QRect(0, 0, 400, 60));
        const QRect primeira(0, 0, 400, 30);
        int esquerda = 400, direita = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 400; ++x)
                if (escuro(i, x, y)) {
                    esquerda = std::min(esquerda, x);
                    direita = std::max(direita, x);
                }
        QVERIFY2(esquerda > 180 && direita < 220, qPrintable(QStringLiteral("%1 %2").arg(esquerda).arg(direita)));
        QVERIFY(tinta(i, QRect(0, 30, 400, 30)) > 0);
        QCOMPARE(tinta(i, QRect(0, 61, 400, 139)), 0);
        // ^FT puts the baseline at its y: the text stands above it.
        d = desenharZpl("^XA^PW300^LL200^FT20,100^A0N,40,40^FDHxH^FS^XZ");
        const QRect ft = d.etiquetas.value(0).campos.value(0).retangulo;
        QVERIFY2(ft.top() > 60 && ft.top() < 80 && ft.bottom() > 100, qPrintable(QStringLiteral("%1").arg(ft.top())));
        // Turned 90 degrees: a tall field; the barcode read back once the picture is turned upright.
        d = desenharZpl("^XA^PW400^LL600^FO50,20^BY2^BCR,100,N,N,N^FD12345^FS^XZ");
        const CampoDesenhado rodado = d.etiquetas.value(0).campos.value(0);
        QCOMPARE(rodado.retangulo.topLeft(), QPoint(50, 20));
        QCOMPARE(rodado.retangulo.width(), 100);
        QVERIFY(rodado.retangulo.height() > 100);
        const QImage direito = d.etiquetas.value(0).imagem.transformed(QTransform().rotate(-90));
        QCOMPARE(lerCodigos(direito).value(0).texto, QStringLiteral("12345"));
    }

    // ^CI decides how the field's bytes are read; ^FH lets hexadecimal stand for a byte; a printer holds its
    // character set from one label to the next.
    void conjuntosDeCaracteres_data()
    {
        QTest::addColumn<QByteArray>("zpl");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("1252") << QByteArray("^XA^CI27^FO0,0^FDCox\xe3o^FS^XZ") << QStringList{QStringLiteral("Coxão")};
        QTest::newRow("utf-8") << QByteArray("^XA^CI28^FO0,0^FDCox\xc3\xa3o^FS^XZ")
                               << QStringList{QStringLiteral("Coxão")};
        QTest::newRow("850 by default") << QByteArray("^XA^FO0,0^FDCox\xc6o^FS^XZ")
                                        << QStringList{QStringLiteral("Coxão")};
        QTest::newRow("hex") << QByteArray("^XA^CI28^FO0,0^FH^FDCox_C3_A3o _5E^FS^XZ")
                             << QStringList{QStringLiteral("Coxão ^")};
        QTest::newRow("kept by the next label")
            << QByteArray("^XA^CI28^FO0,0^FD\xc3\xa7^FS^XZ^XA^FO0,0^FD\xc3\xa7^FS^XZ")
            << QStringList{QStringLiteral("ç"), QStringLiteral("ç")};
    }
    void conjuntosDeCaracteres()
    {
        QFETCH(QByteArray, zpl);
        QFETCH(QStringList, textos);
        const DesenhoZpl d = desenharZpl(zpl);
        QStringList lidos;
        for (const EtiquetaDesenhada& e : d.etiquetas)
            for (const CampoDesenhado& c : e.campos)
                lidos << c.texto;
        QCOMPARE(lidos, textos);
    }

    // What the preview cannot draw is named: commands it does not know (each once) and barcodes it cannot make;
    // the rest of the label is still drawn.
    void naoDesenhados()
    {
        const DesenhoZpl d = desenharZpl("~JA^XA^FO0,0^XY1,2^FDa^FS^FO0,50^BCN,50^FD^FS^XY^PQ2^FX note^XZ");
        QCOMPARE(d.comandosDesconhecidos, (QStringList{QStringLiteral("~JA"), QStringLiteral("^XY")}));
        QCOMPARE(d.avisos.size(), 1);
        QVERIFY2(d.avisos.first().startsWith(QLatin1String("^BC")), qPrintable(d.avisos.first()));
        QCOMPARE(d.etiquetas.size(), 1);
        QCOMPARE(d.etiquetas.first().campos.size(), 1);
        // A label too large for any printer is cut to a size a picture can hold.
        const DesenhoZpl grande = desenharZpl("^XA^PW999999^LL999999^XZ");
        const QSize cortada = grande.etiquetas.first().imagem.size();
        QVERIFY(cortada.width() <= 8000 && qint64(cortada.width()) * cortada.height() <= 16'000'000);
        QCOMPARE(grande.avisos.size(), 1);
    }

    // pesagem-etiqueta draws a printer file or a composed layout; the picture holds the box's barcode.
    void ferramenta()
    {
        TestDb::Fresh demo(TestDb::currentBackend(), true);
        const QString zpl = pasta_.filePath(QStringLiteral("f.zpl"));
        {
            QFile f(zpl);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("^XA^FO40,40^BY2^BCN,80,Y,N,N^FD000000000077^FS^ZZ^XZ^XA^FO0,0^FDb^FS^XZ");
        }
        const QString png = pasta_.filePath(QStringLiteral("f.png"));
        QProcess p;
        p.start(QStringLiteral(PESAGEM_BIN_DIR "/pesagem-etiqueta"),
                {QStringLiteral("--zpl"), zpl, QStringLiteral("--png"), png});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(p.readAllStandardError().contains("^ZZ"), "the unknown command is named");
        QCOMPARE(lerCodigos(QImage(png)).value(0).texto, QStringLiteral("000000000077"));
        QVERIFY(QFile::exists(pasta_.filePath(QStringLiteral("f-2.png"))));

        // A template layout at 300 dpi: the picture only, nothing on standard output.
        const QString modelo = pasta_.filePath(QStringLiteral("modelo.png"));
        p.start(QStringLiteral(PESAGEM_BIN_DIR "/pesagem-etiqueta"),
                {QStringLiteral("--db"), demo.url(), QStringLiteral("--layout"), QStringLiteral("3"),
                 QStringLiteral("--param"), QStringLiteral("ID_PESAGEM_DESOSSA=1"), QStringLiteral("--param"),
                 QStringLiteral("LOTE=0042"), QStringLiteral("--dpi"), QStringLiteral("300"), QStringLiteral("--png"),
                 modelo});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(p.readAllStandardOutput().isEmpty());
        const QImage figura(modelo);
        QCOMPARE(figura.size(), QSize(1200, 1800));
        QCOMPARE(lerCodigos(figura).value(0).texto, QStringLiteral("000000000001"));
        // The picture beside the port: both are written.
        const QString porta = pasta_.filePath(QStringLiteral("porta.zpl"));
        p.start(QStringLiteral(PESAGEM_BIN_DIR "/pesagem-etiqueta"),
                {QStringLiteral("--db"), demo.url(), QStringLiteral("--layout"), QStringLiteral("2"),
                 QStringLiteral("--param"), QStringLiteral("DATA_PRODUCAO=01/01/2000"), QStringLiteral("--param"),
                 QStringLiteral("LOTE=0042"), QStringLiteral("--port"), porta, QStringLiteral("--png"), png});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(lerTudo(porta).startsWith("^XA^CI27^PW812^LL1218\r\n"));
        QCOMPARE(QImage(png).size(), QSize(812, 1218));
        // No label in the file: a clear failure.
        QFile vazio(zpl);
        QVERIFY(vazio.open(QIODevice::WriteOnly | QIODevice::Truncate));
        vazio.close();
        p.start(QStringLiteral(PESAGEM_BIN_DIR "/pesagem-etiqueta"),
                {QStringLiteral("--zpl"), zpl, QStringLiteral("--png"), png});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
    }
};

QTEST_MAIN(TestDesenhoZpl)
#include "tst_desenho_zpl.moc"

// The return screen on both engines, through its real window: F1 opens the weighing with the order's product, a
// typed label is completed and read, the pseudo-terminal scale's stable weight enables the confirmation, which the
// button (clicked) and F5 (pressed) record; each return's label comes out of a generator thread at the
// pseudo-terminal printer.
#include "devices/Pty.h"
#include "labels/SaidaTeste.h"
#include "weighing/PlantaRetorno.h"
#include "weighing/U_PesagemDesossaRetorno.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

using namespace Etiquetas;
using namespace PlantaRetorno;

namespace
{

TParametrizacaoPeriferico balancaPty()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.balancaComunicacao = QStringLiteral("S");
    p.PortaComunicacao = QStringLiteral("COM3");
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    p.PosicoesInicioPeso = 2;
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.PosicoesInicioEstab = 8;
    p.CaracterEstab = QStringLiteral("E");
    p.UtilizaEstabilizacaoBalanca = 1;
    p.TipoLeitor = QStringLiteral("L");
    return p;
}

QByteArray quadro(double kg)
{
    return "\x02" + QByteArray::number(qRound64(kg * 1000)).rightJustified(6, '0') + "E\r";
}

} // namespace

class TestRetornoTela : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void initTestCase()
    {
        qputenv("PESAGEM_CONFIG", QByteArrayLiteral("/nonexistent/pesagem.conf"));
        // The module starts on the first pass of the event loop (its own, unconnected "Data_Base"); the test's
        // connected one is created after it, so that it is the one found by name.
        QTest::qWait(50);
    }
    void init()
    {
        banco();
        planta();
    }

    void retornoPelaTela()
    {
        Pty balanca, impressora;
        mapeiaPorta(QStringLiteral("COM3"), balanca.caminho());
        Retorno::Contexto c = contexto();
        c.portaImpressora = impressora.caminho();
        TF_PesagemDesossaRetorno tela(c, balancaPty(), 0.5);
        tela.show();
        QTest::qWait(200);
        auto tecla = [&](Qt::Key k) {
            QTest::keyClick(tela.focusWidget() ? tela.focusWidget() : static_cast<QWidget*>(&tela), k);
        };
        tecla(Qt::Key_F1);
        QVERIFY(tela.pesagemAberta());
        QCOMPARE(tela.edtProduto->text(), QStringLiteral("930"));
        QVERIFY(!tela.edtEtiqueta->isReadOnly());

        auto pesa = [&](double kg) {
            for (int i = 0; i < 4; ++i) {
                balanca.escrever(quadro(0));
                QTest::qWait(60);
            }
            for (int i = 0; i < 6; ++i) {
                balanca.escrever(quadro(kg));
                QTest::qWait(60);
            }
        };
        auto leEtiqueta = [&] {
            tela.CodBarra.clear();
            tela.edtEtiqueta->setFocus();
            QTest::keyClicks(tela.edtEtiqueta, QStringLiteral("123"));
            QTest::keyClick(tela.edtEtiqueta, Qt::Key_Return);
            QTRY_COMPARE(tela.CodBarra, kCaixaLida);
        };

        leEtiqueta();
        pesa(5.5);
        QTRY_VERIFY(tela.btnConfirma->isEnabled());
        QTest::mouseClick(tela.btnConfirma, Qt::LeftButton);
        QVERIFY(TGeraEtiquetaTesteira::aguardarTodos(20000));
        QTRY_COMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO WHERE PESO_RETORNO = "
                                          "5")).toInt(),
                     1);
        QVERIFY2(tela.lblMensagem->text().contains(QLatin1String("Peso Liquido: 5,00, Gravada com Sucesso")),
                 qPrintable(tela.lblMensagem->text()));
        const QString primeira = QString::fromLatin1(recebido(impressora)).trimmed();
        QVERIFY2(QRegularExpression(QStringLiteral("^RET:\\d{8}004 KG:5,000$")).match(primeira).hasMatch(),
                 qPrintable(primeira));

        // The second return of the same box by F5.
        leEtiqueta();
        pesa(3.5);
        QTRY_VERIFY2(tela.btnConfirma->isEnabled(), qPrintable(tela.lblLiquido->text() + u' ' + tela.lblMensagem->text()));
        tecla(Qt::Key_F5);
        QVERIFY(TGeraEtiquetaTesteira::aguardarTodos(20000));
        QTRY_COMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO")).toInt(), 2);
        QVERIFY(QString::fromLatin1(recebido(impressora)).trimmed().endsWith(QLatin1String(" KG:3,000")));
        QCOMPARE(tela.grdRetorno->rowCount(), 2);
        tela.close();
    }
};

QTEST_MAIN(TestRetornoTela)
#include "tst_retorno_tela.moc"

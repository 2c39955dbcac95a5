// "Etiquetas Lidas", the hook-rack label list, through its real window: the counters, rows appended by the
// station's reading, typed entry (accepted, refused, forced on by the station's typed reader, F12), OK on an
// incomplete list, OK and Cancel, and its size on the station's 1024x768 terminals.
#include "framework/ApoioFramework.h"
#include "framework/U_Mensagem.h"
#include "weighing/U_PesagemDesossaLeituraEtiqueta.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

namespace
{

// The station's reading as the list sees it: a quarter code ("R...") passes and is appended, anything else is
// refused without a row.
struct LeituraFalsa {
    ListaEtiquetasLidas* lista;
    QStringList lidos;
    void operator()(const QString& codigo)
    {
        lidos << codigo;
        if (!codigo.startsWith(u'R'))
            return;
        EtiquetaLida e;
        e.codbarEtiqueta = codigo;
        e.idRegistroAbate = codigo.mid(1, 13).toLongLong();
        e.banda = codigo.mid(14, 1).toInt();
        lista->acrescenta(e);
    }
};

EtiquetaLida etiqueta(const QString& codigo)
{
    EtiquetaLida e;
    e.codbarEtiqueta = codigo;
    return e;
}

// F12 as the operator presses it: on whatever control has the focus (the window previews it).
void f12(TF_PesagemDesossaLeituraEtiqueta& janela)
{
    QTest::keyClick(janela.focusWidget() ? janela.focusWidget() : static_cast<QWidget*>(&janela), Qt::Key_F12);
}

QString contadores(const TF_PesagemDesossaLeituraEtiqueta& j)
{
    return j.lblGancheira->text() + u'/' + j.lblLidas->text() + u'/' + j.lblRestantes->text();
}

} // namespace

class TestEtiquetasLidas : public QObject
{
    Q_OBJECT
private slots:
    void listaEContadores()
    {
        ListaEtiquetasLidas lista;
        LeituraFalsa leitura{&lista, {}};
        EntradaEstacao estacao;
        TF_PesagemDesossaLeituraEtiqueta janela(nullptr, &lista, std::ref(leitura), [&] { return estacao; });
        QCOMPARE(contadores(janela), QStringLiteral("000/000/000"));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Etiquetas Lidas"));
        lista.setQtdRegistros(3);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QVERIFY(janela.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(janela.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!janela.edtCodBarManual->isEnabled());
        QCOMPARE(contadores(janela), QStringLiteral("003/000/003"));

        // The station's reading appends; a repeated code, an over-long one and a fourth label are refused.
        leitura(QStringLiteral("R0000000000007A1"));
        QCOMPARE(lista.acrescenta(etiqueta(QStringLiteral("R0000000000007A1"))),
                 ListaEtiquetasLidas::Acrescimo::Repetida);
        QCOMPARE(lista.acrescenta(etiqueta(QString(41, u'R'))), ListaEtiquetasLidas::Acrescimo::Invalida);
        QCOMPARE(contadores(janela), QStringLiteral("003/001/002"));
        QVERIFY(!lista.completa());

        // Typed entry: F12 ticks the box and enables the edit; a refused code stays, an accepted one is cleared.
        f12(janela);
        QVERIFY(janela.cbCodBarManual->isChecked());
        QVERIFY(janela.edtCodBarManual->isEnabled());
        for (const auto& [digitado, fica] : {std::pair{QStringLiteral(" cx000123 "), QStringLiteral(" CX000123 ")},
                                             std::pair{QStringLiteral("r0000000000008b3"), QString()},
                                             std::pair{QStringLiteral("   "), QStringLiteral("   ")}}) {
            janela.edtCodBarManual->clear();
            QTest::keyClicks(janela.edtCodBarManual, digitado);
            QTest::keyClick(janela.edtCodBarManual, Qt::Key_Return);
            QCOMPARE(janela.edtCodBarManual->text(), fica);
        }
        QCOMPARE(leitura.lidos, (QStringList{QStringLiteral("R0000000000007A1"), QStringLiteral("CX000123"),
                                             QStringLiteral("R0000000000008B3")}));
        QCOMPARE(contadores(janela), QStringLiteral("003/002/001"));
        QCOMPARE(janela.grdEtq->rowCount(), 2);
        QCOMPARE(janela.grdEtq->item(1, 0)->text(), QStringLiteral("2"));
        QCOMPARE(janela.grdEtq->item(1, 1)->text(), QStringLiteral("R0000000000008B3"));
        QCOMPARE(janela.grdEtq->horizontalHeaderItem(1)->text(), QStringLiteral("Código de Barras"));
        f12(janela);
        QVERIFY(!janela.edtCodBarManual->isEnabled());

        // OK on an incomplete list: the message, and the window stays open.
        QString mostrada;
        Apoio::naProximaModal([&](QWidget*) {
            mostrada = F_Mensagem->lblPnlMsg->text();
            F_Mensagem->btnOkMsg->click();
        });
        janela.SpeedButton2->click();
        QCOMPARE(mostrada, ListaEtiquetasLidas::textoIncompleta(2, 3));
        QCOMPARE(mostrada, QStringLiteral("Foram lidas 2 etiquetas. Porém foi informado 3 peças na gancheira!\n"
                                          "Cancele a operação ou complete a leitura!"));
        QVERIFY(janela.isVisible());
        QCOMPARE(lista.resultado(), ListaEtiquetasLidas::Resultado::Nenhum);

        // Complete: the rows as the registration takes them, then OK closes with OK.
        leitura(QStringLiteral("R0000000000009A2"));
        QVERIFY(lista.completa());
        const std::vector<EtiquetaGancheira> pecas = lista.linhasRegistro();
        QCOMPARE(int(pecas.size()), 3);
        QCOMPARE(pecas[2].idEtiqueta, 3);
        QCOMPARE(pecas[2].idRegistroAbate.toLongLong(), 9);
        QCOMPARE(pecas[2].codigoBarras, QStringLiteral("R0000000000009A2"));
        QCOMPARE(lista.acrescenta(etiqueta(QStringLiteral("R0000000000010A1"))), ListaEtiquetasLidas::Acrescimo::Cheia);
        janela.SpeedButton2->click();
        QVERIFY(!janela.isVisible());
        QCOMPARE(lista.resultado(), ListaEtiquetasLidas::Resultado::Ok);
        QCOMPARE(janela.result(), int(QDialog::Accepted));
    }

    // A station with "F12 - Manual " ticked and a typed reader in a reader mode forces typed entry on; Cancel
    // closes with Cancel and keeps the rows for the station to free.
    void manualForcadoECancela()
    {
        ListaEtiquetasLidas lista;
        LeituraFalsa leitura{&lista, {}};
        EntradaEstacao estacao{true, 3, QStringLiteral("l ")};
        TF_PesagemDesossaLeituraEtiqueta janela(nullptr, &lista, std::ref(leitura), [&] { return estacao; });
        lista.setQtdRegistros(2);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        janela.activateWindow();
        QVERIFY(janela.cbCodBarManual->isChecked());
        QVERIFY(!janela.cbCodBarManual->isEnabled());
        QVERIFY(janela.edtCodBarManual->isEnabled());
        QTest::keyClicks(janela.edtCodBarManual, QStringLiteral("R0000000000007A1"));
        QTest::keyClick(janela.edtCodBarManual, Qt::Key_Return);
        QCOMPARE(lista.lidas(), 1);
        QVERIFY(janela.edtCodBarManual->text().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(janela.edtCodBarManual));
        // F12 still switches typed entry while the box is locked.
        f12(janela);
        QVERIFY(!janela.cbCodBarManual->isChecked());
        QVERIFY(!janela.edtCodBarManual->isEnabled());

        janela.SpeedButton1->click();
        QVERIFY(!janela.isVisible());
        QCOMPARE(lista.resultado(), ListaEtiquetasLidas::Resultado::Cancelado);
        QCOMPARE(lista.lidas(), 1);

        // Other stations: the box stays free.
        for (const EntradaEstacao& e :
             {EntradaEstacao{false, 3, QStringLiteral("L")}, EntradaEstacao{true, 0, QStringLiteral("L")},
              EntradaEstacao{true, 2, QStringLiteral("S")}})
            QVERIFY(!e.manualForcado());
    }

    // In the station's three languages the window fits a 1024x768 terminal with no clipped caption or number.
    void cabeEmTerminal_data()
    {
        QTest::addColumn<QString>("catalogo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("restantes");
        QTest::newRow("pt") << QString() << QStringLiteral("Etiquetas Lidas") << QStringLiteral("Restantes");
        QTest::newRow("es") << QStringLiteral(":/i18n/pallet_es.qm") << QStringLiteral("Etiquetas Leídas")
                            << QStringLiteral("Restantes");
        QTest::newRow("en") << QStringLiteral(":/i18n/pallet_en.qm") << QStringLiteral("Labels Read")
                            << QStringLiteral("Remaining");
    }
    void cabeEmTerminal()
    {
        QFETCH(QString, catalogo);
        QFETCH(QString, titulo);
        QFETCH(QString, restantes);
        QTranslator traducao;
        if (!catalogo.isEmpty()) {
            QVERIFY2(traducao.load(catalogo), qPrintable(catalogo));
            QCoreApplication::installTranslator(&traducao);
        }
        ListaEtiquetasLidas lista;
        TF_PesagemDesossaLeituraEtiqueta janela(nullptr, &lista, {}, {});
        lista.setQtdRegistros(999);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.windowTitle(), titulo);
        QCOMPARE(janela.lblTituloRestantes->text(), restantes);
        QVERIFY(janela.frameGeometry().width() <= 1024 && janela.frameGeometry().height() <= 768);
        for (QLabel* l : {janela.lblGancheira, janela.lblLidas, janela.lblRestantes, janela.lblTituloGancheira,
                          janela.lblTituloLidas, janela.lblTituloRestantes, janela.lblEtiquetaManual})
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName() + l->text()));
        QVERIFY(janela.cbCodBarManual->width() >= janela.cbCodBarManual->sizeHint().width());
        QCoreApplication::removeTranslator(&traducao);
    }
};

QTEST_MAIN(TestEtiquetasLidas)
#include "tst_etiquetas_lidas.moc"

// The numeric edit as an operator types into it: separators, sign toggle, fixed decimals, range refusal and the
// value painted while not focused.
#include "ApoioFramework.h"
#include "framework/C_Form5.h"
#include "framework/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// Drives a numeric edit by setting its text, sending it keys and moving the focus, then compares
// its text, value, caret and beep count. Each _data slot fills a table, and QtTest runs the slot
// of the same name without the suffix once per row. The keyboard tests share an order: show the
// window, wait until it is active, focus the edit, and then set text and caret, because keys and
// focus depend on an active window. The locale set at the start holds for the whole run.
class TestNumEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void leTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        // The point groups thousands and is skipped, while the comma starts the decimals, giving
        // 1234.5.
        QTest::newRow("milhar e decimal") << "1.234,5" << 1234.5;
        QTest::newRow("negativo") << "-12,75" << -12.75;
        QTest::newRow("vazio") << "" << 0.0;
        // The second comma is dropped but the digit after it stays, so the text reads as 1,23.
        QTest::newRow("segundo separador ignorado") << "1,2,3" << 1.23;
        QTest::newRow("letras ignoradas") << "R$ 7,10" << 7.1;
    }
    void leTexto()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        TNumEdit e;
        e.setText(texto);
        // QCOMPARE allows doubles a small relative error, so 1.23 need not match to the last bit;
        // the row expecting 0.0 has no such slack.
        QCOMPARE(e.Value(), valor);
    }

    // Keys typed with the caret at `cursor` (-1: whole text selected).
    void teclas_data()
    {
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("bipes");
        QTest::newRow("menos torna negativo") << 2 << "5,00" << 4 << "-"
                                              << "-5,00" << 0;
        QTest::newRow("menos torna positivo") << 2 << "-5,00" << 5 << "-"
                                              << "5,00" << 0;
        QTest::newRow("menos no zero nada muda") << 2 << "0,00" << 4 << "-"
                                                 << "0,00" << 0;
        // With everything selected the minus is typed over the text and not used as a sign toggle,
        // which leaves a lone "-".
        QTest::newRow("menos com tudo selecionado substitui") << 2 << "5,00" << -1 << "-"
                                                              << "-" << 0;
        QTest::newRow("ponto vira virgula") << 2 << "12" << 2 << "."
                                            << "12," << 0;
        // The comma adds nothing and moves the caret from 1 to just after the existing comma; the
        // 7 then lands before the 5, giving 12,75.
        QTest::newRow("separador existente so move o cursor") << 2 << "12,5" << 1 << ",7"
                                                              << "12,75" << 0;
        // A comma after "12" would leave three decimals, 12,345, so the last digit is cut to keep
        // two.
        QTest::newRow("separador corta o excesso") << 2 << "12345" << 2 << ","
                                                   << "12,34" << 0;
        QTest::newRow("decimais completos no fim") << 2 << "1,23" << 4 << "4"
                                                   << "1,23" << 1;
        // Inside the decimals a full field still accepts a digit: 9 goes in before 23 and the 3
        // falls off the end. At the end of the text, as in the row above, there is nothing to push
        // out and the key beeps.
        QTest::newRow("decimais completos no meio") << 2 << "1,23" << 2 << "9"
                                                    << "1,92" << 0;
        QTest::newRow("sem decimais recusa separador") << 0 << "12" << 2 << ","
                                                       << "12" << 1;
        // A digit typed at caret 0 would stand before the sign, so it is refused with a beep.
        QTest::newRow("inicio de negativo so aceita menos") << 2 << "-5,00" << 0 << "7"
                                                            << "-5,00" << 1;
        QTest::newRow("letra recusada") << 2 << "5" << 1 << "a"
                                        << "5" << 1;
    }
    void teclas()
    {
        QFETCH(int, decimais);
        QFETCH(QString, inicial);
        QFETCH(int, cursor);
        QFETCH(QString, teclas);
        QFETCH(QString, esperado);
        QFETCH(int, bipes);
        Apoio::TocadorGravador som;
        QWidget janela;
        auto* e = new TNumEdit(&janela);
        e->setDecimals(decimais);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        e->setFocus();
        // Text and caret are set after the focus arrives, so a selection made on focus entry
        // cannot change where the keys land.
        e->setText(inicial);
        if (cursor < 0)
            e->selectAll();
        else
            e->setCursorPosition(cursor);
        QTest::keyClicks(e, teclas);
        QCOMPARE(e->text(), esperado);
        QCOMPARE(som.bipes, bipes);
    }

    // Control keys on "12,50": only copy, paste and cut act; other control characters beep and change nothing.
    void teclasDeControle_data()
    {
        QTest::addColumn<bool>("tudo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("bipes");
        QTest::addColumn<int>("cursor");
        QTest::newRow("copiar") << true << int(Qt::Key_C) << "12,50"
                                << "12,50" << 0 << 5;
        QTest::newRow("recortar") << true << int(Qt::Key_X) << ""
                                  << "12,50" << 0 << 0;
        QTest::newRow("colar") << true << int(Qt::Key_V) << "7"
                               << "7" << 0 << 1;
        // Ctrl+A, Ctrl+Z and Ctrl+Backspace would each act in a plain QLineEdit; here they beep
        // and leave text, clipboard and caret alone.
        QTest::newRow("selecionar tudo") << false << int(Qt::Key_A) << "12,50"
                                         << "7" << 1 << 5;
        QTest::newRow("desfazer") << false << int(Qt::Key_Z) << "12,50"
                                  << "7" << 1 << 5;
        QTest::newRow("apagar palavra") << false << int(Qt::Key_Backspace) << "12,50"
                                        << "7" << 1 << 5;
        // Ctrl+Left is a movement and passes without a beep, taking the caret from 5 to 3, just
        // after the comma.
        QTest::newRow("seta continua") << false << int(Qt::Key_Left) << "12,50"
                                       << "7" << 0 << 3;
    }
    void teclasDeControle()
    {
        QFETCH(bool, tudo);
        QFETCH(int, tecla);
        QFETCH(QString, esperado);
        QFETCH(QString, area);
        QFETCH(int, bipes);
        QFETCH(int, cursor);
        Apoio::TocadorGravador som;
        QWidget janela;
        auto* e = new TNumEdit(&janela);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        e->setFocus();
        e->setText(QStringLiteral("12,5"));
        e->setCursorPosition(4);
        QTest::keyClicks(e, QStringLiteral("0")); // typed, so Ctrl+Z would have something to undo
        // The clipboard outlives each row, so it gets a known "7" that rows without copy or cut
        // must leave in place.
        QApplication::clipboard()->setText(QStringLiteral("7"));
        if (tudo)
            e->selectAll();
        else
            e->setCursorPosition(5);
        QTest::keyClick(e, Qt::Key(tecla), Qt::ControlModifier);
        QCOMPARE(e->text(), esperado);
        QCOMPARE(QApplication::clipboard()->text(), area);
        QCOMPARE(som.bipes, bipes);
        QCOMPARE(e->cursorPosition(), cursor);
        // Select all would also leave the caret at 5, so the missing selection is what proves
        // Ctrl+A was refused.
        if (!tudo)
            QVERIFY(!e->hasSelectedText());
    }

    void faixaRecusaSaida()
    {
        Apoio::TocadorGravador som;
        TF_Single_Form5 forma;
        auto* e = new TNumEdit(&forma);
        auto* outro = new QLineEdit(&forma);
        forma.layoutPrincipal()->addWidget(e);
        forma.layoutPrincipal()->addWidget(outro);
        e->MinValue = 1;
        e->MaxValue = 10;
        // Zero lies below MinValue, so the first attempt to leave the field is refused.
        e->setValue(0);
        forma.show();
        QVERIFY(QTest::qWaitForWindowActive(&forma));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return); // Enter moves on, the range sends the focus back
        // The focus may come back a few events later, so the check polls and does not test once.
        QTRY_VERIFY(e->hasFocus());
        QCOMPARE(som.bipes, 1);
        // The returning focus selects the whole text, which lets the "5" typed below replace the
        // zero and not extend it.
        QCOMPARE(e->selectedText(), e->text());

        QSignalSpy fora(e, &TNumEdit::OnOutOfRange);
        QTest::keyClick(e, Qt::Key_Tab);
        QTRY_VERIFY(e->hasFocus());
        QCOMPARE(fora.count(), 1);
        QCOMPARE(som.bipes, 1); // a handler replaces the beep

        QTest::keyClicks(e, QStringLiteral("5"));
        QTest::keyClick(e, Qt::Key_Return);
        QTRY_VERIFY(outro->hasFocus());
        QCOMPARE(e->Value(), 5.0);
    }

    void pintaComSeparadores()
    {
        TNumEdit e;
        e.setValue(1234567.5);
        QCOMPARE(e.text(), QStringLiteral("1234567,50")); // edited without thousands separators
        QCOMPARE(e.textoPintado(), QStringLiteral("1.234.567,50"));
        e.setShowSeparator(false);
        QCOMPARE(e.textoPintado(), QStringLiteral("1234567,50"));
        // Dropping the decimals reformats the text at once and rounds 1234567.5 up instead of
        // truncating it.
        e.setDecimals(0);
        QCOMPARE(e.text(), QStringLiteral("1234568"));
    }
};

QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"

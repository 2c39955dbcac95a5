// The station's key table: which operation a key runs, by its modifiers, the focused field and the station's state.
#include "weighing/core/TeclasEstacao.h"

#include <QtTest>

// Feeds a table of key presses to operacaoDaTecla and compares the operation it returns with the
// expected one. Key, modifiers and focused field travel together as one value, followed by two
// flags, ativa and leitor. The rows share no state, so their order does not matter and a new
// combination needs only a new row.
class TestTeclasEstacao : public QObject
{
    Q_OBJECT
private slots:
    void operacoes()
    {
        using O = OperacaoTecla;
        using F = CampoFocado;
        // Modifiers are bit flags, so Ctrl+Shift is one combined value that differs from Ctrl
        // alone.
        const Qt::KeyboardModifiers nenhum = Qt::NoModifier, alt = Qt::AltModifier, ctrl = Qt::ControlModifier,
                                    ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // Neighbouring rows change one input to show that it decides. F1 gives AbreFecha with
        // ativa true and Nenhuma with it false, while F3 in the product field gives BuscaProduto
        // either way.
        const struct {
            const char* caso;
            int tecla;
            Qt::KeyboardModifiers mods;
            F foco;
            bool ativa, leitor;
            O operacao;
        } casos[] = {
            {"F1", Qt::Key_F1, nenhum, F::Outro, true, false, O::AbreFecha},
            {"F3 goes to the species", Qt::Key_F3, nenhum, F::Outro, true, false, O::Especie},
            {"F3 in the product field searches it", Qt::Key_F3, nenhum, F::Produto, true, false, O::BuscaProduto},
            {"F3 in the lot field searches it", Qt::Key_F3, nenhum, F::Lote, true, false, O::BuscaLote},
            {"F3 in the label field: grouped labels", Qt::Key_F3, nenhum, F::Etiqueta, true, true, O::BuscaAgrupado},
            {"F3 in the label field on a closed order", Qt::Key_F3, nenhum, F::Etiqueta, false, true, O::Nenhuma},
            {"F3 search also on a closed order", Qt::Key_F3, nenhum, F::Produto, false, false, O::BuscaProduto},
            {"F5 confirms, keypad flag ignored", Qt::Key_F5, Qt::KeypadModifier, F::Lote, true, false, O::Confirma},
            {"F10", Qt::Key_F10, nenhum, F::Outro, true, false, O::Estorno},
            {"Alt+F10", Qt::Key_F10, alt, F::Outro, true, false, O::EstornaEtiquetas},
            {"Alt+F12", Qt::Key_F12, alt, F::Outro, true, false, O::Parar},
            {"F12", Qt::Key_F12, nenhum, F::Produto, true, false, O::Manual},
            {"Ctrl+F2", Qt::Key_F2, ctrl, F::Outro, true, false, O::FocaLote},
            {"Ctrl+F3 in the product field", Qt::Key_F3, ctrl, F::Produto, true, false, O::FocaProduto},
            {"Ctrl+Shift+E reading labels", Qt::Key_E, ctrlShift, F::Outro, true, true, O::DigitaCodigo},
            {"Ctrl+Shift+E weighing only", Qt::Key_E, ctrlShift, F::Outro, true, false, O::Nenhuma},
            {"Shift+F1 is not F1", Qt::Key_F1, Qt::ShiftModifier, F::Outro, true, false, O::Nenhuma},
            {"F1 before the station opens", Qt::Key_F1, nenhum, F::Outro, false, false, O::Nenhuma},
            {"F3 on a closed order", Qt::Key_F3, nenhum, F::Outro, false, false, O::Nenhuma},
            {"a letter", Qt::Key_A, nenhum, F::Produto, true, true, O::Nenhuma},
        };
        // QVERIFY2 leaves the function at the first mismatch, so later rows are not tried; caso is
        // the message that identifies the failing row.
        for (const auto& c : casos)
            QVERIFY2(operacaoDaTecla({c.tecla, c.mods, c.foco}, c.ativa, c.leitor) == c.operacao, c.caso);
    }
};

// No application object is created, so the key lookup has to work without one.
QTEST_APPLESS_MAIN(TestTeclasEstacao)
#include "tst_teclas_estacao.moc"

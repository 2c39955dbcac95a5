/*
 * Gives small dialogs two buttons that end them as Accepted or Rejected, an outcome the caller
 * reads from the dialog result. Key presses pass from FormKeyDown to the virtual FormKeyPress,
 * where a derived dialog can change the Enter handling.
 */
#include "framework/C_Filter5.h"

#include "platform/Guard.h"

#include <QKeyEvent>
#include <QToolButton>

TFilter5::TFilter5(QWidget* parent, Qt::WindowFlags flags) : FormularioBase(parent, flags)
{
    setObjectName(QStringLiteral("Filter5"));
    setKeyPreview(true);
    criaBarraFerramentas();
    SpeedButton2 = criaBotao(QStringLiteral("SpeedButton2"));
    SpeedButton1 = criaBotao(QStringLiteral("SpeedButton1"));
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton1Click(); }); });
    // The qualified call keeps to this class's texts, because a derived dialog's widgets do not
    // exist yet.
    TFilter5::retranslateUi();
}

void TFilter5::retranslateUi()
{
    SpeedButton2->setText(tr("&OK"));
    SpeedButton1->setText(tr("&Cancela"));
}

void TFilter5::SpeedButton2Click()
{
    limpaControleAtivo();
    done(QDialog::Accepted);
}

void TFilter5::SpeedButton1Click()
{
    limpaControleAtivo();
    done(QDialog::Rejected);
}

bool TFilter5::FormKeyDown(QKeyEvent* e)
{
    return FormKeyPress(e);
}

bool TFilter5::FormKeyPress(QKeyEvent* e)
{
    // Without a focused widget there is no field to move on from, so the key stays unhandled.
    if (!focusWidget())
        return false;
    try {
        return enterComoTab(e, /*memoRecebeEnter=*/false, /*editorGradeRecebeEnter=*/false);
    } catch (...) {
        return true; // an error raised by the move is ignored
    }
}

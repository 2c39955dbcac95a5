#include "framework/C_Global_Form5.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

TF_Global_Form5::TF_Global_Form5(QWidget* parent, Qt::WindowFlags flags) : FormularioBase(parent, flags)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    criaBarraFerramentas();
    TF_Global_Form5::retranslateUi();
}

void TF_Global_Form5::retranslateUi()
{
    setWindowTitle(tr("<Inserir um Título>"));
}

void TF_Global_Form5::showEvent(QShowEvent* e)
{
    // A window never opens larger than its screen (the plant's 1024x768 terminals).
    if (!isMaximized() && screen())
        resize(size().boundedTo(screen()->availableGeometry().size()));
    if (!centrado_ && !isMaximized() && !parentWidget()) {
        centrado_ = true;
        if (QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
    }
    FormularioBase::showEvent(e);
}

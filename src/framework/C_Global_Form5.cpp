#include "framework/C_Global_Form5.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

namespace
{

void cabeNaTela(QWidget* w)
{
    QScreen* s = w->screen();
    if (!s || !w->isVisible() || w->isMaximized() || w->isFullScreen())
        return;
    const QRect tela = s->availableGeometry();
    const QRect moldura = w->frameGeometry();
    if (tela.contains(moldura))
        return;
    const QSize bordas = moldura.size() - w->size();
    w->resize(w->size().boundedTo(tela.size() - bordas));
    const QSize total = w->size() + bordas;
    // A window whose content cannot shrink that far keeps its left and top edges on the screen.
    w->move(std::max(tela.left(), std::min(moldura.x(), tela.right() + 1 - total.width())),
            std::max(tela.top(), std::min(moldura.y(), tela.bottom() + 1 - total.height())));
}

} // namespace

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
    // A window manager adds its title bar and borders once the window is mapped: then the whole frame is brought
    // within the screen too.
    for (int ms : {150, 600})
        QTimer::singleShot(ms, this, [this] { cabeNaTela(this); });
}

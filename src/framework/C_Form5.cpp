/*
 * Gives ordinary windows one way out: the Esc action clicks the exit button, and the button closes
 * the window. The popup menu opened by a right click offers the same action. Keys go through the
 * virtual FormKeyPress, which derived windows extend.
 */
#include "framework/C_Form5.h"

#include "platform/Guard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setKeyPreview(true);
    setSizeGripEnabled(true);
    B_Sair = criaBotao(QStringLiteral("B_Sair"));
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = new QAction(this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu3->addAction(Sair1);
    // The window itself must hold the action too, or Esc would not work while the popup menu is
    // closed.
    addAction(Sair1);
    connect(B_Sair, &QToolButton::clicked, this, [this] { guarded([this] { B_SairClick(); }); });
    connect(Sair1, &QAction::triggered, this, [this] { guarded([this] { Sair1Click(); }); });
    TF_Single_Form5::retranslateUi();
}

void TF_Single_Form5::retranslateUi()
{
    // The base sets a placeholder title, so a derived window must set its own after this call.
    TF_Global_Form5::retranslateUi();
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::FormCreate()
{
    QCoreApplication::processEvents();
}

void TF_Single_Form5::B_SairClick()
{
    // Goes through closeEvent, where a derived window can still refuse to close.
    close();
}

void TF_Single_Form5::Sair1Click()
{
    // Clicking the button instead of calling close() makes a disabled B_Sair block Esc and the
    // menu entry as well.
    if (B_Sair->isEnabled())
        B_Sair->click();
}

bool TF_Single_Form5::FormKeyDown(QKeyEvent* e)
{
    return FormKeyPress(e);
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent* e)
{
    return enterComoTab(e, /*memoRecebeEnter=*/true, /*editorGradeRecebeEnter=*/true);
}

void TF_Single_Form5::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenu3->popup(e->globalPos());
}

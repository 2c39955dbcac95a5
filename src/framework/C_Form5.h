#pragma once
// Base of the module's ordinary windows: sizeable, key preview with Enter-as-Tab, "Sair" button and Esc.
#include "framework/C_Global_Form5.h"

class QAction;
class QMenu;
class QToolButton;

class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    virtual void B_SairClick();
    virtual void Sair1Click();

protected:
    // Lets pending window messages run before the derived window goes on creating itself.
    void FormCreate();
    // Enter as Tab; derived windows that handle more keys call this after their own.
    virtual bool FormKeyPress(QKeyEvent* e);
    bool FormKeyDown(QKeyEvent* e) override;
    void retranslateUi() override;
    void contextMenuEvent(QContextMenuEvent* e) override;
};

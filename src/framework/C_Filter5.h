#pragma once
// Base of small OK/Cancel dialogs (filters, logins): white tool bar with "OK" and "Cancela", key preview,
// Enter-as-Tab.
#include "framework/FormularioBase.h"

class QToolButton;

class TFilter5 : public FormularioBase
{
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Dialog);

    QToolButton* SpeedButton2; // OK
    QToolButton* SpeedButton1; // Cancela

    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

protected:
    virtual bool FormKeyPress(QKeyEvent* e);
    bool FormKeyDown(QKeyEvent* e) override;
    void retranslateUi() override;
};

#pragma once
// Root of the module's window tree: single border, centred, the white tool bar.
#include "framework/FormularioBase.h"

class TF_Global_Form5 : public FormularioBase
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Dialog);

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* e) override;

private:
    bool centrado_ = false;
};

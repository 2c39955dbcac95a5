#pragma once
// "Porta Impressão": the port graphic packages go to, kept as the first line of PORT.INI in the working folder.
// Created for one use of "&Porta" of the package dialog. UI thread.
#include "framework/C_Form5.h"

class QComboBox;
class QGroupBox;
class QToolButton;

class TF_PortaImpressao : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget* parent = nullptr);

    QToolButton* b_OK;
    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;

    void b_OKClick();

protected:
    void showEvent(QShowEvent* e) override;
    void retranslateUi() override;
};

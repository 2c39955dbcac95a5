#pragma once
// Search dialog like the module's one, started by the "Pesquisar" button of its search panel.
#include "framework/DialogoPesquisa.h"

class QPushButton;

class TF_PesquisaGlobal2 : public DialogoPesquisa
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    QPushButton* B_Pesquisar;

protected:
    void retranslateUi() override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

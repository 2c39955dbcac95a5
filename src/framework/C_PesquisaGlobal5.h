#pragma once
// The module's search dialog: word search by column, operator and case; F3 or Enter in the search text searches.
#include "framework/DialogoPesquisa.h"

class TF_PesquisaGlobal5 : public DialogoPesquisa
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    QToolButton* B_Localiza;
    QToolButton* B_Tabela;

    void B_LocalizaClick() { Localizar(); }

protected:
    void mostraModoPesquisa(bool pesquisa) override;
    void retranslateUi() override;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

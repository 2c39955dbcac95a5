#pragma once
// The weighing station ("Detalhes Entrada Produção") for the order chosen on the board. The board creates it,
// checks the order and either shows it modally or releases it unshown, so creation and destruction hold up
// without an opened order.
#include "framework/C_DetailGrid5.h"

class TF_PesagemDesossaDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossaDetalhe(QWidget* parent = nullptr);

protected:
    void retranslateUi() override;
};

extern TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe;

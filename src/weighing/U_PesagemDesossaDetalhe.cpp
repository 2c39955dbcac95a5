#include "weighing/U_PesagemDesossaDetalhe.h"

#include <QToolButton>

TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe = nullptr;

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    resize(900, 600);
    TF_PesagemDesossaDetalhe::retranslateUi();
}

void TF_PesagemDesossaDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhes Entrada Produção"));
}

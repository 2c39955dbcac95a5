#include "weighing/U_PesagemDesossa.h"

TF_PesagemDesossa* F_PesagemDesossa = nullptr;

TF_PesagemDesossa::TF_PesagemDesossa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    setWindowTitle(tr("Entrada Produção"));
    resize(1100, 700);
}

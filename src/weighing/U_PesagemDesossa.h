#pragma once
// The production-order board ("Entrada Produção").
#include <QDialog>

class TF_PesagemDesossa : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget* parent = nullptr);
};

extern TF_PesagemDesossa* F_PesagemDesossa;

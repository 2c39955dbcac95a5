#pragma once
// "Impressão Segunda Via ": shows the box whose label is copied and asks for the reason. The caller sets
// idLoteEntrada before showing it and, on OK, reads it back with the reason number in edtMotivo.
#include "framework/C_Filter5.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QToolButton;

class TF_Impressao2Via : public TFilter5
{
    Q_OBJECT
public:
    explicit TF_Impressao2Via(QWidget* parent = nullptr);

    QVariant idLoteEntrada;
    QLineEdit* edtMotivo;
    QToolButton* btnMotivo;
    QLabel* txtMotivo;
    // The nine values of "Detalhes da Etiqueta", by column name.
    QLabel* valor(const QString& coluna) const;

    // Reason validation; false after the not-found message (a pending OK does not go on).
    bool validarMotivo();
    void SpeedButton2Click() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool FormKeyDown(QKeyEvent* e) override;
    void retranslateUi() override;

private:
    bool carregado_ = false;
};

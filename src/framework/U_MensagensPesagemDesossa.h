#pragma once
// Weight-release message of the weighing station: "Continuar" asks a supervisor's release login and, when it
// passes, writes the station's log row and closes; "Cancelar" refuses the weight. Works on the station through
// its Cancelou flag and its GravaLog operation.
#include "framework/C_Form5.h"

#include <functional>

class QLabel;
class QPushButton;

class TCF_MensagensPesagemDesossa : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TCF_MensagensPesagemDesossa(QWidget* parent = nullptr);
    void Sair1Click() override {} // Esc does nothing here
};

class TF_MensagensPesagemDesossa : public TCF_MensagensPesagemDesossa
{
    Q_OBJECT
public:
    // `Cancelou` and `GravaLog` are the station's flag and log operation (the flag must outlive the window).
    TF_MensagensPesagemDesossa(QWidget* parent, bool* Cancelou, std::function<void()> GravaLog);

    QLabel* Label1;
    QPushButton* B_Continuar;
    QPushButton* B_Cancelar;

    void B_ContinuarClick();
    void B_CancelarClick();

    // The supervisor whose release login passed, for the station's log row.
    QString UsuarioLiberacao;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void retranslateUi() override;

private:
    bool* cancelou_;
    std::function<void()> gravaLog_;
    bool fechandoPorBotao_ = false;
};

#pragma once
// "Login para Liberação": a supervisor releases an action at the terminal by typing a user name and password;
// the release needs valid credentials of a user who holds the release right. The caller reads Conected,
// Username and UserCode after the window closes, then releases the window.
#include "framework/C_Login.h"

class TF_LoginLiberacaoPesagemDesossa : public TCF_Login
{
    Q_OBJECT
public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget* parent = nullptr);

    bool Conected = false;
    QString Username;
    qint64 UserCode = 0;

    void B_OkClick();
    void B_CancelClick();
    void SpeedButton2Click() override { B_OkClick(); }
    void SpeedButton1Click() override { B_CancelClick(); }

protected:
    bool FormKeyPress(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void retranslateUi() override;
};

// The unit's spelling of the class name.
using TF_LoginLiberacaoPesagemDessosa = TF_LoginLiberacaoPesagemDesossa;

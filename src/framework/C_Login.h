#pragma once
// Base of the login dialogs: user name and password fields under the OK/Cancela tool bar.
#include "framework/C_Filter5.h"

class QLabel;
class QLineEdit;

class TCF_Login : public TFilter5
{
    Q_OBJECT
public:
    explicit TCF_Login(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit1; // user name
    QLineEdit* Edit2; // password, never shown

protected:
    void retranslateUi() override;
};

/*
 * Lays out the user name and password fields below the tool bar inherited from TFilter5. It checks
 * no credentials: the code that opens the dialog reads Edit1 and Edit2 after an Accepted result.
 */
#include "framework/C_Login.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

TCF_Login::TCF_Login(QWidget* parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("CF_Login"));
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    Image1 = new QLabel(corpo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    Label1 = new QLabel(corpo);
    Label2 = new QLabel(corpo);
    Label3 = new QLabel(corpo);
    Edit1 = new QLineEdit(corpo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(corpo);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Masks only the display; text() still returns the password as typed.
    Edit2->setEchoMode(QLineEdit::Password);
    Label2->setBuddy(Edit1);
    Label3->setBuddy(Edit2);
    g->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    g->addWidget(Label1, 0, 1, 1, 2);
    g->addWidget(Label2, 1, 1);
    g->addWidget(Edit1, 1, 2);
    g->addWidget(Label3, 2, 1);
    g->addWidget(Edit2, 2, 2);
    layoutPrincipal()->addWidget(corpo);
    setMinimumWidth(380);
    TCF_Login::retranslateUi();
}

void TCF_Login::retranslateUi()
{
    // Sets the button texts first. The TFilter5 constructor runs its own version, not this one,
    // since these labels are created only afterwards.
    TFilter5::retranslateUi();
    Label1->setText(tr("Digite o nome e a Senha do Usuário"));
    Label2->setText(tr("Usuário"));
    Label3->setText(tr("Senha"));
}

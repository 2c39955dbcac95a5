/*
 * Asks for a user name and password and has them checked against the database. showEvent fills in
 * the name from UsuarioBanco and puts the cursor in the password field, eventFilter turns Enter
 * into the next step, and SpeedButton2Click does the check. The outcome is left in Conectou, which
 * goes back to false on each show, so a caller must read it after the dialog closes and before
 * showing it again.
 */
#include "weighing/U_VerificaSenha.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Guard.h"
#include "platform/Query.h"
#include "weighing/core/LiberacaoUsuario.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QVBoxLayout>

TF_VerificaSenha::TF_VerificaSenha(QWidget* parent)
    : TFilter5(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setKeyPreview(false);
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    Image1 = new QLabel(corpo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    Label1 = new QLabel(corpo);
    Label2 = new QLabel(corpo);
    Label3 = new QLabel(corpo);
    Usuario = new QLineEdit(corpo);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha = new QLineEdit(corpo);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    g->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    g->addWidget(Label1, 0, 1, 1, 2);
    g->addWidget(Label2, 1, 1);
    g->addWidget(Usuario, 1, 2);
    g->addWidget(Label3, 2, 1);
    g->addWidget(Senha, 2, 2);
    layoutPrincipal()->addWidget(corpo);
    setMinimumWidth(380);
    // The filter sees a key before the field does, which is how Enter gets a different meaning in
    // each field.
    Usuario->installEventFilter(this);
    Senha->installEventFilter(this);
    connect(Usuario, &QLineEdit::editingFinished, this, [this] { Usuario->setText(Usuario->text().toUpper()); });
    TF_VerificaSenha::retranslateUi();
}

void TF_VerificaSenha::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Login"));
    Label1->setText(tr("Digite o nome do usuário e a senha"));
    Label2->setText(tr("Usuário"));
    Label3->setText(tr("Senha"));
}

void TF_VerificaSenha::showEvent(QShowEvent* e)
{
    TFilter5::showEvent(e);
    guarded([this] { Usuario->setText(UsuarioBanco()); });
    Conectou = false;
    if (Senha->isEnabled())
        Senha->setFocus();
}

bool TF_VerificaSenha::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == Usuario || watched == Senha)) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        // Enter in the user field only moves on to the password; in the password field it submits.
        // Returning true stops the key here, so the dialog does not react to it as well.
        if (watched == Usuario && enter) {
            Senha->setFocus();
            return true;
        }
        if (enter || k == Qt::Key_Escape) {
            guarded([this] { SpeedButton2Click(); });
            return true;
        }
    }
    return TFilter5::eventFilter(watched, event);
}

void TF_VerificaSenha::SpeedButton2Click()
{
    // The conversion on editingFinished waits for the field to lose focus, which a click on a tool
    // button need not cause, so the name is converted again before the check.
    Usuario->setText(Usuario->text().toUpper());
    // Makes sure the module's own connection is up before the check.
    Query Query1;
    Query1.sql(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL")).exec();
    Query1.finish();
    // The password is copied and the field cleared before the check, so a refused attempt starts
    // again with an empty field.
    const QString senha = Senha->text();
    Senha->clear();
    const ResultadoCredencial r = VerificaCredenciais(Database::dataBase(), Usuario->text(), senha);
    if (r.autenticado) {
        Conectou = true;
        done(QDialog::Accepted);
        return;
    }
    Conectou = false;
    // The message is modal, so focus returns to the password field only after it has been closed.
    QMessageBox::critical(this, windowTitle(), tr("Senha e usuário não combinam !"));
    Senha->setFocus();
}

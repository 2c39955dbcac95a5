/*
 * Asks for a user name and password and turns the result of VerificaLiberacao into Conected,
 * Username, UserCode and the dialog result. Showing the window fills in the database user and puts
 * the focus on the password. Enter and Escape run the same handlers as the buttons.
 */
#include "weighing/U_LoginLiberacaoPesagemDessosa.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Database.h"
#include "platform/Guard.h"
#include "weighing/core/LiberacaoUsuario.h"

#include <QKeyEvent>
#include <QLineEdit>

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget* parent) : TCF_Login(parent)
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    Edit2->clear();
    TF_LoginLiberacaoPesagemDesossa::retranslateUi();
}

void TF_LoginLiberacaoPesagemDesossa::retranslateUi()
{
    TCF_Login::retranslateUi();
    setWindowTitle(tr("Login para Liberação"));
}

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent* e)
{
    TCF_Login::showEvent(e);
    guarded([this] { Edit1->setText(UsuarioBanco()); });
    Edit2->setFocus();
}

bool TF_LoginLiberacaoPesagemDesossa::FormKeyPress(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        guarded([this] { B_OkClick(); });
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        guarded([this] { B_CancelClick(); });
        return true;
    }
    return false;
}

void TF_LoginLiberacaoPesagemDesossa::B_OkClick()
{
    const QString usuario = Edit1->text().trimmed();
    const QString senha = Edit2->text();
    // The field is emptied before the check, so neither a refusal nor an exception from the query
    // leaves the password on screen.
    Edit2->clear();
    const ResultadoLiberacao r = VerificaLiberacao(Database::dataBase(), usuario, senha);
    if (r.liberado()) {
        Conected = true;
        Username = usuario;
        UserCode = r.codigo;
    } else {
        // A refusal closes the window too, as Rejected; another attempt needs a new exec.
        Conected = false;
    }
    done(Conected ? QDialog::Accepted : QDialog::Rejected);
}

void TF_LoginLiberacaoPesagemDesossa::B_CancelClick()
{
    Edit2->clear();
    done(QDialog::Rejected);
}

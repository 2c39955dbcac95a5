#pragma once
// The exception window: shows a readable message for any error that reaches the module's message loop and keeps
// the technical text for support. Module-wide singleton, reused for every error.
#include <QDialog>
#include <exception>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QAction;

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The application's exception handler.
    void Translate(QObject* sender, const std::exception& e);

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
    QString sMensagemTecnica;

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslate();
    void mostraMensagem(const QString& mensagem);
    void contabilizacao();
};

extern TF_Erro* F_Erro;

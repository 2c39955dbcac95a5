#pragma once
// The standard message window: a word-wrapped bold text with Ok (default), Sim and Não.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TF_MensagemPadrao : public QDialog
{
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget* parent = nullptr);

    QFrame* pnlMsg;
    QLabel* lblMsg;
    QPushButton* btnOk;
    QPushButton* btnSim;
    QPushButton* btnNao;
    bool DisparaSomErro = false;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void retranslateUi();
};

// Shows Texto (font size in points) with only the Ok button, modal; TocarSom plays the error sound.
void ExibeMensagemPadrao(const QString& Texto, int TamanhoFonte, bool TocarSom);

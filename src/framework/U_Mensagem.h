#pragma once
// The large operator message window: a panel with Sim/Ok/Não (panel mode) or a word-wrapped text with Ok (lines
// mode); F5 closes with OK; plays the error sound when shown. One at a time, through F_Mensagem.
#include "framework/Painel.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

class TF_Mensagem : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Mensagem(QWidget* parent = nullptr);

    TPanel* Panel1;
    QToolButton* SpeedButton2; // Sim
    QToolButton* SpeedButton1; // Ok <F5>
    QToolButton* SpeedButton3; // Não
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QFrame* pnlMsgLinhas;
    QLabel* lblPnlMsg;
    QToolButton* btnOkMsg;
    QMenu* PopupMenu1;
    QAction* No2;

    void SomErro();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void btnOkMsgClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void retranslateUi();
    QList<QLabel*> rotulos() const;
};

extern TF_Mensagem* F_Mensagem;

// Shows Texto (font size in points) in lines mode, modal; returns when the operator confirms.
void ExibeMensagem(const QString& Texto, int TamanhoFonte);

// The owner of message windows: the module's application object, else the active window.
QWidget* DonoMensagens();

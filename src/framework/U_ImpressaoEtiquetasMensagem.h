/*
 * Declares the question dialog, which reports its outcome twice: as the exec() code and, in finer
 * detail, in a public field.
 */
#pragma once
// Label-printing question window: Sim, Não (also Esc) and OK; the answer is in `resultado` (6, 7, 1).
#include "framework/Painel.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

class TF_ImpressaoEtiquetasMensagem : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget* parent = nullptr);

    TPanel* Panel1;
    QLabel* Label1;
    QToolButton* SpeedButton2; // Sim
    QToolButton* SpeedButton3; // Não
    QToolButton* SpeedButton1; // OK
    QMenu* PopupMenu1;
    QAction* No2;
    // Written by the click handlers just before they end the dialog; in a new window it is 0 until
    // one of them runs.
    int resultado = 0;
    int montagem_pallet = 0;

    void SomErro();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void retranslateUi();
};

extern TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem;

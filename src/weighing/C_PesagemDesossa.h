#pragma once
// The board's form description: header with line, date and process, the status filter, the tool bar with the
// start and stop panels, the banded order grid, the order's note and the (hidden) legend. The queries belong to
// the board's core (QuadroProducao); the handlers to TF_PesagemDesossa.
#include "framework/C_Consult_Form5.h"
#include "weighing/core/QuadroProducao.h"

class GradeOrdens;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TCF_PesagemDesossa : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TCF_PesagemDesossa(QWidget* parent = nullptr);

    QuadroProducao* Quadro;
    ConsultaSql* Q_Linha;
    ConsultaSql* Q_LinhaPadrao;
    ConsultaSql* Q_Parametros;
    ConsultaSql* Q_Processo;
    ConsultaSql* Q_Parametro_Balanca;
    ConsultaSql* Q_PesagemDesossa;

    QFrame* Panel2;
    QLabel* lblLinha;
    QComboBox* DBLookupComboBox2;
    QLabel* lblData;
    QDateEdit* DataProducao;
    QLabel* lblProcesso;
    QComboBox* cmbProcessos;
    QLabel* lblTerminal;
    QLineEdit* txtTerminal;
    QGroupBox* pnlFiltraSituacao;
    QCheckBox* chkProgramada;
    QCheckBox* chkIniciado;
    QCheckBox* chkEncerrada;

    QFrame* pnlIniciar;
    QToolButton* btnIniciar;
    QFrame* pnlParar;
    QToolButton* btnParar;
    QToolButton* B_Encerra;
    QToolButton* B_EncerrarOP;

    GradeOrdens* cxGrid1;
    QPlainTextEdit* DBMemo1;
    QFrame* pnlLegenda;
    QLabel* lblLegenda;
    QLabel* lblFinalizada;
    QLabel* lblIniciada;
    QLabel* lblProgramada;

protected:
    void retranslateUi() override;
    // Tool bar order: start, stop, divider, exit, divider, search, print, then close and finish.
    void organizaBarra();

private:
    QFrame* divisor1_;
    QFrame* divisor2_;
};

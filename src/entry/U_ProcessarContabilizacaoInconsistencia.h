#pragma once
// "Inconsistências Contábeis": the accounting inconsistencies recorded for a failed online posting, with a
// printable report. Lives only while one accounting error is handled.
#include "framework/C_Form5.h"
#include "platform/Dataset.h"

class QLabel;
class QTableView;
class QToolButton;
class QPrinter;
class DatasetModel;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    QToolButton* B_Imprime;
    QTableView* grid;
    QLabel* rodape = nullptr;
    Dataset* Q_Inconsistencia;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void Q_Inconsistencia_reabrir();
    bool temLinhas() const { return !Q_Inconsistencia->isEmpty(); }
    void B_ImprimeClick();
    // Paints the report on any paint device (printer or PDF writer).
    void imprimirRelatorio(QPrinter& printer);

protected:
    void retranslateUi() override;

private:
    void FormCreate();
    DatasetModel* model_ = nullptr;
};

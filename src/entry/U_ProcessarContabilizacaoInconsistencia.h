#pragma once
// "Inconsistências Contábeis": the accounting inconsistencies recorded for a failed online posting, with a
// printable report. Lives only while one accounting error is handled.
#include "platform/Dataset.h"

#include <QDialog>

class QLabel;
class QTableView;
class QToolButton;
class QPrinter;
class DatasetModel;

class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    QToolButton* B_Imprime;
    QTableView* grid;
    QLabel* rodape;
    Dataset* Q_Inconsistencia;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void Q_Inconsistencia_reabrir();
    bool temLinhas() const { return !Q_Inconsistencia->isEmpty(); }
    void B_ImprimeClick();
    // Paints the report on any paint device (printer or PDF writer).
    void imprimirRelatorio(QPrinter& printer);

private:
    void FormCreate();
    DatasetModel* model_;
};

#pragma once
// Base of the consultation windows: search, details, print and chart buttons, and re-sorting a grid's query by
// the clicked column title.
#include "framework/C_Form5.h"

class ConsultaSql;
class QTableView;

class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;

    // Derived windows run their search after calling the base, which runs the focused field's exit handling.
    virtual void B_LocalizaClick();
    virtual void b_detalheClick() {}
    virtual void b_imprimeClick() {}
    virtual void b_graficoClick() {}

    // Re-sorts `consulta` by its column `campo` (checked against the query's own columns) and reopens it.
    void CliqueTitulo(ConsultaSql* consulta, const QString& campo);
    // Wires a grid's column titles to CliqueTitulo; the grid's model must be a DatasetModel over `consulta`.
    void ligaTitulos(QTableView* grade, ConsultaSql* consulta);

protected:
    void retranslateUi() override;
};

// The same re-sorting for any window (used by the detail grid base too).
void OrdenaConsultaPorTitulo(ConsultaSql* consulta, const QString& campo);
void LigaTitulosGrade(QTableView* grade, ConsultaSql* consulta);

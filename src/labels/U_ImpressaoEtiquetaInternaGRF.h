#pragma once
// "Selecionar Pacotes GRF": every graphic package, those the station's layouts in use need checked, and those
// layouts; "&Arquivos" opens the files of the checked packages, "&Porta" the graphic port. Created by the
// station's "&Carregar GRF" for one use. UI thread.
#include "framework/C_Form5.h"

class ListaGrf;
class QTabWidget;
class QTableView;
class SelecaoGrf;

// A read-only grid of one of the GRF lists, whole rows selected (its check column stays clickable).
QTableView* gradeGrf(QWidget* pai, const char* nome, ListaGrf* lista);

class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget* parent = nullptr);

    SelecaoGrf* Selecao;
    QToolButton* btnConfirmar;
    QToolButton* btnPorta;
    QTabWidget* PageControl1;
    QWidget* tsPacotes;
    QWidget* tsLayouts;
    QTableView* grdPacotes;
    QTableView* grdLayouts;
    QToolButton* btnInverter;
    QToolButton* btnDesmarcar;
    QToolButton* btnSelecionar;

    void btnConfirmarClick();
    void btnPortaClick();
    void B_SairClick() override;

protected:
    void showEvent(QShowEvent* e) override;
    void retranslateUi() override;
};

// The station's "&Carregar GRF": the layouts in use at the station's order (its destination layout, its weighed
// boxes' material layouts, the line's layout) under key 99, then the package dialog, modal, owned by `estacao`.
void CarregarGRF(QWidget* estacao, const QVariant& idOrdemProducao, const QVariant& idLayoutLinha);

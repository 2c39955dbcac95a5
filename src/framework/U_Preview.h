#pragma once
// The report preview ("Visualização"): the pages on Qt's print preview, a page field with the keys of a page
// viewer, the zoom list, page buttons and printing from the viewer. Created for one report and released after it.
#include "framework/FormularioBase.h"

class PintorRelatorio;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;
class TNumEdit;

class TF_Preview : public FormularioBase
{
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    QPrintPreviewWidget* ppViewer1;
    QLabel* L_Status;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QToolButton* B_Primeira;
    QToolButton* B_Anterior;
    QToolButton* B_Proxima;
    QToolButton* B_Ultima;
    QLabel* lblPaginacao;
    TNumEdit* NumEdit1;
    QLabel* lblZoom;
    QComboBox* cbZoom;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* IrParaPagina1;
    QAction* Zoom1;
    QAction* Sair1;

    // The report has been generated for the viewer.
    bool Executed = false;

    // Attaches the report to the viewer and shows the window modally.
    int Execute(PintorRelatorio* report);
    // The report shown (owned by the caller of Execute).
    PintorRelatorio* relatorio() const;

    int paginaAtual() const;
    int totalPaginas() const;
    void irParaPagina(int pagina);

protected:
    bool FormKeyDown(QKeyEvent* e) override;
    void retranslateUi() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void zoomEscolhido(int indice);
    void paginaMudou();
    bool teclaPagina(QKeyEvent* e);
    void rola(int passos);
    void imprimeDaPrevia();

    QPrinter* impressora_;
    PintorRelatorio* relatorio_ = nullptr;
};

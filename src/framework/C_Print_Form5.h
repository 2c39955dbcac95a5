#pragma once
// Base of the report windows: "Visualiza" (preview) and "Imprime" (printer) guarded against a second click while
// a report runs, and the export of a dataset to a spreadsheet or of a report to a PDF file, with the opening of a
// spreadsheet in the desktop's office program. UI thread only.
#include "framework/FormularioBase.h"

#include <functional>

class Dataset;
class PintorRelatorio;
class QAction;
class QToolButton;

class TF_Print_Form5 : public FormularioBase
{
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;
    QToolButton* B_Envia;
    QToolButton* B_Sair;
    QAction* Sair1;

    // The derived window's own handlers of "Visualiza" and "Imprime"; the base runs them behind its guard with
    // the clicked button.
    std::function<void(QObject* sender)> EventoVisualizaFilho;
    std::function<void(QObject* sender)> EventoImprimeFilho;
    std::function<void()> EventoExportarFilho;
    // A report action is running.
    bool BotaoClicado = false;

    // Shows the report in a new preview window, modal, released afterwards.
    void Preview(QObject* sender, PintorRelatorio* report);
    // Prints on a printer the operator picks (a page range and a file included).
    void imprime(PintorRelatorio* report);
    void exportar_excel2(const Dataset* Q_Registro, const QString& caminho);
    void exportar_pdf(PintorRelatorio* ppRelatorio, const QString& caminho);
    void exportar_excel(const Dataset* Q_Registro, const QString& caminho, int NumeroTotalColunas);
    void exportar_relatorio(const Dataset* Q_Registro, PintorRelatorio* ppRelatorio, int NumeroTotalColunas);
    // Opens the file in the desktop's program for it; the warning when none opens.
    void abrePlanilha(const QString& caminho);

protected:
    bool FormKeyDown(QKeyEvent* e) override;
    void retranslateUi() override;

private:
    void clique(const std::function<void(QObject*)>& evento, QObject* sender);
    bool podeSobrescrever(const QString& caminho);
};

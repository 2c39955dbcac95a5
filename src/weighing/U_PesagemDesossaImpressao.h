#pragma once
// The deboning weighing report of the board's current order ("Impressão Pesagens Desossa"): analytic or
// synthetic, with or without the quality break, previewed or printed (a PDF file included).
#include "weighing/C_PesagemDesossaImpressao.h"
#include "weighing/core/RelatorioPesagem.h"

class TF_PesagemDesossaImpressao : public TCF_PesagemDesossaImpressao
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossaImpressao(QWidget* parent = nullptr);
    ~TF_PesagemDesossaImpressao() override;

    // The order: company, order and production date (the board sets them before showing the window).
    ParametrosRelatorioPesagem parametros;
    RelatorioPesagem* relatorio;

    // "&Visualiza" and "&Imprime": the clicked button decides the output.
    void B_VisualizaClick(QObject* sender);

protected:
    void retranslateUi() override;

private:
    // Opens the chosen query and generates its report; false (after the message) when there is nothing to print.
    bool prepara(Relatorio::Documento& documento);
    QByteArray logotipo_;
    bool logotipoLido_ = false;
};

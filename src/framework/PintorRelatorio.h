#pragma once
// Paints a generated banded report on A4 pages: page header and footer on every page, the body bands below one
// another (a group header kept with what follows it), a memo running on over as many pages as it needs, "Página x
// de y" once the pages are counted. The layout is made for each device's resolution (printer, PDF writer,
// preview, picture). UI thread only.
#include "framework/core/RelatorioBandas.h"

#include <QImage>
#include <QString>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;

class PintorRelatorio
{
public:
    explicit PintorRelatorio(Relatorio::Documento documento);

    const Relatorio::Documento& documento() const { return doc_; }
    // Pages of the layout for this device's resolution.
    int paginas(QPaintDevice* dispositivo);
    // Pages of the last layout made (the last print, PDF or picture).
    int paginasDiagramadas() const { return int(paginas_.size()); }
    // The body bands (indexes into documento().corpo) on a page of the last layout (1-based page number).
    std::vector<size_t> bandasPagina(int pagina) const;

    // Prints every page on a printer set to A4 (the preview's printer included); pages from..to when the
    // printer asks for a range.
    void imprime(QPrinter* impressora);
    // Writes the report as a PDF file; throws Erro when the file cannot be written.
    void gravaPdf(const QString& caminho);
    // One page as a picture (1-based page number).
    QImage imagemPagina(int pagina, int dpi);

private:
    struct Pedaco {
        size_t banda;
        double y;          // millimetres from the page top
        int primeiraLinha; // memo lines of this piece
        int linhas;
    };
    struct Pagina {
        std::vector<Pedaco> pedacos;
    };
    void diagrama(QPaintDevice* dispositivo);
    void pintaPagina(QPainter& p, QPaintDevice* dispositivo, int indice);
    // `indiceCorpo`: the band's index in the body, -1 for the page header and footer.
    void pintaBanda(QPainter& p, QPaintDevice* dispositivo, const Relatorio::BandaImpressa& b, int indiceCorpo,
                    double y, int primeiraLinha, int linhas, int pagina);

    Relatorio::Documento doc_;
    std::vector<Pagina> paginas_;
    std::vector<QStringList> linhasMemo_; // per body band: its memo wrapped for the laid-out device
    double alturaLinha_ = 4;              // millimetres of one memo line
    int dpiDiagrama_ = 0;
};

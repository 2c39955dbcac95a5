#pragma once
// Preview of label printer text: draws the commands the module's layouts use (^XA/^XZ, ^PW/^LL/^LH, ^FO/^FT, ^A
// and ^CF fonts, ^FD/^FV/^FH/^FS, ^CI, ^FW, ^BY, ^BC Code 128, ^GB, ^FB, ^FR/^LR) on a picture of the label at the
// printer's resolution, one dot a pixel. Barcodes are encoded by libzint. A command it does not draw is listed,
// never dropped in silence. Widget-free; any thread (each call has its own painter).
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

struct CampoDesenhado {
    enum Tipo { Texto, CodigoBarras, Caixa };
    Tipo tipo = Texto;
    QString texto;   // the field's text after ^CI and ^FH (a barcode: the data it encodes)
    QPoint origem;   // ^FO/^FT as written, label home added
    QRect retangulo; // what it covers on the label, in dots
};

struct EtiquetaDesenhada {
    QImage imagem; // white label, black print; the printer's dots per inch recorded in the picture
    QList<CampoDesenhado> campos;
};

struct DesenhoZpl {
    QList<EtiquetaDesenhada> etiquetas; // one per ^XA ... ^XZ
    QStringList comandosDesconhecidos;  // commands not drawn ("^XY", "~JA"), each once, in order of appearance
    QStringList avisos;                 // fields that could not be drawn as written (a barcode the data cannot make)
};

// `dpi` is the printer's: 203, 300 or 600. A label without ^PW/^LL is 4x6 inches.
DesenhoZpl desenharZpl(const QByteArray& zpl, int dpi = 203);

// Dots per inch of a station's resolution code ("1" 203, "2" 300, "3" 600; anything else 203).
int dpiDaResolucao(const QString& codigo);

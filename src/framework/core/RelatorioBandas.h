#pragma once
// Banded reports, data side: a report is a set of bands (page header, group headers and footers, detail, summary,
// page footer) whose items show fixed texts, dataset fields, running sums, memos, images and the page number.
// Gera walks the dataset once, runs each band's before/after events with the dataset on the band's row, and hands
// back the bands as they are to be printed, every text resolved; painting and page breaks belong to the painter.
// UI thread only (band events run queries on "Data_Base").
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class Dataset;

namespace Relatorio
{

enum class TipoBanda { Cabecalho, CabecalhoGrupo, Detalhe, RodapeGrupo, Sumario, Rodape };
enum class Alinhamento { Esquerda, Direita, Centro };

struct Fonte {
    double pontos = 9;
    bool negrito = false;
};

struct Item {
    enum class Tipo {
        Rotulo,   // fixed text (set by band events too)
        Campo,    // a field of the band's row, formatted by the mask
        Soma,     // the field summed over the rows of the band's group (the whole report in the summary)
        Memo,     // text wrapped over as many lines as it needs; may run on over the next pages
        Imagem,   // picture bytes (any format the painter reads)
        Linha,    // horizontal rule along the item's top
        Pagina,   // "Página x de y"
        DataHora, // the moment the report was generated
    };
    Tipo tipo = Tipo::Rotulo;
    QString nome;
    // Position inside the band, in millimetres.
    double x = 0, y = 0, largura = 0, altura = 5;
    QString texto;
    QString campo;
    QString mascara;
    Fonte fonte;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    QByteArray imagem;
};

struct Banda {
    QString nome;
    TipoBanda tipo = TipoBanda::Detalhe;
    double altura = 5; // millimetres; a memo item may make the printed band taller
    bool visivel = true;
    std::vector<Item> itens;
    // Run with the dataset on the band's row (a group footer: the group's last row).
    std::function<void(Banda&)> antesImprimir, depoisImprimir;

    // The item of that name; throws when the band has none (a report definition fault).
    Item& item(const QString& nome);
    Item& adiciona(Item i);
};

struct Grupo {
    QString campo; // the group breaks when this field's value changes
    Banda cabecalho, rodape;
};

struct Definicao {
    QString titulo;
    double larguraPagina = 210, alturaPagina = 297, margem = 10; // A4, millimetres
    Banda cabecalho, detalhe, sumario, rodape;
    std::vector<Grupo> grupos; // outermost first
    std::function<void()> antesGerar;
};

struct ItemImpresso {
    Item::Tipo tipo = Item::Tipo::Rotulo;
    double x = 0, y = 0, largura = 0, altura = 0;
    QString texto;
    Fonte fonte;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    QByteArray imagem;
};

struct BandaImpressa {
    QString nome;
    TipoBanda tipo = TipoBanda::Detalhe;
    double altura = 0;
    std::vector<ItemImpresso> itens;
};

struct Documento {
    QString titulo;
    double larguraPagina = 210, alturaPagina = 297, margem = 10;
    QDateTime geradoEm;
    BandaImpressa cabecalho, rodape; // printed on every page; "cabecalho" resolved on the first row
    std::vector<BandaImpressa> corpo;

    // Every text of the body in order (tests and the spreadsheet export read the report this way).
    QStringList textos() const;
};

// Walks `dados` from its first row. An empty dataset gives a document with no body.
Documento Gera(Definicao& definicao, Dataset& dados, const QDateTime& agora = QDateTime::currentDateTime());

// Formats like the suite's masks ("#,##0.000", "#,0;-#,0", "0.00"): a ',' before the point groups thousands,
// the zeros after it give the decimals; halves round away from zero. Separators are those of the module's language.
QString FormataNumero(double valor, const QString& mascara);
// The same for whole thousandths (grams of a weight in kilograms), exactly.
QString FormataMilesimos(qint64 milesimos, const QString& mascara);
// A value as its band shows it: numbers by the mask, dates as "dd/MM/yyyy" (with the time when it has one).
QString FormataValor(const QVariant& valor, const QString& mascara);

// "Página %1 de %2" in the UI language.
QString TextoPagina(int pagina, int total);

} // namespace Relatorio

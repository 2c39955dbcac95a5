/*
 * Breaks a banded report into pages for one paint device and paints them. Printing, PDF and
 * picture output each call diagrama first with their own device, because its resolution and font
 * metrics decide where memo lines wrap. The layout is a list of pieces per page (band, top, memo
 * lines), which pintaPagina sends through pintaBanda between the page header and footer. Only the
 * last layout is kept, so pages must be painted on the device they were laid out for. Positions
 * stay in millimetres until they are painted.
 */
#include "framework/PintorRelatorio.h"

#include "platform/Errors.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

using namespace Relatorio;

namespace
{

QFont fonte(const Fonte& f, QPaintDevice* dispositivo)
{
    QFont r(QStringLiteral("DejaVu Sans"));
    r.setPointSizeF(f.pontos);
    r.setBold(f.negrito);
    // No ligatures: the PDF's text must read back (and search) letter for letter.
    r.setStyleStrategy(QFont::PreferNoShaping);
    // Ties the point size to the device's resolution, so that measuring and painting use the same
    // glyph widths.
    return QFont(r, dispositivo);
}

// Finds the first memo, or null. The layout keeps one list of lines per body band, so such a band
// can hold one memo at most.
const ItemImpresso* memoDa(const BandaImpressa& b)
{
    for (const ItemImpresso& i : b.itens)
        if (i.tipo == Item::Tipo::Memo)
            return &i;
    return nullptr;
}

// Greedy word wrap at blanks; a word wider than the line stands alone on its line.
QStringList quebra(const QString& texto, const QFontMetricsF& fm, double largura)
{
    QStringList linhas;
    QString atual;
    double larguraAtual = 0;
    const double espaco = fm.horizontalAdvance(u' ');
    for (const QString& palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
        const double w = fm.horizontalAdvance(palavra);
        const double necessaria = atual.isEmpty() ? w : larguraAtual + espaco + w;
        // A lone separator ("12,345 -") stays with the word before it.
        const bool separador = palavra.size() == 1 && palavra[0].isPunct();
        // With a width of 50 and blanks of 4, words of 30 and 15 share a line (49), while a third
        // of 10 would make 63 and starts the next one.
        if (necessaria <= largura || atual.isEmpty() || separador) {
            if (!atual.isEmpty())
                atual += u' ';
            atual += palavra;
            larguraAtual = necessaria;
            continue;
        }
        linhas << atual;
        atual = palavra;
        larguraAtual = w;
    }
    // An empty text still gives one empty line; without it the layout would have no piece to place
    // and the whole band would vanish.
    if (!atual.isEmpty() || linhas.isEmpty())
        linhas << atual;
    return linhas;
}

} // namespace

PintorRelatorio::PintorRelatorio(Documento documento) : doc_(std::move(documento)) {}

int PintorRelatorio::paginas(QPaintDevice* dispositivo)
{
    diagrama(dispositivo);
    return int(paginas_.size());
}

// Walks the body once with y as the cursor, in millimetres from the page top, and opens a page
// when the next piece does not fit between inicio and fim. Each call discards the previous layout.
void PintorRelatorio::diagrama(QPaintDevice* dispositivo)
{
    paginas_.clear();
    linhasMemo_.assign(doc_.corpo.size(), {});
    dpiDiagrama_ = dispositivo->logicalDpiY();
    const double pxPorMm = dispositivo->logicalDpiX() / 25.4;
    const double inicio = doc_.margem + doc_.cabecalho.altura;
    const double fim = doc_.alturaPagina - doc_.margem - doc_.rodape.altura;
    // There is at least one page from the start, so back() is valid and an empty body still prints
    // its header and footer.
    paginas_.emplace_back();
    double y = inicio;
    auto novaPagina = [&] {
        paginas_.emplace_back();
        y = inicio;
    };
    // The least height a band takes where it starts: its own, or its memo's first line.
    auto inicioBanda = [&](const BandaImpressa& b) {
        const ItemImpresso* memo = memoDa(b);
        if (!memo)
            return b.altura;
        const QFontMetricsF fm(fonte(memo->fonte, dispositivo), dispositivo);
        return memo->y + fm.lineSpacing() / (dispositivo->logicalDpiY() / 25.4);
    };
    for (size_t k = 0; k < doc_.corpo.size(); ++k) {
        const BandaImpressa& b = doc_.corpo[k];
        const ItemImpresso* memo = memoDa(b);
        if (!memo) {
            double necessaria = b.altura;
            if (b.tipo == TipoBanda::CabecalhoGrupo) {
                // A group header never stays alone at the foot of a page: it goes with the headers under it and
                // the start of the band that follows them.
                size_t j = k + 1;
                while (j < doc_.corpo.size() && doc_.corpo[j].tipo == TipoBanda::CabecalhoGrupo &&
                       !memoDa(doc_.corpo[j]))
                    necessaria += doc_.corpo[j++].altura;
                if (j < doc_.corpo.size())
                    necessaria += inicioBanda(doc_.corpo[j]);
                // If the whole run is taller than an empty page, breaking would not keep it
                // together, so only the header's own height counts. Otherwise headers of 8 and 6
                // mm before a band of 5 need 19, and with 15 left the break comes before the first
                // header.
                if (necessaria > fim - inicio)
                    necessaria = b.altura;
            }
            // A band too tall for any page is placed on an empty one as it is; breaking there
            // would only leave a blank page.
            if (y + necessaria > fim && !paginas_.back().pedacos.empty())
                novaPagina();
            paginas_.back().pedacos.push_back({k, y, 0, 0});
            y += b.altura;
            continue;
        }
        const QFontMetricsF fm(fonte(memo->fonte, dispositivo), dispositivo);
        // This one member serves the body's memos when they are painted too, so they need to share
        // a font for the line spacing to match the layout.
        alturaLinha_ = fm.lineSpacing() / (dispositivo->logicalDpiY() / 25.4);
        linhasMemo_[k] = quebra(memo->texto, fm, memo->largura * pxPorMm);
        const int total = int(linhasMemo_[k].size());
        int feitas = 0;
        while (feitas < total) {
            const double livre = fim - y - memo->y;
            // Whole lines that fit below the memo's top: 20 mm at 4.5 mm a line gives 4. The tiny
            // addition keeps an exact fit from being rounded down to one line less.
            int cabem = int(std::floor(livre / alturaLinha_ + 1e-9));
            if (cabem < 1) {
                if (paginas_.back().pedacos.empty())
                    cabem = 1; // a page too short for one line still takes one
                else {
                    novaPagina();
                    // Measures again with y back at the top. The new page is empty, so it takes at
                    // least one line and the loop ends.
                    continue;
                }
            }
            const int n = std::min(cabem, total - feitas);
            paginas_.back().pedacos.push_back({k, y, feitas, n});
            feitas += n;
            // The band takes its own height or more if the memo needs it: a 5 mm band whose memo
            // starts at 1 mm with three lines of 4 mm takes 13.5.
            y += std::max(b.altura, memo->y + n * alturaLinha_ + 0.5);
            if (feitas < total)
                novaPagina();
        }
    }
}

void PintorRelatorio::pintaBanda(QPainter& p, QPaintDevice* dispositivo, const BandaImpressa& b, int indiceCorpo,
                                 double y, int primeiraLinha, int linhas, int pagina)
{
    const double sx = dispositivo->logicalDpiX() / 25.4;
    const double sy = dispositivo->logicalDpiY() / 25.4;
    const double x0 = doc_.margem;
    // Later pieces of a memo band print only further memo lines; its rules, pictures and labels
    // appear once, with the first piece.
    const bool continuacao = primeiraLinha > 0;
    for (const ItemImpresso& i : b.itens) {
        // Item positions are relative to the left margin and the band's top; horizontal and
        // vertical resolution are applied separately because they may differ.
        const QRectF r((x0 + i.x) * sx, (y + i.y) * sy, i.largura * sx, i.altura * sy);
        switch (i.tipo) {
        case Item::Tipo::Linha: {
            if (continuacao)
                break;
            QPen caneta(Qt::black);
            caneta.setWidthF(0.25 * sx);
            p.setPen(caneta);
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left() + i.largura * sx, r.top()));
            break;
        }
        case Item::Tipo::Imagem: {
            if (continuacao)
                break;
            const QImage img = QImage::fromData(i.imagem);
            // Data that does not decode as a picture leaves its place empty.
            if (img.isNull())
                break;
            // Fits the picture into its box from the top left without distorting it: 200 x 100 in
            // a 40 x 40 box becomes 40 x 20.
            const QSizeF tamanho = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.topLeft(), tamanho), img);
            break;
        }
        case Item::Tipo::Memo: {
            p.setFont(fonte(i.fonte, dispositivo));
            p.setPen(Qt::black);
            // A body band's memo was wrapped by the layout and may run on over pages; a page header's or
            // footer's memo is wrapped here and printed whole on every page.
            const QFontMetricsF fm(fonte(i.fonte, dispositivo), dispositivo);
            const QStringList todas =
                indiceCorpo >= 0 ? linhasMemo_[size_t(indiceCorpo)] : quebra(i.texto, fm, i.largura * sx);
            const double alturaLinha = indiceCorpo >= 0 ? alturaLinha_ : fm.lineSpacing() / sy;
            if (indiceCorpo < 0)
                linhas = int(todas.size());
            for (int l = 0; l < linhas; ++l) {
                const QRectF rl(r.left(), (y + i.y + l * alturaLinha) * sy, r.width(), alturaLinha * sy);
                p.drawText(rl, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, todas.value(primeiraLinha + l));
            }
            break;
        }
        default: {
            if (continuacao)
                break;
            // The page total is final here, since the layout is complete before the first page is
            // painted.
            const QString texto = i.tipo == Item::Tipo::Pagina ? TextoPagina(pagina, int(paginas_.size())) : i.texto;
            if (texto.isEmpty())
                break;
            p.setFont(fonte(i.fonte, dispositivo));
            p.setPen(Qt::black);
            const Qt::Alignment a = i.alinhamento == Alinhamento::Direita  ? Qt::AlignRight
                                    : i.alinhamento == Alinhamento::Centro ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft;
            p.drawText(r, int(a | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip), texto);
        }
        }
    }
}

void PintorRelatorio::pintaPagina(QPainter& p, QPaintDevice* dispositivo, int indice)
{
    pintaBanda(p, dispositivo, doc_.cabecalho, -1, doc_.margem, 0, 0, indice + 1);
    for (const Pedaco& k : paginas_[size_t(indice)].pedacos)
        pintaBanda(p, dispositivo, doc_.corpo[k.banda], int(k.banda), k.y, k.primeiraLinha, k.linhas, indice + 1);
    // The footer starts where diagrama ends the body: a page of 297 mm with a margin of 10 and a
    // footer of 8 puts it at 279.
    pintaBanda(p, dispositivo, doc_.rodape, -1, doc_.alturaPagina - doc_.margem - doc_.rodape.altura, 0, 0, indice + 1);
}

void PintorRelatorio::imprime(QPrinter* impressora)
{
    // The document's own margin is added when painting, so the origin has to be the paper's corner
    // and the printer's margins zero.
    impressora->setFullPage(true);
    impressora->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // A name already set by the caller is kept.
    if (!impressora->docName().size())
        impressora->setDocName(doc_.titulo);
    diagrama(impressora);
    int de = 1, ate = int(paginas_.size());
    if (impressora->printRange() == QPrinter::PageRange && impressora->fromPage() > 0) {
        de = std::max(1, impressora->fromPage());
        // The range is cut to the pages that exist: 2 to 9 of a five-page report prints 2 to 5,
        // and a missing end means the last page. A start beyond the last page paints nothing.
        ate = std::min(ate, impressora->toPage() > 0 ? impressora->toPage() : ate);
    }
    QPainter p;
    if (!p.begin(impressora))
        throw Erro(QStringLiteral("Não foi possível iniciar a impressão"));
    for (int pg = de; pg <= ate; ++pg) {
        // begin() has already opened the first page, so newPage() belongs only between pages.
        if (pg > de)
            impressora->newPage();
        pintaPagina(p, impressora, pg - 1);
    }
    p.end();
}

void PintorRelatorio::gravaPdf(const QString& caminho)
{
    {
        // Opening the file first yields a system error text for the message. It also empties an
        // existing file, and the inner block closes it again before the writer opens the same
        // path.
        QFile teste(caminho);
        if (!teste.open(QIODevice::WriteOnly))
            throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, teste.errorString()));
    }
    QPdfWriter w(caminho);
    // The resolution and page layout must be set before diagrama, which measures with them.
    w.setResolution(300);
    w.setTitle(doc_.titulo);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    diagrama(&w);
    QPainter p;
    if (!p.begin(&w))
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1").arg(caminho));
    for (int pg = 0; pg < int(paginas_.size()); ++pg) {
        if (pg > 0)
            w.newPage();
        pintaPagina(p, &w, pg);
    }
    p.end();
}

// A band whose memo runs over several pages is listed on each of them. A page number out of range
// gives an empty list.
std::vector<size_t> PintorRelatorio::bandasPagina(int pagina) const
{
    std::vector<size_t> bandas;
    if (pagina < 1 || pagina > int(paginas_.size()))
        return bandas;
    for (const Pedaco& k : paginas_[size_t(pagina - 1)].pedacos)
        bandas.push_back(k.banda);
    return bandas;
}

QImage PintorRelatorio::imagemPagina(int pagina, int dpi)
{
    const int largura = int(std::lround(doc_.larguraPagina / 25.4 * dpi));
    const int altura = int(std::lround(doc_.alturaPagina / 25.4 * dpi));
    QImage img(largura, altura, QImage::Format_RGB32);
    const int dpm = int(std::lround(dpi / 0.0254));
    // The image's logical resolution comes from these values, and both layout and painting read
    // it: 96 dpi is stored as 3780 dots per metre. They must be set before diagrama.
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    diagrama(&img);
    // A page that does not exist comes back as a blank white sheet, but the new layout stays, so
    // the page count can be read afterwards.
    if (pagina < 1 || pagina > int(paginas_.size()))
        return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    pintaPagina(p, &img, pagina - 1);
    return img;
}

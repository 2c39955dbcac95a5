/*
 * Turns label printer text into pictures: the bytes are cut into commands, the commands of one
 * label are kept until it ends, and then they are replayed in order against a painter. During the
 * replay the position, font, barcode, box and block commands fill in a pending field; ^FS, or the
 * end of the label, draws it, records what it covers and clears it. Label-wide settings such as
 * the home point, default font and bar module live beside that field and restart with ^XA, while
 * the character set carries over. Unknown commands and undrawable barcodes go into the result's
 * lists, not into exceptions.
 */
#include "labels/core/DesenhoZpl.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStringDecoder>
#include <QTransform>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <zint.h>

namespace
{

// A mistyped ^PW or ^LL must not exhaust memory: a side is cut to 8000 dots and the label to 16 million dots
// (a 4x6-inch label at 600 dpi has 8.6 million).
constexpr int kMaxPontos = 8000;
// Both limits are needed: 8000 x 8000 passes the side limit but makes 64 million dots, so
// fecharEtiqueta shortens such a label to 16,000,000 / 8000 = 2000 dots.
constexpr qint64 kMaxArea = 16'000'000;

// Commands that change how the printer runs, not what the label looks like.
const QSet<QString>& comandosSemDesenho()
{
    static const QSet<QString> s = {QStringLiteral("^FX"), QStringLiteral("^PQ"), QStringLiteral("^PR"),
                                    QStringLiteral("^MD"), QStringLiteral("~SD"), QStringLiteral("^MM"),
                                    QStringLiteral("^MN"), QStringLiteral("^MT"), QStringLiteral("^PM")};
    return s;
}

// A parameter that is missing, empty or not a number gives padrao, so a caller passes the current
// setting to leave it unchanged. Decimals round to the nearest dot: "12.6" gives 13.
int inteiro(const QStringList& p, int i, int padrao)
{
    if (i >= p.size())
        return padrao;
    bool ok = false;
    const double v = p[i].trimmed().toDouble(&ok);
    return ok ? int(std::lround(v)) : padrao;
}

QChar letra(const QStringList& p, int i, QChar padrao)
{
    if (i >= p.size() || p[i].trimmed().isEmpty())
        return padrao;
    return p[i].trimmed().at(0).toUpper();
}

// ^CI: 0 to 13 are the code page 850 sets (their national substitutions are not drawn), 27 Windows-1252, 28 UTF-8.
const char* codificacaoCi(int ci)
{
    // A null result marks a set that is not drawn; definirCi tests for it and falls back to 0, so
    // ci_ holds a number that has a name here and textoDoCampo can use it without a test.
    if (ci >= 0 && ci <= 13)
        return "IBM850";
    switch (ci) {
    case 27:
        return "windows-1252";
    case 28:
        return "UTF-8";
    case 29:
        return "UTF-16BE";
    case 30:
        return "UTF-16LE";
    case 31:
        return "windows-1250";
    case 33:
        return "windows-1251";
    case 34:
        return "windows-1253";
    case 35:
        return "windows-1254";
    default:
        return nullptr;
    }
}

struct Fonte {
    QChar nome = u'A';
    int altura = 9, largura = 5;
};

// The field being built. Commands fill it in until desenharCampo replaces it with a fresh Campo,
// so these defaults are what a field gets when a command is left out.
struct Campo {
    QPoint origem;
    bool tipografico = false; // ^FT: the origin is the baseline (text) or the foot of the bars (barcode)
    bool temFonte = false;
    Fonte fonte;
    QChar orientacao = u'N';
    enum { Texto, Barras, Caixa } tipo = Texto;
    // ^BC
    int alturaBarras = 0;
    bool interpretacao = true, interpretacaoAcima = false;
    QChar modoBarras = u'N';
    // ^GB
    int caixaL = 1, caixaA = 1, espessura = 1, arredondamento = 0;
    bool caixaBranca = false;
    // ^FB
    bool bloco = false;
    int blocoLargura = 0, blocoLinhas = 1, blocoEspaco = 0;
    QChar blocoJustifica = u'L';
    bool reverso = false;
    bool hex = false;
    char indicadorHex = '_';
    QByteArray dados;
    bool temDados = false;
};

class Desenhista
{
public:
    Desenhista(int dpi, DesenhoZpl& saida) : dpi_(dpi), saida_(saida) {}

    // Splits the text into code, font letter and argument: "^FO50,60" gives "^FO" and "50,60";
    // "^A0N,30,20" gives "^A", font '0' and "N,30,20". Codes are put in upper case, so "^fo" works
    // too.
    void executar(const QByteArray& zpl)
    {
        int i = 0;
        const int n = zpl.size();
        while (i < n) {
            const char c = zpl[i];
            if (c != '^' && c != '~') {
                ++i; // line breaks and stray text between commands
                continue;
            }
            if (i + 1 >= n)
                break;
            // Two-letter commands, except ^A whose third letter names the font.
            const char c1 = char(std::toupper(uchar(zpl[i + 1])));
            QString codigo = QString(QLatin1Char(c)) + QLatin1Char(c1);
            int j = i + 2;
            QChar fonteComando;
            if (c == '^' && c1 == 'A') {
                if (j < n)
                    fonteComando = QLatin1Char(char(std::toupper(uchar(zpl[j++]))));
            } else if (j < n) {
                codigo += QLatin1Char(char(std::toupper(uchar(zpl[j++]))));
            }
            // Field data runs to the next caret; parameters to the next command prefix.
            const bool dadosCampo =
                codigo == QLatin1String("^FD") || codigo == QLatin1String("^FV") || codigo == QLatin1String("^FX");
            // A tilde inside field data is ordinary text, so "^FDa~b" keeps "a~b"; elsewhere it
            // starts the next command.
            int fim = j;
            while (fim < n && zpl[fim] != '^' && (dadosCampo || zpl[fim] != '~'))
                ++fim;
            QByteArray argumento = zpl.mid(j, fim - j);
            argumento.replace('\r', QByteArray()).replace('\n', QByteArray());
            comando(codigo, fonteComando, argumento);
            i = fim;
        }
        if (aberta_)
            fecharEtiqueta();
    }

private:
    int dpi_;
    DesenhoZpl& saida_;
    int ci_ = 0; // the printer keeps its character set from one label to the next
    bool aberta_ = false;
    EtiquetaDesenhada atual_;
    std::unique_ptr<QPainter> pintor_;
    int largura_ = 0, comprimento_ = 0;
    QPoint home_;
    Fonte fontePadrao_;
    QChar orientacaoPadrao_ = u'N';
    int moduloBarras_ = 2, alturaBarrasPadrao_ = 10;
    bool reversoEtiqueta_ = false;
    Campo campo_;

    void desconhecido(const QString& codigo)
    {
        if (!saida_.comandosDesconhecidos.contains(codigo))
            saida_.comandosDesconhecidos << codigo;
    }

    // All settings but ci_ start afresh here, so none of them leaks from one label into the next.
    // At 203 dpi the default size is 812 x 1218 dots.
    void abrirEtiqueta()
    {
        aberta_ = true;
        atual_ = {};
        largura_ = 4 * dpi_;
        comprimento_ = 6 * dpi_;
        home_ = {};
        fontePadrao_ = {};
        orientacaoPadrao_ = u'N';
        moduloBarras_ = 2;
        alturaBarrasPadrao_ = 10;
        reversoEtiqueta_ = false;
        campo_ = {};
        comandos_.clear();
    }

    // The label's commands are kept until ^XZ, since ^PW and ^LL may come after the first fields.
    struct Registro {
        QString codigo;
        QChar fonte;
        QByteArray argumento;
    };
    QList<Registro> comandos_;

    // Size commands act at once, so the last ^PW and ^LL decide the picture that fecharEtiqueta
    // creates; the rest waits in comandos_. A second ^XA without ^XZ first draws the label already
    // open.
    void comando(const QString& codigo, QChar fonte, const QByteArray& argumento)
    {
        if (codigo == QLatin1String("^XA")) {
            if (aberta_)
                fecharEtiqueta();
            abrirEtiqueta();
            return;
        }
        if (codigo == QLatin1String("^XZ")) {
            if (aberta_)
                fecharEtiqueta();
            return;
        }
        if (!aberta_) {
            // Outside a label only the character set and the printer's own settings mean anything.
            if (codigo == QLatin1String("^CI"))
                definirCi(argumento);
            else if (!comandosSemDesenho().contains(codigo))
                desconhecido(codigo);
            return;
        }
        // Latin-1 maps each byte to one character, so this split works whatever the label's
        // character set; the raw bytes are what is kept, for textoDoCampo to decode later.
        const QStringList p = QString::fromLatin1(argumento).split(u',');
        if (codigo == QLatin1String("^PW"))
            largura_ = std::clamp(inteiro(p, 0, largura_), 1, kMaxPontos);
        else if (codigo == QLatin1String("^LL"))
            comprimento_ = std::clamp(inteiro(p, 0, comprimento_), 1, kMaxPontos);
        else
            comandos_.append({codigo, fonte, argumento});
    }

    // Called at once outside a label but during the replay inside one, which keeps the set in step
    // with the fields around it.
    void definirCi(const QByteArray& argumento)
    {
        const int ci = inteiro(QString::fromLatin1(argumento).split(u','), 0, 0);
        if (!codificacaoCi(ci)) {
            saida_.avisos << QStringLiteral("^CI%1: conjunto de caracteres não desenhado (usado o 0)").arg(ci);
            ci_ = 0;
        } else {
            ci_ = ci;
        }
    }

    void fecharEtiqueta()
    {
        aberta_ = false;
        if (qint64(largura_) * comprimento_ > kMaxArea) {
            comprimento_ = int(kMaxArea / largura_);
            saida_.avisos << QStringLiteral("etiqueta cortada em %1 x %2 pontos").arg(largura_).arg(comprimento_);
        }
        QImage imagem(largura_, comprimento_, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        const int dpm = int(std::lround(dpi_ / 0.0254));
        imagem.setDotsPerMeterX(dpm);
        imagem.setDotsPerMeterY(dpm);
        atual_.imagem = imagem;
        pintor_ = std::make_unique<QPainter>(&atual_.imagem);
        pintor_->setRenderHint(QPainter::Antialiasing, false);
        pintor_->setRenderHint(QPainter::TextAntialiasing, true);
        for (const Registro& r : std::as_const(comandos_))
            aplicar(r.codigo, r.fonte, r.argumento);
        if (campo_.temDados || campo_.tipo == Campo::Caixa)
            desenharCampo(); // a field left without ^FS is printed by ^XZ
        // The painter must finish before the picture is copied into the result, since it draws on
        // atual_.imagem.
        pintor_.reset();
        saida_.etiquetas << atual_;
        comandos_.clear();
    }

    void aplicar(const QString& codigo, QChar fonte, const QByteArray& argumento)
    {
        const QStringList p = QString::fromLatin1(argumento).split(u',');
        if (codigo == QLatin1String("^FO") || codigo == QLatin1String("^FT")) {
            // The home point is added as the field is placed, so a later ^LH does not move it:
            // with ^LH10,20 in force, ^FO50,60 gives (60, 80).
            campo_.origem = home_ + QPoint(inteiro(p, 0, 0), inteiro(p, 1, 0));
            campo_.tipografico = codigo == QLatin1String("^FT");
        } else if (codigo == QLatin1String("^LH")) {
            home_ = QPoint(inteiro(p, 0, 0), inteiro(p, 1, 0));
        } else if (codigo == QLatin1String("^A")) {
            // A height given without a width sets both: "^A0N,30" gives 30 x 30, while "^A0N"
            // keeps the size in force, that of an earlier ^A in the field or else the ^CF one.
            Fonte f = campo_.temFonte ? campo_.fonte : fontePadrao_;
            f.nome = fonte.isNull() ? u'0' : fonte;
            campo_.orientacao = letra(p, 0, orientacaoPadrao_);
            f.altura = inteiro(p, 1, f.altura);
            f.largura = inteiro(p, 2, p.size() > 1 ? f.altura : f.largura);
            campo_.fonte = f;
            campo_.temFonte = true;
        } else if (codigo == QLatin1String("^CF")) {
            fontePadrao_.nome = letra(p, 0, fontePadrao_.nome);
            fontePadrao_.altura = inteiro(p, 1, fontePadrao_.altura);
            fontePadrao_.largura = inteiro(p, 2, p.size() > 1 ? fontePadrao_.altura : fontePadrao_.largura);
        } else if (codigo == QLatin1String("^FW")) {
            orientacaoPadrao_ = letra(p, 0, orientacaoPadrao_);
        } else if (codigo == QLatin1String("^CI")) {
            definirCi(argumento);
        } else if (codigo == QLatin1String("^BY")) {
            moduloBarras_ = std::clamp(inteiro(p, 0, moduloBarras_), 1, 10);
            alturaBarrasPadrao_ = std::max(1, inteiro(p, 2, alturaBarrasPadrao_));
        } else if (codigo == QLatin1String("^BC")) {
            // The height falls back to the ^BY in force now, but the module is read when the field
            // is drawn, so a ^BY between ^BC and ^FS still changes the bar width.
            campo_.tipo = Campo::Barras;
            campo_.orientacao = letra(p, 0, orientacaoPadrao_);
            campo_.alturaBarras = std::max(1, inteiro(p, 1, alturaBarrasPadrao_));
            campo_.interpretacao = letra(p, 2, u'Y') == u'Y';
            campo_.interpretacaoAcima = letra(p, 3, u'N') == u'Y';
            campo_.modoBarras = letra(p, 5, u'N');
        } else if (codigo == QLatin1String("^GB")) {
            // Neither side may be thinner than the line, which is how rules are drawn:
            // "^GB200,0,4" becomes a solid 200 x 4 bar.
            campo_.tipo = Campo::Caixa;
            campo_.espessura = std::max(1, inteiro(p, 2, 1));
            campo_.caixaL = std::max(campo_.espessura, inteiro(p, 0, campo_.espessura));
            campo_.caixaA = std::max(campo_.espessura, inteiro(p, 1, campo_.espessura));
            campo_.caixaBranca = letra(p, 3, u'B') == u'W';
            campo_.arredondamento = std::clamp(inteiro(p, 4, 0), 0, 8);
        } else if (codigo == QLatin1String("^FB")) {
            campo_.bloco = true;
            campo_.blocoLargura = std::max(0, inteiro(p, 0, 0));
            campo_.blocoLinhas = std::clamp(inteiro(p, 1, 1), 1, 9999);
            campo_.blocoEspaco = inteiro(p, 2, 0);
            campo_.blocoJustifica = letra(p, 3, u'L');
        } else if (codigo == QLatin1String("^FR")) {
            campo_.reverso = true;
        } else if (codigo == QLatin1String("^LR")) {
            reversoEtiqueta_ = letra(p, 0, u'N') == u'Y';
        } else if (codigo == QLatin1String("^FH")) {
            campo_.hex = true;
            const QByteArray a = argumento.trimmed();
            campo_.indicadorHex = a.isEmpty() ? '_' : a.at(0);
        } else if (codigo == QLatin1String("^FD") || codigo == QLatin1String("^FV")) {
            // Appended rather than assigned, so several ^FD or ^FV before one ^FS join into one
            // text.
            campo_.dados += argumento;
            campo_.temDados = true;
        } else if (codigo == QLatin1String("^FS")) {
            desenharCampo();
        } else if (!comandosSemDesenho().contains(codigo)) {
            desconhecido(codigo);
        }
    }

    // Hex escapes are undone on the bytes, before decoding, so one character may be spelled by
    // several of them: with ^CI28, "_C3_A9" becomes the two bytes of "é". An indicator without two
    // characters after it stays as written, as in "50_".
    QString textoDoCampo() const
    {
        QByteArray bytes = campo_.dados;
        if (campo_.hex) {
            QByteArray d;
            for (int i = 0; i < bytes.size(); ++i) {
                if (bytes[i] == campo_.indicadorHex && i + 2 < bytes.size()) {
                    bool ok = false;
                    const int v = bytes.mid(i + 1, 2).toInt(&ok, 16);
                    if (ok) {
                        d += char(v);
                        i += 2;
                        continue;
                    }
                }
                d += bytes[i];
            }
            bytes = d;
        }
        QStringDecoder decodificador(codificacaoCi(ci_));
        return decodificador(bytes);
    }

    // Maps the field's own frame (0,0 at its top left, size w x h, unrotated) onto the label.
    QTransform posicao(QPoint topoEsquerdo, QChar orientacao, qreal w, qreal h) const
    {
        QTransform t;
        t.translate(topoEsquerdo.x(), topoEsquerdo.y());
        if (orientacao == u'R') {
            t.translate(h, 0);
            t.rotate(90);
        } else if (orientacao == u'I') {
            t.translate(w, h);
            t.rotate(180);
        } else if (orientacao == u'B') {
            t.translate(0, w);
            t.rotate(270);
        }
        return t;
    }

    // Must run before desenharCampo clears campo_, whose origem it copies. The rectangle is taken
    // after turning and widened to whole dots; for ^FT the origin need not be its corner.
    void registrar(CampoDesenhado::Tipo tipo, const QString& texto, const QTransform& t, const QRectF& local)
    {
        CampoDesenhado c;
        c.tipo = tipo;
        c.texto = texto;
        c.origem = campo_.origem;
        c.retangulo = t.mapRect(local).toAlignedRect();
        atual_.campos << c;
    }

    // Changes brush, pen and composition mode, so callers wrap it in save and restore to keep a
    // reversed field from affecting the next. Difference with white gives 255 minus the dot: black
    // turns white and white turns black. branca has no effect on a reversed field.
    void preparaTinta(bool branca)
    {
        if (campo_.reverso || reversoEtiqueta_) {
            // Reverse print: each dot of the field turns the label's dot over.
            pintor_->setCompositionMode(QPainter::CompositionMode_Difference);
            pintor_->setBrush(Qt::white);
            pintor_->setPen(Qt::white);
        } else {
            pintor_->setCompositionMode(QPainter::CompositionMode_SourceOver);
            pintor_->setBrush(branca ? Qt::white : Qt::black);
            pintor_->setPen(branca ? Qt::white : Qt::black);
        }
    }

    // Measures at 100 pixels, then scales: if ascent plus descent came to 125 there, a 50-dot
    // height would give 40 pixels. The caller applies escalaX as a horizontal painter scale: a 30
    // x 30 font gives 0.8, one 30 high and 15 wide gives 0.4.
    QFont fonteQt(const Fonte& f, qreal* escalaX, qreal* ascendente) const
    {
        // The printer's scalable font is a bold condensed sans serif: a bold sans drawn narrower stands for it,
        // sized so that its ascent and descent fill the field's height in dots.
        QFont q(QStringLiteral("DejaVu Sans"));
        q.setBold(true);
        q.setPixelSize(100);
        const QFontMetricsF m(q);
        const qreal altura = std::max(1, f.altura);
        const int px = std::max(1, int(std::lround(altura * 100.0 / (m.ascent() + m.descent()))));
        q.setPixelSize(px);
        const QFontMetricsF mf(q);
        *ascendente = mf.ascent();
        *escalaX = 0.8 * qreal(std::max(1, f.largura)) / altura;
        return q;
    }

    // The type set by ^BC or ^GB decides, so a box ignores field data. The reset runs whether or
    // not something was drawn, so a bare ^FS also discards pending settings.
    void desenharCampo()
    {
        if (campo_.tipo == Campo::Caixa)
            desenharCaixa();
        else if (campo_.tipo == Campo::Barras)
            desenharBarras();
        else if (campo_.temDados)
            desenharTexto();
        // Settings of one field end with it.
        campo_ = {};
    }

    void desenharCaixa()
    {
        const qreal w = campo_.caixaL, h = campo_.caixaA, e = campo_.espessura;
        // Grades 0 to 8 reach up to half the shorter side: a 100 x 60 box has a radius of 15 at
        // grade 4 and 30 at grade 8.
        const qreal raio = campo_.arredondamento * std::min(w, h) / 16.0;
        QPainterPath caminho;
        caminho.addRoundedRect(QRectF(0, 0, w, h), raio, raio);
        // There is a hole when room is left inside the lines: 100 x 60 with thickness 4 leaves 92
        // x 52, while 200 x 4 stays solid.
        if (w > 2 * e && h > 2 * e)
            caminho.addRoundedRect(QRectF(e, e, w - 2 * e, h - 2 * e), std::max<qreal>(0, raio - e),
                                   std::max<qreal>(0, raio - e));
        // With the odd-even rule the inner rectangle cuts a hole in the outer one instead of being
        // filled too.
        caminho.setFillRule(Qt::OddEvenFill);
        const QPoint topo = campo_.tipografico ? campo_.origem - QPoint(0, int(h)) : campo_.origem;
        const QTransform t = posicao(topo, u'N', w, h);
        pintor_->save();
        pintor_->setTransform(t);
        preparaTinta(campo_.caixaBranca);
        pintor_->setPen(Qt::NoPen);
        pintor_->drawPath(caminho);
        pintor_->restore();
        registrar(CampoDesenhado::Caixa, {}, t, QRectF(0, 0, w, h));
    }

    // Widths are measured before the horizontal scale, so the limit is divided by it: 300 dots at
    // 0.6 allow 500. "\&" forces a break, and a block width of 0 leaves lines practically
    // unlimited.
    QStringList linhasDoBloco(const QString& texto, const QFontMetricsF& m, qreal escalaX) const
    {
        QStringList linhas;
        const QStringList paragrafos = QString(texto).replace(QLatin1String("\\&"), QStringLiteral("\n")).split(u'\n');
        const qreal limite = campo_.blocoLargura > 0 ? campo_.blocoLargura / escalaX : 1e9;
        for (const QString& paragrafo : paragrafos) {
            QString linha;
            for (const QString& palavra : paragrafo.split(u' ')) {
                const QString tentativa = linha.isEmpty() ? palavra : linha + u' ' + palavra;
                // A word wider than the block is not split: an empty line takes it whole.
                if (!linha.isEmpty() && m.horizontalAdvance(tentativa) > limite) {
                    linhas << linha;
                    linha = palavra;
                } else {
                    linha = tentativa;
                }
            }
            linhas << linha;
        }
        // Text beyond the block's last line is printed over that line by the printer; here it is cut there.
        while (linhas.size() > campo_.blocoLinhas) {
            linhas[campo_.blocoLinhas - 1] += u' ' + linhas.takeLast();
        }
        return linhas;
    }

    void desenharTexto()
    {
        const Fonte f = campo_.temFonte ? campo_.fonte : fontePadrao_;
        if (!campo_.temFonte)
            campo_.orientacao = orientacaoPadrao_;
        qreal escalaX = 1, ascendente = 0;
        const QFont fonte = fonteQt(f, &escalaX, &ascendente);
        const QFontMetricsF m(fonte);
        const QString texto = textoDoCampo();
        const qreal alturaLinha = f.altura;
        QStringList linhas;
        qreal largura = 0;
        if (campo_.bloco) {
            linhas = linhasDoBloco(texto, m, escalaX);
            largura = campo_.blocoLargura;
        } else {
            linhas << texto;
            largura = m.horizontalAdvance(texto) * escalaX;
        }
        const qreal altura =
            campo_.bloco ? linhas.size() * alturaLinha + (linhas.size() - 1) * campo_.blocoEspaco : alturaLinha;
        // ^FT names the baseline of the (last) line.
        QPoint topo = campo_.origem;
        // Raised so that the last baseline falls on the origin: three 30-dot lines with ascent 24
        // and no extra spacing are 90 high, so the top goes up 90 - 30 + 24 = 84, which equals the
        // last line's y of 2 x 30 + 24.
        if (campo_.tipografico)
            topo -= QPoint(0, int(std::lround(altura - alturaLinha + ascendente)));
        const QTransform t = posicao(topo, campo_.orientacao, largura, altura);
        pintor_->save();
        pintor_->setTransform(t);
        pintor_->setFont(fonte);
        preparaTinta(false);
        for (int i = 0; i < linhas.size(); ++i) {
            const qreal w = m.horizontalAdvance(linhas[i]) * escalaX;
            qreal x = 0;
            if (campo_.bloco && campo_.blocoJustifica == u'C')
                x = (largura - w) / 2;
            else if (campo_.bloco && campo_.blocoJustifica == u'R')
                x = largura - w;
            const qreal y = i * (alturaLinha + campo_.blocoEspaco) + ascendente;
            // Shift and scale belong to one line; without this save they would add up from line to
            // line.
            pintor_->save();
            pintor_->translate(x, y);
            pintor_->scale(escalaX, 1);
            pintor_->drawText(QPointF(0, 0), linhas[i]);
            pintor_->restore();
        }
        pintor_->restore();
        registrar(CampoDesenhado::Texto, texto, t, QRectF(0, 0, largura, altura));
    }

    // Code 128 through libzint. Mode N starts in subset B as the printer does unless the data names a subset
    // (">;" C, ">:" B, ">9" A); other modes let the encoder choose. The invocation codes are not printed.
    void desenharBarras()
    {
        QString dados = textoDoCampo();
        // ">:AB>5123" leaves "AB123" with subsetNomeado set. ">0" stands for a literal '>', and a
        // '>' at the end or before a character not handled here stays in the data.
        bool subsetNomeado = false;
        QString limpo;
        for (int i = 0; i < dados.size(); ++i) {
            if (dados[i] == u'>' && i + 1 < dados.size()) {
                const QChar c = dados[i + 1];
                if (c == u'0') {
                    limpo += u'>';
                    ++i;
                    continue;
                }
                if (QStringLiteral(";:956 78").contains(c) && c != u' ') {
                    subsetNomeado = true;
                    ++i;
                    continue;
                }
            }
            limpo += dados[i];
        }
        dados = limpo;
        // toLatin1 below would replace such characters and the bars would carry other data, so the
        // field is left out with a warning.
        for (const QChar c : std::as_const(dados))
            if (c.unicode() > 0xFF) {
                saida_.avisos << QStringLiteral("^BC \"%1\": caractere fora do Code 128").arg(dados);
                return;
            }
        struct Apaga {
            void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
        };
        std::unique_ptr<zint_symbol, Apaga> simbolo(ZBarcode_Create());
        simbolo->symbology = (campo_.modoBarras == u'N' && !subsetNomeado) ? BARCODE_CODE128B : BARCODE_CODE128;
        simbolo->input_mode = DATA_MODE;
        const QByteArray bytes = dados.toLatin1();
        const int r = ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                      int(bytes.size()));
        // Results below ZINT_ERROR are warnings, and their symbol is still drawn. On an error no
        // field is recorded; the reason goes to avisos.
        if (r >= ZINT_ERROR || simbolo->width <= 0) {
            saida_.avisos << QStringLiteral("^BC \"%1\": %2").arg(dados, QString::fromLatin1(simbolo->errtxt));
            return;
        }
        const int modulo = moduloBarras_;
        const qreal larguraBarras = qreal(simbolo->width) * modulo;
        const qreal alturaBarras = campo_.alturaBarras;
        Fonte fi;
        fi.altura = std::max(12, 9 * modulo);
        fi.largura = fi.altura;
        qreal escalaX = 1, ascendente = 0;
        const QFont fonte = fonteQt(fi, &escalaX, &ascendente);
        // With a module of 2 the text is max(12, 18) = 18 dots high plus a gap of one module, so
        // bars of 100 make a field of 120.
        const qreal alturaTexto = campo_.interpretacao ? fi.altura + modulo : 0;
        const qreal topoBarras = campo_.interpretacaoAcima ? alturaTexto : 0;
        const qreal altura = alturaBarras + alturaTexto;
        QPoint topo = campo_.origem;
        if (campo_.tipografico)
            topo -= QPoint(0, int(alturaBarras + topoBarras));
        const QTransform t = posicao(topo, campo_.orientacao, larguraBarras, altura);
        pintor_->save();
        pintor_->setTransform(t);
        preparaTinta(false);
        pintor_->setPen(Qt::NoPen);
        int inicio = -1;
        for (int x = 0; x <= simbolo->width; ++x) {
            // Modules are packed eight to a byte, lowest bit first: x 10 is bit 2 of byte 1. The
            // loop runs one step past the last module, where preto is false, so that a bar
            // touching the right edge is closed and drawn too.
            const bool preto = x < simbolo->width && ((simbolo->encoded_data[0][x >> 3] >> (x & 7)) & 1);
            if (preto && inicio < 0)
                inicio = x;
            if (!preto && inicio >= 0) {
                pintor_->drawRect(QRectF(inicio * modulo, topoBarras, (x - inicio) * modulo, alturaBarras));
                inicio = -1;
            }
        }
        if (campo_.interpretacao) {
            const QFontMetricsF m(fonte);
            const qreal w = m.horizontalAdvance(dados) * escalaX;
            const qreal y = campo_.interpretacaoAcima ? ascendente : alturaBarras + modulo + ascendente;
            pintor_->setFont(fonte);
            // The bars were drawn without a pen, and text needs one.
            preparaTinta(false);
            pintor_->translate((larguraBarras - w) / 2, y);
            pintor_->scale(escalaX, 1);
            pintor_->drawText(QPointF(0, 0), dados);
        }
        pintor_->restore();
        registrar(CampoDesenhado::CodigoBarras, dados, t, QRectF(0, 0, larguraBarras, altura));
    }
};

} // namespace

// A resolution of zero or less counts as 203. The character set begins at 0 in each call, since
// the drawing object is new.
DesenhoZpl desenharZpl(const QByteArray& zpl, int dpi)
{
    DesenhoZpl saida;
    Desenhista d(dpi > 0 ? dpi : 203, saida);
    d.executar(zpl);
    return saida;
}

int dpiDaResolucao(const QString& codigo)
{
    const QString c = codigo.trimmed();
    if (c == QLatin1String("2"))
        return 300;
    if (c == QLatin1String("3"))
        return 600;
    return 203;
}

/*
 * Builds the printed summary of one production order's weighings, either listing each weight or
 * giving totals only. abrir stores the parameters and opens the query of the chosen layout; gerar
 * then assembles a fresh band definition and passes it with that query to Gera. In the analytic
 * layout, band callbacks run further queries with the current row's keys, and the detail band
 * leaves the quality subtotal in SubTotalPeca and SubTotalPeso for the quality footer. In the
 * synthetic layout the main query is already aggregated and the totals sum its columns. abrir must
 * therefore run before gerar, with the same tipo.
 */
#include "weighing/core/RelatorioPesagem.h"

#include "platform/Query.h"

#include <QCoreApplication>
#include <cmath>
#include <tuple>

using namespace Relatorio;

namespace
{

// The helpers in this namespace are not class members, so they have no inherited tr and name the
// translation context themselves. Changing the context string would detach their captions from the
// existing translations.
QString tr(const char* texto)
{
    return QCoreApplication::translate("RelatorioPesagem", texto);
}

// Columns both main queries share. The quality is 0 throughout when the break is off; a weighing without
// quality keeps a null one when it is on.
const char* const kColunasComuns =
    "       ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.QUANTIDADE, ORDP.PLACA,\n"
    "       ORDP.NUMERO_CERTIFICADO, PROD.CODIGO_PRODUTO, PROD.DESCRICAO AS DESCRICAO_PRODUTO,\n"
    "       PROC.DESCRICAO AS DESCRICAO_PROCEDENCIA, ESPG.DESCRICAO AS DESCRICAO_ESPECIE_GADO,\n"
    "       CASE WHEN P.QUEBRA = 1 THEN QUAL.ID_QUALIDADE_CARCACA ELSE 0 END AS ID_QUALIDADE_CARCACA,\n"
    "       CASE WHEN P.QUEBRA = 1 THEN QUAL.DESCRICAO END AS DESCRICAO_QUALIDADE_CARCACA,\n"
    "       PESD.ID_ESPECIE_GADO,\n"
    "       CASE WHEN P.QUEBRA = 1 THEN PESD.ID_QUALIDADE_CARCACA ELSE 0 END AS ID_QUALIDADE_CARCACA_1,\n"
    "       ORDP.DATA AS DATA,\n"
    "       CASE WHEN PESD.ID_ESPECIE_GADO IS NULL THEN 1 ELSE 0 END AS SEM_ESPECIE,\n"
    "       CASE WHEN P.QUEBRA = 1 AND PESD.ID_QUALIDADE_CARCACA IS NULL THEN 1 ELSE 0 END AS SEM_QUALIDADE";

// The one-row subquery P turns the quality-break parameter into a column, so the CASE expressions
// can repeat it while it is bound only once. The LEFT JOINs keep weighings without species or
// quality; the inner joins drop a weighing whose product, order or origin row is not found.
// Company and date are tested on the order, not on the weighing.
const char* const kOrigem =
    "  FROM VALTA_PEC.PESAGEM_DESOSSA PESD\n"
    "  JOIN VALTA_VEN.PRODUTO PROD ON PESD.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO\n"
    "  JOIN VALTA_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_ORDEM_PRODUCAO = PESD.ID_ORDEM_PRODUCAO\n"
    "  JOIN VALTA_PCP.PROCEDENCIA PROC ON ORDP.ID_PROCEDENCIA = PROC.ID_PROCEDENCIA\n"
    "  LEFT JOIN VALTA_PEC.ESPECIE_GADO ESPG ON PESD.ID_ESPECIE_GADO = ESPG.ID_ESPECIE_GADO\n"
    "  LEFT JOIN VALTA_PEC.QUALIDADE_CARCACA QUAL ON PESD.ID_QUALIDADE_CARCACA = QUAL.ID_QUALIDADE_CARCACA\n"
    "  CROSS JOIN (SELECT CAST(:QUEBRA_QUALIDADE AS INTEGER) AS QUEBRA FROM DUAL) P\n"
    " WHERE ORDP.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND ORDP.DATA = :DATA_DESOSSA\n"
    "   AND PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO";

// Weighings without species or quality come after the others on every engine.
const char* const kOrdem =
    " ORDER BY SEM_ESPECIE, PESD.ID_ESPECIE_GADO, PROD.CODIGO_PRODUTO, SEM_QUALIDADE, ID_QUALIDADE_CARCACA_1";

// Rounding instead of truncating matters because a decimal weight may have no exact double: a
// product that lands just under 12345 still gives 12345 g. A null value, such as the SUM over no
// rows, becomes 0.
qint64 gramas(const QVariant& kg)
{
    return std::llround(kg.toDouble() * 1000.0);
}

// The condition on a key column of Q_Peso and the sums: a null key selects the weighings without one.
QString condicao(const QString& coluna, const QString& parametro, const QVariant& valor)
{
    // In SQL a comparison with null is never true, hence IS NULL. That form has no placeholder, so
    // callers must bind the parameter only when the value is not null, by the same test as here.
    return valor.isNull() ? QStringLiteral(" AND %1 IS NULL").arg(coluna)
                          : QStringLiteral(" AND %1 = :%2").arg(coluna, parametro);
}

// Runs one of the aggregate statements built by somaProduto, somaEspecie and somaTotal. The
// arguments must match the text: a null especie means the SQL has no ESPECIE placeholder, and an
// invalid produto means it has neither SEQ_PRODUTO nor a TARA_TOTAL column.
SomaPesagens soma(const QString& sql, const QVariant& ordem, const QVariant& especie, const QVariant& produto)
{
    Query q;
    q.sql(sql);
    q.bind(QStringLiteral("ORDEM_PRODUCAO"), ordem);
    // A null species covers two cases: the IS NULL condition of condicao, and the order total,
    // which does not filter by species. Neither has a parameter to fill.
    if (!especie.isNull())
        q.bind(QStringLiteral("ESPECIE"), especie);
    // The test is isValid, not isNull: a null product that still carries a type is bound, because
    // the statement has the placeholder anyway.
    if (produto.isValid())
        q.bind(QStringLiteral("SEQ_PRODUTO"), produto);
    q.exec();
    SomaPesagens s;
    if (q.next()) {
        s.gramas = gramas(q.value(QStringLiteral("PESO")));
        s.pecas = q.value(QStringLiteral("QUANTIDADE")).toLongLong();
        // The tare column exists only in the product statement, and the piece count is the divisor
        // below, so both conditions are needed. Otherwise the average keeps its initial value.
        if (produto.isValid() && s.pecas > 0) {
            const qint64 tara = gramas(q.value(QStringLiteral("TARA_TOTAL")));
            // Doubling both terms adds half a divisor without leaving integers. With 5 g over 2
            // pieces, (10 + 2) / 4 gives 3, so 2.5 goes up; with 1000 g over 3 pieces, 2003 / 6
            // gives 333.
            s.taraMediaGramas = (2 * tara + s.pecas) / (2 * s.pecas); // rounded to the gram, half up
        }
    }
    q.finish();
    return s;
}

// Base of the text items: campo and linhaTotal go through it. A label created with empty text is a
// slot that a callback fills later, or that is turned into a field or sum, found again by its nome
// within the band.
Item rotulo(const QString& nome, const QString& texto, double x, double y, double largura, bool negrito = false,
            Alinhamento a = Alinhamento::Esquerda)
{
    Item i;
    i.nome = nome;
    i.texto = texto;
    i.x = x;
    i.y = y;
    i.largura = largura;
    i.fonte.negrito = negrito;
    i.alinhamento = a;
    return i;
}

// Starts as an empty label and is switched to a data field, so position and font are handled in
// one place. Mind the argument order: here the alignment comes before negrito, in rotulo after it.
Item campo(const QString& nome, const QString& campo, double x, double y, double largura, const QString& mascara = {},
           Alinhamento a = Alinhamento::Esquerda, bool negrito = false)
{
    Item i = rotulo(nome, {}, x, y, largura, negrito, a);
    i.tipo = Item::Tipo::Campo;
    i.campo = campo;
    i.mascara = mascara;
    return i;
}

// A horizontal rule 190 wide, the right edge that the header, footer and detail items also end at.
// It has no name, so it can't be looked up with item().
Item linha(double y)
{
    Item i;
    i.tipo = Item::Tipo::Linha;
    i.y = y;
    i.largura = 190;
    i.altura = 0;
    return i;
}

// A total line: its caption, then pieces and kilograms with their unit captions.
void linhaTotal(Banda& b, const QString& nomePecas, const QString& nomePeso, bool negrito)
{
    // The two value slots start empty, and their names are the contract with the caller, which
    // must look them up under the same names. The columns run from 64 to 133, which is why the
    // analytic footers place their extra items from 133 on. The y of 0.5 is fixed, so the summary
    // bands have to shift the items afterwards.
    b.adiciona(rotulo(nomePecas, {}, 64, 0.5, 22, negrito, Alinhamento::Direita));
    b.adiciona(rotulo(QStringLiteral("lblPecas"), tr("Peças"), 87, 0.5, 11));
    b.adiciona(rotulo(nomePeso, {}, 99, 0.5, 26, negrito, Alinhamento::Direita));
    b.adiciona(rotulo(QStringLiteral("lblKg"), tr("Kg"), 126, 0.5, 7));
}

// The species and product groups both layouts share: their keys, headers and the captions of their footers.
void gruposEspecieProduto(Definicao& d, size_t grupos, const QString& totalEspecie, const QString& totalProduto)
{
    // The full number of groups is set before any reference is taken, since a later resize could
    // move the elements and leave such references dangling. The count must be at least 2, as
    // indexes 0 and 1 are filled here. Species is the outer group and product the inner one, the
    // same order as in the queries' ORDER BY; otherwise a group would break more than once for the
    // same key.
    d.grupos.resize(grupos);
    Grupo& especie = d.grupos[0];
    especie.campo = QStringLiteral("ID_ESPECIE_GADO");
    especie.cabecalho.nome = QStringLiteral("ppGroupHeaderBand5");
    especie.cabecalho.tipo = TipoBanda::CabecalhoGrupo;
    especie.cabecalho.altura = 6;
    especie.cabecalho.adiciona(rotulo(QStringLiteral("lblEspecie"), tr("Espécie:"), 0, 1, 18, true));
    especie.cabecalho.adiciona(
        campo(QStringLiteral("dbEspecie"), QStringLiteral("DESCRICAO_ESPECIE_GADO"), 19, 1, 100, {}, {}, true));
    especie.rodape.nome = QStringLiteral("ppGroupFooterBand5");
    especie.rodape.tipo = TipoBanda::RodapeGrupo;
    especie.rodape.altura = 7;
    especie.rodape.adiciona(rotulo(QStringLiteral("lblTotalEspecie"), totalEspecie, 0, 0.5, 62, true));

    Grupo& produto = d.grupos[1];
    produto.campo = QStringLiteral("CODIGO_PRODUTO");
    produto.cabecalho.nome = QStringLiteral("ppGroupHeaderBand3");
    produto.cabecalho.tipo = TipoBanda::CabecalhoGrupo;
    produto.cabecalho.altura = 6;
    produto.cabecalho.adiciona(rotulo(QStringLiteral("lblProduto"), tr("Produto:"), 4, 1, 19, true));
    produto.cabecalho.adiciona(campo(QStringLiteral("dbCodigoProduto"), QStringLiteral("CODIGO_PRODUTO"), 24, 1, 20));
    produto.cabecalho.adiciona(
        campo(QStringLiteral("dbDescricaoProduto"), QStringLiteral("DESCRICAO_PRODUTO"), 45, 1, 145));
    produto.rodape.nome = QStringLiteral("ppGroupFooterBand3");
    produto.rodape.tipo = TipoBanda::RodapeGrupo;
    produto.rodape.altura = 6;
    produto.rodape.adiciona(rotulo(QStringLiteral("lblTotalProduto"), totalProduto, 4, 0.5, 58, true));
}

} // namespace

RelatorioPesagem::RelatorioPesagem(QObject* parent) : QObject(parent)
{
    // Both queries get this object as parent, so Qt's ownership frees them and the destructor has
    // nothing to delete.
    Q_Relatorio = new ConsultaSql(this);
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    // DISTINCT reduces the weighings to one row per combination of keys; the individual weights
    // are fetched later by pesos. With the break off the quality columns are constant, so the
    // qualities of a product fold into one row. The sort keys must stay in the column list,
    // because a DISTINCT query can't be ordered by an expression it does not select.
    Q_Relatorio->SQL = QString::fromLatin1("SELECT /*PRG# 5108*/ DISTINCT\n%1,\n       PESD.SEQUENCIAL_PRODUTO\n%2\n%3")
                           .arg(QLatin1String(kColunasComuns), QLatin1String(kOrigem), QLatin1String(kOrdem))
                           .split(u'\n');
    Q_RelatorioSintetico = new ConsultaSql(this);
    Q_RelatorioSintetico->setObjectName(QStringLiteral("Q_RelatorioSintetico"));
    // Here the database counts and adds the pieces. The quality CASE expressions of the column
    // list are repeated in GROUP BY, and the two must be changed together: grouping by the raw
    // quality would split a product into several rows even with the break off. SEM_ESPECIE needs
    // no entry of its own, as it depends only on the grouped species key.
    Q_RelatorioSintetico->SQL =
        QString::fromLatin1(
            "SELECT /*PRG# 5108*/\n%1,\n"
            "       ORDP.SEQUENCIAL_PRODUTO, COUNT(PESD.PESO) AS TOTAL_PECAS, SUM(PESD.PESO) AS TOTAL_PESO\n%2\n"
            " GROUP BY PESD.ID_ESPECIE_GADO, PROD.CODIGO_PRODUTO, PROD.DESCRICAO, ORDP.ID_ORDEM_PRODUCAO,\n"
            "          ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.QUANTIDADE, ORDP.PLACA, "
            "ORDP.SEQUENCIAL_PRODUTO,\n"
            "          PROC.DESCRICAO, ESPG.DESCRICAO,\n"
            "          CASE WHEN P.QUEBRA = 1 THEN QUAL.ID_QUALIDADE_CARCACA ELSE 0 END,\n"
            "          CASE WHEN P.QUEBRA = 1 THEN QUAL.DESCRICAO END,\n"
            "          CASE WHEN P.QUEBRA = 1 THEN PESD.ID_QUALIDADE_CARCACA ELSE 0 END,\n"
            "          CASE WHEN P.QUEBRA = 1 AND PESD.ID_QUALIDADE_CARCACA IS NULL THEN 1 ELSE 0 END,\n"
            "          ORDP.DATA, ORDP.NUMERO_CERTIFICADO\n%3")
            .arg(QLatin1String(kColunasComuns), QLatin1String(kOrigem), QLatin1String(kOrdem))
            .split(u'\n');
}

RelatorioPesagem::~RelatorioPesagem() = default;

// Returns false when the order has no weighings for that company and date, so the caller can tell
// there is nothing to print.
bool RelatorioPesagem::abrir(Tipo tipo, const ParametrosRelatorioPesagem& p)
{
    // Stored because the layouts are built later, in gerar, and must use the same quality break
    // the query was opened with.
    parametros_ = p;
    ConsultaSql* q = consulta(tipo);
    q->fechar();
    q->setParam(QStringLiteral("CODIGO_EMPRESA"), p.codigoEmpresa);
    q->setParam(QStringLiteral("ORDEM_PRODUCAO"), p.ordemProducao);
    // The query compares the order date for equality, so the parameter is midnight of the chosen
    // day. An order date holding a time of day, such as 08:00, would not match.
    q->setParam(QStringLiteral("DATA_DESOSSA"), QDateTime(p.dataDesossa, QTime(0, 0)));
    q->setParam(QStringLiteral("QUEBRA_QUALIDADE"), p.quebraQualidade ? 1 : 0);
    q->abrir();
    return !q->isEmpty();
}

// Closes both, since either may have been opened by an earlier abrir. After this, gerar needs a
// new abrir.
void RelatorioPesagem::fechar()
{
    Q_Relatorio->fechar();
    Q_RelatorioSintetico->fechar();
}

// Returns the weights behind one detail row, in grams and in weighing order, with the id settling
// equal numbers. The keys are those of the main query's row, so qualidade has three meanings: 0
// takes all qualities, null takes the weighings without one, and another value takes just that
// quality.
std::vector<qint64> RelatorioPesagem::pesos(const QVariant& ordem, const QVariant& qualidade, const QVariant& especie,
                                            const QVariant& produto)
{
    // The null test must come first, because a null variant also converts to 0 and would be
    // mistaken for "all qualities". The 0 is what the main query returns when the break is off.
    const bool todasQualidades = !qualidade.isNull() && qualidade.toLongLong() == 0;
    Query q;
    q.sql(QStringLiteral("SELECT PESD.PESO FROM VALTA_PEC.PESAGEM_DESOSSA PESD"))
        .add(QStringLiteral(" WHERE PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO"))
        .add(todasQualidades
                 ? QString()
                 : condicao(QStringLiteral("PESD.ID_QUALIDADE_CARCACA"), QStringLiteral("QUALIDADE"), qualidade))
        .add(condicao(QStringLiteral("PESD.ID_ESPECIE_GADO"), QStringLiteral("ESPECIE"), especie))
        .add(QStringLiteral(" AND PESD.SEQUENCIAL_PRODUTO = :SEQ_PRODUTO"))
        .add(QStringLiteral(" ORDER BY PESD.NUMERO, PESD.ID_PESAGEM_DESOSSA"));
    q.bind(QStringLiteral("ORDEM_PRODUCAO"), ordem);
    // These conditions mirror the ones that chose the SQL text above; a parameter is bound only
    // where its placeholder was written.
    if (!todasQualidades && !qualidade.isNull())
        q.bind(QStringLiteral("QUALIDADE"), qualidade);
    if (!especie.isNull())
        q.bind(QStringLiteral("ESPECIE"), especie);
    q.bind(QStringLiteral("SEQ_PRODUTO"), produto);
    q.exec();
    std::vector<qint64> r;
    while (q.next())
        r.push_back(gramas(q.value(0)));
    q.finish();
    return r;
}

// Filters by species and product but not by quality, so with the break on the product total still
// covers all its qualities.
SomaPesagens RelatorioPesagem::somaProduto(const QVariant& ordem, const QVariant& especie, const QVariant& produto)
{
    // Each tare is coalesced on its own, because one null would make the whole sum null for that
    // piece and SUM would skip it: 1.5, null and 0.5 must count as 2.0. An invalid product is
    // replaced by 0 so that soma still binds the placeholder and reads the tare column.
    return soma(QStringLiteral("SELECT SUM(PESD.PESO) AS PESO, COUNT(*) AS QUANTIDADE,\n"
                               "       SUM(COALESCE(PESD.TARA_GANCHEIRA, 0) + COALESCE(PESD.TARA_CARRETILHA, 0) +\n"
                               "           COALESCE(PESD.TARA_BALANCIM, 0)) AS TARA_TOTAL\n"
                               "  FROM VALTA_PEC.PESAGEM_DESOSSA PESD\n"
                               " WHERE PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO\n") +
                    condicao(QStringLiteral("PESD.ID_ESPECIE_GADO"), QStringLiteral("ESPECIE"), especie) +
                    QStringLiteral(" AND PESD.SEQUENCIAL_PRODUTO = :SEQ_PRODUTO"),
                ordem, especie, produto.isValid() ? produto : QVariant(0));
}

// The invalid product tells soma to leave the tare out. A null species totals the weighings
// without one, which form a group of their own in the report.
SomaPesagens RelatorioPesagem::somaEspecie(const QVariant& ordem, const QVariant& especie)
{
    return soma(QStringLiteral("SELECT SUM(PESD.PESO) AS PESO, COUNT(*) AS QUANTIDADE\n"
                               "  FROM VALTA_PEC.PESAGEM_DESOSSA PESD\n"
                               " WHERE PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO\n") +
                    condicao(QStringLiteral("PESD.ID_ESPECIE_GADO"), QStringLiteral("ESPECIE"), especie),
                ordem, especie, QVariant());
}

// The typed null given as species only keeps soma from binding a parameter this statement lacks;
// it does not restrict the sum to weighings without species.
SomaPesagens RelatorioPesagem::somaTotal(const QVariant& ordem)
{
    return soma(QStringLiteral("SELECT SUM(PESD.PESO) AS PESO, COUNT(*) AS QUANTIDADE\n"
                               "  FROM VALTA_PEC.PESAGEM_DESOSSA PESD\n"
                               " WHERE PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO"),
                ordem, QVariant(QMetaType::fromType<int>()), QVariant());
}

// Each weight is written with a space before it and a dash after it, the last one included; an
// empty list gives an empty text.
QString RelatorioPesagem::linhaPesos(const std::vector<qint64>& g)
{
    QString texto;
    // 11 characters per weight is only an estimate to avoid repeated allocation: three go to the
    // separators, and a longer number simply makes the string grow.
    texto.reserve(int(g.size()) * 11);
    for (qint64 p : g)
        texto += u' ' + FormataMilesimos(p, QStringLiteral("#,##0.000")) + QStringLiteral(" -");
    return texto;
}

// The definition is rebuilt on each call, so no text filled in by callbacks carries over from a
// previous report. The query must already be open, and the analytic callbacks use this object and
// its query while bands are printed.
Documento RelatorioPesagem::gerar(Tipo tipo, const QByteArray& logotipo, const QDateTime& agora)
{
    Definicao d;
    if (tipo == Tipo::Analitico)
        montaAnalitico(d, logotipo);
    else
        montaSintetico(d, logotipo);
    return Gera(d, *consulta(tipo), agora);
}

void RelatorioPesagem::montaCabecalho(Definicao& d, const QString& titulo, const QByteArray& logotipo)
{
    d.titulo = titulo;
    Banda& b = d.cabecalho;
    b.nome = QStringLiteral("ppHeaderBand1");
    b.tipo = TipoBanda::Cabecalho;
    b.altura = 30;
    // Without a logo the image item is left out altogether; the title and captions keep their
    // place from 40 on.
    if (!logotipo.isEmpty()) {
        Item logo;
        logo.tipo = Item::Tipo::Imagem;
        logo.nome = QStringLiteral("ppImage1");
        logo.largura = 35;
        logo.altura = 20;
        logo.imagem = logotipo;
        b.adiciona(logo);
    }
    Item t = rotulo(QStringLiteral("lblTitulo"), titulo, 40, 0, 150, true, Alinhamento::Centro);
    t.fonte.pontos = 12;
    t.altura = 7;
    b.adiciona(t);
    // Two columns of caption and field: captions at 40 and 105, fields at 82 and 137. The last
    // field ends at 137 + 53 = 190, level with the rule below.
    b.adiciona(rotulo(QStringLiteral("lblOrdem"), tr("Ordem de Produção:"), 40, 10, 41, true));
    b.adiciona(campo(QStringLiteral("dbOrdem"), QStringLiteral("ID_ORDEM_PRODUCAO"), 82, 10, 22));
    b.adiciona(rotulo(QStringLiteral("lblProcedencia"), tr("Procedência:"), 105, 10, 31, true));
    b.adiciona(campo(QStringLiteral("dbProcedencia"), QStringLiteral("DESCRICAO_PROCEDENCIA"), 137, 10, 53));
    b.adiciona(rotulo(QStringLiteral("lblData"), tr("Data:"), 40, 15, 41, true));
    b.adiciona(campo(QStringLiteral("dbData"), QStringLiteral("DATA"), 82, 15, 22));
    b.adiciona(rotulo(QStringLiteral("lblPlaca"), tr("Placa:"), 105, 15, 31, true));
    b.adiciona(campo(QStringLiteral("dbPlaca"), QStringLiteral("PLACA"), 137, 15, 53));
    b.adiciona(rotulo(QStringLiteral("lblTotalEstimado"), tr("Total Estimado:"), 40, 20, 41, true));
    b.adiciona(campo(QStringLiteral("dbQuantidade"), QStringLiteral("QUANTIDADE"), 82, 20, 22));
    b.adiciona(rotulo(QStringLiteral("lblCertificado"), tr("N. Certificado:"), 105, 20, 31, true));
    b.adiciona(campo(QStringLiteral("dbCertificado"), QStringLiteral("NUMERO_CERTIFICADO"), 137, 20, 53));
    b.adiciona(linha(28));
}

void RelatorioPesagem::montaRodape(Definicao& d)
{
    Banda& b = d.rodape;
    b.nome = QStringLiteral("ppFooterBand1");
    b.tipo = TipoBanda::Rodape;
    b.altura = 8;
    b.adiciona(linha(0.5));
    Item sistema = rotulo(QStringLiteral("lblSistema"), tr("VALTA - Gestão Industrial"), 0, 1.5, 70);
    sistema.fonte.pontos = 7;
    b.adiciona(sistema);
    Item data;
    data.tipo = Item::Tipo::DataHora;
    data.nome = QStringLiteral("ppSystemVariable1");
    data.x = 70;
    data.y = 1.5;
    data.largura = 50;
    data.fonte.pontos = 7;
    data.alinhamento = Alinhamento::Centro;
    b.adiciona(data);
    Item pagina;
    pagina.tipo = Item::Tipo::Pagina;
    pagina.nome = QStringLiteral("ppSystemVariable2");
    pagina.x = 140;
    pagina.y = 1.5;
    pagina.largura = 50;
    pagina.fonte.pontos = 7;
    pagina.alinhamento = Alinhamento::Direita;
    b.adiciona(pagina);
}

void RelatorioPesagem::montaAnalitico(Definicao& d, const QByteArray& logotipo)
{
    montaCabecalho(d, tr("Resumo de Pesagem para Desossa - Analítico"), logotipo);
    montaRodape(d);
    // The callbacks copy this pointer and read the row that is current when they run, not the one
    // current now.
    Dataset* q = Q_Relatorio;
    const bool quebra = parametros_.quebraQualidade;
    const QString pecas = QStringLiteral("#,##0.00");

    gruposEspecieProduto(d, 3, tr("Total da Espécie: "), tr("Total do Produto: "));
    Grupo& especie = d.grupos[0];
    linhaTotal(especie.rodape, QStringLiteral("lblQtdeEspecie"), QStringLiteral("lblPesoEspecie"), true);
    // Queries the total instead of adding up rows, since the main query carries no weights. It
    // takes its keys from the current row, so that row must still belong to the species being
    // closed.
    especie.rodape.antesImprimir = [q, pecas](Banda& b) { // ppGroupFooterBand5BeforePrint
        const SomaPesagens s =
            somaEspecie(q->value(QStringLiteral("ID_ORDEM_PRODUCAO")), q->value(QStringLiteral("ID_ESPECIE_GADO")));
        // FormataMilesimos takes thousandths, so a count is scaled by 1000 first: 12 pieces are
        // passed as 12000. Weights need no scaling, as grams are already thousandths of a
        // kilogram.
        b.item(QStringLiteral("lblQtdeEspecie")).texto = FormataMilesimos(s.pecas * 1000, pecas);
        b.item(QStringLiteral("lblPesoEspecie")).texto = FormataMilesimos(s.gramas, QStringLiteral("#,##0.00"));
    };

    Grupo& produto = d.grupos[1];
    linhaTotal(produto.rodape, QStringLiteral("lblQtdeProduto"), QStringLiteral("lblPesoProduto"), false);
    produto.rodape.adiciona(rotulo(QStringLiteral("lblTaraMedia"), tr("Tara Média"), 133, 0.5, 26));
    produto.rodape.adiciona(rotulo(QStringLiteral("lblTaraMediaValor"), {}, 159, 0.5, 21, false, Alinhamento::Direita));
    produto.rodape.adiciona(rotulo(QStringLiteral("lblKgTara"), tr("Kg"), 181, 0.5, 9));
    // Like the species footer, but with the product key as well, which also makes somaProduto
    // return the average tare. Weight is shown with two decimals and tare with three.
    produto.rodape.antesImprimir = [q, pecas](Banda& b) { // ppGroupFooterBand3BeforePrint
        const SomaPesagens s =
            somaProduto(q->value(QStringLiteral("ID_ORDEM_PRODUCAO")), q->value(QStringLiteral("ID_ESPECIE_GADO")),
                        q->value(QStringLiteral("SEQUENCIAL_PRODUTO")));
        b.item(QStringLiteral("lblQtdeProduto")).texto = FormataMilesimos(s.pecas * 1000, pecas);
        b.item(QStringLiteral("lblPesoProduto")).texto = FormataMilesimos(s.gramas, QStringLiteral("#,##0.00"));
        b.item(QStringLiteral("lblTaraMediaValor")).texto =
            FormataMilesimos(s.taraMediaGramas, QStringLiteral("#,##0.000"));
    };

    // Quality: no bands of its own; its footer is the quality subtotal, shown only with the break.
    Grupo& qualidade = d.grupos[2];
    // Groups by the weighing's own quality key, which is 0 on every row when the break is off. As
    // the innermost group it closes before the product footer, so the subtotals print above the
    // product total.
    qualidade.campo = QStringLiteral("ID_QUALIDADE_CARCACA_1");
    qualidade.cabecalho.visivel = false;
    qualidade.rodape.nome = QStringLiteral("ppGroupFooterBand2");
    qualidade.rodape.tipo = TipoBanda::RodapeGrupo;
    qualidade.rodape.altura = 6;
    qualidade.rodape.visivel = quebra;
    qualidade.rodape.adiciona(rotulo(QStringLiteral("lblSubtotal"), tr("Subtotal"), 8, 0.5, 54, true));
    qualidade.rodape.adiciona(rotulo(QStringLiteral("lblQualidade"), tr("Qualidade:"), 133, 0.5, 22, true));
    qualidade.rodape.adiciona(
        campo(QStringLiteral("dbQualidade"), QStringLiteral("DESCRICAO_QUALIDADE_CARCACA"), 156, 0.5, 34));
    linhaTotal(qualidade.rodape, QStringLiteral("lblSubTotalPeca"), QStringLiteral("lblSubTotalPeso"), false);
    // Prints what the detail band left in the two members, with no query of its own. This relies
    // on a quality group having a single detail row, as the detail callback restarts the subtotal
    // each time.
    qualidade.rodape.antesImprimir = [this, pecas](Banda& b) { // ppGroupFooterBand2BeforePrint
        b.item(QStringLiteral("lblSubTotalPeca")).texto = FormataMilesimos(SubTotalPeca * 1000, pecas);
        b.item(QStringLiteral("lblSubTotalPeso")).texto = FormataMilesimos(SubTotalPeso, QStringLiteral("#,##0.000"));
    };
    // Clears the subtotal once printed, so it can't be carried into the next group's footer.
    qualidade.rodape.depoisImprimir = [this](Banda&) { // ppGroupFooterBand2AfterPrint
        SubTotalPeca = 0;
        SubTotalPeso = 0;
    };

    Banda& detalhe = d.detalhe;
    detalhe.nome = QStringLiteral("ppDetailBand1");
    detalhe.tipo = TipoBanda::Detalhe;
    detalhe.altura = 5;
    Item memo;
    memo.tipo = Item::Tipo::Memo;
    memo.nome = QStringLiteral("ppDBMemo1");
    memo.x = 8;
    memo.largura = 182;
    memo.altura = 4;
    memo.fonte.pontos = 8;
    detalhe.adiciona(memo);
    // Fetches the weights once and uses them twice, for the memo text and for the subtotal. It
    // starts from zero because the quality footer, the other place that resets, is hidden when the
    // break is off.
    detalhe.antesImprimir = [this, q](Banda& b) { // ppDetailBand1BeforePrint
        SubTotalPeca = 0;
        SubTotalPeso = 0;
        const std::vector<qint64> g =
            pesos(q->value(QStringLiteral("ID_ORDEM_PRODUCAO")), q->value(QStringLiteral("ID_QUALIDADE_CARCACA_1")),
                  q->value(QStringLiteral("ID_ESPECIE_GADO")), q->value(QStringLiteral("SEQUENCIAL_PRODUTO")));
        SubTotalPeca = qint64(g.size());
        for (qint64 p : g)
            SubTotalPeso += p;
        b.item(QStringLiteral("ppDBMemo1")).texto = linhaPesos(g);
    };
    // Empties the memo after printing, so the band does not hold one row's weights until the next.
    detalhe.depoisImprimir = [](Banda& b) { b.item(QStringLiteral("ppDBMemo1")).texto.clear(); };

    Banda& sumario = d.sumario;
    sumario.nome = QStringLiteral("ppSummaryBand1");
    sumario.tipo = TipoBanda::Sumario;
    sumario.altura = 8;
    sumario.adiciona(linha(0.5));
    sumario.adiciona(rotulo(QStringLiteral("lblTotalGeral"), tr("Total Geral"), 0, 1.5, 62, true));
    // Runs before the totals are added, so only the items already in the band get 10 points; the
    // total items keep their own size.
    for (Item& i : sumario.itens)
        i.fonte.pontos = 10;
    // linhaTotal places its items at 0.5, which here is the height of the rule. They are built in
    // a temporary band and copied at 1.5, level with the "Total Geral" caption.
    Banda provisoria;
    linhaTotal(provisoria, QStringLiteral("lblQtdeTotal"), QStringLiteral("lblPesoTotal"), true);
    for (Item i : provisoria.itens) {
        i.y = 1.5;
        sumario.adiciona(i);
    }
    // Needs only the order id, which is the same on every row because the query selects a single
    // order.
    sumario.antesImprimir = [q, pecas](Banda& b) { // ppSummaryBand1BeforePrint
        const SomaPesagens s = somaTotal(q->value(QStringLiteral("ID_ORDEM_PRODUCAO")));
        b.item(QStringLiteral("lblQtdeTotal")).texto = FormataMilesimos(s.pecas * 1000, pecas);
        b.item(QStringLiteral("lblPesoTotal")).texto = FormataMilesimos(s.gramas, QStringLiteral("#,##0.000"));
    };
}

void RelatorioPesagem::montaSintetico(Definicao& d, const QByteArray& logotipo)
{
    montaCabecalho(d, tr("Resumo de Pesagem para Desossa - Sintético"), logotipo);
    montaRodape(d);
    const QString pecas = QStringLiteral("#,0;-#,0");
    const QString peso = QStringLiteral("#,0.000;-#,0.000");
    // Creates the usual total line, then turns its two empty labels into sums over the query's
    // columns. The report engine does the adding, so this layout needs no callbacks or further
    // queries. It captures by reference, which is fine as it is called only while this method
    // runs.
    auto somas = [&](Banda& b, const QString& nomePecas, const QString& nomePeso, bool negrito) {
        linhaTotal(b, nomePecas, nomePeso, negrito);
        for (const auto& [nome, coluna, mascara] : {std::tuple{nomePecas, QStringLiteral("TOTAL_PECAS"), pecas},
                                                    std::tuple{nomePeso, QStringLiteral("TOTAL_PESO"), peso}}) {
            Item& i = b.item(nome);
            i.tipo = Item::Tipo::Soma;
            i.campo = coluna;
            i.mascara = mascara;
        }
    };

    // Only two groups here: the query already returns one line per quality, so the detail band
    // takes the place of the analytic quality footer.
    gruposEspecieProduto(d, 2, tr("Total Espécie:"), tr("Total Produto:"));
    Grupo& especie = d.grupos[0];
    somas(especie.rodape, QStringLiteral("dbCalcPecasEspecie"), QStringLiteral("dbCalcPesoEspecie"), true);

    Grupo& produto = d.grupos[1];
    somas(produto.rodape, QStringLiteral("dbCalcPecasProduto"), QStringLiteral("dbCalcPesoProduto"), false);

    Banda& detalhe = d.detalhe;
    detalhe.nome = QStringLiteral("ppDetailBand1");
    detalhe.tipo = TipoBanda::Detalhe;
    detalhe.altura = 5;
    // With the break off there is no quality to name, so the detail line is hidden and the product
    // footer carries the figures.
    detalhe.visivel = parametros_.quebraQualidade;
    detalhe.adiciona(rotulo(QStringLiteral("lblQualidade"), tr("Qualidade:"), 8, 0.5, 19));
    detalhe.adiciona(campo(QStringLiteral("dbQualidade"), QStringLiteral("DESCRICAO_QUALIDADE_CARCACA"), 28, 0.5, 35));
    linhaTotal(detalhe, QStringLiteral("dbTotalPecas"), QStringLiteral("dbTotalPeso"), false);
    // The same total line as in the footers, but the slots become plain fields, since each detail
    // row shows its own count and weight and not a running sum.
    for (const auto& [nome, coluna, mascara] :
         {std::tuple{QStringLiteral("dbTotalPecas"), QStringLiteral("TOTAL_PECAS"), pecas},
          std::tuple{QStringLiteral("dbTotalPeso"), QStringLiteral("TOTAL_PESO"), peso}}) {
        Item& i = detalhe.item(nome);
        i.tipo = Item::Tipo::Campo;
        i.campo = coluna;
        i.mascara = mascara;
    }

    Banda& sumario = d.sumario;
    sumario.nome = QStringLiteral("ppSummaryBand1");
    sumario.tipo = TipoBanda::Sumario;
    sumario.altura = 8;
    sumario.adiciona(linha(0.5));
    sumario.adiciona(rotulo(QStringLiteral("lblTotalGeral"), tr("Total Geral:"), 0, 1.5, 80, true));
    Banda provisoria;
    // The sums are set up before the copy, so the shifted items below already carry their type,
    // column and mask.
    somas(provisoria, QStringLiteral("dbCalcPecasTotal"), QStringLiteral("dbCalcPesoTotal"), true);
    for (Item i : provisoria.itens) {
        i.y = 1.5;
        sumario.adiciona(i);
    }
}

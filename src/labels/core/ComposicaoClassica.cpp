/*
 * Lets the database format a label in two queries. comporEtiquetaClassica() runs the layout's data
 * query to learn its columns, has montarExpressaoCampo() turn each field into an expression of a
 * select list, then runs that list over the same data query as a subquery. The column aliases
 * carry the record order, which is how the result is cut back into lines. The fields come from
 * camposLayout() or, together with the data query, from lerLayoutClassico().
 */
#include "labels/core/ComposicaoClassica.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Errors.h"
#include "platform/Query.h"

#include <QCoreApplication>
#include <cmath>

namespace
{

QString tr(const char* texto)
{
    // Free functions have no tr() of their own; translations are looked up under this fixed
    // context name.
    return QCoreApplication::translate("ComposicaoClassica", texto);
}

// A number of the layout that goes into the SQL text (a field's width, its record's order): written as a number,
// null as NULL (the server's RPAD of a null width is null); anything else stops the label, never reaching the SQL.
QString numeroSql(const QVariant& v, const char* coluna, const CampoLayout& campo)
{
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return QStringLiteral("NULL");
    bool ok = false;
    // " 12 " becomes 12, while "12 x" leaves ok false. The texts "nan" and "inf" do convert, which
    // is why the result must also be finite.
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw Erro(tr("O campo %1 do layout tem %2 inválido: '%3'. Por favor verifique.")
                       .arg(campo.idCampo.toString(), QLatin1String(coluna), v.toString()));
    return QString::number(d, 'g', 15);
}

// The doubled quotes are those of a literal inside a literal: the server receives
// NLS_NUMERIC_CHARACTERS=',.', a comma for decimals and a point for thousands.
const QString kNls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");

} // namespace

void montarExpressaoCampo(const CampoLayout& campo, VarianteComposicao variante, const ConsultaEtiqueta& dados,
                          QString& TempSQL, bool& Impressaodll)
{
    const bool gerador = variante == VarianteComposicao::Gerador;
    // TIPO as stored: "V" (and "U" for the generator) is variable, any other text a constant.
    const bool unicode = gerador && campo.tipo == QLatin1String("U");
    const bool variavel = campo.tipo == QLatin1String("V") || unicode;
    const bool fixo = campo.fixo.toInt() == 1 && !campo.fixo.isNull();
    const bool elimina = gerador && campo.eliminaEspacoVazio.toInt() == 1 && !campo.eliminaEspacoVazio.isNull();
    // Both numbers are checked before any branch, so an invalid width stops the label even when
    // the field is not padded.
    const QString t = numeroSql(campo.tamanho, "TAMANHO", campo);
    const QString ordem = numeroSql(campo.ordemRegistro, "ORDEM", campo);
    // Fields of one record share an alias: order 3 gives X3, a null order plain X.
    // comporEtiquetaClassica() groups the columns by this name, so its form cannot change here
    // alone.
    const QString alias = QStringLiteral(" AS X") + (campo.ordemRegistro.isNull() ? QString() : ordem);
    const QString s = unicode ? QStringLiteral("UNICODE") : QString();
    const QString f = literalSql(campo.formato);

    QString expressao;
    bool quebraAntes = false;
    if (!variavel) {
        // A constant enters as a quoted literal. For it and for variable fields alike, removing
        // blanks takes precedence over padding to the width.
        const QString k = literalSql(campo.conteudo);
        if (elimina)
            expressao = QStringLiteral("TRIM(") + k + u')' + alias;
        else if (fixo)
            expressao = QStringLiteral("RPAD(") + k + QStringLiteral(", ") + t + u')' + alias;
        else
            expressao = k + alias;
        quebraAntes = fixo;
    } else {
        // `dados` must have been executed already, as its columns exist only after exec().
        const int i = dados.indice(campo.conteudo);
        if (i < 0)
            throw Erro(QStringLiteral("Field '%1' not found").arg(campo.conteudo));
        const QString c = identificadorSql(dados.colunas()[size_t(i)].nome);
        QString valor;
        switch (dados.colunas()[size_t(i)].classe) {
        case ClasseColuna::Numero:
            valor = QStringLiteral("TO_CHAR(") + c + QStringLiteral(", ") + f + QStringLiteral(", ") + kNls + u')';
            // TO_CHAR reserves a leading blank for the sign: 5 with mask 000 gives " 005".
            // Trimming before the RPAD makes the width count from the first digit, so width 6
            // gives "005" and three blanks. With `elimina` the outer TRIM below does this instead.
            if (fixo && !elimina)
                valor = QStringLiteral("TRIM(") + valor + u')';
            break;
        case ClasseColuna::DataHora:
            valor = QStringLiteral("TO_CHAR(") + c + QStringLiteral(" , ") + f + u')';
            break;
        case ClasseColuna::Caractere:
            valor = c;
            break;
        case ClasseColuna::TextoLongo:
            // Leaving here, before TempSQL is touched, keeps a skipped field from adding a stray
            // comma.
            if (!gerador)
                return; // the station prints character columns only
            valor = c;
            break;
        case ClasseColuna::Outra:
            return;
        }
        if (elimina)
            expressao = QStringLiteral("TRIM(") + valor + u')';
        else if (fixo)
            expressao = QStringLiteral("RPAD(") + valor + QStringLiteral(", ") + t + u')';
        else
            expressao = valor;
        // A unicode field of record 3 is named X3UNICODE; comporEtiquetaClassica() finds the
        // columns to decode by that word.
        expressao += alias + (gerador ? s : QString());
        // Raised here and not lowered again: one such field switches the whole label to
        // single-text mode.
        if (unicode)
            Impressaodll = true;
    }
    // An empty TempSQL marks the first field and gets the SELECT; later ones get a separator. Two
    // constants of record 1 at the station build: SELECT 'A' AS X1, 'B' AS X1.
    if (gerador) {
        if (expressao.trimmed().isEmpty())
            return;
        TempSQL += TempSQL.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral(",\n");
    } else if (TempSQL.isEmpty()) {
        TempSQL = QStringLiteral("SELECT ");
    } else {
        TempSQL += quebraAntes ? QStringLiteral("\n, ") : QStringLiteral(", ");
    }
    TempSQL += expressao;
}

namespace
{

// The field columns of a layout, records joined; `gerador` adds the generator's column.
QString colunasCampos(bool gerador)
{
    // Both tables have an ORDEM, so the record's is renamed. The query using this list must call
    // the record table R and the field table L.
    return QStringLiteral("R.ORDEM ORDEM_REGISTRO, L.ID_LAYOUT_EXP_CAMPO, L.ID_LAYOUT_EXP_REGISTRO, L.ORDEM, L.TIPO, "
                          "L.FORMATO, L.TAMANHO, L.CONTEUDO, L.NOME") +
           (gerador ? QStringLiteral(", L.ELIMINA_ESPACO_VAZIO") : QString()) + QStringLiteral(", R.FIXO");
}

CampoLayout campoDaLinha(const Query& q, bool gerador)
{
    CampoLayout c;
    c.idCampo = q.value(QStringLiteral("ID_LAYOUT_EXP_CAMPO"));
    c.tipo = q.text(QStringLiteral("TIPO"));
    c.formato = q.text(QStringLiteral("FORMATO"));
    c.conteudo = q.text(QStringLiteral("CONTEUDO"));
    c.tamanho = q.value(QStringLiteral("TAMANHO"));
    c.ordemRegistro = q.value(QStringLiteral("ORDEM_REGISTRO"));
    c.fixo = q.value(QStringLiteral("FIXO"));
    // The column is selected for the generator only, so `gerador` must be the value given to
    // colunasCampos(). At the station the member stays null.
    if (gerador)
        c.eliminaEspacoVazio = q.value(QStringLiteral("ELIMINA_ESPACO_VAZIO"));
    return c;
}

} // namespace

// The inner join leaves out records without fields. The ORDER BY is needed for the result and not
// just for show: it puts a record's fields side by side, and lines are formed from neighbouring
// columns.
QList<CampoLayout> camposLayout(Database& db, double idLayout, VarianteComposicao variante)
{
    const bool gerador = variante == VarianteComposicao::Gerador;
    Query q(db, QStringLiteral("SELECT ") + colunasCampos(gerador) +
                    QStringLiteral(" FROM VALTA_VEN.LAYOUT_EXP_CAMPO L, VALTA_VEN.LAYOUT_EXP_REGISTRO R WHERE "
                                   "L.ID_LAYOUT_EXP_REGISTRO = R.ID_LAYOUT_EXP_REGISTRO AND R.ID_LAYOUT_EXP = "
                                   ":ID_LAYOUT_EXP ORDER BY R.ORDEM, L.ORDEM"));
    q.bind(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    q.exec();
    QList<CampoLayout> campos;
    while (q.next())
        campos << campoDaLinha(q, gerador);
    q.finish();
    return campos;
}

LayoutClassico lerLayoutClassico(Database& db, double idLayout, VarianteComposicao variante)
{
    const bool gerador = variante == VarianteComposicao::Gerador;
    // The layout's row comes once per field, or once alone when it has none (a record without fields adds a row
    // with no field, skipped).
    Query q(db, QStringLiteral("SELECT X.SQL LAYOUT_SQL, ") + colunasCampos(gerador) +
                    QStringLiteral(" FROM VALTA_VEN.LAYOUT_EXP X LEFT JOIN VALTA_VEN.LAYOUT_EXP_REGISTRO R ON "
                                   "R.ID_LAYOUT_EXP = X.ID_LAYOUT_EXP LEFT JOIN VALTA_VEN.LAYOUT_EXP_CAMPO L ON "
                                   "L.ID_LAYOUT_EXP_REGISTRO = R.ID_LAYOUT_EXP_REGISTRO WHERE X.ID_LAYOUT_EXP = "
                                   ":ID_LAYOUT_EXP ORDER BY R.ORDEM, L.ORDEM"));
    q.bind(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    q.exec();
    LayoutClassico l;
    while (q.next()) {
        // Each row repeats the same text, so assigning it again is harmless; with no row it stays
        // empty, which comporEtiquetaClassica() refuses.
        l.sql = q.text(QStringLiteral("LAYOUT_SQL"));
        if (!q.value(QStringLiteral("ID_LAYOUT_EXP_CAMPO")).isNull())
            l.campos << campoDaLinha(q, gerador);
    }
    q.finish();
    return l;
}

QString sqlLayout(Database& db, double idLayout)
{
    Query q(db, QStringLiteral("SELECT SQL FROM VALTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP"));
    q.bind(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    return q.scalar().toString();
}

QString linhaEtiqueta(const QString& texto)
{
    // Unlike QString::trimmed(), this keeps a no-break space (code 160) at the ends. Blanks inside
    // stay as well: " \tAB C\r" gives "AB C". In a text of nothing but blanks `inicio` reaches
    // `fim` and the result is empty.
    int inicio = 0, fim = int(texto.size());
    while (inicio < fim && texto[inicio].unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

EtiquetaClassica comporEtiquetaClassica(Database& db, double idLayout, const QString& sqlDados,
                                        const ParametrosEtiqueta& parametros, VarianteComposicao variante,
                                        const QList<CampoLayout>* campos)
{
    if (sqlDados.trimmed().isEmpty())
        throw Erro(tr("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                       .arg(QString::number(idLayout, 'g', 15)));
    ConsultaEtiqueta dados(db, sqlDados);
    for (const auto& p : parametros)
        dados.bind(p.first, p.second);
    // Must run before the field loop, which takes the column names and classes from it. Its rows
    // are not read here; the label's values come from the second query.
    dados.exec();

    QString TempSQL;
    bool Impressaodll = false;
    // Fields brought by the caller save this query; `lidos` then stays empty and the loop below
    // reads the caller's list without copying it.
    const QList<CampoLayout> lidos = campos ? QList<CampoLayout>() : camposLayout(db, idLayout, variante);
    for (const CampoLayout& campo : campos ? *campos : lidos)
        montarExpressaoCampo(campo, variante, dados, TempSQL, Impressaodll);
    // PostgreSQL wants a name for a subquery in FROM.
    const QString nomeSubconsulta =
        db.dialect().kind() == DialectKind::PostgreSQL ? QStringLiteral(" DADOS_ETIQUETA") : QString();
    EtiquetaClassica r;
    // When no field added an expression, a null column stands in, so the query is still valid and
    // gives one empty line per data row.
    r.sql = TempSQL.isEmpty() ? QStringLiteral("SELECT NULL LINHA FROM (") + sqlDados + u')' + nomeSubconsulta
                              : TempSQL + QStringLiteral("   FROM (") + sqlDados + u')' + nomeSubconsulta;
    ConsultaEtiqueta etiqueta(db, r.sql);
    // The data query sits inside the label query with its placeholders, so the same values are
    // bound a second time.
    for (const auto& p : parametros)
        etiqueta.bind(p.first, p.second);
    etiqueta.exec();
    r.linhasDados = etiqueta.linhas();
    r.textoUnico = Impressaodll;
    const auto& colunas = etiqueta.colunas();
    // The part before the first underscore is the group: X3 and X3_1 both belong to X3.
    auto chave = [&](int c) { return colunas[size_t(c)].nome.section(u'_', 0, 0); };
    for (int linha = 0; linha < etiqueta.linhas(); ++linha) {
        if (Impressaodll) {
            for (int c = 0; c < int(colunas.size()); ++c) {
                const QVariant& v = etiqueta.valor(linha, c);
                // UNICODE columns hold hexadecimal text and are decoded; the others are taken as
                // they are. Case is ignored because PostgreSQL lower-cases unquoted aliases.
                // Columns and rows are joined with nothing between them.
                r.texto += colunas[size_t(c)].nome.contains(QLatin1String("UNICODE"), Qt::CaseInsensitive)
                               ? HexParaTexto(v.toString().toLatin1())
                               : v.toString();
            }
            continue;
        }
        QString buffer;
        QString atual = colunas.empty() ? QString() : chave(0);
        for (int c = 0; c < int(colunas.size()); ++c) {
            const QString k = chave(c);
            // A change of group closes a line. Columns X1, X1, X2 holding "AB", "C " and "D" give
            // the lines "ABC" and "D".
            if (k != atual) {
                r.linhas << linhaEtiqueta(buffer);
                buffer = etiqueta.valor(linha, c).toString();
            } else {
                buffer += etiqueta.valor(linha, c).toString();
            }
            atual = k;
        }
        // The last group has no change after it, so its line is closed here.
        r.linhas << linhaEtiqueta(buffer);
    }
    return r;
}

/*
 * Prints labels from text templates stored with a layout, one filled template per row of a data
 * query. ImprimirEtiquetaZPL() settles the resolution, loads the layout, picks the matching
 * template, converts and binds the parameters, and then sends row by row; its own checks all come
 * before the first label goes out. The SQL decides which entries of the caller's parameter list
 * are used, and surplus entries are ignored.
 */
#include "labels/core/U_EtiquetaZPL.h"

#include "entry/core/FuncoesBanco.h"
#include "labels/core/ConsultaEtiqueta.h"
#include "labels/core/U_PortaImpressao.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "suite/Rotinas.h"

int TParametrosEtiquetaList::Add(TParametrosEtiqueta* parametro)
{
    // Names are not checked for duplicates. GetParam() returns the earlier record, so the order of
    // the calls decides which value is used.
    itens_.emplace_back(parametro);
    return int(itens_.size()) - 1;
}

TParametrosEtiqueta* TParametrosEtiquetaList::Get(int indice) const
{
    // An index outside 0 to Count() - 1 throws, unlike GetParam(), whose callers have to test for
    // null.
    if (indice < 0 || indice >= Count())
        throw Erro(QStringLiteral("List index out of bounds (%1)").arg(indice));
    return itens_[size_t(indice)].get();
}

TParametrosEtiqueta* TParametrosEtiquetaList::GetParam(const QString& ParamName) const
{
    const QString procurado = ParamName.toUpper();
    for (const auto& p : itens_) {
        if (p->nome.toUpper() == procurado)
            return p.get();
    }
    return nullptr;
}

namespace
{

QString numeroLayout(double id)
{
    // Up to 15 significant digits, so a whole id such as 1234567 appears in messages without
    // decimals or exponent.
    return QString::number(id, 'g', 15);
}

// The value as the parameter's type, or an invalid QVariant when it does not convert.
QVariant comTipo(const QVariant& v, TFieldType tipo)
{
    // A null value becomes a null of the requested type, which is still a valid QVariant and is
    // bound as NULL. The invalid QVariant is kept for values that cannot be converted, and the
    // caller turns it into an error.
    switch (tipo) {
    case ftString:
        return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.toString());
    case ftInteger: {
        if (v.isNull())
            return QVariant(QMetaType::fromType<qlonglong>());
        bool ok = false;
        // Text that is not a plain integer gets a second chance as a floating number, accepted
        // when it is whole: "12.0" gives 12, while "12.5" is refused rather than rounded.
        const qlonglong n = v.toLongLong(&ok);
        if (ok)
            return n;
        const double d = v.toDouble(&ok);
        return ok && d == double(qlonglong(d)) ? QVariant(qlonglong(d)) : QVariant();
    }
    case ftFloat: {
        if (v.isNull())
            return QVariant(QMetaType::fromType<double>());
        bool ok = false;
        // A decimal comma is accepted in text: "12,5" is read as 12.5. Thousands separators are
        // not: "1.234,5" becomes "1.234.5" and does not convert.
        const double d = v.typeId() == QMetaType::QString ? QString(v.toString()).replace(u',', u'.').toDouble(&ok)
                                                          : v.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case ftDateTime: {
        if (v.isNull())
            return QVariant(QMetaType::fromType<QDateTime>());
        QDateTime t = Dialect::toDateTime(v);
        // Falls back to day/month/year text with a time, then without one; a date alone is taken
        // as midnight of that day.
        if (!t.isValid())
            t = QDateTime::fromString(v.toString(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!t.isValid())
            t = QDateTime(QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        return t.isValid() ? QVariant(t) : QVariant();
    }
    }
    return {};
}

} // namespace

QString preencherModelo(const QString& modelo, const ConsultaEtiqueta& consulta, int linha)
{
    QString texto = modelo;
    // The columns are replaced one after another in the same text, so a value that contains the
    // placeholder of a later column has that placeholder filled as well.
    for (int c = 0; c < int(consulta.colunas().size()); ++c) {
        const QString& nome = consulta.colunas()[size_t(c)].nomeLayout;
        const QString simples = QStringLiteral("<<") + nome + QStringLiteral(">>");
        // For a column named PESO, a template that has just <<peso>> is left alone, while one that
        // has both <<PESO>> and <<peso>> gets both filled: the exact spelling has to occur once
        // for the replacement to start.
        if (texto.contains(simples, Qt::CaseSensitive))
            texto.replace(simples, consulta.texto(linha, c), Qt::CaseInsensitive);
        const QString unicode = QStringLiteral("<<UNICODE ") + nome + QStringLiteral(">>");
        // The plain placeholder takes the column's formatted text; this one takes the raw value,
        // whose Latin-1 bytes go through HexParaTexto().
        if (texto.contains(unicode, Qt::CaseSensitive))
            texto.replace(unicode, HexParaTexto(consulta.valor(linha, c).toString().toLatin1()), Qt::CaseInsensitive);
    }
    return texto;
}

bool ImprimirEtiquetaZPL(const TParametrosEtiquetaList& parametros, const QString& porta, const QString& sql,
                         const QString& resolucaoPedida, double idLayout, Database& banco)
{
    const QString id = numeroLayout(idLayout);
    QString resolucao = resolucaoPedida;
    if (resolucao.isEmpty()) {
        Query q(banco, QStringLiteral("SELECT B.RESOLUCAO_IMPRESSORA_ZEBRA FROM VALTA_PCP.PARAMETRO_BALANCA B WHERE "
                                      "B.CODIGO_EMPRESA = :CODIGO_EMPRESA AND B.ESTACAO = :ESTACAO"));
        q.bind(QStringLiteral("CODIGO_EMPRESA"), empresaSessao(banco.qdb()));
        q.bind(QStringLiteral("ESTACAO"), NomeTerminal());
        q.exec();
        // A station without a settings row prints with resolution "1", the 203 dpi template.
        resolucao = q.next() ? q.value(0).toString().trimmed() : QStringLiteral("1");
        q.finish();
    }

    // NOVO_LAYOUT = 1 limits the search to template layouts, so the id of a classic layout ends in
    // the same "not found" message as an id that does not exist.
    Query layout(banco, QStringLiteral("SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300DPI, "
                                       "L.LAYOUT_ETIQUETA_600DPI FROM VALTA_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = "
                                       ":ID_LAYOUT_EXP AND L.NOVO_LAYOUT = 1"));
    layout.bind(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    layout.exec();
    if (!layout.next())
        throw Erro(QStringLiteral("Layout Etiqueta (") + id + QStringLiteral(") não localizado. Por favor verifique."));
    const QString sqlLayout = layout.value(0).toString();
    const QString modelos[3] = {layout.value(1).toString(), layout.value(2).toString(), layout.value(3).toString()};
    layout.finish();
    // The layout's own SQL must be filled even when the caller passes a replacement, because this
    // test comes before the choice between the two.
    if (sqlLayout.trimmed().isEmpty())
        throw Erro(QStringLiteral("O campo Comando SQL do Layout Etiqueta (") + id +
                   QStringLiteral(") está vazio. Por favor verifique."));
    QString modelo;
    const char* const dpi[3] = {"203", "300", "600"};
    // The index serves both arrays: "2" gives 1, hence the second template and the text "300" in
    // the error message.
    const int r = resolucao == QLatin1String("1")   ? 0
                  : resolucao == QLatin1String("2") ? 1
                  : resolucao == QLatin1String("3") ? 2
                                                    : -1;
    if (r >= 0) {
        if (modelos[r].trimmed().isEmpty())
            throw Erro(QStringLiteral("O campo Código ZPL %1 dpi do Layout Etiqueta (").arg(QLatin1String(dpi[r])) +
                       id + QStringLiteral(") está vazio. Por favor verifique."));
        modelo = modelos[r];
    }

    ConsultaEtiqueta dados(banco, sql.isEmpty() ? sqlLayout : sql);
    const QStringList nomes = dados.parametros();
    // A first pass over the names alone reports a missing parameter before anything is bound, and
    // lets the second pass use GetParam() without a null test.
    for (const QString& nome : nomes) {
        if (!parametros.GetParam(nome))
            throw Erro(QStringLiteral("Parâmetro (") + nome +
                       QStringLiteral(") informado no SQL do Layout de Etiqueta (") + id +
                       QStringLiteral(") não previsto na Rotina de Impressão"));
    }
    for (const QString& nome : nomes) {
        const TParametrosEtiqueta* p = parametros.GetParam(nome);
        const QVariant v = comTipo(p->valor, p->tipoDados);
        if (!v.isValid())
            throw Erro(QStringLiteral("Atenção Problemas no parâmetro ") + nome + QStringLiteral(" com valor ") +
                       p->valor.toString() + QStringLiteral(" e tipo de dados ") + QString::number(int(p->tipoDados)));
        dados.bind(nome, v);
    }
    dados.exec();
    // With no rows nothing is sent and the result is still true. If the third row fails, the
    // exception leaves with two labels already printed and their use already stamped.
    for (int linha = 0; linha < dados.linhas(); ++linha) {
        enviarTextoImpressora(preencherModelo(modelo, dados, linha), porta);
        Suite::setarDataUtilizacao(banco, idLayout);
    }
    return true;
}

/*
 * Opens a query from its SQL lines and named parameters, and writes the cached row changes back to
 * one table. abrir joins the lines, binds the parameters and loads the rows into the base dataset,
 * which keeps a status and the old values for each row. aplicarAtualizacoes turns those statuses
 * into INSERT, UPDATE and DELETE statements, so the query must be open and the update table and
 * key columns set before it runs. It leaves the row statuses as they are.
 */
#include "framework/core/ConsultaSql.h"

#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "platform/SqlText.h"

ConsultaSql::ConsultaSql(QObject* parent) : Dataset(parent) {}

Database& ConsultaSql::banco() const
{
    // Resolved at each use, so DatabaseName may be set after construction, but it must not change
    // between opening and writing back if both are to use one database.
    return DatabaseName ? *DatabaseName : Database::dataBase();
}

void ConsultaSql::setParam(const QString& nome, const QVariant& valor)
{
    // Keys are kept in upper case, so setting "codigo" and then "CODIGO" replaces one value
    // instead of adding a second.
    params_.insert(nome.toUpper(), valor);
}

void ConsultaSql::abrir()
{
    Query q(banco());
    q.sql(SQL.join(u'\n'));
    // Only the parameters the text still names are bound (a rewritten condition may have dropped one).
    const QStringList usados = toPositional(q.text()).ordem;
    for (auto it = params_.cbegin(); it != params_.cend(); ++it)
        if (usados.contains(it.key()))
            q.bind(it.key(), it.value());
    open(q);
}

QStringList ConsultaSql::campos() const
{
    QStringList r;
    for (int i = 0; i < fieldCount(); ++i)
        r << fieldName(i);
    return r;
}

namespace
{

// Table and column names cannot be bound as parameters and go straight into the statement text, so
// a name that is not a plain identifier stops the update. The table name is checked with
// qualificado true, column names with false.
QString nomeSeguro(const QString& nome, bool qualificado)
{
    if (!isPlainIdentifier(nome, qualificado))
        throw Erro(QStringLiteral("Nome inválido para atualização: ") + nome);
    return nome;
}

} // namespace

bool ConsultaSql::atualizacoesPendentes() const
{
    for (int i = 0; i < int(rows().size()); ++i) {
        // The record still being typed is skipped; the other rows count by their status.
        if (i == recNo() && state() == State::Insert)
            continue;
        if (rows()[i].status != RowStatus::Unmodified)
            return true;
    }
    return false;
}

void ConsultaSql::aplicarAtualizacoes()
{
    if (TabelaAtualizacao.isEmpty() || CamposChave.isEmpty())
        throw Erro(QStringLiteral("Consulta sem tabela de atualização"));
    // All names are checked and resolved to column indexes before the first statement, so a bad
    // configuration throws with nothing written.
    const QString tabela = nomeSeguro(TabelaAtualizacao, true);
    auto indice = [this](const QString& c) {
        const int i = indexOf(c);
        if (i < 0)
            throw Erro(QStringLiteral("Campo inexistente na consulta: ") + c);
        return i;
    };
    QList<int> escritos;
    // An empty CamposAtualizacao means every column of the query is written, so a query with
    // joined or computed columns needs the list filled in.
    const QStringList lista = CamposAtualizacao.isEmpty() ? campos() : CamposAtualizacao;
    for (const QString& c : lista)
        escritos << indice(nomeSeguro(c, false));
    QList<int> chaves;
    for (const QString& c : CamposChave)
        chaves << indice(nomeSeguro(c, false));

    // An unset field binds as a NULL of the column's type.
    auto valor = [this](const QVariant& v, int i) {
        if (v.isValid())
            return v;
        return fieldType(i).isValid() ? QVariant(fieldType(i)) : QVariant(QMetaType::fromType<QString>());
    };
    using Binds = QList<QPair<QString, QVariant>>;
    // Keys are compared with their old values, so a row whose key was edited is still found. With
    // one key column ID this gives "ID = :K0". The K names count key positions and the V names
    // column indexes, so both fit in one bind list.
    auto condicaoChave = [&](Binds& b, const Row& r) {
        QStringList partes;
        for (int k = 0; k < chaves.size(); ++k) {
            partes << fieldName(chaves[k]) + QStringLiteral(" = :K%1").arg(k);
            b << qMakePair(QStringLiteral("K%1").arg(k), valor(r.old[chaves[k]], chaves[k]));
        }
        return partes.join(QStringLiteral(" AND "));
    };
    auto executa = [this](const QString& sql, const Binds& b) {
        Query q(banco());
        q.sql(sql);
        for (const auto& p : b)
            q.bind(p.first, p.second);
        q.exec();
        return q.numRowsAffected();
    };

    for (const Row& r : rows()) {
        Binds b;
        switch (r.status) {
        case RowStatus::Unmodified:
            break;
        case RowStatus::Inserted: {
            QStringList cols, vals;
            for (int i : escritos) {
                cols << fieldName(i);
                vals << QStringLiteral(":V%1").arg(i);
                b << qMakePair(QStringLiteral("V%1").arg(i), valor(r.values[i], i));
            }
            executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, cols.join(u','), vals.join(u',')), b);
            break;
        }
        case RowStatus::Modified: {
            QStringList sets;
            for (int i : escritos) {
                // Unchanged columns are left out of the UPDATE. A blob counts as changed by its
                // flag even when the values compare equal; the flag list may be shorter than the
                // row, hence the size test.
                if (r.values[i] == r.old[i] && !(i < int(r.blobModified.size()) && r.blobModified[i]))
                    continue;
                sets << fieldName(i) + QStringLiteral(" = :V%1").arg(i);
                b << qMakePair(QStringLiteral("V%1").arg(i), valor(r.values[i], i));
            }
            // With nothing to set, the statement would have an empty SET clause, so the row is
            // passed over.
            if (sets.isEmpty())
                break;
            const QString onde = condicaoChave(b, r);
            // No row affected means the old key is no longer in the table. The exception ends the
            // loop, and undoing the earlier statements is left to the caller's transaction.
            if (executa(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabela, sets.join(QStringLiteral(", ")), onde),
                        b) == 0)
                throw Erro(QStringLiteral("O registro foi alterado ou excluído por outro usuário."));
            break;
        }
        case RowStatus::Deleted: {
            const QString onde = condicaoChave(b, r);
            // Unlike the UPDATE, the affected count is not checked: deleting a row that is already
            // gone raises no error.
            executa(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, onde), b);
            break;
        }
        }
    }
}

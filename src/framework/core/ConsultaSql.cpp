#include "framework/core/ConsultaSql.h"

#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "platform/SqlText.h"

ConsultaSql::ConsultaSql(QObject* parent) : Dataset(parent) {}

Database& ConsultaSql::banco() const
{
    return DatabaseName ? *DatabaseName : Database::dataBase();
}

void ConsultaSql::setParam(const QString& nome, const QVariant& valor)
{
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

QString nomeSeguro(const QString& nome, bool qualificado)
{
    if (!isPlainIdentifier(nome, qualificado))
        throw Erro(QStringLiteral("Nome inválido para atualização: ") + nome);
    return nome;
}

} // namespace

void ConsultaSql::aplicarAtualizacoes()
{
    if (TabelaAtualizacao.isEmpty() || CamposChave.isEmpty())
        throw Erro(QStringLiteral("Consulta sem tabela de atualização"));
    const QString tabela = nomeSeguro(TabelaAtualizacao, true);
    auto indice = [this](const QString& c) {
        const int i = indexOf(c);
        if (i < 0)
            throw Erro(QStringLiteral("Campo inexistente na consulta: ") + c);
        return i;
    };
    QList<int> escritos;
    const QStringList lista = CamposAtualizacao.isEmpty() ? campos() : CamposAtualizacao;
    for (const QString& c : lista)
        escritos << indice(nomeSeguro(c, false));
    QList<int> chaves;
    for (const QString& c : CamposChave)
        chaves << indice(nomeSeguro(c, false));

    auto condicaoChave = [&](Query& q, const Row& r) {
        QStringList partes;
        for (int k = 0; k < chaves.size(); ++k) {
            partes << fieldName(chaves[k]) + QStringLiteral(" = :K%1").arg(k);
            q.bind(QStringLiteral("K%1").arg(k), r.old[chaves[k]]);
        }
        return partes.join(QStringLiteral(" AND "));
    };

    for (const Row& r : rows()) {
        Query q(banco());
        switch (r.status) {
        case RowStatus::Unmodified:
            break;
        case RowStatus::Inserted: {
            QStringList cols, vals;
            for (int i : escritos) {
                cols << fieldName(i);
                vals << QStringLiteral(":V%1").arg(i);
                q.bind(QStringLiteral("V%1").arg(i), r.values[i]);
            }
            q.sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, cols.join(u','), vals.join(u',')));
            q.exec();
            break;
        }
        case RowStatus::Modified: {
            QStringList sets;
            for (int i : escritos) {
                if (r.values[i] == r.old[i] && !(i < int(r.blobModified.size()) && r.blobModified[i]))
                    continue;
                sets << fieldName(i) + QStringLiteral(" = :V%1").arg(i);
                q.bind(QStringLiteral("V%1").arg(i), r.values[i]);
            }
            if (sets.isEmpty())
                break;
            const QString onde = condicaoChave(q, r);
            q.sql(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabela, sets.join(QStringLiteral(", ")), onde));
            q.exec();
            if (q.numRowsAffected() == 0)
                throw Erro(QStringLiteral("O registro foi alterado ou excluído por outro usuário."));
            break;
        }
        case RowStatus::Deleted: {
            const QString onde = condicaoChave(q, r);
            q.sql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, onde));
            q.exec();
            break;
        }
        }
    }
}

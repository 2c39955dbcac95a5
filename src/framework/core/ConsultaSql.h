#pragma once
// A query component: SQL text kept as lines (so markers can be rewritten), named parameters that survive a
// reopening, the rows in an in-memory dataset, and cached updates written back to one table on demand.
// Owned by its window or routine; UI thread only.
#include "platform/Dataset.h"

#include <QMap>
#include <QStringList>

class Database;

class ConsultaSql : public Dataset
{
    Q_OBJECT
public:
    explicit ConsultaSql(QObject* parent = nullptr);

    Database* DatabaseName = nullptr; // null: "Data_Base"
    QStringList SQL;

    void setParam(const QString& nome, const QVariant& valor);
    void clearParams() { params_.clear(); }
    QVariant param(const QString& nome) const { return params_.value(nome.toUpper()); }

    // Runs SQL with the parameters and keeps the rows; the current record moves to the first row.
    void abrir();
    void fechar() { close(); }
    // Column names as the engine reports them (empty before the first opening).
    QStringList campos() const;

    // Cached updates: the table written by aplicarAtualizacoes, its key columns and (optionally) the columns
    // written; all must be columns of the query.
    bool CachedUpdates = true;
    QString TabelaAtualizacao;
    QStringList CamposChave;
    QStringList CamposAtualizacao;
    // Writes every inserted, modified and deleted row (inside the caller's transaction); commitUpdates() marks
    // them written afterwards.
    void aplicarAtualizacoes();
    // Posted changes waiting to be written (a record still being inserted is not one of them).
    bool atualizacoesPendentes() const;

private:
    Database& banco() const;
    QMap<QString, QVariant> params_;
};

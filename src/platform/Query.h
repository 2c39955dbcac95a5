#pragma once
// The one query wrapper: named parameters bound by value (never written into the text), errors that carry the
// SQL and the bound values, numbers read as doubles on every engine, dates normalised to QDateTime.
#include "platform/Database.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <utility>
#include <vector>

class Query
{
public:
    explicit Query(Database& db = Database::dataBase());
    explicit Query(Database& db, QString sql);
    // A query on a raw connection (worker threads, the migration tool).
    Query(QSqlDatabase db, const Dialect& dialect, QString sql = {});

    Query& sql(const QString& text);
    // Appends one line to the SQL text (statements the routines build line by line).
    Query& add(const QString& line);
    QString text() const { return sql_; }

    // Binds a named parameter (":NAME"; case is not significant). A null QVariant of a type binds NULL.
    Query& bind(const QString& name, const QVariant& value);

    // Runs the statement; throws ErroBanco on failure.
    Query& exec();
    bool next() { return q_.next(); }
    bool first() { return q_.first(); }
    bool isActive() const { return q_.isActive(); }
    int numRowsAffected() const { return q_.numRowsAffected(); }
    QSqlRecord record() const { return q_.record(); }

    QVariant value(int i) const;
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    double number(const QString& column) const { return value(column).toDouble(); }
    QDateTime dateTime(const QString& column) const { return Dialect::toDateTime(value(column)); }

    // Frees the statement's cursor (SQLite cannot commit while a read is open).
    void finish() { q_.finish(); }

    const Dialect& dialect() const { return *dialect_; }
    QSqlDatabase connection() const { return db_; }

    // Shorthand: run and return the first column of the first row, or a null QVariant.
    QVariant scalar();

private:
    [[noreturn]] void falha(const QStringList& valores);
    QSqlDatabase db_;
    const Dialect* dialect_;
    Database* database_ = nullptr; // null for a query on a raw connection
    QString sql_;
    std::vector<std::pair<QString, QVariant>> binds_;
    QSqlQuery q_;
    // The result's columns by upper-case name, built on the first lookup by name after each run (a lookup by name
    // used to build the whole record every time).
    mutable QHash<QString, int> colunas_;
    mutable bool colunasLidas_ = false;
};

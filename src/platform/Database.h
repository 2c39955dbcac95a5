#pragma once
// The database component every query of the module runs on. It either opens a connection of its own from a URL
// or adopts the host's open QSqlDatabase (same connection, same transactions). Lives on the UI thread; worker
// threads open their own connection with openConnection().
#include "platform/Dialect.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>

// Opens a Qt connection for `url` ("sqlite:DIR" or "postgresql://user@host:port/db") under `connectionName`:
// SQLite gets its schema files attached under the schema names, rollback journal, busy timeout and the
// per-connection session function. Throws Erro on failure (the password never appears in the message).
QSqlDatabase openConnection(const QString& url, const QString& connectionName);
// Closes and removes a connection opened by openConnection.
void closeConnection(const QString& connectionName);

// Per-connection session state (the suite's package variables), kept on the driver object so that the host and
// the module, which share one connection, see the same values.
int empresaSessao(const QSqlDatabase& db);
void setEmpresaSessao(const QSqlDatabase& db, int empresa);

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString& databaseName = QStringLiteral("Data_Base"), QObject* parent = nullptr);
    ~Database() override;

    QString databaseName() const { return databaseName_; }

    void open(const QString& url);
    void adopt(QSqlDatabase* handle);
    void detach();
    void close();
    bool connected() const;

    QSqlDatabase qdb() const;
    const Dialect& dialect() const;

    QStringList params() const { return params_; }
    void setParams(const QStringList& lines) { params_ = lines; }
    QString param(const QString& name) const;

    // Transactions: Qt cannot tell whether one is open, so the component keeps the state.
    bool inTransaction() const { return inTransaction_; }
    void startTransaction();
    void commit();
    void rollback();

    // Runs after the component opened a connection of its own (never after adopt).
    std::function<void(Database&)> afterConnect;

    // The component registered under a database name ("Data_Base"; case is not significant).
    static Database* find(const QString& databaseName);
    static Database& dataBase();

private:
    QString databaseName_;
    QString connectionName_;
    bool ownsConnection_ = false;
    QStringList params_;
    std::unique_ptr<Dialect> dialect_;
    bool inTransaction_ = false;
};

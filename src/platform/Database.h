#pragma once
// The database component every query of the module runs on. It either opens a connection of its own from a URL
// or adopts the host's open QSqlDatabase (same connection, same transactions). Lives on the UI thread; worker
// threads open their own connection with openConnection().
#include "platform/Dialect.h"
#include "platform/Errors.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>

// The link to the database server is down and could not be re-opened: one clear message for the operator, the
// driver's text kept for support.
class ErroConexao : public Erro
{
public:
    explicit ErroConexao(const QString& tecnica);
    explicit ErroConexao(const QString& mensagem, const QString& tecnica);
    const QString& tecnica() const { return tecnica_; }

private:
    QString tecnica_;
};

// The link fell while a COMMIT was under way and what it wrote could not be read back: the work may or may not
// be recorded. Never repeated blindly.
class ErroGravacaoIncerta : public ErroConexao
{
public:
    explicit ErroGravacaoIncerta(const QString& tecnica);
};

// The link fell during a COMMIT and reading back showed that nothing was recorded.
class ErroGravacaoNaoConcluida : public ErroConexao
{
public:
    explicit ErroGravacaoNaoConcluida(const QString& tecnica);
};

// Opens a Qt connection for `url` ("sqlite:DIR" or "postgresql://user@host:port/db") under `connectionName`:
// SQLite gets its schema files attached under the schema names, rollback journal, busy timeout and the
// per-connection session function. Throws Erro on failure (the password never appears in the message).
QSqlDatabase openConnection(const QString& url, const QString& connectionName);
// True when the server asked this open PostgreSQL connection for its password (a trust rule does not).
bool conexaoUsouSenha(const QSqlDatabase& db);
// The connection options of `db` with a connection time limit added when it has none.
QString opcoesComTempoLimite(const QSqlDatabase& db);
// Closes and removes a connection opened by openConnection.
void closeConnection(const QString& connectionName);

// Per-connection session state (the suite's package variables), kept on the driver object so that the host and
// the module, which share one connection, see the same values.
int empresaSessao(const QSqlDatabase& db);
void setEmpresaSessao(const QSqlDatabase& db, int empresa);

class Database : public QObject
{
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
    // Throws ErroGravacaoIncerta when the link fell during the COMMIT (outcome unknown).
    void commit();
    void rollback();

    // Runs before every statement outside a transaction: a PostgreSQL link that the server or the network closed
    // is noticed without a round trip and re-opened (per-session state restored). Throws ErroConexao when it
    // cannot be re-opened, or when the link fell inside an open transaction (that work is lost).
    void verificaConexao();
    // True when the driver reports the PostgreSQL link as gone (always false on SQLite).
    bool conexaoPerdida() const;
    // After a re-open: waits (a few seconds at most) while the server still runs a statement of the session that
    // the link lost, so that reading back sees the end of a COMMIT the server received.
    void aguardaSessaoAnterior();
    // This connection's key in the session-private tables (restored on every re-opened PostgreSQL link).
    qint64 chaveSessao() const { return chaveSessao_; }

    // Runs after the component opened a connection of its own (never after adopt).
    std::function<void(Database&)> afterConnect;

    // The component registered under a database name ("Data_Base"; case is not significant). Safe from any
    // thread; the component found belongs to the thread that created it.
    static Database* find(const QString& databaseName);
    static Database& dataBase();

private:
    void reconecta(QSqlDatabase& db);
    void preparaSessao();
    QString databaseName_;
    QString connectionName_;
    bool ownsConnection_ = false;
    QStringList params_;
    std::unique_ptr<Dialect> dialect_;
    bool inTransaction_ = false;
    qint64 chaveSessao_ = 0;
    QElapsedTimer ultimaFalha_; // last failed re-open: a burst of statements does not wait once each
    QString ultimaFalhaTexto_;
    int pidAnterior_ = 0; // server process of the link before the last re-open
};

/*
 * Runs SQL with named parameters over Qt's SQL classes and turns failures into typed exceptions.
 * Text and binds are gathered first; exec() then converts the names to positions, lines the values
 * up in that order and picks one of three routes: plain execution without parameters, a
 * session-level PREPARE and EXECUTE on PostgreSQL, or the driver's own prepare elsewhere. A failed
 * run goes through falha(), which chooses the exception. Rows are read by index or by name, the
 * names through a map that each run and each new text invalidates.
 */
#include "platform/Query.h"

#include "platform/ErroBloqueio.h"
#include "platform/Errors.h"
#include "platform/SentencasPg.h"
#include "platform/SqlText.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

namespace
{
// Every statement on a component starts by making sure its link is up (re-opened when the server dropped it).
QSqlDatabase verificada(Database& db)
{
    db.verificaConexao();
    return db.qdb();
}

// A value as the PostgreSQL driver writes it into an EXECUTE, the way its own prepared statements do: a null of any
// type (a null text or date included) is NULL.
QString literalPg(const QSqlDriver* driver, const QVariant& v)
{
    bool nulo = v.isNull();
    if (!nulo) {
        // QVariant::isNull() does not look into the object the variant holds, so a variant with a
        // null QString or QDate passes the first test. Without this second look it would not be
        // recognised as NULL.
        switch (v.typeId()) {
        case QMetaType::QString:
            nulo = static_cast<const QString*>(v.constData())->isNull();
            break;
        case QMetaType::QByteArray:
            nulo = static_cast<const QByteArray*>(v.constData())->isNull();
            break;
        case QMetaType::QDate:
            nulo = static_cast<const QDate*>(v.constData())->isNull();
            break;
        case QMetaType::QTime:
            nulo = static_cast<const QTime*>(v.constData())->isNull();
            break;
        case QMetaType::QDateTime:
            nulo = static_cast<const QDateTime*>(v.constData())->isNull();
            break;
        default:
            break;
        }
    }
    QSqlField campo;
    campo.setMetaType(v.metaType());
    if (nulo)
        campo.clear();
    else
        campo.setValue(v);
    // The driver does the quoting and escaping for its own engine, which is what lets a value
    // stand in the EXECUTE text.
    return driver->formatValue(campo);
}
} // namespace

// The values become one literal list, such as "12, 'abc', NULL", built once because it is the same
// for both attempts. The loop makes at most two passes: only the first may end in `continue`.
bool SentencasPg::executa(QSqlQuery& q, const QSqlDatabase& db, const QString& sql, const QVariantList& valores,
                          bool emTransacao)
{
    QString literais;
    for (const QVariant& v : valores)
        literais += (literais.isEmpty() ? QString() : QStringLiteral(", ")) + literalPg(db.driver(), v);
    for (int tentativa = 0;; ++tentativa) {
        const Sentenca s = para(db, sql);
        // This has to come before the PREPARE, since DEALLOCATE ALL would drop the new statement
        // along with the old ones.
        if (s.descarta && !q.exec(QStringLiteral("DEALLOCATE ALL")))
            return false;
        // A statement whose PREPARE failed must not stay registered, or the next run would go
        // straight to an EXECUTE of a name the session does not have.
        if (s.nova && !q.exec(QStringLiteral("PREPARE ") + s.nome + QStringLiteral(" AS ") + sql)) {
            esquece(db, sql);
            return false;
        }
        if (q.exec(QStringLiteral("EXECUTE ") + s.nome + QStringLiteral(" (") + literais + u')'))
            return true;
        // 26000 is PostgreSQL's code for a prepared statement name the session does not know.
        // Forgetting the whole connection makes the next pass prepare again. Inside a transaction
        // the failed EXECUTE has already aborted it, so a retry could not succeed.
        if (tentativa == 0 && q.lastError().nativeErrorCode() == QLatin1String("26000") && !emTransacao) {
            esqueceConexao(db.connectionName());
            continue;
        }
        return false;
    }
}

// The link is checked while db_ is initialised, before q_ is built on it; q_ must therefore stay
// declared after db_.
Query::Query(Database& db) : db_(verificada(db)), dialect_(&db.dialect()), database_(&db), q_(db_)
{
    q_.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
}

Query::Query(Database& db, QString sql) : Query(db)
{
    sql_ = std::move(sql);
}

Query::Query(QSqlDatabase db, const Dialect& dialect, QString sql)
    : db_(std::move(db)), dialect_(&dialect), sql_(std::move(sql)), q_(db_)
{
    q_.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
}

// Starts a new statement: the old cursor is released and the old binds are dropped, so bind() has
// to follow this call. add() keeps the binds.
Query& Query::sql(const QString& text)
{
    q_.finish();
    sql_ = text;
    binds_.clear();
    colunasLidas_ = false;
    return *this;
}

Query& Query::add(const QString& line)
{
    if (!sql_.isEmpty())
        sql_ += u'\n';
    sql_ += line;
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    // Names are stored without the colon and in upper case, the form toPositional() gives them, so
    // ":lote" and "LOTE" are one parameter. Binding it again replaces the value, which lets a loop
    // re-run the same text.
    QString key = name.startsWith(u':') ? name.mid(1) : name;
    key = key.toUpper();
    for (auto& b : binds_) {
        if (b.first == key) {
            b.second = value;
            return *this;
        }
    }
    binds_.emplace_back(key, value);
    return *this;
}

static QString describe(const QString& name, const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral(":%1=NULL").arg(name);
    QString s = v.toString();
    // Long values are cut to 200 characters to keep the error message readable; the bound value
    // itself is untouched.
    if (s.size() > 200)
        s = s.left(200) + QStringLiteral("…");
    if (v.typeId() == QMetaType::QString)
        s = u'\'' + s + u'\'';
    return QStringLiteral(":%1=%2").arg(name, s);
}

// A statement that failed because the link fell is reported as a lost connection, not as an SQL error.
[[noreturn]] void Query::falha(const QStringList& valores)
{
    const QString texto = q_.lastError().text();
    // Another session held the rows past the lock time limit (PostgreSQL's lock_timeout).
    if (q_.lastError().nativeErrorCode() == QLatin1String("55P03"))
        throw ErroBloqueio(texto + QStringLiteral("\nSQL: ") + sql_.simplified());
    // On a raw connection database_ is null, so a fallen link is reported there as ErroBanco like
    // any other failure.
    if (database_ && database_->conexaoPerdida()) {
        const QString tecnica = texto + QStringLiteral("\nSQL: ") + sql_.simplified();
        if (database_->inTransaction())
            throw ErroConexao(QCoreApplication::translate("Database", "A conexão com o banco de dados caiu durante "
                                                                      "a operação e nada dela foi gravado. Repita "
                                                                      "a operação."),
                              tecnica);
        throw ErroConexao(tecnica);
    }
    throw ErroBanco(texto, sql_, valores);
}

Query& Query::exec()
{
    colunasLidas_ = false;
    const SqlPositional p = toPositional(sql_);
    // The bound values are described only for a failure's message.
    const auto valores = [this] {
        QStringList v;
        for (const auto& b : binds_)
            v << describe(b.first, b.second);
        return v;
    };
    if (p.ordem.isEmpty()) {
        // Nothing to bind: run as is (PostgreSQL cannot prepare statements such as SET).
        if (!q_.exec(p.sql))
            falha(valores());
        return *this;
    }
    QVariantList valoresLigados;
    // `ordem` has one entry for each placeholder, so "A = :X OR B = :X" adds the value of X twice.
    // A name without a value throws before anything is sent; a bind the text does not use is
    // ignored.
    for (const QString& name : p.ordem) {
        auto it = std::find_if(binds_.begin(), binds_.end(), [&](const auto& b) { return b.first == name; });
        if (it == binds_.end())
            throw ErroBanco(QStringLiteral("Parâmetro :%1 sem valor").arg(name), sql_, valores());
        valoresLigados << Dialect::bindForm(it->second);
    }
    if (dialect_->kind() == DialectKind::PostgreSQL) {
        // Prepared once per server session; each run is one EXECUTE (the driver's own prepared statements cost a
        // PREPARE and a DEALLOCATE round trip on every run).
        if (!SentencasPg::executa(q_, db_, toNumbered(sql_).sql, valoresLigados,
                                  database_ && database_->inTransaction()))
            falha(valores());
        return *this;
    }
    if (!q_.prepare(p.sql))
        falha(valores());
    for (const QVariant& v : std::as_const(valoresLigados))
        q_.addBindValue(v);
    if (!q_.exec())
        falha(valores());
    return *this;
}

QVariant Query::value(int i) const
{
    return q_.value(i);
}

QVariant Query::value(const QString& column) const
{
    // A name with a dot may be table-qualified, which the map of bare field names cannot resolve,
    // so it is looked up in the record itself.
    if (!column.contains(u'.')) {
        if (!colunasLidas_) {
            colunas_.clear();
            const QSqlRecord r = q_.record();
            // Walking backwards lets the first column overwrite later ones: for ID, NOME, ID the
            // inserts are 2, 1, 0 and ID ends at 0.
            for (int k = r.count() - 1; k >= 0; --k)
                colunas_.insert(r.fieldName(k).toUpper(), k); // a repeated name keeps its first column
            colunasLidas_ = true;
        }
        const auto it = colunas_.constFind(column.toUpper());
        if (it == colunas_.constEnd())
            throw Erro(QStringLiteral("Field '%1' not found").arg(column));
        return q_.value(*it);
    }
    const QSqlRecord r = q_.record();
    int i = r.indexOf(column);
    if (i < 0) {
        for (int k = 0; k < r.count(); ++k) {
            if (r.fieldName(k).compare(column, Qt::CaseInsensitive) == 0) {
                i = k;
                break;
            }
        }
    }
    if (i < 0)
        throw Erro(QStringLiteral("Field '%1' not found").arg(column));
    return q_.value(i);
}

QVariant Query::scalar()
{
    exec();
    // The value is taken before finish() releases the row. No row and a NULL column both give a
    // null QVariant.
    QVariant v = next() ? value(0) : QVariant();
    finish();
    return v;
}

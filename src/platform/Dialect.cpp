/*
 * Supplies the SQL fragments and value conversions that differ between SQLite and PostgreSQL.
 * forDriver() picks one of two classes without state by the Qt driver name, and callers place the
 * returned text in their statements. bindForm() and toDateTime() are the two ends of one round
 * trip: date-times go out as text and come back as QDateTime.
 */
#include "platform/Dialect.h"

#include "platform/Errors.h"

#include <QRegularExpression>

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

class SqliteDialect final : public Dialect {
public:
    DialectKind kind() const override { return DialectKind::SQLite; }
    QString name() const override { return QStringLiteral("sqlite"); }
    QString nextValueSql() const override
    {
        // A single UPDATE ... RETURNING is atomic; a missing row returns nothing and the caller reports it.
        return QStringLiteral("UPDATE VALTA.VALTA_SEQUENCE SET VALOR = VALOR + 1 WHERE NOME = UPPER(:SEQ) "
                              "RETURNING VALOR AS SEQUENCIAL");
    }
    // SQLite's 'now' is in UTC, so 'localtime' is needed to get local time.
    QString serverClockSql() const override { return QStringLiteral("SELECT datetime('now','localtime') AS \"Data\""); }
    QString hoursBetween(const QString& a, const QString& b) const override
    {
        // julianday() counts days, hence the factor 24, and the cast cuts the fraction: 08:00 to
        // 10:30 is 2.5 hours and gives 2.
        return QStringLiteral("CAST((julianday(%2) - julianday(%1)) * 24 AS INTEGER)").arg(a, b);
    }
    QString lpadNumber(const QString& e, int digits) const override
    {
        // printf counts the minus sign in its width, so negatives get one more place. With 4
        // digits, 5 becomes " 0005" and -5 becomes "-0005", both five characters. The pieces are
        // joined with + because arg() could take printf's own % for a placeholder.
        const QString negativo = QStringLiteral("'%0") + QString::number(digits + 1) + QStringLiteral("d'");
        const QString positivo = QStringLiteral("'%0") + QString::number(digits) + QStringLiteral("d'");
        return QStringLiteral("(CASE WHEN ") + e + QStringLiteral(" < 0 THEN printf(") + negativo + QStringLiteral(", ") +
               e + QStringLiteral(") ELSE ' ' || printf(") + positivo + QStringLiteral(", ") + e + QStringLiteral(") END)");
    }
    QString round(const QString& e, int n) const override { return QStringLiteral("ROUND(%1, %2)").arg(e).arg(n); }
    QString ddl(const QString& s) const override
    {
        QString r = s;
        // The word boundaries leave names such as CURRENT_TIMESTAMP alone, as the underscore
        // counts as part of the word. BLOB needs no change on SQLite.
        r.replace(QRegularExpression(QStringLiteral("\\bTIMESTAMP\\b")), QStringLiteral("DATETIME"));
        r.replace(QRegularExpression(QStringLiteral("\\bDOUBLE\\b")), QStringLiteral("REAL"));
        return r;
    }
};

class PostgresDialect final : public Dialect {
public:
    DialectKind kind() const override { return DialectKind::PostgreSQL; }
    QString name() const override { return QStringLiteral("postgresql"); }
    QString nextValueSql() const override
    {
        // The inner cast gives the bound parameter a definite text type, and regclass then
        // resolves it to a sequence. An unknown name is an error here, while the SQLite statement
        // returns no row.
        return QStringLiteral("SELECT nextval(CAST(CAST(:SEQ AS text) AS regclass)) AS SEQUENCIAL");
    }
    QString serverClockSql() const override
    {
        // clock_timestamp moves within a transaction, like the suite server's clock; truncated to whole seconds.
        return QStringLiteral("SELECT CAST(date_trunc('second', clock_timestamp()) AS timestamp(0)) AS \"Data\"");
    }
    QString hoursBetween(const QString& a, const QString& b) const override
    {
        // TRUNC comes before the cast because PostgreSQL rounds when casting to integer: 5400
        // seconds are 1.5 hours, which would become 2 instead of 1.
        return QStringLiteral("CAST(TRUNC(EXTRACT(EPOCH FROM (%2 - %1)) / 3600) AS INTEGER)").arg(a, b);
    }
    QString lpadNumber(const QString& e, int digits) const override
    {
        // to_char keeps a leading place for the sign, so 5 with 4 digits gives " 0005", as on
        // SQLite.
        return QStringLiteral("to_char(%1, '%2')").arg(e, QString(digits, u'0'));
    }
    QString round(const QString& e, int n) const override
    {
        // PostgreSQL has the two-argument ROUND only for numeric, so a double precision expression
        // would fail without the cast.
        return QStringLiteral("ROUND(CAST(%1 AS numeric), %2)").arg(e).arg(n);
    }
    QString ddl(const QString& s) const override
    {
        QString r = s;
        r.replace(QRegularExpression(QStringLiteral("\\bTIMESTAMP\\b")), QStringLiteral("timestamp(0)"));
        r.replace(QRegularExpression(QStringLiteral("\\bBLOB\\b")), QStringLiteral("bytea"));
        r.replace(QRegularExpression(QStringLiteral("\\bDOUBLE\\b")), QStringLiteral("double precision"));
        return r;
    }
};

} // namespace

QVariant Dialect::bindForm(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        // An invalid date-time is bound as a null of text type, the same type a valid one has.
        return t.isValid() ? QVariant(t.toString(kDateTimeFormat)) : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        // A plain date is bound as its midnight, so it compares with stored date-times in the same
        // text form.
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0)).toString(kDateTimeFormat))
                           : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    default:
        return v;
    }
}

QDateTime Dialect::toDateTime(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    // fromString() accepts a text only if the whole of it fits the format, so each form is tried
    // in turn. A date alone gives midnight, and text that fits none gives an invalid QDateTime.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd"}) {
        const QDateTime t = QDateTime::fromString(s, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    return {};
}

std::unique_ptr<Dialect> Dialect::forDriver(const QString& qtDriverName)
{
    if (qtDriverName == QLatin1String("QSQLITE"))
        return std::make_unique<SqliteDialect>();
    if (qtDriverName == QLatin1String("QPSQL"))
        return std::make_unique<PostgresDialect>();
    throw Erro(QStringLiteral("Banco de dados não suportado: %1").arg(qtDriverName));
}

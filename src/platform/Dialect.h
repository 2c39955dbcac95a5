#pragma once
// The non-portable pieces of SQL, one object per engine. Statements are written once in the subset SQLite,
// PostgreSQL and Oracle share; whatever cannot be written that way is asked of the connection's dialect.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

enum class DialectKind { SQLite, PostgreSQL };

class Dialect {
public:
    virtual ~Dialect() = default;
    virtual DialectKind kind() const = 0;
    virtual QString name() const = 0;

    // Statement giving the next value of the sequence bound as :SEQ, in column SEQUENCIAL.
    virtual QString nextValueSql() const = 0;
    // Statement giving the server clock (whole seconds, like the suite's server) in column "Data".
    virtual QString serverClockSql() const = 0;
    // Expression: whole hours between two date-time expressions (b - a), truncated.
    virtual QString hoursBetween(const QString& a, const QString& b) const = 0;
    // Expression: a number zero-padded to `digits` with Oracle's leading sign blank (" 0005").
    virtual QString lpadNumber(const QString& expr, int digits) const = 0;
    // Expression: x rounded to n decimals.
    virtual QString round(const QString& expr, int decimals) const = 0;
    // DDL with the neutral type words TIMESTAMP, BLOB and DOUBLE turned into this engine's own.
    virtual QString ddl(const QString& neutral) const = 0;

    // Value as it is bound: date-times travel as local "yyyy-MM-dd HH:mm:ss" text on both engines, so no
    // driver ever shifts them to UTC.
    static QVariant bindForm(const QVariant& v);
    // Date-time read back from either engine (QDateTime, or the text form above).
    static QDateTime toDateTime(const QVariant& v);

    // Day boundaries computed in code from a server time: [start, next day's start).
    static QDateTime dayStart(const QDateTime& t) { return QDateTime(t.date(), QTime(0, 0)); }
    static QDateTime nextDayStart(const QDateTime& t) { return QDateTime(t.date().addDays(1), QTime(0, 0)); }

    static std::unique_ptr<Dialect> forDriver(const QString& qtDriverName);
};

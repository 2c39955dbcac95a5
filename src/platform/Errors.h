#pragma once
// Error types of the module. Operator-facing refusals show their message first and then throw SilentAbort,
// which the slot guard swallows; everything else reaches the application's exception handler.
#include <QString>
#include <QStringList>
#include <exception>

class Erro : public std::exception
{
public:
    explicit Erro(QString mensagem) : mensagem_(std::move(mensagem)), utf8_(mensagem_.toUtf8()) {}
    const QString& mensagem() const noexcept { return mensagem_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString mensagem_;
    QByteArray utf8_;
};

// A failed statement: the driver's message, the SQL text and the bound values, so support sees what ran.
class ErroBanco : public Erro
{
public:
    ErroBanco(const QString& driverText, QString sql, QStringList valores)
        : Erro(compose(driverText, sql, valores)), driverText_(driverText), sql_(std::move(sql)),
          valores_(std::move(valores))
    {
    }
    const QString& driverText() const { return driverText_; }
    const QString& sql() const { return sql_; }
    const QStringList& valores() const { return valores_; }

private:
    static QString compose(const QString& driver, const QString& sql, const QStringList& valores)
    {
        QString s = driver.trimmed();
        if (!sql.isEmpty())
            s += QStringLiteral("\nSQL: ") + sql.simplified();
        if (!valores.isEmpty())
            s += QStringLiteral("\nParâmetros: ") + valores.join(QStringLiteral(", "));
        return s;
    }
    QString driverText_, sql_;
    QStringList valores_;
};

// The silent abort: a message was already shown; the action simply stops. Deliberately not a std::exception, so
// a handler written for errors never takes a refusal for one; only guarded() (and code that names it) stops it.
class SilentAbort
{
};

[[noreturn]] inline void Abort()
{
    throw SilentAbort();
}

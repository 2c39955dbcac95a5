#pragma once
// The benchmarks' databases: a PostgreSQL database of a benchmark's own, and the demo plant loaded into one.
#include "Fumaca.h"
#include "platform/Database.h"
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/Schema.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>

// Creates the schema and loads the demo plant (plant-sized; the small one in smoke mode) on an open connection;
// returns the server's clock at load time, the day of the demo's orders.
inline QDateTime carregaDemo(QSqlDatabase& db)
{
    auto dialect = Dialect::forDriver(db.driverName());
    migrate(db, *dialect);
    Query clock(db, *dialect, dialect->serverClockSql());
    const QDateTime hoje = Dialect::toDateTime(clock.scalar());
    DemoContext ctx{db, *dialect, !Fumaca::ativa(), QByteArray("\x89PNG bench", 10), hoje};
    loadDemo(ctx);
    return hoje;
}

// A PostgreSQL database of a benchmark's own on the server of PESAGEM_TEST_PG_URL, dropped (with its sessions)
// when destroyed. Empty url() when no server is configured.
class BancoPg
{
public:
    explicit BancoPg(const QString& prefixo)
    {
        admin_ = qEnvironmentVariable("PESAGEM_TEST_PG_URL");
        if (admin_.isEmpty())
            return;
        nome_ = QStringLiteral("%1_%2").arg(prefixo).arg(QCoreApplication::applicationPid());
        administra(QStringLiteral("CREATE DATABASE %1").arg(nome_));
        QUrl u(admin_);
        u.setPath(QLatin1Char('/') + nome_);
        url_ = u.toString();
    }
    ~BancoPg()
    {
        if (!nome_.isEmpty()) {
            try {
                administra(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
            } catch (const std::exception&) {
            }
        }
    }
    BancoPg(const BancoPg&) = delete;
    BancoPg& operator=(const BancoPg&) = delete;
    QString url() const { return url_; }

private:
    void administra(const QString& sql)
    {
        {
            QSqlDatabase admin = openConnection(admin_, QStringLiteral("bench-admin"));
            QSqlQuery(admin).exec(sql);
        }
        closeConnection(QStringLiteral("bench-admin"));
    }
    QString admin_, nome_, url_;
};

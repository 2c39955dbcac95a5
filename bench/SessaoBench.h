/*
 * Opens a named connection, inserts the session rows through it and only then passes its address
 * to DBSync; the destructor calls LibExit before letting the connection go, so windows using the
 * session are destroyed first.
 */
#pragma once
// The module as the host runs it, on one database: the host's connection, its session rows, DBSync; LibExit when
// it ends.
#include "entry/PesagemDesossa.h"
#include "platform/Database.h"
#include "platform/Query.h"

#include <QSqlDatabase>

class Sessao
{
public:
    explicit Sessao(const QString& url)
    {
        host_ = openConnection(url, QStringLiteral("bench-host"));
        auto dialect = Dialect::forDriver(host_.driverName());
        int n = 0;
        for (const char* linha : {"LANGUAGE=1", "USER NAME=OPERADOR"}) {
            const QString l = QString::fromLatin1(linha);
            Query q(host_, *dialect,
                    QStringLiteral("INSERT INTO valta.valta_session (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :V)"));
            // "LANGUAGE=1" is stored as NAME "*BDE*LANGUAGE", C_VALUE "1", N_VALUE 1; the next row
            // gets N_VALUE 2.
            q.bind(QStringLiteral("N"), QStringLiteral("*BDE*") + l.section(u'=', 0, 0))
                .bind(QStringLiteral("C"), l.section(u'=', 1))
                .bind(QStringLiteral("V"), ++n)
                .exec();
        }
        DBSync(nullptr, &host_, nullptr);
    }
    ~Sessao()
    {
        LibExit();
        // Drops this handle first, since Qt expects no QSqlDatabase copy to remain when a
        // connection is removed by name.
        host_ = QSqlDatabase();
        closeConnection(QStringLiteral("bench-host"));
    }

private:
    QSqlDatabase host_;
};

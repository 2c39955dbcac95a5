// The database layer on both engines: binding, errors, transactions, schema files, clock and sequences, statements
// kept prepared per connection, and the super-journals of interrupted SQLite commits.
#include "TestDb.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "platform/SqlText.h"
#include "platform/TransactionGuard.h"
#include "suite/Schema.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <atomic>

class TestDatabase : public QObject
{
    Q_OBJECT
    struct Db {
        // Opens through the Database class under test, while the TestDb::Connection objects below
        // act as independent observers of the same data.
        explicit Db(const QString& url) { d.open(url); }
        Database d{QStringLiteral("Data_Base")};
    };

private slots:
    // Data for the whole class: every test runs once for each backend that addBackends adds, and
    // those meant for one engine skip or branch by themselves.
    void initTestCase_data() { TestDb::addBackends(); }

    void placeholders_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("names");
        // The names come back in upper case with one entry for each question mark, so a repeated
        // parameter is listed twice and its value can be sent at both places.
        QTest::newRow("repeated, any case") << "a = :Id OR b = :ID"
                                            << "a = ? OR b = ?" << QStringList{"ID", "ID"};
        QTest::newRow("quoted colon") << "x = ':no' AND y = :yes"
                                      << "x = ':no' AND y = ?" << QStringList{"YES"};
        // The double colon is a cast and not the start of a name; reading it as one would yield a
        // parameter called TEXT.
        QTest::newRow("cast operator") << "CAST(x AS int)::text = :v"
                                       << "CAST(x AS int)::text = ?" << QStringList{"V"};
        // Both comment styles hide their colons. The line comment ends at the newline, so :c after
        // it counts again.
        QTest::newRow("comments") << "/* :a */ x -- :b\n= :c"
                                  << "/* :a */ x -- :b\n= ?" << QStringList{"C"};
        QTest::newRow("numeric name") << "WHERE k = :1"
                                      << "WHERE k = ?" << QStringList{"1"};
    }
    void placeholders()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, names);
        const SqlPositional p = toPositional(sql);
        QCOMPARE(p.sql, positional);
        QCOMPARE(p.ordem, names);
        // Conversions are kept: the same text comes back the same, and the numbered form is not the positional one.
        QCOMPARE(toPositional(sql).sql, positional);
        // The numbered form reports the same order of names as the positional one, duplicates
        // included.
        QCOMPARE(toNumbered(sql).ordem, names);
        QCOMPARE(toNumbered(sql).sql.contains(u'?'), false);
    }

    void bindingRoundTrip()
    {
        TestDb::Fresh f(TestDb::currentBackend());
        Db db(f.url());
        // Date-times keep their wall-clock value on both engines (no shift to UTC).
        const QDateTime t(QDate(2026, 3, 8), QTime(23, 59, 58));
        // :id stands twice in the statement and is bound once, as ID, so the same value must reach
        // both columns; the check of CODIGO_EMPRESA further down relies on it.
        Query(db.d, QStringLiteral("INSERT INTO VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO (ID_INCONSISTENCIA, DATA, "
                                   "CHAVE, CODIGO_EMPRESA) VALUES (:id, :Data, :chave, :id)"))
            .bind(QStringLiteral("ID"), 1)
            .bind(QStringLiteral("DATA"), t)
            .bind(QStringLiteral("CHAVE"), QStringLiteral("O'Brien; DROP TABLE X"))
            .exec();
        Query q(db.d, QStringLiteral("SELECT DATA, CHAVE, CODIGO_EMPRESA FROM VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                     "WHERE DATA >= :INI AND DATA < :FIM"));
        // A half-open day: from midnight of 8 March up to, but not including, midnight of the 9th.
        // The value at 23:59:58 is inside, while a shift of one hour forward would put it outside.
        q.bind(QStringLiteral("INI"), Dialect::dayStart(t))
            .bind(QStringLiteral("FIM"), Dialect::nextDayStart(t))
            .exec();
        QVERIFY(q.next());
        QCOMPARE(q.dateTime(QStringLiteral("DATA")), t);
        QCOMPARE(q.text(QStringLiteral("chave")), QStringLiteral("O'Brien; DROP TABLE X"));
        QCOMPARE(q.number(QStringLiteral("CODIGO_EMPRESA")), 1.0);
    }

    // Fields by name in any case (the first of equal names); a dataset opened again finds its new columns only.
    void datasetFieldsByName()
    {
        TestDb::Fresh f(TestDb::currentBackend());
        Db db(f.url());
        Dataset ds;
        Query q(db.d, QStringLiteral("SELECT 1 AS CODIGO, 2 AS Codigo, 'x' AS NOME FROM DUAL"));
        ds.open(q);
        // Two columns differ only in case, so the lookup meets both; index 0 and the value 1 show
        // that the first one wins.
        QCOMPARE(ds.indexOf(QStringLiteral("codigo")), 0);
        QCOMPARE(ds.value(QStringLiteral("Codigo")).toInt(), 1);
        QCOMPARE(ds.value(QStringLiteral("nome")).toString(), QStringLiteral("x"));
        QCOMPARE(ds.indexOf(QStringLiteral("FALTA")), -1);
        Query outra(db.d, QStringLiteral("SELECT 'y' AS NOME FROM DUAL"));
        // Opening again replaces the columns as well as the rows: NOME moves from index 2 to 0,
        // and CODIGO must be forgotten with the first query.
        ds.open(outra);
        QCOMPARE(ds.indexOf(QStringLiteral("NOME")), 0);
        QCOMPARE(ds.indexOf(QStringLiteral("CODIGO")), -1);
        ds.close();
        // After close a read by name gives an empty QVariant instead of an error, and the names of
        // the last query are gone.
        QCOMPARE(ds.valorAtual(QStringLiteral("NOME")), QVariant());
        QCOMPARE(ds.indexOf(QStringLiteral("NOME")), -1);
    }

    // A query finds a column by name in any case, the first of a repeated name, and the columns of its latest run.
    void queryFieldsByName()
    {
        TestDb::Fresh f(TestDb::currentBackend());
        Db db(f.url());
        Query q(db.d, QStringLiteral("SELECT 1 AS CODIGO, 2 AS Codigo, 'x' AS NOME FROM DUAL"));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("codigo")).toInt(), 1);
        QCOMPARE(q.text(QStringLiteral("Nome")), QStringLiteral("x"));
        // Unlike Dataset::indexOf, which answers -1, reading an unknown column from a query
        // throws.
        QVERIFY_THROWS_EXCEPTION(Erro, q.value(QStringLiteral("FALTA")));
        // The same object gets a new text. NOME was at index 2 and is now at 1, so a name lookup
        // kept from the first run would miss it.
        q.sql(QStringLiteral("SELECT 'y' AS OUTRO, 3 AS NOME FROM DUAL")).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("NOME")).toInt(), 3);
        QVERIFY_THROWS_EXCEPTION(Erro, q.value(QStringLiteral("CODIGO")));
    }

    void errorsCarrySqlAndValues()
    {
        TestDb::Fresh f(TestDb::currentBackend());
        Db db(f.url());
        try {
            Query(db.d, QStringLiteral("SELECT * FROM VALTA.NAO_EXISTE WHERE A = :A"))
                .bind(QStringLiteral("a"), QStringLiteral("x"))
                .exec();
            QFAIL("no error");
        } catch (const ErroBanco& e) {
            // The exception carries the text as the caller wrote it, with its named parameter, not
            // the form sent to the driver.
            QCOMPARE(e.sql(), QStringLiteral("SELECT * FROM VALTA.NAO_EXISTE WHERE A = :A"));
            // The name is shown in upper case although it was bound as a, and text values are
            // quoted.
            QCOMPARE(e.valores(), QStringList{QStringLiteral(":A='x'")});
            // PostgreSQL folds unquoted names to lower case in its messages, hence the comparison
            // without case.
            QVERIFY(e.mensagem().contains(QStringLiteral("NAO_EXISTE"), Qt::CaseInsensitive));
        }
        try {
            // A parameter left without a value is an error of its own that names the parameter; it
            // does not count as NULL.
            Query(db.d, QStringLiteral("SELECT :FALTA FROM DUAL")).exec();
            QFAIL("no error");
        } catch (const ErroBanco& e) {
            QVERIFY(e.mensagem().startsWith(QStringLiteral("Parâmetro :FALTA sem valor")));
        }
    }

    void guardOwnsOnlyWhatItStarted()
    {
        TestDb::Fresh f(TestDb::currentBackend());
        Db db(f.url());
        TestDb::Connection other(f.url());
        auto insere = [&](int id) {
            Query(db.d, QStringLiteral("INSERT INTO VALTA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, PADRAO, MENSAGEM) VALUES "
                                       "(:ID, 'p', 'm')"))
                .bind(QStringLiteral("ID"), id)
                .exec();
        };
        // Asks through a second connection, which sees a row only after the transaction that wrote
        // it has been committed.
        auto visivel = [&](int id) {
            return TestDb::scalar(other, QStringLiteral("SELECT COUNT(*) FROM VALTA.ERRO_MENSAGEM WHERE "
                                                        "ID_ERRO_MENSAGEM = %1")
                                             .arg(id))
                       .toInt() == 1;
        };
        {
            TransactionGuard outer(db.d);
            QVERIFY(outer.owner());
            insere(100);
            {
                // Finds a transaction already open on the same Database and joins it, so owner()
                // is false and its commit leaves the transaction open.
                TransactionGuard inner(db.d);
                QVERIFY(!inner.owner());
                insere(101);
                inner.commit(); // joined: the outer flow decides
            }
            QVERIFY(db.d.inTransaction());
            QVERIFY(!visivel(101));
            outer.commit();
        }
        QVERIFY(visivel(100) && visivel(101));
        try {
            TransactionGuard g(db.d);
            insere(102);
            // Row 100 was committed above, so this throws before g.commit() is reached. Leaving
            // the block destroys the guard, which rolls back and takes row 102 with it.
            insere(100); // duplicate: the whole unit is undone
            g.commit();
        } catch (const ErroBanco&) {
        }
        QVERIFY(!db.d.inTransaction());
        QVERIFY(!visivel(102));
    }

    void commitAcrossSchemaFilesIsAtomic()
    {
        TestDb::Fresh f(TestDb::currentBackend());
        Db db(f.url());
        TestDb::Connection other(f.url());
        auto conta = [&] {
            return TestDb::scalar(other, QStringLiteral("SELECT (SELECT COUNT(*) FROM VALTA_FIS.EMPRESA) + (SELECT "
                                                        "COUNT(*) FROM VALTA_VEN.LAYOUT_EXP) FROM DUAL"))
                .toInt();
        };
        // Rollback runs first and uses the same keys as the commit round, so the second round can
        // insert them only if the first was undone in both schemas.
        for (bool commit : {false, true}) {
            TransactionGuard g(db.d);
            Query(db.d, QStringLiteral("INSERT INTO VALTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (9, 'E')"))
                .exec();
            Query(db.d, QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO) VALUES (9, 'L')"))
                .exec();
            if (commit)
                g.commit();
            else
                g.rollback();
            // The sum tells a half-done unit apart: 0 means neither row, 2 means both, and 1 would
            // mean that one schema was committed without the other.
            QCOMPARE(conta(), commit ? 2 : 0);
        }
    }

    // On PostgreSQL a text with parameters is prepared once per server session: later queries with the same text
    // reuse it, queries of one text alive at once keep cursors of their own, a failed and rolled-back transaction
    // leaves the statements usable, and a re-opened link (another session) prepares again. The same runs on SQLite.
    void preparedStatementsKeptPerSession()
    {
        TestDb::Fresh f(TestDb::currentBackend());
        Db db(f.url());
        const bool pg = db.d.dialect().kind() == DialectKind::PostgreSQL;
        const QString insere = QStringLiteral("INSERT INTO VALTA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, PADRAO, MENSAGEM) "
                                              "VALUES (:ID, 'p', :M)");
        const QString le = QStringLiteral("SELECT MENSAGEM FROM VALTA.ERRO_MENSAGEM WHERE ID_ERRO_MENSAGEM >= :ID "
                                          "ORDER BY ID_ERRO_MENSAGEM");
        // Its own text has no parameters and is therefore not prepared, so asking does not change
        // the number. On SQLite there is no such list and -1 is returned.
        auto preparadas = [&] {
            return pg ? Query(db.d, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).scalar().toInt()
                      : -1;
        };
        // Records 5001 to 5020 with messages 1 to 20; twenty separate Query objects share one text
        // and so one prepared statement.
        for (int i = 1; i <= 20; ++i)
            Query(db.d, insere)
                .bind(QStringLiteral("ID"), 5000 + i)
                .bind(QStringLiteral("M"), QString::number(i))
                .exec();
        if (pg)
            QCOMPARE(preparadas(), 1);
        {
            // Both queries are open at the same time over one statement. Reading them in turn must
            // give 1 and 19, then 2 and 20; a shared cursor would mix the two sequences.
            Query a(db.d, le), b(db.d, le);
            a.bind(QStringLiteral("ID"), 5001).exec();
            b.bind(QStringLiteral("ID"), 5019).exec();
            QVERIFY(a.next() && b.next());
            QCOMPARE(a.text(QStringLiteral("MENSAGEM")), QStringLiteral("1"));
            QCOMPARE(b.text(QStringLiteral("MENSAGEM")), QStringLiteral("19"));
            QVERIFY(a.next() && b.next());
            QCOMPARE(a.text(QStringLiteral("MENSAGEM")), QStringLiteral("2"));
            QCOMPARE(b.text(QStringLiteral("MENSAGEM")), QStringLiteral("20"));
        }
        if (pg)
            QCOMPARE(preparadas(), 2);
        // Null values of every kind and text that looks like SQL reach the server as values.
        Query(db.d, QStringLiteral("INSERT INTO VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO (ID_INCONSISTENCIA, DATA, "
                                   "CHAVE, CODIGO_EMPRESA) VALUES (:ID, :DATA, :CHAVE, :EMPRESA)"))
            .bind(QStringLiteral("ID"), 1)
            .bind(QStringLiteral("DATA"), QDateTime())
            .bind(QStringLiteral("CHAVE"), QString())
            .bind(QStringLiteral("EMPRESA"), QVariant(QMetaType::fromType<int>()))
            .exec();
        Query(db.d, QStringLiteral("INSERT INTO VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO (ID_INCONSISTENCIA, DATA, "
                                   "CHAVE, CODIGO_EMPRESA) VALUES (:ID, :DATA, :CHAVE, :EMPRESA)"))
            .bind(QStringLiteral("ID"), 2)
            .bind(QStringLiteral("DATA"), QDateTime(QDate(2026, 3, 8), QTime(23, 59, 58)))
            .bind(QStringLiteral("CHAVE"), QStringLiteral("x'); DELETE FROM VALTA.ERRO_MENSAGEM; --"))
            .bind(QStringLiteral("EMPRESA"), 7)
            .exec();
        // An invalid date-time, a null string and a typed null variant must all arrive as NULL.
        // The second row holds real values and is not counted.
        QCOMPARE(
            Query(db.d, QStringLiteral("SELECT COUNT(*) FROM VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE DATA IS "
                                       "NULL AND CHAVE IS NULL AND CODIGO_EMPRESA IS NULL"))
                .scalar()
                .toInt(),
            1);
        Query chave(db.d, QStringLiteral("SELECT CHAVE, DATA FROM VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE "
                                         "ID_INCONSISTENCIA = :ID"));
        chave.bind(QStringLiteral("ID"), 2).exec();
        QVERIFY(chave.next());
        QCOMPARE(chave.text(QStringLiteral("CHAVE")), QStringLiteral("x'); DELETE FROM VALTA.ERRO_MENSAGEM; --"));
        QCOMPARE(chave.dateTime(QStringLiteral("DATA")), QDateTime(QDate(2026, 3, 8), QTime(23, 59, 58)));
        // Ends the cursor before the transaction below; in SQLite a SELECT that is still open
        // keeps its read lock.
        chave.finish();
        // A transaction that failed and was rolled back leaves the statements usable.
        try {
            TransactionGuard g(db.d);
            // The 'q' makes this a text not used before, so it is prepared inside the transaction
            // that is about to fail. PostgreSQL does not undo a PREPARE on rollback, which is what
            // the later lookup by '%''q''%' relies on.
            Query(db.d, QStringLiteral("INSERT INTO VALTA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, PADRAO, MENSAGEM) VALUES "
                                       "(:ID, 'q', :M)"))
                .bind(QStringLiteral("ID"), 5022)
                .bind(QStringLiteral("M"), QStringLiteral("x"))
                .exec();
            // Key 5001 exists since the loop above, so this fails and takes the row 5022 of the
            // previous statement back with it.
            Query(db.d, insere).bind(QStringLiteral("ID"), 5001).bind(QStringLiteral("M"), QStringLiteral("x")).exec();
            QFAIL("duplicate accepted");
        } catch (const ErroBanco&) {
        }
        QVERIFY(!db.d.inTransaction());
        // A statement prepared inside the rolled-back transaction is still there.
        if (pg)
            QCOMPARE(Query(db.d, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE "
                                                "'%''q''%'"))
                         .scalar()
                         .toInt(),
                     1);
        // Key 5022 is free again because its first insert was rolled back; on PostgreSQL this also
        // uses the kept statement after a failed transaction.
        Query(db.d, insere).bind(QStringLiteral("ID"), 5022).bind(QStringLiteral("M"), QStringLiteral("22")).exec();
        Query conta(db.d, QStringLiteral("SELECT COUNT(*) FROM VALTA.ERRO_MENSAGEM WHERE ID_ERRO_MENSAGEM >= :ID"));
        // 5001 to 5020 are twenty rows, and 5022 makes twenty-one.
        QCOMPARE(conta.bind(QStringLiteral("ID"), 5001).scalar().toInt(), 21);
        if (!pg)
            return;
        // The server ends the session: the component re-opens its link and prepares again on the new session.
        const int pid = Query(db.d, QStringLiteral("SELECT pg_backend_pid()")).scalar().toInt();
        TestDb::Connection outra(f.url());
        // Sent from another connection, so the component learns of the loss only when it next uses
        // its link. The pause that follows gives the server time to end the session.
        TestDb::exec(outra, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        QTest::qWait(300);
        Query(db.d, insere).bind(QStringLiteral("ID"), 5023).bind(QStringLiteral("M"), QStringLiteral("23")).exec();
        // Another backend process id proves that the insert ran on a new session and not on one
        // that survived.
        QVERIFY(Query(db.d, QStringLiteral("SELECT pg_backend_pid()")).scalar().toInt() != pid);
        // conta was created and used before the session ended, so a living Query must also find
        // its way to the new link. The count is the 21 rows from before plus 5023.
        QCOMPARE(conta.bind(QStringLiteral("ID"), 5001).scalar().toInt(), 22);
        // The new session has prepared only what was used on it with parameters: the insert and
        // the count.
        QCOMPARE(preparadas(), 2);
        // A session that lost its statements behind the component's back prepares them again.
        Query(db.d, QStringLiteral("DEALLOCATE ALL")).exec();
        QCOMPARE(conta.bind(QStringLiteral("ID"), 5023).scalar().toInt(), 1);
    }

    // A super-journal that no journal names (a process killed between finishing a commit across schema files and
    // deleting it) is removed when the database is opened; nothing else in the folder is touched.
    void orphanSuperJournalRemovedAtOpening()
    {
        if (TestDb::currentBackend() != QLatin1String("sqlite"))
            QSKIP("SQLite files only");
        QTemporaryDir dir;
        const QString url = QStringLiteral("sqlite:") + dir.path();
        {
            // Creates the database files and closes them again, so the journals below are added to
            // a database that nobody has open.
            TestDb::Connection cria(url);
        }
        const QStringList orfaos{QStringLiteral("main.db-mj1A2B3C9D4"), QStringLiteral("main.db-mj0000009FF")};
        // The third name has the same form but belongs to another database file, so it must
        // survive the cleaning.
        for (const QString& nome : orfaos + QStringList{QStringLiteral("outro.db-mj1234569AB")}) {
            QFile f(dir.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(300, 'j'));
        }
        Db db(url);
        for (const QString& nome : orfaos)
            QVERIFY2(!QFile::exists(dir.filePath(nome)), qPrintable(nome));
        // Matching on the form of the name alone would have deleted this one too; the prefix has
        // to be that of the database being opened.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("outro.db-mj1234569AB"))));
        QCOMPARE(Query(db.d, QStringLiteral("SELECT 1")).scalar().toInt(), 1);
    }

    void sequencesAndClock()
    {
        TestDb::Fresh f(TestDb::currentBackend());
        Db db(f.url());
        Schema(db.d.qdb(), db.d.dialect()).sequence(QStringLiteral("VALTA.SQ_T"), 1);
        // One query object serves all three calls. The sequence is a bound value, SEQ, so a single
        // text works for every sequence.
        Query seq(db.d, db.d.dialect().nextValueSql());
        QList<int> v;
        for (int i = 0; i < 3; ++i)
            v << seq.bind(QStringLiteral("SEQ"), QStringLiteral("VALTA.SQ_T")).scalar().toInt();
        QCOMPARE(v, (QList<int>{1, 2, 3}));
        const QDateTime server = Dialect::toDateTime(Query(db.d, db.d.dialect().serverClockSql()).scalar());
        // The server clock is delivered in whole seconds on both engines.
        QCOMPARE(server.time().msec(), 0);
        // Compared with the local clock: besides a wrong time, this catches a clock given in UTC
        // wherever the local zone is at least a minute away from it.
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 60);
    }

    void dialectExpressions()
    {
        TestDb::Fresh f(TestDb::currentBackend());
        Db db(f.url());
        const Dialect& d = db.d.dialect();
        // From 22:30:00 to 09:29:59 on the next day is one second short of 11 hours, so the
        // expected 10 shows that hours are cut and not rounded. lpadNumber keeps one place for the
        // sign before the four digits, giving a blank for 5 and a minus for -5.
        Query q(db.d, QStringLiteral("SELECT %1 AS H, %2 AS P, %3 AS N, %4 AS R FROM DUAL")
                          .arg(d.hoursBetween(QStringLiteral("'2026-12-14 22:30:00'"),
                                              QStringLiteral("'2026-12-15 09:29:59'")),
                               d.lpadNumber(QStringLiteral("5"), 4), d.lpadNumber(QStringLiteral("-5"), 4),
                               d.round(QStringLiteral("2.3456"), 2)));
        // PostgreSQL cannot tell the type of a bare quoted text in date arithmetic, so the two
        // date literals are given the TIMESTAMP keyword before the query runs.
        if (d.kind() == DialectKind::PostgreSQL)
            q.sql(q.text().replace(QStringLiteral("'2026"), QStringLiteral("TIMESTAMP '2026")));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("H")).toInt(), 10);
        QCOMPARE(q.text(QStringLiteral("P")), QStringLiteral(" 0005"));
        QCOMPARE(q.text(QStringLiteral("N")), QStringLiteral("-0005"));
        QCOMPARE(q.number(QStringLiteral("R")), 2.35);
    }

    void sqliteFileHeldInWalModeIsRefused()
    {
        if (TestDb::currentBackend() != QLatin1String("sqlite"))
            QSKIP("SQLite files only");
        QTemporaryDir dir;
        const QString url = QStringLiteral("sqlite:") + dir.path();
        {
            TestDb::Connection cria(url);
        }
        // Another program switches one schema file to WAL, writes and keeps it open.
        {
            // Opened with plain Qt under a name of its own, so it acts as a foreign program that
            // knows nothing of the journal mode the application expects.
            QSqlDatabase outro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outro"));
            outro.setDatabaseName(dir.filePath(QStringLiteral("valta_pcp.db")));
            QVERIFY(outro.open());
            QSqlQuery q(outro);
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE T (A)")) && q.exec(QStringLiteral("INSERT INTO T VALUES (1)")));
        }
        QString mensagem;
        try {
            // SQLite cannot leave WAL mode while another connection holds the file, so opening
            // must end in an error that names the file and its mode.
            TestDb::Connection wal(url);
        } catch (const Erro& e) {
            mensagem = e.mensagem();
        }
        QVERIFY2(mensagem.startsWith(QStringLiteral("O arquivo de banco %1 está no modo de diário \"wal\"")
                                         .arg(dir.filePath(QStringLiteral("valta_pcp.db")))),
                 qPrintable(mensagem));
        // The inner block has already destroyed the local handle and query, as Qt requires before
        // a connection is removed. Until here the connection itself stayed open, which is what
        // made the attempt above fail.
        closeConnection(QStringLiteral("outro"));
        // Once the other program let go, the file goes back to the rollback journal.
        TestDb::Connection c(url);
        // "delete" is SQLite's name for the rollback journal that is deleted at the end of each
        // transaction.
        QCOMPARE(TestDb::scalar(c, QStringLiteral("PRAGMA VALTA_PCP.journal_mode")).toString(),
                 QStringLiteral("delete"));
    }

    void twoStationsUpgradeAtOnce()
    {
        if (TestDb::currentBackend() != QLatin1String("sqlite"))
            QSKIP("PostgreSQL serialises upgrades with an advisory lock");
        // Whether the two processes really collide depends on timing, so the race is run three
        // times, each in an empty folder.
        for (int rodada = 0; rodada < 3; ++rodada) {
            QTemporaryDir dir;
            const QStringList args{QStringLiteral("init"), QStringLiteral("--db"),
                                   QStringLiteral("sqlite:") + dir.path()};
            QProcess a, b;
            a.setProcessChannelMode(QProcess::MergedChannels);
            b.setProcessChannelMode(QProcess::MergedChannels);
            // Both are started before either is waited for; separate processes are used so that
            // they meet at the file locks, as two stations would.
            a.start(QStringLiteral(PESAGEM_BIN_DIR "/pesagem-db"), args);
            b.start(QStringLiteral(PESAGEM_BIN_DIR "/pesagem-db"), args);
            QVERIFY(a.waitForFinished(60000) && b.waitForFinished(60000));
            QVERIFY2(a.exitCode() == 0, a.readAll().constData());
            QVERIFY2(b.exitCode() == 0, b.readAll().constData());
            TestDb::Connection c(QStringLiteral("sqlite:") + dir.path());
            // Two exit codes of 0 are not enough: the schema must also stand at the latest version
            // after both have been at work.
            QCOMPARE(schemaVersion(c.db, *c.dialect), latestSchemaVersion());
        }
    }

    void nameRegistryFromAWorkerThread()
    {
        // The worker looks names up and registers its own components while the UI thread does the same.
        std::atomic<bool> parar{false};
        std::atomic<int> achados{0};
        std::atomic<int> perdidos{0};
        Database principal(QStringLiteral("Data_Base"));
        QThread* worker = QThread::create([&] {
            int i = 0;
            while (!parar) {
                // Cycles through seven names. Each component is registered on construction and
                // gone at the end of the turn, so names are added and removed all the time beside
                // the UI thread's own.
                Database proprio(QStringLiteral("Gerador_%1").arg(i++ % 7));
                if (Database::find(QStringLiteral("data_base")) == &principal)
                    ++achados;
                // i has already been incremented, so adding 6 modulo 7 gives the name just used:
                // after Gerador_0, i is 1 and (1 + 6) % 7 = 0. The upper case checks the lookup
                // without case as well.
                if (Database::find(QStringLiteral("GERADOR_%1").arg((i + 6) % 7)) != &proprio)
                    ++perdidos;
            }
        });
        worker->start();
        for (int i = 0; i < 20000; ++i) {
            Database efemero(QStringLiteral("Tela_%1").arg(i));
            // Looks up the component just registered; a registry disturbed by the worker would
            // give nothing or another address.
            QCOMPARE(Database::find(QStringLiteral("TELA_%1").arg(i)), &efemero);
        }
        // The worker reads locals of this function, so it is stopped and awaited before the
        // counters are judged and before principal goes out of scope.
        parar = true;
        worker->wait();
        delete worker;
        // Guards against an empty pass: the worker must have run and found the UI thread's
        // component at least once.
        QVERIFY(achados > 0);
        QCOMPARE(perdidos.load(), 0);
        // The component Tela_5 was destroyed at the end of its turn, and its name must have gone
        // with it.
        QCOMPARE(Database::find(QStringLiteral("Tela_5")), nullptr);
    }

    void migrationsAreIdempotent()
    {
        TestDb::Fresh f(TestDb::currentBackend());
        TestDb::Connection c(f.url());
        QCOMPARE(schemaVersion(c.db, *c.dialect), latestSchemaVersion());
        // migrate returns the number of steps it applied; on a database already at the latest
        // version that is 0, so running it at every start changes nothing.
        QCOMPARE(migrate(c.db, *c.dialect), 0);
    }
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"

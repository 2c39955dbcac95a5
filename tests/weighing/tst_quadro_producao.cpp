// The board's order list on the demo plant: derived situations and colours per state, weighed quantity by unit,
// terminal and status filters; the manual close and the finish of a production entry.
#include "TestDb.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Query.h"
#include "weighing/core/HistoricoTabelaPcp.h"
#include "weighing/core/QuadroProducao.h"

#include <QtTest>

namespace
{

const QStringList kSessao{QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")};

// The demo orders are looked up by the server's day, so the tests take their date from there too.
QDate diaDemo()
{
    return DataHoraServidor().date();
}

// Fills in just the line, the day and the terminal; the other members keep their defaults, and
// each test sets the ones it is about.
FiltroOrdens filtro(double linha)
{
    FiltroOrdens f;
    f.idLinhaProducao = linha;
    f.data = diaDemo();
    f.terminal = QStringLiteral("BALANCA-TESTE");
    return f;
}

// The fields of one listed order that the tests compare. The three situations are separate: the
// order's own code, its production table's, and that of the production's entry.
struct Linha {
    QString situacao, situacaoTabelaPcp, situacaoOp;
    double pesadas;
};

// Gathers the open list by order id, which loses the display order; ordemPorLinhaEPrioridade
// therefore walks the dataset itself. The walk moves the dataset's cursor and leaves it on the
// last record.
QMap<int, Linha> linhas(QuadroProducao& q)
{
    QMap<int, Linha> r;
    Dataset* d = q.Q_PesagemDesossa;
    for (int i = 0; i < d->recordCount(); ++i) {
        d->moveTo(i);
        r.insert(d->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt(),
                 {d->value(QStringLiteral("SITUACAO")).toString(),
                  d->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString(),
                  d->value(QStringLiteral("SITUACAO_OP")).toString(), d->value(QStringLiteral("PESADAS")).toDouble()});
    }
    return r;
}

// Query is given no connection, so this is called only after the test has opened its
// ModuleSession.
QVariant valor(const QString& sql)
{
    Query q;
    q.sql(sql);
    return q.scalar();
}

} // namespace

// Exercises QuadroProducao without the window: the tests fill a filter, open the lists and read
// the datasets, or call the static actions and look at the tables they write. Each one that needs
// data gets its own fresh demo plant and a session declared after it.
class TestQuadroProducao : public QObject
{
    Q_OBJECT
private slots:
    // Global data table of Qt Test: repeats each test for every backend added.
    void initTestCase_data() { TestDb::addBackends(); }

    void situacoesECores_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("situacaoTabelaPcp");
        QTest::addColumn<QString>("situacaoOp");
        QTest::addColumn<int>("cor");
        // Line 1: a started table, a programmed one, one started and deactivated, a concluded one.
        QTest::newRow("started, open") << 1 << "P"
                                       << "Iniciada"
                                       << "Ativa" << int(CorOrdem::Verde);
        QTest::newRow("started, closed order") << 3 << "A"
                                               << "Iniciada"
                                               << "Ativa" << int(CorOrdem::Cinza);
        QTest::newRow("programmed") << 4 << "P"
                                    << "Programada"
                                    << "Programada" << int(CorOrdem::Preto);
        QTest::newRow("deactivated") << 6 << "P"
                                     << "Programada"
                                     << "Desativada" << int(CorOrdem::Preto);
        QTest::newRow("concluded") << 7 << "A"
                                   << "Finalizada"
                                   << "Desativada" << int(CorOrdem::Cinza);
    }
    void situacoesECores()
    {
        QFETCH(int, ordem);
        QFETCH(QString, situacao);
        QFETCH(QString, situacaoTabelaPcp);
        QFETCH(QString, situacaoOp);
        QFETCH(int, cor);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        QuadroProducao q;
        q.abrirOrdens(filtro(1));
        const auto r = linhas(q);
        // Checked on each row, so an order dropped from or added to the line is noticed even if
        // the one under test is right.
        QCOMPARE(r.size(), 7);
        QVERIFY(r.contains(ordem));
        QCOMPARE(r[ordem].situacao, situacao);
        QCOMPARE(r[ordem].situacaoTabelaPcp, situacaoTabelaPcp);
        QCOMPARE(r[ordem].situacaoOp, situacaoOp);
        // The last argument, 1, is the yield regime, in which the table's situation affects the
        // colour. The expected texts can be passed in because they were just found equal to the
        // listed ones.
        QCOMPARE(int(corOrdem(situacao, situacaoTabelaPcp, 1)), cor);
        // The view gives the same situation as the routine the finishing action checks with.
        const double tabela = valor(QStringLiteral("SELECT ID_TABELA_PCP FROM VALTA_PCP.ORDEM_PRODUCAO WHERE "
                                                   "ID_ORDEM_PRODUCAO = %1")
                                        .arg(ordem))
                                  .toDouble();
        // The list and this routine derive the situation separately. If they drifted apart, an
        // entry could be shown in one state and accepted or refused in another.
        QCOMPARE(QuadroProducao::ConferirSituacaoOP(tabela), situacaoTabelaPcp);
    }

    // Needs no database, as corOrdem works from its arguments alone. With 0 an open order is black
    // even if its table is started; with 1 a combination that has no colour of its own, such as
    // 'P' with "Finalizada", falls back to the default.
    void coresSemRendimento()
    {
        QCOMPARE(corOrdem(QStringLiteral("P"), QStringLiteral("Iniciada"), 0), CorOrdem::Preto);
        QCOMPARE(corOrdem(QStringLiteral("A"), QStringLiteral("Iniciada"), 0), CorOrdem::Cinza);
        QCOMPARE(corOrdem(QString(), QStringLiteral("Iniciada"), 1), CorOrdem::Padrao);
        QCOMPARE(corOrdem(QStringLiteral("P"), QStringLiteral("Finalizada"), 1), CorOrdem::Padrao);
    }

    void ordemPorLinhaEPrioridade()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        QuadroProducao q;
        q.abrirOrdens(filtro(1));
        QList<int> ordens;
        Dataset* d = q.Q_PesagemDesossa;
        for (int i = 0; i < d->recordCount(); ++i) {
            d->moveTo(i);
            ordens << d->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt();
        }
        // Compared as a list and not through a map, because here the sequence itself is under
        // test.
        QCOMPARE(ordens, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        d->moveTo(0);
        QCOMPARE(d->value(QStringLiteral("DESC_QUEBRA")).toString(), QStringLiteral("1 - TRASEIRO - 1º TURNO"));
        QCOMPARE(d->value(QStringLiteral("OP_EXPORTACAO")).toInt(), 1);
        QCOMPARE(d->value(QStringLiteral("DESCRICAO_LOCAL")).toString(), QStringLiteral("COMPRA DE TERCEIROS"));
    }

    // The weighed quantity depends on the product's unit: order 1 adds up weights, order 2 counts
    // weighings.
    void realizadaPorUnidade()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        QuadroProducao q;
        q.abrirOrdens(filtro(1));
        const auto r = linhas(q);
        const double kg =
            valor(QStringLiteral("SELECT SUM(PESO) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = 1"))
                .toDouble();
        // Guards the next comparison: if the plant had no weighings, zero would equal zero and
        // prove nothing.
        QVERIFY(kg > 200);
        QCOMPARE(r[1].pesadas, kg);  // KG: the weight weighed
        QCOMPARE(r[2].pesadas, 8.0); // UN: the number of weighings
        QCOMPARE(r[4].pesadas, 0.0); // nothing weighed yet
    }

    void processoFiltraOrdens()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        QuadroProducao q;
        FiltroOrdens f = filtro(2);
        q.abrirOrdens(f);
        // Without a process the line lists its four orders; process 1 then leaves two of them.
        QCOMPARE(q.Q_PesagemDesossa->recordCount(), 4);
        f.idProcesso = 1;
        q.abrirOrdens(f);
        QCOMPARE(linhas(q).keys(), (QList<int>{8, 10}));
    }

    // Orders 12 and 13 are active, 14 is deactivated and 15 is programmed, so each combination of
    // the three flags gives a different list.
    void filtroDeSituacao_data()
    {
        QTest::addColumn<bool>("programada");
        QTest::addColumn<bool>("ativa");
        QTest::addColumn<bool>("desativada");
        QTest::addColumn<QList<int>>("ordens");
        QTest::newRow("default: active and deactivated") << false << true << true << QList<int>{12, 13, 14};
        QTest::newRow("only active") << false << true << false << QList<int>{12, 13};
        QTest::newRow("all") << true << true << true << QList<int>{12, 13, 14, 15};
        QTest::newRow("only programmed") << true << false << false << QList<int>{15};
    }
    void filtroDeSituacao()
    {
        QFETCH(bool, programada);
        QFETCH(bool, ativa);
        QFETCH(bool, desativada);
        QFETCH(QList<int>, ordens);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        QuadroProducao q;
        FiltroOrdens f = filtro(3);
        // Set together with the three flags; the tests of the other lines leave it alone and get
        // their orders whatever the situation.
        f.filtraSituacao = true;
        f.programada = programada;
        f.ativa = ativa;
        f.desativada = desativada;
        q.abrirOrdens(f);
        QCOMPARE(linhas(q).keys(), ordens);
    }

    // Shows that the terminal counts only while control is on. The linked terminal sees order 2,
    // another one sees nothing, and with control off that same other terminal sees the seven
    // orders again.
    void terminalControlado()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        TestDb::exec(s.host(), QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, "
                                              "CODIGO_EMPRESA, ESTACAO, NOME_ALIAS) VALUES (901, 1, 'BALANCA-TESTE', "
                                              "'Desossa 1')"));
        TestDb::exec(s.host(), QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO_TERMINAL (ID_ORDEM_PRODUCAO, "
                                              "ID_PARAMETRO_BALANCA) VALUES (2, 901)"));
        QuadroProducao q;
        FiltroOrdens f = filtro(1);
        f.controlaProducaoTerminal = 1;
        q.abrirOrdens(f);
        QCOMPARE(linhas(q).keys(), QList<int>{2});
        f.terminal = QStringLiteral("OUTRO-TERMINAL");
        q.abrirOrdens(f);
        QVERIFY(q.Q_PesagemDesossa->isEmpty());
        f.controlaProducaoTerminal = 0;
        q.abrirOrdens(f);
        QCOMPARE(q.Q_PesagemDesossa->recordCount(), 7);
        // The result tells whether this station has a parameter row; the dataset may be read only
        // when it does.
        QVERIFY(q.abrirParametroBalanca(1, QStringLiteral("BALANCA-TESTE")));
        QCOMPARE(q.Q_Parametro_Balanca->value(QStringLiteral("NOME_ALIAS")).toString(), QStringLiteral("Desossa 1"));
        QVERIFY(!q.abrirParametroBalanca(1, QStringLiteral("OUTRO-TERMINAL")));
    }

    // Lines are offered by stock control and user, so an unknown user gets an empty list and not
    // an error.
    void linhasDoUsuario()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        QuadroProducao q;
        q.abrirLinhas(1, QStringLiteral("OPERADOR"));
        QCOMPARE(q.Q_Linha->recordCount(), 3); // the inactive line is not offered
        q.abrirLinhas(2, QStringLiteral("OPERADOR"));
        QCOMPARE(q.Q_Linha->recordCount(), 2); // stock control 2: no line entering manually by default
        q.abrirLinhas(1, QStringLiteral("NINGUEM"));
        QVERIFY(q.Q_Linha->isEmpty());
        QCOMPARE(q.linhaPadrao(1).toInt(), 1);
        // Null means that no default line is set, which a caller must tell apart from a line
        // number.
        QVERIFY(q.linhaPadrao(2).isNull());
        QVERIFY(!QuadroProducao::LerProducaoPorLocal(1));
        QVERIFY(QuadroProducao::LerProducaoPorLocal(2));
        // The user is found even when written in lower case, and -1 stands for a user without a
        // location.
        QCOMPARE(QuadroProducao::LerLocalProducaoUsuario(2, QStringLiteral("operador")), 1);
        QCOMPARE(QuadroProducao::LerLocalProducaoUsuario(2, QStringLiteral("SUPERVISOR")), -1);
    }

    // Calls the close directly, without the release login the board puts before it.
    void encerramentoManual()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        // Taken once and handed to the action, so the logged date can be compared exactly instead
        // of within a margin.
        const QDateTime agora = DataHoraServidor();
        QCOMPARE(QuadroProducao::encerrarOrdem(1, QStringLiteral("OPERADOR"), agora),
                 QuadroProducao::Encerramento::Encerrada);
        QCOMPARE(valor(QStringLiteral("SELECT SITUACAO FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = 1"))
                     .toString(),
                 QStringLiteral("A"));
        Query log;
        log.sql(QStringLiteral("SELECT ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO FROM "
                               "VALTA_PEC.PESAGEM_DESOSSA_LOG WHERE ID_ORDEM_PRODUCAO = 1"))
            .exec();
        QVERIFY(log.next());
        QCOMPARE(log.value(QStringLiteral("ID_PESAGEM_DESOSSA")).toInt(), 0);
        QCOMPARE(log.dateTime(QStringLiteral("DATA")), agora);
        QCOMPARE(log.text(QStringLiteral("USERNAME")), QStringLiteral("OPERADOR"));
        QCOMPARE(log.text(QStringLiteral("DESCRICAO")), QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P "));
        QCOMPARE(log.value(QStringLiteral("LIBERACAO")).toInt(), 0);
        // A second row would mean that one close was logged twice.
        QVERIFY(!log.next());
        log.finish();

        // Closing again, even from a stale list, writes nothing.
        QCOMPARE(QuadroProducao::encerrarOrdem(1, QStringLiteral("OPERADOR"), agora),
                 QuadroProducao::Encerramento::JaEncerrada);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA_LOG")).toInt(), 1);
    }

    // The codes tell which sides are running: 'A' entry and exit, 'E' entry only, 'S' exit only,
    // 'D' neither. Finishing the entry takes its side away, so 'A' becomes 'S' and 'E' becomes
    // 'D'.
    void finalizarEntrada_data()
    {
        QTest::addColumn<int>("tabela");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("entry and exit active") << 7 << "A"
                                               << "S"
                                               << "Programada";
        QTest::newRow("only the entry active") << 8 << "E"
                                               << "D"
                                               << "Programada";
    }
    void finalizarEntrada()
    {
        QFETCH(int, tabela);
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(QString, situacao);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        QCOMPARE(HistoricoTabelaPcp::situacaoHistorico(tabela), antes);
        const QDateTime agora = DataHoraServidor();
        // One instant serves as the end of the old period and the start of the new, so the history
        // has neither gap nor overlap.
        QuadroProducao::FinalizarEntradaOP(tabela, QStringLiteral("Produção Finalizada"), QStringLiteral("OPERADOR"),
                                           agora);
        QCOMPARE(HistoricoTabelaPcp::situacaoHistorico(tabela), depois);
        // The production table itself stays started; "Programada" on the next line is derived from
        // the history, where the entry no longer runs.
        QCOMPARE(HistoricoTabelaPcp::situacaoTabelaPcp(tabela), QStringLiteral("Iniciada"));
        QCOMPARE(QuadroProducao::ConferirSituacaoOP(tabela), situacao);
        Query h;
        // Sorting by id puts the period that ended first and the new one second; the test relies
        // on these being the table's only rows.
        h.sql(QStringLiteral("SELECT SITUACAO, DATA_INICIO, DATA_FIM, MOTIVO_PARADA, USUARIO FROM "
                             "VALTA_PCP.HISTORICO_HORAS_TABELA_PCP WHERE ID_TABELA_PCP = :T ORDER BY "
                             "ID_HISTORICO_HORAS_TABELA_PCP"))
            .bind(QStringLiteral("T"), tabela)
            .exec();
        QVERIFY(h.next());
        QCOMPARE(h.dateTime(QStringLiteral("DATA_FIM")), agora); // the active period ends
        QVERIFY(h.next());
        QCOMPARE(h.text(QStringLiteral("SITUACAO")), depois);
        QCOMPARE(h.dateTime(QStringLiteral("DATA_INICIO")), agora);
        QVERIFY(h.value(QStringLiteral("DATA_FIM")).isNull());
        QCOMPARE(h.text(QStringLiteral("MOTIVO_PARADA")), QStringLiteral("Produção Finalizada"));
        QCOMPARE(h.text(QStringLiteral("USUARIO")), QStringLiteral("OPERADOR"));
        QVERIFY(!h.next());
        h.finish();

        // The entry is no longer active: finishing again writes no history.
        const int linhas = valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.HISTORICO_HORAS_TABELA_PCP")).toInt();
        QuadroProducao::FinalizarEntradaOP(tabela, QStringLiteral("Produção Finalizada"), QStringLiteral("OPERADOR"),
                                           agora);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.HISTORICO_HORAS_TABELA_PCP")).toInt(), linhas);
    }
};

QTEST_MAIN(TestQuadroProducao)
#include "tst_quadro_producao.moc"

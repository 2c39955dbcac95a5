// Several stations registering on one order at once, as separate processes on both engines, and stations killed
// at random moments of their registrations: numbers stay unique and gap-free, no committed weighing is lost, and
// every weighing, box and quarter is complete or absent.
#include "PlantaRegistro.h"
#include "TestDb.h"
#include "platform/Query.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>
#include <csignal>
#include <memory>

namespace
{

const QString kCarga = QStringLiteral(PESAGEM_BIN_DIR "/pesagem-carga");

// Boxes FIRST .. FIRST+n-1 of the cut in stock, for the runs that consume them.
void criaCaixas(Planta& planta, qlonglong primeira, int n)
{
    Query q(planta.db(), QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                        "SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES "
                                        "(:ID, :NUMERO, 101, 10, 10, 0, 0)"));
    for (int k = 0; k < n; k += 2) {
        q.bind(QStringLiteral("ID"), primeira + k)
            .bind(QStringLiteral("NUMERO"), QStringLiteral("C%1").arg(primeira + k))
            .exec();
    }
}

std::unique_ptr<QProcess> inicia(const QString& url, qlonglong primeira, int pesagens, int pecas)
{
    auto p = std::make_unique<QProcess>();
    p->setProgram(kCarga);
    p->setArguments({QStringLiteral("--db"), url, QStringLiteral("--ordem"), QString::number(kOrdem),
                     QStringLiteral("--caixa"), QString::number(primeira), QStringLiteral("--pesagens"),
                     QString::number(pesagens), QStringLiteral("--pecas"), QString::number(pecas),
                     QStringLiteral("--terminal"), QStringLiteral("T%1").arg(primeira)});
    p->start();
    return p;
}

// SIGKILL to a driver still running. A driver that already ended has no pid (0), and kill(0) would hit this
// test's whole process group.
void mata(QProcess& p)
{
    const qint64 pid = p.processId();
    if (pid > 0 && p.state() != QProcess::NotRunning)
        ::kill(pid_t(pid), SIGKILL);
}

// The ids a driver reported as committed.
QSet<qlonglong> confirmadas(QProcess& p)
{
    QSet<qlonglong> ids;
    for (const QByteArray& linha : p.readAllStandardOutput().split('\n'))
        if (linha.startsWith("ok "))
            ids.insert(linha.mid(3).toLongLong());
    return ids;
}

qlonglong conta(Planta& planta, const char* sql)
{
    return planta.valor(QString::fromUtf8(sql)).toLongLong();
}

// The all-or-nothing rules over what the drivers left, and every reported weighing present.
void verificaBanco(Planta& planta, const QSet<qlonglong>& reportadas)
{
    // Numbers unique and without gaps: 1..count.
    QCOMPARE(conta(planta, "SELECT COUNT(*) - COUNT(DISTINCT NUMERO) FROM VALTA_PEC.PESAGEM_DESOSSA"), 0);
    QCOMPARE(conta(planta, "SELECT COALESCE(MAX(NUMERO), 0) - COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA"), 0);
    // Every weighing consumed its box.
    QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA P LEFT JOIN VALTA_PCP.LOTE_ENTRADA L ON "
                           "L.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA WHERE L.ID_LOTE_ENTRADA IS NULL OR L.CANCELADO <> 1"),
             0);
    // Every quarter has its box and the weighing that consumed it.
    QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PCP.QUARTEIO Q WHERE NOT EXISTS (SELECT 1 FROM "
                           "VALTA_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA) OR NOT EXISTS "
                           "(SELECT 1 FROM VALTA_PEC.PESAGEM_DESOSSA P WHERE P.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA)"),
             0);
    // No consumed box without its weighing, no quarter box without its quarter, no box number twice.
    QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA L WHERE L.CANCELADO = 1 AND NOT EXISTS "
                           "(SELECT 1 FROM VALTA_PEC.PESAGEM_DESOSSA P WHERE P.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)"),
             0);
    QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA L WHERE L.ORIGEM = 'QA' AND NOT EXISTS "
                           "(SELECT 1 FROM VALTA_PCP.QUARTEIO Q WHERE Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)"),
             0);
    QCOMPARE(conta(planta, "SELECT COUNT(*) - COUNT(DISTINCT NUMERO_CAIXA) FROM VALTA_PCP.LOTE_ENTRADA"), 0);
    QSet<qlonglong> gravadas;
    Query q(planta.db(), QStringLiteral("SELECT ID_PESAGEM_DESOSSA FROM VALTA_PEC.PESAGEM_DESOSSA"));
    q.exec();
    while (q.next())
        gravadas.insert(q.value(0).toLongLong());
    for (qlonglong id : reportadas)
        QVERIFY2(gravadas.contains(id), qPrintable(QStringLiteral("committed weighing %1 lost").arg(id)));
}

} // namespace

class TstRegistroConcorrencia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void initTestCase() { QVERIFY2(QFile::exists(kCarga), qPrintable(kCarga)); }

    // Four stations, 60 confirmations each (two of them weighing two-piece hook racks): 360 weighings.
    void quatroEstacoes()
    {
        Planta planta(TestDb::currentBackend());
        constexpr int kPesagens = 60;
        planta.db().startTransaction();
        for (int j = 0; j < 4; ++j)
            criaCaixas(planta, 100000 * (j + 1), kPesagens);
        planta.db().commit();
        std::vector<std::unique_ptr<QProcess>> estacoes;
        for (int j = 0; j < 4; ++j)
            estacoes.push_back(inicia(planta.url(), 100000 * (j + 1), kPesagens, j < 2 ? 1 : 2));
        QSet<qlonglong> reportadas;
        for (auto& e : estacoes) {
            QVERIFY(e->waitForFinished(180000));
            const QByteArray erro = e->readAllStandardError();
            QVERIFY2(e->exitStatus() == QProcess::NormalExit && e->exitCode() == 0, erro.constData());
            reportadas += confirmadas(*e);
        }
        QCOMPARE(reportadas.size(), 2 * kPesagens * 1 + 2 * kPesagens * 2);
        QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA"), qlonglong(reportadas.size()));
        verificaBanco(planta, reportadas);
    }

    // Two stations at a time, each killed at a random moment of its loop, 70 rounds per engine.
    void estacoesMortas()
    {
        Planta planta(TestDb::currentBackend());
        constexpr int kRodadas = 70;
        constexpr int kPesagens = 60;
        planta.db().startTransaction();
        for (int t = 0; t < kRodadas * 2; ++t)
            criaCaixas(planta, 1000000 + 1000 * t, kPesagens);
        planta.db().commit();
        QRandomGenerator sorte(20261215);
        QSet<qlonglong> reportadas;
        for (int t = 0; t < kRodadas; ++t) {
            std::unique_ptr<QProcess> a = inicia(planta.url(), 1000000 + 1000 * (2 * t), kPesagens, 1 + t % 2);
            std::unique_ptr<QProcess> b = inicia(planta.url(), 1000000 + 1000 * (2 * t + 1), kPesagens, 1);
            QVERIFY(a->waitForStarted() && b->waitForStarted());
            const int ta = 20 + int(sorte.bounded(250)), tb = 20 + int(sorte.bounded(250));
            QTest::qWait(std::min(ta, tb));
            QProcess* primeiro = ta <= tb ? a.get() : b.get();
            QProcess* segundo = ta <= tb ? b.get() : a.get();
            mata(*primeiro);
            QTest::qWait(std::abs(ta - tb));
            mata(*segundo);
            for (QProcess* p : {a.get(), b.get()}) {
                QVERIFY(p->state() == QProcess::NotRunning || p->waitForFinished(30000));
                if (p->exitStatus() == QProcess::NormalExit)
                    QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
                reportadas += confirmadas(*p);
            }
            if (t % 10 == 9) {
                verificaBanco(planta, reportadas);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QVERIFY(!reportadas.isEmpty());
        verificaBanco(planta, reportadas);
    }
};

QTEST_GUILESS_MAIN(TstRegistroConcorrencia)
#include "tst_registro_concorrencia.moc"

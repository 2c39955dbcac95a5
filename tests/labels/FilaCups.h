#pragma once
// A raw queue of the private CUPS scheduler that scripts/test starts, for the printer tests.
#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// Whether the private scheduler runs (scripts/test starts it and sets CUPS_SERVER).
inline bool cupsPrivado()
{
    return !qEnvironmentVariableIsEmpty("CUPS_SERVER");
}

// A raw queue of the private scheduler whose device is a socket on this test's loopback listener.
class Fila
{
public:
    explicit Fila(const QString& nome) : nome_(nome)
    {
        QVERIFY(servidor_.listen(QHostAddress::LocalHost));
        lpadmin({QStringLiteral("-p"), nome_, QStringLiteral("-v"),
                 QStringLiteral("socket://127.0.0.1:%1").arg(servidor_.serverPort()), QStringLiteral("-E")});
    }
    ~Fila() { lpadmin({QStringLiteral("-x"), nome_}); }
    QString nome() const { return nome_; }

    static void lpadmin(const QStringList& argumentos)
    {
        QProcess p;
        p.start(QStringLiteral("lpadmin"), argumentos);
        QVERIFY2(p.waitForFinished(10000) && p.exitCode() == 0, qPrintable(p.readAllStandardError()));
    }

    // The bytes of the next job that reaches the device, or "(none)" when none arrives in time. A connection that
    // came while an event loop ran (a modal window of the test) is already pending.
    QByteArray proximoJob()
    {
        if (!servidor_.hasPendingConnections() && !servidor_.waitForNewConnection(15000))
            return QByteArrayLiteral("(none)");
        QTcpSocket* s = servidor_.nextPendingConnection();
        QByteArray dados;
        while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(5000))
            dados += s->readAll();
        dados += s->readAll();
        delete s;
        return dados;
    }
    bool semJob() { return !servidor_.hasPendingConnections() && !servidor_.waitForNewConnection(1500); }

private:
    QString nome_;
    QTcpServer servidor_;
};

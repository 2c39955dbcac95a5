#pragma once
// Test fixtures for the device tests: a pseudo-terminal pair that stands for a serial line (the test writes the
// device's bytes on the master side, the code under test opens the slave by its path), the COMn map pointing at
// it, and a simulator process. The slave stays open here too, so the line lives while the code closes and reopens.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QtTest>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class Pty
{
public:
    // `cru`: the line starts raw; otherwise it keeps the system's default (cooked) settings.
    explicit Pty(bool cru = true)
    {
        if (openpty(&mestre_, &escravo_, nullptr, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        termios t{};
        tcgetattr(escravo_, &t);
        if (cru)
            cfmakeraw(&t);
        tcsetattr(escravo_, TCSANOW, &t);
        fcntl(mestre_, F_SETFL, fcntl(mestre_, F_GETFL) | O_NONBLOCK);
        caminho_ = QString::fromLocal8Bit(ttyname(escravo_));
    }
    ~Pty() { desligar(); }
    // Hangs the line up as a pulled adapter would: both ends close and the device node goes away.
    void desligar()
    {
        if (mestre_ >= 0)
            ::close(mestre_);
        if (escravo_ >= 0)
            ::close(escravo_);
        mestre_ = escravo_ = -1;
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    QString caminho() const { return caminho_; }
    // The line's settings as the device side sees them.
    termios atributos() const
    {
        termios t{};
        tcgetattr(escravo_, &t);
        return t;
    }
    void escrever(const QByteArray& dados) const
    {
        QCOMPARE_EQ(::write(mestre_, dados.constData(), size_t(dados.size())), ssize_t(dados.size()));
    }
    // What the code under test wrote to the line, waiting up to `ms` for the first byte.
    QByteArray ler(int ms) const
    {
        pollfd p{mestre_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return {};
        char buf[512];
        const ssize_t n = ::read(mestre_, buf, sizeof buf);
        return n > 0 ? QByteArray(buf, int(n)) : QByteArray();
    }

private:
    int mestre_ = -1, escravo_ = -1;
    QString caminho_;
};

// Points the symbolic link `link` at `alvo`, replacing it in one step: a device that comes back under the path the
// port map names.
inline void apontaLink(const QString& link, const QString& alvo)
{
    const QByteArray novo = (link + QStringLiteral(".novo")).toLocal8Bit();
    ::unlink(novo.constData());
    QCOMPARE_EQ(::symlink(alvo.toLocal8Bit().constData(), novo.constData()), 0);
    QCOMPARE_EQ(::rename(novo.constData(), link.toLocal8Bit().constData()), 0);
}

// Points a port name ("COM3") at a device for this process (the station's port map reads the environment first).
inline void mapeiaPorta(const QString& nome, const QString& dispositivo)
{
    qputenv(("PESAGEM_PORTAS_" + nome.toUpper()).toLatin1(), dispositivo.toLocal8Bit());
}

// Maps COM1..COM20 to devices that do not exist, so that port probes never touch this machine's real ports.
inline void isolaPortas()
{
    for (int n = 1; n <= 20; ++n)
        mapeiaPorta(QStringLiteral("COM%1").arg(n), QStringLiteral("/nonexistent/ttyVALTA%1").arg(n));
}

// balanca-sim as a child process; its first output line is the device path or the address it serves.
class Simulador
{
public:
    explicit Simulador(const QStringList& argumentos)
    {
        processo_.setProgram(QStringLiteral(PESAGEM_BIN_DIR "/balanca-sim"));
        processo_.setArguments(argumentos);
        processo_.start();
        if (!processo_.waitForStarted(5000) || !processo_.waitForReadyRead(5000))
            qFatal("balanca-sim did not start: %s", qPrintable(processo_.readAllStandardError()));
        endereco_ = QString::fromLocal8Bit(processo_.readLine()).trimmed();
    }
    ~Simulador()
    {
        processo_.kill();
        processo_.waitForFinished(3000);
    }
    QString endereco() const { return endereco_; }
    quint16 porta() const { return quint16(endereco_.section(u':', -1).toUInt()); }

private:
    QProcess processo_;
    QString endereco_;
};

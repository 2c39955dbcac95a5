/*
 * Links one scale device at a time to the reading routine: framer_ cuts the input into frames,
 * pacote hands them to rotina_, and the routine's signals are passed on as this object's own.
 * Device errors, a closed socket and the silence timer lead to perder, which closes the link,
 * withdraws the weight and schedules reabrir. A reopened device goes through ligada, but only an
 * accepted frame, seen by leitura, ends the loss. configurar must come before abrir, since
 * address, delimiters and protocol are read from param_.
 */
#include "devices/ConexaoBalanca.h"

#include "platform/Settings.h"

#include <QLocale>
#include <QScopeGuard>
#include <QSerialPort>
#include <QTcpSocket>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace
{

// A lost serial port is tried again every second; a socket after 250 ms, 500 ms, then every second.
constexpr int kReaberturaSerialMs = 1000;
// Takes the number of the attempt about to be made, counted from 1.
int esperaSocket(int tentativa)
{
    return tentativa <= 1 ? 250 : tentativa == 2 ? 500 : 1000;
}

// Errors that mean the device is gone or broken (Qt keeps reporting them for as long as the port stays open).
bool erroDeLinha(QSerialPort::SerialPortError e)
{
    return e == QSerialPort::ResourceError || e == QSerialPort::ReadError || e == QSerialPort::WriteError ||
           e == QSerialPort::UnknownError;
}

// A peer that vanished without closing (cable cut, scale switched off) is noticed within about 11 s even when
// the scale is silent by design (request/answer).
void mantemViva(QTcpSocket* s)
{
    s->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const int fd = int(s->socketDescriptor());
    if (fd < 0)
        return;
    // Five idle seconds and then three probes two seconds apart: 5 + 3 * 2 = 11 s.
    const int ocioso = 5, intervalo = 2, sondas = 3;
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &ocioso, sizeof ocioso);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalo, sizeof intervalo);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &sondas, sizeof sondas);
}

} // namespace

ConexaoBalanca::ConexaoBalanca(QObject* parent) : QObject(parent)
{
    socket_ = new QTcpSocket(this);
    socket_->setObjectName(QStringLiteral("ssClientBalanca"));
    vigiar(socket_);
    connect(&framer_, &PacketFramer::packet, this, &ConexaoBalanca::pacote);

    silencioMs_ = Settings::value(QStringLiteral("balanca/silencio_ms"), 3000).toInt();
    reabertura_.setSingleShot(true);
    silencio_.setSingleShot(true);
    connect(&reabertura_, &QTimer::timeout, this, &ConexaoBalanca::reabrir);
    connect(&silencio_, &QTimer::timeout, this,
            [this] { perder(tr("nenhuma leitura há %1 s").arg(QLocale().toString(silencioMs_ / 1000.0, 'g', 3))); });
    // Connected before the forwarding of the same signal below. Qt calls slots in connection
    // order, so the loss state is already up to date when outside listeners hear of the frame.
    connect(&rotina_, &RotinaBalanca::quadroProcessado, this,
            [this](const QString&, double, bool, bool aceito) { leitura(aceito); });

    connect(&rotina_, &RotinaBalanca::quadroProcessado, this, &ConexaoBalanca::quadroProcessado);
    connect(&rotina_, &RotinaBalanca::pesoExibido, this, &ConexaoBalanca::pesoExibido);
    connect(&rotina_, &RotinaBalanca::confirmacaoHabilitada, this, &ConexaoBalanca::confirmacaoHabilitada);
    connect(&rotina_, &RotinaBalanca::pesoOferecido, this, &ConexaoBalanca::pesoOferecido);
    connect(&rotina_, &RotinaBalanca::confirmar, this, &ConexaoBalanca::confirmar);
    connect(&rotina_, &RotinaBalanca::manualMarcado, this, &ConexaoBalanca::manualMarcado);
    connect(&rotina_, &RotinaBalanca::pesoRetirado, this, &ConexaoBalanca::pesoRetirado);
}

ConexaoBalanca::~ConexaoBalanca()
{
    fechar();
}

void ConexaoBalanca::vigiar(QTcpSocket* s)
{
    // The mark on the device keeps a second opening from connecting the handlers again, which
    // would handle each error twice.
    if (s->property("vigiadoPorConexaoBalanca").toBool())
        return;
    s->setProperty("vigiadoPorConexaoBalanca", true);
    connect(s, &QAbstractSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError erro) {
        // Errors of a device no longer bound are ignored, and so are those caused by this object's
        // own opening and closing.
        if (framer_.device() == s && !manobrando_)
            perder(erro == QAbstractSocket::RemoteHostClosedError ? tr("a balança encerrou a conexão")
                                                                  : s->errorString());
    });
    connect(s, &QAbstractSocket::disconnected, this, [this, s] {
        if (framer_.device() == s && !manobrando_)
            perder(tr("a balança encerrou a conexão"));
    });
    connect(s, &QAbstractSocket::connected, this, [this, s] {
        if (framer_.device() == s && !manobrando_)
            ligada();
    });
}

void ConexaoBalanca::vigiar(QSerialPort* p)
{
    if (p->property("vigiadoPorConexaoBalanca").toBool())
        return;
    p->setProperty("vigiadoPorConexaoBalanca", true);
    connect(p, &QSerialPort::errorOccurred, this, [this, p](QSerialPort::SerialPortError erro) {
        if (p == porta_ && !manobrando_ && erroDeLinha(erro))
            perder(p->errorString());
    });
}

QString ConexaoBalanca::chave(const TParametrizacaoPeriferico& p)
{
    if (!p.PortaComunicacao.trimmed().isEmpty())
        return p.PortaComunicacao.trimmed().toUpper();
    return p.balancaIP + u':' + QString::number(quint16(p.balancaIpPorta));
}

void ConexaoBalanca::configurar(const TParametrizacaoPeriferico& p)
{
    param_ = p;
    rotina_.ConfiguraBalanca(p);
}

QSerialPort* ConexaoBalanca::portaPara(const QString& nome)
{
    const QString k = nome.trimmed().toUpper();
    // A reference into the hash, so the assignment below also stores the new port. The trimmed
    // upper-case key lets "com1 " and "COM1" share one object.
    QSerialPort*& porta = portas_[k];
    if (!porta) {
        porta = new QSerialPort(this);
        // Named per port so that each scale port keeps its own PORT.INI section.
        porta->setObjectName(QStringLiteral("ComPortBalanca_") + k);
    }
    return porta;
}

void ConexaoBalanca::enquadrar(bool linhas)
{
    // A code of zero or less means no delimiter; a positive one gives a single byte, so 2 becomes
    // 0x02.
    auto delimitador = [](int codigo) { return codigo > 0 ? QByteArray(1, char(codigo & 0xFF)) : QByteArray(); };
    framer_.setIncluiDelimitadores(true);
    framer_.setModoLinha(linhas);
    framer_.setStartString(delimitador(param_.CaracterInicio));
    framer_.setStopString(delimitador(param_.CaracterFim));
}

bool ConexaoBalanca::abrir()
{
    return abrirEm(tcp() ? static_cast<QIODevice*>(socket_) : portaPara(param_.PortaComunicacao));
}

bool ConexaoBalanca::abrirEm(QIODevice* dispositivo)
{
    // Stays raised through the whole change, so that signals from either device are not taken for
    // a loss. The outcome is judged once, after it is lowered.
    manobrando_ = true;
    // Clears the earlier loss first, so that a failure below counts as new and is announced.
    parar();
    const bool aberta = abrirDispositivo(dispositivo);
    manobrando_ = false;
    if (aberta)
        ligada();
    else if (atual_)
        perder(porta_ ? tr("porta %1 indisponível").arg(param_.PortaComunicacao)
                      : param_.balancaIP + u':' + QString::number(quint16(param_.balancaIpPorta)));
    return aberta;
}

bool ConexaoBalanca::abrirDispositivo(QIODevice* dispositivo)
{
    // The framer lets go of the old device before that device is closed.
    if (atual_ && atual_ != dispositivo) {
        framer_.unbind();
        FechaPorta(atual_);
    }
    porta_ = nullptr;
    atual_ = dispositivo;
    if (auto* s = qobject_cast<QTcpSocket*>(dispositivo)) {
        vigiar(s);
        const bool mesmoDestino = s->state() == QAbstractSocket::ConnectedState && s->peerName() == param_.balancaIP &&
                                  s->peerPort() == quint16(param_.balancaIpPorta);
        enquadrar(true);
        framer_.bind(s);
        // The connection is kept, but the framer has already been set up again with the current
        // delimiters.
        if (mesmoDestino)
            return true;
        AbrePortaBalanca(s, param_);
        return SocketBalancaConectado(s);
    }
    auto* porta = qobject_cast<QSerialPort*>(dispositivo);
    if (!porta)
        return false;
    porta_ = porta;
    vigiar(porta_);
    FechaPorta(porta_);
    enquadrar(false);
    framer_.bind(porta_);
    const bool aberta = AbrePortaBalanca(porta_, param_);
    // The probe runs even when the opening failed, so the result also looks at whether the port is
    // open afterwards.
    DetectaPortaBalanca(param_, porta_);
    return aberta || porta_->isOpen();
}

void ConexaoBalanca::fechar()
{
    manobrando_ = true;
    parar();
    framer_.unbind();
    if (atual_)
        FechaPorta(atual_);
    // Closed separately because the active device may be a serial port or a socket of the owner's.
    FechaPorta(socket_);
    // With no active device, perder and reabrir return at their first check, so nothing is
    // reopened after a close.
    atual_ = nullptr;
    manobrando_ = false;
}

void ConexaoBalanca::parar()
{
    reabertura_.stop();
    silencio_.stop();
    perdida_ = false;
    tentativas_ = 0;
}

void ConexaoBalanca::perder(const QString& motivo)
{
    if (!atual_ || framer_.device() != atual_)
        return;
    silencio_.stop();
    // Further failures before a good frame are the same loss: they neither reset the attempt count
    // nor emit conexaoPerdida again.
    const bool nova = !perdida_;
    perdida_ = true;
    // Drops a half-received frame, which would otherwise be joined to the first bytes after
    // reopening.
    framer_.reset();
    // Closed at once: a port whose device went away would otherwise go on reporting errors in a busy loop.
    manobrando_ = true;
    if (porta_) {
        if (porta_->isOpen())
            porta_->close();
    } else if (auto* s = qobject_cast<QTcpSocket*>(atual_.data())) {
        if (s->state() == QAbstractSocket::ConnectedState)
            s->abort();
    }
    manobrando_ = false;
    // Comes before the signal, so its listeners find the weight already withdrawn.
    rotina_.retirarPeso();
    if (nova) {
        tentativas_ = 0;
        emit conexaoPerdida(motivo);
    }
    // An attempt already scheduled is not put off, so repeated errors cannot keep delaying it.
    if (!reabertura_.isActive())
        reabertura_.start(porta_ ? kReaberturaSerialMs : esperaSocket(tentativas_ + 1));
}

void ConexaoBalanca::reabrir()
{
    if (!perdida_ || !atual_ || framer_.device() != atual_)
        return;
    ++tentativas_;
    if (porta_) {
        manobrando_ = true;
        const bool aberta = porta_->open(QIODevice::ReadWrite);
        // Discards bytes still in the port's buffers, so that they are not read as a fresh
        // weighing.
        if (aberta)
            porta_->clear();
        manobrando_ = false;
        if (aberta)
            ligada();
        else
            reabertura_.start(kReaberturaSerialMs);
        return;
    }
    auto* s = qobject_cast<QTcpSocket*>(atual_.data());
    if (!s)
        return;
    if (s->state() == QAbstractSocket::ConnectedState) {
        ligada();
        return;
    }
    // An attempt still pending (no answer at all from the address) is dropped for a fresh one.
    manobrando_ = true;
    s->abort();
    manobrando_ = false;
    s->connectToHost(param_.balancaIP, quint16(param_.balancaIpPorta));
    // Also serves as the time limit for the connection just started: ligada stops it on success,
    // otherwise reabrir runs again. After the first attempt tentativas_ is 1, so the wait is that
    // of attempt 2, 500 ms.
    reabertura_.start(esperaSocket(tentativas_ + 1));
}

// Does not clear perdida_: an open device proves nothing until the scale sends a good frame. If a
// continuously-sending scale stays silent, the watch started here leads back to perder.
void ConexaoBalanca::ligada()
{
    reabertura_.stop();
    if (auto* s = qobject_cast<QTcpSocket*>(atual_.data()))
        mantemViva(s);
    vigiaSilencio();
}

// Starting a running timer restarts its full time, so with 3000 ms the loss comes three seconds
// after the last good frame.
void ConexaoBalanca::vigiaSilencio()
{
    // A request/answer scale is quiet by design: only a continuously-sending one counts as lost when silent.
    if (silencioMs_ > 0 && param_.protocoloBalancaPrix != 1)
        silencio_.start(silencioMs_);
}

void ConexaoBalanca::setSilencioMs(int ms)
{
    silencioMs_ = ms;
    // An idle watch is left alone; the new time then applies from the next start.
    if (silencio_.isActive()) {
        if (ms > 0)
            silencio_.start(ms);
        else
            silencio_.stop();
    }
}

void ConexaoBalanca::leitura(bool aceita)
{
    // A rejected frame does not restart the watch, so a scale sending only unusable frames is
    // still counted as lost.
    if (!aceita || !atual_ || framer_.device() != atual_)
        return;
    vigiaSilencio();
    if (perdida_) {
        perdida_ = false;
        tentativas_ = 0;
        emit conexaoRestabelecida();
    }
}

// Tells the state of the device only; it can be true while semComunicacao is also true, between
// reopening and the first good frame.
bool ConexaoBalanca::conectada() const
{
    if (auto* s = qobject_cast<QTcpSocket*>(atual_.data()))
        return s->state() == QAbstractSocket::ConnectedState;
    return porta_ && porta_->isOpen();
}

bool ConexaoBalanca::solicitarPeso()
{
    QIODevice* d = framer_.device();
    if (!d || !d->isOpen())
        return false;
    const char comando = char(param_.ComandoLeituraPrix & 0xFF);
    if (d->write(&comando, 1) != 1)
        return false;
    // Pushes the byte out now instead of leaving it for the event loop.
    if (auto* p = qobject_cast<QSerialPort*>(d))
        p->flush();
    else if (auto* s = qobject_cast<QTcpSocket*>(d))
        s->flush();
    return true;
}

void ConexaoBalanca::adotar(QObject* dispositivo)
{
    if (dispositivo)
        dispositivo->setParent(this);
}

void ConexaoBalanca::descartar(ConexaoBalanca* conexao)
{
    if (!conexao)
        return;
    conexao->fechar();
    // Cuts only the signals this object sends. It follows the close, and no listener is called
    // from here on, even if deletion has to wait.
    QObject::disconnect(conexao, nullptr, nullptr, nullptr);
    // Without a parent, the object outlives an owner destroyed while a frame is still being
    // handled.
    conexao->setParent(nullptr);
    if (conexao->emUso_ > 0)
        conexao->descartada_ = true;
    else
        delete conexao;
}

void ConexaoBalanca::pacote(const QString& texto)
{
    // The device that delivered this frame is below us on the stack: it may not be deleted until we return.
    ++emUso_;
    // Runs on every way out. Frames can nest when a handler lets events run, so only the outermost
    // one deletes, and deleteLater puts that off until control is back in the event loop.
    const auto fim = qScopeGuard([this] {
        if (--emUso_ == 0 && descartada_)
            deleteLater();
    });
    // A frame delivered after descartar must not reach the routine.
    if (descartada_)
        return;
    if (qobject_cast<QTcpSocket*>(framer_.device()))
        rotina_.ssClientBalancaRead(texto);
    else
        rotina_.ComDataPacketBalancaPacket(texto);
}

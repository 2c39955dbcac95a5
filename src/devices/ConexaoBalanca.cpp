#include "devices/ConexaoBalanca.h"

#include <QScopeGuard>
#include <QSerialPort>
#include <QTcpSocket>

ConexaoBalanca::ConexaoBalanca(QObject* parent) : QObject(parent)
{
    socket_ = new QTcpSocket(this);
    socket_->setObjectName(QStringLiteral("ssClientBalanca"));
    vigiar(socket_);
    connect(&framer_, &PacketFramer::packet, this, &ConexaoBalanca::pacote);

    connect(&rotina_, &RotinaBalanca::quadroProcessado, this, &ConexaoBalanca::quadroProcessado);
    connect(&rotina_, &RotinaBalanca::pesoExibido, this, &ConexaoBalanca::pesoExibido);
    connect(&rotina_, &RotinaBalanca::confirmacaoHabilitada, this, &ConexaoBalanca::confirmacaoHabilitada);
    connect(&rotina_, &RotinaBalanca::pesoOferecido, this, &ConexaoBalanca::pesoOferecido);
    connect(&rotina_, &RotinaBalanca::confirmar, this, &ConexaoBalanca::confirmar);
    connect(&rotina_, &RotinaBalanca::manualMarcado, this, &ConexaoBalanca::manualMarcado);
}

ConexaoBalanca::~ConexaoBalanca()
{
    fechar();
}

void ConexaoBalanca::vigiar(QTcpSocket* s)
{
    if (s->property("vigiadoPorConexaoBalanca").toBool())
        return;
    s->setProperty("vigiadoPorConexaoBalanca", true);
    connect(s, &QAbstractSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError) {
        if (framer_.device() == s)
            emit conexaoPerdida(s->errorString());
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
        if (mesmoDestino)
            return true;
        AbrePortaBalanca(s, param_);
        return SocketBalancaConectado(s);
    }
    auto* porta = qobject_cast<QSerialPort*>(dispositivo);
    if (!porta)
        return false;
    porta_ = porta;
    FechaPorta(porta_);
    enquadrar(false);
    framer_.bind(porta_);
    const bool aberta = AbrePortaBalanca(porta_, param_);
    DetectaPortaBalanca(param_, porta_);
    return aberta || porta_->isOpen();
}

void ConexaoBalanca::fechar()
{
    framer_.unbind();
    if (atual_)
        FechaPorta(atual_);
    FechaPorta(socket_);
    atual_ = nullptr;
}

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
    QObject::disconnect(conexao, nullptr, nullptr, nullptr);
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
    const auto fim = qScopeGuard([this] {
        if (--emUso_ == 0 && descartada_)
            deleteLater();
    });
    if (descartada_)
        return;
    if (qobject_cast<QTcpSocket*>(framer_.device()))
        rotina_.ssClientBalancaRead(texto);
    else
        rotina_.ComDataPacketBalancaPacket(texto);
}

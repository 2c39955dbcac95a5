#include "devices/LeitorCodigo.h"

#include "devices/MapaPortas.h"
#include "platform/Errors.h"

#include <QSerialPort>

LeitorCodigo::LeitorCodigo(QObject* parent) : QObject(parent), porta_(new QSerialPort(this))
{
    porta_->setObjectName(QStringLiteral("ComPortLeitor"));
    MapaPortas::definePorta(porta_, QStringLiteral("COM1"));
    porta_->setBaudRate(QSerialPort::Baud9600);
    porta_->setParity(QSerialPort::NoParity);
    porta_->setStopBits(QSerialPort::OneStop);
    porta_->setDataBits(QSerialPort::Data8);
    porta_->setFlowControl(QSerialPort::NoFlowControl);
    framer_.setObjectName(QStringLiteral("DataPacketLeitor"));
    framer_.setIncluiDelimitadores(false);
    connect(&framer_, &PacketFramer::packet, this, &LeitorCodigo::codigoLido);
}

LeitorCodigo::~LeitorCodigo()
{
    fechar();
}

void LeitorCodigo::configurar(const TParametrizacaoPeriferico& p)
{
    param_ = p;
}

void LeitorCodigo::enquadrar()
{
    framer_.setIncluiDelimitadores(false);
    framer_.setStartString(param_.StringInicioLeitor.toLatin1());
    framer_.setStopString(param_.StringFimLeitor.toLatin1());
    framer_.bind(porta_);
}

bool LeitorCodigo::abrir()
{
    if (!serial())
        return false;
    if (!AbrePortaLeitor(porta_, &framer_, param_))
        return false;
    // ComPortLeitorAfterOpen: a reader's line starts clean whoever opened it; DTR and RTS stay off.
    porta_->setDataTerminalReady(false);
    porta_->setRequestToSend(false);
    porta_->clearError();
    porta_->clear();
    framer_.reset();
    return true;
}

void LeitorCodigo::fechar()
{
    FechaPorta(porta_);
    framer_.reset();
}

void LeitorCodigo::fecharSemGravar()
{
    if (porta_->isOpen()) {
        porta_->clear();
        porta_->close();
    }
    framer_.reset();
}

bool LeitorCodigo::aberto() const
{
    return porta_->isOpen();
}

void LeitorCodigo::descartarNulosLeitor()
{
    if (serial() && porta_->isOpen())
        framer_.setDescartaNulos(true);
}

void LeitorCodigo::liberarLeitor()
{
    if (serial() && porta_->isOpen()) {
        porta_->clear();
        framer_.reset();
        framer_.setDescartaNulos(false);
    }
}

void LeitorCodigo::aplicarConfiguracao(const ConfiguracaoPorta& c)
{
    if (!serial())
        return;
    if (porta_->isOpen())
        porta_->close();
    c.aplicar(porta_);
    GravaConfiguracaoPorta(porta_, QString(), QStringLiteral("PORT.INI"));
    if (framer_.device() != porta_)
        enquadrar();
    if (!porta_->open(QIODevice::ReadWrite))
        throw Erro(QStringLiteral("%1: %2").arg(MapaPortas::nomePorta(porta_), porta_->errorString()));
    porta_->setDataTerminalReady(false);
    porta_->setRequestToSend(false);
    porta_->clearError();
    porta_->clear();
    framer_.reset();
}

LeitorCodigo::SaidaEtiqueta LeitorCodigo::Edit6Exit(const QString& texto, bool manualMarcado, bool modoLeitor)
{
    SaidaEtiqueta r;
    const bool vazio = texto.trimmed().isEmpty();
    r.habilitar = vazio;
    if (manualMarcado && modoLeitor && digitado()) {
        leitor_usb = false;
        erroUSB = false;
    }
    if (!vazio)
        emit codigoLido(texto);
    if (erroUSB) {
        r.limpar = true;
        r.habilitar = true;
    }
    r.marcarManual = leitor_usb || erroUSB;
    if (r.marcarManual)
        r.habilitar = true;
    return r;
}

void LeitorCodigo::LerCodigoBarraAcumulado(const QString& stringLida)
{
    emit codigoLido(stringLida);
}

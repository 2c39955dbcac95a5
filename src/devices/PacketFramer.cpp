#include "devices/PacketFramer.h"

#include <QIODevice>

PacketFramer::PacketFramer(QObject* parent) : QObject(parent) {}

void PacketFramer::setStartString(const QByteArray& s)
{
    start_ = s;
    reset();
}

void PacketFramer::setStopString(const QByteArray& s)
{
    stop_ = s;
    reset();
}

void PacketFramer::bind(QIODevice* device)
{
    unbind();
    device_ = device;
    if (device)
        conexao_ = connect(device, &QIODevice::readyRead, this, &PacketFramer::lerDispositivo);
}

void PacketFramer::unbind()
{
    if (conexao_)
        disconnect(conexao_);
    conexao_ = {};
    device_ = nullptr;
    reset();
}

void PacketFramer::reset()
{
    buffer_.clear();
    dentro_ = false;
    reprocura_ = false;
}

bool PacketFramer::comecaNoFim(const QByteArray& delimitador, qsizetype de, qsizetype ate) const
{
    for (qsizetype p = std::max(de, buffer_.size() - delimitador.size() + 1); p <= ate && p < buffer_.size(); ++p) {
        if (delimitador.startsWith(QByteArrayView(buffer_).sliced(p)))
            return true;
    }
    return false;
}

void PacketFramer::lerDispositivo()
{
    if (device_)
        feed(device_->readAll());
}

void PacketFramer::emitir(const QByteArray& bytes)
{
    emit packet(QString::fromLatin1(bytes));
}

void PacketFramer::feed(const QByteArray& dados)
{
    QByteArray data = dados;
    if (descartaNulos_)
        data.replace('\0', QByteArray());
    if (data.isEmpty())
        return;

    if (start_.isEmpty() && stop_.isEmpty()) {
        if (!linha_) {
            emitir(data);
            return;
        }
        for (char c : data) {
            buffer_.append(c);
            if (c == '\r' || c == '\n') {
                if (buffer_.size() > 1)
                    emitir(incluir_ ? buffer_ : buffer_.left(buffer_.size() - 1));
                buffer_.clear();
            } else if (buffer_.size() > maximo_) {
                buffer_.clear();
            }
        }
        return;
    }

    // Where the search for a delimiter may begin: bytes already searched cannot start a match again (unless the
    // last read left a decision waiting for the next bytes).
    qsizetype procura = reprocura_ ? 0 : buffer_.size();
    reprocura_ = false;
    buffer_.append(data);
    for (;;) {
        if (!dentro_) {
            if (start_.isEmpty()) {
                dentro_ = true;
                procura = 0;
            } else {
                const qsizetype i = buffer_.indexOf(start_, std::max<qsizetype>(0, procura - start_.size() + 1));
                if (i < 0) {
                    // keep a tail that may be the beginning of a start string split across reads
                    if (buffer_.size() >= start_.size())
                        buffer_ = buffer_.right(start_.size() - 1);
                    return;
                }
                buffer_.remove(0, i);
                dentro_ = true;
                procura = start_.size();
            }
        }
        // Inside a packet: buffer_ begins with the start string (when there is one).
        const qsizetype corpo = start_.size();
        if (stop_.isEmpty()) {
            const qsizetype proximo = buffer_.indexOf(start_, std::max(corpo, procura - start_.size() + 1));
            if (proximo < 0)
                break;
            const QByteArray pacote = buffer_.left(proximo);
            buffer_.remove(0, proximo);
            dentro_ = false;
            procura = 0;
            emitir(incluir_ ? pacote : pacote.mid(corpo));
            continue;
        }
        const qsizetype fim = buffer_.indexOf(stop_, std::max(corpo, procura - stop_.size() + 1));
        if (!start_.isEmpty() && start_ != stop_) {
            // A start string before the stop string: the packet was cut short; keep the newer one. Where the two
            // strings overlap, a delimiter still arriving could change that choice: wait for the next bytes, so
            // that packets do not depend on how the stream was cut into reads.
            const qsizetype novo = buffer_.indexOf(start_, std::max(corpo, procura - start_.size() + 1));
            const bool reinicia = novo >= 0 && (fim < 0 || novo < fim);
            if (reinicia ? fim < 0 && comecaNoFim(stop_, corpo, novo)
                         : fim >= 0 && comecaNoFim(start_, corpo, fim - 1)) {
                reprocura_ = true;
                break;
            }
            if (reinicia) {
                buffer_.remove(0, novo);
                procura = start_.size();
                continue;
            }
        }
        if (fim < 0)
            break;
        const QByteArray pacote = buffer_.left(fim + stop_.size());
        buffer_.remove(0, fim + stop_.size());
        dentro_ = false;
        procura = 0;
        emitir(incluir_ ? pacote : pacote.mid(corpo, fim - corpo));
    }
    if (buffer_.size() > maximo_)
        reset();
}

#pragma once
// Cuts a byte stream (serial port, socket, or bytes fed by hand) into packets between a start and a stop string.
// Scale packets keep their delimiters, reader packets drop them. Without a stop string a packet ends where the
// next start string begins; with neither string, in line mode packets end at CR or LF, otherwise every chunk
// received is one packet. Lives on the thread of its device; packets are emitted synchronously, in order.
#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>

class PacketFramer : public QObject
{
    Q_OBJECT
public:
    explicit PacketFramer(QObject* parent = nullptr);

    void setStartString(const QByteArray& s);
    void setStopString(const QByteArray& s);
    QByteArray startString() const { return start_; }
    QByteArray stopString() const { return stop_; }
    void setIncluiDelimitadores(bool incluir) { incluir_ = incluir; }
    bool incluiDelimitadores() const { return incluir_; }
    // Line mode: used when neither delimiter is set (a TCP scale without start/stop characters).
    void setModoLinha(bool linha) { linha_ = linha; }
    // Null bytes received while this is on are dropped before framing.
    void setDescartaNulos(bool descartar) { descartaNulos_ = descartar; }
    bool descartaNulos() const { return descartaNulos_; }
    // A packet that grows past this many bytes without its stop string is discarded.
    void setTamanhoMaximo(int bytes) { maximo_ = bytes; }

    // Reads everything the device offers on each readyRead. The device is not owned.
    void bind(QIODevice* device);
    void unbind();
    QIODevice* device() const { return device_; }

    void feed(const QByteArray& data);
    // Drops a partial packet.
    void reset();

signals:
    // The packet as single-byte text.
    void packet(const QString& texto);

private:
    void lerDispositivo();
    void emitir(const QByteArray& bytes);
    // Whether the buffer ends with the beginning of the delimiter, begun at a position from de to ate.
    bool comecaNoFim(const QByteArray& delimitador, qsizetype de, qsizetype ate) const;

    QByteArray start_, stop_, buffer_;
    bool incluir_ = false, linha_ = false, descartaNulos_ = false;
    bool dentro_ = false;    // a start string was seen and its packet is being collected
    bool reprocura_ = false; // search the buffer again from its start on the next read
    int maximo_ = 4096;
    QPointer<QIODevice> device_;
    QMetaObject::Connection conexao_;
};

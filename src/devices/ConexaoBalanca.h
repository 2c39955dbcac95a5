#pragma once
// The station's link to its scale: a serial port with its packet framer, or a TCP socket whose text is cut into
// frames, feeding the reading routine. One link is active at a time; each serial port keeps its own object (and
// its own PORT.INI section) for the life of the connection. A link that fails (port error, socket closed, a
// continuously-sending scale gone silent) withdraws the offered weight at once and is reopened in the background
// until the scale answers again; the first good frame restores the flow. UI thread only.
#include "devices/PacketFramer.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QSerialPort;
class QTcpSocket;

class ConexaoBalanca : public QObject
{
    Q_OBJECT
public:
    explicit ConexaoBalanca(QObject* parent = nullptr);
    ~ConexaoBalanca() override;

    // Takes the scale item's settings: the reading routine is configured and the link framed for them.
    void configurar(const TParametrizacaoPeriferico& p);
    const TParametrizacaoPeriferico& parametrizacao() const { return param_; }
    RotinaBalanca& rotina() { return rotina_; }
    EstadoEstacao& estado() { return rotina_.estado(); }

    // Opens the configured link: a serial port (then probes for the scale when the item asks for it) or, for
    // COMUNICACAO "I", the socket (waiting briefly for the connection). True when the link is up.
    bool abrir();
    // Opens the configured link on a device the caller owns (a QSerialPort or QTcpSocket of the station's scale
    // list). The device used before is closed when it is another one; an already connected socket to the same
    // address is kept.
    bool abrirEm(QIODevice* dispositivo);
    void fechar();
    // The device frames come from now (null when none).
    QIODevice* dispositivo() const { return atual_; }
    bool conectada() const;
    bool tcp() const { return param_.balancaComunicacao.trimmed().toUpper() == QLatin1String("I"); }

    // Request/answer scales: sends the character that asks for the next weighing.
    bool solicitarPeso();

    // The link failed and no good frame has come since: no weight on the panel is live.
    bool semComunicacao() const { return perdida_; }
    // Time without a good frame after which a continuously-sending scale counts as lost (0: never). Default from
    // the setting "balanca/silencio_ms", else 3000.
    void setSilencioMs(int ms);
    int silencioMs() const { return silencioMs_; }
    // Reopen attempts made since the link was lost.
    int tentativasReabertura() const { return tentativas_; }

    QSerialPort* portaSerial() const { return porta_; }
    QTcpSocket* socket() const { return socket_; }
    PacketFramer& framer() { return framer_; }

    // The item's connection key: its port, or IP ":" IP port when it has no port.
    static QString chave(const TParametrizacaoPeriferico& p);

    // Makes a device of the owner's scale list this link's own, so that it is released with the link.
    void adotar(QObject* dispositivo);
    // Releases a link whose owner is going away: closes its devices and cuts its signals at once, and deletes it
    // now or, when a frame is being handled further up the stack (the handler lets window events run, and one of
    // them may close the station), as soon as that handler has returned.
    static void descartar(ConexaoBalanca* conexao);

signals:
    void quadroProcessado(const QString& quadro, double peso, bool estavel, bool aceito);
    void pesoExibido(double bruto, double liquido, CorPeso cor);
    void confirmacaoHabilitada(bool habilitada);
    void pesoOferecido(double pesoGravar);
    void confirmar();
    void manualMarcado(bool marcado);
    void pesoRetirado(bool limparCampo);
    // The port failed, the socket closed or the scale went silent; the offered weight has been withdrawn.
    void conexaoPerdida(const QString& motivo);
    // The first good frame after a loss.
    void conexaoRestabelecida();

private:
    QSerialPort* portaPara(const QString& nome);
    void enquadrar(bool linhas);
    void vigiar(QTcpSocket* s);
    void vigiar(QSerialPort* p);
    bool abrirDispositivo(QIODevice* dispositivo);
    void pacote(const QString& texto);
    void perder(const QString& motivo);
    void reabrir();
    void ligada();
    void vigiaSilencio(); // (re)starts the silence watch
    void leitura(bool aceita);
    void parar();

    TParametrizacaoPeriferico param_;
    RotinaBalanca rotina_;
    PacketFramer framer_;
    QHash<QString, QSerialPort*> portas_;
    QSerialPort* porta_ = nullptr;
    QTcpSocket* socket_ = nullptr;
    QPointer<QIODevice> atual_;
    int emUso_ = 0; // frames being handled on the stack
    bool descartada_ = false;
    QTimer reabertura_; // next reopen attempt while the link is lost
    QTimer silencio_;   // restarted by every good frame of a continuously-sending scale
    int silencioMs_ = 3000;
    int tentativas_ = 0;
    bool perdida_ = false;
    bool manobrando_ = false; // this object is opening or closing the device itself
};

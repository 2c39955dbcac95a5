#pragma once
// Barcode reader input of the station. Every path (a serial reader's packets, a typed reader or a hand-typed code
// leaving the label edit, the Ctrl+Shift+E box, the "Etiquetas Lidas" window) ends in codigoLido, the station's one
// label handler. The serial reader's port is ComPortLeitor, its framer DataPacketLeitor. UI thread only.
#include "devices/PacketFramer.h"
#include "devices/Rotinas.h"

#include <QObject>

class QSerialPort;

class LeitorCodigo : public QObject
{
    Q_OBJECT
public:
    explicit LeitorCodigo(QObject* parent = nullptr);
    ~LeitorCodigo() override;

    void configurar(const TParametrizacaoPeriferico& p);
    const TParametrizacaoPeriferico& parametrizacao() const { return param_; }
    // Reader kind "S": a serial reader on its own port; "L": a reader that types into the label edit.
    bool serial() const { return param_.TipoLeitor == QLatin1String("S"); }
    bool digitado() const { return param_.TipoLeitor == QLatin1String("L"); }

    // Opens the port of a serial reader (nothing for other kinds).
    bool abrir();
    // Closes the port, storing its settings in PORT.INI.
    void fechar();
    // Closes the port without storing its settings (while the label reversal dialog is open).
    void fecharSemGravar();
    bool aberto() const;

    QSerialPort* ComPortLeitor() const { return porta_; }
    PacketFramer* DataPacketLeitor() { return &framer_; }

    // Around the processing of one code: null bytes are dropped while a code is processed; once it has been
    // dispatched whatever arrived meanwhile is discarded. Serial readers only; errors are ignored.
    void descartarNulosLeitor();
    void liberarLeitor();

    // Reader set-up: applies the settings chosen, stores them in the ComPortLeitor section of PORT.INI and opens
    // the port again. Does nothing for a reader that is not serial. Throws Erro when the port cannot be opened.
    void aplicarConfiguracao(const ConfiguracaoPorta& c);

    // What the label edit does when it loses the focus (steps the window applies to its widgets).
    struct SaidaEtiqueta {
        bool habilitar = false;    // enable the edit (else disable it)
        bool limpar = false;       // empty the edit and the code being processed
        bool marcarManual = false; // tick "F12 - Manual " and run its click handler
    };
    // `texto` is the edit's text as typed; `manualMarcado` the state of "F12 - Manual "; `modoLeitor` whether the
    // entry mode is "Leitor" or "Leitor e Balança". The code goes to codigoLido untrimmed.
    SaidaEtiqueta Edit6Exit(const QString& texto, bool manualMarcado, bool modoLeitor);
    // A code from the "Etiquetas Lidas" window or the Ctrl+Shift+E box.
    void LerCodigoBarraAcumulado(const QString& stringLida);

    // A code from a typed reader has been taken and weighed; the edit is to be armed for the next one.
    bool leitor_usb = false;
    // A code, hook count or weighing was refused; the typed entry is to be armed again.
    bool erroUSB = false;

signals:
    // DataPacketLeitorPacket: the code as received (the handler trims it and ignores an empty one).
    void codigoLido(const QString& codigo);

private:
    void enquadrar();

    TParametrizacaoPeriferico param_;
    QSerialPort* porta_;
    PacketFramer framer_;
};

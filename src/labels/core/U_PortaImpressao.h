#pragma once
// Printer output: port names, the text outputs they open and the ways a finished label leaves the module.
// "GENERIC" is a raw job on a CUPS queue chosen by a name fragment; "TSPRN" is a text print job on the current
// printer (a device the module registers, since drawing text needs the GUI libraries); any other name goes through
// the port map to a device or file. Everything here may run on a label generator's worker thread.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace PortaImpressao
{
// Device or file a port name stands for: the setting "portas/NAME" when there is one, COMn as the scales map it,
// LPTn to /dev/usb/lp<n-1>, PRN to what LPT1 maps to; any other name is a path used as it stands.
// "cups:QUEUE" (a name or a mapped value) is a raw job on that CUPS queue.
QString dispositivo(const QString& porta);

enum class Codificacao { Utf8, Sistema };
// The system code page: setting "impressao/codigo_pagina", any name the platform's converters know (windows-1252
// when unset). Characters the page cannot hold become its substitute. An unknown page throws Erro naming it.
QByteArray codificar(const QString& texto, Codificacao c);
QString decodificar(const QByteArray& bytes, Codificacao c);

// The process's current printer (a CUPS queue name; empty: the default queue). Only its owner sets it: choosing a
// queue for a raw job never does.
QString impressoraAtual();
void defineImpressoraAtual(const QString& nome);
} // namespace PortaImpressao

// One open text output. Each call reports success; errorString() says why not.
class SaidaTexto
{
public:
    virtual ~SaidaTexto() = default;
    virtual bool abrir() = 0;
    virtual bool escrever(const QString& texto) = 0;
    // Bytes as they stand (print files, graphics); a device that draws text reads them in the system code page.
    virtual bool escreverBytes(const QByteArray& bytes)
    {
        return escrever(PortaImpressao::decodificar(bytes, PortaImpressao::Codificacao::Sistema));
    }
    virtual bool fechar() = 0;
    virtual QString errorString() const = 0;
};

// The printer text device ("TSPRN"): one print job on the current printer from abrir() to fechar().
using FabricaDispositivoTexto = std::function<std::unique_ptr<SaidaTexto>()>;
void registrarDispositivoTexto(FabricaDispositivoTexto fabrica);
// The text device, or null when none is registered (a process without the GUI libraries).
std::unique_ptr<SaidaTexto> criarDispositivoTexto();
// A device or file opened for writing in the given encoding: a file is created or truncated; a device node
// (/dev/...) must exist and a terminal line is set raw; "cups:QUEUE" collects the bytes into one raw job.
std::unique_ptr<SaidaTexto> criarSaidaArquivo(const QString& caminho, PortaImpressao::Codificacao c);

// Sends one finished label to a port in UTF-8. Throws Erro with the operator's message on failure.
void enviarTextoImpressora(const QString& texto, const QString& porta);
// One raw CUPS job ("Spooler Document Name") on the first queue whose name contains the fragment (any case),
// else on the current printer. Failures are silent.
void imprimirSpoolRaw(const QString& fragmentoNome, const QString& texto);

// Messages of the generator's file senders: text and font size, shown with the error sound.
using MensagemImpressao = std::function<void(const QString& texto, int tamanhoFonte)>;
// Sends a print file to a port, its bytes unchanged but for the line breaks, which are dropped (one CR LF
// ends the text); true means failure.
bool enviarArquivoPorta(const QString& arquivo, const QString& porta, const MensagemImpressao& mensagem);
// Queues a print file as a raw job on a printer (empty: the current printer, else the default queue); 0 when
// queued, else the error code.
int enviarArquivoSpool(const QString& arquivo, const QString& impressora, const MensagemImpressao& mensagem);

// The station's label output: lines in the system code page to the port chosen at the station. "TSPRN" is the
// printer text device; any other name (GENERIC and PRN included) goes through the port map.
class CanalEtiquetaEstacao
{
public:
    // Throws Erro ("Erro de E/S ...") when the port cannot be opened.
    explicit CanalEtiquetaEstacao(const QString& porta);
    ~CanalEtiquetaEstacao();
    void escreverLinha(const QString& linha);
    // Closes once; also run by the destructor.
    void fechar();

private:
    QString porta_;
    std::unique_ptr<SaidaTexto> saida_;
};

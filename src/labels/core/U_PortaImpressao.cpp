/*
 * Resolves a port name to a path, a setting value or a "cups:" target, then pushes label text or
 * whole print files through the output class chosen for it. The port senders follow one order:
 * resolve the name, create the output, abrir(), write, fechar(). On a CUPS queue the bytes leave
 * in fechar(), so a successful write there does not yet mean a queued job. Raw spool senders skip
 * the output classes and hand their bytes straight to jobRaw(). Two process-wide values, the
 * current printer and the text device factory, sit in function-local statics, each behind its own
 * mutex.
 */
#include "labels/core/U_PortaImpressao.h"

#include "devices/MapaPortas.h"
#include "platform/Errors.h"
#include "platform/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <cstring>
#include <cups/cups.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace PortaImpressao
{

namespace
{

const QString kChavePagina = QStringLiteral("impressao/codigo_pagina");

// Asks the settings on each call and keeps no copy here. A value made of spaces counts as unset
// because it is trimmed before the test.
QString paginaSistema()
{
    const QString p = Settings::value(kChavePagina).toString().trimmed();
    return p.isEmpty() ? QStringLiteral("windows-1252") : p;
}

// Being noreturn lets codificar() and decodificar() use their converter right after the check
// without an else branch. The message names the setting key so the operator knows which value to
// correct.
[[noreturn]] void paginaDesconhecida(const QString& pagina)
{
    throw Erro(QStringLiteral("Página de código \"%1\" desconhecida (configuração %2). Informe uma página "
                              "conhecida, por exemplo windows-1252, iso-8859-1 ou utf-8.")
                   .arg(pagina, kChavePagina));
}

// Guards nomeImpressoraAtual(). As a function-local static it is built on first use, so it does
// not depend on the order in which globals are initialised.
QMutex& mutexImpressora()
{
    static QMutex m;
    return m;
}

// Hands out the shared string itself, not a copy, so a caller must hold mutexImpressora() for as
// long as it uses the reference.
QString& nomeImpressoraAtual()
{
    static QString nome;
    return nome;
}

} // namespace

QString dispositivo(const QString& porta)
{
    const QString nome = porta.trimmed();
    if (nome.isEmpty())
        return nome;
    // The lookup uses the upper-case name, so "lpt1" and "LPT1" share one setting. It comes before
    // the built-in rules and can therefore override PRN, COMn, LPTn or a plain path. The value
    // found is final: it is not resolved a second time.
    const QString mapa = Settings::value(QStringLiteral("portas/") + nome.toUpper()).toString().trimmed();
    if (!mapa.isEmpty())
        return mapa;
    // Going back through the function lets a "portas/LPT1" setting apply to PRN too. The recursion
    // is one level deep, since LPT1 is not PRN; with neither setting present PRN ends as
    // /dev/usb/lp0.
    if (nome.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0)
        return dispositivo(QStringLiteral("LPT1"));
    static const QRegularExpression com(QStringLiteral("^COM[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    if (com.match(nome).hasMatch())
        return MapaPortas::dispositivo(nome);
    static const QRegularExpression lpt(QStringLiteral("^LPT([0-9]+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = lpt.match(nome);
    // Ports count from 1 and device nodes from 0, so LPT3 gives /dev/usb/lp2. LPT0, or a number
    // too large for toInt() (which then yields 0), fails the test and is returned as a plain name.
    if (m.hasMatch() && m.captured(1).toInt() >= 1)
        return QStringLiteral("/dev/usb/lp%1").arg(m.captured(1).toInt() - 1);
    return nome;
}

QByteArray codificar(const QString& texto, Codificacao c)
{
    if (c == Codificacao::Utf8)
        return texto.toUtf8();
    const QString pagina = paginaSistema();
    QStringEncoder conversor(pagina.toLatin1().constData());
    // A converter built from an unknown name is invalid, and this test must come before its use.
    // It is created anew in each call, so no partial character is carried from one text to the
    // next.
    if (!conversor.isValid())
        paginaDesconhecida(pagina);
    // encode() gives a lazy object; the conversion to QByteArray happens in this return, while the
    // converter it refers to is still alive.
    return conversor.encode(texto);
}

QString decodificar(const QByteArray& bytes, Codificacao c)
{
    if (c == Codificacao::Utf8)
        return QString::fromUtf8(bytes);
    const QString pagina = paginaSistema();
    QStringDecoder conversor(pagina.toLatin1().constData());
    if (!conversor.isValid())
        paginaDesconhecida(pagina);
    return conversor.decode(bytes);
}

QString impressoraAtual()
{
    // The returned copy is made before the lock is released, because locals are destroyed after
    // the return value is built. A writer on another thread cannot change the string halfway
    // through.
    QMutexLocker l(&mutexImpressora());
    return nomeImpressoraAtual();
}

void defineImpressoraAtual(const QString& nome)
{
    QMutexLocker l(&mutexImpressora());
    nomeImpressoraAtual() = nome;
}

} // namespace PortaImpressao

using namespace PortaImpressao;

namespace
{

const QString kCups = QStringLiteral("cups:");

// Opens a path in one of two ways: through QFile for ordinary files, or through POSIX calls for
// device nodes. erro_ holds failures of those POSIX calls, which QFile knows nothing about, and so
// takes precedence in errorString().
class SaidaArquivo final : public SaidaTexto
{
public:
    SaidaArquivo(const QString& caminho, Codificacao c) : arquivo_(caminho), codificacao_(c) {}
    bool abrir() override
    {
        const QString caminho = arquivo_.fileName();
        // Any path outside /dev/ is treated as a file and emptied on opening. Unbuffered mode
        // makes a write error show in the write itself rather than later.
        if (!caminho.startsWith(QLatin1String("/dev/")))
            return arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
        // A device node is never created: an unplugged printer must fail, not fill a regular file.
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            // errno is read at once, before another call can overwrite it.
            erro_ = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // A serial line keeps its speed and framing but loses the output processing and echo of a cooked tty.
        termios t{};
        // isatty() keeps nodes without line settings, such as a USB printer, out of this block;
        // they go straight to the QFile open below.
        if (::isatty(fd) && ::tcgetattr(fd, &t) == 0) {
            const tcflag_t linha = t.c_cflag;
            ::cfmakeraw(&t);
            // cfmakeraw() also forces eight data bits and no parity, so the saved control flags
            // are put back: a line set to 7 bits with even parity stays that way. CREAD keeps the
            // receiver enabled.
            t.c_cflag = linha | CREAD;
            if (::tcsetattr(fd, TCSANOW, &t) != 0) {
                erro_ = QString::fromLocal8Bit(std::strerror(errno));
                ::close(fd);
                return false;
            }
        }
        // From a successful open on, arquivo_ owns the descriptor and closes it. Until then it
        // belongs to this method, which is why each failing path closes it by hand.
        if (!arquivo_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
        return true;
    }
    bool escrever(const QString& texto) override { return escreverBytes(codificar(texto, codificacao_)); }
    // A short write counts as failure, not just an error result. An empty array succeeds on an
    // open file, as 0 bytes written equals its size.
    bool escreverBytes(const QByteArray& b) override { return arquivo_.write(b) == b.size(); }
    bool fechar() override
    {
        // Closing an output that was not opened, or was already closed, is a success, so callers
        // need not track the state.
        if (!arquivo_.isOpen())
            return true;
        // The flush result is kept before close() and the file error is checked after it, so a
        // failure in either step is reported.
        const bool ok = arquivo_.flush();
        arquivo_.close();
        return ok && arquivo_.error() == QFileDevice::NoError;
    }
    QString errorString() const override { return erro_.isEmpty() ? arquivo_.errorString() : erro_; }

private:
    QFile arquivo_;
    Codificacao codificacao_;
    QString erro_;
};

QMutex& mutexFabrica()
{
    static QMutex m;
    return m;
}

FabricaDispositivoTexto& fabricaRegistrada()
{
    // Starts as an empty function, which criarDispositivoTexto() turns into a null result until
    // something is registered.
    static FabricaDispositivoTexto f;
    return f;
}

const QString kCrLf = QStringLiteral("\r\n");

// The default queue of the scheduler (lpadmin -d, lpoptions or the environment); empty when there is none.
QString filaPadrao()
{
    // A null name asks CUPS for the default destination. The record is allocated for the caller,
    // so its name is copied before cupsFreeDests() releases it.
    cups_dest_t* d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    const QString nome = d ? QString::fromUtf8(d->name) : QString();
    if (d)
        cupsFreeDests(1, d);
    return nome;
}

// The current printer, else the default queue.
QString impressoraOuPadrao()
{
    const QString atual = impressoraAtual();
    return atual.isEmpty() ? filaPadrao() : atual;
}

// The queue a raw job goes to: the first whose name holds the fragment, else the current printer. Reads only.
QString escolherImpressora(const QString& fragmento)
{
    if (fragmento.isEmpty())
        return impressoraOuPadrao();
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    // Stays empty until the first match, which also ends the loop. Both sides are compared in
    // upper case, so the fragment "Generic" finds a queue called "generic_text".
    QString escolhida;
    for (int i = 0; i < n && escolhida.isEmpty(); ++i) {
        const QString nome = QString::fromUtf8(destinos[i].name);
        if (nome.toUpper().contains(fragmento.toUpper()))
            escolhida = nome;
    }
    cupsFreeDests(n, destinos);
    return escolhida.isEmpty() ? impressoraOuPadrao() : escolhida;
}

// One raw job with the given bytes; the IPP status of the first failing step, or IPP_STATUS_OK.
struct ResultadoJob {
    // The stage is kept apart from the code so that enviarArquivoSpool() can choose its message by
    // where the job stopped.
    enum Etapa { Nenhuma, Criar, Transferir, Escalonar } etapa = Nenhuma;
    int codigo = 0;
};

ResultadoJob jobRaw(const QString& impressora, const QByteArray& dados)
{
    ResultadoJob r;
    const QByteArray nome = impressora.toUtf8();
    const char* titulo = "Spooler Document Name";
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), titulo, 0, nullptr);
    // Job ids are positive; 0 means that no job was created, so there is nothing to cancel on this
    // path.
    if (job <= 0) {
        r.etapa = ResultadoJob::Criar;
        r.codigo = int(cupsLastError());
        return r;
    }
    // HTTP_STATUS_CONTINUE is the go-ahead of both calls. The || stops at the first failure, so no
    // data is written for a document that did not start. The final 1 marks this as the job's last
    // document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), job, titulo, CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size())) != HTTP_STATUS_CONTINUE) {
        r.etapa = ResultadoJob::Transferir;
        // The status is saved before the finish and cancel calls below, as each of them replaces
        // the last CUPS error. The cancel keeps a half-sent job from staying in the queue.
        r.codigo = int(cupsLastError());
        cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), job, 0);
        return r;
    }
    // Statuses up to IPP_STATUS_OK_CONFLICTING are the successes with ignored or conflicting
    // attributes, so only values above it count as a failure.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData()) > IPP_STATUS_OK_CONFLICTING) {
        r.etapa = ResultadoJob::Escalonar;
        r.codigo = int(cupsLastError());
    }
    return r;
}

// A raw CUPS queue as a port: the bytes written between abrir() and fechar() become one job.
class SaidaFilaCups final : public SaidaTexto
{
public:
    SaidaFilaCups(const QString& fila, Codificacao c) : fila_(fila), codificacao_(c) {}
    bool abrir() override
    {
        // An empty name is refused here because a null name would make CUPS pick the default
        // queue. The lookup proves only that the queue exists; no connection or job is held open.
        cups_dest_t* d =
            fila_.isEmpty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, fila_.toUtf8().constData(), nullptr);
        if (!d) {
            erro_ = QStringLiteral("fila %1 não encontrada").arg(fila_);
            return false;
        }
        cupsFreeDests(1, d);
        aberta_ = true;
        return true;
    }
    bool escrever(const QString& texto) override { return escreverBytes(codificar(texto, codificacao_)); }
    bool escreverBytes(const QByteArray& b) override
    {
        // Just gathers bytes in memory. The result tells whether the port is open, not whether
        // CUPS has accepted anything.
        dados_ += b;
        return aberta_;
    }
    bool fechar() override
    {
        if (!aberta_)
            return true;
        // Lowered before the job is sent, so a second fechar() returns at once and cannot queue
        // the same bytes twice, even after a failed job.
        aberta_ = false;
        const ResultadoJob r = jobRaw(fila_, dados_);
        dados_.clear();
        if (r.etapa != ResultadoJob::Nenhuma)
            erro_ = QString::fromUtf8(cupsLastErrorString());
        return r.etapa == ResultadoJob::Nenhuma;
    }
    QString errorString() const override { return erro_; }

private:
    QString fila_;
    Codificacao codificacao_;
    QByteArray dados_;
    QString erro_;
    bool aberta_ = false;
};

} // namespace

void registrarDispositivoTexto(FabricaDispositivoTexto fabrica)
{
    QMutexLocker l(&mutexFabrica());
    // Replaces any earlier factory. Registering an empty function takes the device away again.
    fabricaRegistrada() = std::move(fabrica);
}

std::unique_ptr<SaidaTexto> criarDispositivoTexto()
{
    FabricaDispositivoTexto f;
    {
        QMutexLocker l(&mutexFabrica());
        // The factory is copied under the lock and called outside it, so a slow one does not block
        // other threads and one that registers a device cannot deadlock on this mutex.
        f = fabricaRegistrada();
    }
    return f ? f() : nullptr;
}

std::unique_ptr<SaidaTexto> criarSaidaArquivo(const QString& caminho, Codificacao c)
{
    // The prefix is matched in any case and the rest is trimmed: "CUPS: Caixa1" opens the queue
    // "Caixa1".
    if (caminho.startsWith(kCups, Qt::CaseInsensitive))
        return std::make_unique<SaidaFilaCups>(caminho.mid(kCups.size()).trimmed(), c);
    return std::make_unique<SaidaArquivo>(caminho, c);
}

void imprimirSpoolRaw(const QString& fragmentoNome, const QString& texto)
{
    const QString impressora = escolherImpressora(fragmentoNome);
    if (impressora.isEmpty())
        return;
    jobRaw(impressora, texto.toUtf8());
}

void enviarTextoImpressora(const QString& texto, const QString& porta)
{
    if (texto.trimmed().isEmpty())
        return;
    const QString conexao =
        QStringLiteral("Problemas ao abrir conexão com a porta ") + porta + QStringLiteral(" da impressora !");
    // GENERIC is recognised in any case and leaves before a port is resolved; TSPRN below is
    // matched in upper case only.
    if (porta.toUpper() == QLatin1String("GENERIC")) {
        imprimirSpoolRaw(QStringLiteral("Generic"), texto);
        return;
    }
    std::unique_ptr<SaidaTexto> saida = porta == QLatin1String("TSPRN")
                                            ? criarDispositivoTexto()
                                            : criarSaidaArquivo(dispositivo(porta), Codificacao::Utf8);
    if (!saida)
        throw Erro(conexao);
    if (!saida->abrir())
        throw Erro(QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !"));
    QString falha;
    // A failed write does not throw yet, because the output must still be closed. When both steps
    // fail, the write message is the one kept.
    if (!saida->escrever(texto + kCrLf))
        falha = QStringLiteral("Problemas ao enviar dados para a impressora !");
    if (!saida->fechar() && falha.isEmpty())
        falha = QStringLiteral("Problemas ao fechar a conexão com a impressora !");
    if (!falha.isEmpty())
        throw Erro(falha);
}

bool enviarArquivoPorta(const QString& arquivo, const QString& porta, const MensagemImpressao& mensagem)
{
    bool disparaSomErro = false;
    // Ties the result to the messages: whatever is reported also makes the function return true,
    // even when no callback was given.
    auto avisa = [&](const QString& m) {
        disparaSomErro = true;
        if (mensagem)
            mensagem(m, 20);
    };
    // A file that does not exist is a failure without a message, unlike one that exists but cannot
    // be opened.
    if (!QFileInfo::exists(arquivo))
        return true;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        avisa(QStringLiteral("Problemas ao ler o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
        return disparaSomErro;
    }
    // Lines are joined without their breaks, as the file is read line by line; their bytes go as they are.
    QByteArray dados;
    while (!f.atEnd()) {
        QByteArray linha = f.readLine();
        // Strips repeated breaks at the line end, so "A\r\r\n" followed by "B\n" becomes "AB". A
        // CR in the middle of a line stays.
        while (linha.endsWith('\n') || linha.endsWith('\r'))
            linha.chop(1);
        dados += linha;
    }
    if (f.error() != QFileDevice::NoError)
        avisa(QStringLiteral("Problemas ao ler o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
    f.close();
    if (dados.isEmpty())
        return disparaSomErro;
    try {
        if (porta.toUpper() == QLatin1String("GENERIC")) {
            // The raw job takes text and sends it as UTF-8, so the bytes are first read in the
            // system code page. The port name itself serves as the queue fragment.
            imprimirSpoolRaw(porta, decodificar(dados, Codificacao::Sistema));
            return disparaSomErro;
        }
        // PRN goes to the text device here, while enviarTextoImpressora() resolves it like LPT1.
        std::unique_ptr<SaidaTexto> saida = porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN")
                                                ? criarDispositivoTexto()
                                                : criarSaidaArquivo(dispositivo(porta), Codificacao::Sistema);
        if (!saida) {
            avisa(QStringLiteral("Problemas ao abrir conexão com a porta ") + porta +
                  QStringLiteral(" da impressora !"));
            return disparaSomErro;
        }
        if (!saida->abrir()) {
            avisa(QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !"));
            return disparaSomErro;
        }
        bool escrito = false;
        try {
            // A text device may decode these bytes and throw on an unknown code page. The inner
            // handler closes the output before passing the exception on, and the outer one turns
            // an Erro into a message.
            escrito = saida->escreverBytes(dados + "\r\n");
        } catch (...) {
            saida->fechar();
            throw;
        }
        if (!escrito)
            avisa(QStringLiteral("Problemas ao enviar dados para a impressora !"));
        if (!saida->fechar())
            avisa(QStringLiteral("Problemas ao fechar a conexão com a impressora !"));
    } catch (const Erro& e) {
        // An unknown system code page (the text device and the raw job read the file through it).
        avisa(e.mensagem());
    }
    return disparaSomErro;
}

int enviarArquivoSpool(const QString& arquivo, const QString& impressoraPedida, const MensagemImpressao& mensagem)
{
    auto avisa = [&](const QString& m) {
        if (mensagem)
            mensagem(m, 9);
    };
    const QString impressora = impressoraPedida.isEmpty() ? impressoraOuPadrao() : impressoraPedida;
    cups_dest_t* destino =
        impressora.isEmpty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, impressora.toUtf8().constData(), nullptr);
    if (!destino) {
        avisa(QStringLiteral("Impressora Padrão não localizada !\nCaso não exista impressora Padrão Instale uma ou use "
                             "impressão diretamente para porta da Impressora selecionando por exemplo a porta "
                             "\"LPT1\"!"));
        // CUPS may hold no error here, for instance when there was no name to look up. The
        // fallback keeps the result from being 0, which means queued.
        return int(cupsLastError()) ? int(cupsLastError()) : int(IPP_STATUS_ERROR_NOT_FOUND);
    }
    cupsFreeDests(1, destino);
    QFile f(arquivo);
    QByteArray dados;
    const bool lido = f.open(QIODevice::ReadOnly);
    if (lido)
        dados = f.readAll();
    const QString codigo = QStringLiteral("\n\nCódigo Técnico do Erro => ");
    ResultadoJob r;
    if (!lido) {
        r.etapa = ResultadoJob::Transferir;
        r.codigo = int(IPP_STATUS_ERROR_NOT_FOUND);
        // Nothing was queued: the job is never created for a file that cannot be read.
        avisa(QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!") + codigo +
              QString::number(r.codigo));
        return r.codigo;
    }
    r = jobRaw(impressora, dados);
    switch (r.etapa) {
    case ResultadoJob::Nenhuma:
        return 0;
    case ResultadoJob::Criar:
        avisa(QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!") + codigo +
              QString::number(r.codigo));
        break;
    case ResultadoJob::Transferir:
        avisa(QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!") + codigo +
              QString::number(r.codigo));
        break;
    case ResultadoJob::Escalonar:
        avisa(QStringLiteral("Problemas ao escalonar impressão na fila de Impressão!") + codigo +
              QString::number(r.codigo));
        break;
    }
    // A failed stage can still carry code 0; 1 then stands in so that the caller does not read it
    // as queued.
    return r.codigo ? r.codigo : 1;
}

CanalEtiquetaEstacao::CanalEtiquetaEstacao(const QString& porta) : porta_(porta)
{
    // An unknown code page is refused before the port is opened (and a file port truncated).
    if (porta != QLatin1String("TSPRN"))
        codificar(QString(), Codificacao::Sistema);
    saida_ = porta == QLatin1String("TSPRN") ? criarDispositivoTexto()
                                             : criarSaidaArquivo(dispositivo(porta), Codificacao::Sistema);
    if (!saida_)
        throw Erro(QStringLiteral("Erro de E/S ao abrir a porta %1: dispositivo de impressão indisponível").arg(porta));
    if (!saida_->abrir()) {
        // The reason is copied before reset() destroys the output that supplies it.
        const QString motivo = saida_->errorString();
        saida_.reset();
        throw Erro(QStringLiteral("Erro de E/S ao abrir a porta %1: %2").arg(porta, motivo));
    }
}

CanalEtiquetaEstacao::~CanalEtiquetaEstacao()
{
    // A destructor must not throw, so a close failure is lost here. A caller that needs to know
    // about it must call fechar() itself.
    try {
        fechar();
    } catch (...) {
    }
}

void CanalEtiquetaEstacao::escreverLinha(const QString& linha)
{
    // After fechar() there is no output, so a further line throws with an empty reason instead of
    // touching a null pointer.
    if (!saida_ || !saida_->escrever(linha + kCrLf))
        throw Erro(QStringLiteral("Erro de E/S ao gravar na porta %1: %2")
                       .arg(porta_, saida_ ? saida_->errorString() : QString()));
}

void CanalEtiquetaEstacao::fechar()
{
    if (!saida_)
        return;
    // Ownership leaves the member first. Even if the close below throws, a second fechar() or the
    // destructor finds null and does nothing.
    std::unique_ptr<SaidaTexto> s = std::move(saida_);
    if (!s->fechar())
        throw Erro(QStringLiteral("Erro de E/S ao fechar a porta %1: %2").arg(porta_, s->errorString()));
}

#include "labels/core/U_PortaImpressao.h"

#include "devices/MapaPortas.h"
#include "platform/Errors.h"
#include "platform/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <cups/cups.h>

namespace PortaImpressao
{

namespace
{

// Windows-1252 in 0x80-0x9F; the rest of the page is Latin-1. Zero: a byte the page does not define.
const char16_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString paginaSistema()
{
    return Settings::value(QStringLiteral("impressao/codigo_pagina"), QStringLiteral("windows-1252"))
        .toString()
        .trimmed()
        .toLower();
}

QMutex& mutexImpressora()
{
    static QMutex m;
    return m;
}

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
    const QString mapa = Settings::value(QStringLiteral("portas/") + nome.toUpper()).toString().trimmed();
    if (!mapa.isEmpty())
        return mapa;
    if (nome.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0)
        return dispositivo(QStringLiteral("LPT1"));
    static const QRegularExpression com(QStringLiteral("^COM[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    if (com.match(nome).hasMatch())
        return MapaPortas::dispositivo(nome);
    static const QRegularExpression lpt(QStringLiteral("^LPT([0-9]+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = lpt.match(nome);
    if (m.hasMatch() && m.captured(1).toInt() >= 1)
        return QStringLiteral("/dev/usb/lp%1").arg(m.captured(1).toInt() - 1);
    return nome;
}

QByteArray codificar(const QString& texto, Codificacao c)
{
    const QString pagina = paginaSistema();
    if (c == Codificacao::Utf8 || pagina == QLatin1String("utf-8") || pagina == QLatin1String("utf8"))
        return texto.toUtf8();
    const bool latin1 = pagina == QLatin1String("iso-8859-1") || pagina == QLatin1String("latin1");
    QByteArray r;
    r.reserve(texto.size());
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (latin1 && u <= 0xFF)) {
            r.append(char(u));
            continue;
        }
        char b = '?';
        if (!latin1) {
            for (int i = 0; i < 32; ++i) {
                if (kCp1252[i] == u) {
                    b = char(0x80 + i);
                    break;
                }
            }
        }
        r.append(b);
    }
    return r;
}

QString decodificar(const QByteArray& bytes, Codificacao c)
{
    const QString pagina = paginaSistema();
    if (c == Codificacao::Utf8 || pagina == QLatin1String("utf-8") || pagina == QLatin1String("utf8"))
        return QString::fromUtf8(bytes);
    const bool latin1 = pagina == QLatin1String("iso-8859-1") || pagina == QLatin1String("latin1");
    QString r;
    r.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        r.append(!latin1 && u >= 0x80 && u < 0xA0 && kCp1252[u - 0x80] ? QChar(kCp1252[u - 0x80]) : QChar(u));
    }
    return r;
}

QString impressoraAtual()
{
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

class SaidaArquivo final : public SaidaTexto
{
public:
    SaidaArquivo(const QString& caminho, Codificacao c) : arquivo_(caminho), codificacao_(c) {}
    bool abrir() override { return arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered); }
    bool escrever(const QString& texto) override
    {
        const QByteArray b = codificar(texto, codificacao_);
        return arquivo_.write(b) == b.size();
    }
    bool fechar() override
    {
        if (!arquivo_.isOpen())
            return true;
        const bool ok = arquivo_.flush();
        arquivo_.close();
        return ok && arquivo_.error() == QFileDevice::NoError;
    }
    QString errorString() const override { return arquivo_.errorString(); }

private:
    QFile arquivo_;
    Codificacao codificacao_;
};

QMutex& mutexFabrica()
{
    static QMutex m;
    return m;
}

FabricaDispositivoTexto& fabricaRegistrada()
{
    static FabricaDispositivoTexto f;
    return f;
}

const QString kCrLf = QStringLiteral("\r\n");

// The queue a raw job goes to: the first whose name holds the fragment, else the current printer.
QString escolherImpressora(const QString& fragmento)
{
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QString escolhida;
    for (int i = 0; i < n; ++i) {
        const QString nome = QString::fromUtf8(destinos[i].name);
        if (nome.toUpper().contains(fragmento.toUpper())) {
            escolhida = nome;
            defineImpressoraAtual(nome);
            break;
        }
    }
    if (escolhida.isEmpty()) {
        escolhida = impressoraAtual();
        if (escolhida.isEmpty()) {
            for (int i = 0; i < n; ++i) {
                if (destinos[i].is_default)
                    escolhida = QString::fromUtf8(destinos[i].name);
            }
        }
    }
    cupsFreeDests(n, destinos);
    return escolhida;
}

// One raw job with the given bytes; the IPP status of the first failing step, or IPP_STATUS_OK.
struct ResultadoJob {
    enum Etapa { Nenhuma, Criar, Transferir, Escalonar } etapa = Nenhuma;
    int codigo = 0;
};

ResultadoJob jobRaw(const QString& impressora, const QByteArray& dados)
{
    ResultadoJob r;
    const QByteArray nome = impressora.toUtf8();
    const char* titulo = "Spooler Document Name";
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), titulo, 0, nullptr);
    if (job <= 0) {
        r.etapa = ResultadoJob::Criar;
        r.codigo = int(cupsLastError());
        return r;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), job, titulo, CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size())) != HTTP_STATUS_CONTINUE) {
        r.etapa = ResultadoJob::Transferir;
        r.codigo = int(cupsLastError());
        cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), job, 0);
        return r;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData()) > IPP_STATUS_OK_CONFLICTING) {
        r.etapa = ResultadoJob::Escalonar;
        r.codigo = int(cupsLastError());
    }
    return r;
}

} // namespace

void registrarDispositivoTexto(FabricaDispositivoTexto fabrica)
{
    QMutexLocker l(&mutexFabrica());
    fabricaRegistrada() = std::move(fabrica);
}

std::unique_ptr<SaidaTexto> criarDispositivoTexto()
{
    FabricaDispositivoTexto f;
    {
        QMutexLocker l(&mutexFabrica());
        f = fabricaRegistrada();
    }
    return f ? f() : nullptr;
}

std::unique_ptr<SaidaTexto> criarSaidaArquivo(const QString& caminho, Codificacao c)
{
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
    auto avisa = [&](const QString& m) {
        disparaSomErro = true;
        if (mensagem)
            mensagem(m, 20);
    };
    if (!QFileInfo::exists(arquivo))
        return true;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        avisa(QStringLiteral("Problemas ao ler o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
        return disparaSomErro;
    }
    // Lines are joined without their breaks, as the file is read line by line.
    QString texto;
    while (!f.atEnd()) {
        QByteArray linha = f.readLine();
        while (linha.endsWith('\n') || linha.endsWith('\r'))
            linha.chop(1);
        texto += decodificar(linha, Codificacao::Sistema);
    }
    if (f.error() != QFileDevice::NoError)
        avisa(QStringLiteral("Problemas ao ler o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
    f.close();
    if (texto.isEmpty())
        return disparaSomErro;
    if (porta.toUpper() == QLatin1String("GENERIC")) {
        imprimirSpoolRaw(porta, texto);
        return disparaSomErro;
    }
    std::unique_ptr<SaidaTexto> saida = porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN")
                                            ? criarDispositivoTexto()
                                            : criarSaidaArquivo(dispositivo(porta), Codificacao::Sistema);
    if (!saida) {
        avisa(QStringLiteral("Problemas ao abrir conexão com a porta ") + porta + QStringLiteral(" da impressora !"));
        return disparaSomErro;
    }
    if (!saida->abrir()) {
        avisa(QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !"));
        return disparaSomErro;
    }
    if (!saida->escrever(texto + kCrLf))
        avisa(QStringLiteral("Problemas ao enviar dados para a impressora !"));
    if (!saida->fechar())
        avisa(QStringLiteral("Problemas ao fechar a conexão com a impressora !"));
    return disparaSomErro;
}

int enviarArquivoSpool(const QString& arquivo, const QString& impressoraPedida, const MensagemImpressao& mensagem)
{
    auto avisa = [&](const QString& m) {
        if (mensagem)
            mensagem(m, 9);
    };
    QString impressora = impressoraPedida;
    if (impressora.isEmpty())
        impressora = escolherImpressora(QString());
    cups_dest_t* destino =
        impressora.isEmpty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, impressora.toUtf8().constData(), nullptr);
    if (!destino) {
        avisa(QStringLiteral("Impressora Padrão não localizada !\nCaso não exista impressora Padrão Instale uma ou use "
                             "impressão diretamente para porta da Impressora selecionando por exemplo a porta "
                             "\"LPT1\"!"));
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
    return r.codigo ? r.codigo : 1;
}

CanalEtiquetaEstacao::CanalEtiquetaEstacao(const QString& porta) : porta_(porta)
{
    saida_ = porta == QLatin1String("TSPRN") ? criarDispositivoTexto()
                                             : criarSaidaArquivo(dispositivo(porta), Codificacao::Sistema);
    if (!saida_)
        throw Erro(QStringLiteral("Erro de E/S ao abrir a porta %1: dispositivo de impressão indisponível").arg(porta));
    if (!saida_->abrir()) {
        const QString motivo = saida_->errorString();
        saida_.reset();
        throw Erro(QStringLiteral("Erro de E/S ao abrir a porta %1: %2").arg(porta, motivo));
    }
}

CanalEtiquetaEstacao::~CanalEtiquetaEstacao()
{
    try {
        fechar();
    } catch (...) {
    }
}

void CanalEtiquetaEstacao::escreverLinha(const QString& linha)
{
    if (!saida_ || !saida_->escrever(linha + kCrLf))
        throw Erro(QStringLiteral("Erro de E/S ao gravar na porta %1: %2")
                       .arg(porta_, saida_ ? saida_->errorString() : QString()));
}

void CanalEtiquetaEstacao::fechar()
{
    if (!saida_)
        return;
    std::unique_ptr<SaidaTexto> s = std::move(saida_);
    if (!s->fechar())
        throw Erro(QStringLiteral("Erro de E/S ao fechar a porta %1: %2").arg(porta_, s->errorString()));
}

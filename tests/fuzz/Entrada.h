#pragma once
// Shared by the fuzz targets: the input is read from the front, one header byte per setting (so that a seed file
// can be written by hand), then the rest is the byte stream a device would send. Missing bytes read as 0.
#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

class Entrada
{
public:
    Entrada(const uint8_t* dados, size_t tamanho) : d_(dados), n_(tamanho) {}

    uint8_t byte() { return i_ < n_ ? d_[i_++] : 0; }
    // A value in [minimo, minimo + quantos) taken from one byte.
    int faixa(int minimo, int quantos) { return minimo + byte() % quantos; }
    bool bit(uint8_t flags, int n) const { return (flags >> n) & 1; }
    // One byte as a one-character delimiter string: 0 means none.
    QByteArray caractere()
    {
        const uint8_t c = byte();
        return c ? QByteArray(1, char(c)) : QByteArray();
    }
    // A length byte (mod limite + 1), then that many bytes.
    QByteArray texto(int limite)
    {
        const int n = byte() % (limite + 1);
        QByteArray t;
        for (int k = 0; k < n; ++k)
            t.append(char(byte()));
        return t;
    }
    QByteArray resto()
    {
        const QByteArray r(reinterpret_cast<const char*>(d_ + i_), qsizetype(n_ - i_));
        i_ = n_;
        return r;
    }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

// The pieces a stream arrives in (reads of a port or socket), reproducible from one seed byte.
inline QList<QByteArray> pedacos(const QByteArray& fluxo, uint8_t semente)
{
    std::minstd_rand rng(semente + 1u);
    const int maior = 1 + semente % 48;
    QList<QByteArray> r;
    for (qsizetype i = 0; i < fluxo.size();) {
        const qsizetype n = 1 + qsizetype(rng() % unsigned(maior));
        r << fluxo.mid(i, n);
        i += n;
    }
    return r;
}

// A property the fuzzer must never break: report it and abort, so libFuzzer keeps the input as a crash.
#define EXIGE(condicao)                                                                                                \
    do {                                                                                                               \
        if (!(condicao)) {                                                                                             \
            std::fprintf(stderr, "propriedade violada: %s (%s:%d)\n", #condicao, __FILE__, __LINE__);                  \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// Qt needs an application object for the event processing the reading routine does after each display update.
// Each target includes this header from its one source file.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char nome[] = "fuzz";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    // The warnings of malformed frames would cost more than the parsing; fatal messages still abort.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

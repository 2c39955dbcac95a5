// A read label code through the station's classification and box-number cut: trimming, kind, the quarter code
// with its side normalised, the hook id, and the cut of the box number at a position and length that barcode
// parameters could hold (the factory code's digits added when the company prints it).
//
// Input: flags (bit 0 the code is UTF-8, else Latin-1; bit 1 the company prints the factory code), position and
// digit count of the box number and the factory code's digits (two bytes each, little-endian, signed), then the
// code.
#include "Entrada.h"
#include "devices/CodigoEtiqueta.h"

namespace
{

qlonglong doisBytes(Entrada& e)
{
    const int baixo = e.byte();
    return qlonglong(int16_t(uint16_t(baixo | (e.byte() << 8))));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    Entrada e(dados, tamanho);
    const uint8_t flags = e.byte();
    const qlonglong posicao = doisBytes(e);
    qlonglong digitos = doisBytes(e);
    const qlonglong fabrica = doisBytes(e);
    if (e.bit(flags, 1))
        digitos += fabrica;
    const QByteArray bruto = e.resto();
    const QString lido = e.bit(flags, 0) ? QString::fromUtf8(bruto) : QString::fromLatin1(bruto);

    const QString codigo = aparaCodigo(lido);
    EXIGE(codigo.isEmpty() || (!codigo.front().isSpace() && !codigo.back().isSpace()));
    const TipoCodigo tipo = classificaCodigo(codigo);
    EXIGE((tipo == TipoCodigo::Vazio) == codigo.isEmpty());
    if (tipo == TipoCodigo::Quarteio)
        EXIGE(codigo.startsWith(u'R') && !codigo.startsWith(QLatin1String("RP")));
    if (tipo == TipoCodigo::Gancheira)
        EXIGE(idGancheiraDoCodigo(codigo).size() <= 15);
    if (const auto pallet = idPalletDoCodigo(codigo))
        EXIGE(tipo == TipoCodigo::Pallet && *pallet >= 0 && QString::number(*pallet).size() < codigo.size());
    if (const auto g = lerAgrupadoLote(codigo)) {
        EXIGE(tipo == TipoCodigo::AgrupadoLote && codigo.size() == 19);
        EXIGE(codigoAgrupadoLote(g->tipo, g->chave, g->produto) == codigo);
    }

    const QString normal = normalizaQuarteio(codigo);
    EXIGE(normal.size() == codigo.size());
    if (const auto q = lerQuarteio(codigo)) {
        EXIGE(codigo.size() == 16 && tipo == TipoCodigo::Quarteio);
        EXIGE(q->idRegistroAbate >= 0 && q->idRegistroAbate < 10000000000000LL);
        EXIGE(q->banda != u'A' && q->banda != u'B');
        EXIGE(registroAbateDoCodigo(normal) == q->idRegistroAbate);
    }
    const QString banda = letraBanda(codigo.left(1));
    EXIGE(banda.size() <= 1);

    const auto numero = cortaNumeroCaixa(codigo, posicao, digitos);
    if (numero) {
        EXIGE(posicao >= 1 && digitos >= 1 && posicao - 1 + digitos <= codigo.size());
        EXIGE(numero->size() == digitos);
        EXIGE(*numero == codigo.mid(qsizetype(posicao - 1), qsizetype(digitos)));
        if (numeroCaixaPesquisavel(*numero))
            EXIGE(numero->size() <= 40);
    } else {
        EXIGE(posicao < 1 || digitos < 1 || posicao - 1 + digitos > codigo.size());
    }
    return 0;
}

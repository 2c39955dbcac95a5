// A barcode reader's byte stream through the reader's own framer (start and stop strings of 0 to 4 bytes,
// dropped), with what the station does around each code: null bytes dropped while a code is processed, the
// framer released after it, more bytes arriving while a message is open (a read inside the handler), and the
// label edit's exit for a typed code. No code may hold its stop string, nor its start string when the two differ.
//
// Input, one byte each: reader kind (bit 0 typed), flags (bit 0 "F12 - Manual " ticked, 1 reader mode, 2 nulls
// dropped throughout, 3 bracket each code with descartarNulos/liberar, 4 a read arrives inside the handler,
// 5 the code is refused, 6 the code is taken and weighed), start string (length byte, bytes), stop string
// (likewise), seed of the read sizes; then the stream.
#include "Entrada.h"
#include "devices/LeitorCodigo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    // One reader for the whole run: its port object reads the station's settings when it is made.
    static LeitorCodigo* leitor = new LeitorCodigo;
    Entrada e(dados, tamanho);
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoLeitor = (e.byte() & 1) ? QStringLiteral("L") : QStringLiteral("S");
    const uint8_t flags = e.byte();
    const bool manual = e.bit(flags, 0), modoLeitor = e.bit(flags, 1), semNulos = e.bit(flags, 2);
    const bool bracketa = e.bit(flags, 3), aninha = e.bit(flags, 4), recusa = e.bit(flags, 5), toma = e.bit(flags, 6);
    p.StringInicioLeitor = QString::fromLatin1(e.texto(4));
    p.StringFimLeitor = QString::fromLatin1(e.texto(4));
    const uint8_t semente = e.byte();
    const QList<QByteArray> leituras = pedacos(e.resto(), semente);

    leitor->configurar(p);
    leitor->leitor_usb = false;
    leitor->erroUSB = false;
    // The framer as the reader's opening sets it.
    PacketFramer* f = leitor->DataPacketLeitor();
    f->setIncluiDelimitadores(false);
    f->setStartString(p.StringInicioLeitor.toLatin1());
    f->setStopString(p.StringFimLeitor.toLatin1());
    f->setDescartaNulos(semNulos);
    f->reset();
    const QByteArray inicio = f->startString(), fim = f->stopString();

    qsizetype proxima = 0;
    int profundidade = 0;
    QStringList lidos;
    auto conexao = QObject::connect(leitor, &LeitorCodigo::codigoLido, [&](const QString& codigo) {
        lidos << codigo;
        const QByteArray c = codigo.toLatin1();
        if (!fim.isEmpty())
            EXIGE(!c.contains(fim));
        if (!inicio.isEmpty() && inicio != fim)
            EXIGE(!c.contains(inicio));
        if (semNulos)
            EXIGE(!c.contains('\0'));
        if (bracketa && !semNulos)
            f->setDescartaNulos(true);
        if (aninha && profundidade < 2 && proxima < leituras.size()) {
            ++profundidade;
            f->feed(leituras[proxima++]);
            --profundidade;
        }
        if (recusa)
            leitor->erroUSB = true;
        if (toma)
            leitor->leitor_usb = true;
        if (bracketa) {
            f->reset();
            f->setDescartaNulos(semNulos);
        }
    });

    QStringList codigos;
    while (proxima < leituras.size()) {
        lidos.clear();
        f->feed(leituras[proxima++]);
        codigos << lidos;
    }
    // A typed reader (or a code typed by hand) leaves the label edit with each code.
    for (const QString& codigo : std::as_const(codigos)) {
        lidos.clear();
        const bool vazio = codigo.trimmed().isEmpty();
        const LeitorCodigo::SaidaEtiqueta s = leitor->Edit6Exit(codigo, manual, modoLeitor);
        EXIGE(lidos == (vazio ? QStringList() : QStringList{codigo}));
        if (vazio)
            EXIGE(s.habilitar);
        if (leitor->erroUSB)
            EXIGE(s.limpar && s.habilitar);
        EXIGE(s.marcarManual == (leitor->leitor_usb || leitor->erroUSB));
    }
    QObject::disconnect(conexao);
    return 0;
}

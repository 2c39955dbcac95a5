// The packet framer in every mode: start and stop strings of 0 to 3 bytes (start only, stop only, both, equal),
// line mode, each read a packet, null bytes dropped, a small size limit. The same stream handed over whole, in
// pieces, and with the delimiters dropped must frame the same packets, and each packet must be what its mode says.
//
// Input: flags (bit 0 line mode, bit 1 drop nulls), start string (length byte, bytes), stop string (likewise),
// seed of the read sizes, size limit, then the stream.
#include "Entrada.h"
#include "devices/PacketFramer.h"

namespace
{

struct Modo {
    QByteArray inicio, fim;
    bool linha = false, nulos = false;
    bool pedacoEhPacote() const { return inicio.isEmpty() && fim.isEmpty() && !linha; }
};

QList<QByteArray> enquadrar(const Modo& m, bool incluir, int maximo, const QList<QByteArray>& leituras)
{
    PacketFramer f;
    f.setStartString(m.inicio);
    f.setStopString(m.fim);
    f.setIncluiDelimitadores(incluir);
    f.setModoLinha(m.linha);
    f.setDescartaNulos(m.nulos);
    f.setTamanhoMaximo(maximo);
    QList<QByteArray> pacotes;
    QObject::connect(&f, &PacketFramer::packet, [&](const QString& p) {
        const QByteArray b = p.toLatin1();
        EXIGE(QString::fromLatin1(b) == p); // single-byte text, nothing lost
        pacotes << b;
    });
    for (const QByteArray& l : leituras)
        f.feed(l);
    return pacotes;
}

// What every packet of a mode is, delimiters kept; and packets are pieces of the stream, in order, not overlapping.
void confere(const Modo& m, const QList<QByteArray>& pacotes, const QByteArray& fluxo)
{
    qsizetype cursor = 0;
    for (const QByteArray& p : pacotes) {
        EXIGE(!p.isEmpty());
        if (m.nulos)
            EXIGE(!p.contains('\0'));
        const qsizetype onde = fluxo.indexOf(p, cursor);
        EXIGE(onde >= 0);
        cursor = onde + p.size();
        if (m.pedacoEhPacote())
            continue;
        if (m.linha && m.inicio.isEmpty() && m.fim.isEmpty()) {
            EXIGE(p.size() >= 2 && (p.endsWith('\r') || p.endsWith('\n')));
            const QByteArray corpo = p.left(p.size() - 1);
            EXIGE(!corpo.contains('\r') && !corpo.contains('\n'));
            continue;
        }
        if (!m.inicio.isEmpty())
            EXIGE(p.startsWith(m.inicio));
        if (!m.fim.isEmpty()) {
            // ends at the first stop string after its start string
            EXIGE(p.size() >= m.inicio.size() + m.fim.size());
            EXIGE(p.indexOf(m.fim, m.inicio.size()) == p.size() - m.fim.size());
        }
        if (!m.inicio.isEmpty() && m.inicio != m.fim) {
            // a start string inside the packet would have begun a newer packet
            const qsizetype outro = p.indexOf(m.inicio, m.inicio.size());
            EXIGE(outro < 0 || (!m.fim.isEmpty() && outro >= p.size() - m.fim.size()));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    Entrada e(dados, tamanho);
    Modo m;
    const uint8_t flags = e.byte();
    m.linha = e.bit(flags, 0);
    m.nulos = e.bit(flags, 1);
    m.inicio = e.texto(3);
    m.fim = e.texto(3);
    const uint8_t semente = e.byte();
    const int limite = 1 + e.byte();
    const QByteArray fluxo = e.resto();
    QByteArray recebido = fluxo;
    if (m.nulos)
        recebido.replace('\0', QByteArray());

    const QList<QByteArray> leituras = pedacos(fluxo, semente);
    const int semLimite = int(fluxo.size()) + 16;
    const QList<QByteArray> emPedacos = enquadrar(m, true, semLimite, leituras);
    confere(m, emPedacos, recebido);
    if (m.pedacoEhPacote()) {
        EXIGE(emPedacos.join() == recebido);
    } else {
        // How the stream was cut into reads changes nothing.
        EXIGE(enquadrar(m, true, semLimite, {fluxo}) == emPedacos);
        // Dropping the delimiters leaves the same packets without them.
        const QList<QByteArray> corpos = enquadrar(m, false, semLimite, leituras);
        EXIGE(corpos.size() == emPedacos.size());
        for (qsizetype i = 0; i < corpos.size(); ++i) {
            const QByteArray& p = emPedacos[i];
            if (m.inicio.isEmpty() && m.fim.isEmpty())
                EXIGE(corpos[i] == p.left(p.size() - 1));
            else
                EXIGE(corpos[i] == p.mid(m.inicio.size(), p.size() - m.inicio.size() - m.fim.size()));
        }
    }
    // With a size limit, long packets are dropped and framing goes on.
    confere(m, enquadrar(m, true, limite, leituras), recebido);
    return 0;
}

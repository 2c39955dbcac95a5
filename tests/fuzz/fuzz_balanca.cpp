// A scale's byte stream through the framer, framed as the scale link frames it (serial or TCP, start and end
// characters or lines), into the station's reading routine: the generic parser in its positional, sequence,
// bracketed and length-guarded forms, request/answer scales, and the three fixed models. Nothing may crash, and a
// weight is offered only from a stable frame that was read, as the weight read less the tare shown.
//
// Input, one byte each: routine (mod 8: 0-3 generic, 4 TOLEDO, 5 LIDER, 6 DIGITRON, 7 an unknown model),
// link (bit 0 TCP), start character, end character (0: none), weight position (mod 64, less 2), weight length
// (mod 64), decimals (mod 10), stability position (mod 64, less 2), stability character (0: none), stability
// source (mod 3), repeated readings (mod 6), flags (bit 0 request/answer, 1 bracketed, 2 sequence numbers,
// 3 weighing open, 4 automatic weighing, 5 an offer is confirmed, 6 stock-control version 2, 7 message shown),
// sequence position (mod 64, less 2), length guard (mod 32), minimum weight (tenths of kg), trolley tare
// (hundredths of kg), seed of the read sizes, reader flags (bit 0 "F12 - Manual " ticked, 1 reader mode, 2
// manual weighing, 3 typed reader); then the stream.
#include "Entrada.h"
#include "devices/PacketFramer.h"
#include "devices/U_RotinaBalanca.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    Entrada e(dados, tamanho);
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    static const char* const rotinas[] = {"G", "G", "G", "G", "TOLEDO", "LIDER", "DIGITRON", "BALMAX"};
    const int rotina = e.faixa(0, 8);
    p.TipoRotinaBalanca = rotina < 4 ? QStringLiteral("G") : QStringLiteral("F");
    p.Balanca = QString::fromLatin1(rotinas[rotina]);
    const bool tcp = e.byte() & 1;
    p.balancaComunicacao = tcp ? QStringLiteral("I") : QStringLiteral("S");
    p.CaracterInicio = e.byte();
    p.CaracterFim = e.byte();
    p.PosicoesInicioPeso = e.faixa(-2, 64);
    p.TamanhoString = e.faixa(0, 64);
    p.NumeroDecimais = e.faixa(0, 10);
    p.PosicoesInicioEstab = e.faixa(-2, 64);
    const QByteArray estab = e.caractere();
    p.CaracterEstab = QString::fromLatin1(estab);
    p.UtilizaEstabilizacaoBalanca = e.faixa(0, 3);
    p.QuantidadeVerificacaoPeso = e.faixa(0, 6);
    const uint8_t flags = e.byte();
    p.protocoloBalancaPrix = e.bit(flags, 0) ? 1 : 0;
    const int posicaoSequencia = e.faixa(-2, 64);
    const int tamanhoBuffer = e.faixa(0, 32);
    const double pesoMinimo = e.byte() / 10.0;
    const double tara = e.byte() / 100.0;
    const uint8_t semente = e.byte();
    const uint8_t leitor = e.byte();
    p.TipoLeitor = e.bit(leitor, 3) ? QStringLiteral("L") : QStringLiteral("S");
    const QByteArray fluxo = e.resto();

    RotinaBalanca r;
    r.ConfiguraBalanca(p);
    TBalanca& b = r.objBalanca();
    b.setProtocoloCapturaPeso(e.bit(flags, 1) ? 2 : 0);
    b.setFormaEnvioPeso(e.bit(flags, 2) ? 1 : 0);
    b.setPosicaoInicioIndicadorPesagem(posicaoSequencia);
    b.setTamanhoBuffer(tamanhoBuffer);
    EstadoEstacao& s = r.estado();
    s.Pesando = e.bit(flags, 3);
    s.pesagemAutomatica = e.bit(flags, 4);
    s.versaoControleEstoque = e.bit(flags, 6) ? 2 : 1;
    s.mensagemVisivel = e.bit(flags, 7);
    s.PesoMinimoBalanca = pesoMinimo;
    s.taraCarrinho = tara;
    s.v_validar_nova_pesagem = true;
    s.manualMarcado = e.bit(leitor, 0);
    s.modoLeitor = e.bit(leitor, 1);
    s.pesagemManual = e.bit(leitor, 2);
    const bool confirmaOferta = e.bit(flags, 5);
    const bool generica = rotina < 4;
    const bool posicional = b.ProtocoloCapturaPeso() != 2 && b.FormaEnvioPeso() != 1;

    // The link's framing: single start and end characters, kept; lines on TCP without them.
    PacketFramer f;
    auto delimitador = [](int c) { return c > 0 ? QByteArray(1, char(c & 0xFF)) : QByteArray(); };
    f.setIncluiDelimitadores(true);
    f.setModoLinha(tcp);
    f.setStartString(delimitador(p.CaracterInicio));
    f.setStopString(delimitador(p.CaracterFim));

    double pesoAntes = 0;
    bool lido = false, estavel = false;
    double pesoLido = 0;
    QObject::connect(&f, &PacketFramer::packet, [&](const QString& quadro) {
        pesoAntes = b.Peso();
        lido = false;
        if (tcp)
            r.ssClientBalancaRead(quadro);
        else
            r.ComDataPacketBalancaPacket(quadro);
        EXIGE(r.pendentes() == 0);
        EXIGE(std::isfinite(b.Peso()));
        if (generica && posicional) {
            if (!b.StringProcessada())
                EXIGE(b.Peso() == pesoAntes); // a frame without a reading keeps the weight
            if (tamanhoBuffer > 0 && quadro.size() < tamanhoBuffer)
                EXIGE(!b.StringProcessada());
            if (b.StringProcessada() && b.PesoEstavel() && p.UtilizaEstabilizacaoBalanca == 1 &&
                p.protocoloBalancaPrix != 1) {
                const QString q = tamanhoBuffer > 0 ? quadro.left(tamanhoBuffer) : quadro;
                const int i = p.PosicoesInicioEstab - 1;
                EXIGE(i >= 0 && i < q.size() && q.mid(i, 1) == p.CaracterEstab);
            }
        }
    });
    QObject::connect(&r, &RotinaBalanca::quadroProcessado, [&](const QString&, double peso, bool est, bool aceito) {
        EXIGE(std::isfinite(peso));
        lido = aceito;
        estavel = est;
        pesoLido = peso;
    });
    QObject::connect(&r, &RotinaBalanca::pesoExibido, [&](double bruto, double liquido, CorPeso) {
        EXIGE(s.Pesando); // nothing is shown while the weighing is closed
        EXIGE(std::isfinite(bruto) && std::isfinite(liquido));
    });
    QObject::connect(&r, &RotinaBalanca::pesoOferecido, [&](double pesoGravar) {
        EXIGE(s.Pesando && lido && estavel);
        EXIGE(std::isfinite(pesoGravar) && pesoGravar > 0);
        // the weight read less the tare as the panel shows it (three decimals)
        EXIGE(pesoGravar == pesoLido - std::round(s.taraTotal() * 1000.0) / 1000.0);
        if (confirmaOferta)
            s.Nova_Pesagem = false;
    });

    for (const QByteArray& l : pedacos(fluxo, semente))
        f.feed(l);
    return 0;
}

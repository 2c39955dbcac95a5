/*
 * Turns raw scale frames into weights and decides when a weight is offered for recording. Serial
 * and socket text enters one queue in RotinaBalanca, and each frame then goes, by the configured
 * routine type, to the generic parser TBalanca or to the fixed-model parser analisarQuadroFixo.
 * Both reading routines work on the shared station state behind estado_, where Nova_Pesagem tells
 * whether a new weight may be offered. ConfiguraBalanca must run, and estado_ must point to a live
 * state, before the first frame. Handling a frame runs pending events, so state can change in the
 * middle of a reading and new frames can arrive.
 */
#include "devices/U_RotinaBalanca.h"

#include "devices/Apresentador.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/Guard.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QTimer>
#include <climits>
#include <cmath>

namespace
{

// Frames arriving inside the handling of another (events run inside the routine) wait up to this many; beyond it
// they are dropped oldest first.
constexpr int kMaximoFila = 32;

// The 1-based substring rule of the frame descriptions: a start below 1 counts as 1; past the end, nothing.
QString copia(const QString& s, int indice, int quantidade)
{
    if (indice < 1)
        indice = 1;
    // Tested before the mid call because QString::mid reads a negative length as "everything to
    // the end".
    if (quantidade <= 0 || indice > s.size())
        return {};
    return s.mid(indice - 1, quantidade);
}

QString caractere(const QString& s, int posicao)
{
    // A position outside the text, 0 included, gives an empty string, which callers use as "no
    // such character".
    return posicao >= 1 && posicao <= s.size() ? QString(s.at(posicao - 1)) : QString();
}

void removePrimeiro(QString& s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    if (i >= 0)
        s.remove(i, 1);
}

QString semQuebras(QString s)
{
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

// Numbers in the module's fixed format: "." decimal separator, no grouping, whatever the process locale is.
bool paraReal(const QString& texto, double& valor)
{
    // The C locale alone would accept "1,234" as 1234; rejecting group separators makes a text
    // with a comma fail instead.
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

double potencia10(int casas)
{
    return std::pow(10.0, casas);
}

} // namespace

// Wider than converteCampoPeso: a sign passes here, so "-1.5" is a number for this test but not a
// weight field.
bool TestaReal(const QString& linha)
{
    double v;
    return paraReal(linha, v);
}

// Reads a weight field as plain digits, leaving the decimal places to the caller: " 12,50" gives
// 1250. Signs, letters and a second comma are refused, and valor is set only on success.
bool converteCampoPeso(const QString& campoOriginal, double& valor)
{
    QString campo = campoOriginal;
    removePrimeiro(campo, u',');
    removePrimeiro(campo, u'.');
    // One point may remain after the first was dropped, so "1.234.5" is read as 1234.5. Blanks are
    // ignored only for the digit check: one between digits still fails in paraReal.
    QString teste = campo;
    removePrimeiro(teste, u'.');
    teste.remove(u' ');
    if (teste.isEmpty())
        return false;
    for (QChar c : teste) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return paraReal(campo, valor);
}

// ---- TBalanca ----------------------------------------------------------------------------------------------

void TBalanca::processarString(const QVariant& stringBalanca)
{
    // Stays false on each path that yields no new reading; LeituraGenerica uses it to ignore the
    // frame.
    FStringProcessada = false;
    QString quadro = stringBalanca.toString();

    if (FTamanhoBuffer > 0) {
        if (quadro.size() > FTamanhoBuffer) {
            quadro.truncate(FTamanhoBuffer);
        } else if (quadro.size() < FTamanhoBuffer) {
            // A frame shorter than the configured length is incomplete: the last weight and
            // stability are restored and nothing is parsed. Longer frames are cut to the length
            // instead.
            FPeso = FPesoAnterior;
            FPesoEstavel = FPesoEstavelAnterior;
            return;
        }
    }

    if (FFormaEnvioPeso == 1) {
        double sequencia = 0;
        bool lido = false;
        if (!lerSequencia(quadro, sequencia, lido)) {
            // Not read at all (every reading of this mode counts as stable); the weight position of the frames
            // after it stays where the last good frame put it.
            FPeso = FPesoAnterior;
            FPesoEstavel = FPesoEstavelAnterior;
            return;
        }
        // A changed sequence number marks a new weighing. This frame only publishes a stable zero
        // and its own weight is not read; the next frame with the same number goes on to the
        // weight field below.
        if (lido && sequencia != vSeqPesagemAnterior) {
            FPesoAnterior = FPeso;
            FPeso = 0;
            FPesoEstavel = true;
            QuantidadeVezesPesoVerificado = 0;
            FStringProcessada = true;
            vSeqPesagemAnterior = sequencia;
            return;
        }
    }

    if (FProtocoloCapturaPeso == 2) {
        processarColchetes(quadro);
        return;
    }

    double campo = 0;
    if (!converteCampoPeso(copia(semQuebras(quadro), FPosicaoInicioPeso, FTamanhoPeso), campo)) {
        // No weight in this frame: the previous weight stays, but a frame without a reading neither confirms
        // stability nor counts as a repeated reading.
        FPeso = FPesoAnterior;
        FPesoEstavel = false;
        FPesoEstavelAnterior = false;
        QuantidadeVezesPesoVerificado = 0;
        return;
    }
    // The field holds no decimal point of its own as a rule, so the configured places supply it:
    // 1250 with 2 places is 12.5.
    FPeso = campo / potencia10(FCasasDecimaisPeso);
    // Counts repeats, not frames: starting from a different weight, four equal frames give 0, 1,
    // 2, 3, so a setting of 3 verifications is met on the fourth.
    if (FPeso == FPesoAnterior)
        ++QuantidadeVezesPesoVerificado;
    else
        QuantidadeVezesPesoVerificado = 0;
    // This position counts over the raw frame, line breaks included, whereas the weight position
    // counts after they are removed. The emptiness test keeps a missing character from matching a
    // blank setting.
    const QString estab = caractere(quadro, FPosicaoCaracterEstabilizacao);
    aplicarEstabilidade(!estab.isEmpty() && estab == FCaracterPesoEstavel);
    FPesoAnterior = FPeso;
    FPesoEstavelAnterior = FPesoEstavel;
    FStringProcessada = true;
}

// Decides stability by precedence: sending mode 1 first, then the frame's own mark (setting 1) or
// the repeat count (setting 0); other settings give unstable. Needs QuantidadeVezesPesoVerificado
// already updated for the current frame.
void TBalanca::aplicarEstabilidade(bool estavelPeloQuadro)
{
    if (FFormaEnvioPeso == 1)
        FPesoEstavel = true;
    else if (FUtilizaEstabilizacaoBalanca == 1)
        FPesoEstavel = estavelPeloQuadro;
    else if (FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
    else
        FPesoEstavel = false;
    // With zero verifications the comparison above would hold for every frame, so the count rule
    // is switched off. This also overrides sending mode 1.
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    // Comes last because it overrides all the rules above.
    if (FUtilizaProtocoloPrt1)
        FPesoEstavel = true;
}

// Reads frames such as "[12.5]" or "[U12.5]", where a leading U means not stable. The weight
// carries its own decimal point, so the configured decimal places are not applied. A weight is
// published only once three successive readings agree.
void TBalanca::processarColchetes(const QString& quadro)
{
    QString t = semQuebras(quadro);
    removePrimeiro(t, u'[');
    removePrimeiro(t, u']');
    QString pontos = t;
    removePrimeiro(pontos, u'.');
    const qsizetype us = t.count(u'U');
    if (t.contains(u'[') || t.contains(u']') || pontos.contains(u'.') || us > 1 || (us == 1 && !t.startsWith(u'U')))
        return; // previous weight and stability kept

    const bool estavelPeloQuadro = !t.isEmpty() && (t.at(0) == u'-' || (t.at(0) >= u'0' && t.at(0) <= u'9'));
    if (t.startsWith(u'U'))
        t.remove(0, 1);
    const double pesoAntes = FPeso;
    const bool estavelAntes = FPesoEstavel;
    double peso = 0;
    if (!paraReal(t, peso)) {
        QuantidadeChecagemPeso = 0;
        return;
    }
    // Compared with the last published weight, so repeats start counting only after publication:
    // going from 0 to 12.5, the third equal frame publishes with count 0 and the fourth raises it
    // to 1.
    FPesoAnterior = pesoAntes;
    FPeso = peso;
    if (FPeso == FPesoAnterior)
        ++QuantidadeVezesPesoVerificado;
    else
        QuantidadeVezesPesoVerificado = 0;
    aplicarEstabilidade(estavelPeloQuadro);

    if (peso == FPesoAnteriorChecagem)
        ++QuantidadeChecagemPeso;
    else
        QuantidadeChecagemPeso = 0;
    FPesoAnteriorChecagem = peso;
    // The first equal reading leaves the counter at 0, the second at 1, the third at 2. Until then
    // the published weight and stability are put back and the frame counts as not processed.
    if (QuantidadeChecagemPeso >= 2) {
        FPesoEstavelAnterior = FPesoEstavel;
        FStringProcessada = true;
    } else {
        FPeso = pesoAntes;
        FPesoEstavel = estavelAntes;
    }
}

// Reads the sequence number that precedes the weight and moves the weight position to just after
// it. Returns false when no number and blank are found; lido tells separately whether the number
// itself could be converted.
bool TBalanca::lerSequencia(const QString& quadro, double& numero, bool& lido)
{
    const QString t = semQuebras(quadro);
    const QString resto = copia(t, FPosicaoInicioIndicadorPesagem, INT_MAX);
    // The length includes the blank. For "15 01250" with the indicator at position 1 it is 3, so
    // the weight starts at position 4.
    const int tamanho = int(resto.indexOf(u' ')) + 1;
    lido = false;
    // Without a number followed by its blank the frame does not say where its weight is.
    if (tamanho <= 1)
        return false;
    FTamanhoIndicadorPesagem = tamanho;
    FPosicaoInicioPeso = FPosicaoInicioIndicadorPesagem + FTamanhoIndicadorPesagem;
    lido = converteCampoPeso(copia(t, FPosicaoInicioIndicadorPesagem, FTamanhoIndicadorPesagem), numero);
    return true;
}

// ---- fixed models ------------------------------------------------------------------------------------------

ParametrosLeituraFixa ParametrosLeituraFixa::de(const TParametrizacaoPeriferico& p)
{
    ParametrosLeituraFixa f;
    f.Inicio_String = p.CaracterInicio;
    f.Fim_String = p.CaracterFim;
    f.POSICOES_ESTAB = p.PosicoesInicioEstab;
    f.POSICOES_PESO = p.PosicoesInicioPeso;
    f.TAMANHO_STRING = p.TamanhoString;
    f.balanca = p.Balanca;
    f.Caracter_Estab = p.CaracterEstab;
    f.numero_decimais = p.Parametrizado ? p.NumeroDecimais : 2;
    return f;
}

ParametrosLeituraFixa ParametrosLeituraFixa::daLinhaEstacao(const Dataset* linha, double numeroDecimais)
{
    // Without a current row only the decimal places are filled in; a column missing from the row
    // reads as 0 or as empty text.
    ParametrosLeituraFixa f;
    f.numero_decimais = int(numeroDecimais);
    if (!linha || !linha->isOpen() || !linha->hasCurrent())
        return f;
    const auto valor = [linha](const char* coluna) {
        const int i = linha->indexOf(QLatin1String(coluna));
        return i < 0 ? QVariant() : linha->value(i);
    };
    f.Inicio_String = valor("INICIO_STRING").toInt();
    f.Fim_String = valor("FIM_STRING").toInt();
    f.POSICOES_ESTAB = valor("POSICOES_ESTAB").toInt();
    f.POSICOES_PESO = valor("POSICOES_PESO").toInt();
    f.TAMANHO_STRING = valor("TAMANHO_STRING").toInt();
    f.balanca = valor("BALANCA").toString().trimmed().toUpper();
    f.Caracter_Estab = valor("CARACTER_ESTAB").toString().left(1);
    return f;
}

// Locates the frame between its start and end characters and cuts out the stability character and
// weight text by model. A model other than the three handled leaves the weight text empty, so
// valido is false.
QuadroFixo analisarQuadroFixo(const QString& linha, const ParametrosLeituraFixa& p)
{
    QuadroFixo r;
    const QChar inicio(char16_t(p.Inicio_String & 0xFFFF));
    const QChar fim(char16_t(p.Fim_String & 0xFFFF));
    // Both are 1-based, with 0 for "not found". DIGITRON may lack the start character; the others
    // need it, and the end must come after the start.
    const int s = int(linha.indexOf(inicio)) + 1;
    const int e = int(linha.indexOf(fim)) + 1;
    const QString modelo = p.balanca.trimmed().toUpper();
    r.presente = e > s && (s > 0 || modelo == QLatin1String("DIGITRON"));
    if (!r.presente)
        return r;

    if (modelo == QLatin1String("TOLEDO")) {
        // With the start at 1 and the end at 12, the stability character is the 3rd and the weight
        // takes characters 5 to 10.
        r.caracterEstab = caractere(linha, s + 2);
        r.textoPeso = copia(linha, s + 4, e - s - 2).left(6);
    } else if (modelo == QLatin1String("LIDER")) {
        // Several blocks may arrive in one text: the last complete one wins, an unfinished one is
        // ignored, and a repeated start character begins the block anew.
        QString ultimo, atual;
        bool dentro = false;
        for (QChar c : linha) {
            if (c == inicio) {
                dentro = true;
                atual.clear();
            } else if (c == fim) {
                if (dentro)
                    ultimo = atual;
                dentro = false;
            } else if (dentro) {
                atual.append(c);
            }
        }
        r.caracterEstab = ultimo.right(1);
        // The block's last character is the stability mark and the weight is what precedes its
        // first occurrence: "12,50E" gives "E" and "12.50".
        const qsizetype corte = r.caracterEstab.isEmpty() ? 0 : ultimo.indexOf(r.caracterEstab);
        r.textoPeso = ultimo.left(corte).replace(u',', u'.').trimmed();
    } else if (modelo == QLatin1String("DIGITRON")) {
        // The stability position counts from the beginning of the line, the weight position from
        // the start character.
        r.caracterEstab = caractere(linha, p.POSICOES_ESTAB);
        const QString corpo = copia(linha, s, e - 1);
        r.textoPeso = SomenteNumeros(copia(corpo, p.POSICOES_PESO, p.TAMANHO_STRING).trimmed());
    }
    double v = 0;
    r.valido = paraReal(r.textoPeso, v);
    if (r.valido)
        r.bruto = v / potencia10(p.numero_decimais);
    return r;
}

// ---- station routines --------------------------------------------------------------------------------------

RotinaBalanca::RotinaBalanca(QObject* parent) : QObject(parent) {}

// Keeps its own copy of the settings, so a later change to the caller's record takes effect only
// after another call.
void RotinaBalanca::ConfiguraBalanca(const TParametrizacaoPeriferico& p)
{
    param_ = p;
    balanca_.setPosicaoCaracterEstabilizacao(p.PosicoesInicioEstab);
    balanca_.setCaracterPesoEstavel(p.CaracterEstab);
    balanca_.setPosicaoInicioPeso(p.PosicoesInicioPeso);
    balanca_.setTamanhoPeso(p.TamanhoString);
    balanca_.setCasasDecimaisPeso(p.NumeroDecimais);
    balanca_.setUtilizaEstabilizacaoBalanca(p.UtilizaEstabilizacaoBalanca);
    balanca_.setQuantidadeVerificacoesPeso(p.QuantidadeVerificacaoPeso);
    balanca_.setUtilizaProtocoloPrt1(p.protocoloBalancaPrix == 1);
    fixa_ = ParametrosLeituraFixa::de(p);
}

void RotinaBalanca::ComDataPacketBalancaPacket(const QString& str)
{
    receber(str, true);
}

void RotinaBalanca::ssClientBalancaRead(const QString& texto)
{
    receber(texto, false);
}

void RotinaBalanca::receber(const QString& texto, bool serial)
{
    // With a pause configured only the newest frame matters, so those still waiting are discarded.
    if (param_.TempoEspera > 0)
        fila_.clear();
    fila_.enqueue({texto, serial});
    if (fila_.size() > kMaximoFila) {
        fila_.dequeue();
        qWarning() << "Quadros da balança chegando mais rápido do que a pausa configurada: quadro descartado";
    }
    // A frame that arrives during handling or during the pause is only queued; processarFila picks
    // it up afterwards, so readings never nest.
    if (!processando_ && !esperando_)
        processarFila();
}

void RotinaBalanca::processarFila()
{
    if (param_.TempoEspera > 0) {
        if (fila_.isEmpty() || esperando_)
            return;
        esperando_ = true;
        QTimer::singleShot(param_.TempoEspera, this, [this] {
            esperando_ = false;
            // The queue may have been emptied during the pause, for instance by retirarPeso.
            if (!fila_.isEmpty())
                processar(fila_.dequeue());
            processarFila();
        });
        return;
    }
    while (!fila_.isEmpty() && !processando_)
        processar(fila_.dequeue());
}

// processando_ is cleared only after guarded returns, so guarded must not let an exception
// through: with the flag left set, receber would start no further frame.
void RotinaBalanca::processar(const Quadro& q)
{
    processando_ = true;
    guarded([&] {
        if (param_.TipoRotinaBalanca != QLatin1String("G"))
            LeituraFixa(q.texto);
        else
            LeituraGenerica(q.texto);
        // Serial frames under this protocol confirm after the reading even when it gave no weight;
        // socket frames do not.
        if (q.serial && param_.protocoloBalancaPrix == 1)
            emit confirmar();
    });
    processando_ = false;
}

// Queued frames still describe the load that was removed, so they are dropped before the weight is
// cleared. Nova_Pesagem stays false until a reading routine arms it again.
void RotinaBalanca::retirarPeso()
{
    fila_.clear();
    EstadoEstacao& e = *estado_;
    if (!e.modoBalanca)
        return;
    e.Nova_Pesagem = false;
    e.Peso_Gravar = 0;
    emit pesoRetirado(!e.pesagemManual);
    emit confirmacaoHabilitada(e.pesagemManual);
}

double RotinaBalanca::taraExibida() const
{
    // The tare panel shows the total with three decimals; the net weight is taken from what it shows.
    return std::round(estado_->taraTotal() * 1000.0) / 1000.0;
}

void RotinaBalanca::habilitarConfirmacao()
{
    emit confirmacaoHabilitada(estado_->pesagemManual || param_.protocoloBalancaPrix == 1);
}

// Announces Peso_Gravar, which the caller must have set, and confirms at once in automatic
// weighing. Nova_Pesagem is not cleared here, so a later stable frame can offer again while it
// remains true.
void RotinaBalanca::oferecer()
{
    EstadoEstacao& e = *estado_;
    emit pesoOferecido(e.Peso_Gravar);
    if (e.pesagemAutomatica)
        emit confirmar();
    else if (e.manualMarcado && e.modoLeitor && param_.TipoLeitor == QLatin1String("L"))
        e.leitor_usb = true;
    e.manualMarcado = e.leitor_usb;
    emit manualMarcado(e.leitor_usb);
}

void RotinaBalanca::LeituraGenerica(const QString& vString)
{
    EstadoEstacao& e = *estado_;
    try {
        balanca_.processarString(vString);
        // Emitted before the test below so that listeners also see frames that gave no reading.
        emit quadroProcessado(vString, balanca_.Peso(), balanca_.PesoEstavel(), balanca_.StringProcessada());
        if (!balanca_.StringProcessada())
            return;
        const double bruto = balanca_.Peso();
        if (e.Pesando && balanca_.PesoEstavel()) {
            const double liquido = bruto - std::abs(taraExibida());
            emit pesoExibido(bruto, liquido, liquido < 0 ? CorPeso::Vermelho : CorPeso::Verde);
            QCoreApplication::processEvents();
            if (bruto <= 0)
                return;
            e.Peso_Gravar = liquido;
            if (e.v_validar_nova_pesagem) {
                // Done once per request and compared in hundredths: 12.504 against a recorded
                // 12.50 is 1250 on both sides, so it is not a new weighing.
                e.Nova_Pesagem = std::llround(e.Peso_Gravar * 100.0) != std::llround(e.pesoRegistroAtual * 100.0);
                e.v_validar_nova_pesagem = false;
            }
            if (e.Nova_Pesagem && liquido > 0 && (e.versaoControleEstoque != 2 || e.mensagemVisivel))
                oferecer();
            else
                habilitarConfirmacao();
        } else if (e.Pesando) {
            const double liquido = bruto - e.taraTotal();
            emit pesoExibido(bruto, liquido, bruto >= e.PesoMinimoBalanca ? CorPeso::Amarelo : CorPeso::Vermelho);
            QCoreApplication::processEvents();
            // The limit is the larger of 1 and the minimum weight: with a minimum of 5, an
            // unstable net of 4.8 arms a new weighing, while 6 leaves the flag as it is.
            if (!e.Nova_Pesagem && (liquido <= 1 || liquido <= e.PesoMinimoBalanca))
                e.Nova_Pesagem = true;
            habilitarConfirmacao();
        } else {
            // While not weighing, nothing is shown or offered; the reading only arms the next
            // weighing once the scale is nearly empty.
            const double liquido = bruto - (e.taraCarrinho + e.taraGancheira + e.taraBalancim);
            if (!e.Nova_Pesagem && liquido <= e.PesoMinimoBalanca)
                e.Nova_Pesagem = true;
        }
    } catch (const SilentAbort&) {
        // a refusal inside the confirmation already showed its message
    } catch (const std::exception& ex) {
        ApresentadorAtual().dialogo(
            ApresentadorDispositivos::Tipo::Erro,
            QCoreApplication::translate("U_RotinaBalanca", "Erro na Rotina de Pesagem Genérica. Erro:") +
                QString::fromUtf8(ex.what()));
        // After an error the weight on the scale is not offered until the flag is armed again.
        e.Nova_Pesagem = false;
    }
}

void RotinaBalanca::rearmarFixa()
{
    EstadoEstacao& e = *estado_;
    // The stored weights are left unequal, so the pair does not match right after a reset.
    e.contador = 0;
    e.nPeso1 = 1;
    e.nPeso2 = 2;
    e.nPeso3 = 3;
    e.Nova_Pesagem = true;
}

// Offers a weight when two stable readings agree. Unlike the generic routine, a single unstable
// frame is enough to arm a new weighing, whatever its weight.
void RotinaBalanca::LeituraFixa(const QString& str)
{
    EstadoEstacao& e = *estado_;
    const QuadroFixo f = analisarQuadroFixo(str, fixa_);
    const bool estavel = f.caracterEstab == fixa_.Caracter_Estab;
    emit quadroProcessado(str, f.bruto, estavel, f.presente && f.valido);
    if (!e.Pesando || !f.presente || !f.valido)
        return;
    const double bruto = f.bruto;
    CorPeso cor = CorPeso::Vermelho;
    if (bruto >= e.PesoMinimoBalanca)
        cor = estavel ? CorPeso::Verde : CorPeso::Amarelo;
    emit pesoExibido(bruto, bruto - e.taraTotal(), cor);
    QCoreApplication::processEvents();
    if (!estavel) {
        habilitarConfirmacao();
        rearmarFixa();
        return;
    }
    // Below 1 the count restarts with each frame, so such a reading never pairs up with the one
    // before it.
    if (bruto < 1) {
        rearmarFixa();
        habilitarConfirmacao();
    }
    if (bruto > 0) {
        e.Peso_Gravar = bruto - std::abs(taraExibida());
        // Readings fill nPeso1 and nPeso2 in turn. After a reset, 12.5 goes to nPeso1 and does not
        // match; a second 12.5 goes to nPeso2, the two agree and the weight is offered.
        ++e.contador;
        if (e.contador == 1) {
            e.nPeso1 = bruto;
        } else if (e.contador >= 2) {
            e.nPeso2 = bruto;
            e.contador = 0;
        }
        if (e.Nova_Pesagem && e.Peso_Gravar > 0 && e.nPeso1 > 0 && e.nPeso1 == e.nPeso2)
            oferecer();
        else
            habilitarConfirmacao();
    }
}

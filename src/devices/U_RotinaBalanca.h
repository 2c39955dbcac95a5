#pragma once
// Scale frames to weights: the configurable parser TBalanca, the fixed-model frame analysis, and the station's two
// reading routines (generic and fixed-model) as a widget-free object that reports what the weight panel shows and
// when a weight is offered. Everything here runs on the UI thread.
#include "devices/Rotinas.h"

#include <QDateTime>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QVariant>

class Dataset;

class TBalanca
{
public:
    TBalanca() = default;

    // Parses one frame; afterwards read Peso, PesoEstavel and StringProcessada. Never throws.
    void processarString(const QVariant& stringBalanca);

    int PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
    void setPosicaoCaracterEstabilizacao(int v) { FPosicaoCaracterEstabilizacao = v; }
    QString CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
    void setCaracterPesoEstavel(const QString& v) { FCaracterPesoEstavel = v; }
    int PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
    void setPosicaoInicioPeso(int v) { FPosicaoInicioPeso = v; }
    int TamanhoPeso() const { return FTamanhoPeso; }
    void setTamanhoPeso(int v) { FTamanhoPeso = v; }
    int CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
    void setCasasDecimaisPeso(int v) { FCasasDecimaisPeso = v; }
    int UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
    void setUtilizaEstabilizacaoBalanca(int v) { FUtilizaEstabilizacaoBalanca = v; }
    int QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
    void setQuantidadeVerificacoesPeso(int v) { FQuantidadeVerificacoesPeso = v; }
    double Peso() const { return FPeso; }
    bool PesoEstavel() const { return FPesoEstavel; }
    bool StringProcessada() const { return FStringProcessada; }
    bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
    void setUtilizaProtocoloPrt1(bool v) { FUtilizaProtocoloPrt1 = v; }
    int ProtocoloCapturaPeso() const { return FProtocoloCapturaPeso; }
    void setProtocoloCapturaPeso(int v) { FProtocoloCapturaPeso = v; }
    int CaracterInicioString() const { return FCaracterInicioString; }
    void setCaracterInicioString(int v) { FCaracterInicioString = v; }
    QDateTime UltimaLeituraBalanca() const { return FUltimaLeituraBalanca; }
    void setUltimaLeituraBalanca(const QDateTime& v) { FUltimaLeituraBalanca = v; }
    int TamanhoBuffer() const { return FTamanhoBuffer; }
    void setTamanhoBuffer(int v) { FTamanhoBuffer = v; }
    int FormaEnvioPeso() const { return FFormaEnvioPeso; }
    void setFormaEnvioPeso(int v) { FFormaEnvioPeso = v; }
    int PosicaoInicioIndicadorPesagem() const { return FPosicaoInicioIndicadorPesagem; }
    void setPosicaoInicioIndicadorPesagem(int v) { FPosicaoInicioIndicadorPesagem = v; }
    int TamanhoIndicadorPesagem() const { return FTamanhoIndicadorPesagem; }
    void setTamanhoIndicadorPesagem(int v) { FTamanhoIndicadorPesagem = v; }

    int QuantidadeVezesPesoVerificado = 0;
    int QuantidadeChecagemPeso = 0;
    double vSeqPesagemAnterior = 0;

private:
    void processarColchetes(const QString& quadro);
    void aplicarEstabilidade(bool estavelPeloQuadro);
    // False when the frame has no number followed by a blank (nothing is moved); `lido`: the number was read.
    bool lerSequencia(const QString& quadro, double& numero, bool& lido);

    int FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    int FPosicaoInicioPeso = 0;
    int FTamanhoPeso = 0;
    int FCasasDecimaisPeso = 0;
    int FUtilizaEstabilizacaoBalanca = 0;
    int FQuantidadeVerificacoesPeso = 0;
    double FPesoAnterior = 0;
    double FPesoAnteriorChecagem = 0;
    double FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FPesoEstavelAnterior = false;
    bool FUtilizaProtocoloPrt1 = false;
    int FProtocoloCapturaPeso = 0;
    QString FStringSerial;
    int FCaracterInicioString = 0;
    QDateTime FUltimaLeituraBalanca;
    int FTamanhoBuffer = 0;
    int FFormaEnvioPeso = 0;
    int FPosicaoInicioIndicadorPesagem = 0;
    int FTamanhoIndicadorPesagem = 0;
};

// True when the text is a real number in the module's fixed format ("." decimal separator, no grouping).
bool TestaReal(const QString& linha);
// The weight-field rule of the positional frame: first "," and first "." deleted, then (one more "." and the
// blanks aside) digits only. Converts the field; false when it is rejected.
bool converteCampoPeso(const QString& campo, double& valor);

// Settings the fixed-model routine reads from the board's station parameter row.
struct ParametrosLeituraFixa {
    int Inicio_String = 0;
    int Fim_String = 0;
    int POSICOES_ESTAB = 0;
    int POSICOES_PESO = 0;
    int TAMANHO_STRING = 0;
    QString balanca; // model name: "TOLEDO", "LIDER", "DIGITRON"
    QString Caracter_Estab;
    int numero_decimais = 2;
    static ParametrosLeituraFixa de(const TParametrizacaoPeriferico& p);
    // What the station reads: the board's station parameter row (its own columns, the model from BALANCA) and
    // the board's decimal places. Without a current row every setting is empty.
    static ParametrosLeituraFixa daLinhaEstacao(const Dataset* linha, double numeroDecimais);
};

// What a fixed-model frame carries.
struct QuadroFixo {
    bool presente = false; // start and end characters in order
    QString caracterEstab; // stability character (empty when the model is not known)
    QString textoPeso;     // weight text before the decimal division
    bool valido = false;   // the trimmed weight text is a number
    double bruto = 0;      // weight in kg (valido only)
};
QuadroFixo analisarQuadroFixo(const QString& linha, const ParametrosLeituraFixa& p);

// Colour of the net weight on the panel; the window maps it to its palette.
enum class CorPeso { Nenhuma, Vermelho, Verde, Amarelo };

// Fields of the weighing station that the reading routines read and set. The station keeps them current (widget
// states included) and reads back Nova_Pesagem, Peso_Gravar and leitor_usb.
struct EstadoEstacao {
    bool Pesando = false;      // the weighing is open
    bool Nova_Pesagem = false; // armed: the next stable weight may be offered
    double Peso_Gravar = 0;    // net weight to be recorded
    bool v_validar_nova_pesagem = false;
    double PesoMinimoBalanca = 0;    // kg
    double taraCarrinho = 0;         // NumEdit1
    double taraGancheira = 0;        // edtTaraGancheira
    double vTaraTotalRecipiente = 0; // industrial containers
    double taraBalancim = 0;         // edtTaraBalancim
    double pesoRegistroAtual = 0;    // weight of the grid's current record (Q_Principal, column Peso)
    int versaoControleEstoque = 1;
    bool mensagemVisivel = false;   // pnlMensagem is showing
    bool pesagemAutomatica = false; // CheckBox1 "&Pesagem Automática"
    bool manualMarcado = false;     // CheckBox2 "F12 - Manual "
    bool pesagemManual = false;     // ChkPesagemManual
    bool modoLeitor = false;        // entry mode "Leitor" or "Leitor e Balança"
    bool modoBalanca = true;        // entry mode "Balança" or "Leitor e Balança": the weight comes from the scale
    bool leitor_usb = false;
    int contador = 0;
    double nPeso1 = 0, nPeso2 = 0, nPeso3 = 0;

    double taraTotal() const { return taraCarrinho + taraGancheira + vTaraTotalRecipiente + taraBalancim; }
};

// The station's scale reading: frames in, panel updates and offers out. Frames that arrive while one is being
// handled (events run inside the routine) wait their turn, so frames are always handled one at a time, in order.
// With a pause before each frame only the newest frame waits: the weight shown is never older than one pause.
class RotinaBalanca : public QObject
{
    Q_OBJECT
public:
    explicit RotinaBalanca(QObject* parent = nullptr);

    // ConfiguraBalanca plus the settings the routines read from the peripheral record.
    void ConfiguraBalanca(const TParametrizacaoPeriferico& p);
    void setParametrosLeituraFixa(const ParametrosLeituraFixa& p) { fixa_ = p; }
    const ParametrosLeituraFixa& parametrosLeituraFixa() const { return fixa_; }

    TBalanca& objBalanca() { return balanca_; }
    EstadoEstacao& estado() { return *estado_; }
    // The routine works on `e` from now on (the station's model owns its flags); its own state otherwise.
    void usaEstado(EstadoEstacao& e) { estado_ = &e; }
    const TParametrizacaoPeriferico& parametrizacao() const { return param_; }

    // Frame entry points: a framed serial packet (request/answer scales confirm it at once) and one TCP frame.
    void ComDataPacketBalancaPacket(const QString& str);
    void ssClientBalancaRead(const QString& texto);

    void LeituraGenerica(const QString& vString);
    void LeituraFixa(const QString& str);

    // The scale can no longer vouch for the weight it offered: waiting frames are dropped and, in the scale
    // modes, the station is disarmed (the next box is offered only after the scale was emptied), the weight to
    // record is 0 and confirmation stays only for manual weighing.
    void retirarPeso();

    // Frames still waiting (the pause before each frame, or a frame arriving inside another).
    int pendentes() const { return int(fila_.size()); }

signals:
    // Each frame the generic parser took, with what it read (also when nothing is shown).
    void quadroProcessado(const QString& quadro, double peso, bool estavel, bool aceito);
    // Gross weight in Label8, net weight in Label22 with its colour.
    void pesoExibido(double bruto, double liquido, CorPeso cor);
    void confirmacaoHabilitada(bool habilitada);
    // Peso_Gravar goes into Edit2 and the confirm button is enabled.
    void pesoOferecido(double pesoGravar);
    // Press the confirm button (automatic weighing, or a request/answer scale's packet).
    void confirmar();
    // CheckBox2 := leitor_usb, then its click handler.
    void manualMarcado(bool marcado);
    // No live weight on the panel any more; `limparCampo`: the weight field held the scale's weight.
    void pesoRetirado(bool limparCampo);

private:
    struct Quadro {
        QString texto;
        bool serial;
    };
    void receber(const QString& texto, bool serial);
    void processarFila();
    void processar(const Quadro& q);
    void oferecer();
    void rearmarFixa();
    void habilitarConfirmacao();
    double taraExibida() const;

    TBalanca balanca_;
    EstadoEstacao proprio_;
    EstadoEstacao* estado_ = &proprio_;
    TParametrizacaoPeriferico param_;
    ParametrosLeituraFixa fixa_;
    QQueue<Quadro> fila_;
    bool processando_ = false;
    bool esperando_ = false;
};

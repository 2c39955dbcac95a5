#pragma once
// One station's peripheral settings (read from the station's parameter row and scale item) and the routines that
// open, probe, close and remember its serial ports and TCP scale links. UI thread only. Warnings are shown through
// the presenter of Apresentador.h; none of these routines raises except where noted.
#include <QString>
#include <QVariant>

class QObject;
class QSerialPort;
class QTcpSocket;
class PacketFramer;

enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

// A value record, copied whole between callers. Fields the module only carries keep their columns all the same.
struct TParametrizacaoPeriferico {
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    QString PortaComunicacao;
    qint32 TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    qint32 UtilizaEstabilizacaoBalanca = 1;
    qint32 UtilizaEstabilizacaoBalancao = 1;
    qint32 TamanhoBuffer = 0;
    qint32 TamanhoString = 0;
    qint32 NumeroDecimais = 0;
    qint32 CaracterInicio = 0;
    qint32 CaracterFim = 0;
    qint32 PosicoesInicioPeso = 0;
    qint32 PosicoesInicioEstab = 0;
    qint32 QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    qint32 BitsSegundos = 0;
    qint32 BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    qint32 IntervaloPeso = 0;

    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    qint32 BitsSegundosLeitor = 0;
    qint32 BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial = 0;
    qint32 FormaEnvioPeso = 0;
    qint32 PosicaoInicioIndicadorPesagem = 0;
    qint32 TamanhoIndicadorPesagem = 0;

    qint32 AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    qint32 BitsSegundosLeitor2 = 0;
    qint32 BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial2 = 0;

    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    qint32 BitsSegundosLeitorPH = 0;
    qint32 BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    qint32 TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    qint32 TamanhoMedicaoPH = 0;
    qint32 PosicaoInicioMedicaoPH = 0;
    qint32 NumeroDecimaisMedicaoPH = 0;

    bool UsaSpoolImpressaoEtiqueta = false;
    qint32 TerminalSemPortaSerial = 0;
    qint32 utilizaRFID = 0;

    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    qint32 EquipClasBitsSegundos = 0;
    qint32 EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;

    qint16 ComandoLeituraPrix = 0;
    qint16 protocoloBalancaPrix = 0;
    qint16 trocarProdBalancaZerada = 0;
    qint16 protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    QString balancaComunicacao;
    QString balancaIP;
    qint16 balancaIpPorta = 0;
    qint16 terminalDIF = 0;
    qint16 detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0;
    QVariant id_parametro_balanca = 0;
};

TParidadePeriferico ParidadeDeTexto(const QString& texto);
TControleFluxo ControleFluxoDeTexto(const QString& texto);

// Reads the station's settings for a scale item (0: the station's default scale). Database errors propagate.
TParametrizacaoPeriferico BuscaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao,
                                                        int idItemBalanca);
TParametrizacaoPeriferico BuscaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao);

// Opens the scale link described by the record on a QSerialPort or QTcpSocket. True only when a serial port was
// opened; for a socket the caller checks the connection with SocketBalancaConectado.
bool AbrePortaBalanca(QObject* componente, const TParametrizacaoPeriferico& parametrizacao);
// Opens a reader's serial port and binds the framer to it with the reader's start and stop strings.
bool AbrePortaLeitor(QObject* porta, PacketFramer* pacote, const TParametrizacaoPeriferico& parametrizacao);
// Closes a serial port (saving its settings to PORT.INI first when it is open) or a socket.
void FechaPorta(QObject* componente);

// PORT.INI storage of a serial port's basic settings, in the section named after the port object
// (`pasta` blank: the temporary folder).
void GravaConfiguracaoPorta(QSerialPort* porta, const QString& pasta, const QString& arquivo);
void CarregaConfiguracaoPorta(QSerialPort* porta, const QString& pasta, const QString& arquivo);

// Whether the port can be opened for reading and writing right now (a port another program holds counts as
// not existing).
bool PortaSerialExiste(const QString& nome);
// Gives the socket time to connect (letting pending events run); warns and answers false when it did not.
bool SocketBalancaConectado(QTcpSocket* socket);
// With detectar_porta_serial = 1: finds the port the scale answers on and stores it for the scale item.
// Errors other than serial-port errors propagate.
void DetectaPortaBalanca(TParametrizacaoPeriferico& parametrizacao, QSerialPort* porta);
// Stores the scale item's port and commits (unless an outer flow owns the open transaction).
void GravaPortaSerialBalanca(const TParametrizacaoPeriferico& parametrizacao, const QString& porta);
// Opens the port under `nome` and returns what it delivers within about 124 ms (empty on serial errors).
QString LePortaSerial(QSerialPort* porta, const QString& nome);
// The module's temporary folder, created when missing; ends with a separator.
QString PastaTemporaria();

QString SomenteNumeros(const QString& texto);
QString SubstituiCaracter(const QString& texto, QChar de, QChar para);
QVariant ValorOuPadrao(const QVariant& valor, const QVariant& padrao);

// Line settings as applied to a serial port, and their PORT.INI texts.
struct ConfiguracaoPorta {
    QString porta;
    qint32 baudRate = 9600;
    int dataBits = 8;
    int stopBits = 1; // QSerialPort::StopBits value
    int parity = 0;   // QSerialPort::Parity value
    int flowControl = 0;
    static ConfiguracaoPorta de(const QSerialPort* porta);
    void aplicar(QSerialPort* porta) const;
};

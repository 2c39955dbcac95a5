#include "devices/Rotinas.h"

#include "devices/Apresentador.h"
#include "devices/MapaPortas.h"
#include "devices/PacketFramer.h"
#include "devices/ParametroBalancaItem.h"
#include "platform/Database.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QSerialPort>
#include <QSettings>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QThread>

namespace
{

QString tr(const char* texto)
{
    return QCoreApplication::translate("Rotinas", texto);
}

QString tituloAdvertencia()
{
    return tr(".:: Advertência ::.");
}

const char* const kPropriedadeHost = "valtaHost";
const char* const kPropriedadePorta = "valtaPortaIp";

// The serial line settings of one peripheral as the record holds them.
struct Linha {
    qint32 velocidade;
    qint32 bitsDados;
    double bitsParada;
    TParidadePeriferico paridade;
    TControleFluxo fluxo;
};

void aplicaLinha(QSerialPort* porta, const Linha& l, std::initializer_list<qint32> velocidades)
{
    if (std::find(velocidades.begin(), velocidades.end(), l.velocidade) != velocidades.end())
        porta->setBaudRate(l.velocidade);
    else if (l.velocidade != 0)
        qWarning() << "Velocidade" << l.velocidade << "não aplicada à porta" << MapaPortas::nomePorta(porta);
    if (l.bitsDados >= 5 && l.bitsDados <= 8)
        porta->setDataBits(QSerialPort::DataBits(l.bitsDados));
    if (l.bitsParada == 1)
        porta->setStopBits(QSerialPort::OneStop);
    else if (l.bitsParada == 1.5)
        porta->setStopBits(QSerialPort::OneAndHalfStop);
    else
        porta->setStopBits(QSerialPort::TwoStop);
    switch (l.paridade) {
    case ppNenhum:
        porta->setParity(QSerialPort::NoParity);
        break;
    case ppPar:
        porta->setParity(QSerialPort::EvenParity);
        break;
    case ppImpar:
        porta->setParity(QSerialPort::OddParity);
        break;
    case ppMarca:
        porta->setParity(QSerialPort::MarkParity);
        break;
    case ppEspaco:
        porta->setParity(QSerialPort::SpaceParity);
        break;
    }
    switch (l.fluxo) {
    case cfNenhum:
        porta->setFlowControl(QSerialPort::NoFlowControl);
        break;
    case cfHardware:
        porta->setFlowControl(QSerialPort::HardwareControl);
        break;
    case cfSoftware:
        porta->setFlowControl(QSerialPort::SoftwareControl);
        break;
    }
}

const std::initializer_list<qint32> kVelocidadesBalanca = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                                           19200, 38400, 56000, 57600, 115200, 128000, 256000};
const std::initializer_list<qint32> kVelocidadesLeitor = {2400, 4800, 9600, 14400, 19200, 38400};

void avisoPortaInexistente(const char* inicio, const QString& porta)
{
    ApresentadorAtual().caixaAdvertencia(tituloAdvertencia(),
                                         tr(inicio) + u'"' + porta + u'"' + tr(" não existe ou está indisponível."));
}

void avisoDispositivoDesconhecido()
{
    ApresentadorAtual().caixaAdvertencia(tituloAdvertencia(), tr("Dispositivo desconhecido.") + u'\n' +
                                                                  tr("Entre em contato com o suporte técnico!"));
}

QString arquivoIni(const QString& pasta, const QString& arquivo)
{
    const QString dir = pasta.trimmed().isEmpty() ? PastaTemporaria() : pasta;
    return QDir(dir).filePath(arquivo);
}

QString secao(const QSerialPort* porta)
{
    return porta->objectName().isEmpty() ? QStringLiteral("General") : porta->objectName();
}

} // namespace

// ---- record ------------------------------------------------------------------------------------------------

TParidadePeriferico ParidadeDeTexto(const QString& texto)
{
    const QString t = texto.trimmed().toUpper();
    if (t == QLatin1String("NENHUM"))
        return ppNenhum;
    if (t == QLatin1String("PAR"))
        return ppPar;
    if (t == QStringLiteral("ÍMPAR"))
        return ppImpar;
    if (t == QLatin1String("MARCA"))
        return ppMarca;
    if (!t.isEmpty() && t != QLatin1String("ESPAÇO") && t != QLatin1String("ESPACO"))
        qWarning() << "Paridade" << texto << "desconhecida: usada paridade espaço";
    return ppEspaco;
}

TControleFluxo ControleFluxoDeTexto(const QString& texto)
{
    const QString t = texto.trimmed().toUpper();
    if (t == QLatin1String("HARDWARE"))
        return cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

TParametrizacaoPeriferico BuscaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao)
{
    return BuscaParametrizacaoPeriferico(codigoEmpresa, nomeEstacao, 0);
}

TParametrizacaoPeriferico BuscaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao,
                                                        int idItemBalanca)
{
    TParametrizacaoPeriferico p;
    Query q;
    q.add(QStringLiteral("/*ROTINASBALANCA*/"));
    q.add(QStringLiteral(
        "SELECT COALESCE(PBI.ARMAZENA_BUFFER, P.ARMAZENA_BUFFER) ARMAZENA_BUFFER, COALESCE(PBI.BITS_DADOS, "
        "P.BITS_DADOS) BITS_DADOS, COALESCE(PBI.BITS_PARADA, P.BITS_PARADA) BITS_PARADA, COALESCE(PBI.BITS_SEGUNDOS, "
        "P.BITS_SEGUNDOS) BITS_SEGUNDOS, COALESCE(PBI.CARACTER_ESTAB, P.CARACTER_ESTAB) CARACTER_ESTAB, "
        "COALESCE(PBI.CARACTER_ZERADA, P.CARACTER_ZERADA) CARACTER_ZERADA, COALESCE(PBI.CASAS_DECIMAIS_ARREDONDA_PESO, "
        "P.CASAS_DECIMAIS_ARREDONDA_PESO) CASAS_DECIMAIS_ARREDONDA_PESO, COALESCE(PBI.CONTROLE_FLUXO, "
        "P.CONTROLE_FLUXO) CONTROLE_FLUXO, COALESCE(PBI.FIM_STRING, P.FIM_STRING) FIM_STRING, "
        "COALESCE(PBI.INICIO_STRING, P.INICIO_STRING) INICIO_STRING, COALESCE(PBI.INTERVALO_PESO, P.INTERVALO_PESO) "
        "INTERVALO_PESO, COALESCE(PBI.MASCARA_STRING_PESO, P.MASCARA_STRING_PESO) MASCARA_STRING_PESO, "
        "COALESCE(PBI.NUMERO_DECIMAIS, P.NUMERO_DECIMAIS) NUMERO_DECIMAIS, COALESCE(PBI.PARIDADE, P.PARIDADE) "
        "PARIDADE, COALESCE(PBI.PORTA, P.PORTA) PORTA, COALESCE(PBI.POSICOES_ESTAB, P.POSICOES_ESTAB) POSICOES_ESTAB, "
        "COALESCE(PBI.POSICOES_PESO, P.POSICOES_PESO) POSICOES_PESO, COALESCE(PBI.QUANTIDADE_VERIFICACAO_PESO, "
        "P.QUANTIDADE_VERIFICACAO_PESO) QUANTIDADE_VERIFICACAO_PESO, COALESCE(PBI.SLEEP, P.SLEEP) SLEEP, "
        "COALESCE(PBI.TAMANHO_STRING, P.TAMANHO_STRING) TAMANHO_STRING, COALESCE(PBI.UTILIZA_ESTABILIZACAO_BALANCA, "
        "P.UTILIZA_ESTABILIZACAO_BALANCA) UTILIZA_ESTABILIZACAO_BALANCA, COALESCE(PBI.VARIACAO_VERIFICACAO_PESO, "
        "P.VARIACAO_VERIFICACAO_PESO) VARIACAO_VERIFICACAO_PESO,"));
    q.add(QStringLiteral("COALESCE(B.NOME_MODELO_BALANCA, P.BALANCA) NOME_MODELO_BALANCA, COALESCE(B.ROTINA, 'G') "
                         "ROTINA,"));
    q.add(QStringLiteral(
        "P.UTILIZA_ESTABILIZACAO_BALANCAO, P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, "
        "P.STRING_FIM_LEITOR, P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR, P.PARIDADE_LEITOR, "
        "P.CONTROLE_FLUXO_LEITOR, P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.TERMINAL_SEM_PORTA_SERIAL, "
        "P.TAMANHO_STRING_LEITOR_PH, P.NUMERO_DECIMAIS_MEDICAO_PH, P.POSICAO_INICIO_MEDICAO_PH, P.TAMANHO_MEDICAO_PH, "
        "P.STRING_FIM_LEITOR_PH, P.STRING_INICIO_LEITOR_PH, P.CONTROLE_FLUXO_LEITOR_PH, P.BITS_PARADA_LEITOR_PH, "
        "P.PARIDADE_LEITOR_PH, P.BITS_DADOS_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH, P.PORTA_LEITOR_PH, "
        "P.TIPO_LEITOR_PH, P.UTILIZA_LEITOR_PH, P.UTILIZA_RFID, P.EQUIP_CLAS_CONFIRMACAO_AUTO, "
        "P.EQUIP_CLAS_CARC_INI_STR, P.EQUIP_CLAS_CARC_FIM_STR, P.EQUIP_CLAS_UTILIZA, P.EQUIP_CLAS_PORTA, "
        "P.EQUIP_CLAS_BITS_SEGUNDOS, P.EQUIP_CLAS_BITS_DADOS, P.EQUIP_CLAS_PARIDADE, P.EQUIP_CLAS_BITS_PARADA, "
        "P.EQUIP_CLAS_CONTROLE_FLUXO, P.EQUIP_CLAS_INICIO_TOUCINHO, P.EQUIP_CLAS_TAMANHO_TOUCINHO, "
        "P.EQUIP_CLAS_INICIO_LOMBO, P.EQUIP_CLAS_TAMANHO_LOMBO, P.EQUIP_CLAS_INICIO_PCM, P.EQUIP_CLAS_TAMANHO_PCM, "
        "P.TROCAR_PROD_BALANCA_ZERADA, P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2, P.TERMINAL_DIF, "
        "P.ENVIAR_FEEDBACK_LEITOR_SERIAL, P.TIPO_LEITOR_2, P.PORTA_LEITOR_2, P.BITS_SEGUNDOS_LEITOR_2, "
        "P.BITS_DADOS_LEITOR_2, P.PARIDADE_LEITOR_2, P.BITS_PARADA_LEITOR_2, P.CONTROLE_FLUXO_LEITOR_2, "
        "P.TAMANHO_STRING_LEITOR_2, P.STRING_INICIO_LEITOR_2, P.STRING_FIM_LEITOR_2, P.ENV_FEEDBACK_LEITOR_SERIAL_2, "
        "P.ATIVA_LEITOR_2, P.ID_PARAMETRO_BALANCA,"));
    q.add(QStringLiteral(
        "PBI.COMANDO_LEITURA_BALANCA, PBI.PROTOCOLO_CAPTURA_PESO, PBI.COMUNICACAO, PBI.ID_PARAMETRO_BALANCA_ITEM, "
        "PBI.DETECTAR_PORTA_SERIAL, PBI.IP, PBI.IP_PORTA, COALESCE(PBI.TAMANHO_BUFFER, 0) TAMANHO_BUFFER, "
        "COALESCE(PBI.FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO) FORMA_ENVIO_PESO, "
        "COALESCE(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) POSICAO_INICIO_SEQ_PESAGEM, "
        "COALESCE(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) TAMANHO_SEQ_PESAGEM"));
    q.add(QStringLiteral("FROM VALTA_PCP.PARAMETRO_BALANCA P"));
    q.add(QStringLiteral("LEFT JOIN VALTA_PCP.PARAMETRO_BALANCA_ITEM PBI ON P.ID_PARAMETRO_BALANCA = "
                         "PBI.ID_PARAMETRO_BALANCA"));
    q.add(QStringLiteral("LEFT JOIN VALTA_PCP.BALANCA B ON PBI.ID_BALANCA = B.ID_BALANCA"));
    q.add(QStringLiteral("WHERE P.ESTACAO = :NOME_ESTACAO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    if (idItemBalanca != 0)
        q.add(QStringLiteral("AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA"));
    else
        q.add(QStringLiteral("AND COALESCE(PBI.PADRAO, 1) = 1"));
    // Several default items: the lowest id, so that every opening reads the same one.
    q.add(QStringLiteral("ORDER BY PBI.ID_PARAMETRO_BALANCA_ITEM"));
    q.bind(QStringLiteral("NOME_ESTACAO"), nomeEstacao);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    if (idItemBalanca != 0)
        q.bind(QStringLiteral("ITEM_BALANCA"), idItemBalanca);
    q.exec();
    if (!q.next())
        return p;

    auto txt = [&](const char* c) { return q.value(QLatin1String(c)).toString(); };
    auto up = [&](const char* c) { return txt(c).toUpper(); };
    auto i32 = [&](const char* c) { return qint32(q.value(QLatin1String(c)).toDouble()); };
    auto i16 = [&](const char* c) { return qint16(q.value(QLatin1String(c)).toDouble()); };
    auto real = [&](const char* c) { return q.value(QLatin1String(c)).toDouble(); };
    auto um = [&](const char* c) { return i32(c) == 1; };
    auto num = [&](const char* c) {
        const QVariant v = q.value(QLatin1String(c));
        return v.isNull() ? QVariant() : QVariant(v.toDouble());
    };

    p.Parametrizado = true;
    p.ArmazenaBuffer = um("ARMAZENA_BUFFER");
    p.Balanca = up("NOME_MODELO_BALANCA");
    p.TipoRotinaBalanca = up("ROTINA");
    p.PortaComunicacao = up("PORTA");
    p.TempoEspera = i32("SLEEP");
    p.CaracterEstab = txt("CARACTER_ESTAB").left(1);
    p.CaracterOsc = txt("CARACTER_ZERADA").left(1);
    p.MascaraStringPeso = txt("MASCARA_STRING_PESO");
    p.UtilizaEstabilizacaoBalanca = i32("UTILIZA_ESTABILIZACAO_BALANCA");
    p.UtilizaEstabilizacaoBalancao = i32("UTILIZA_ESTABILIZACAO_BALANCAO");
    p.TamanhoBuffer = i32("TAMANHO_BUFFER");
    p.TamanhoString = i32("TAMANHO_STRING");
    p.NumeroDecimais = i32("NUMERO_DECIMAIS");
    p.CaracterInicio = i32("INICIO_STRING");
    p.CaracterFim = i32("FIM_STRING");
    p.PosicoesInicioPeso = i32("POSICOES_PESO");
    p.PosicoesInicioEstab = i32("POSICOES_ESTAB");
    p.QuantidadeVerificacaoPeso = i32("QUANTIDADE_VERIFICACAO_PESO");
    p.VariacaoVerificacaoPeso = real("VARIACAO_VERIFICACAO_PESO");
    p.BitsSegundos = i32("BITS_SEGUNDOS");
    p.BitsDados = i32("BITS_DADOS");
    p.BitsParada = real("BITS_PARADA");
    p.Paridade = ParidadeDeTexto(txt("PARIDADE"));
    p.ControleFluxo = ControleFluxoDeTexto(txt("CONTROLE_FLUXO"));
    p.IntervaloPeso = i32("INTERVALO_PESO");

    p.PortaComunicacaoLeitor = up("PORTA_LEITOR");
    p.TipoLeitor = txt("TIPO_LEITOR");
    p.StringInicioLeitor = txt("STRING_INICIO_LEITOR");
    p.StringFimLeitor = txt("STRING_FIM_LEITOR");
    p.BitsSegundosLeitor = i32("BITS_SEGUNDOS_LEITOR");
    p.BitsDadosLeitor = i32("BITS_DADOS_LEITOR");
    p.BitsParadaLeitor = real("BITS_PARADA_LEITOR");
    p.ParidadeLeitor = ParidadeDeTexto(txt("PARIDADE_LEITOR"));
    p.ControleFluxoLeitor = ControleFluxoDeTexto(txt("CONTROLE_FLUXO_LEITOR"));
    p.EnviarFeedBackLeitorSerial = i32("ENVIAR_FEEDBACK_LEITOR_SERIAL");
    p.FormaEnvioPeso = i32("FORMA_ENVIO_PESO");
    p.PosicaoInicioIndicadorPesagem = i32("POSICAO_INICIO_SEQ_PESAGEM");
    p.TamanhoIndicadorPesagem = i32("TAMANHO_SEQ_PESAGEM");

    p.AtivaLeitor2 = i32("ATIVA_LEITOR_2");
    p.PortaComunicacaoLeitor2 = up("PORTA_LEITOR_2");
    p.TipoLeitor2 = txt("TIPO_LEITOR_2");
    p.StringInicioLeitor2 = txt("STRING_INICIO_LEITOR_2");
    p.StringFimLeitor2 = txt("STRING_FIM_LEITOR_2");
    p.BitsSegundosLeitor2 = i32("BITS_SEGUNDOS_LEITOR_2");
    p.BitsDadosLeitor2 = i32("BITS_DADOS_LEITOR_2");
    p.BitsParadaLeitor2 = real("BITS_PARADA_LEITOR_2");
    p.ParidadeLeitor2 = ParidadeDeTexto(txt("PARIDADE_LEITOR_2"));
    p.ControleFluxoLeitor2 = ControleFluxoDeTexto(txt("CONTROLE_FLUXO_LEITOR_2"));
    p.EnviarFeedBackLeitorSerial2 = i32("ENV_FEEDBACK_LEITOR_SERIAL_2");

    p.PortaComunicacaoLeitorPH = up("PORTA_LEITOR_PH");
    p.TipoLeitorPH = txt("TIPO_LEITOR_PH");
    p.BitsSegundosLeitorPH = i32("BITS_SEGUNDOS_LEITOR_PH");
    p.BitsDadosLeitorPH = i32("BITS_DADOS_LEITOR_PH");
    p.BitsParadaLeitorPH = real("BITS_PARADA_LEITOR_PH");
    p.ParidadeLeitorPH = ParidadeDeTexto(txt("PARIDADE_LEITOR_PH"));
    p.ControleFluxoLeitorPH = ControleFluxoDeTexto(txt("CONTROLE_FLUXO_LEITOR_PH"));
    p.TerminalPossuiLeitorPH = i32("UTILIZA_LEITOR_PH");
    p.StringInicioLeitorPH = txt("STRING_INICIO_LEITOR_PH");
    p.StringFimLeitorPH = txt("STRING_FIM_LEITOR_PH");
    p.TamanhoMedicaoPH = i32("TAMANHO_MEDICAO_PH");
    p.PosicaoInicioMedicaoPH = i32("POSICAO_INICIO_MEDICAO_PH");
    p.NumeroDecimaisMedicaoPH = i32("NUMERO_DECIMAIS_MEDICAO_PH");

    p.UsaSpoolImpressaoEtiqueta = um("USA_SPOOL_IMPRESSAO_ETIQUETA");
    p.TerminalSemPortaSerial = i32("TERMINAL_SEM_PORTA_SERIAL");
    p.utilizaRFID = i32("UTILIZA_RFID");

    p.EquipClasConfirmacaoAuto = um("EQUIP_CLAS_CONFIRMACAO_AUTO");
    p.EquipClasCarcIniStr = txt("EQUIP_CLAS_CARC_INI_STR");
    p.EquipClasCarcFimStr = txt("EQUIP_CLAS_CARC_FIM_STR");
    p.EquipClasPortaComunicacao = up("EQUIP_CLAS_PORTA");
    p.EquipClasBitsSegundos = i32("EQUIP_CLAS_BITS_SEGUNDOS");
    p.EquipClasBitsDados = i32("EQUIP_CLAS_BITS_DADOS");
    p.EquipClasBitsParada = real("EQUIP_CLAS_BITS_PARADA");
    p.EquipClasParidade = ParidadeDeTexto(txt("EQUIP_CLAS_PARIDADE"));
    p.EquipClasControleFluxo = ControleFluxoDeTexto(txt("EQUIP_CLAS_CONTROLE_FLUXO"));
    p.PosicaoInicialToucinho = i16("EQUIP_CLAS_INICIO_TOUCINHO");
    p.TamanhoToucinho = i16("EQUIP_CLAS_TAMANHO_TOUCINHO");
    p.PosicaoInicialLombo = i16("EQUIP_CLAS_INICIO_LOMBO");
    p.TamanhoLombo = i16("EQUIP_CLAS_TAMANHO_LOMBO");
    p.PosicaoCarneMagra = i16("EQUIP_CLAS_INICIO_PCM");
    p.TamanhoCarneMagra = i16("EQUIP_CLAS_TAMANHO_PCM");

    p.ComandoLeituraPrix = i16("COMANDO_LEITURA_BALANCA");
    p.protocoloBalancaPrix = i16("PROTOCOLO_CAPTURA_PESO");
    p.trocarProdBalancaZerada = i16("TROCAR_PROD_BALANCA_ZERADA");
    p.protocoloCapturaPeso = i16("PROTOCOLO_CAPTURA_PESO");
    p.portaImpressora1 = txt("PORTA_IMPRESSORA_1");
    p.portaImpressora2 = txt("PORTA_IMPRESSORA_2");
    p.balancaComunicacao = txt("COMUNICACAO");
    p.balancaIP = txt("IP");
    p.balancaIpPorta = qint16(i32("IP_PORTA"));
    p.terminalDIF = i16("TERMINAL_DIF");
    p.detectar_porta_serial = i16("DETECTAR_PORTA_SERIAL");
    p.id_parametro_balanca_item = num("ID_PARAMETRO_BALANCA_ITEM");
    p.id_parametro_balanca = num("ID_PARAMETRO_BALANCA");
    return p;
}

// ---- ports -------------------------------------------------------------------------------------------------

bool AbrePortaBalanca(QObject* componente, const TParametrizacaoPeriferico& p)
{
    const QString pasta = PastaTemporaria();
    FechaPorta(componente);

    if (auto* porta = qobject_cast<QSerialPort*>(componente)) {
        if (p.Parametrizado) {
            MapaPortas::definePorta(porta, p.PortaComunicacao);
            aplicaLinha(porta, {p.BitsSegundos, p.BitsDados, p.BitsParada, p.Paridade, p.ControleFluxo},
                        kVelocidadesBalanca);
        } else {
            CarregaConfiguracaoPorta(porta, pasta, QStringLiteral("PORT.INI"));
        }
        if (p.PortaComunicacao.isEmpty())
            return false;
        if (!PortaSerialExiste(p.PortaComunicacao)) {
            avisoPortaInexistente("Porta de Comunicação parametrizada ", p.PortaComunicacao);
            return false;
        }
        if (!porta->open(QIODevice::ReadWrite)) {
            qWarning() << "Porta" << p.PortaComunicacao << "não abriu:" << porta->errorString();
            return false;
        }
        porta->clear();
        return true;
    }

    if (auto* socket = qobject_cast<QTcpSocket*>(componente)) {
        const bool estavaAtivo = socket->state() != QAbstractSocket::UnconnectedState;
        socket->abort();
        if (estavaAtivo)
            QThread::msleep(250);
        socket->setProperty(kPropriedadeHost, p.balancaIP);
        socket->setProperty(kPropriedadePorta, int(quint16(p.balancaIpPorta)));
        socket->connectToHost(p.balancaIP, quint16(p.balancaIpPorta));
        if (socket->state() == QAbstractSocket::UnconnectedState) {
            ApresentadorAtual().caixaAdvertencia(
                tituloAdvertencia(), tr("Não foi possível abrir a porta de comunicação ") + u'"' + p.balancaIP + u':' +
                                         QString::number(quint16(p.balancaIpPorta)) + u'\n' + socket->errorString());
        }
        return false;
    }

    avisoDispositivoDesconhecido();
    return false;
}

bool AbrePortaLeitor(QObject* componente, PacketFramer* pacote, const TParametrizacaoPeriferico& p)
{
    FechaPorta(componente);
    auto* porta = qobject_cast<QSerialPort*>(componente);
    if (!porta) {
        avisoDispositivoDesconhecido();
        return false;
    }
    QString nome = p.PortaComunicacaoLeitor;
    if (!p.Parametrizado) {
        CarregaConfiguracaoPorta(porta, PastaTemporaria(), QStringLiteral("PORT.INI"));
        nome = MapaPortas::nomePorta(porta);
    }
    if (!PortaSerialExiste(nome)) {
        avisoPortaInexistente("Leitor Serial parametrizado ", nome);
        return false;
    }
    if (p.Parametrizado) {
        MapaPortas::definePorta(porta, nome);
        aplicaLinha(
            porta,
            {p.BitsSegundosLeitor, p.BitsDadosLeitor, p.BitsParadaLeitor, p.ParidadeLeitor, p.ControleFluxoLeitor},
            kVelocidadesLeitor);
    }
    if (pacote) {
        pacote->setIncluiDelimitadores(false);
        pacote->setStartString(p.StringInicioLeitor.toLatin1());
        pacote->setStopString(p.StringFimLeitor.toLatin1());
        pacote->bind(porta);
    }
    if (!porta->open(QIODevice::ReadWrite)) {
        qWarning() << "Leitor" << nome << "não abriu:" << porta->errorString();
        return false;
    }
    porta->clear();
    return true;
}

void FechaPorta(QObject* componente)
{
    if (auto* porta = qobject_cast<QSerialPort*>(componente)) {
        if (porta->isOpen()) {
            GravaConfiguracaoPorta(porta, QString(), QStringLiteral("PORT.INI"));
            porta->clear();
            porta->close();
        }
        return;
    }
    if (auto* socket = qobject_cast<QTcpSocket*>(componente)) {
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->abort();
    }
}

bool PortaSerialExiste(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return false;
    QSerialPort teste;
    teste.setPortName(MapaPortas::dispositivo(nome));
    if (!teste.open(QIODevice::ReadWrite))
        return false;
    teste.close();
    return true;
}

bool SocketBalancaConectado(QTcpSocket* socket)
{
    for (int i = 0; i < 2; ++i) {
        if (socket->state() != QAbstractSocket::ConnectedState)
            socket->waitForConnected(300);
        QCoreApplication::processEvents();
    }
    if (socket->state() == QAbstractSocket::ConnectedState)
        return true;
    const QString host = socket->property(kPropriedadeHost).toString();
    const QString porta = socket->property(kPropriedadePorta).toString();
    avisoPortaInexistente("Porta de Comunicação parametrizada ", host + u':' + porta);
    return false;
}

QString LePortaSerial(QSerialPort* porta, const QString& nome)
{
    // The port's framer must not take the probe's bytes.
    const QSignalBlocker bloqueio(porta);
    porta->close();
    MapaPortas::definePorta(porta, nome);
    if (!porta->open(QIODevice::ReadWrite))
        return {};
    for (int i = 0; i < 31; ++i) {
        porta->waitForReadyRead(4);
        const QByteArray lido = porta->read(1024);
        if (!lido.isEmpty())
            return QString::fromLatin1(lido);
        if (porta->error() != QSerialPort::NoError && porta->error() != QSerialPort::TimeoutError)
            return {};
    }
    return {};
}

void DetectaPortaBalanca(TParametrizacaoPeriferico& p, QSerialPort* porta)
{
    if (p.detectar_porta_serial != 1)
        return;
    const QString atual = MapaPortas::nomePorta(porta);
    const bool estavaAberta = porta->isOpen();
    if (!LePortaSerial(porta, atual).isEmpty())
        return;

    QString achada;
    for (int n = 1; n <= 20 && achada.isEmpty(); ++n) {
        const QString nome = QStringLiteral("COM%1").arg(n);
        // Only ports this machine maps or lists; never one another program holds (opening it fails).
        if (nome.compare(atual, Qt::CaseInsensitive) == 0 || !MapaPortas::candidata(nome))
            continue;
        if (!LePortaSerial(porta, nome).isEmpty())
            achada = nome;
    }
    if (achada.isEmpty()) {
        porta->close();
        MapaPortas::definePorta(porta, atual);
        if (estavaAberta && porta->open(QIODevice::ReadWrite))
            porta->clear();
        ApresentadorAtual().dialogo(ApresentadorDispositivos::Tipo::Advertencia,
                                    tr("Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                       "conectada na Estação de Trabalho!!"));
        return;
    }
    porta->clear();
    if (achada.compare(p.PortaComunicacao, Qt::CaseInsensitive) != 0) {
        GravaPortaSerialBalanca(p, achada);
        p.PortaComunicacao = achada;
    }
}

void GravaPortaSerialBalanca(const TParametrizacaoPeriferico& p, const QString& porta)
{
    if (porta.trimmed().isEmpty())
        return;
    Database& db = Database::dataBase();
    TransactionGuard transacao(db);
    pkg_parametro_balanca_item::setar_porta_serial_balanca(db, p.id_parametro_balanca_item, porta);
    transacao.commit();
}

QString PastaTemporaria()
{
    const QString sistema = QDir::tempPath();
    const QString pasta =
        sistema.isEmpty() ? QStringLiteral("/tmp/VALTA/") : QDir(sistema).filePath(QStringLiteral("DOLMERIX")) + u'/';
    QDir().mkpath(pasta);
    return pasta;
}

// ---- PORT.INI ----------------------------------------------------------------------------------------------

ConfiguracaoPorta ConfiguracaoPorta::de(const QSerialPort* porta)
{
    ConfiguracaoPorta c;
    c.porta = MapaPortas::nomePorta(porta);
    c.baudRate = porta->baudRate();
    c.dataBits = porta->dataBits();
    c.stopBits = porta->stopBits();
    c.parity = porta->parity();
    c.flowControl = porta->flowControl();
    return c;
}

void ConfiguracaoPorta::aplicar(QSerialPort* p) const
{
    MapaPortas::definePorta(p, porta);
    p->setBaudRate(baudRate);
    p->setDataBits(QSerialPort::DataBits(dataBits));
    p->setStopBits(QSerialPort::StopBits(stopBits));
    p->setParity(QSerialPort::Parity(parity));
    p->setFlowControl(QSerialPort::FlowControl(flowControl));
}

namespace
{

const QStringList kBaudTextos = {QStringLiteral("110"),    QStringLiteral("300"),    QStringLiteral("600"),
                                 QStringLiteral("1200"),   QStringLiteral("2400"),   QStringLiteral("4800"),
                                 QStringLiteral("9600"),   QStringLiteral("14400"),  QStringLiteral("19200"),
                                 QStringLiteral("38400"),  QStringLiteral("56000"),  QStringLiteral("57600"),
                                 QStringLiteral("115200"), QStringLiteral("128000"), QStringLiteral("256000")};

QString textoParidade(int p)
{
    switch (p) {
    case QSerialPort::OddParity:
        return QStringLiteral("Odd");
    case QSerialPort::EvenParity:
        return QStringLiteral("Even");
    case QSerialPort::MarkParity:
        return QStringLiteral("Mark");
    case QSerialPort::SpaceParity:
        return QStringLiteral("Space");
    default:
        return QStringLiteral("None");
    }
}

QString textoFluxo(int f)
{
    switch (f) {
    case QSerialPort::HardwareControl:
        return QStringLiteral("Hardware");
    case QSerialPort::SoftwareControl:
        return QStringLiteral("Software");
    default:
        return QStringLiteral("None");
    }
}

QString textoParada(int s)
{
    switch (s) {
    case QSerialPort::OneAndHalfStop:
        return QStringLiteral("1.5");
    case QSerialPort::TwoStop:
        return QStringLiteral("2");
    default:
        return QStringLiteral("1");
    }
}

} // namespace

void GravaConfiguracaoPorta(QSerialPort* porta, const QString& pasta, const QString& arquivo)
{
    const ConfiguracaoPorta c = ConfiguracaoPorta::de(porta);
    QSettings ini(arquivoIni(pasta, arquivo), QSettings::IniFormat);
    ini.beginGroup(secao(porta));
    ini.setValue(QStringLiteral("Port"), c.porta);
    const QString baud = QString::number(c.baudRate);
    if (kBaudTextos.contains(baud)) {
        ini.setValue(QStringLiteral("BaudRate"), baud);
        ini.remove(QStringLiteral("CustomBaudRate"));
    } else {
        ini.setValue(QStringLiteral("BaudRate"), QStringLiteral("Custom"));
        ini.setValue(QStringLiteral("CustomBaudRate"), baud);
    }
    ini.setValue(QStringLiteral("StopBits"), textoParada(c.stopBits));
    ini.setValue(QStringLiteral("DataBits"), QString::number(c.dataBits));
    ini.setValue(QStringLiteral("Parity"), textoParidade(c.parity));
    ini.setValue(QStringLiteral("FlowControl"), textoFluxo(c.flowControl));
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError)
        qWarning() << "Não foi possível gravar" << ini.fileName();
}

void CarregaConfiguracaoPorta(QSerialPort* porta, const QString& pasta, const QString& arquivo)
{
    ConfiguracaoPorta c = ConfiguracaoPorta::de(porta);
    QSettings ini(arquivoIni(pasta, arquivo), QSettings::IniFormat);
    ini.beginGroup(secao(porta));
    auto texto = [&](const char* chave) { return ini.value(QLatin1String(chave)).toString().trimmed(); };

    if (const QString v = texto("Port"); !v.isEmpty())
        c.porta = v;
    const QString baud = texto("BaudRate");
    if (baud.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const int custom = texto("CustomBaudRate").toInt(&ok);
        if (ok && custom > 0)
            c.baudRate = custom;
    } else if (kBaudTextos.contains(baud)) {
        c.baudRate = baud.toInt();
    }
    if (const QString v = texto("StopBits"); v == QLatin1String("1"))
        c.stopBits = QSerialPort::OneStop;
    else if (v == QLatin1String("1.5"))
        c.stopBits = QSerialPort::OneAndHalfStop;
    else if (v == QLatin1String("2"))
        c.stopBits = QSerialPort::TwoStop;
    if (const int d = texto("DataBits").toInt(); d >= 5 && d <= 8)
        c.dataBits = d;
    const QString par = texto("Parity");
    for (int v : {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity, QSerialPort::MarkParity,
                  QSerialPort::SpaceParity}) {
        if (par.compare(textoParidade(v), Qt::CaseInsensitive) == 0)
            c.parity = v;
    }
    const QString fluxo = texto("FlowControl");
    for (int v : {QSerialPort::NoFlowControl, QSerialPort::HardwareControl, QSerialPort::SoftwareControl}) {
        if (fluxo.compare(textoFluxo(v), Qt::CaseInsensitive) == 0)
            c.flowControl = v;
    }
    c.aplicar(porta);
}

// ---- text helpers ------------------------------------------------------------------------------------------

QString SomenteNumeros(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            r.append(c);
    }
    return r;
}

QString SubstituiCaracter(const QString& texto, QChar de, QChar para)
{
    QString r = texto;
    r.replace(de, para);
    return r;
}

QVariant ValorOuPadrao(const QVariant& valor, const QVariant& padrao)
{
    return valor.isNull() ? padrao : valor;
}

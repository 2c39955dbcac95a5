#include "entry/core/FuncoesBanco.h"
#include "platform/Query.h"
#include "suite/Demo.h"

// This machine as a station of company 1: its default scale is the simulator that scripts/demo runs on
// 127.0.0.1:9101 (frames STX, six weight digits with three implied decimals, "E" when stable, CR); a Toledo-type
// scale on COM1 is the second item (the fixed-model routine reads the station row: model, framing, "0" stable); labels
// are read by a reader that types into the station (a serial reader's framing is filled in for when the station
// switches to one).
void demoDispositivos(DemoContext& ctx)
{
    Query q(ctx.db, ctx.dialect);
    q.sql(QStringLiteral("INSERT INTO VALTA_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA) VALUES "
                         "(1, 'GENERICA', 'G'), (2, 'TOLEDO', 'F')"))
        .exec();

    q.sql(QStringLiteral(
              "INSERT INTO VALTA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, NOME_ALIAS, "
              "RESOLUCAO_IMPRESSORA_ZEBRA, BALANCA, PORTA, BITS_SEGUNDOS, BITS_DADOS, BITS_PARADA, PARIDADE, "
              "CONTROLE_FLUXO, INICIO_STRING, FIM_STRING, POSICOES_PESO, TAMANHO_STRING, NUMERO_DECIMAIS, "
              "POSICOES_ESTAB, CARACTER_ESTAB, CARACTER_ZERADA, UTILIZA_ESTABILIZACAO_BALANCA, "
              "UTILIZA_ESTABILIZACAO_BALANCAO, QUANTIDADE_VERIFICACAO_PESO, SLEEP, ARMAZENA_BUFFER, PORTA_LEITOR, "
              "TIPO_LEITOR, STRING_INICIO_LEITOR, STRING_FIM_LEITOR, BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, "
              "BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR, TERMINAL_SEM_PORTA_SERIAL, "
              "USA_SPOOL_IMPRESSAO_ETIQUETA, PORTA_IMPRESSORA_1, ATIVA_LEITOR_2, UTILIZA_LEITOR_PH, UTILIZA_RFID) "
              "VALUES (1, 1, :ESTACAO, 'Desossa 01', '1', 'TOLEDO', NULL, 9600, 8, 1, 'Nenhum', 'Nenhum', 2, 13, 2, "
              "6, 3, 8, '0', 'Z', 1, 1, 3, 0, 0, 'COM2', 'L', '', :FIM_LEITOR, 9600, 8, 1, 'Nenhum', 'Nenhum', 0, 0, "
              "NULL, 0, 0, 0)"))
        .bind(QStringLiteral("ESTACAO"), NomeTerminal())
        .bind(QStringLiteral("FIM_LEITOR"), QStringLiteral("\r"))
        .exec();

    q.sql(QStringLiteral(
              "INSERT INTO VALTA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
              "ID_BALANCA, DESCRICAO, PADRAO, COMUNICACAO, IP, IP_PORTA, PORTA, COMANDO_LEITURA_BALANCA, "
              "PROTOCOLO_CAPTURA_PESO, DETECTAR_PORTA_SERIAL, TAMANHO_BUFFER, CARACTER_ESTAB) VALUES (1, 1, 1, "
              "'Balança da mesa (simulador TCP)', 1, 'I', '127.0.0.1', 9101, NULL, 0, 0, 0, 0, 'E')"))
        .exec();
    q.sql(QStringLiteral(
              "INSERT INTO VALTA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
              "ID_BALANCA, DESCRICAO, PADRAO, COMUNICACAO, IP, IP_PORTA, PORTA, BITS_SEGUNDOS, CARACTER_ESTAB, "
              "POSICOES_ESTAB, COMANDO_LEITURA_BALANCA, PROTOCOLO_CAPTURA_PESO, DETECTAR_PORTA_SERIAL, TAMANHO_BUFFER) "
              "VALUES (2, 1, 2, 'Balança serial COM1', 0, 'S', NULL, NULL, 'COM1', 9600, '0', 3, 0, 0, 0, 0)"))
        .exec();
}

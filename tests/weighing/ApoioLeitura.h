#pragma once
// A small traceability plant for the label checks: one line, one order with a sales order bound for an export
// destination, a carcass (slaughter record 7, carcass weighing 70, slaughtered on 14/12/2026, age 12 to 24
// months) with its hindquarter of side A in stock as box "R000000000000711", a plain box "CX000123" of the same
// product, and a recorder of what the station would show.
#include "platform/Query.h"
#include "weighing/core/EstadoLeitura.h"

#include <QStringList>
#include <vector>

inline void sqlTeste(const QString& texto)
{
    Query q;
    q.sql(texto);
    q.exec();
}

inline void plantaRastreio()
{
    for (const char* s : {
             "INSERT INTO VALTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, "
             "'CAMARA 1')",
             "INSERT INTO VALTA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO) "
             "VALUES (1, 1, 'DESOSSA', 'D')",
             "INSERT INTO VALTA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_LINHA_PRODUCAO, DATA_PROGRAMACAO, OPERACAO) VALUES "
             "(10, 1, '2026-12-15 00:00:00', 'N')",
             "INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, ID_TABELA_PCP, "
             "DATA_ABATE, SEQUENCIAL_PRODUTO) VALUES (100, 1, 1, 10, '2026-12-14 00:00:00', 1)",
             "INSERT INTO VALTA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, SIGLA, TIPO_DESTINO, "
             "MERCADO_INTERNO) VALUES (1, 'EXPORTACAO UE', 'UE', 'E', 0), (2, 'MERCADO INTERNO', 'MI', 'D', 1), (5, "
             "'ORIGEM BR', 'BR', 'P', 0)",
             "INSERT INTO VALTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA, ID_DESTINO_ABATE) VALUES (50, 1, 1)",
             "INSERT INTO VALTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, ID_ORDEM_VENDA, "
             "SEQUENCIAL_PRODUTO) VALUES (1000, 10, 50, 1)",
             "INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, '900', "
             "'TRASEIRO BOVINO')",
             "INSERT INTO VALTA_PEC.IDADE (ID_IDADE, DESCRICAO, MESES_INICIO, MESES_FIM) VALUES (1, '12 A 24', 12, 24)",
             "INSERT INTO VALTA_PEC.LOTE_ABATE (ID_LOTE_ABATE, NUMERO_LOTE, SEQUENCIA, ID_DESTINO_ABATE) VALUES (3, "
             "42, 1, 5)",
             "INSERT INTO VALTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_CARCACA_PESAGEM, DATA_ABATE, ID_LOTE_ABATE, "
             "SEQUENCIA_ABATE, ID_IDADE, PROCEDENCIA_FINAL, PROCEDENCIA_FINAL_B, CLASSIFICACAO_CHILE_A, "
             "RESULTADO_CLASSIFICACAO, NUMERO_BRINCO) VALUES (7, 70, '2026-12-14 00:00:00', 3, 12, 1, 5, 5, 'V', "
             "'EX', 'B123')",
             "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
             "CODIGO_ALMOXARIFADO, QUANTIDADE) VALUES (500, 'R000000000000711', 1, 80.5, 1, 1), (501, 'CX000123', 1, "
             "20, 1, 1)",
             "INSERT INTO VALTA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA, TIPO_PECA, "
             "ID_CARCACA_PESAGEM, SEQUENCIAL_PRODUTO) VALUES (600, 500, 7, 1, 1, 70, 1)",
         })
        sqlTeste(QString::fromUtf8(s));
}

// The station's context for order 100 of line 1, company 1, mode "Leitor e Balança".
inline ContextoLeitura contextoRastreio()
{
    ContextoLeitura c;
    c.codigoEmpresa = 1;
    c.idLinhaProducao = 1;
    c.idOrdemProducao = 100;
    c.idTabelaPcp = 10;
    c.idOrdemProducaoBoard = 100;
    c.operacaoOrdem = QStringLiteral("N");
    c.dataAbateOrdem = QDateTime(QDate(2026, 12, 14), QTime(0, 0));
    c.formaEntrada = EntradaLeitorEBalanca;
    c.tipoLeitor = QStringLiteral("S");
    c.codigoProdutoEdit = QStringLiteral("900");
    return c;
}

class GravadorLeitura : public InterfaceLeitura
{
public:
    void recusa(const Recusa& r) override { recusas.push_back(r); }
    QString ultima() const { return recusas.empty() ? QString() : recusas.back().texto; }
    std::vector<Recusa> recusas;
};

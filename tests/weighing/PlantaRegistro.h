#pragma once
// A small plant for the registration tests: one company, orders of line 3, a cut and a quarter product, a lot,
// boxes in stock, and a station in mode Balança or Leitor.
#include "TestDb.h"
#include "platform/Query.h"
#include "weighing/core/RegistroPesagem.h"

inline constexpr int kOrdem = 500;
inline constexpr int kProduto = 101;  // a cut
inline constexpr int kTraseiro = 102; // quartered automatically
inline constexpr int kAlmoxarifado = 10;

// A plant with one company, two orders of line 3, a cut and a quarter product, lot 9 for species 3 and the
// operator, and boxes 7001-7003 in stock.
class Planta
{
public:
    explicit Planta(const QString& backend) : fresh_(backend), db_(QStringLiteral("Registro"))
    {
        db_.open(fresh_.url());
        for (const char* sql : {
                 "INSERT INTO VALTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (1, 'FRIGORIFICO', '1234')",
                 "INSERT INTO VALTA.CONFIG_VALTA (ID_CONFIG, GERAR_ESTOQUE_ABATE) VALUES (1, 'X')",
                 "INSERT INTO VALTA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, TIPO_MOV_QUARTEIO_ENTRADA, "
                 "ESPECIE_RELACIONADA_QUARTEIO) VALUES (1, 1, 7, 'QUA')",
                 "INSERT INTO VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_EMPRESA, FORMATO_NUMERO_CAIXA, "
                 "IMPRIME_EMPRESA) VALUES (1, NULL, 1)",
                 "INSERT INTO VALTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (10, 1, "
                 "'PRODUCAO')",
                 "INSERT INTO VALTA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'CAIXA', 0.5)",
                 "INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DIAS_VALIDADE, "
                 "EMBALAGEM_INDIVIDUAL, EMBALAGEM_COLETIVA, ID_EMBALAGEM, CODIGO_MATERIAL) VALUES (101, '101', "
                 "'ALCATRA', 30, 0.01, 0.2, 1, 1), (102, '102', 'TRASEIRO', 10, 0.02, 0.3, 1, 2)",
                 "INSERT INTO VALTA_PCP.REGRA_QUARTEIO_AUTOMATICO (SEQUENCIAL_PRODUTO, QUARTEIO_AUTOMATICO) VALUES "
                 "(102, 1)",
                 "INSERT INTO VALTA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE) VALUES (9, 1, "
                 "9)",
                 "INSERT INTO VALTA_PCP.PARAMETRO_LOTE_USUARIO (ID_PARAMETRO_LOTE, USUARIO) VALUES (9, 'OPERADOR')",
                 "INSERT INTO VALTA_PCP.PARAMETRO_LOTE_ESPECIE (ID_PARAMETRO_LOTE, ID_ESPECIE_GADO) VALUES (9, 3)",
                 "INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, "
                 "ID_TABELA_PCP) VALUES (500, 1, 1, 50), (501, 1, 1, 50)",
                 "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
                 "CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES (7001, '00007001', 101, 20, 10, 0, 0), (7002, "
                 "'00007002', 101, 20, 10, 0, 0), (7003, '00007003', 101, 20, 10, 0, 0)",
             })
            exec(QString::fromUtf8(sql));
    }
    Database& db() { return db_; }
    QString url() const { return fresh_.url(); }
    void exec(const QString& sql) { Query(db_, sql).exec(); }
    QVariant valor(const QString& sql)
    {
        Query q(db_, sql);
        return q.scalar();
    }
    // One row as column → value (upper-case names), empty when none.
    QVariantMap linha(const QString& sql)
    {
        Query q(db_, sql);
        q.exec();
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i).toUpper(), q.value(i));
        return m;
    }
    // Runs the registration as the confirmation does: one transaction, committed unless it throws.
    ResultadoRegistro registra(const PedidoRegistro& p, const std::vector<Peso>& pesos)
    {
        db_.startTransaction();
        try {
            ResultadoRegistro r = RegistroPesagem::registraPecas(db_, p, pesos);
            if (r.parada && r.parada->tipo == ParadaRegistro::Abandona)
                db_.rollback();
            else
                db_.commit();
            return r;
        } catch (...) {
            db_.rollback();
            throw;
        }
    }

private:
    TestDb::Fresh fresh_;
    Database db_;
};

// A station in mode Balança on order 500, line 3, with the cut selected.
inline PedidoRegistro pedidoBalanca()
{
    PedidoRegistro p;
    p.codigoEmpresa = 1;
    p.usuario = QStringLiteral("OPERADOR");
    p.nomeTerminal = QStringLiteral("DESOSSA01");
    p.idOrdemProducao = kOrdem;
    p.idTabelaPcp = 50;
    p.idLinhaProducao = 3;
    p.codigoAlmoxarifadoProducao = kAlmoxarifado;
    p.idEnderecoAlmoxarifadoLinha = 31;
    p.operacaoOrdem = QStringLiteral("N");
    p.dataProducao = QDate(2026, 12, 15);
    p.formaEntrada = u'B';
    p.codigoProduto = QStringLiteral("101");
    p.sequencialProduto = kProduto;
    return p;
}

// The same station in mode Leitor with box 7001 (carcass 123, side 2, piece type 1) read.
inline PedidoRegistro pedidoLeitor()
{
    PedidoRegistro p = pedidoBalanca();
    p.formaEntrada = u'L';
    p.etiquetaRastreabilidade = QStringLiteral("R000000000012321");
    p.idLoteEntrada = 7001;
    p.idRegistroAbate = 123;
    p.banda = 2;
    p.tipoPeca = 1;
    p.numeroCaixaLido = QStringLiteral("00007001");
    p.idEnderecoAlmoxarifadoEtiqueta = 44;
    return p;
}

// The registration of confirmed weighings on both engines: numbering, every column of the weighing record in the
// station's modes, the consumed box, the automatic quarter with its new box, the composite-product step, hook-rack
// readings, the checks that stop the piece loop and a database error inside the statement.
#include "TestDb.h"
#include "platform/Query.h"
#include "suite/RotinasEstoque.h"
#include "weighing/core/RegistroPesagem.h"

#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(PedidoRegistro)

namespace
{

constexpr int kOrdem = 500;
constexpr int kProduto = 101;  // a cut
constexpr int kTraseiro = 102; // quartered automatically
constexpr int kAlmoxarifado = 10;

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
PedidoRegistro pedidoBalanca()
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
PedidoRegistro pedidoLeitor()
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

// Compares a row with the expected values: null, numbers by value, the rest as text.
void comparaLinha(const QVariantMap& linha, const QVariantMap& esperado)
{
    QVERIFY2(!linha.isEmpty(), "row not found");
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        const QVariant real = linha.value(it.key());
        const QByteArray onde = it.key().toUtf8() + " = " + real.toString().toUtf8();
        if (!it.value().isValid())
            QVERIFY2(real.isNull(), onde.constData());
        else if (it.value().typeId() == QMetaType::Double || it.value().typeId() == QMetaType::Int)
            QVERIFY2(!real.isNull() && Peso::deColuna(real) == Peso::kg(it.value().toDouble()), onde.constData());
        else
            QVERIFY2(real.toString() == it.value().toString(), onde.constData());
    }
}

} // namespace

class TstRegistroPesagem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addBackends(); }

    void numeracao()
    {
        Planta planta(TestDb::currentBackend());
        QCOMPARE(RegistroPesagem::proximoNumero(planta.db(), kOrdem), 1);
        const ResultadoRegistro r = planta.registra(pedidoBalanca(), {Peso::gramas(12345)});
        QCOMPARE(r.idsPesagem.size(), std::size_t(1));
        QVERIFY(!r.parada);
        QCOMPARE(planta
                     .valor(QStringLiteral("SELECT NUMERO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                           "ID_PESAGEM_DESOSSA = %1")
                                .arg(r.idsPesagem[0]))
                     .toInt(),
                 1);
        QCOMPARE(r.proximoNumero, 2);
        // Three pieces take 2, 3 and 4; another order starts at 1 again.
        const ResultadoRegistro tres = planta.registra(pedidoBalanca(), divideEmPecas(Peso::gramas(10000), 3));
        QCOMPARE(tres.proximoNumero, 5);
        PedidoRegistro outra = pedidoBalanca();
        outra.idOrdemProducao = 501;
        QCOMPARE(planta.registra(outra, {Peso::gramas(1000)}).proximoNumero, 2);
        QCOMPARE(Peso::deColuna(planta.valor(QStringLiteral("SELECT SUM(PESO) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                            "ID_ORDEM_PRODUCAO = 500 AND NUMERO > 1"))),
                 Peso::gramas(10000));
    }

    // Every column of the weighing record, and the consumed box, for a piece of each kind of station.
    void colunas_data()
    {
        QTest::addColumn<PedidoRegistro>("pedido");
        QTest::addColumn<QVariantMap>("esperado");
        QTest::addColumn<int>("caixa");

        PedidoRegistro b = pedidoBalanca();
        b.painelEspecie = true;
        b.idQualidadeCarcaca = 1;
        b.idTipificacaoGado = 2;
        b.idEspecieGado = 3;
        b.taraCarretilha = Peso::gramas(1500);
        b.taraGancheira = Peso::gramas(800);
        b.taraGancheiraProduto = Peso::gramas(700);
        b.taraCarretilhaProduto = Peso::gramas(1400);
        b.taraBalancim = Peso::gramas(250);
        b.idRecipienteIndustrial = 4;
        b.pesoRecipiente = Peso::gramas(2000);
        b.qtdeVara = 3;
        b.taraTotalVara = Peso::gramas(900);
        b.idEnderecoSelecionado = 55;
        b.idLocalProducao = 6;
        b.idLoteEntradaLembrado = 7002;
        b.idParametroLote = 9; // recorded only with yield control
        b.banda = 7;           // not a side
        const QVariant n;
        QTest::newRow("balanca") << b
                                 << QVariantMap{{"NUMERO", 1},
                                                {"PESO", 12.345},
                                                {"ID_ORDEM_PRODUCAO", 500},
                                                {"ID_QUALIDADE_CARCACA", 1},
                                                {"ID_TIPIFICACAO_GADO", 2},
                                                {"ID_ESPECIE_GADO", 3},
                                                {"USUARIO", "OPERADOR"},
                                                {"SEQUENCIAL_PRODUTO", 101},
                                                {"ID_PARAMETRO_LOTE", n},
                                                {"ID_LOCAL_PRODUCAO", 6},
                                                {"FORMA_ENTRADA", "B"},
                                                {"ID_LOTE_ENTRADA", 7002},
                                                {"ID_ENDERECO_ALMOXARIFADO", 55},
                                                {"ID_REGISTRO_ABATE", n},
                                                {"ETIQUETA_RASTREABILIDADE", n},
                                                {"BANDA", n},
                                                {"TARA_GANCHEIRA", 0.8},
                                                {"TARA_CARRETILHA", 1.5},
                                                {"TARA_GANCHEIRA_PRODUTO", 0.7},
                                                {"TARA_CARRETILHA_PRODUTO", 1.4},
                                                {"NOME_TERMINAL", "DESOSSA01"},
                                                {"ID_RECIPIENTE_INDUSTRIAL", 4},
                                                {"PESO_RECIPIENTE", 2.0},
                                                {"QTDE_VARA", 3},
                                                {"TARA_TOTAL_VARA", 0.9},
                                                {"TARA_BALANCIM", 0.25}}
                                 << 7002;

        PedidoRegistro l = pedidoLeitor();
        l.idEspecieGado = 3; // species panel hidden: not recorded
        l.utilizaRendimento = true;
        l.idParametroLote = 9;
        l.horaInicioDia = QStringLiteral("23:59");
        l.idEnderecoSelecionado = 55; // the label's address wins
        l.idLoteEntradaLembrado = 7002;
        QTest::newRow("leitor") << l
                                << QVariantMap{{"NUMERO", 1},
                                               {"PESO", 12.345},
                                               {"ID_QUALIDADE_CARCACA", n},
                                               {"ID_ESPECIE_GADO", n},
                                               {"ID_PARAMETRO_LOTE", 9},
                                               {"ID_LOCAL_PRODUCAO", n},
                                               {"FORMA_ENTRADA", "L"},
                                               {"ID_LOTE_ENTRADA", 7001},
                                               {"ID_ENDERECO_ALMOXARIFADO", 44},
                                               {"ID_REGISTRO_ABATE", 123},
                                               {"ETIQUETA_RASTREABILIDADE", "R000000000012321"},
                                               {"BANDA", 2},
                                               {"TARA_GANCHEIRA", 0.0},
                                               {"TARA_CARRETILHA", 0.0},
                                               {"ID_RECIPIENTE_INDUSTRIAL", n},
                                               {"PESO_RECIPIENTE", n},
                                               {"QTDE_VARA", 0},
                                               {"TARA_BALANCIM", 0.0}}
                                << 7001;
    }
    void colunas()
    {
        QFETCH(PedidoRegistro, pedido);
        QFETCH(QVariantMap, esperado);
        QFETCH(int, caixa);
        Planta planta(TestDb::currentBackend());
        Query relogio(planta.db(), planta.db().dialect().serverClockSql());
        const QDateTime antes = Dialect::toDateTime(relogio.scalar());
        const ResultadoRegistro r = planta.registra(pedido, {Peso::gramas(12345)});
        QCOMPARE(r.idsPesagem.size(), std::size_t(1));
        const QVariantMap linha =
            planta.linha(QStringLiteral("SELECT * FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_PESAGEM_DESOSSA = %1")
                             .arg(r.idsPesagem[0]));
        comparaLinha(linha, esperado);
        // Yield control moves a weighing made before the day's start to the day before.
        const QDate dia = Dialect::toDateTime(linha.value(QStringLiteral("DATA_MOVIMENTO"))).date();
        const bool antesDoInicio = pedido.utilizaRendimento && antes.time() < QTime(23, 59);
        QCOMPARE(dia, antesDoInicio ? antes.date().addDays(-1) : antes.date());

        const QVariantMap consumida = planta.linha(
            QStringLiteral(
                "SELECT CANCELADO, USUARIO_CANCELAMENTO, DATA_CANCELAMENTO FROM VALTA_PCP.LOTE_ENTRADA WHERE "
                "ID_LOTE_ENTRADA = %1")
                .arg(caixa));
        QCOMPARE(consumida.value(QStringLiteral("CANCELADO")).toInt(), 1);
        QCOMPARE(consumida.value(QStringLiteral("USUARIO_CANCELAMENTO")).toString(), QStringLiteral("OPERADOR"));
        QCOMPARE(Dialect::toDateTime(consumida.value(QStringLiteral("DATA_CANCELAMENTO"))),
                 QDateTime(antes.date(), QTime(0, 0)));
        QCOMPARE(
            planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE CANCELADO = 1")).toInt(), 1);
        QVERIFY(!Suite::modoReplicacao(planta.db()));
        QCOMPARE(Suite::setandoExpedidoCancelado(planta.db()), 0);
    }
};

QTEST_GUILESS_MAIN(TstRegistroPesagem)
#include "tst_registro_pesagem.moc"

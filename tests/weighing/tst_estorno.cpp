// Reversal of weighings and labels on both engines: the last weighing of an order, a box, carcass or hook-rack
// label, the automatic quarter and the composite box, each refusal with its message, a failure half way that
// leaves everything as it was, and the reversal dialog driven through its window.
#include "../devices/Pty.h"
#include "Roteiro.h"
#include "TestDb.h"
#include "devices/LeitorCodigo.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/U_PesagemDesossaDetalheEstorno.h"
#include "weighing/core/EstornoPesagem.h"
#include "weighing/core/RegistroPesagem.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSerialPort>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace
{

// Order under test. The plant also holds order 501, so a weighing registered there is the foreign
// one that a reversal on 500 must leave alone. The station test does not use this number and takes
// an order from the board instead.
constexpr int kOrdem = 500;
using EstornoPesagem::LeituraEstorno;
using EstornoPesagem::TEtiqueta;
using EstornoPesagem::ULTIMA_PESAGEM;

// Answers every question as told and records questions and refusals.
class Avisos : public AvisosEstorno
{
public:
    // Answers are used up front to back, one per question. The default empty list suits a test in
    // which no Yes is expected.
    explicit Avisos(QList<bool> respostas = {}) : respostas_(std::move(respostas)) {}
    bool pergunta(const QString& texto) override
    {
        // The text is recorded before the answer is chosen, so a question nobody scripted still
        // shows up in perguntas. The empty check is needed because takeFirst requires an element;
        // with the list used up the answer is No, and the flow under test is declined.
        perguntas << texto;
        return respostas_.isEmpty() ? false : respostas_.takeFirst();
    }
    void recusa(const QString& texto, int fonte) override
    {
        // recusas and fontes grow together: entry i of one belongs to entry i of the other. The
        // hook-rack test compares both lists.
        recusas << texto;
        fontes << fonte;
    }
    QStringList perguntas, recusas;
    QList<int> fontes;

private:
    QList<bool> respostas_;
};

// A plant of company 1 with a cut (101), a product quartered automatically (102), boxes 7001-7004 in stock,
// a barcode layout of 20 characters (box number at 5, 8 digits; factory code at 13, 3 digits) and helpers that
// leave a weighing as the registration does: the weighing row, its box cancelled, its stock movement.
class Planta
{
public:
    // The connection name is a parameter so that one test can hold two plants at once; the
    // hook-rack test opens its second as "Estorno2" while the first is still alive.
    explicit Planta(const QString& backend, const QString& conexao = QStringLiteral("Estorno"))
        : fresh_(backend), db_(conexao)
    {
        db_.open(fresh_.url());
        // Rows that others name come before them, for example material 1 before product 101 and
        // barcode layout 1 before its items. Keep that order when adding rows. Boxes 7001 to 7004
        // differ in weight (20.5, 21, 22, 23), so a test that got the wrong box also sees the
        // wrong weight.
        for (const char* sql : {
                 "INSERT INTO VALTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO')",
                 "INSERT INTO VALTA.CONFIG_VALTA (ID_CONFIG, GERAR_ESTOQUE_ABATE) VALUES (1, 'X')",
                 "INSERT INTO VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_EMPRESA, IMPRIME_EMPRESA) VALUES (1, 0)",
                 "INSERT INTO VALTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (10, 1, "
                 "'PRODUCAO')",
                 "INSERT INTO VALTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_ALMOXARIFADO) VALUES (1, "
                 "'CARNE', 10), (2, 'QUARTO', 10)",
                 "INSERT INTO VALTA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, TIPO_MOV_QUARTEIO_ENTRADA, "
                 "ESPECIE_RELACIONADA_QUARTEIO) VALUES (1, 1, 7, 'QUA')",
                 "INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, "
                 "ID_TABELA_PCP) VALUES (500, 1, 1, 50), (501, 1, 1, 50)",
                 "INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
                 "VALUES (101, '101', 'ALCATRA', 1), (102, '102', 'TRASEIRO', 2)",
                 "INSERT INTO VALTA_PCP.REGRA_QUARTEIO_AUTOMATICO (SEQUENCIAL_PRODUTO, QUARTEIO_AUTOMATICO) VALUES "
                 "(102, 1)",
                 "INSERT INTO VALTA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE) VALUES (4, 1, "
                 "42)",
                 "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
                 "TARA_TOTAL, QUANTIDADE, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, ID_PARAMETRO_LOTE, ID_LINHA_PRODUCAO, "
                 "CODIGO_ALMOXARIFADO, DATA_PRODUCAO) VALUES (7001, '00007001', 101, 20.5, 0.5, 1, 3, 9, 4, 3, 10, "
                 "'2026-12-14 00:00:00'), (7002, '00007002', 101, 21, 0.5, 1, 3, 9, 4, 3, 10, '2026-12-14 "
                 "00:00:00'), (7003, '00007003', 101, 22, 0.5, 1, 3, 9, 4, 3, 10, '2026-12-14 00:00:00'), (7004, "
                 "'00007004', 101, 23, 0.5, 1, 3, 9, 4, 3, 10, '2026-12-14 00:00:00')",
                 "INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, DESCRICAO, "
                 "CAMPO_CHAVE) VALUES (1, 'CAIXA', 20), (2, 'CARCACA', 16)",
                 "INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                 "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (1, 1, "
                 "'NUMERO_CAIXA', 5, 8), (2, 1, 'CODIGO_FABRICA', 13, 3), (3, 2, 'ID_REGISTRO_ABATE', 2, 13)",
             })
            exec(QString::fromUtf8(sql));
    }
    Database& db() { return db_; }
    QString url() const { return fresh_.url(); }
    void exec(const QString& sql) { Query(db_, sql).exec(); }
    // Gives the first column of the first row. A null result is how existePesagem recognises that
    // there is no such row.
    QVariant valor(const QString& sql)
    {
        Query q(db_, sql);
        return q.scalar();
    }
    // A weighing as the registration leaves it: the row, its box consumed and the box's stock movement.
    void registrada(int id, int numero, int lote, const QString& etiqueta, const QString& forma = QStringLiteral("L"),
                    int ordem = kOrdem)
    {
        // The row already names its stock movement in SQ_CONTA_CORRENTE_SAIDA, although that
        // movement is inserted last. Its number is ten times the weighing's: weighing 2 gets
        // movement 20. Ids must therefore be unique across orders within one plant, and the weight
        // is the same 12.345 for each weighing.
        Query(db_, QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, "
                                  "ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, FORMA_ENTRADA, ID_LOTE_ENTRADA, "
                                  "ETIQUETA_RASTREABILIDADE, SQ_CONTA_CORRENTE_SAIDA) VALUES (:ID, :NUMERO, 12.345, "
                                  ":ORDEM, 101, :FORMA, :LOTE, :ETIQUETA, :MOV)"))
            .bind(QStringLiteral("ID"), id)
            .bind(QStringLiteral("NUMERO"), numero)
            .bind(QStringLiteral("ORDEM"), ordem)
            .bind(QStringLiteral("FORMA"), forma)
            .bind(QStringLiteral("LOTE"), lote)
            .bind(QStringLiteral("ETIQUETA"), etiqueta)
            .bind(QStringLiteral("MOV"), id * 10)
            .exec();
        // Sets the three cancellation columns that caixaRestaurada looks at, so that check is
        // false until a reversal has undone all of them. The box must exist already: an UPDATE
        // that matches no row raises no error, and the weighing would point at nothing.
        Query(db_, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET CANCELADO = 1, DATA_CANCELAMENTO = "
                                  "'2026-12-15 00:00:00', USUARIO_CANCELAMENTO = 'OPERADOR' WHERE ID_LOTE_ENTRADA = "
                                  ":LOTE"))
            .bind(QStringLiteral("LOTE"), lote)
            .exec();
        // The movement names both the box and the weighing. For weighing 2 on box 7002 the
        // movimentos helper shows it as "7002/S/2".
        Query(db_, QStringLiteral("INSERT INTO VALTA_VEN.CONTA_CORRENTE_PRODUTO (ID_CONTA_CORRENTE_PRODUTO, "
                                  "ID_LOTE_ENTRADA, QUANTIDADE, OPERACAO, ID_PESAGEM_DESOSSA) VALUES (:MOV, :LOTE, "
                                  "12.345, 'S', :ID)"))
            .bind(QStringLiteral("MOV"), id * 10)
            .bind(QStringLiteral("LOTE"), lote)
            .bind(QStringLiteral("ID"), id)
            .exec();
    }
    void naGancheira(int gancheira, const QList<int>& lotes)
    {
        // The rack row is written first, then each box is linked to it. With an empty list the
        // rack exists without boxes, which the dialog test uses.
        exec(QStringLiteral("INSERT INTO VALTA_PCP.GANCHEIRA (ID_GANCHEIRA, DATA_CRIACAO, USUARIO_CRIACAO) VALUES "
                            "(%1, '2026-12-15 06:00:00', 'OPERADOR')")
                 .arg(gancheira));
        for (int l : lotes)
            exec(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET ID_GANCHEIRA = %1 WHERE ID_LOTE_ENTRADA = %2")
                     .arg(gancheira)
                     .arg(l));
    }
    // The stock and weighing tables, one text per row, sorted.
    QStringList retrato()
    {
        QStringList linhas;
        // Only these five tables are compared. A change to any other table goes unnoticed by the
        // tests that compare two snapshots, so a new table touched by the reversal has to be added
        // here.
        for (const char* tabela :
             {"VALTA_PCP.LOTE_ENTRADA", "VALTA_PEC.PESAGEM_DESOSSA", "VALTA_VEN.CONTA_CORRENTE_PRODUTO",
              "VALTA_PCP.QUARTEIO", "VALTA_PCP.QUARTEIO_AUTOMATICO_GERADO"}) {
            Query q(db_, QStringLiteral("SELECT * FROM ") + QLatin1String(tabela));
            q.exec();
            while (q.next()) {
                QStringList valores{QLatin1String(tabela)};
                // Field names are put in upper case because database engines differ in the case
                // they report. A NULL and an empty text both print as nothing after the equals
                // sign, so this snapshot cannot tell them apart; tests that care ask isNull
                // themselves.
                for (int i = 0; i < q.record().count(); ++i)
                    valores << q.record().fieldName(i).toUpper() + QLatin1Char('=') + q.value(i).toString();
                linhas << valores.join(QLatin1Char('|'));
            }
        }
        // The SELECT has no ORDER BY, so the engine may return rows in another order after an
        // update. Sorting makes two snapshots comparable as lists. The table name at the start of
        // each line also groups the rows, and the round-trip test matches on it.
        linhas.sort();
        return linhas;
    }
    // What the reversal must leave of a box: back in stock, no cancellation.
    bool caixaRestaurada(int lote)
    {
        // Also true for a box that was never consumed, so it proves a reversal only where the box
        // was cancelled beforehand, as registrada does. A box id that does not exist counts 0 and
        // gives false.
        return valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = %1 AND "
                                    "CANCELADO = 0 AND DATA_CANCELAMENTO IS NULL AND USUARIO_CANCELAMENTO IS NULL")
                         .arg(lote))
                   .toInt() == 1;
    }
    bool existePesagem(int id)
    {
        return !valor(QStringLiteral("SELECT ID_PESAGEM_DESOSSA FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                     "ID_PESAGEM_DESOSSA = %1")
                          .arg(id))
                    .isNull();
    }
    QStringList movimentos()
    {
        // A movement without a weighing becomes -1 here and an empty text below, so the composite
        // box's entry reads "7002/E/". Ordering by movement id makes the result stable: movements
        // made by registrada come out in the order of their weighing ids.
        Query q(db_, QStringLiteral("SELECT ID_LOTE_ENTRADA, OPERACAO, CASE WHEN ID_PESAGEM_DESOSSA IS NULL THEN -1 "
                                    "ELSE ID_PESAGEM_DESOSSA END FROM VALTA_VEN.CONTA_CORRENTE_PRODUTO ORDER BY "
                                    "ID_CONTA_CORRENTE_PRODUTO"));
        q.exec();
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString() + QLatin1Char('/') +
                     (q.value(2).toInt() < 0 ? QString() : q.value(2).toString());
        return r;
    }

private:
    // Members are built in this order and destroyed in reverse: the database has to exist before
    // the constructor opens db_ on its address, and the connection object goes before the database
    // it was opened on.
    TestDb::Fresh fresh_;
    Database db_;
};

// The user differs from the 'OPERADOR' written by the registrations, so a test can tell a mark
// left by the reversal from one left by the weighing. versao reaches the core as the stock-control
// version; only the automatic-quarter test passes another value than 1.
EstornoPesagem::Contexto contexto(int versao = 1)
{
    EstornoPesagem::Contexto c;
    c.codigoEmpresa = 1;
    c.empresaSessao = 1;
    c.usuario = QStringLiteral("SUPERVISOR");
    c.versaoControleEstoque = versao;
    return c;
}

// The station's routine as the windows call it: the core's unit of work, then the record cleared.
std::function<void(const TEtiqueta&)> estornaCom(Planta& p, TEtiqueta& etiqueta, QStringList* produtos = nullptr,
                                                 int versao = 1)
{
    // The plant and the record are captured by reference and produtos as a plain pointer, so the
    // returned function must not outlive them. Tests often pass the captured record itself as e,
    // which makes e and etiqueta the same object.
    return [&p, &etiqueta, produtos, versao](const TEtiqueta& e) {
        // An exception from the core leaves this function at once, so the record is cleared only
        // after a reversal call that returned normally.
        const auto r = EstornoPesagem::estornarEtiquetas(p.db(), e, contexto(versao));
        if (produtos && !r.codigoProdutoQuarteio.isEmpty())
            *produtos << r.codigoProdutoQuarteio;
        // Must stay last: where e and etiqueta are the same object, clearing earlier would wipe
        // the ids and the confirmation that the reversal reads.
        LimparEtiqueta(etiqueta);
    };
}

// The registration of a station on order 500 in mode Balança (box remembered) or Leitor (label read).
PedidoRegistro pedido(QChar forma, const QString& etiqueta, int lote)
{
    // These fields are common to every kind of registration. Callers then override single ones, as
    // the round trip does for the quarter (product 102) and for the hook rack (mode 'A').
    PedidoRegistro p;
    p.codigoEmpresa = 1;
    p.usuario = QStringLiteral("OPERADOR");
    p.nomeTerminal = QStringLiteral("DESOSSA01");
    p.idOrdemProducao = kOrdem;
    p.idTabelaPcp = 50;
    p.idLinhaProducao = 3;
    p.codigoAlmoxarifadoProducao = 10;
    p.idEnderecoAlmoxarifadoLinha = 31;
    p.operacaoOrdem = QStringLiteral("N");
    p.dataProducao = QDate(2026, 12, 15);
    p.formaEntrada = forma;
    p.codigoProduto = QStringLiteral("101");
    p.sequencialProduto = 101;
    // In mode Balança the box arrives only as the remembered one. Returning here leaves the label,
    // idLoteEntrada and the box number read at their defaults.
    if (forma == u'B') {
        p.idLoteEntradaLembrado = lote;
        return p;
    }
    p.etiquetaRastreabilidade = etiqueta;
    p.idLoteEntrada = lote;
    // Cuts the carcass label by position: in "R000000000012321" the 13 digits after the R give
    // record 123 and the next digit gives banda 2. The quarter tests depend on that pair. The last
    // digit is not read; tipoPeca is fixed at 1. A box label such as "00007003" skips this block.
    if (etiqueta.startsWith(QLatin1Char('R'))) {
        p.idRegistroAbate = etiqueta.mid(1, 13).toInt();
        p.banda = etiqueta.mid(14, 1).toInt();
        p.tipoPeca = 1;
    }
    p.numeroCaixaLido = etiqueta;
    return p;
}

// Runs on the module's own connection and not on a Planta's, so it needs a ModuleSession that is
// already open. Estacao opens one in its initialiser list, before its body makes the first call.
void executa(const QString& sql)
{
    Query(Database::dataBase(), sql).exec();
}

QVariant valorModulo(const QString& sql)
{
    Query q(Database::dataBase(), sql);
    return q.scalar();
}

// The demo plant as the module runs it, with a TCP scale that accepts the station and a serial reader on a
// pseudo-terminal as COM2; the board on the day's orders.
struct Estacao {
    explicit Estacao(const QString& url, const QString& leitor)
        : s(url, {QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")})
    {
        // No port is given, so the system picks a free one. Listening has to come before the
        // UPDATE below, which writes serverPort into the scale's parameters; otherwise there would
        // be no port to write.
        balanca.listen(QHostAddress::LocalHost);
        QObject::connect(&balanca, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, hence the loop. The sockets
            // belong to the server and so stay open as long as the station exists.
            while (balanca.hasPendingConnections())
                balanca.nextPendingConnection()->setParent(&balanca);
        });
        executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = %1 WHERE COMUNICACAO = 'I'")
                    .arg(balanca.serverPort()));
        // COM2 is only a name in the parameters. The mapeiaPorta call below ties it to the
        // pseudo-terminal's path, and both must be in place before the windows are created and
        // look for a reader.
        executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = 'S', PORTA_LEITOR = 'COM2'"));
        executa(QStringLiteral("UPDATE VALTA_PCP.LINHA_PRODUCAO SET FORMA_ENTRADA_PADRAO = 'L'"));
        mapeiaPorta(QStringLiteral("COM2"), leitor);
        // Any row the demo data has for this user is removed first, so the row inserted below,
        // with its four weighing permissions set, is the only one for that user name.
        Query(Database::dataBase(), QStringLiteral("DELETE FROM VALTA_RH.FUNCIONARIO WHERE USERNAME = :U"))
            .bind(QStringLiteral("U"), UsuarioBanco())
            .exec();
        // Next free employee id; COALESCE makes it 1 when the table is empty after the delete.
        const int id = valorModulo(QStringLiteral("SELECT COALESCE(MAX(ID_FUNCIONARIO), 0) + 1 FROM "
                                                  "VALTA_RH.FUNCIONARIO"))
                           .toInt();
        Query(Database::dataBase(),
              QStringLiteral("INSERT INTO VALTA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, "
                             "PERMITE_PESAGEM_DESOSSA_MANUAL, PERMITIR_PESAGEM_DESOSSA_AUT, PESAGEM_DESOSSA_MANUAL, "
                             "PESAGEM_DESOSSA_LEITOR) VALUES (:I, :U, 1, 1, 1, 1)"))
            .bind(QStringLiteral("I"), id)
            .bind(QStringLiteral("U"), UsuarioBanco())
            .exec();
        // The module's global pointer and board refer to the same window, but only board owns it.
        // The global is set before show, so code that runs while the window appears can already
        // use it.
        F_PesagemDesossa = new TF_PesagemDesossa();
        board.reset(F_PesagemDesossa);
        board->show();
    }
    ~Estacao()
    {
        // The station window closes before the board it was opened from. The global is then
        // cleared before the board is deleted, so nothing running during that deletion reaches a
        // half-destroyed window through it.
        estacao.reset();
        F_PesagemDesossa = nullptr;
        board.reset();
    }
    int escolheOrdemIniciada()
    {
        // Besides returning the id, this leaves the board's dataset standing on the order it
        // found. Without a started order it returns 0 with the cursor on the last row, so callers
        // must check for 0 before going on.
        Dataset* d = board->Q_PesagemDesossa;
        for (int i = 0; i < d->recordCount(); ++i) {
            d->moveTo(i);
            if (d->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString() == QLatin1String("Iniciada"))
                return d->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt();
        }
        return 0;
    }
    TF_PesagemDesossaDetalhe* abre()
    {
        // The global is set before show, as for the board. The returned pointer does not own the
        // window: it is valid until estacao is reset or abre is called again.
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>();
        F_PesagemDesossaDetalhe = estacao.get();
        estacao->show();
        return estacao.get();
    }
    // Declaration order matters at the end: the windows are declared last and go first, then the
    // session with its connection, and the scale server last, so the windows close while both
    // still exist.
    QTcpServer balanca;
    ModuleSession s;
    std::unique_ptr<TF_PesagemDesossa> board;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

} // namespace

// The slots that touch data build their own plant or station on a fresh database, so they share no
// rows and can run alone. A slot whose name ends in _data supplies the rows for the slot of the
// same name without that ending.
class TstEstorno : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test reads this as global data: every test function runs once per backend, multiplied by
    // its own rows. The three rows of ultimaPesagem thus run three times on each engine, and
    // TestDb::currentBackend tells a test which engine it is on.
    void initTestCase_data() { TestDb::addBackends(); }

    // F10: only the order's last weighing goes; its box comes back in stock and its movements go; the weighing
    // before it, its box and its movement stay. No at the question reverses nothing; an order without weighings
    // removes nothing.
    void ultimaPesagem_data()
    {
        QTest::addColumn<bool>("comPesagens");
        QTest::addColumn<bool>("resposta");
        QTest::newRow("yes") << true << true;
        QTest::newRow("no") << true << false;
        QTest::newRow("order without weighings") << false << true;
    }
    void ultimaPesagem()
    {
        QFETCH(bool, comPesagens);
        QFETCH(bool, resposta);
        Planta p(TestDb::currentBackend());
        if (comPesagens) {
            // Two weighings in the order, so that "the last" means something: number 2 on box 7002
            // has to go and number 1 on box 7001 has to stay.
            p.registrada(1, 1, 7001, QStringLiteral("00007001"));
            p.registrada(2, 2, 7002, QStringLiteral("00007002"));
        }
        // This weighing has the highest id of all but belongs to order 501. A search for the
        // newest weighing that forgot the order would take this one.
        p.registrada(3, 1, 7003, QStringLiteral("00007003"), QStringLiteral("L"), 501);
        const QStringList antes = p.retrato();
        Avisos avisos({resposta});
        TEtiqueta etiqueta;
        EstornoPesagem::estornaUltimaPesagem(p.db(), kOrdem, 0, contexto(), avisos, etiqueta, estornaCom(p, etiqueta));
        // The question is compared in all three rows, so it is asked even when the order has
        // nothing to reverse.
        QCOMPARE(avisos.perguntas, QStringList{QStringLiteral("Deseja estornar a ultima pesagem?")});
        // Both cases must leave the tables exactly as they were, and the checks below would make
        // no sense for them, hence the early return.
        if (!comPesagens || !resposta) {
            QCOMPARE(p.retrato(), antes);
            return;
        }
        QVERIFY(!p.existePesagem(2));
        QVERIFY(p.caixaRestaurada(7002));
        QVERIFY(p.existePesagem(1));
        QVERIFY(p.existePesagem(3));
        // Box 7001 is still cancelled because its weighing stays; a reversal that freed more than
        // its own box would fail here.
        QVERIFY(!p.caixaRestaurada(7001));
        QCOMPARE(p.movimentos(), (QStringList{QStringLiteral("7001/S/1"), QStringLiteral("7003/S/3")}));
        // The record is clean again after the reversal, so the confirmation cannot carry over to
        // the next label.
        QVERIFY(!etiqueta.ConfimadoEstorno);
    }

    // F10 on a box of a hook rack: asked once more, then every box of the rack is reversed.
    void ultimaPesagemGancheira()
    {
        Planta p(TestDb::currentBackend());
        p.naGancheira(900, {7001, 7002, 7003});
        p.registrada(1, 1, 7001, QStringLiteral("00007001"));
        p.registrada(2, 2, 7002, QStringLiteral("00007002"));
        p.registrada(3, 3, 7003, QStringLiteral("00007003"));
        // Box 7004 is not on the rack and its weighing belongs to order 501. It must survive both
        // passes of the loop.
        p.registrada(4, 4, 7004, QStringLiteral("00007004"), QStringLiteral("B"), 501);
        // The order of the two passes matters. The No pass changes nothing, so the Yes pass finds
        // the same three weighings; the other way round there would be nothing left to refuse.
        for (bool resposta : {false, true}) {
            // The first answer goes to the question about the last weighing and the second to the
            // one about the rack.
            Avisos avisos({true, resposta});
            TEtiqueta etiqueta;
            EstornoPesagem::estornaUltimaPesagem(p.db(), kOrdem, 0, contexto(), avisos, etiqueta,
                                                 estornaCom(p, etiqueta));
            // value(1) gives an empty text when the second question was not asked, so the
            // comparison fails cleanly instead of reading past the end of the list.
            QCOMPARE(avisos.perguntas.value(1),
                     QStringLiteral("Esta etiqueta está na gancheira 900. Serão estornadas todas as etiquetas desta "
                                    "gancheira.\nDeseja continuar?"));
            for (int id : {1, 2, 3})
                QCOMPARE(p.existePesagem(id), !resposta);
        }
        for (int lote : {7001, 7002, 7003})
            QVERIFY(p.caixaRestaurada(lote));
        QVERIFY(p.existePesagem(4));
        QCOMPARE(p.movimentos(), QStringList{QStringLiteral("7004/S/4")});
    }

    // F10 puts back the box its weighing consumed, found by the weighing's own box id: a later box that took the
    // same number stays as it is.
    void ultimaPesagemCaixaDoRegistro()
    {
        Planta p(TestDb::currentBackend());
        // Box 7009 carries the same number as 7002 but is not cancelled, and no weighing points at
        // it. A lookup by box number could pick either one.
        p.exec(QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                              "PESO, TARA_TOTAL, QUANTIDADE, CODIGO_ALMOXARIFADO) VALUES (7009, '00007002', 101, 30, "
                              "0.5, 1, 10)"));
        p.registrada(2, 1, 7002, QStringLiteral("00007002"));
        Avisos avisos({true});
        TEtiqueta etiqueta;
        EstornoPesagem::estornaUltimaPesagem(p.db(), kOrdem, 0, contexto(), avisos, etiqueta, estornaCom(p, etiqueta));
        QVERIFY(!p.existePesagem(2));
        QVERIFY(p.caixaRestaurada(7002));
        // Box 7009 was in stock from the start, so this shows that it is still uncancelled. The
        // empty movement list below shows that no entry was booked for it either.
        QVERIFY(p.caixaRestaurada(7009));
        QVERIFY(p.movimentos().isEmpty());
    }

    // A reversal deletes the weighings it owns and their movements, no other: the same box weighed in mode
    // Balança in this order and in another keeps its weighings and their movements.
    void estornoSoDoQueEhSeu()
    {
        Planta p(TestDb::currentBackend());
        // All three weighings share box 7002 and differ in mode, label and order. Only weighing 2
        // carries the carcass label read below, so deleting by box would take 1 and 3 as well.
        p.registrada(1, 1, 7002, QStringLiteral("00007002"), QStringLiteral("B"));
        p.registrada(2, 2, 7002, QStringLiteral("R000000000012321"));
        p.registrada(3, 1, 7002, QStringLiteral("00007002"), QStringLiteral("B"), 501);
        const LeituraEstorno l = EstornoPesagem::leEtiqueta(p.db(), QStringLiteral("R000000000012321"), kOrdem, 1);
        QCOMPARE(l.situacao, LeituraEstorno::Etiqueta);
        TEtiqueta etiqueta = l.etiqueta;
        etiqueta.ConfimadoEstorno = true;
        estornaCom(p, etiqueta)(etiqueta);
        QVERIFY(!p.existePesagem(2));
        QVERIFY(p.existePesagem(1) && p.existePesagem(3));
        // Movement 20 went with weighing 2; movements 10 and 30 belong to the weighings that stay.
        QCOMPARE(p.movimentos(), (QStringList{QStringLiteral("7002/S/1"), QStringLiteral("7002/S/3")}));
        // Every movement that names a weighing names one that exists.
        QCOMPARE(p.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_VEN.CONTA_CORRENTE_PRODUTO C WHERE "
                                        "C.ID_PESAGEM_DESOSSA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                                        "VALTA_PEC.PESAGEM_DESOSSA P WHERE P.ID_PESAGEM_DESOSSA = "
                                        "C.ID_PESAGEM_DESOSSA)"))
                     .toInt(),
                 0);
    }

    // The dialog's labels: a box label cut out of a longer code, a carcass label, the box number with the factory
    // code when the company prints it. Details first; the reversal only once confirmed, and only once.
    void etiqueta_data()
    {
        QTest::addColumn<QString>("lida");
        QTest::addColumn<int>("imprimeEmpresa");
        QTest::addColumn<QString>("numeroCaixa");
        // The 20 characters select the box layout, and eight digits from position 5 of
        // "999900007002XYZ00000" give "00007002". What stands before and after them is not part of
        // the number.
        QTest::newRow("box label") << "999900007002XYZ00000" << 0 << "00007002";
        // With IMPRIME_EMPRESA at 1 the three digits from position 13 are appended: "00007002" and
        // "003" give "00007002003".
        QTest::newRow("box label with factory code") << "999900007002003XY000" << 1 << "00007002003";
        QTest::newRow("carcass label") << "R000000000012321" << 0 << "00007002";
    }
    void etiqueta()
    {
        QFETCH(QString, lida);
        QFETCH(int, imprimeEmpresa);
        QFETCH(QString, numeroCaixa);
        Planta p(TestDb::currentBackend());
        p.exec(
            QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA SET IMPRIME_EMPRESA = %1").arg(imprimeEmpresa));
        // Renames the box to the number the row expects. Only the factory-code row really changes
        // it, since the other two already have "00007002".
        p.exec(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = '%1' WHERE ID_LOTE_ENTRADA = 7002")
                   .arg(numeroCaixa));
        // Weighings before and after the target, so a reversal that took the first or the last one
        // instead of the one read would be caught.
        p.registrada(1, 1, 7001, QStringLiteral("R000000000011111"));
        p.registrada(2, 2, 7002, QStringLiteral("R000000000012321"));
        p.registrada(3, 3, 7003, QStringLiteral("R000000000013331"));

        const LeituraEstorno l = EstornoPesagem::leEtiqueta(p.db(), lida, kOrdem, 1);
        QCOMPARE(l.situacao, LeituraEstorno::Etiqueta);
        QCOMPARE(l.etiqueta.idLoteEntrada, 7002);
        QCOMPARE(l.etiqueta.idPesagemDesossa, 2);
        // The record holds the label stored on the weighing, not the text that was read: a scan of
        // "9999..." still ends up with the carcass label here.
        QCOMPARE(l.etiqueta.CodigoBarras, QStringLiteral("R000000000012321"));
        QCOMPARE(l.detalhes.produto, QStringLiteral("101 - ALCATRA"));
        QCOMPARE(l.detalhes.numeroLote, QStringLiteral("42"));
        QCOMPARE(l.detalhes.numeroCaixa, numeroCaixa);
        QCOMPARE(l.detalhes.data, QDate(2026, 12, 14));
        // The box's PESO is its net weight: 21 kg plus 0.5 kg of tare gives 21.5 kg gross,
        // compared here in grams.
        QCOMPARE(l.detalhes.pesoBruto, Peso::gramas(21500));
        QCOMPARE(l.detalhes.tara, Peso::gramas(500));
        QCOMPARE(l.detalhes.pesoLiquido, Peso::gramas(21000));
        QVERIFY(!l.etiqueta.ConfimadoEstorno);
        // Without ConfimadoEstorno the core returns with executado false and changes nothing. Each
        // caller has to set the flag on its copy of the record first, as the lines below do.
        QVERIFY(!EstornoPesagem::estornarEtiquetas(p.db(), l.etiqueta, contexto()).executado);
        QVERIFY(p.existePesagem(2));

        TEtiqueta etiqueta = l.etiqueta;
        etiqueta.ConfimadoEstorno = true;
        estornaCom(p, etiqueta)(etiqueta);
        QVERIFY(!p.existePesagem(2));
        QVERIFY(p.caixaRestaurada(7002));
        QVERIFY(p.existePesagem(1) && p.existePesagem(3));
        QCOMPARE(p.movimentos(), (QStringList{QStringLiteral("7001/S/1"), QStringLiteral("7003/S/3")}));
        // A second OK finds a cleared record.
        const QStringList depois = p.retrato();
        EstornoPesagem::estornarEtiquetas(p.db(), etiqueta, contexto());
        QCOMPARE(p.retrato(), depois);
    }

    // A hook-rack label reverses each of its boxes; a box not weighed in this order stops the loop with its
    // message and the boxes before it stay reversed.
    void gancheira()
    {
        Planta p(TestDb::currentBackend());
        p.naGancheira(900, {7001, 7002, 7003});
        p.registrada(1, 1, 7001, QStringLiteral("R000000000011111"));
        p.registrada(2, 2, 7002, QStringLiteral("R000000000012221"));
        p.registrada(3, 3, 7003, QStringLiteral("R000000000013331"));
        p.registrada(4, 4, 7004, QStringLiteral("R000000000014441"));

        // The letter G marks a hook-rack label and the text after it is the rack number, here
        // "900".
        const LeituraEstorno l = EstornoPesagem::leEtiqueta(p.db(), QStringLiteral("G900"), kOrdem, 1);
        QCOMPARE(l.situacao, LeituraEstorno::Gancheira);
        QCOMPARE(l.gancheira, QStringLiteral("900"));
        QCOMPARE(l.detalhes.produto, QStringLiteral("101 - ALCATRA"));
        // Sum of the three boxes' net weights: 20.5 + 21 + 22 = 63.5 kg. The quantity below adds
        // up the same way, one per box.
        QCOMPARE(l.detalhes.pesoLiquido, Peso::gramas(63500));
        QCOMPARE(l.detalhes.quantidade, 3.0);
        // The number is filled with zeros to eleven digits and then grouped: 900 becomes
        // 00000000900 and is shown as 00.000.000-900.
        QCOMPARE(l.detalhes.numeroGancheira, QStringLiteral("00.000.000-900"));

        // No answers are scripted, so any question would get No. The reversal below still returns
        // true, which means it does not depend on a Yes; the question about the rack belongs to
        // the F10 path.
        Avisos avisos;
        TEtiqueta etiqueta;
        QVERIFY(
            EstornoPesagem::estornaGancheira(p.db(), l.gancheira, kOrdem, avisos, etiqueta, estornaCom(p, etiqueta)));
        QVERIFY(avisos.recusas.isEmpty());
        for (int id : {1, 2, 3})
            QVERIFY(!p.existePesagem(id));
        for (int lote : {7001, 7002, 7003})
            QVERIFY(p.caixaRestaurada(lote));
        QVERIFY(p.existePesagem(4));
        QVERIFY(!etiqueta.ConfimadoEstorno);

        // Box 7002 was weighed in another order: 7001 is reversed, then the loop stops.
        Planta q(TestDb::currentBackend(), QStringLiteral("Estorno2"));
        q.naGancheira(900, {7001, 7002, 7003});
        q.registrada(1, 1, 7001, QStringLiteral("R000000000011111"));
        q.registrada(2, 1, 7002, QStringLiteral("R000000000012221"), QStringLiteral("L"), 501);
        q.registrada(3, 3, 7003, QStringLiteral("R000000000013331"));
        TEtiqueta outra;
        // avisos is used again here. It was checked to hold no refusal after the first rack, so
        // the single entry expected below comes from this call.
        QVERIFY(!EstornoPesagem::estornaGancheira(q.db(), QStringLiteral("900"), kOrdem, avisos, outra,
                                                  estornaCom(q, outra)));
        QCOMPARE(avisos.recusas, QStringList{QStringLiteral("Etiqueta de Gancheira não encontrada nessa Pesagem !")});
        QCOMPARE(avisos.fontes, QList<int>{27});
        QVERIFY(!q.existePesagem(1));
        // Box 7003 was weighed in order 500 and could have been reversed, but the loop stopped at
        // 7002 before reaching it.
        QVERIFY(q.existePesagem(2) && q.existePesagem(3));
    }

    // Each refusal of a label read in the dialog, and the texts that are ignored.
    void recusas_data()
    {
        QTest::addColumn<QString>("lida");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("mensagem");
        // Seven characters match none of the layouts, whose lengths are 20 and 16 from the plant
        // and 10 and 3 from the test.
        QTest::newRow("no layout for the length") << "0000700" << int(LeituraEstorno::Ignorada) << "";
        // The layout for 10 characters wants eight digits from position 5, but only six are left
        // ("000070"). A number cut short is ignored without a message.
        QTest::newRow("box cut short") << "9999000070" << int(LeituraEstorno::Ignorada) << "";
        // Here the layout starts at position 5 of a code with three characters, so nothing can be
        // cut out at all. Unlike the short number above, this one is refused with a message.
        QTest::newRow("box position outside the code")
            << "999" << int(LeituraEstorno::Recusada) << "Código de barra inválido !";
        QTest::newRow("box of a hook rack") << "999900007001XYZ00000" << int(LeituraEstorno::Recusada)
                                            << "A Etiqueta lida pertence à Gancheira 900.\nPara estornar informe a "
                                               "etiqueta da Gancheira!";
        // Box 7004 does have a weighing, but in order 501. For order 500 that counts as not found.
        QTest::newRow("box not weighed in the order")
            << "999900007004XYZ00000" << int(LeituraEstorno::Recusada) << "Etiqueta não Encontrada !";
        QTest::newRow("carcass not weighed")
            << "R000000000099991" << int(LeituraEstorno::Recusada) << "Etiqueta não Encontrada !";
        QTest::newRow("unknown hook rack") << "G901" << int(LeituraEstorno::Recusada) << "Etiqueta não Encontrada !";
        QTest::newRow("hook-rack number not a number")
            << "GABC" << int(LeituraEstorno::Recusada) << "Etiqueta não Encontrada !";
    }
    void recusas()
    {
        QFETCH(QString, lida);
        QFETCH(int, situacao);
        QFETCH(QString, mensagem);
        Planta p(TestDb::currentBackend());
        // Lengths 10 and 3 have layouts whose box number does not fit the code.
        p.exec(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, "
                              "DESCRICAO, CAMPO_CHAVE) VALUES (3, 'CURTA', 10), (4, 'MINIMA', 3)"));
        p.exec(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                              "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (4, 3, "
                              "'NUMERO_CAIXA', 5, 8), (5, 4, 'NUMERO_CAIXA', 5, 8)"));
        // Only box 7001 hangs on the rack, so its own label is refused although it was weighed in
        // this order: the rack check comes before the reversal of a single box.
        p.naGancheira(900, {7001});
        p.registrada(1, 1, 7001, QStringLiteral("R000000000011111"));
        p.registrada(4, 1, 7004, QStringLiteral("R000000000014441"), QStringLiteral("L"), 501);
        const LeituraEstorno l = EstornoPesagem::leEtiqueta(p.db(), lida, kOrdem, 1);
        // The situation is compared as a number because the data column is declared as int. For
        // the ignored texts the expected message below is empty.
        QCOMPARE(int(l.situacao), situacao);
        QCOMPARE(l.mensagem, mensagem);
    }

    // A weighing that created an automatic quarter: the quarter is marked reversed (date, user), its generation
    // record closed, its box back in stock, and the station takes the quarter product. With stock-control
    // version 2 the quarter stays as it was.
    void quarteioAutomatico_data()
    {
        QTest::addColumn<int>("versao");
        QTest::newRow("version 1") << 1;
        QTest::newRow("version 2") << 2;
    }
    void quarteioAutomatico()
    {
        QFETCH(int, versao);
        Planta p(TestDb::currentBackend());
        // The quarter's own box, of product 102 and with origin 'QA'. It is separate from boxes
        // 7001 to 7004 and becomes the box that weighing 1 consumed.
        p.exec(QStringLiteral(
            "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, "
            "CODIGO_ALMOXARIFADO, QUARTEIO, DESOSSA, ORIGEM) VALUES (8001, '00008001', 102, 50, 1, 10, 1, 1, 'QA')"));
        // Quarter 60 is tied to record 123 and banda 2, the pair cut out of label
        // R000000000012321, and to box 8001. The generation record below repeats the same pair, so
        // all three rows describe one quarter.
        p.exec(QStringLiteral("INSERT INTO VALTA_PCP.QUARTEIO (ID_QUARTEIO, SEQUENCIAL_PRODUTO, ID_REGISTRO_ABATE, "
                              "BANDA, ORIGEM, ID_LOTE_ENTRADA) VALUES (60, 102, 123, 2, 'D', 8001)"));
        p.exec(
            QStringLiteral("INSERT INTO VALTA_PCP.QUARTEIO_AUTOMATICO_GERADO (ID_QUARTEIO_AUTOMATICO_GERADO, "
                           "ID_REGISTRO_ABATE, BANDA, ID_QUARTEIO, SEQUENCIAL_PRODUTO) VALUES (1, 123, 2, 60, 102)"));
        p.registrada(1, 1, 8001, QStringLiteral("R000000000012321"));

        const LeituraEstorno l = EstornoPesagem::leEtiqueta(p.db(), QStringLiteral("R000000000012321"), kOrdem, 1);
        QCOMPARE(l.situacao, LeituraEstorno::Etiqueta);
        QCOMPARE(l.etiqueta.idQuarteio, 60);
        TEtiqueta etiqueta = l.etiqueta;
        etiqueta.ConfimadoEstorno = true;
        QStringList produtos;
        estornaCom(p, etiqueta, &produtos, versao)(etiqueta);
        // The quarter product is handed back to the station in both versions, and weighing and box
        // are reversed in both as well. Only the marks checked below depend on the version.
        QCOMPARE(produtos, QStringList{QStringLiteral("102")});
        QVERIFY(!p.existePesagem(1));
        QVERIFY(p.caixaRestaurada(8001));
        const bool estornado = versao == 1;
        QCOMPARE(
            !p.valor(QStringLiteral("SELECT DATA_ESTORNO FROM VALTA_PCP.QUARTEIO WHERE ID_QUARTEIO = 60")).isNull(),
            estornado);
        // The user expected is the one from contexto. In version 2 the column is NULL, which reads
        // as an empty text and so equals the empty QString.
        QCOMPARE(
            p.valor(QStringLiteral("SELECT USUARIO_ESTORNO FROM VALTA_PCP.QUARTEIO WHERE ID_QUARTEIO = 60")).toString(),
            estornado ? QStringLiteral("SUPERVISOR") : QString());
        QCOMPARE(!p.valor(QStringLiteral("SELECT DATA_ESTORNO FROM VALTA_PCP.QUARTEIO_AUTOMATICO_GERADO")).isNull(),
                 estornado);
    }

    // Another company's composite box read by its box label is put back in stock with an entry movement (kept as
    // history); read by a carcass label it is not.
    void produtoComposto_data()
    {
        QTest::addColumn<QString>("codigoBarras");
        QTest::addColumn<QStringList>("movimentos");
        QTest::newRow("box label") << "00007002" << QStringList{QStringLiteral("7002/E/")};
        QTest::newRow("carcass label") << "R000000000012321" << QStringList{};
    }
    void produtoComposto()
    {
        QFETCH(QString, codigoBarras);
        QFETCH(QStringList, movimentos);
        Planta p(TestDb::currentBackend());
        // A reception item whose origin product (55) differs from its product (101). Linking box
        // 7002 to it is what makes leEtiqueta set flagProdutoComposto to 1.
        p.exec(QStringLiteral("INSERT INTO VALTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                              "SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_ORIGEM) VALUES (70, 101, 55)"));
        p.exec(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET ID_ITEM_RECEPCAO_PRODUTO = 70 WHERE ID_LOTE_ENTRADA "
                              "= 7002"));
        // The varying label is the one stored on the weighing. The text read below is the same box
        // label in both rows, so the stored label alone decides whether the entry movement is
        // booked.
        p.registrada(2, 1, 7002, codigoBarras);
        const LeituraEstorno l = EstornoPesagem::leEtiqueta(p.db(), QStringLiteral("999900007002XYZ00000"), kOrdem, 1);
        QCOMPARE(l.situacao, LeituraEstorno::Etiqueta);
        QCOMPARE(l.etiqueta.flagProdutoComposto, 1);
        TEtiqueta etiqueta = l.etiqueta;
        etiqueta.ConfimadoEstorno = true;
        estornaCom(p, etiqueta)(etiqueta);
        QVERIFY(p.caixaRestaurada(7002));
        // The exit movement 20 is gone in both rows. The entry, where there is one, names no
        // weighing and therefore ends in an empty part.
        QCOMPARE(p.movimentos(), movimentos);
        if (!movimentos.isEmpty()) {
            // The entry is the only movement left, so the query needs no condition. Its quantity
            // is the box's net weight of 21, not the 12.345 of the weighing, and its type 3 is the
            // box's own.
            QCOMPARE(p.valor(QStringLiteral("SELECT QUANTIDADE FROM VALTA_VEN.CONTA_CORRENTE_PRODUTO")).toDouble(),
                     21.0);
            QCOMPARE(p.valor(QStringLiteral("SELECT TIPO_MOVIMENTO FROM VALTA_VEN.CONTA_CORRENTE_PRODUTO")).toInt(), 3);
        }
    }

    // A failure inside the unit of work (a table gone half way, a carcass label whose record is not a number)
    // leaves every table as it was.
    void falhaNaoAplicaNada_data()
    {
        QTest::addColumn<QString>("codigoBarras");
        QTest::addColumn<QString>("sabotagem");
        QTest::newRow("table gone after the deletes") << "R000000000012321"
                                                      << "DROP TABLE VALTA.CONFIG_VALTA";
        // The 13 characters after the R are "00000000001X3", which do not convert to a number.
        // Reading the label still succeeds, because the weighing stores the same text; the failure
        // comes only in the reversal.
        QTest::newRow("carcass record not a number") << "R00000000001X321"
                                                     << "";
    }
    void falhaNaoAplicaNada()
    {
        QFETCH(QString, codigoBarras);
        QFETCH(QString, sabotagem);
        Planta p(TestDb::currentBackend());
        // An open quarter on box 7002, so the last check can show that the failed reversal left no
        // date on it.
        p.exec(QStringLiteral("INSERT INTO VALTA_PCP.QUARTEIO (ID_QUARTEIO, SEQUENCIAL_PRODUTO, ID_REGISTRO_ABATE, "
                              "BANDA, ORIGEM, ID_LOTE_ENTRADA) VALUES (60, 102, 123, 2, 'D', 7002)"));
        p.registrada(1, 1, 7001, QStringLiteral("R000000000011111"));
        p.registrada(2, 2, 7002, codigoBarras);
        const LeituraEstorno l = EstornoPesagem::leEtiqueta(p.db(), codigoBarras, kOrdem, 1);
        QCOMPARE(l.situacao, LeituraEstorno::Etiqueta);
        TEtiqueta etiqueta = l.etiqueta;
        etiqueta.codigoProduto = QStringLiteral("102"); // quartered automatically
        etiqueta.ConfimadoEstorno = true;
        // The table is dropped after the label was read, so the reading succeeds and only the unit
        // of work fails. It is not among the tables in the snapshot, which is taken just after.
        if (!sabotagem.isEmpty())
            p.exec(sabotagem);
        const QStringList antes = p.retrato();
        QVERIFY_THROWS_EXCEPTION(Erro, EstornoPesagem::estornarEtiquetas(p.db(), etiqueta, contexto()));
        // The core must have closed its own transaction by now. One left open would also colour
        // the snapshot below, which reads on the same connection.
        QVERIFY(!p.db().inTransaction());
        QCOMPARE(p.retrato(), antes);
        QVERIFY(p.existePesagem(2));
        QVERIFY(!p.caixaRestaurada(7002));
        QCOMPARE(p.movimentos(), (QStringList{QStringLiteral("7001/S/1"), QStringLiteral("7002/S/2")}));
        QVERIFY(p.valor(QStringLiteral("SELECT DATA_ESTORNO FROM VALTA_PCP.QUARTEIO")).isNull());
    }

    // At the station: F10 reverses the last weighing and the weighing number, grid and totals follow; Alt+F10
    // closes the station's reader, the dialog reads a label on its own port (CR LF), OK reverses it, the dialog's
    // port settings land in PORT.INI and the station's reader is open again.
    void naEstacao()
    {
        QTemporaryDir tmp;
        // Set before any window exists, so the port settings written during the test land in this
        // directory. PORT.INI is looked for there at the end.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        isolaPortas();
        // Declared before the station, so the pseudo-terminal outlives the windows that have its
        // port open.
        Pty leitor;
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url(), leitor.caminho());
        const int ordem = e.escolheOrdemIniciada();
        QVERIFY(ordem > 0);
        const int produto =
            valorModulo(QStringLiteral("SELECT MIN(SEQUENCIAL_PRODUTO) FROM VALTA_VEN.PRODUTO")).toInt();
        // Highest weighing number the order already has, or 0. The two weighings below become
        // numero + 1 and numero + 2, so F10 must pick the second.
        const int numero =
            valorModulo(QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                       "ID_ORDEM_PRODUCAO = %1")
                            .arg(ordem))
                .toInt();
        executa(QStringLiteral("INSERT INTO VALTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (1, 'CARNE')"));
        executa(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET CODIGO_MATERIAL = 1"));
        executa(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, DESCRICAO, "
                               "CAMPO_CHAVE) VALUES (901, 'CAIXA', 8)"));
        // The box number starts at position 1 and fills the whole code of eight characters, so the
        // reader can send "00009001" as it is.
        executa(
            QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                           "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (901, 901, "
                           "'NUMERO_CAIXA', 1, 8)"));
        // For i = 1 this makes box 9001 with number "00009001", already cancelled, and weighing
        // 90001 with that same label. No stock movements are inserted, so this test checks
        // weighings and boxes only.
        for (int i : {1, 2}) {
            executa(QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                   "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, CODIGO_ALMOXARIFADO, CANCELADO, "
                                   "DATA_CANCELAMENTO, USUARIO_CANCELAMENTO) VALUES (%1, '0000%1', %2, 10, 1, 10, 1, "
                                   "'2026-12-15 00:00:00', 'OPERADOR')")
                        .arg(9000 + i)
                        .arg(produto));
            executa(QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, "
                                   "ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, FORMA_ENTRADA, ID_LOTE_ENTRADA, "
                                   "ETIQUETA_RASTREABILIDADE, DATA_MOVIMENTO) VALUES (%1, %2, 10, %3, %4, 'L', %5, "
                                   "'0000%5', CURRENT_TIMESTAMP)")
                        .arg(90000 + i)
                        .arg(numero + i)
                        .arg(ordem)
                        .arg(produto)
                        .arg(9000 + i));
        }
        TF_PesagemDesossaDetalhe* t = e.abre();
        Avisos avisos({true});
        t->avisosEstorno = &avisos;
        // The station shows the next number, padded to four digits: two weighings were added, so
        // an order that had none would show "0003".
        QCOMPARE(t->edtNumeroCarcaca->text(), QStringLiteral("%1").arg(numero + 3, 4, 10, QLatin1Char('0')));
        const int linhas = t->Q_Principal->recordCount();
        QVERIFY(t->LeitorEtiqueta->aberto());

        // The key goes to the widget with the focus, as a real key press would, or to the window
        // itself when nothing has the focus.
        QTest::keyClick(t->focusWidget() ? t->focusWidget() : static_cast<QWidget*>(t), Qt::Key_F10);
        QCOMPARE(avisos.perguntas, QStringList{QStringLiteral("Deseja estornar a ultima pesagem?")});
        QCOMPARE(t->SpeedButton10->text(), QStringLiteral("F1-&Abrir"));
        QVERIFY(valorModulo(QStringLiteral("SELECT NUMERO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_PESAGEM_DESOSSA = "
                                           "90002"))
                    .isNull());
        QCOMPARE(valorModulo(QStringLiteral("SELECT CANCELADO FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = "
                                            "9002"))
                     .toInt(),
                 0);
        // With the second weighing gone its number is free again, so the next one drops from
        // numero + 3 to numero + 2, and the grid loses one row.
        QCOMPARE(t->edtNumeroCarcaca->text(), QStringLiteral("%1").arg(numero + 2, 4, 10, QLatin1Char('0')));
        QCOMPARE(t->Q_Principal->recordCount(), linhas - 1);
        QVERIFY(!t->Etiqueta.ConfimadoEstorno);

        Roteiro r;
        // The steps below run inside lambdas, where a failing QVERIFY leaves only the lambda and
        // not the test. These variables carry what was seen out to the checks after the dialog has
        // closed.
        bool leitorFechado = false, configurou = false;
        QString detalhe;
        // The dialog's class is named twice because the port set-up opens in between: the first
        // step asks for the set-up, the second closes it, and the third goes on in the dialog.
        r.quando("TF_PesagemDesossaDetalheEstorno",
                 [&](QWidget* w) {
                     auto* d = static_cast<TF_PesagemDesossaDetalheEstorno*>(w);
                     leitorFechado = !t->LeitorEtiqueta->aberto();
                     QVERIFY(d->ComPort3->isOpen());
                     QVERIFY(d->chkLeitor->isChecked());
                     QVERIFY(d->edtEtiqueta->isReadOnly());
                     // The pop-up's "Configurar" opens the reader port's set-up, as F8 does.
                     QVERIFY(d->Configurar1->isVisible());
                     // Triggered through the event loop so that this step returns first. Called
                     // directly, the set-up window would open inside the step, and the script
                     // could not move on to the step that closes it.
                     QTimer::singleShot(0, d->Configurar1, &QAction::trigger);
                 })
            .quando("DialogoPortaSerial",
                    [&](QWidget* w) {
                        configurou = true;
                        static_cast<QDialog*>(w)->reject();
                    })
            .quando("TF_PesagemDesossaDetalheEstorno", [&](QWidget* w) {
                auto* d = static_cast<TF_PesagemDesossaDetalheEstorno*>(w);
                QVERIFY(d->ComPort3->isOpen());
                leitor.escrever("00009001\r\n");
                // The bytes arrive through the event loop some time after the write, so the test
                // waits until OK is enabled. The box number is read before the click because the
                // click ends the dialog.
                QTRY_VERIFY(d->SpeedButton2->isEnabled());
                detalhe = d->lblNumeroCaixa->text();
                d->SpeedButton2->click();
            });
        // The script must be complete before this line, since the dialog opens and is worked
        // through while the key press is being handled. The checks that follow expect all of it to
        // be over.
        QTest::keyClick(t->focusWidget() ? t->focusWidget() : static_cast<QWidget*>(t), Qt::Key_F10, Qt::AltModifier);
        QVERIFY(r.terminou());
        QVERIFY(leitorFechado);
        QVERIFY(configurou);
        QCOMPARE(detalhe, QStringLiteral("00009001"));
        QVERIFY(valorModulo(QStringLiteral("SELECT NUMERO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_PESAGEM_DESOSSA = "
                                           "90001"))
                    .isNull());
        QCOMPARE(valorModulo(QStringLiteral("SELECT CANCELADO FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = "
                                            "9001"))
                     .toInt(),
                 0);
        // Both added weighings are reversed, so the next number is back at numero + 1, the one the
        // order would have given before the test.
        QCOMPARE(t->edtNumeroCarcaca->text(), QStringLiteral("%1").arg(numero + 1, 4, 10, QLatin1Char('0')));
        QVERIFY(t->LeitorEtiqueta->aberto());
        QSettings ini(PastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
        QVERIFY(ini.childGroups().contains(QStringLiteral("ComPort3")));
        // The window holds a pointer to avisos, which is declared later than the station and so
        // destroyed earlier. Closing the window here keeps it from outliving the object it points
        // at.
        e.estacao.reset();
        isolaPortas();
    }

    // Weighings of mixed kinds registered as the confirmation does, then reversed one by one (F10, and the quarter
    // by its label): the stock tables are back as they were, apart from what the reversal keeps as history (the
    // reversed quarter with its box, and the entry movement of the composite box).
    void idaEVolta()
    {
        Planta p(TestDb::currentBackend());
        // Turns box 7003 into a composite one, as in the composite test, so that its reversal
        // books an entry.
        p.exec(QStringLiteral("INSERT INTO VALTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                              "SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_ORIGEM) VALUES (70, 101, 55)"));
        p.exec(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET ID_ITEM_RECEPCAO_PRODUTO = 70 WHERE ID_LOTE_ENTRADA "
                              "= 7003"));
        // A fifth box for the rack. Its tare is 0.75 while the others have 0.5, so a tare that was
        // not put back exactly would show in the final comparison.
        p.exec(QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                              "PESO, TARA_TOTAL, QUANTIDADE, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, ID_PARAMETRO_LOTE, "
                              "ID_LINHA_PRODUCAO, CODIGO_ALMOXARIFADO, DATA_PRODUCAO) VALUES (7005, '00007005', 101, "
                              "24, 0.75, 1, 3, 9, 4, 3, 10, '2026-12-14 00:00:00')"));
        p.naGancheira(900, {7004, 7005});
        // The baseline has no weighings and no movements, and each box still has its original
        // tare. The end of the test compares against it.
        const QStringList antes = p.retrato();

        // registraPecas works inside the caller's transaction, so each registration is opened and
        // committed here. One weight of 12.345 kg means one piece and therefore one id.
        auto registra = [&](const PedidoRegistro& pedido) {
            p.db().startTransaction();
            const ResultadoRegistro r = RegistroPesagem::registraPecas(p.db(), pedido, {Peso::gramas(12345)});
            p.db().commit();
            QCOMPARE(r.idsPesagem.size(), std::size_t(1));
        };
        registra(pedido(u'B', QString(), 7001));
        registra(pedido(u'L', QStringLiteral("R000000000011111"), 7002));
        // No box is given for this one. The rule row for product 102 makes the registration create
        // the quarter and its box, which explains the 'QA' box seen at the end.
        PedidoRegistro quarteio = pedido(u'L', QStringLiteral("R000000000012321"), 0);
        quarteio.codigoProduto = QStringLiteral("102");
        quarteio.sequencialProduto = 102;
        quarteio.idTabelaPcpTendal = 60;
        registra(quarteio);
        PedidoRegistro composto = pedido(u'L', QStringLiteral("00007003"), 7003);
        CaixaComposta c;
        c.idLoteEntrada = 7003;
        c.especieMovimento = 9;
        c.tipoMovimento = 3;
        c.numeroCaixa = QStringLiteral("00007003");
        c.peso = QStringLiteral("22");
        c.idParametroLote = 4;
        c.quantidade = 1;
        c.idLinhaProducao = 3;
        c.codigoAlmoxarifado = 10;
        composto.composto = c;
        registra(composto);
        // A hook rack of two box labels with a 3.0 kg rack tare: each box gets 1.5 kg as its total tare.
        PedidoRegistro gancheira = pedido(u'L', QStringLiteral("00007004"), 7004);
        gancheira.formaEntrada = u'A';
        gancheira.taraGancheira = Peso::gramas(3000);
        // i = 1 gives label "00007004" on box 7004, and i = 2 gives "00007005" on box 7005. The
        // two weights passed below belong to these entries in turn.
        for (int i : {1, 2}) {
            EtiquetaGancheira e;
            e.idEtiqueta = i;
            e.idOrdemProducao = kOrdem;
            e.sequencialProduto = 101;
            e.codigoBarras = QStringLiteral("0000700%1").arg(3 + i);
            e.idLoteEntrada = 7003 + i;
            gancheira.gancheira.push_back(e);
        }
        p.db().startTransaction();
        QCOMPARE(RegistroPesagem::registraPecas(p.db(), gancheira, {Peso::gramas(10000), Peso::gramas(11000)})
                     .idsPesagem.size(),
                 std::size_t(2));
        p.db().commit();
        // Four single registrations (remembered box, carcass, quarter, composite) and two from the
        // rack.
        QCOMPARE(p.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA")).toInt(), 6);
        // The registration replaced the box's own 0.75 by its share of the rack tare, 3.0 / 2 =
        // 1.5. The reversal therefore has to restore the old tare too, since the snapshot compares
        // every column of the box.
        QCOMPARE(p.valor(QStringLiteral("SELECT TARA_TOTAL FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 7005"))
                     .toDouble(),
                 1.5);
        QVERIFY(p.retrato() != antes);

        TEtiqueta etiqueta;
        // The default of one Yes fits a box that is not on a rack. The rack needs two, one for the
        // last weighing and one for the rack.
        auto f10 = [&](QList<bool> respostas = {true}) {
            Avisos sim(respostas);
            EstornoPesagem::estornaUltimaPesagem(p.db(), kOrdem, 0, contexto(), sim, etiqueta, estornaCom(p, etiqueta));
        };
        // The weighings are undone from the newest to the oldest, because F10 takes the order's
        // last one each time: first the two of the rack, then the composite box.
        f10({true, true}); // every box of the hook rack
        f10();             // the composite box
        const LeituraEstorno l = EstornoPesagem::leEtiqueta(p.db(), QStringLiteral("R000000000012321"), kOrdem, 1);
        QCOMPARE(l.situacao, LeituraEstorno::Etiqueta);
        etiqueta = l.etiqueta;
        etiqueta.ConfimadoEstorno = true;
        estornaCom(p, etiqueta)(etiqueta);
        // These two calls undo the oldest weighings, first the carcass label on box 7002 and then
        // the remembered box 7001.
        f10();
        f10();
        QCOMPARE(p.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA")).toInt(), 0);

        // Picks the lines kept as history: both quarter tables, since the first pattern also
        // matches QUARTEIO_AUTOMATICO_GERADO, the box with origin QA, and entry movements. It
        // relies on the line format of retrato: table name first, then NAME=value parts separated
        // by bars.
        const QRegularExpression historico(
            QStringLiteral("^VALTA_PCP\\.QUARTEIO|ORIGEM=QA\\||^VALTA_VEN\\.CONTA_CORRENTE_PRODUTO.*OPERACAO=E"));
        const QStringList depois = p.retrato();
        QStringList semHistorico;
        for (const QString& linha : depois)
            if (!historico.match(linha).hasMatch())
                semHistorico << linha;
        // Both lists are sorted and dropping lines keeps the order, so they can be compared
        // directly. Any column the reversal failed to put back on boxes 7001 to 7005 shows up
        // here.
        QCOMPARE(semHistorico, antes);
        QCOMPARE(p.movimentos(), QStringList{QStringLiteral("7003/E/")});
        // The quarter rows stay in the tables, but each must carry a reversal date, and the
        // quarter's box below must be uncancelled. Being filtered out of the comparison does not
        // leave them unchecked.
        QVERIFY(!p.valor(QStringLiteral("SELECT DATA_ESTORNO FROM VALTA_PCP.QUARTEIO")).isNull());
        QVERIFY(!p.valor(QStringLiteral("SELECT DATA_ESTORNO FROM VALTA_PCP.QUARTEIO_AUTOMATICO_GERADO")).isNull());
        QCOMPARE(p.valor(QStringLiteral("SELECT CANCELADO FROM VALTA_PCP.LOTE_ENTRADA WHERE ORIGEM = 'QA'")).toInt(),
                 0);
    }

    void limparEtiqueta()
    {
        // Clearing keeps two things, the kind of reversal and the production date, and resets the
        // other fields set here. Code that reuses the record after a reversal can count on those
        // two and on the confirmation being off.
        TEtiqueta e;
        e.tipoEstorno.Estono = ULTIMA_PESAGEM;
        e.dataProducao = QDate(2026, 12, 15);
        e.CodigoBarras = QStringLiteral("R1");
        e.idLoteEntrada = 7;
        e.peso = Peso::gramas(5);
        e.codigoProduto = QStringLiteral("101");
        e.ConfimadoEstorno = true;
        LimparEtiqueta(e);
        QCOMPARE(e.tipoEstorno.Estono, ULTIMA_PESAGEM);
        QCOMPARE(e.dataProducao, QDate(2026, 12, 15));
        QVERIFY(e.CodigoBarras.isEmpty() && e.codigoProduto.isEmpty());
        QCOMPARE(e.idLoteEntrada, 0);
        QCOMPARE(e.peso, Peso());
        QVERIFY(!e.ConfimadoEstorno);
    }

    // The dialog as the operator uses it at a station without a serial reader: the label typed, Enter, the
    // details shown, F5 reverses it.
    void dialogo()
    {
        Planta p(TestDb::currentBackend());
        // The rack has no boxes. Reading its label still enables OK, which is enough for the
        // checks on etiqueta_gancheira further down.
        p.naGancheira(900, {});
        p.registrada(1, 1, 7001, QStringLiteral("R000000000011111"));
        p.registrada(2, 2, 7002, QStringLiteral("R000000000012321"));
        // The session opens the same database as the plant. The dialog works on the module's
        // connection, while the checks through p read on the plant's own.
        ModuleSession sessao(p.url(), {QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")});
        TEtiqueta etiqueta;
        Avisos avisos;
        QStringList estornos;
        TF_PesagemDesossaDetalheEstorno d;
        // The dialog works on the caller's record through this pointer, and the order and the
        // callbacks are likewise set from outside. They have to be in place before the dialog is
        // shown and a label is read.
        d.Etiqueta = &etiqueta;
        d.idOrdemProducao = kOrdem;
        d.avisos = &avisos;
        // Only notes the box number and reverses nothing. The list is still empty at the end,
        // which shows that for a single box the dialog just confirms the record and leaves the
        // reversal to its caller.
        d.estornarEtiquetas = [&](const TEtiqueta& e) { estornos << e.numeroCaixa; };
        d.show();
        // Key presses and focus changes need an active window, so the test waits for it before it
        // types.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QVERIFY(d.chkManual->isChecked());
        QVERIFY(!d.edtEtiqueta->isReadOnly());
        QVERIFY(!d.SpeedButton2->isEnabled());
        QCOMPARE(d.lblPesoBruto->text(), QStringLiteral("0.0"));

        // A label not in the order is refused and cleared.
        d.edtEtiqueta->setFocus();
        // Box 7003 exists in stock but has no weighing, so the label can be cut and is still
        // refused.
        QTest::keyClicks(d.edtEtiqueta, QStringLiteral("999900007003XYZ00000"));
        QTest::keyClick(d.edtEtiqueta, Qt::Key_Return);
        QCOMPARE(avisos.recusas, QStringList{QStringLiteral("Etiqueta não Encontrada !")});
        QVERIFY(d.edtEtiqueta->text().isEmpty());
        QVERIFY(!d.SpeedButton2->isEnabled());

        d.edtEtiqueta->setFocus();
        QTest::keyClicks(d.edtEtiqueta, QStringLiteral("999900007002XYZ00000"));
        QTest::keyClick(d.edtEtiqueta, Qt::Key_Return);
        QCOMPARE(d.lblProduto->text(), QStringLiteral("101 - ALCATRA"));
        QCOMPARE(d.lblNumeroCaixa->text(), QStringLiteral("00007002"));
        QCOMPARE(d.lblLote->text(), QStringLiteral("42"));
        QCOMPARE(d.lblDataProducao->text(), QStringLiteral("14/12/2026"));
        // The quantity 1 is padded to four digits. The weights below use a decimal comma and three
        // places, with gross as net plus tare: 21 + 0.5 = 21,500.
        QCOMPARE(d.lblQuantidade->text(), QStringLiteral("0001"));
        QCOMPARE(d.lblPesoBruto->text(), QStringLiteral("21,500"));
        QCOMPARE(d.lblTara->text(), QStringLiteral("0,500"));
        QCOMPARE(d.lblPesoLiquido->text(), QStringLiteral("21,000"));
        // Shows the text as it was typed, while the record holds the label stored on the weighing.
        QCOMPARE(d.lblEtiqueta->text(), QStringLiteral("999900007002XYZ00000"));
        QVERIFY(d.SpeedButton2->isEnabled());
        // Reading a label only fills the details. The confirmation is set when the operator
        // accepts with F5, checked further down.
        QVERIFY(!etiqueta.ConfimadoEstorno);

        auto le = [&](const QString& texto) {
            d.edtEtiqueta->setFocus();
            d.edtEtiqueta->clear();
            QTest::keyClicks(d.edtEtiqueta, texto);
            QTest::keyClick(d.edtEtiqueta, Qt::Key_Return);
        };
        // A text of no barcode layout clears the details and leaves nothing for OK to confirm.
        le(QStringLiteral("12345"));
        QVERIFY(d.lblProduto->text().isEmpty());
        QVERIFY(!d.SpeedButton2->isEnabled());
        // A hook rack read, then such a text: OK off, the rack kept until a text is classified again.
        le(QStringLiteral("G900"));
        QVERIFY(d.SpeedButton2->isEnabled());
        QCOMPARE(d.etiqueta_gancheira, QStringLiteral("900"));
        le(QStringLiteral("12345"));
        QVERIFY(!d.SpeedButton2->isEnabled());
        QCOMPARE(d.etiqueta_gancheira, QStringLiteral("900"));
        // This text fits the box layout, so it is classified and the rack number is dropped,
        // although box 7003 is then refused and OK stays off.
        le(QStringLiteral("999900007003XYZ00000"));
        QVERIFY(d.etiqueta_gancheira.isEmpty());
        QVERIFY(!d.SpeedButton2->isEnabled());
        QVERIFY(p.existePesagem(1) && p.existePesagem(2));
        // Without a serial reader the pop-up's "Configurar" is hidden, as its key is.
        QCOMPARE(d.Configurar1->text(), QStringLiteral("Configurar"));
        // The action stays in the menu and is only hidden, so the visibility check below is what
        // tells the two kinds of station apart.
        QVERIFY(d.PopupMenu1->actions().contains(d.Configurar1));
        QVERIFY(!d.Configurar1->isVisible());
        // Read again because the refused label before it left nothing to confirm; without this F5
        // would have no label to accept.
        le(QStringLiteral("999900007002XYZ00000"));
        QVERIFY(d.SpeedButton2->isEnabled());

        QTest::keyClick(d.focusWidget() ? d.focusWidget() : static_cast<QWidget*>(&d), Qt::Key_F5);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(etiqueta.ConfimadoEstorno);
        QCOMPARE(etiqueta.idPesagemDesossa, 2);
        // The station then runs the reversal with its record.
        const auto r = EstornoPesagem::estornarEtiquetas(Database::dataBase(), etiqueta, contexto());
        // The dialog has filled and confirmed the record well enough for the core to act on it
        // without further changes.
        QVERIFY(r.executado);
        QVERIFY(!p.existePesagem(2));
        QVERIFY(p.caixaRestaurada(7002));
        QVERIFY(p.existePesagem(1));
        QVERIFY(estornos.isEmpty());
    }
};

// Supplies main with an application object, which the window tests need. The test class is
// declared in a .cpp file, so the generated moc code has to be included below it; without that
// include its slots would not link.
QTEST_MAIN(TstEstorno)
#include "tst_estorno.moc"

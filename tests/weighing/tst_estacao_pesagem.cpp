// The weighing station's queries and checks on the demo plant plus small fixtures: the orders it offers, the scale
// list's index against the connection keys, which products an order accepts, lots, tares, the container default,
// the totals and the weighings grid.
#include "TestDb.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Query.h"
#include "weighing/core/EstacaoPesagem.h"

#include <QtTest>

namespace
{

// Session parameters that the tests hand to ModuleSession together with the URL of their own
// database.
const QStringList kSessao{QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")};

// Values are bound by position: the first entry goes to :V1, the second to :V2 and so on. A
// statement may repeat a name, as the history insert in ordensIniciadas() does with :V1, and still
// needs only one entry for it.
void sql(const QString& texto, const QVariantList& valores = {})
{
    Query q;
    q.sql(texto);
    for (int i = 0; i < valores.size(); ++i)
        q.bind(QStringLiteral("V%1").arg(i + 1), valores[i]);
    q.exec();
}

QVariant valor(const QString& texto)
{
    Query q;
    q.sql(texto);
    return q.scalar();
}

// Fixtures and filters both take their date from DataHoraServidor(), so the rows a test inserts
// fall on the day it then asks for.
QDate hoje()
{
    return DataHoraServidor().date();
}

QDateTime as(const QDate& d, int h)
{
    return QDateTime(d, QTime(h, 0));
}

// Reads one column over the whole dataset, in dataset order, so a comparison checks the sort as
// well as the content. It leaves the cursor on the last row, which is why callers go back with
// first() before they read single values. A null reads as 0.
QList<int> coluna(Dataset* d, const QString& nome)
{
    QList<int> r;
    for (int i = 0; i < d->recordCount(); ++i) {
        d->moveTo(i);
        r << d->value(nome).toInt();
    }
    return r;
}

// The base filter for today's orders of one line. controlaProducaoTerminal is left as the struct
// initialises it; the terminal name is filled in all the same, so a test can turn terminal control
// on by setting that one field.
EstacaoPesagem::FiltroOrdensEstacao filtroOrdens(int linha)
{
    EstacaoPesagem::FiltroOrdensEstacao f;
    f.idLinhaProducao = linha;
    f.dataDesossa = hoje();
    f.terminal = QStringLiteral("BALANCA-TESTE");
    f.idProcesso = 0;
    return f;
}

// A weighing of an order; its number, product and details as given.
void pesagem(int id, int ordem, int numero, int produto, double peso, const QVariant& forma, const QDateTime& quando,
             const QVariant& recipiente = QVariant(QMetaType::fromType<int>()), int varas = 0, int local = 0)
{
    // The value list follows the column order, not the order of the parameters: numero and peso
    // come before ordem and produto. Species 1, lot parameter 1 and user OPERADOR are fixed. A
    // local of 0 is stored as a typed NULL, meaning no production place.
    sql(QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, ID_ORDEM_PRODUCAO, "
                       "SEQUENCIAL_PRODUTO, FORMA_ENTRADA, DATA_MOVIMENTO, ID_RECIPIENTE_INDUSTRIAL, QTDE_VARA, "
                       "ID_LOCAL_PRODUCAO, ID_ESPECIE_GADO, ID_PARAMETRO_LOTE, USUARIO) VALUES (:V1, :V2, :V3, :V4, "
                       ":V5, :V6, :V7, :V8, :V9, :V10, 1, 1, 'OPERADOR')"),
        {id, numero, peso, ordem, produto, forma, quando, recipiente, varas,
         local ? QVariant(local) : QVariant(QMetaType::fromType<int>())});
}

void tabela(int id, int linha, const QDate& d, const QVariant& familia, const QString& origem,
            const QString& operacao = QStringLiteral("N"))
{
    sql(QStringLiteral("INSERT INTO VALTA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_LINHA_PRODUCAO, ID_FAMILIA, DESCRICAO, "
                       "ORIGEM, PRIORIDADE, DATA_PROGRAMACAO, OPERACAO, SITUACAO) VALUES (:V1, :V2, :V3, 'TESTE', "
                       ":V4, 1, :V5, :V6, 'I')"),
        {id, linha, familia, origem, QDateTime(d, QTime(0, 0)), operacao});
}

// The unit decides how quantidade is read: 100 with KG is a weight, 10 with UN is a number of
// units. As in pesagem(), the value list follows the columns, so the quantity comes second.
void ordem(int id, int tabela, int produto, const QString& unidade, double quantidade)
{
    sql(QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, "
                       "QUANTIDADE, SITUACAO, CODIGO_UNIDADE_MEDIDA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, "
                       "ID_PARAMETRO_LOTE) VALUES (:V1, 1, 1, :V2, 'P', :V3, :V4, :V5, 1)"),
        {id, quantidade, unidade, tabela, produto});
}

// Gross weight 2.5 and trolley tare 1.25 are the same for each product made here, and
// codigoComoDado() relies on both numbers. By default the product has no technical sheet, stored
// as a typed NULL.
void produto(int seq, const QString& codigo, const QVariant& material, int romaneio = 0,
             const QVariant& ficha = QVariant(QMetaType::fromType<int>()))
{
    sql(QStringLiteral(
            "INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, "
            "CODIGO_MATERIAL, ROMANEIO_COMPOSICAO, ID_FICHA_TECNICA, TARA_CARRETILHA) VALUES (:V1, :V2, :V3, "
            "2.5, :V4, :V5, :V6, 1.25)"),
        {seq, codigo, QStringLiteral("PRODUTO ") + codigo, material, romaneio, ficha});
}

} // namespace

// Each test creates its own database and session, so inserts, updates and deletes made in one test
// cannot reach another, and the tests do not depend on their order.
class TestEstacaoPesagem : public QObject
{
    Q_OBJECT
private slots:
    // Global data for Qt Test: the test functions run once for each row added here, multiplied by
    // their own data rows where they have a _data function. The tests fetch the backend of the
    // current run through TestDb::currentBackend().
    void initTestCase_data() { TestDb::addBackends(); }

    // The station offers the line's orders of started tables whose history is A or E, in order id order, on
    // process type T lines only those of operation R, and under terminal control only this terminal's.
    void ordensIniciadas()
    {
        // The database is declared before the session because locals are destroyed in reverse
        // order: the session ends while its database still exists. The other tests keep the same
        // order.
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        EstacaoPesagem e;
        e.abrirOrdens(filtroOrdens(1));
        // The parentheses around the expected list are needed, since the preprocessor would
        // otherwise split the macro's arguments at the commas inside the braces. A list of one
        // element does without them.
        QCOMPARE(coluna(e.Q_OrdemProducao, QStringLiteral("ID_ORDEM_PRODUCAO")), (QList<int>{1, 2, 3}));
        // coluna() has left the cursor on the last order, so without this step the next checks
        // would read order 3 instead of order 1.
        e.Q_OrdemProducao->first();
        QCOMPARE(e.Q_OrdemProducao->value(QStringLiteral("DESCRICAO_OP")).toString(),
                 QStringLiteral("OP: 1 - 1001 - PICANHA BOVINA RESFRIADA"));
        QCOMPARE(e.Q_OrdemProducao->value(QStringLiteral("DESC_FAMILIA")).toString(), QStringLiteral("TRASEIRO"));
        // This is the lot's number, not its parameter id: lotes() shows that number 102 belongs to
        // lot parameter 2.
        QCOMPARE(e.Q_OrdemProducao->value(QStringLiteral("NUMERO_LOTE")).toInt(), 102);
        // Entry only (E) counts as started; exit only (S) and programmed tables do not.
        e.abrirOrdens(filtroOrdens(3));
        QCOMPARE(coluna(e.Q_OrdemProducao, QStringLiteral("ID_ORDEM_PRODUCAO")), (QList<int>{12, 13}));

        // A process type T line: only the table of operation R.
        sql(QStringLiteral("INSERT INTO VALTA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
                           "TIPO_PROCESSO) VALUES (9, 1, 'TENDAL', 'T')"));
        // The two tables differ only in their operation, R against N. Line, day, family, origin
        // and product are equal, so nothing but the operation can explain why one order is offered
        // and the other is not.
        tabela(901, 9, hoje(), 1, QStringLiteral("P"), QStringLiteral("R"));
        tabela(902, 9, hoje(), 1, QStringLiteral("P"), QStringLiteral("N"));
        ordem(9011, 901, 1, QStringLiteral("KG"), 10);
        ordem(9021, 902, 1, QStringLiteral("KG"), 10);
        // Both tables get an open history row. Without it neither would count as started, and the
        // absence of order 9021 would say nothing about the operation. The table id doubles as the
        // history id.
        for (int t : {901, 902})
            sql(QStringLiteral("INSERT INTO VALTA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, "
                               "ID_TABELA_PCP, SITUACAO, DATA_INICIO) VALUES (:V1, :V1, 'A', :V2)"),
                {t, as(hoje(), 1)});
        e.abrirOrdens(filtroOrdens(9));
        QCOMPARE(coluna(e.Q_OrdemProducao, QStringLiteral("ID_ORDEM_PRODUCAO")), QList<int>{9011});

        // Terminal control: only the orders linked to this terminal's scale parameters.
        sql(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO) "
                           "VALUES (901, 1, 'BALANCA-TESTE')"));
        // Links order 2 to scale parameter 901, whose station is the terminal name set by
        // filtroOrdens(). Orders 1 and 3 stay unlinked and must drop out once control is on.
        sql(QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO_TERMINAL (ID_ORDEM_PRODUCAO, ID_PARAMETRO_BALANCA) "
                           "VALUES (2, 901)"));
        auto f = filtroOrdens(1);
        f.controlaProducaoTerminal = 1;
        e.abrirOrdens(f);
        QCOMPARE(coluna(e.Q_OrdemProducao, QStringLiteral("ID_ORDEM_PRODUCAO")), QList<int>{2});
        // The link still exists but belongs to another station. A terminal without linked orders
        // gets an empty list; it does not fall back to all orders of the line.
        f.terminal = QStringLiteral("OUTRO-TERMINAL");
        e.abrirOrdens(f);
        QVERIFY(e.Q_OrdemProducao->isEmpty());
    }

    // Items as "id|port|ip|ip port|default"; expected rows as "id:INDICE" in the selector's order, keys as
    // "key:lowest item id".
    void indiceDasBalancas_data()
    {
        QTest::addColumn<QStringList>("itens");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("chaves");
        // INDICE is the position of the item's connection in the key list, not the position of the
        // item in the selector. Items 12 and 11 share COM3, so both get 0, and the TCP item 13
        // gets 1. The default item 12 is listed first, yet the key carries 11, the lowest id on
        // that port.
        QTest::newRow("two serial items on one port and a TCP item")
            << QStringList{"11|COM3|||0", "12|COM3|||1", "13||10.0.0.5|4001|0"} << QStringList{"12:0", "11:0", "13:1"}
            << QStringList{"COM3:11", "10.0.0.5:4001:13"};
        QTest::newRow("two TCP items on different addresses, a blank port")
            << QStringList{"21| |10.0.0.9|4001|0", "22||10.0.0.5|4001|1"} << QStringList{"22:0", "21:1"}
            << QStringList{"10.0.0.5:4001:22", "10.0.0.9:4001:21"};
    }
    void indiceDasBalancas()
    {
        QFETCH(QStringList, itens);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, chaves);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        sql(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO) "
                           "VALUES (902, 1, 'EST-TESTE')"));
        // An empty field becomes a typed NULL, while a single space is stored as it is. That
        // difference is what lets the blank port of the second data row reach the database.
        const auto nulo = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : t; };
        for (const QString& item : itens) {
            // split() keeps empty parts, so an item such as "12|COM3|||1" still gives five fields
            // and the fixed indexes below stay valid. An item with fewer separators would be read
            // past its end.
            const QStringList c = item.split(u'|');
            sql(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, "
                               "ID_PARAMETRO_BALANCA, ID_BALANCA, DESCRICAO, PORTA, IP, IP_PORTA, PADRAO, COMUNICACAO) "
                               "VALUES (:V1, 902, 1, 'ITEM', :V2, :V3, :V4, :V5, :V6)"),
                {c[0].toInt(), nulo(c[1]), nulo(c[2]),
                 c[3].isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(c[3].toInt()), c[4].toInt(),
                 c[2].isEmpty() ? QStringLiteral("S") : QStringLiteral("I")});
        }
        EstacaoPesagem e;
        e.abrirBalancas(1, QStringLiteral("EST-TESTE"));
        QStringList r;
        // Id and INDICE are joined into one string per row, so a single comparison covers the
        // selector's order, which items appear and which connection each one points to.
        for (int i = 0; i < e.qryBalanca->recordCount(); ++i) {
            e.qryBalanca->moveTo(i);
            r << QStringLiteral("%1:%2")
                     .arg(e.qryBalanca->value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt())
                     .arg(e.qryBalanca->value(QStringLiteral("INDICE")).toInt());
        }
        QCOMPARE(r, linhas);
        QStringList k;
        // The key list is fetched by a static call, apart from the open dataset. Both must number
        // the connections alike, because INDICE is used as a position in this list.
        for (const ChaveBalanca& c : EstacaoPesagem::chavesBalanca(1, QStringLiteral("EST-TESTE")))
            k << QStringLiteral("%1:%2").arg(c.chave).arg(c.idItem);
        QCOMPARE(k, chaves);
        // A station without scale parameters gives an empty list, not an error.
        QVERIFY(EstacaoPesagem::chavesBalanca(1, QStringLiteral("OUTRA")).empty());
    }

    // Fixture: table 900 of family 90 with the selected order's product A (9001, in the family) and another
    // order's product B (9002, whose sheet lets A be replaced); F (9003) only in the family; C (9004) composed of
    // B alone; C2 (9007) of two products; S (9005) a substitute of A; SF (9006) a substitute in the family.
    void buscaProduto_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<int>("rendimento");
        QTest::addColumn<int>("exige");
        QTest::addColumn<int>("reclas");
        QTest::addColumn<int>("substitui");
        QTest::addColumn<bool>("comFamilia");
        QTest::addColumn<QStringList>("codigos");
        // Version 2 takes precedence over the yield and raw material settings: all products
        // ordered in the table are accepted, including 9002, which is not in the family. The
        // substitutes 9005 and 9006 stay out although substitution is on.
        QTest::newRow("v2: order products") << 2 << 1 << 1 << 0 << 1 << true << QStringList{"9001", "9002"};
        // Reclassifying adds products composed of exactly one ordered product. 9004 consists of
        // 9002 alone and comes in; 9007 has two children and stays out, even though both of them
        // are ordered.
        QTest::newRow("v2 reclassifying: and composites")
            << 2 << 0 << 0 << 1 << 0 << false << QStringList{"9001", "9002", "9004"};
        // Under yield control without required raw material the family alone decides: 9003 is
        // accepted without an order, and 9002 is refused although it has one. Substitution adds
        // nothing here, since 9005 is missing from the result.
        QTest::newRow("yield: family products") << 1 << 1 << 0 << 0 << 1 << true << QStringList{"9001", "9003", "9006"};
        // Both conditions apply at once. 9003 and 9006 are in the family but not ordered, 9002 is
        // ordered but not in the family, which leaves 9001.
        QTest::newRow("yield, required raw material: the family's order product")
            << 1 << 1 << 1 << 0 << 0 << true << QStringList{"9001"};
        // 9004 comes in through its only child 9002, although 9002 itself is refused for not being
        // in the family. In this branch a substitute need not be in the family, so 9005 is
        // accepted next to 9006.
        QTest::newRow("yield, required, reclassifying, substitutes")
            << 1 << 1 << 1 << 1 << 1 << true << QStringList{"9001", "9004", "9005", "9006"};
        // Without yield control only the selected order's product counts. 9002 belongs to another
        // order of the same table and is refused.
        QTest::newRow("required: the order's product") << 1 << 0 << 1 << 0 << 0 << true << QStringList{"9001"};
        // Unlike the branch with yield control, this one limits substitutes to the family: 9006
        // stays and 9005 drops out.
        QTest::newRow("required, substitutes of the family")
            << 1 << 0 << 1 << 0 << 1 << true << QStringList{"9001", "9006"};
        QTest::newRow("yield without family, required: substitutes need the family")
            << 1 << 1 << 1 << 0 << 1 << false << QStringList{"9001"};
        // Reclassifying and substitution only extend a branch chosen by version, yield or required
        // raw material. On their own they accept nothing.
        QTest::newRow("no branch") << 1 << 0 << 0 << 1 << 1 << true << QStringList{};
        QTest::newRow("yield without family, not required: no branch")
            << 1 << 1 << 0 << 0 << 0 << false << QStringList{};
    }
    void buscaProduto()
    {
        QFETCH(int, versao);
        QFETCH(int, rendimento);
        QFETCH(int, exige);
        QFETCH(int, reclas);
        QFETCH(int, substitui);
        QFETCH(bool, comFamilia);
        QFETCH(QStringList, codigos);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        sql(QStringLiteral("INSERT INTO VALTA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (90, 'FAMÍLIA TESTE')"));
        // Sequence, code and material are kept apart on purpose: sequences run from 901 to 907,
        // while codes and materials run from 9001 to 9007. Compositions and orders refer to
        // sequences; the family and the technical sheet refer to materials.
        produto(901, QStringLiteral("9001"), 9001);
        produto(902, QStringLiteral("9002"), 9002, 0, 90);
        produto(903, QStringLiteral("9003"), 9003);
        produto(904, QStringLiteral("9004"), 9004);
        produto(905, QStringLiteral("9005"), 9005);
        produto(906, QStringLiteral("9006"), 9006);
        produto(907, QStringLiteral("9007"), 9007);
        for (int m : {9001, 9003, 9006})
            sql(QStringLiteral("INSERT INTO VALTA_PCP.FAMILIA_MATERIA_PRIMA (ID_FAMILIA, CODIGO_MATERIAL) VALUES (90, "
                               ":V1)"),
                {m});
        // The first pair makes 904 a composite with one child. The other two give 907 two
        // children, both ordered in table 900, so only the number of children can keep it out.
        sql(QStringLiteral("INSERT INTO VALTA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO) VALUES "
                           "(904, 902), (907, 902), (907, 901)"));
        // The item belongs to sheet 90, which is product B's, and names A's material as
        // replaceable. The substitutes inserted next hang on this item, not on A's own product
        // record.
        sql(QStringLiteral("INSERT INTO VALTA_PCP.FICHA_TECNICA_ITEM (ID_FICHA_TECNICA_ITEM, ID_FICHA_TECNICA, "
                           "CODIGO_MATERIAL, ALTERACAO_PRODUCAO) VALUES (1, 90, 9001, 1)"));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.FICHA_TECNICA_ITEM_SUB (ID_FICHA_TECNICA_ITEM, CODIGO_MATERIAL) "
                           "VALUES (1, 9005), (1, 9006)"));
        tabela(900, 1, hoje(), 90, QStringLiteral("P"));
        ordem(9001, 900, 901, QStringLiteral("KG"), 100);
        ordem(9002, 900, 902, QStringLiteral("KG"), 100);
        sql(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
                           "SEQUENCIAL_PRODUTO) VALUES (900, 900, 902)"));

        FiltroProduto f;
        f.versaoControleEstoque = versao;
        f.utilizaRendimento = rendimento;
        f.exigeMateriaPrimaOP = exige;
        f.reclasProdutosEntrDesossa = reclas;
        f.permitirSubstMpEntProd = substitui;
        f.idTabelaPcp = 900;
        f.sequencialProduto = 901;
        // No family is passed as an invalid QVariant, not as 0, which could be taken for a family
        // id.
        f.idFamilia = comFamilia ? QVariant(90) : QVariant();
        QStringList r;
        for (const ProdutoEncontrado& p : EstacaoPesagem::buscaProdutos(f))
            r << p.codigoProduto;
        // The lists are compared in sequence, so the products must also come in ascending order of
        // code.
        QCOMPARE(r, codigos);

        // Builds the same search as query text with parameters, to be run by the caller instead of
        // by buscaProdutos(). An empty text is the sign that no branch applies, so there is
        // nothing to execute and the test ends there.
        const BuscaProduto b = EstacaoPesagem::sqlBuscaProduto(f, true);
        QCOMPARE(b.sql.isEmpty(), codigos.isEmpty());
        if (b.sql.isEmpty())
            return;
        // The order's values are bound, never written into the text.
        QVERIFY(!b.sql.contains(QStringLiteral("90")));
        Query q;
        q.sql(b.sql);
        // The parameters are bound by the names the builder returned, since which ones exist
        // depends on the branch taken.
        for (auto it = b.params.cbegin(); it != b.params.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        // The result has exactly two columns, and their names are the headings a user reads,
        // accents included.
        QCOMPARE(q.record().count(), 2);
        QCOMPARE(q.record().fieldName(0), QStringLiteral("Código"));
        QCOMPARE(q.record().fieldName(1), QStringLiteral("Descrição"));
        // Only the number of rows is compared here; the codes themselves were checked above
        // through buscaProdutos().
        int n = 0;
        while (q.next())
            ++n;
        QCOMPARE(n, codigos.size());
    }

    // Product codes are data: quotes and SQL in a code find nothing or the product that has that very code.
    void codigoComoDado()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        const QString estranho = QStringLiteral("O'1;--");
        // The odd code is stored through a bound value and so becomes a real product. Material
        // 5001 matters: the search below runs with yield control for family 1, and a product whose
        // material is outside that family would not be found.
        produto(950, estranho, 5001);
        QCOMPARE(EstacaoPesagem::pesoBrutoProduto(estranho), 2.5);
        const auto achado = EstacaoPesagem::produtoPesquisado(estranho, 1, 1);
        QVERIFY(achado.has_value());
        QCOMPARE(achado->sequencialProduto.toInt(), 950);
        QCOMPARE(achado->taraCarretilha, 1.25);
        // Pasted into quoted SQL text, the first code would match all products and the second
        // would find product 1001. As plain data they match nothing, and a miss shows as weight 0,
        // an empty optional or a zero flag, not as an error.
        for (const QString& ataque : {QStringLiteral("' OR '1'='1"), QStringLiteral("1001' --")}) {
            QCOMPARE(EstacaoPesagem::pesoBrutoProduto(ataque), 0.0);
            QVERIFY(!EstacaoPesagem::produtoPesquisado(ataque, 1, 0).has_value());
            QCOMPARE(EstacaoPesagem::taraProduto(ataque).utilizaRecipienteIndustrial, 0);
        }
        // With yield control only the order family's materials are found.
        QVERIFY(EstacaoPesagem::produtoPesquisado(QStringLiteral("1001"), 1, 1).has_value());
        // Family 3 does not contain this product's material. The next check repeats the call with
        // yield control off and finds it, so the family is the only reason for the miss here.
        QVERIFY(!EstacaoPesagem::produtoPesquisado(QStringLiteral("1001"), 3, 1).has_value());
        QVERIFY(EstacaoPesagem::produtoPesquisado(QStringLiteral("1001"), 3, 0).has_value());
    }

    void lotes()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        // Family 90 has no lots linked to it, which makes it the counterpart to family 1 in the
        // checks on yield control below.
        sql(QStringLiteral("INSERT INTO VALTA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (90, 'SEM LOTES')"));
        // The arguments are company, lot number, family and yield control. With control off the
        // family is ignored, so lot 102 is found even for family 90.
        const auto comum = EstacaoPesagem::lote(1, 102, 90, 0);
        QVERIFY(comum.has_value());
        QCOMPARE(comum->idParametroLote.toInt(), 2);
        QCOMPARE(comum->descricao, QStringLiteral("LOTE 102 - RENDIMENTO"));
        QVERIFY(EstacaoPesagem::lote(1, 102, 1, 1).has_value());
        QVERIFY(!EstacaoPesagem::lote(1, 102, 90, 1).has_value()); // yield control: not a lot of the family
        QVERIFY(!EstacaoPesagem::lote(2, 102, 1, 0).has_value());  // another company's
        QVERIFY(!EstacaoPesagem::lote(1, 999, 1, 0).has_value());
        // The number may arrive as text. A quote inside it finds no lot and must not break the
        // statement.
        QVERIFY(!EstacaoPesagem::lote(1, QStringLiteral("10'2"), 1, 0).has_value());

        // The lots a user may use for a species, restricted to a number and, with yield control, to the family.
        sql(QStringLiteral("DELETE FROM VALTA_PCP.PARAMETRO_LOTE_ESPECIE WHERE ID_PARAMETRO_LOTE = 3 AND "
                           "ID_ESPECIE_GADO = 2"));
        // After both deletes OPERADOR may no longer use lot 101, and lot 103 no longer allows
        // species 2. For OPERADOR and species 2 only 102 is left, while SUPERVISOR still sees all
        // three lots for species 1.
        sql(QStringLiteral("DELETE FROM VALTA_PCP.PARAMETRO_LOTE_USUARIO WHERE ID_PARAMETRO_LOTE = 1 AND USUARIO = "
                           "'OPERADOR'"));
        EstacaoPesagem e;
        // An invalid QVariant as the lot number means no restriction to one number.
        const QVariant semLote;
        e.abrirLotes(1, QStringLiteral("OPERADOR"), 2, semLote, 1, 1);
        QCOMPARE(coluna(e.Q_Lote, QStringLiteral("NUMERO_LOTE")), QList<int>{102});
        e.abrirLotes(1, QStringLiteral("SUPERVISOR"), 1, semLote, 1, 1);
        QCOMPARE(coluna(e.Q_Lote, QStringLiteral("NUMERO_LOTE")), (QList<int>{101, 102, 103}));
        e.abrirLotes(1, QStringLiteral("SUPERVISOR"), 1, 103, 1, 1);
        QCOMPARE(coluna(e.Q_Lote, QStringLiteral("NUMERO_LOTE")), QList<int>{103});
        e.abrirLotes(1, QStringLiteral("SUPERVISOR"), 1, semLote, 90, 1);
        QVERIFY(e.Q_Lote->isEmpty());
        e.abrirLotes(1, QStringLiteral("SUPERVISOR"), 1, semLote, 90, 0);
        QCOMPARE(e.Q_Lote->recordCount(), 3);

        // Species follow the same permissions; origin "T" orders are not restricted to the family.
        e.abrirEspecies(1, QStringLiteral("SUPERVISOR"), 90, QStringLiteral("P"), 1);
        QVERIFY(e.Q_Especie->isEmpty());
        e.abrirEspecies(1, QStringLiteral("SUPERVISOR"), 90, QStringLiteral("T"), 1);
        QCOMPARE(coluna(e.Q_Especie, QStringLiteral("ID_ESPECIE_GADO")), (QList<int>{1, 2}));
        // Species come from the lots a user may use. A user without any gets none, even with yield
        // control off.
        e.abrirEspecies(1, QStringLiteral("NINGUEM"), 1, QStringLiteral("P"), 0);
        QVERIFY(e.Q_Especie->isEmpty());

        const BuscaProduto busca = EstacaoPesagem::sqlBuscaLote(1, QStringLiteral("OPERADOR"), 1, 1, 1);
        Query q;
        q.sql(busca.sql);
        for (auto it = busca.params.cbegin(); it != busca.params.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        QCOMPARE(q.record().fieldName(0), QStringLiteral("Número Lote"));
        QList<int> numeros;
        while (q.next())
            numeros << q.value(0).toInt();
        // The rows are sorted before comparing, so this check does not depend on the order in
        // which the search returns them. Lot 101 is absent because its permission for OPERADOR was
        // deleted above.
        std::sort(numeros.begin(), numeros.end());
        QCOMPARE(numeros, (QList<int>{102, 103}));
    }

    void tarasEDireitos()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        TarasEmpresa t = EstacaoPesagem::tarasEmpresa(1);
        QCOMPARE(t.taraFixaDesossa, 0);
        sql(QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET TARA_FIXA_DESOSSA = 1, TARA_CARRETILHA = 4.25, "
                           "TARA_GANCHEIRA = 1.5 WHERE CODIGO_EMPRESA = 1"));
        // The second call must read the table again: a result kept from the first call would still
        // have the flag at 0.
        t = EstacaoPesagem::tarasEmpresa(1);
        QCOMPARE(t.taraFixaDesossa, 1);
        QCOMPARE(t.taraCarretilha, 4.25);
        QCOMPARE(t.taraGancheira, 1.5);
        t = EstacaoPesagem::tarasEmpresa(3); // no parameters: no tares
        QCOMPARE(t.taraFixaDesossa, 0);
        QCOMPARE(t.taraCarretilha, 0.0);

        const DireitosOperador supervisor = EstacaoPesagem::direitos(QStringLiteral("SUPERVISOR"));
        QVERIFY(supervisor.manualPermitido());
        QCOMPARE(supervisor.pesagemLeitor, 1);
        // The trailing space is deliberate; the login must be found despite it. The next check on
        // permiteAutomatica proves that, since an unknown login would also fail manualPermitido().
        const DireitosOperador operador = EstacaoPesagem::direitos(QStringLiteral("OPERADOR "));
        QVERIFY(!operador.manualPermitido());
        QCOMPARE(operador.permiteAutomatica, 1);
        // A login is matched whole: "_" is no wildcard.
        QCOMPARE(EstacaoPesagem::direitos(QStringLiteral("SUPERVISO_")).permiteAutomatica, 0);
        EstacaoPesagem e;
        e.abrirFuncionario(QStringLiteral("OPERADOR"));
        QCOMPARE(e.Q_Funcionario->recordCount(), 1);
    }

    // The container default is the last weighing of the product on the line today.
    void recipientePadrao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        const QDate d = hoje();
        // Order 4 is on line 1, order 8 on line 2; product 8 (1103) has no weighings in the demo.
        pesagem(90001, 4, 901, 8, 20, QStringLiteral("B"), as(d, 8), 1, 2);
        pesagem(90002, 4, 902, 8, 20, QStringLiteral("B"), as(d, 9), 2, 3);
        pesagem(90003, 4, 903, 8, 20, QStringLiteral("B"), as(d.addDays(-1), 9), 1, 5);
        pesagem(90004, 8, 904, 8, 20, QStringLiteral("B"), as(d, 10), 1, 7);
        const RecipientePadrao r = EstacaoPesagem::recipientePadrao(1, QStringLiteral("1103"), d);
        QCOMPARE(r.idRecipienteIndustrial.toInt(), 2);
        QCOMPARE(r.qtdeVara, 3);
        // Without a weighing on that day the container is null, which is how a caller can tell
        // that there is no default to offer.
        QVERIFY(
            EstacaoPesagem::recipientePadrao(1, QStringLiteral("1103"), d.addDays(1)).idRecipienteIndustrial.isNull());
        QVERIFY(EstacaoPesagem::recipientePadrao(3, QStringLiteral("1103"), d).idRecipienteIndustrial.isNull());
    }

    // Table 950 (origin P): product 7 (1102, 12 kg gross) ordered 100 KG with two boxes, product 2 (1002, 6.5 kg)
    // ordered 10 UN with three; table 951 of origin I the same day: product 3 (1003, 5 kg) 50 KG, one box.
    void totais()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        // The day total adds up whatever is programmed on that day and line. Going thirty days
        // back keeps today's orders of the demo plant out of the expected numbers.
        const QDate d = hoje().addDays(-30);
        tabela(950, 1, d, 1, QStringLiteral("P"));
        tabela(951, 1, d, 1, QStringLiteral("I"));
        ordem(9501, 950, 7, QStringLiteral("KG"), 100);
        ordem(9502, 950, 2, QStringLiteral("UN"), 10);
        ordem(9511, 951, 3, QStringLiteral("KG"), 50);
        pesagem(95001, 9501, 1, 7, 10.5, QStringLiteral("B"), as(d, 8));
        pesagem(95002, 9501, 2, 7, 12.25, QStringLiteral("B"), as(d, 8));
        pesagem(95003, 9502, 1, 2, 6.0, QStringLiteral("B"), as(d, 8));
        pesagem(95004, 9502, 2, 2, 6.5, QStringLiteral("B"), as(d, 8));
        pesagem(95005, 9502, 3, 2, 7.0, QStringLiteral("B"), as(d, 8));
        pesagem(95006, 9511, 1, 3, 20.0, QStringLiteral("B"), as(d, 8));

        EstacaoPesagem e;
        // Checks the six columns of one total, chosen by suffix: OP, PRODUTO or DIA. The balances
        // are worked out from the other arguments, for example 18.333 - 5 = 13.333 units and 165 -
        // 42.25 = 122.75 kg for the order total.
        const auto confere = [&](const char* sufixo, double qtde, double peso, double produzirQtde,
                                 double produzirPeso) {
            const QString x = QLatin1String(sufixo);
            const auto v = [&](const QString& c) { return e.Q_Total->value(c + x).toDouble(); };
            QCOMPARE(v(QStringLiteral("QTDE_")), qtde);
            QCOMPARE(v(QStringLiteral("PESO_")), peso);
            QCOMPARE(v(QStringLiteral("PRODUZIR_QTDE_")), produzirQtde);
            QCOMPARE(v(QStringLiteral("PRODUZIR_PESO_")), produzirPeso);
            QCOMPARE(v(QStringLiteral("SALDO_QTDE_")), produzirQtde - qtde);
            QCOMPARE(v(QStringLiteral("SALDO_PESO_")), produzirPeso - peso);
        };
        e.abrirTotal(950, QStringLiteral("1102"), QStringLiteral("1102"), QStringLiteral("P"), d, 1);
        QCOMPARE(e.Q_Total->recordCount(), 1);
        // Two boxes of 10.5 and 12.25 kg plus three of 6, 6.5 and 7 kg make 5 boxes and 42.25 kg.
        // To produce are 8.333 + 10 = 18.333 units and 100 + 65 = 165 kg. Units from a weight are
        // rounded to three decimals; an unrounded 8.33333 would fail the comparison.
        confere("OP", 5, 42.25, 18.333, 165); // 100 kg / 12 kg = 8.333 units; 10 units x 6.5 kg = 65 kg
        confere("PRODUTO", 2, 22.75, 8.333, 100);
        confere("DIA", 5, 42.25, 18.333, 165); // the origin I table is not the day's
        // A blank product field means the order's product.
        e.abrirTotal(950, QString(), QStringLiteral("1002"), QStringLiteral("P"), d, 1);
        confere("PRODUTO", 3, 19.5, 10, 65);

        // Origin I: no order total, no day total; the product's still counts.
        e.abrirTotal(951, QStringLiteral("1003"), QStringLiteral("1003"), QStringLiteral("I"), d, 1);
        confere("OP", 0, 0, 0, 0);
        // The order of 50 kg at 5 kg gross each gives 10 units, against one box of 20 kg weighed.
        confere("PRODUTO", 1, 20, 10, 50);
        confere("DIA", 0, 0, 0, 0);
    }

    // The weighings grid: newest number first, the entry mode described, the production place filtering.
    void gradeDePesagens()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        const QDate d = hoje();
        tabela(960, 1, d, 1, QStringLiteral("P"));
        ordem(9601, 960, 1, QStringLiteral("KG"), 100);
        const QVariant nulo(QMetaType::fromType<QString>());
        const QVariantList formas{QStringLiteral("B"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("A"),
                                  nulo};
        // Weighing n takes the nth entry mode, so number 5 has none. It is also the only one with
        // a production place, 2, which the filter at the end of the test relies on.
        for (int n = 1; n <= 5; ++n)
            pesagem(96000 + n, 9601, n, 1, 10 + n, formas[n - 1], as(d, 8), QVariant(QMetaType::fromType<int>()), 0,
                    n == 5 ? 2 : 0);
        EstacaoPesagem e;
        // Place 0 means no filter: the four weighings without a place are listed along with the
        // one at place 2.
        e.abrirPrincipal(9601, 0);
        QCOMPARE(coluna(e.Q_Principal, QStringLiteral("NUMERO")), (QList<int>{5, 4, 3, 2, 1}));
        QStringList descricoes, formasLidas;
        for (int i = 0; i < e.Q_Principal->recordCount(); ++i) {
            e.Q_Principal->moveTo(i);
            descricoes << e.Q_Principal->value(QStringLiteral("DESCRICAO_FORMA_ENTRADA")).toString();
            formasLidas << e.Q_Principal->value(QStringLiteral("FORMA_ENTRADA")).toString();
        }
        // The list reads from number 5 down to 1. Number 5 was stored without an entry mode and is
        // still shown as a scale weighing; the next check shows that its FORMA_ENTRADA also reads
        // as B, not as null.
        QCOMPARE(descricoes, (QStringList{"Balança", "Leitor/Bal", "Leitor", "Manual", "Balança"}));
        QCOMPARE(formasLidas, (QStringList{"B", "A", "L", "M", "B"}));
        e.Q_Principal->first();
        QCOMPARE(e.Q_Principal->value(QStringLiteral("DESCRICAO_ESPECIE")).toString(), QStringLiteral("BOVINO"));
        QCOMPARE(e.Q_Principal->value(QStringLiteral("CODIGO_PRODUTO")).toString(), QStringLiteral("1001"));
        e.abrirPrincipal(9601, 2);
        QCOMPARE(coluna(e.Q_Principal, QStringLiteral("NUMERO")), QList<int>{5});
    }

    // What the demo gives the station when it opens on the default line.
    void demoDaEstacao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        EstacaoPesagem e;
        e.abrirOrdens(filtroOrdens(1));
        e.Q_OrdemProducao->first();
        QVERIFY(e.Q_OrdemProducao->value(QStringLiteral("DATA_ABATE")).isNull());
        QVERIFY(!e.Q_OrdemProducao->value(QStringLiteral("ID_PARAMETRO_LOTE")).isNull());
        QCOMPARE(valor(QStringLiteral("SELECT FORMA_ENTRADA_PADRAO FROM VALTA_PCP.LINHA_PRODUCAO WHERE "
                                      "ID_LINHA_PRODUCAO = 1"))
                     .toString(),
                 QStringLiteral("B"));
        // The value is read without moving the cursor, so the dataset must stand on its first row
        // after opening, and that row must be the default scale.
        e.abrirBalancas(1, NomeTerminal());
        QCOMPARE(e.qryBalanca->value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt(), 1); // the TCP default
        // This one call opens the company, sales and label number parameters, which are read from
        // three separate datasets below.
        e.abrirParametros(1);
        QCOMPARE(e.Q_Parametros->value(QStringLiteral("ESPECIE_RELACIONADA")).toString(), QStringLiteral("QA"));
        QVERIFY(Dialect::toDateTime(e.Q_Parametros->value(QStringLiteral("DATA_ATUAL"))).isValid());
        QCOMPARE(e.Q_ParametrosVendas->value(QStringLiteral("ALMOXARIFADO_DEVOLUCAO")).toInt(), 30);
        QCOMPARE(e.Q_ParametroNumeroEtiqueta->value(QStringLiteral("SIF")).toString(), QStringLiteral("1234"));
        e.abrirEnderecamento(1);
        // The addresses do not come in id order: 103 is first, and the comparison holds the
        // dataset to that sequence.
        QCOMPARE(coluna(e.Q_Enderecamento, QStringLiteral("ID_ENDERECO_ALMOXARIFADO")), (QList<int>{103, 101, 102}));
        e.abrirEspecies(1, QStringLiteral("OPERADOR"), 1, QStringLiteral("P"), 1);
        QCOMPARE(e.Q_Especie->value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("BOVINO"));
        QVERIFY(EstacaoPesagem::existeFaixaEspecie(1));
        QVERIFY(!EstacaoPesagem::existeFaixaEspecie(99));
        e.abrirLookups();
        e.abrirRecipientes();
        QCOMPARE(e.Q_SiglaTipificacao->recordCount(), 3);
        QCOMPARE(e.Q_QualidadeCarcaca->recordCount(), 3);
        QCOMPARE(e.Q_RecipienteIndustrial->recordCount(), 2);
        QVERIFY(!EstacaoPesagem::habilitadoUE(1));
        QVERIFY(EstacaoPesagem::habilitadoUE(2));
        QCOMPARE(EstacaoPesagem::exigeMateriaPrimaOP(1), 0);
        QCOMPARE(EstacaoPesagem::utilizaControleProducao(1).toInt(), 1);
        // toInt() turns a null into 0 as well, so this accepts a missing setting just like a
        // stored 0.
        QCOMPARE(EstacaoPesagem::utilizaControleProducao(3).toInt(), 0);
        // The demo is configured for version 1. buscaProduto() does not read this setting but puts
        // the version into its filter, which is how it can also cover version 2.
        QCOMPARE(LerConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt(), 1);
    }
};

// Creates the application object and runs the test slots. The include after it brings in the
// generated meta-object code, needed because the Q_OBJECT class is defined in a .cpp file; without
// it the program would not link.
QTEST_MAIN(TestEstacaoPesagem)
#include "tst_estacao_pesagem.moc"

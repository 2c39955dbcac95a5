/*
 * Fills the production tables from one Plantas object: reference rows first, then one day of
 * tables, orders and weighings, optionally a closed year, and last the database sequences.
 * Identifiers come from counters in that object, so rows can refer to each other without reading
 * anything back, and the day and the year share one numbering. An order row is written at once
 * through Gravador, while its weighings pass through a Lote that may hold them until a batch is
 * full or descarrega is called. A statement that fails in Gravador throws ErroBanco and ends the
 * load.
 */
#include "entry/core/FuncoesBanco.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "suite/Demo.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

// Production demo: three lines of company 1 (two deboning lines, one of processed products), their users,
// processes, products, lots, stop categories and a day's production tables and orders in every situation the
// board shows. The plant size adds a year of closed orders on the two deboning lines with about a million
// weighings, inserted with reused prepared statements inside the section's one transaction.
namespace
{

// Prepared statements cached by text, so each statement is prepared once however many rows it writes.
class Gravador
{
public:
    explicit Gravador(DemoContext& ctx) : ctx_(ctx) {}

    // Values are bound by position, so the list must follow the order of the ? marks and supply
    // one for each: the statement is reused, and a position left out could keep the value of the
    // previous run.
    void exec(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery& q = preparar(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, Dialect::bindForm(valores[i]));
        if (!q.exec())
            throw ErroBanco(q.lastError().text(), sql, {});
    }

    // The statement enters the cache only after prepare succeeds, so a failure leaves no unusable
    // entry behind. The returned reference points to a heap object owned by the cache and stays
    // valid when the hash grows.
    QSqlQuery& preparar(const QString& sql)
    {
        auto it = cache_.find(sql);
        if (it == cache_.end()) {
            auto q = std::make_unique<QSqlQuery>(ctx_.db);
            if (!q->prepare(sql))
                throw ErroBanco(q->lastError().text(), sql, {});
            // QHash copies its values when it detaches, which a unique_ptr does not allow; hence
            // the change to shared_ptr.
            it = cache_.insert(sql, std::shared_ptr<QSqlQuery>(std::move(q)));
        }
        return **it;
    }

private:
    DemoContext& ctx_;
    QHash<QString, std::shared_ptr<QSqlQuery>> cache_;
};

// Rows of one table sent in multi-row INSERTs of a fixed size; the last, shorter batch goes row by row.
class Lote
{
public:
    // Builds both statements once. With the 12 weighing columns and 400 rows per command, sqlLote_
    // has 4800 placeholders and sqlLinha_ has 12. With one row per command the two texts are equal
    // and share a single entry in the Gravador's cache.
    Lote(Gravador& g, const QString& tabela, const QStringList& colunas, int linhasPorComando)
        : g_(g), colunas_(colunas), porComando_(linhasPorComando)
    {
        const QString linha = u'(' + QStringList(colunas.size(), QStringLiteral("?")).join(u',') + u')';
        const QString cabeca = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tabela, colunas.join(u','));
        sqlLote_ = cabeca + QStringList(porComando_, linha).join(u',');
        sqlLinha_ = cabeca + linha;
    }
    // Rows are kept as one flat list of values, and the batch goes out when its size equals rows
    // times columns exactly. A row with more or fewer values than colunas_ would shift the
    // following ones and could make the count step over that size, so the batch would never be
    // sent.
    void add(const QVariantList& linha)
    {
        pendentes_ += linha;
        if (pendentes_.size() == porComando_ * colunas_.size()) {
            g_.exec(sqlLote_, pendentes_);
            pendentes_.clear();
        }
    }

    // Must be called after the last add: there is no destructor that writes the remainder, and
    // rows still pending would be lost silently. With nothing pending it does nothing, and the
    // object can be used again afterwards.
    void descarrega()
    {
        const int n = int(colunas_.size());
        for (int i = 0; i + n <= pendentes_.size(); i += n)
            g_.exec(sqlLinha_, pendentes_.mid(i, n));
        pendentes_.clear();
    }

private:
    Gravador& g_;
    QStringList colunas_;
    int porComando_;
    QString sqlLote_, sqlLinha_;
    QVariantList pendentes_;
};

// A null that still carries the type int, for optional integer columns. Optional dates and texts
// get a null of their own type where they are bound.
const QVariant kNulo = QVariant(QMetaType::fromType<int>());

// The texts are UTF-8 literals, so descricao is decoded with fromUtf8; the codes are plain digits.
// familia is the identifier that cadastros gives to the family, 1 to 4.
struct Produto {
    int seq;
    const char* codigo;
    const char* descricao;
    int familia;
    double pesoBruto;
};

// The position matters: ordem and pesagens find a product at index seq - 1, so seq has to run from
// 1 without gaps and in this order. Product 12, for example, is read from index 11 and has a gross
// weight of 0.12.
const Produto kProdutos[] = {
    {1, "1001", "PICANHA BOVINA RESFRIADA", 1, 1.4},     {2, "1002", "ALCATRA BOVINA RESFRIADA", 1, 6.5},
    {3, "1003", "CONTRA-FILÉ BOVINO RESFRIADO", 1, 5.0}, {4, "1004", "FRALDINHA BOVINA RESFRIADA", 1, 1.2},
    {5, "1005", "PATINHO BOVINO RESFRIADO", 1, 4.5},     {6, "1101", "ACÉM BOVINO RESFRIADO", 2, 9.0},
    {7, "1102", "PALETA BOVINA RESFRIADA", 2, 12.0},     {8, "1103", "PEITO BOVINO RESFRIADO", 2, 7.5},
    {9, "2001", "PERNIL SUÍNO CONGELADO", 3, 10.5},      {10, "2002", "LOMBO SUÍNO CONGELADO", 3, 4.0},
    {11, "2003", "COSTELA SUÍNA CONGELADA", 3, 3.5},     {12, "3001", "HAMBÚRGUER BOVINO 120G", 4, 0.12},
    {13, "3002", "ALMÔNDEGA BOVINA 1KG", 4, 1.0},        {14, "3003", "LINGUIÇA TOSCANA 5KG", 4, 5.0},
};

QDateTime em(const QDate& d, int h, int m = 0)
{
    return QDateTime(d, QTime(h, m));
}

// On PostgreSQL the server is asked for the login. Otherwise the USER environment variable is
// used, with VALTA as the fallback only when it is not set. Both paths return upper case, like the
// fixed demo users.
QString usuarioConexao(DemoContext& ctx)
{
    if (ctx.dialect.kind() == DialectKind::PostgreSQL) {
        Query q(ctx.db, ctx.dialect, QStringLiteral("SELECT UPPER(CURRENT_USER)"));
        return q.scalar().toString();
    }
    return qEnvironmentVariable("USER", QStringLiteral("VALTA")).trimmed().toUpper();
}

// Sets the last number already used, so that on PostgreSQL the next nextval returns valor + 1. The
// name is cast to text before regclass so that the parameter can be bound as ordinary text and
// resolved by the server. In the other dialect a row of a sequence table is updated, and a name
// absent from it changes nothing.
void avancaSequencia(DemoContext& ctx, const QString& seq, qlonglong valor)
{
    Query q(ctx.db, ctx.dialect);
    if (ctx.dialect.kind() == DialectKind::PostgreSQL)
        q.sql(QStringLiteral("SELECT setval(CAST(CAST(:SEQ AS text) AS regclass), :V)"));
    else
        q.sql(QStringLiteral("UPDATE VALTA.VALTA_SEQUENCE SET VALOR = :V WHERE NOME = UPPER(:SEQ)"));
    q.bind(QStringLiteral("SEQ"), seq).bind(QStringLiteral("V"), valor).exec();
}

// Holds what the steps share: the statement cache, the random generator and the next identifier of
// each table. The call order is cadastros, dia, optionally ano, then fecha. The fixed seed repeats
// the same weights on every load, and because dia draws first, its weights are the same with or
// without the year.
class Plantas
{
public:
    Plantas(DemoContext& ctx) : ctx_(ctx), g_(ctx), rnd_(20240517) {}

    void cadastros();
    void dia(const QDate& d);
    void ano(const QDate& hoje);
    void fecha();

private:
    // One order to create. produto is the 1-based product number, pesagens is how many weighings
    // to generate, and processo 0 means no process and is stored as NULL. quantidade is the
    // planned amount and is not checked against the weighings.
    struct Ordem {
        int produto;
        const char* unidade;
        double quantidade;
        const char* situacao;
        int pesagens;
        int processo = 0;
    };
    int tabela(int linha, const QDate& d, int familia, const QString& descricao, int prioridade, const char* situacao,
               const char* origem = "P", const char* operacao = "N");
    void historico(int tabela, const char* situacao, const QDateTime& inicio, const QDateTime& fim,
                   const QString& motivo = {});
    int ordem(int tabela, const QDate& d, const Ordem& o, bool desossa, Lote& lote);
    void pesagens(int ordem, int produto, const QDate& d, int quantas, Lote& lote);

    DemoContext& ctx_;
    Gravador g_;
    QRandomGenerator rnd_;
    QString terminal_ = NomeTerminal().trimmed();
    // Numbering starts at 1 regardless of what the tables contain, so the load expects these
    // identifiers to be free.
    int proximaTabela_ = 1, proximaOrdem_ = 1, proximoHistorico_ = 1, proximoItem_ = 1;
    qlonglong proximaPesagem_ = 1;
};

// Writes the rows that the later steps refer to by fixed number, so it has to run before any table
// or order is created. The numbers are repeated as literals elsewhere: movement type 51 in the
// lines, 52 in the parameters, and families, lots and processes in dia, ano and ordem. Changing
// one here means changing it there too.
void Plantas::cadastros()
{
    const QString ins = QStringLiteral("INSERT INTO ");
    auto sql = [&](const QString& s, const QVariantList& v) { g_.exec(ins + s, v); };

    sql(QStringLiteral("VALTA_MAT.TIPO_MOVIMENTACAO (CODIGO_TIPO_MOVIMENTACAO, DESCRICAO, ESPECIE_RELACIONADA) "
                       "VALUES (?, ?, ?)"),
        {51, QStringLiteral("ENTRADA RETORNO DESOSSA"), QStringLiteral("RD")});
    sql(QStringLiteral("VALTA_MAT.TIPO_MOVIMENTACAO (CODIGO_TIPO_MOVIMENTACAO, DESCRICAO, ESPECIE_RELACIONADA) "
                       "VALUES (?, ?, ?)"),
        {52, QStringLiteral("ENTRADA QUARTEIO"), QStringLiteral("QA")});

    const QString linha = QStringLiteral(
        "VALTA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, CODIGO_ALMOXARIFADO_PRODUCAO, "
        "ID_ENDERECO_ALMOXARIFADO, FORMA_ENTRADA_PADRAO, CODIGO_FABRICA, UTILIZA_RETORNO_MATERIA_PRIMA, "
        "TP_MOV_ENTRADA_RETORNO_DES, POSSUI_ETAPAS_PRODUCAO, LOCALIZA_OP_SAID_PROD_CODBARRA, "
        "ID_LAYOUT_ETQ_ENTRADA_DESOSSA, GERA_MATERIA_PRIMA_PRODUTO, EXIBIR_QNTD_PROG_ENT_PROD, "
        "PERMITIR_SUBST_MP_ENT_PROD, TIPO_PROCESSO, BLOQUEIA_MATERIA_PRIMA_VENCIDA, ATIVA) VALUES (?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sql(linha, {1, 1, QStringLiteral("DESOSSA BOVINOS - LINHA 1"), 10, 101, QStringLiteral("B"), 1, 1, 51, 0, 0, 1, 1,
                1, 0, QStringLiteral("D"), 1, 1});
    sql(linha, {2, 1, QStringLiteral("DESOSSA SUÍNOS - LINHA 2"), 10, 102, QStringLiteral("B"), 1, 0, 51, 1, 0, 1, 0, 1,
                0, QStringLiteral("D"), 0, 1});
    sql(linha, {3, 1, QStringLiteral("INDUSTRIALIZADOS"), 20, 201, QStringLiteral("M"), 1, 0, kNulo, 0, 0, 1, 1, 1, 0,
                QStringLiteral("I"), 0, 1});
    // The last value makes this line inactive. Neither dia nor ano creates tables on it, but the
    // users below are still assigned to it.
    sql(linha, {4, 1, QStringLiteral("DESOSSA ANTIGA (DESATIVADA)"), 10, 101, QStringLiteral("B"), 1, 0, kNulo, 0, 0,
                kNulo, 0, 0, 0, QStringLiteral("D"), 0, 0});

    // The demo users and the login of the connection that loads the demo may work on every line.
    QSet<QString> usuarios{QStringLiteral("SUPERVISOR"), QStringLiteral("OPERADOR"), usuarioConexao(ctx_)};
    // The set removes repeats: when the connection's login is itself SUPERVISOR or OPERADOR, each
    // line gets two rows instead of three, and no line and user pair is inserted twice.
    for (int l = 1; l <= 4; ++l)
        for (const QString& u : usuarios)
            sql(QStringLiteral("VALTA_PCP.USUARIO_LINHA_PRODUCAO (ID_LINHA_PRODUCAO, USUARIO) VALUES (?, ?)"), {l, u});

    const QString param = QStringLiteral(
        "VALTA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, CONTROLA_PRODUCAO_TERMINAL, "
        "RECLAS_PRODUTOS_ENTR_DESOSSA, LOCALIZA_MATERIA_PRIMA_DESOSSA, UTILIZA_CONTROLE_PARADAS, PRODUCAO_POR_LOCAL, "
        "TEMPO_OCIOSO_CTRL_PARADAS, EXIGE_PRODUTO_MATERIA_PRIMA_OP, UTILIZA_CONTROLE_PRODUCAO, HORA_INICIO_DIA, "
        "LIMITE_PESO_MINIMO, LIMITE_PESO_MAXIMO, PECAS_MAXIMA_GANCHEIRA, TIPO_MOV_QUARTEIO_ENTRADA, "
        "ESPECIE_RELACIONADA_QUARTEIO, UTILIZA_QUEBRA_FRIO_DESOSSA, DATA_ABATE_MERCADO_DESTINO, TARA_FIXA_DESOSSA, "
        "TARA_CARRETILHA, TARA_GANCHEIRA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Company 1 packs boxes of many pieces: a box may weigh up to eleven times the product's average piece.
    sql(param, {1, 1, 0, 0,   0,  1, 0, 5, 0, 1, QStringLiteral("05:00"), 50.0, 1000.0, 12, 52, QStringLiteral("QA"),
                0, 0, 0, 3.3, 2.0});
    // Company 2 reverses several switches of company 1: terminal control and production by
    // location are on, stop control and production control are off. The location user inserted
    // below belongs to this parameter row. The orders of the demo are all of company 1.
    sql(param, {2, 2, 1, 0,   0,  0, 1, 0, 0, 0, QStringLiteral("05:00"), 50.0, 30.0, 12, 52, QStringLiteral("QA"),
                0, 0, 0, 3.3, 2.0});
    sql(QStringLiteral("VALTA_PCP.LOCAL_PRODUCAO (ID_LOCAL_PRODUCAO, DESCRICAO) VALUES (?, ?)"),
        {1, QStringLiteral("SALA DE CORTES 1")});
    sql(QStringLiteral("VALTA_PCP.LOCAL_PRODUCAO (ID_LOCAL_PRODUCAO, DESCRICAO) VALUES (?, ?)"),
        {2, QStringLiteral("SALA DE CORTES 2")});
    sql(QStringLiteral("VALTA_PCP.LOCAL_PRODUCAO_USUARIO (ID_PARAMETROS, ID_LOCAL_PRODUCAO, USUARIO) VALUES (?, ?, "
                       "?)"),
        {2, 1, QStringLiteral("OPERADOR")});

    const char* const processos[] = {"DESOSSA", "REFILE", "EMBALAGEM"};
    for (int p = 0; p < 3; ++p) {
        sql(QStringLiteral("VALTA_PCP.PROCESSO (ID_PROCESSO, DESCRICAO) VALUES (?, ?)"),
            {p + 1, QString::fromUtf8(processos[p])});
        sql(QStringLiteral("VALTA_PCP.LINHA_PRODUCAO_PROCESSO (ID_LINHA_PRODUCAO_PROCESSO, ID_LINHA_PRODUCAO, "
                           "ID_PROCESSO, SEQUENCIA, PESAGEM_ENTRADA, PESAGEM_SAIDA, AGRUPAR, IMPRIMIR_ETIQUETA) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {p + 1, 2, p + 1, (p + 1) * 10, QStringLiteral("A"), p == 2 ? QStringLiteral("A") : QStringLiteral("M"), 0,
             p == 2 ? 1 : 0});
    }

    sql(QStringLiteral("VALTA_PCP.PROCEDENCIA (ID_PROCEDENCIA, DESCRICAO) VALUES (?, ?)"),
        {1, QStringLiteral("ABATE PRÓPRIO")});
    sql(QStringLiteral("VALTA_PCP.PROCEDENCIA (ID_PROCEDENCIA, DESCRICAO) VALUES (?, ?)"),
        {2, QStringLiteral("COMPRA DE TERCEIROS")});
    const char* const familias[] = {"TRASEIRO", "DIANTEIRO", "SUÍNOS", "INDUSTRIALIZADOS"};
    for (int f = 0; f < 4; ++f)
        sql(QStringLiteral("VALTA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (?, ?)"),
            {f + 1, QString::fromUtf8(familias[f])});
    for (const Produto& p : kProdutos)
        sql(QStringLiteral("VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, FORMA_MOVIMENTACAO, "
                           "PESO_BRUTO, TARA_CARRETILHA, TARA_GANCHEIRA, TARA_BALANCIM, DIAS_VALIDADE, "
                           "CODIGO_UNIDADE_MEDIDA, EMBALAGEM_INDIVIDUAL, EMBALAGEM_COLETIVA) VALUES (?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?)"),
            {p.seq, QString::fromLatin1(p.codigo), QString::fromUtf8(p.descricao), QStringLiteral("N"), p.pesoBruto,
             0.0, 0.0, 0.0, p.familia == 3 ? 365 : 30, p.familia == 4 ? QStringLiteral("UN") : QStringLiteral("KG"),
             0.02, 0.6});

    // Three production lots and, below, three slaughter lots, because ordem picks either with 1 +
    // id % 3. Fewer rows here would leave orders pointing to a lot that does not exist.
    for (int l = 1; l <= 3; ++l)
        sql(QStringLiteral("VALTA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE, DESCRICAO, "
                           "SOBRA_PRODUCAO) VALUES (?, ?, ?, ?, ?)"),
            {l, 1, 100 + l, QStringLiteral("LOTE %1 - RENDIMENTO").arg(100 + l), l == 3 ? 1 : 0});
    for (int l = 1; l <= 3; ++l)
        sql(QStringLiteral("VALTA_PEC.LOTE_ABATE (ID_LOTE_ABATE, NUMERO_LOTE, SEQUENCIA) VALUES (?, ?, ?)"),
            {l, 500 + l, l});

    const char* const categorias[][4] = {
        {"MANUTENÇÃO", "QUEBRA DE EQUIPAMENTO", "AJUSTE DE BALANÇA", "FALTA DE ENERGIA"},
        {"FALTA DE MATÉRIA-PRIMA", "ATRASO DA CÂMARA", "AGUARDANDO ABATE", "MATÉRIA-PRIMA REPROVADA"},
        {"PESSOAL", "INTERVALO", "TROCA DE TURNO", "TREINAMENTO"},
        {"LIMPEZA", "HIGIENIZAÇÃO PROGRAMADA", "HIGIENIZAÇÃO EMERGENCIAL", "INSPEÇÃO SANITÁRIA"},
    };
    // Reasons are numbered across categories, not within each: the first category has 1 to 3, the
    // second 4 to 6, up to 12. Column 0 of each row is the category's own name, so the reasons
    // start at index 1.
    int motivo = 1;
    for (int c = 0; c < 4; ++c) {
        sql(QStringLiteral("VALTA_PCP.CATEGORIA_PARADA (ID_CATEGORIA_PARADA, DESCRICAO) VALUES (?, ?)"),
            {c + 1, QString::fromUtf8(categorias[c][0])});
        for (int m = 1; m < 4; ++m)
            sql(QStringLiteral("VALTA_PCP.CATEGORIA_PARADA_MOTIVO (ID_CATEGORIA_PARADA_MOTIVO, ID_CATEGORIA_PARADA, "
                               "DESCRICAO) VALUES (?, ?, ?)"),
                {motivo++, c + 1, QString::fromUtf8(categorias[c][m])});
    }
}

// Returns the new identifier, which the caller passes on to historico and ordem. Only situation C
// receives a closing time, 18:00 of the table's day; in the others the column stays NULL. operacao
// uses letters of its own, so a C there does not close the table.
int Plantas::tabela(int linha, const QDate& d, int familia, const QString& descricao, int prioridade,
                    const char* situacao, const char* origem, const char* operacao)
{
    const int id = proximaTabela_++;
    const bool concluida = qstrcmp(situacao, "C") == 0;
    g_.exec(QStringLiteral("INSERT INTO VALTA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_LINHA_PRODUCAO, ID_FAMILIA, "
                           "DESCRICAO, ORIGEM, PRIORIDADE, DATA_PROGRAMACAO, OPERACAO, LOTE_ABATE_ETIQUETA, SITUACAO, "
                           "DATA_ENCERRAMENTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, linha, familia, descricao, QString::fromLatin1(origem), prioridade, em(d, 0),
             QString::fromLatin1(operacao), 0, QString::fromLatin1(situacao),
             concluida ? QVariant(em(d, 18)) : QVariant(QMetaType::fromType<QDateTime>())});
    return id;
}

// Writes one period of a table's history. An invalid fim is stored as NULL and marks the period
// still running, so a caller that changes the state passes the same instant as the end of one row
// and the start of the next. An empty motivo also becomes NULL.
void Plantas::historico(int tabela, const char* situacao, const QDateTime& inicio, const QDateTime& fim,
                        const QString& motivo)
{
    g_.exec(QStringLiteral("INSERT INTO VALTA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, "
                           "ID_TABELA_PCP, SITUACAO, DATA_INICIO, DATA_FIM, MOTIVO_PARADA, USUARIO) VALUES (?, ?, ?, "
                           "?, ?, ?, ?)"),
            {proximoHistorico_++, tabela, QString::fromLatin1(situacao), inicio,
             fim.isValid() ? QVariant(fim) : QVariant(QMetaType::fromType<QDateTime>()),
             motivo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(motivo),
             QStringLiteral("SUPERVISOR")});
}

// Optional and varied fields derive from the identifier: deboning order 7 gets origin 2, plate
// MTV-1007 and lots number 2. The remainder by 9000 keeps the plate number at four digits, 1000 to
// 9999. Without desossa the slaughter date, the plate and the slaughter lot are NULL.
int Plantas::ordem(int tabela, const QDate& d, const Ordem& o, bool desossa, Lote& lote)
{
    const int id = proximaOrdem_++;
    g_.exec(
        QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, "
                       "DATA, DATA_ABATE, QUANTIDADE, SITUACAO, PLACA, CODIGO_UNIDADE_MEDIDA, OBSERVACAO, "
                       "ID_TABELA_PCP, ID_LOTE_ABATE, SEQUENCIAL_PRODUTO, ID_PARAMETRO_LOTE, ID_PROCESSO) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {id, 1 + id % 2, 1, em(d, 0),
         desossa ? QVariant(em(d.addDays(-1), 0)) : QVariant(QMetaType::fromType<QDateTime>()), o.quantidade,
         QString::fromLatin1(o.situacao),
         desossa ? QVariant(QStringLiteral("MTV-%1").arg(1000 + id % 9000)) : QVariant(QMetaType::fromType<QString>()),
         QString::fromLatin1(o.unidade),
         QStringLiteral("Ordem %1 - %2").arg(id).arg(QString::fromUtf8(kProdutos[o.produto - 1].descricao)), tabela,
         desossa ? QVariant(1 + id % 3) : kNulo, o.produto, 1 + id % 3, o.processo ? QVariant(o.processo) : kNulo});
    // The demo station: its scale parameter row is the first of the devices' demo.
    g_.exec(QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO_TERMINAL (ID_ORDEM_PRODUCAO, ID_PARAMETRO_BALANCA) "
                           "VALUES (?, ?)"),
            {id, 1});
    // Comes after the order's INSERT because any add may send a batch, and a weighing must not
    // reach the database before the order it names.
    pesagens(id, o.produto, d, o.pesagens, lote);
    return id;
}

// Numbers restart at 1 in each order, while the identifier continues across the whole load.
// Weighings are 150 seconds apart counted from 06:00, so the first is at 06:02:30 and the 172nd at
// 13:10. The lot formula repeats the one in ordem, so that a weighing carries the lot of its
// order.
void Plantas::pesagens(int ordem, int produto, const QDate& d, int quantas, Lote& lote)
{
    const QDateTime inicio = em(d, 6);
    const double base = kProdutos[produto - 1].pesoBruto;
    for (int n = 1; n <= quantas; ++n) {
        // Boxes of 20 to 30 kg, except products weighed by the piece.
        const double peso = base < 1.0 ? base : 20.0 + rnd_.bounded(10000) / 1000.0;
        lote.add({proximaPesagem_++, n, peso, ordem, QStringLiteral("OPERADOR"), produto, 1 + ordem % 3,
                  inicio.addSecs(qint64(n) * 150), QStringLiteral("B"), terminal_, 0.0, 3.3});
    }
}

// This order is a contract with the list built in pesagens, since the values are bound by
// position; a column added here needs its value at the same place there.
QStringList colunasPesagem()
{
    return {
        QStringLiteral("ID_PESAGEM_DESOSSA"), QStringLiteral("NUMERO"),         QStringLiteral("PESO"),
        QStringLiteral("ID_ORDEM_PRODUCAO"),  QStringLiteral("USUARIO"),        QStringLiteral("SEQUENCIAL_PRODUTO"),
        QStringLiteral("ID_PARAMETRO_LOTE"),  QStringLiteral("DATA_MOVIMENTO"), QStringLiteral("FORMA_ENTRADA"),
        QStringLiteral("NOME_TERMINAL"),      QStringLiteral("TARA_GANCHEIRA"), QStringLiteral("TARA_CARRETILHA")};
}

// The day the board opens on: tables and orders in every situation, some weighed in KG and some by the unit.
void Plantas::dia(const QDate& d)
{
    // With one row per command each weighing is written as soon as it is added, so the final
    // descarrega finds nothing pending; it matters only if this number is raised.
    Lote lote(g_, QStringLiteral("VALTA_PEC.PESAGEM_DESOSSA"), colunasPesagem(), 1);

    // Line 1: started, programmed, started and deactivated, concluded.
    int t = tabela(1, d, 1, QStringLiteral("TRASEIRO - 1º TURNO"), 1, "I");
    historico(t, "A", em(d, 0, 5), {});
    // This has to remain the first order created: the pallet demo looks up order 1 to find its
    // table and puts boxes of product 1 in it.
    ordem(t, d, {1, "KG", 400, "P", 12}, true, lote);
    ordem(t, d, {2, "UN", 120, "P", 8}, true, lote);
    ordem(t, d, {3, "KG", 300, "A", 20}, true, lote);
    g_.exec(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, ID_ORDEM_VENDA, "
                           "SEQUENCIAL_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR) VALUES (?, ?, ?, ?, ?, ?)"),
            {proximoItem_++, t, 5001, 1, QStringLiteral("A"), 200.0});

    t = tabela(1, d, 2, QStringLiteral("DIANTEIRO - 2º TURNO"), 2, "P");
    ordem(t, d, {6, "KG", 500, "P", 0}, true, lote);
    ordem(t, d, {7, "KG", 350, "P", 0}, true, lote);

    t = tabela(1, d, 1, QStringLiteral("TRASEIRO - REPROCESSO"), 3, "I", "P", "R");
    // The first period ends at 00:40, exactly where the next begins, and the second stays open
    // with its reason. The open row is what gives the table's present state.
    historico(t, "A", em(d, 0, 10), em(d, 0, 40));
    historico(t, "D", em(d, 0, 40), {}, QStringLiteral("Produção Finalizada"));
    ordem(t, d, {4, "KG", 80, "P", 5}, true, lote);

    t = tabela(1, d, 1, QStringLiteral("TRASEIRO - MADRUGADA"), 4, "C");
    historico(t, "A", em(d, 0, 1), em(d, 0, 3));
    historico(t, "D", em(d, 0, 3), {}, QStringLiteral("Produção Finalizada"));
    ordem(t, d, {5, "KG", 60, "A", 3}, true, lote);

    // Line 2, with production stages.
    t = tabela(2, d, 3, QStringLiteral("SUÍNOS - CORTES"), 1, "I");
    historico(t, "A", em(d, 0, 5), {});
    ordem(t, d, {9, "KG", 600, "P", 10, 1}, true, lote);
    ordem(t, d, {10, "UN", 90, "P", 6, 2}, true, lote);
    ordem(t, d, {11, "KG", 150, "A", 7, 1}, true, lote);
    t = tabela(2, d, 3, QStringLiteral("SUÍNOS - EMBALAGEM"), 2, "P");
    ordem(t, d, {10, "KG", 200, "P", 0, 3}, true, lote);

    // Line 3, processed products: active, entry only, exit only (entry deactivated), programmed.
    t = tabela(3, d, 4, QStringLiteral("HAMBÚRGUER"), 1, "I", "I", "N");
    historico(t, "A", em(d, 0, 5), {});
    ordem(t, d, {12, "UN", 2000, "P", 15}, false, lote);
    t = tabela(3, d, 4, QStringLiteral("ALMÔNDEGA"), 2, "I", "I", "C");
    // The open row's letter separates the cases on this line: A for fully active, E for entry
    // only, and S, after a closed A period, for exit only.
    historico(t, "E", em(d, 0, 5), {});
    ordem(t, d, {13, "KG", 300, "P", 4}, false, lote);
    t = tabela(3, d, 4, QStringLiteral("LINGUIÇA TOSCANA"), 3, "I", "I", "R");
    historico(t, "A", em(d, 0, 5), em(d, 0, 30));
    historico(t, "S", em(d, 0, 30), {}, QStringLiteral("Produção Finalizada"));
    ordem(t, d, {14, "KG", 250, "P", 9}, false, lote);
    t = tabela(3, d, 4, QStringLiteral("HAMBÚRGUER - PEDIDO EXPORTAÇÃO"), 4, "P", "I", "R");
    ordem(t, d, {12, "UN", 5000, "P", 0}, false, lote);
    lote.descarrega();
}

// A closed year on the two deboning lines: two tables a day per line, four orders per table, 172 weighings per
// order (a little over a million weighings).
void Plantas::ano(const QDate& hoje)
{
    Lote lote(g_, QStringLiteral("VALTA_PEC.PESAGEM_DESOSSA"), colunasPesagem(), 400);
    // Runs from the oldest day to yesterday, so identifiers within the year grow with the date;
    // today is left out because dia has already filled it.
    for (int k = 365; k >= 1; --k) {
        const QDate d = hoje.addDays(-k);
        for (int linha = 1; linha <= 2; ++linha) {
            for (int turno = 0; turno < 2; ++turno) {
                const int familia = linha == 2 ? 3 : 1 + turno;
                const int t = tabela(linha, d, familia,
                                     QStringLiteral("%1 - %2º TURNO")
                                         .arg(QString::fromUtf8(linha == 2 ? "SUÍNOS"
                                                                : turno    ? "DIANTEIRO"
                                                                           : "TRASEIRO"))
                                         .arg(turno + 1),
                                     turno + 1, "C");
                historico(t, "A", em(d, 6 + 8 * turno), em(d, 14 + 8 * turno));
                historico(t, "D", em(d, 14 + 8 * turno), {}, QStringLiteral("Produção Finalizada"));
                for (int o = 0; o < 4; ++o) {
                    const int produto = linha == 2 ? 9 + (o % 3) : turno == 0 ? 1 + o : 6 + (o % 3);
                    const char* un = o == 1 ? "UN" : "KG";
                    // The planned 4300 is 172 weighings at 25 kg, the middle of the range that
                    // pesagens draws from.
                    ordem(t, d, {produto, un, 172.0 * 25, "A", 172}, true, lote);
                }
            }
        }
    }
    // 365 days of 16 orders with 172 weighings are 1,004,480 rows: 2511 full batches of 400, and
    // 80 rows that only this call writes.
    lote.descarrega();
}

// The counters hold the next free number, hence the - 1. The day alone leaves 99 weighings and 10
// history rows, so the sequences are set to 99 and 10. It must run after all inserts, or numbers
// drawn from the sequences later would repeat identifiers already in use.
void Plantas::fecha()
{
    avancaSequencia(ctx_, QStringLiteral("VALTA_PEC.SQ_PESAGEM_DESOSSA"), proximaPesagem_ - 1);
    avancaSequencia(ctx_, QStringLiteral("VALTA_PCP.SQ_HISTORICO_HORAS_TABELA_PCP"), proximoHistorico_ - 1);
}

} // namespace

void demoProducao(DemoContext& ctx)
{
    Plantas p(ctx);
    p.cadastros();
    // The day comes from the context when it has a valid one, which lets a load be repeated for
    // the same date; otherwise it is the current date.
    const QDate hoje = ctx.hoje.isValid() ? ctx.hoje.date() : QDate::currentDate();
    p.dia(hoje);
    if (ctx.plant)
        p.ano(hoje);
    p.fecha();
}

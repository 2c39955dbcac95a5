// The weighing confirmation driven through its core on the demo plant, with a UI that records what it is asked to
// show: each refusal and which check wins, the weight limits at and past both bounds with the log row of a refused
// weight, hook-rack and manual splits registered to the gram, request/answer scales, a registration error rolled
// back, the order's situation after a weighing and the tare rules.
#include "TestDb.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Query.h"
#include "weighing/core/ConfirmacaoPesagem.h"
#include "weighing/core/EstacaoPesagem.h"
#include "weighing/core/TarasEstacao.h"

#include <QtTest>

namespace
{

const QStringList kSessao{QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")};

// Map keys are written without the colon: {"O", 5} fills :O in the statement.
void executa(const QString& sql, const QVariantMap& valores = {})
{
    Query q;
    q.sql(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

// Works like executa but hands back a single value, for statements that select one column of one
// row.
QVariant valor(const QString& sql, const QVariantMap& valores = {})
{
    Query q;
    q.sql(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bind(it.key(), it.value());
    return q.scalar();
}

// Records every call, in order, as "name font: text" lines; the release dialog answers Cancelar (and writes its
// log row, as the dialog does).
// What was asked while the registration's transaction was still open is noted apart: nothing may be.
struct ListaEventos : QStringList {
    // Events noted here are also in the main list, so a test can check the order and the
    // transaction separately.
    QStringList naTransacao;
    // Hides the operator of QStringList, so the transaction check runs on each event written with
    // <<. An event added with append() directly would bypass it.
    ListaEventos& operator<<(const QString& e)
    {
        if (Database::dataBase().inTransaction())
            naTransacao.append(e);
        append(e);
        return *this;
    }
};

// Each call becomes one line of text, so a test can compare both what was asked of the screen and
// in which order. The wording of these lines is part of the expected values below and has to
// change together with them.
struct UiGravada : InterfaceConfirmacao {
    ListaEventos eventos;
    void atividade() override { eventos << QStringLiteral("atividade"); }
    void som(int tipo) override { eventos << QStringLiteral("som %1").arg(tipo); }
    void mensagem(const QString& texto, int fonte) override
    {
        eventos << QStringLiteral("mensagem %1: %2").arg(fonte).arg(texto);
    }
    void mensagemOk(const QString& texto, int fonte, bool somErro) override
    {
        // The error sound is part of the line: font 15 with sound reads "mensagemOk 15+som: ...".
        eventos << QStringLiteral("mensagemOk %1%2: %3").arg(fonte).arg(somErro ? "+som" : "").arg(texto);
    }
    bool liberacao(const QString& texto, int fonte, const std::function<void(const QString&)>& gravaLog) override
    {
        eventos << QStringLiteral("liberacao %1: %2").arg(fonte).arg(texto);
        // The log is written before the dialog returns, with an empty text as its argument, so a
        // refused weight leaves its row even though no user is there to answer.
        gravaLog(QString());
        return true;
    }
    void erro(const QString& texto) override { eventos << QStringLiteral("erro: ") + texto; }
    void foco(CampoConfirmacao campo) override { eventos << QStringLiteral("foco %1").arg(int(campo)); }
    void fechaPesagem() override { eventos << QStringLiteral("fechaPesagem"); }
    void encerraPesagemLeitorBalanca() override { eventos << QStringLiteral("encerraPesagemLeitorBalanca"); }
    void habilitaConfirma(bool h) override { eventos << QStringLiteral("habilitaConfirma %1").arg(h); }
    void solicitaPeso() override { eventos << QStringLiteral("solicitaPeso"); }
    void ocultaAguardando() override { eventos << QStringLiteral("ocultaAguardando"); }
    void aguardaBalanca(bool reabre) override { eventos << QStringLiteral("aguardaBalanca %1").arg(reabre); }
    void campoEtiqueta(bool l, bool h, bool f) override
    {
        // Flags are written as digits: true, false, false gives "campoEtiqueta 100".
        eventos << QStringLiteral("campoEtiqueta %1%2%3").arg(l).arg(h).arg(f);
    }
    void pesoConfirmado() override { eventos << QStringLiteral("pesoConfirmado"); }
    void imprimeEtiquetas() override { eventos << QStringLiteral("imprimeEtiquetas"); }
    void aposRegistro() override { eventos << QStringLiteral("aposRegistro"); }

    // The first message, release dialog or error box shown ("" when none).
    QString primeiraMensagem() const
    {
        // The prefix "mensagem" also matches "mensagemOk". Since events are kept in order, the
        // first match tells which of several failing checks won.
        for (const QString& e : eventos)
            if (e.startsWith(QLatin1String("mensagem")) || e.startsWith(QLatin1String("liberacao")) ||
                e.startsWith(QLatin1String("erro")))
                return e;
        return QString();
    }
};

// The reading's destination checks as a test sets them.
struct LeituraGravada : VerificacoesLeitura {
    // By default the destination is accepted and no slaughter date is demanded, so a test changes
    // just the answer it is about.
    bool destinoAceito = true;
    std::optional<QDate> dataAbate;
    // Both pallet calls add "label weight" to this one list, so it keeps their order but not which
    // of the two was called.
    QStringList pallets;
    bool exigenciasDestino(const QString&) override { return destinoAceito; }
    std::optional<QDate> dataAbateExigida() override { return dataAbate; }
    void registraPalletTendal(const QString& etq, Peso p) override { pallets << etq + u' ' + p.texto(); }
    void registraPalletAgrupado(const QString& etq, Peso p) override { pallets << etq + u' ' + p.texto(); }
};

// The demo plant with its first started order of line 1 as the station's order; the order's product averages
// 20 kg, the company's limits are 50 % and 30 %.
struct Plantao {
    // Members are built in this order and destroyed in reverse: the session opens on the url of
    // db, so db has to be declared first and outlive it.
    TestDb::Fresh db;
    ModuleSession s;
    EstacaoPesagem estacao;
    EstadoEstacao balanca;
    UiGravada ui;
    LeituraGravada leitura;
    // Both stay 0 when the query below finds no started order.
    int ordem = 0, tabela = 0;
    QString produto, familia;

    Plantao() : db(TestDb::currentBackend(), true), s(db.url(), kSessao)
    {
        Query q;
        q.sql(QStringLiteral("SELECT O.ID_ORDEM_PRODUCAO, O.ID_TABELA_PCP, P.CODIGO_PRODUTO, F.DESCRICAO FROM "
                             "VALTA_PCP.ORDEM_PRODUCAO O JOIN VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = "
                             "O.ID_TABELA_PCP JOIN VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO "
                             "JOIN VALTA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA WHERE T.ID_LINHA_PRODUCAO = 1 "
                             "AND T.SITUACAO = 'I' AND O.SITUACAO = 'P' ORDER BY O.ID_ORDEM_PRODUCAO"))
            .exec();
        // Just the first row is used; the query sorts by order id, so the same order is picked on
        // each run.
        if (q.next()) {
            ordem = q.value(0).toInt();
            tabela = q.value(1).toInt();
            produto = q.value(2).toString();
            familia = q.value(3).toString();
        }
        // Ends the read before the UPDATE that follows on the same database.
        q.finish();
        // The average weight behind the limits: 20 kg less 50 % is 10 kg, and 20 kg plus 30 % is
        // 26 kg.
        executa(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET PESO_BRUTO = 20 WHERE CODIGO_PRODUTO = :C"),
                {{QStringLiteral("C"), produto}});
        // With both flags set the scale is ready for a new weighing; the tests check how a
        // confirmation leaves them.
        balanca.Nova_Pesagem = true;
        balanca.Pesando = true;
    }

    // A state that gets through the checks and registers as it stands, so a test can spoil one
    // field and know that field caused the refusal. It reads the database when called; rows
    // changed afterwards are not reflected in it.
    ConfirmacaoEstado estado() const
    {
        ConfirmacaoEstado e;
        e.forma = ConfirmacaoEstado::Balanca;
        e.pesagemAberta = true;
        e.idOrdemProducao = ordem;
        e.idTabelaPcp = tabela;
        e.origemOrdem = QStringLiteral("P");
        e.codigoEmpresa = 1;
        e.idEspecie = 1;
        // The family comes from the order's own table, so the order's product passes the family
        // check.
        e.idFamilia = valor(QStringLiteral("SELECT ID_FAMILIA FROM VALTA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = :T"),
                            {{QStringLiteral("T"), tabela}});
        e.descricaoFamilia = familia;
        e.usuario = UsuarioBanco();
        e.codigoProduto = produto;
        // Percentages are held in the weight type with three decimals: 50000 is 50.000, meaning 50
        // %.
        e.limitePesoMinimo = Peso::gramas(50000);
        e.limitePesoMaximo = Peso::gramas(30000);
        e.saldoQtdeProduto = 100;
        e.saldoPeso = 1000;
        // Has to be read after the order is known; limites() expects the confirmation to return
        // this number plus one.
        e.numeroCarcaca = RegistroPesagem::proximoNumero(Database::dataBase(), ordem);
        // 12.345 kg lies between the bounds of 10 and 26 kg.
        e.pesoGravar = Peso::gramas(12345);
        // The request repeats the order, table, company and family of the outer state. A test that
        // changes one of these in a single place gives the checks and the registration different
        // data.
        PedidoRegistro& r = e.pedido;
        r.codigoEmpresa = 1;
        r.usuario = e.usuario;
        r.nomeTerminal = QStringLiteral("BALANCA-TESTE");
        r.idOrdemProducao = ordem;
        r.idTabelaPcp = tabela;
        r.idLinhaProducao = 1;
        r.origemOrdem = e.origemOrdem;
        r.operacaoOrdem = QStringLiteral("N");
        r.idFamiliaOrdem = e.idFamilia;
        r.descricaoFamiliaOrdem = familia;
        r.dataProducao = DataHoraServidor().date();
        // The letter goes with e.forma: B with Balanca, M with Manual, A with LeitorEBalanca.
        // Tests that register in another mode set both.
        r.formaEntrada = u'B';
        r.horaInicioDia = QStringLiteral("05:00");
        r.painelEspecie = true;
        r.idEspecieGado = 1;
        r.idQualidadeCarcaca = 1;
        r.idTipificacaoGado = 1;
        r.taraCarretilha = Peso::gramas(3300);
        // The trolley is the only tare given, so the total equals it: 3.300 kg.
        r.taraTotal = Peso::gramas(3300);
        return e;
    }

    // The state goes in unchanged and can be used again; results come back in the returned value,
    // in the scale flags and in the recorded events.
    ConfirmacaoSaida confirma(const ConfirmacaoEstado& e)
    {
        return ConfirmacaoPesagem::confirma(Database::dataBase(), estacao, e, balanca, ui, leitura);
    }

    // The order's weighings registered after `id`, by number: their weights in grams.
    QList<qint64> pesosDesde(qlonglong id) const
    {
        // The given id is included, because proximoId() returns the first id the weighing will
        // take. Sorting by number keeps the pieces in the order they were cut, with the remainder
        // last.
        Query q;
        q.sql(QStringLiteral("SELECT PESO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O AND "
                             "ID_PESAGEM_DESOSSA >= :I ORDER BY NUMERO"))
            .bind(QStringLiteral("O"), ordem)
            .bind(QStringLiteral("I"), id)
            .exec();
        QList<qint64> r;
        while (q.next())
            r << Peso::deColuna(q.value(0)).g();
        return r;
    }
    // Takes one value from the sequence and returns the one after it: if the last value was 41,
    // the call uses up 42 and returns 43. Call it right before the confirmation, since a further
    // call moves the sequence on and the returned id would no longer be the first one registered.
    qlonglong proximoId() const
    {
        Query q;
        q.sql(Database::dataBase().dialect().nextValueSql())
            .bind(QStringLiteral("SEQ"), QStringLiteral("VALTA_PEC.SQ_PESAGEM_DESOSSA"));
        return q.scalar().toLongLong() + 1;
    }
};

// One refusal to provoke. The expected message is a function because some texts quote the order,
// table or family, which are known only once the plant exists.
struct CasoRecusa {
    const char* nome;
    std::function<void(Plantao&, ConfirmacaoEstado&)> prepara;
    std::function<QString(const Plantao&)> esperada; // the first message shown; "" for none
    bool vErro;
};

// The literals hold accented Portuguese text, so they are read as UTF-8.
QString texto(const char* t)
{
    return QString::fromUtf8(t);
}

// Built once and shared by recusas_data() and recusas(), so an index put in a data row points to
// the same case when the test runs.
const std::vector<CasoRecusa>& casosRecusa()
{
    static const std::vector<CasoRecusa> casos = {
        {"request/answer scale, weighing closed",
         [](Plantao&, ConfirmacaoEstado& e) {
             // The product is cleared as well, which is a refusal of its own further down; the
             // closed weighing has to win.
             e.balancaPrix = true;
             e.pesagemAberta = false;
             e.codigoProduto.clear();
         },
         [](const Plantao&) { return texto("mensagem 27: É Necessário abrir a pesagem! "); }, true},
        {"scale link lost",
         [](Plantao&, ConfirmacaoEstado& e) {
             // Again without a product: the lost link is reported first.
             e.semComunicacao = true;
             e.codigoProduto.clear();
         },
         [](const Plantao&) { return texto("mensagem 27: Balança sem comunicação! O peso não foi confirmado."); },
         true},
        {"product not received, order concluded too",
         [](Plantao& p, ConfirmacaoEstado&) {
             // Reception 900 has no item for the product's material, and the table is concluded as
             // well. The missing reception must be reported, not the conclusion.
             executa(QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET ID_RECEPCAO_PRODUTO = 900 WHERE "
                                    "ID_ORDEM_PRODUCAO = :O"),
                     {{QStringLiteral("O"), p.ordem}});
             executa(QStringLiteral("UPDATE VALTA_PCP.TABELA_PCP SET SITUACAO = 'C' WHERE ID_TABELA_PCP = :T"),
                     {{QStringLiteral("T"), p.tabela}});
         },
         [](const Plantao& p) {
             // The text calls the order id the raw material lot and the table id the production
             // order.
             return texto("mensagem 18: Produto não permitido!\nO lote de matéria prima ") + QString::number(p.ordem) +
                    texto(" da Ordem de Produção ") + QString::number(p.tabela) +
                    texto(" está relacionado à recepção [900] e este produto não foi recepcionado!");
         },
         true},
        {"material received, order concluded",
         [](Plantao& p, ConfirmacaoEstado&) {
             executa(QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET ID_RECEPCAO_PRODUTO = 900 WHERE "
                                    "ID_ORDEM_PRODUCAO = :O"),
                     {{QStringLiteral("O"), p.ordem}});
             // Now the product's material is on reception 900, so that check passes and the
             // concluded table is what stops the weighing.
             executa(QStringLiteral("INSERT INTO VALTA_VEN.ITEM_RECEPCAO_MATERIAL (ID_ITEM_RECEPCAO_MATERIAL, "
                                    "ID_RECEPCAO_PRODUTO, CODIGO_MATERIAL) SELECT 1, 900, CODIGO_MATERIAL FROM "
                                    "VALTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :C"),
                     {{QStringLiteral("C"), p.produto}});
             executa(QStringLiteral("UPDATE VALTA_PCP.TABELA_PCP SET SITUACAO = 'C' WHERE ID_TABELA_PCP = :T"),
                     {{QStringLiteral("T"), p.tabela}});
         },
         [](const Plantao&) { return texto("mensagem 27: Operação não Permitida! Ordem de Produção já conclúida! "); },
         true},
        {"product of another family", [](Plantao&, ConfirmacaoEstado& e) { e.codigoProduto = QStringLiteral("1101"); },
         [](const Plantao& p) { return texto("mensagem 27: O Produto 1101 não pertence à Família ") + p.familia; },
         true},
        {"label panel without a label",
         [](Plantao&, ConfirmacaoEstado& e) {
             // This mode without a traceability label is refused too, as the next case shows; with
             // the panel visible, the panel's message comes first.
             e.painelEtiquetaVisivel = true;
             e.etiquetaPodeFocar = true;
             e.forma = ConfirmacaoEstado::LeitorEBalanca;
         },
         [](const Plantao&) {
             return texto("mensagem 27: Operação não Permitida! Realize a leitura da etiqueta antes de realizar a "
                          "pesagem! ");
         },
         true},
        {"reader and scale without a traceability label",
         [](Plantao&, ConfirmacaoEstado& e) { e.forma = ConfirmacaoEstado::LeitorEBalanca; },
         [](const Plantao&) {
             return texto("mensagem 27: É necessário informar o codigo de barras de rastreabilidade para a forma "
                          "entrada Leitor/Balança!");
         },
         true},
        {"composite label outside reader and scale",
         [](Plantao&, ConfirmacaoEstado& e) { e.leuProdutoCompostoBalanca = true; },
         [](const Plantao&) {
             // The base state is in mode Balanca, so the composite label flag alone is enough for
             // this refusal.
             return texto("mensagem 27: É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de "
                          "terceiro com produto composto!");
         },
         true},
        {"no product",
         [](Plantao&, ConfirmacaoEstado& e) {
             // The entry mode is missing too, but the missing product is reported first.
             e.versaoControleEstoque = 2;
             e.codigoProduto.clear();
             e.forma = ConfirmacaoEstado::Nenhuma;
         },
         [](const Plantao&) { return texto("mensagem 27: É necessário informar o produto!"); }, true},
        {"confirm disabled", [](Plantao&, ConfirmacaoEstado& e) { e.confirmaHabilitado = false; },
         [](const Plantao&) { return QString(); }, false},
        {"no entry mode", [](Plantao&, ConfirmacaoEstado& e) { e.forma = ConfirmacaoEstado::Nenhuma; },
         [](const Plantao&) { return texto("mensagem 20: Informe a \"Forma de Entrada\" para continuar !"); }, true},
        {"destination refused",
         [](Plantao& p, ConfirmacaoEstado& e) {
             // The refusal is seen only in v_erro: the confirmation shows no message for it.
             e.forma = ConfirmacaoEstado::Leitor;
             p.leitura.destinoAceito = false;
         },
         [](const Plantao&) { return QString(); }, true},
        {"slaughter date differs",
         [](Plantao& p, ConfirmacaoEstado& e) {
             e.forma = ConfirmacaoEstado::Leitor;
             e.dataAbateOrdem = QDate(2026, 12, 14);
             p.leitura.dataAbate = QDate(2026, 12, 13);
         },
         [](const Plantao&) {
             // The date quoted is the one read, the 13th, not the order's 14th.
             return texto(
                 "mensagemOk 15+som: Data de Abate lido(13/12/2026) diferente da Matéria-Prima Informada na OP!");
         },
         true},
        {"pieces exhausted",
         [](Plantao&, ConfirmacaoEstado& e) {
             // Both values are needed for this case: the order demands its raw material, and no
             // pieces are left of the 100 in the base state.
             e.exigeMateriaPrimaOP = 1;
             e.saldoQtdeProduto = 0;
         },
         [](const Plantao&) { return texto("mensagem 27: Operação não Permitida! Quantidade de peças esgotada! "); },
         true},
        {"yield control without lot",
         [](Plantao&, ConfirmacaoEstado& e) {
             // The lot refusals go through the release dialog, whose recorded answer keeps the
             // weighing refused, so v_erro is expected to be true.
             e.utilizaRendimento = 1;
             e.lote.clear();
         },
         [](const Plantao&) { return texto("liberacao 20: É necessário informar o Lote!!!"); }, true},
        {"yield control with an unknown lot",
         [](Plantao&, ConfirmacaoEstado& e) {
             // A lot that is filled in but not found gives another text, in font 12 instead of 20.
             e.utilizaRendimento = 1;
             e.lote = QStringLiteral("999");
         },
         [](const Plantao&) {
             return texto("liberacao 12: Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar "
                          "Cadastro de Lote!!!");
         },
         true},
    };
    return casos;
}

} // namespace

// Each test builds its own Plantao, so rows, sequence values and recorded events do not carry over
// from one test or data row to the next.
class TestConfirmacao : public QObject
{
    Q_OBJECT
private slots:
    // QtTest takes data added here as global, so the test functions are repeated for each backend
    // row; Plantao picks up the current one through currentBackend().
    void initTestCase_data() { TestDb::addBackends(); }

    // Each refusal with its exact message; where two checks fail, the earlier one is shown. Nothing is registered.
    void recusas_data()
    {
        // The row carries an index because a case holds functions, which are awkward to pass as
        // test data.
        QTest::addColumn<int>("caso");
        for (int i = 0; i < int(casosRecusa().size()); ++i)
            QTest::newRow(casosRecusa()[size_t(i)].nome) << i;
    }
    void recusas()
    {
        QFETCH(int, caso);
        const CasoRecusa& c = casosRecusa()[size_t(caso)];
        Plantao p;
        ConfirmacaoEstado e = p.estado();
        // Runs after the state was read, so a case can change the state and the database
        // independently.
        c.prepara(p, e);
        // Taken before the confirmation, so a piece registered by mistake would have this id or a
        // higher one and be found below.
        const qlonglong id = p.proximoId();
        const ConfirmacaoSaida s = p.confirma(e);
        QCOMPARE(p.ui.primeiraMensagem(), c.esperada(p));
        QCOMPARE(s.v_erro, c.vErro);
        QVERIFY(!s.registrou);
        QVERIFY(p.pesosDesde(id).isEmpty());
        QVERIFY(!p.ui.eventos.contains(QStringLiteral("aposRegistro")));
    }

    // Average 20 kg, minimum 50 %, maximum 30 %: 10.000 and 26.000 are registered, 9.999 and 26.001 are refused
    // through the release dialog, whose Cancelar writes the log row of the refused weight.
    void limites_data()
    {
        // An empty refusal means the weight must be registered.
        QTest::addColumn<qint64>("gramas");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("minimum") << qint64(10000) << QString();
        QTest::newRow("maximum") << qint64(26000) << QString();
        // The message rounds to two decimals, so 9.999 kg is shown as 10,00 and the text reads as
        // if the weight equalled the minimum. The comparison itself is made in grams.
        QTest::newRow("below") << qint64(9999)
                               << QStringLiteral("liberacao 16: Peso Inválido !!! 10,00 abaixo do peso "
                                                 "mínimo 10,00");
        QTest::newRow("above") << qint64(26001)
                               << QStringLiteral("liberacao 16: Peso Inválido !!! 26,00 acima do peso "
                                                 "máximo 26,00");
    }
    void limites()
    {
        QFETCH(qint64, gramas);
        QFETCH(QString, recusa);
        Plantao p;
        ConfirmacaoEstado e = p.estado();
        e.pesoGravar = Peso::gramas(gramas);
        const qlonglong id = p.proximoId();
        // Kept because the number has to advance by one after a registration and appears in the
        // log text after a refusal.
        const int numero = e.numeroCarcaca;
        const ConfirmacaoSaida s = p.confirma(e);
        if (recusa.isEmpty()) {
            QCOMPARE(p.ui.primeiraMensagem(), QString());
            QVERIFY(s.registrou);
            QCOMPARE(p.pesosDesde(id), QList<qint64>{gramas});
            QCOMPARE(s.numeroCarcaca.value_or(0), numero + 1);
            // Registered, shown, printed, committed, refreshed, re-armed with the OK sound.
            const int confirmado = p.ui.eventos.indexOf(QStringLiteral("pesoConfirmado"));
            QVERIFY(confirmado >= 0);
            // Four consecutive events are compared, so an extra call between them fails the test
            // as much as a missing one.
            QCOMPARE(p.ui.eventos.mid(confirmado, 4),
                     (QStringList{QStringLiteral("pesoConfirmado"), QStringLiteral("imprimeEtiquetas"),
                                  QStringLiteral("campoEtiqueta 100"), QStringLiteral("aposRegistro")}));
            QCOMPARE(p.ui.eventos.last(), QStringLiteral("som 0"));
            // Had one of the calls been made before the commit, it would be listed here.
            QCOMPARE(p.ui.eventos.naTransacao, QStringList());
            QVERIFY(!p.balanca.Nova_Pesagem); // the scale re-arms once emptied
            return;
        }
        QCOMPARE(p.ui.primeiraMensagem(), recusa);
        QVERIFY(s.v_erro);
        QVERIFY(!s.PermiteGravar);
        QVERIFY(p.pesosDesde(id).isEmpty());
        // The weighing is closed first, then the error sound plays, and only then does the dialog
        // open.
        const int iSom = p.ui.eventos.indexOf(QStringLiteral("som 1"));
        QVERIFY(p.ui.eventos.indexOf(QStringLiteral("fechaPesagem")) < iSom);
        QVERIFY(iSom < p.ui.eventos.indexOf(recusa));
        Query q;
        q.sql(QStringLiteral("SELECT LIBERACAO, DESCRICAO, ID_ORDEM_PRODUCAO FROM VALTA_PEC.PESAGEM_DESOSSA_LOG WHERE "
                             "ID_ORDEM_PRODUCAO = :O"))
            .bind(QStringLiteral("O"), p.ordem)
            .exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // The text names the id and number the weighing would have taken, although no weighing was
        // registered with them.
        QCOMPARE(q.value(1).toString(), QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: %1 NÚMERO: %2 PESO: %3 ")
                                            .arg(id)
                                            .arg(numero)
                                            .arg(Peso::gramas(gramas).texto()));
        QCOMPARE(q.value(2).toInt(), p.ordem);
        // Exactly one log row: the refusal is not written twice.
        QVERIFY(!q.next());
    }

    // Pieces cut down to the gram, the last taking the remainder; a hook rack of more than one piece is not held to
    // the limits; Manual takes the whole part of the quantity.
    void pecas_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("gancheira"); // 0: none
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QList<qint64>>("pesos");
        const int b = ConfirmacaoEstado::Balanca, m = ConfirmacaoEstado::Manual;
        // 10000 / 3 is 3333 with 1 g over, so the last piece gets 3334.
        QTest::newRow("hook rack 10.000/3") << b << 3 << 0.0 << qint64(10000) << QList<qint64>{3333, 3333, 3334};
        // 2000 / 3 is 666 with 2 g over, so the last piece gets 668. The total is far below the 10
        // kg minimum and still passes.
        QTest::newRow("hook rack 2.000/3") << b << 3 << 0.0 << qint64(2000) << QList<qint64>{666, 666, 668};
        // 8 kg would be refused as a single piece; two pieces on the rack are enough to lift the
        // limit.
        QTest::newRow("hook rack of 2 below the minimum") << b << 2 << 0.0 << qint64(8000) << QList<qint64>{4000, 4000};
        // 2.9 counts as 2 pieces: 25001 / 2 is 12500 and the last takes 12501.
        QTest::newRow("manual quantity 2.9") << m << 0 << 2.9 << qint64(25001) << QList<qint64>{12500, 12501};
        // A quantity of 0 still gives one piece, and its 7 g are registered although they are
        // below the minimum.
        QTest::newRow("manual quantity 0") << m << 0 << 0.0 << qint64(7) << QList<qint64>{7};
    }
    void pecas()
    {
        QFETCH(int, forma);
        QFETCH(int, gancheira);
        QFETCH(double, quantidade);
        QFETCH(qint64, total);
        QFETCH(QList<qint64>, pesos);
        Plantao p;
        ConfirmacaoEstado e = p.estado();
        e.forma = forma;
        e.gancheira = gancheira > 0;
        e.pecasGancheira = gancheira;
        e.painelQuantidade = forma == ConfirmacaoEstado::Manual;
        e.quantidade = quantidade;
        // Manual takes its weight from the typed field. pesoGravar keeps the 12345 of the base
        // state there, so using the wrong field would show in the registered weights.
        if (forma == ConfirmacaoEstado::Manual) {
            e.campoPeso = Peso::gramas(total);
            e.pedido.formaEntrada = u'M';
        } else {
            e.pesoGravar = Peso::gramas(total);
        }
        const qlonglong id = p.proximoId();
        const ConfirmacaoSaida s = p.confirma(e);
        QCOMPARE(p.ui.primeiraMensagem(), QString());
        QVERIFY(s.registrou);
        QCOMPARE(p.pesosDesde(id), pesos);
        // Manual re-arms at once, with the weight field focused.
        QCOMPARE(p.balanca.Nova_Pesagem, forma == ConfirmacaoEstado::Manual);
    }

    // F5 on a request/answer scale asks the scale for its weight (the answer confirms) and forgets any weight read
    // before; the answer registers and the station waits 3 s before the next request.
    void balancaPedidoResposta()
    {
        Plantao p;
        ConfirmacaoEstado e = p.estado();
        e.balancaPrix = true;
        // Starts unarmed, so the check below proves that the request itself arms the scale.
        p.balanca.Nova_Pesagem = false;
        const qlonglong id = p.proximoId();
        ConfirmacaoSaida s = p.confirma(e);
        // The recorder is copied to a plain list so both sides of the comparison have the same
        // type. The request for the weight must be the sole event.
        QCOMPARE(QStringList(p.ui.eventos), QStringList{QStringLiteral("solicitaPeso")});
        QVERIFY(p.balanca.Nova_Pesagem);
        QVERIFY(p.balanca.Pesando);     // the answer is read on the open weighing
        QCOMPARE(s.pesoGravar, Peso()); // only the answer's weight may be recorded
        QVERIFY(!s.v_erro);
        QVERIFY(p.pesosDesde(id).isEmpty());

        // The same state is confirmed again, so the events of the request are cleared first.
        p.ui.eventos.clear();
        // Marks the call as coming from the scale's answer. Without it the confirmation would ask
        // for the weight again instead of registering.
        e.doPacoteBalanca = true;
        s = p.confirma(e);
        QVERIFY(s.registrou);
        QCOMPARE(p.ui.eventos.first(), QStringLiteral("ocultaAguardando"));
        QVERIFY(p.ui.eventos.contains(QStringLiteral("aguardaBalanca 0")));
        // e.pesoGravar still holds 12345, because the request cleared the weight in its result and
        // not in the state passed in.
        QCOMPARE(p.pesosDesde(id), QList<qint64>{12345});

        // A refused answer waits too, and reopens the weighing only when the wait is over.
        p.ui.eventos.clear();
        // 30 kg is above the 26 kg maximum, so the answer is refused.
        e.pesoGravar = Peso::gramas(30000);
        // The flags are set by hand to those of a closed weighing with a new weight expected.
        p.balanca.Nova_Pesagem = true;
        p.balanca.Pesando = false;
        s = p.confirma(e);
        QVERIFY(s.v_erro);
        QCOMPARE(p.ui.eventos.last(), QStringLiteral("aguardaBalanca 1"));
        // The recorder just notes the wait and does not carry it out, so the weighing must still
        // be closed here.
        QVERIFY(!p.balanca.Pesando);
    }

    // A check that stops the piece loop shows its message and focuses its field; what was registered before it is
    // committed (here nothing), the station refreshed, and the weighing not re-armed.
    void paradaNoLaco()
    {
        Plantao p;
        ConfirmacaoEstado e = p.estado();
        // One gram below zero is the smallest negative tare. The check sits in the registration
        // and is reached after the opening checks have passed.
        e.pedido.taraGancheira = Peso::gramas(-1);
        const qlonglong id = p.proximoId();
        const ConfirmacaoSaida s = p.confirma(e);
        QCOMPARE(p.ui.primeiraMensagem(),
                 QStringLiteral("mensagemOk 20+som: Valor da tara gancheira não pode ser menor que zero!"));
        const int i = p.ui.eventos.indexOf(p.ui.primeiraMensagem());
        // The whole rest of the list is compared, so a print, a sound or a re-arm after the stop
        // would fail here.
        QCOMPARE(p.ui.eventos.mid(i + 1),
                 (QStringList{QStringLiteral("foco %1").arg(int(CampoConfirmacao::TaraGancheira)),
                              QStringLiteral("aposRegistro")}));
        QVERIFY(s.v_erro);
        QVERIFY(!s.registrou);
        QVERIFY(p.pesosDesde(id).isEmpty());
        // The transaction has to be ended even when it registered no piece.
        QVERIFY(!Database::dataBase().inTransaction());
    }

    // A hook rack of two quarters in Leitor e Balança whose second box another station consumed meanwhile: the
    // first piece is committed, then the stop is shown, the first piece printed and the station re-armed; nothing
    // is shown while the transaction is open. In Manual a stop at the first piece leaves the station able to
    // confirm the next box.
    void paradaDepoisDePecas()
    {
        {
            Plantao p;
            // The SELECT makes two boxes. CANCELADO is N - 1, so box 990001 is free and box 990002
            // is already cancelled, which makes the second piece stop.
            executa(
                QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                               "PESO, EXPEDIDO, CANCELADO) SELECT 990000 + N, '9900000' || N, SEQUENCIAL_PRODUTO, 20, "
                               "0, N - 1 FROM VALTA_VEN.PRODUTO, (SELECT 1 AS N UNION SELECT 2) T WHERE "
                               "CODIGO_PRODUTO = :C"),
                {{QStringLiteral("C"), p.produto}});
            ConfirmacaoEstado e = p.estado();
            e.forma = ConfirmacaoEstado::LeitorEBalanca;
            // Without this flag the mode is refused before any piece is tried.
            e.leuEtiquetaRastreabilidade = true;
            e.gancheira = true;
            e.pecasGancheira = 2;
            // 20 kg on two pieces gives 10 kg each.
            e.pesoGravar = Peso::gramas(20000);
            e.pedido.formaEntrada = u'A';
            for (int i = 1; i <= 2; ++i) {
                EtiquetaGancheira g;
                g.idEtiqueta = i;
                g.idRegistroAbate = 880000 + i;
                g.banda = 1;
                g.tipoPeca = 1;
                g.codigoBarras = QStringLiteral("R00000008800%1A1").arg(i);
                // Ties piece i to its box, so the first piece finds the free box and the second
                // the cancelled one.
                g.idLoteEntrada = 990000 + i;
                e.pedido.gancheira.push_back(g);
            }
            const qlonglong id = p.proximoId();
            const ConfirmacaoSaida s = p.confirma(e);
            QCOMPARE(p.pesosDesde(id), QList<qint64>{10000});
            // One committed piece is enough for the weighing to count as registered, even though
            // the second was stopped.
            QVERIFY(s.registrou);
            const QString parada = p.ui.primeiraMensagem();
            QVERIFY2(parada.startsWith(QLatin1String("mensagemOk 20+som: ")) &&
                         parada.contains(QStringLiteral("consumida")),
                     qPrintable(parada));
            const int i = p.ui.eventos.indexOf(parada);
            // The label of the committed piece is still printed, but after the stop was shown.
            QVERIFY(p.ui.eventos.indexOf(QStringLiteral("imprimeEtiquetas")) > i);
            QVERIFY(p.ui.eventos.indexOf(QStringLiteral("aposRegistro")) > i);
            QVERIFY(p.ui.eventos.contains(QStringLiteral("encerraPesagemLeitorBalanca")));
            QVERIFY(!p.ui.eventos.contains(QStringLiteral("pesoConfirmado")));
            QCOMPARE(p.ui.eventos.naTransacao, QStringList());
        }

        // The block above has ended, so the first plant's session and database are gone before
        // this plant opens its own.
        Plantao m;
        ConfirmacaoEstado manual = m.estado();
        manual.forma = ConfirmacaoEstado::Manual;
        manual.campoPeso = Peso::gramas(12000);
        manual.pedido.formaEntrada = u'M';
        // The remembered box is the one inserted below as cancelled, so the first and only piece
        // is stopped.
        manual.pedido.idLoteEntradaLembrado = 990002;
        executa(QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, PESO, CANCELADO) "
                               "VALUES (990002, '99000002', 20, 1)"));
        const ConfirmacaoSaida sm = m.confirma(manual);
        QVERIFY(!sm.registrou);
        // The confirm button has to come back after the message, or the operator could not confirm
        // the next box.
        QVERIFY(m.ui.eventos.indexOf(QStringLiteral("habilitaConfirma 1")) >
                m.ui.eventos.indexOf(m.ui.primeiraMensagem()));
        QVERIFY(m.balanca.Nova_Pesagem);
        QVERIFY(!m.ui.eventos.contains(QStringLiteral("imprimeEtiquetas")));
        QCOMPARE(m.ui.eventos.naTransacao, QStringList());
    }

    // The destination check refuses every piece: nothing is registered, and the station says so instead of
    // "Peso Confirmado!", prints nothing and plays no OK sound.
    void nadaRegistrado()
    {
        Plantao p;
        ConfirmacaoEstado e = p.estado();
        // Replaces the check in the request and refuses whatever box it is asked about.
        e.pedido.validarExigenciasDestinoCaixa = [](const QString&, const QVariant&, const QString&, const QVariant&) {
            return false;
        };
        const qlonglong id = p.proximoId();
        const ConfirmacaoSaida s = p.confirma(e);
        QVERIFY(!s.registrou);
        QVERIFY(s.v_erro);
        QVERIFY(p.pesosDesde(id).isEmpty());
        QCOMPARE(p.ui.primeiraMensagem(),
                 QStringLiteral("mensagem 20: Nenhuma peça foi registrada! O peso não foi confirmado."));
        // The event's own name is the failure text, so the report says which of the three
        // appeared.
        for (const char* nunca : {"pesoConfirmado", "imprimeEtiquetas", "som 0"})
            QVERIFY2(!p.ui.eventos.contains(QString::fromLatin1(nunca)), nunca);
        QVERIFY(!Database::dataBase().inTransaction());
    }

    // A database error while registering rolls the whole weighing back and says so. The weighing's ids are taken
    // inside the transaction: on SQLite, whose sequence is a table row, the rollback gives them back.
    void erroDeRegistroDesfaz()
    {
        Plantao p;
        ConfirmacaoEstado e = p.estado();
        e.gancheira = true;
        e.pecasGancheira = 3;
        // Three pieces of 3000 g. The total is below the minimum, but a rack of several pieces is
        // not held to it.
        e.pesoGravar = Peso::gramas(9000);
        const qlonglong id = p.proximoId();
        // The second piece's id is taken already.
        executa(QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, "
                               "ID_ORDEM_PRODUCAO, USUARIO, SEQUENCIAL_PRODUTO, DATA_MOVIMENTO) SELECT :I, 9999, 1, "
                               "ID_ORDEM_PRODUCAO, 'OPERADOR', SEQUENCIAL_PRODUTO, DATA FROM VALTA_PCP.ORDEM_PRODUCAO "
                               "WHERE ID_ORDEM_PRODUCAO <> :O ORDER BY ID_ORDEM_PRODUCAO LIMIT 1"),
                {{QStringLiteral("I"), id + 1}, {QStringLiteral("O"), p.ordem}});
        // The pieces would take id, id + 1 and id + 2. The first insert succeeds and the second
        // meets the row just added, so the first has to be undone. That row belongs to another
        // order, so pesosDesde() does not count it.
        const ConfirmacaoSaida s = p.confirma(e);
        QVERIFY(s.v_erro);
        QVERIFY(!s.registrou);
        const QString erro = p.ui.primeiraMensagem();
        QVERIFY2(erro.startsWith(QLatin1String("erro: ")), qPrintable(erro));
        // The database's own text comes first and differs between backends, so only the start and
        // the end are compared.
        QVERIFY(erro.endsWith(QStringLiteral("\nProblemas ao confirmar processo. Processo cancelado!")));
        QVERIFY(p.pesosDesde(id).isEmpty());
        QVERIFY(!p.ui.eventos.contains(QStringLiteral("pesoConfirmado")));
        QVERIFY(!Database::dataBase().inTransaction());
        // The first call took id - 1 and the rollback returned what the weighing had taken, so
        // this call takes id and returns id + 1. On other backends the sequence may have moved on,
        // so it is not checked.
        if (Database::dataBase().dialect().kind() == DialectKind::SQLite)
            QCOMPARE(p.proximoId(), id + 1);
    }

    // The order's situation becomes "P" once per station, and only while something remains.
    void situacaoDaOrdem()
    {
        Plantao p;
        // Reads the column afresh on each call, so it shows what was really written.
        auto situacao = [&] {
            return valor(QStringLiteral("SELECT SITUACAO FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = :O"),
                         {{QStringLiteral("O"), p.ordem}})
                .toString();
        };
        // 'X' is a value the update does not write, so a change to 'P' can be told from no change
        // at all.
        executa(QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET SITUACAO = 'X' WHERE ID_ORDEM_PRODUCAO = :O"),
                {{QStringLiteral("O"), p.ordem}});
        // With 0 remaining the call returns false and leaves the order alone.
        QVERIFY(!ConfirmacaoPesagem::atualizaSituacaoOrdem(Database::dataBase(), p.ordem, 0, false));
        QCOMPARE(situacao(), QStringLiteral("X"));
        // With 12.5 remaining and the update not done yet, the situation is written and true is
        // returned.
        QVERIFY(ConfirmacaoPesagem::atualizaSituacaoOrdem(Database::dataBase(), p.ordem, 12.5, false));
        QCOMPARE(situacao(), QStringLiteral("P"));
        executa(QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET SITUACAO = 'X' WHERE ID_ORDEM_PRODUCAO = :O"),
                {{QStringLiteral("O"), p.ordem}});
        // The last argument says the station has already done it: 12.5 still remains, yet no write
        // follows.
        QVERIFY(!ConfirmacaoPesagem::atualizaSituacaoOrdem(Database::dataBase(), p.ordem, 12.5, true));
        QCOMPARE(situacao(), QStringLiteral("X"));
    }

    // Tare rules: negative tares refused, F8's hook-rack tare, the balance-beam box.
    void taras()
    {
        Plantao p;
        // The flag selects the wording: true names the hook rack, false the trolley.
        QCOMPARE(TarasEstacao::taraNegativa(Peso::gramas(-1), true).value_or(QString()),
                 QStringLiteral("Valor da tara gancheira não pode ser menor que zero!"));
        QCOMPARE(TarasEstacao::taraNegativa(Peso::gramas(-1), false).value_or(QString()),
                 QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"));
        // Zero is accepted; the refusal starts at one gram below.
        QVERIFY(!TarasEstacao::taraNegativa(Peso(), true));

        // A hook-rack tare of 0 on the product makes the company's tare apply.
        executa(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET TARA_GANCHEIRA = 0, TARA_BALANCIM = 0.25 WHERE "
                               "CODIGO_PRODUTO = :C"),
                {{QStringLiteral("C"), p.produto}});
        Database& db = Database::dataBase();
        const Peso empresa = Peso::gramas(2000);
        // The product has no tare of its own, so the company's 2.000 kg is returned with a notice;
        // the balance-beam tare of 0.25 kg still comes from the product.
        auto f8 = TarasEstacao::taraGancheiraF8(db, p.produto, true, true, empresa);
        QCOMPARE(f8.tara, empresa);
        QCOMPARE(f8.balancim, Peso::gramas(250));
        QCOMPARE(f8.aviso, QStringLiteral("A tara da Gancheira foi fixada nos parâmetros com o valor atual!"));
        // The company's tare is not used this time: the result is zero, without a notice.
        f8 = TarasEstacao::taraGancheiraF8(db, p.produto, true, false, empresa); // the key, not the button
        QCOMPARE(f8.tara, Peso());
        QVERIFY(f8.aviso.isEmpty());
        executa(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET TARA_GANCHEIRA = 1.5 WHERE CODIGO_PRODUTO = :C"),
                {{QStringLiteral("C"), p.produto}});
        // The product's 1.500 kg now wins over the company's 2.000 kg, and the notice mentions the
        // product.
        f8 = TarasEstacao::taraGancheiraF8(db, p.produto, true, true, empresa);
        QCOMPARE(f8.tara, Peso::gramas(1500));
        QCOMPARE(f8.aviso, QStringLiteral("A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo "
                                          "com o produto informado!"));

        QCOMPARE(TarasEstacao::balancim(p.produto, Peso::gramas(250)).tara, Peso::gramas(250));
        // A zero tare means none is registered for the product, so it is refused instead of being
        // applied as 0.
        QCOMPARE(TarasEstacao::balancim(p.produto, Peso()).recusa.value_or(QString()),
                 QStringLiteral("Produto não possui tara balancim cadastrada!"));
        // Without a product the refusal asks for one, even though a valid tare is given.
        QCOMPARE(TarasEstacao::balancim(QString(), Peso::gramas(250)).recusa.value_or(QString()),
                 QStringLiteral("É Necessário informar o produto!"));
    }
};

// Supplies main() and the application object. The include after it is needed because the Q_OBJECT
// class is defined in this source file, so its generated code has to be compiled here.
QTEST_MAIN(TestConfirmacao)
#include "tst_confirmacao.moc"

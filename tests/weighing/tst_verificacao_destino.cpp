// Destination-market and origin checks on a small traceability plant, each requirement accepting and refusing
// with its exact text and font, on both engines.
#include "ApoioLeitura.h"
#include "TestDb.h"
#include "suite/RotinasDestino.h"
#include "weighing/core/VerificacaoDestino.h"

#include <QtTest>

namespace
{

// %1 takes the whole SET list, so one statement can switch on a requirement together with its
// limits. Row 1 is the destination reached through the sales order; the domestic one is row 2 and
// is updated by separate statements.
const QString kDestinoUe = QStringLiteral("UPDATE VALTA_PEC.DESTINO_ABATE SET %1 WHERE ID_DESTINO_ABATE = 1");
// Lets destination 1 accept carcasses of origin 5. The pH rows that run with ue true need it,
// because an EU-enabled reading with no origins set up is refused for that reason.
const QString kOrigemPermitida = QStringLiteral(
    "INSERT INTO VALTA_PEC.DESTINO_ABATE_PROCEDENCIA (ID_DESTINO_ABATE, ID_DESTINO_PROCEDENCIA, PERMITIR) VALUES "
    "(1, 5, 1)");
// Takes the complete VALUES tuple as SQL text, in the column order of the statement. Closing time
// comes before opening time, then the matured flag and the pH; swapping the two times would turn
// the maturing interval around.
QString camara(const char* valores)
{
    return QStringLiteral("INSERT INTO VALTA_PEC.HISTORICO_ABERTURA_CAMARA (ID_HISTORICO_ABERTURA_CAMARA, "
                          "ID_REGISTRO_ABATE, NUMERO_CAMARA, DESCRICAO_CAMARA, DATA_FECHAMENTO_CAMARA, "
                          "DATA_ABERTURA_CAMARA, MATURACAO, VALOR_PH) VALUES ") +
           QString::fromUtf8(valores);
}

} // namespace

// Checks the rules a destination market puts on a carcass or box before it enters an order, and
// the origin rules of the order itself. A test builds the plant in a fresh database, alters it
// with SQL, fills a reading context and state, and runs VerificacaoDestino on them. Results come
// back three ways: the return value, the fields written to the state, and the refusals recorded by
// GravadorLeitura. The plant must exist before the SQL changes, and these before the check,
// because the checks read their settings from the database.
class TestVerificacaoDestino : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test treats rows added here as global data: the test functions below run once for each of
    // them, multiplied by their own rows where they have a data function.
    void initTestCase_data() { TestDb::addBackends(); }

    // Rows are independent, since exigencias() starts each from a new database. A row holds the
    // SQL that differs from the plain plant, the EU flag of the context, the exact refusal text
    // and its font size. For accepted rows the font is not compared and stands as 0.
    void exigencias_data()
    {
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<bool>("ue");
        QTest::addColumn<QString>("esperado"); // empty: accepted
        QTest::addColumn<int>("fonte");
        // Both limits belong to the accepted range: 5.5 and 5.8 pass, 5.49 and 5.81 are refused.
        // The four rows that use this string hold those edges.
        const QString ph = kDestinoUe.arg(QStringLiteral("PH = 1, LIMITE_PH_MINIMO = 5.5, LIMITE_PH = 5.8"));
        // Used with ue false, where the model letter and the carcass's classification decide. No
        // pH limits are set here, and the measured 5.6 is the same in the rows for both models.
        const QString phNaoUe = QStringLiteral("PH = 1, MODELO_RASTREABILIDADE = '%1'");
        const QString foraPh = QStringLiteral("Esta carcaça não está classificada por PH!\nPH Carcaça = %1\nPH "
                                              "Mercado Destino = 5.5 a 5.8");
        QTest::newRow("nothing required") << QStringList{} << false << QString() << 0;
        // The plant's carcass already has the order's slaughter date, so switching the requirement
        // on is not enough to refuse it.
        QTest::newRow("slaughter date equal")
            << QStringList{kDestinoUe.arg(QStringLiteral("DATA_ABATE = 1"))} << false << QString() << 0;
        // The UPDATE has no WHERE and moves the slaughter date of the whole plant to the 10th,
        // while the order keeps the 14th. The message prints the order's date first and the
        // carcass's second.
        QTest::newRow("slaughter date differs, export")
            << QStringList{kDestinoUe.arg(QStringLiteral("DATA_ABATE = 1")),
                           QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET DATA_ABATE = '2026-12-10 00:00:00'")}
            << false
            << QStringLiteral("A data de abate da ordem de produção (14/12/2026) não é a mesma do abate da carcaça "
                              "(10/12/2026). \nE o destino informado na Ordem de Venda exige que essas datas sejam "
                              "iguais!")
            << 20;
        // With the sales order link cleared, the requirement comes from the domestic destination,
        // row 2, so the flag is set there. The refusal then names "M.I." instead of the sales
        // order; dates and font are as in the export row.
        QTest::newRow("slaughter date differs, domestic")
            << QStringList{QStringLiteral("UPDATE VALTA_PCP.ITEM_TABELA_PCP SET ID_ORDEM_VENDA = NULL"),
                           QStringLiteral("UPDATE VALTA_PEC.DESTINO_ABATE SET DATA_ABATE = 1 WHERE ID_DESTINO_ABATE "
                                          "= 2"),
                           QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET DATA_ABATE = '2026-12-10 00:00:00'")}
            << false
            << QStringLiteral("A data de abate da ordem de produção (14/12/2026) não é a mesma do abate da carcaça "
                              "(10/12/2026). \nE o destino M.I. exige que essas datas sejam iguais!")
            << 20;
        QTest::newRow("pH at the minimum") << QStringList{ph, kOrigemPermitida,
                                                          camara("(1, 7, 3, 'C3', NULL, NULL, "
                                                                 "0, 5.5)")}
                                           << true << QString() << 0;
        QTest::newRow("pH at the maximum") << QStringList{ph, kOrigemPermitida,
                                                          camara("(1, 7, 3, 'C3', NULL, NULL, "
                                                                 "0, 5.8)")}
                                           << true << QString() << 0;
        QTest::newRow("pH 0.01 below") << QStringList{ph, kOrigemPermitida,
                                                      camara("(1, 7, 3, 'C3', NULL, NULL, 0, 5.49)")}
                                       << true << foraPh.arg(QStringLiteral("5.49")) << 22;
        QTest::newRow("pH 0.01 above") << QStringList{ph, kOrigemPermitida,
                                                      camara("(1, 7, 3, 'C3', NULL, NULL, 0, 5.81)")}
                                       << true << foraPh.arg(QStringLiteral("5.81")) << 22;
        // Without a chamber record there is no pH to compare. The refusal is then a different
        // text, which identifies the carcass by slaughter date and sequence rather than printing a
        // value against the limits.
        QTest::newRow("pH not read") << QStringList{ph, kOrigemPermitida} << true
                                     << QStringLiteral("PH não informado para esta Carcaça!\nData Abate: "
                                                       "14/12/2026\nSequência: 12")
                                     << 22;
        // Model B requires "EX", so "NR" is refused even though a pH of 5.6 was measured.
        QTest::newRow("pH model B not EX")
            << QStringList{kDestinoUe.arg(phNaoUe.arg(QStringLiteral("B"))),
                           QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET RESULTADO_CLASSIFICACAO = 'NR'"),
                           camara("(1, 7, 3, 'C3', NULL, NULL, 0, 5.6)")}
            << false
            << QStringLiteral("Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. \nE o "
                              "destino informado na Ordem de Venda exige que o PH seja verificado.!!")
            << 20;
        // Model N is wider than B: its message names both "EX" and "NR" as acceptable, and "NE" is
        // in neither group. The next row sends the "NR" that model B refuses and expects it to
        // pass.
        QTest::newRow("pH model N classified NE")
            << QStringList{kDestinoUe.arg(phNaoUe.arg(QStringLiteral("N"))),
                           QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET RESULTADO_CLASSIFICACAO = 'NE'"),
                           camara("(1, 7, 3, 'C3', NULL, NULL, 0, 5.6)")}
            << false
            << QStringLiteral("Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não "
                              "Exportável na Digitação de PH. \nE o destino informado na Ordem de Venda exige que o "
                              "PH seja verificado.!!")
            << 20;
        QTest::newRow("pH model N classified NR")
            << QStringList{kDestinoUe.arg(phNaoUe.arg(QStringLiteral("N"))),
                           QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET RESULTADO_CLASSIFICACAO = 'NR'"),
                           camara("(1, 7, 3, 'C3', NULL, NULL, 0, 5.6)")}
            << false << QString() << 0;
        // Requires 24 hours between the closing and the opening of the chamber. The matured flag
        // of the chamber is a separate condition, so the rows below vary flag and times one at a
        // time.
        const QString maturacao = kDestinoUe.arg(QStringLiteral("TEMPO_MATURACAO = 1, QUANTIDADE_TEMPO = 24"));
        // The interval is a full 24 hours and would satisfy the time rule; the matured flag of 0
        // alone causes the refusal.
        QTest::newRow("chamber not matured")
            << QStringList{maturacao, camara("(1, 7, 3, 'C3', '2026-12-14 10:00:00', '2026-12-15 10:00:00', 0, 5.6)")}
            << false
            << QStringLiteral("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!")
            << 22;
        // From 10:00 to 09:59 the next day is 1439 minutes, which counts as 23 whole hours. Since
        // 23 is less than 24 the carcass is refused, and the message shows the truncated figure.
        QTest::newRow("matured too short")
            << QStringList{maturacao, camara("(1, 7, 3, 'C3', '2026-12-14 10:00:00', '2026-12-15 09:59:00', 1, 5.6)")}
            << false
            << QStringLiteral("A quantidade de tempo de maturação - 24 hora(s) -  é maior que o intervalo entre o "
                              "fechamento e a abertura da câmara (3 - C3) - 23 hora(s) -. \nE o destino informado "
                              "na Ordem de Venda exige que seja maior ou igual.!!")
            << 20;
        // One minute more than the row above gives exactly 24 hours, and equality is enough.
        QTest::newRow("matured long enough")
            << QStringList{maturacao, camara("(1, 7, 3, 'C3', '2026-12-14 10:00:00', '2026-12-15 10:00:00', 1, 5.6)")}
            << false << QString() << 0;
        // The row linking lot 3 to destination 1 is sufficient for the refusal; no flag on the
        // destination has to be switched on, unlike the requirements above.
        QTest::newRow("lot disqualified")
            << QStringList{QStringLiteral("INSERT INTO VALTA_PEC.LOTE_ABATE_DESCLASSIFICADO (ID_LOTE_ABATE, "
                                          "ID_DESTINO_ABATE) VALUES (3, 1)")}
            << false
            << QStringLiteral("Operação não permitida!\nEsta carcaça pertence a um lote desclassificado para o "
                              "Mercado de Destino UE!")
            << 18;
        // Reasons 1 and 2 disqualify for destination 1 and reason 3 does not, so the rows can tell
        // a recorded anomaly from one that counts.
        const QString motivos = QStringLiteral(
            "INSERT INTO VALTA_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, ID_MOTIVO, MOTIVO_DESCLASSIFICACAO, "
            "DESCLASSIFICA) VALUES (1, 1, 'HEMATOMA', 1), (1, 2, 'CONTUSAO', 1), (1, 3, 'PESO', 0)");
        // Anomaly 1 is recorded for both sides ("AB") and anomaly 2 for side A, and both are
        // listed, joined by " , ". Anomaly 3 is on side A too but stays out of the text because
        // its reason has DESCLASSIFICA = 0.
        QTest::newRow("reasons of the carcass and the side")
            << QStringList{kDestinoUe.arg(QStringLiteral("CLASSIFICADO_ABATE = 1")), motivos,
                           QStringLiteral(
                               "INSERT INTO VALTA_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, "
                               "ID_REGISTRO_ABATE, BANDA, ID_MOTIVO) VALUES (1, 7, 'AB', 1), (2, 7, 'A', 2), "
                               "(3, 7, 'A', 3)")}
            << false
            << QStringLiteral("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino "
                              "UE\nMotivo(s) :HEMATOMA , CONTUSAO")
            << 18;
        // The reason disqualifies, but it is recorded for side B only and the label read belongs
        // to side A, so the carcass is accepted.
        QTest::newRow("reason of the other side only")
            << QStringList{kDestinoUe.arg(QStringLiteral("CLASSIFICADO_ABATE = 1")), motivos,
                           QStringLiteral("INSERT INTO VALTA_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, "
                                          "ID_REGISTRO_ABATE, BANDA, ID_MOTIVO) VALUES (1, 7, 'B', 1)")}
            << false << QString() << 0;
        // The "12 - 24" in the text is the age range that exigencias() puts in the state; the two
        // placeholders take the range the destination demands.
        const QString cronologia = QStringLiteral("Esta carcaça possui uma cronologia(12 - 24) não válida para o "
                                                  "Destino da Ordem de Venda que prevê Cronologia de \"%1 à %2\". \nO "
                                                  "destino informado na Ordem de Venda exige que a Cronologia seja "
                                                  "válida!!");
        // The carcass's whole range must lie inside the destination's, ends included. With 12 to
        // 24 on the carcass, 0 to 30 and 12 to 24 pass; 13 to 30 fails because 12 is below 13, and
        // 0 to 20 fails because 24 is above 20.
        const QString exigeCronologia =
            QStringLiteral("EXIGENCIA_CRONOLOGIA = 1, MES_MINIMO_CRONOLOGIA = %1, MES_MAXIMO_CRONOLOGIA = %2");
        QTest::newRow("chronology 0 to 30")
            << QStringList{kDestinoUe.arg(exigeCronologia.arg(0).arg(30))} << false << QString() << 0;
        QTest::newRow("chronology 12 to 24")
            << QStringList{kDestinoUe.arg(exigeCronologia.arg(12).arg(24))} << false << QString() << 0;
        QTest::newRow("chronology 13 to 30") << QStringList{kDestinoUe.arg(exigeCronologia.arg(13).arg(30))} << false
                                             << cronologia.arg(13).arg(30) << 18;
        QTest::newRow("chronology 0 to 20")
            << QStringList{kDestinoUe.arg(exigeCronologia.arg(0).arg(20))} << false << cronologia.arg(0).arg(20) << 18;
        // The preparation is empty, as in "nothing required"; only the EU flag differs. An
        // EU-enabled reading needs the destination's origins to be set up, so an absent list
        // refuses rather than allowing every origin.
        QTest::newRow("origins not set up, EU")
            << QStringList{} << true
            << QStringLiteral("Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta "
                              "Ordem de Produção.\nAcesse o cadastro de \"Destino Abate\" e informe as procedências "
                              "permitidas!!!")
            << 18;
        // Here the origin is listed but with PERMITIR = 0, which gives another refusal than a
        // missing list: it names the destination and the origin instead of asking for the set-up.
        QTest::newRow("origin not allowed, EU")
            << QStringList{QStringLiteral("INSERT INTO VALTA_PEC.DESTINO_ABATE_PROCEDENCIA (ID_DESTINO_ABATE, "
                                          "ID_DESTINO_PROCEDENCIA, PERMITIR) VALUES (1, 5, 0)")}
            << true
            << QStringLiteral("O Mercado Destino \"UE\" - EXPORTACAO UE da O.V. não permite carcaças habilitada para "
                              "\"BR\" - ORIGEM BR")
            << 18;
        // Same data as the row above with the EU flag off: the disallowed origin no longer
        // refuses.
        QTest::newRow("origin not allowed, outside the EU")
            << QStringList{QStringLiteral("INSERT INTO VALTA_PEC.DESTINO_ABATE_PROCEDENCIA (ID_DESTINO_ABATE, "
                                          "ID_DESTINO_PROCEDENCIA, PERMITIR) VALUES (1, 5, 0)")}
            << false << QString() << 0;
        // The origin is allowed but demands a Chile classification from a list, and this applies
        // with the EU flag off as well. %1 is that list, with entries separated by semicolons.
        const QString chile = QStringLiteral(
            "INSERT INTO VALTA_PEC.DESTINO_ABATE_PROCEDENCIA (ID_DESTINO_ABATE, ID_DESTINO_PROCEDENCIA, PERMITIR, "
            "EXIGE_CLASSIFICACAO_CHILE, CLASSIFICACOES_PERMITIDAS) VALUES (1, 5, 1, 1, '%1')");
        // The carcass is classified "V". The space after the semicolon must not spoil the match,
        // so the list "U; V" accepts it.
        QTest::newRow("Chile classification allowed")
            << QStringList{chile.arg(QStringLiteral("U; V"))} << false << QString() << 0;
        // Entries are compared whole. "VV" contains "V" but is a different entry, so the list
        // "U;VV" refuses the carcass.
        QTest::newRow("Chile classification refused")
            << QStringList{chile.arg(QStringLiteral("U;VV"))} << false
            << QStringLiteral("O Mercado Destino \"EXPORTACAO UE\" da O.V. não permite a Classificação Chile \"V\"")
            << 18;
    }
    // Runs one row. The state is filled as if the label had already been resolved, with record 7,
    // weighing 70 and the age range, so the outcome depends on the requirements and not on finding
    // the carcass.
    void exigencias()
    {
        QFETCH(QStringList, preparo);
        QFETCH(bool, ue);
        QFETCH(QString, esperado);
        QFETCH(int, fonte);
        // The session opens on the URL of the fresh database, so it comes second; being destroyed
        // in reverse order, it also ends before the database object. The plant and the SQL helper
        // take no connection argument and follow both.
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        for (const QString& p : preparo)
            sqlTeste(p);
        ContextoLeitura ctx = contextoRastreio();
        ctx.habilitadoUE = ue;
        EstadoLeitura estado;
        // The label is "R", thirteen digits of slaughter record, one of side and one of piece:
        // 0000000000007, 1 and 1.
        estado.codBarra = QStringLiteral("R000000000000711");
        estado.idRegistroAbate = 7;
        estado.idCarcacaPesagem = 70;
        estado.minimoMesesCronologia = 12;
        estado.maximoMesesCronologia = 24;
        GravadorLeitura ui;
        VerificacaoDestino v(Database::dataBase(), ctx, estado, ui);
        const bool aceito = v.validarExigenciasDestino(QStringLiteral("1"));
        // The text is empty when nothing was refused, so this single comparison covers accepted
        // and refused rows alike.
        QCOMPARE(ui.ultima(), esperado);
        QCOMPARE(aceito, esperado.isEmpty());
        // The error flag of the state must agree with the return value, since it also reports the
        // outcome of the check.
        QCOMPARE(estado.vErro, !aceito);
        if (!aceito) {
            // Font and sound are read from the first refusal while the text above comes from the
            // last, so both comparisons fit a reading that is refused once.
            QCOMPARE(ui.recusas.front().fonte, fonte);
            QVERIFY(ui.recusas.front().som);
        }
    }

    // A box with no quarter behind it cannot give the carcass data a requirement needs; an order of operation
    // "R" checks nothing.
    void semCarcacaEOperacaoR()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        // At least one requirement must be on for the carcass data to be needed; the slaughter
        // date rule serves for that.
        sqlTeste(kDestinoUe.arg(QStringLiteral("DATA_ABATE = 1")));
        ContextoLeitura ctx = contextoRastreio();
        ctx.manualMarcado = true;
        ctx.tipoLeitor = QStringLiteral("L");
        // The state is left empty, so no slaughter record is known beforehand and the check has to
        // look for one through the box.
        EstadoLeitura estado;
        GravadorLeitura ui;
        VerificacaoDestino v(Database::dataBase(), ctx, estado, ui);
        QVERIFY(!v.validarExigenciasDestinoCaixa(QStringLiteral("CX000123"), 0, QStringLiteral("A"), 0));
        QCOMPARE(ui.ultima(), QStringLiteral("A etiqueta lida não foi gerada pela pesagem de Quarteio!\nNão é "
                                             "possível obter dados necessários para validação de exigências do "
                                             "destino informado nos Itens da Ordem de Venda desta O.P. !\nEsta "
                                             "etiqueta não pode ser lida nesta O.P.!"));
        QCOMPARE(ui.recusas.back().fonte, 16);
        // A typed reader with "F12 - Manual " ticked is re-armed.
        QVERIFY(estado.erroUSB);
        QVERIFY(ui.recusas.back().rearmarEtiqueta);
        // The quarter's box gives the record through its quarter.
        EstadoLeitura quarteio;
        // The checker keeps a reference to the state: the label is set after construction, and the
        // identifiers found are read back from the same object.
        VerificacaoDestino q(Database::dataBase(), ctx, quarteio, ui);
        quarteio.codBarra = QStringLiteral("R000000000000711");
        // Starting from the label alone, the check finds record 7 and carcass weighing 70 and
        // stores them in the state. The slaughter dates agree, so the requirement is met.
        QVERIFY(q.validarExigenciasDestino(QStringLiteral("1")));
        QCOMPARE(quarteio.idRegistroAbate, 7);
        QCOMPARE(quarteio.idCarcacaPesagem, 70);

        // The slaughter date requirement is still on and the box is the one refused above; only
        // the operation changes the outcome.
        ctx.operacaoOrdem = QStringLiteral("R");
        EstadoLeitura r;
        VerificacaoDestino vr(Database::dataBase(), ctx, r, ui);
        QVERIFY(vr.validarExigenciasDestinoCaixa(QStringLiteral("CX000123"), 0, QStringLiteral("A"), 0));
    }

    // The return value runs the other way from validarExigenciasDestino: true means the origin was
    // refused. One checker serves all steps, so each call has to see the database as the SQL
    // before it left it.
    void procedenciaOrdem()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        ContextoLeitura ctx = contextoRastreio();
        EstadoLeitura estado;
        estado.idLoteEntrada = 500;
        estado.banda = 1;
        GravadorLeitura ui;
        VerificacaoDestino v(Database::dataBase(), ctx, estado, ui);
        // Validation off on the line: nothing refused.
        QVERIFY(!v.validarProcedenciaOrdem());
        // Once the line validates origins, an order with none listed refuses everything, and the
        // message carries a fixed sentence in place of the list.
        sqlTeste(QStringLiteral("UPDATE VALTA_PCP.LINHA_PRODUCAO SET ATIVAR_VALIDACAO_PROCEDENCIA = 1"));
        QVERIFY(v.validarProcedenciaOrdem());
        QCOMPARE(ui.ultima(), QStringLiteral("Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"BR\" "
                                             "e não está permitida para esta Ordem de Produção! Procedências "
                                             "permitidas: (Nenhuma Procêdencia permitida para essa Ordem de Produção! "
                                             "Por favor, verifique.)!"));
        QCOMPARE(int(ui.recusas.back().estilo), int(EstiloRecusa::Erro));
        // The abbreviation contains a space on purpose: the message puts such a name in quotes and
        // leaves a plain one bare, giving (MI,"U Y").
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, SIGLA) VALUES "
                                "(6, 'ORIGEM UY', 'U Y')"));
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO_PROCEDENCIA (ID_ORDEM_PRODUCAO, "
                                "ID_DESTINO_ABATE) VALUES (100, 2), (100, 6)"));
        // The order now allows MI and U Y, but the carcass's origin is still BR, so it is refused
        // again, this time with the real list.
        QVERIFY(v.validarProcedenciaOrdem());
        QVERIFY(ui.ultima().endsWith(QStringLiteral("Procedências permitidas: (MI,\"U Y\")!")));
        // The box's own origin comes before the carcass's.
        sqlTeste(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET PROCEDENCIA = 6 WHERE ID_LOTE_ENTRADA = 500"));
        // Origin 6 on the box is in the order's list, so nothing is refused although the carcass
        // behind it is still BR.
        QVERIFY(!v.validarProcedenciaOrdem());
    }

    // With the parameter at 0 equal dates are demanded whatever the destination says. At 1 the
    // destination's own flag decides: the one of the sales order if there is one, otherwise the
    // domestic one.
    void dataAbateIgual_data()
    {
        QTest::addColumn<int>("parametro");
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<bool>("exige");
        const QString semVenda = QStringLiteral("UPDATE VALTA_PCP.ITEM_TABELA_PCP SET ID_ORDEM_VENDA = NULL");
        // The destination's date flag is not set here, yet the answer is true, because it is not
        // consulted while the parameter is 0.
        QTest::newRow("parameter off") << 0 << QStringList{} << true;
        QTest::newRow("export without date") << 1 << QStringList{} << false;
        QTest::newRow("export with date") << 1 << QStringList{kDestinoUe.arg(QStringLiteral("DATA_ABATE = 1"))} << true;
        QTest::newRow("domestic without date") << 1 << QStringList{semVenda} << false;
        QTest::newRow("domestic with date")
            << 1
            << QStringList{semVenda, QStringLiteral("UPDATE VALTA_PEC.DESTINO_ABATE SET DATA_ABATE = 1 WHERE "
                                                    "ID_DESTINO_ABATE = 2")}
            << true;
        // With neither a sales order nor a domestic destination there is no flag to read, and the
        // answer falls back to the strict side: equal dates are demanded.
        QTest::newRow("no domestic destination")
            << 1
            << QStringList{semVenda, QStringLiteral("DELETE FROM VALTA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = 2")}
            << true;
    }
    void dataAbateIgual()
    {
        QFETCH(int, parametro);
        QFETCH(QStringList, preparo);
        QFETCH(bool, exige);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        for (const QString& p : preparo)
            sqlTeste(p);
        ContextoLeitura ctx = contextoRastreio();
        ctx.dataAbateMercadoDestino = parametro;
        EstadoLeitura estado;
        GravadorLeitura ui;
        // The method only answers whether the rule applies and does not compare dates, so the
        // state needs no label or carcass.
        QCOMPARE(VerificacaoDestino(Database::dataBase(), ctx, estado, ui).exigeDataAbateIgual(), exige);
    }

    // Hours are cut, not rounded: 86400 - 60 = 86340 seconds is 23.98 hours and gives 23, while
    // 86400 gives 24. An invalid end, such as a chamber not yet opened, gives 0 and not an error.
    void horasEntre()
    {
        const QDateTime a(QDate(2026, 12, 14), QTime(10, 0));
        QCOMPARE(Suite::horasEntre(a, a.addSecs(24 * 3600 - 60)), 23);
        QCOMPARE(Suite::horasEntre(a, a.addSecs(24 * 3600)), 24);
        QCOMPARE(Suite::horasEntre(a, QDateTime()), 0);
    }
};

QTEST_MAIN(TestVerificacaoDestino)
#include "tst_verificacao_destino.moc"

// Classic layouts composed by the database: the expression each field becomes, and the lines a layout yields over
// its data query, on SQLite and PostgreSQL.
#include "ApoioEtiquetas.h"
#include "labels/core/ComposicaoClassica.h"
#include "platform/Errors.h"

using namespace Etiquetas;

namespace
{
const QString kDados =
    QStringLiteral("SELECT ORDEM, PESO, DATA, NOME, CODIGO_HEX, FOTO, VAZIO FROM DADOS WHERE ORDEM <= :ATE "
                   "ORDER BY ORDEM");
const QString kNls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");

QStringList linhas(int layout, VarianteComposicao v = VarianteComposicao::Estacao, int ate = 1)
{
    return comporEtiquetaClassica(banco(), layout, kDados, {{QStringLiteral("ATE"), ate}}, v).linhas;
}
} // namespace

class TestComposicaoEtiqueta : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void init()
    {
        Database& db = banco();
        Query(db, db.dialect().ddl(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS DADOS (ORDEM INTEGER, PESO "
                                                  "NUMERIC(15,3), DATA TIMESTAMP, NOME VARCHAR(40), CODIGO_HEX "
                                                  "VARCHAR(80), FOTO BLOB, VAZIO VARCHAR(10), NOTA TEXT)")))
            .exec();
        Query(db, QStringLiteral("DELETE FROM DADOS")).exec();
        for (int i : {1, 2})
            Query(db,
                  QStringLiteral("INSERT INTO DADOS (ORDEM, PESO, DATA, NOME, CODIGO_HEX, NOTA) VALUES (:O, :P, :D, "
                                 ":N, '4F006C00E100', 'nota longa')"))
                .bind(QStringLiteral("O"), i)
                .bind(QStringLiteral("P"), i == 1 ? 12.345 : 2.5)
                .bind(QStringLiteral("D"), QDateTime(QDate(2026, 3, 6 + i), QTime(20, 5, 9)))
                .bind(QStringLiteral("N"), i == 1 ? QStringLiteral("x") : QStringLiteral("y"))
                .exec();
    }

    void expressoes_data()
    {
        QTest::addColumn<bool>("gerador");
        QTest::addColumn<int>("fixo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("conteudo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<int>("elimina");
        QTest::addColumn<QString>("esperado"); // %1: the column's real name, quoted
        const QString n = QStringLiteral("TO_CHAR(%1, '990D000', ") + kNls + u')';
        QTest::newRow("station fixed constant") << false << 1 << "C"
                                                << "^FO50,50"
                                                << "" << 0 << "RPAD('^FO50,50', 8) AS X3";
        QTest::newRow("station fixed number") << false << 1 << "V"
                                              << "peso"
                                              << "990D000" << 0 << "RPAD(TRIM(" + n + "), 8) AS X3";
        QTest::newRow("station fixed date") << false << 1 << "V"
                                            << "DATA"
                                            << "DD/MM/YYYY" << 0 << "RPAD(TO_CHAR(%1 , 'DD/MM/YYYY'), 8) AS X3";
        QTest::newRow("station fixed text") << false << 1 << "V"
                                            << "NOME"
                                            << "" << 0 << "RPAD(%1, 8) AS X3";
        QTest::newRow("station constant quotes") << false << 0 << "C"
                                                 << "it's"
                                                 << "" << 0 << "'it''s' AS X3";
        QTest::newRow("station number") << false << 0 << "V"
                                        << "PESO"
                                        << "990D000" << 0 << n + " AS X3";
        QTest::newRow("station date") << false << 0 << "V"
                                      << "DATA"
                                      << "DD/MM/YYYY" << 0 << "TO_CHAR(%1 , 'DD/MM/YYYY') AS X3";
        QTest::newRow("station text") << false << 0 << "V"
                                      << "NOME"
                                      << "" << 0 << "%1 AS X3";
        QTest::newRow("station U is constant") << false << 0 << "U"
                                               << "CODIGO_HEX"
                                               << "" << 1 << "'CODIGO_HEX' AS X3";
        QTest::newRow("generator fixed constant E") << true << 1 << "C"
                                                    << "^FS"
                                                    << "" << 1 << "TRIM('^FS') AS X3";
        QTest::newRow("generator constant E") << true << 0 << "C"
                                              << "^FS"
                                              << "" << 1 << "TRIM('^FS') AS X3";
        QTest::newRow("generator fixed number") << true << 1 << "V"
                                                << "PESO"
                                                << "990D000" << 0 << "RPAD(TRIM(" + n + "), 8) AS X3";
        QTest::newRow("generator fixed number E") << true << 1 << "V"
                                                  << "PESO"
                                                  << "990D000" << 1 << "TRIM(" + n + ") AS X3";
        QTest::newRow("generator date E") << true << 0 << "V"
                                          << "DATA"
                                          << "DD/MM/YYYY" << 1 << "TRIM(TO_CHAR(%1 , 'DD/MM/YYYY')) AS X3";
        QTest::newRow("generator fixed text E") << true << 1 << "V"
                                                << "NOME"
                                                << "" << 1 << "TRIM(%1) AS X3";
        QTest::newRow("generator U") << true << 0 << "U"
                                     << "CODIGO_HEX"
                                     << "" << 0 << "%1 AS X3UNICODE";
        QTest::newRow("generator fixed U") << true << 1 << "U"
                                           << "CODIGO_HEX"
                                           << "" << 0 << "RPAD(%1, 8) AS X3UNICODE";
    }
    // Each field of a layout becomes the expression of its record kind, field class and variant; a variable field
    // names the data query's column as the engine spells it, whatever the case the layout wrote it in.
    void expressoes()
    {
        QFETCH(bool, gerador);
        QFETCH(int, fixo);
        QFETCH(QString, tipo);
        QFETCH(QString, conteudo);
        QFETCH(QString, formato);
        QFETCH(int, elimina);
        QFETCH(QString, esperado);
        ConsultaEtiqueta dados(banco(), kDados);
        dados.bind(QStringLiteral("ATE"), 2);
        dados.exec();
        const int i = dados.indice(conteudo);
        const QString real = i >= 0 ? identificadorSql(dados.colunas()[size_t(i)].nome) : QString();
        CampoLayout c{tipo, formato, conteudo, 8, 3, fixo, elimina, QVariant()};
        QString TempSQL;
        bool dll = false;
        montarExpressaoCampo(c, gerador ? VarianteComposicao::Gerador : VarianteComposicao::Estacao, dados, TempSQL,
                             dll);
        QCOMPARE(TempSQL, QStringLiteral("SELECT ") + QString(esperado).replace(QStringLiteral("%1"), real));
        QCOMPARE(dll, gerador && tipo == QLatin1String("U"));
        // Station: a constant of a fixed record starts on a new line of the statement; generator: every later one.
        montarExpressaoCampo(CampoLayout{QStringLiteral("C"), {}, QStringLiteral("k"), 2, 3, fixo, 0, QVariant()},
                             gerador ? VarianteComposicao::Gerador : VarianteComposicao::Estacao, dados, TempSQL, dll);
        const QString separador = gerador ? QStringLiteral(",\n")
                                  : fixo  ? QStringLiteral("\n, ")
                                          : QStringLiteral(", ");
        QVERIFY2(
            TempSQL.endsWith(separador + (fixo ? QStringLiteral("RPAD('k', 2) AS X3") : QStringLiteral("'k' AS X3"))),
            qPrintable(TempSQL));
    }

    // A fixed record of a constant, a number with a three-decimal D mask of width 8 and another constant: one line,
    // the number with its comma padded to 8, blanks at the end of the line removed.
    void registroFixo()
    {
        layoutClassico(10, kDados, {{1, 1, 1}},
                       {{1, 1, QStringLiteral("C"), {}, 12, QStringLiteral("^FO10,10^FD")},
                        {1, 2, QStringLiteral("V"), QStringLiteral("990D000"), 8, QStringLiteral("PESO")},
                        {1, 3, QStringLiteral("C"), {}, 5, QStringLiteral("^FS")}});
        QCOMPARE(linhas(10), QStringList{QStringLiteral("^FO10,10^FD 12,345  ^FS")});
        // A value longer than its width is cut; a null value adds nothing; a date not first stays on its line.
        layoutClassico(11, kDados, {{1, 1, 1}},
                       {{1, 1, QStringLiteral("C"), {}, 2, QStringLiteral("D:")},
                        {1, 2, QStringLiteral("V"), QStringLiteral("DD/MM/YYYY HH24:MI"), 10, QStringLiteral("DATA")},
                        {1, 3, QStringLiteral("V"), {}, 4, QStringLiteral("CODIGO_HEX")},
                        {1, 4, QStringLiteral("V"), {}, 3, QStringLiteral("VAZIO")},
                        {1, 5, QStringLiteral("C"), {}, 1, QStringLiteral("|")}});
        QCOMPARE(linhas(11), QStringList{QStringLiteral("D:07/03/20264F00|")});
    }

    // Two records over two data rows: four lines, record order within each row, rows in order.
    void doisRegistrosDuasLinhas()
    {
        layoutClassico(12, kDados, {{1, 1, 0}, {2, 2, 0}},
                       {{2, 1, QStringLiteral("C"), {}, {}, QStringLiteral("B:")},
                        {2, 2, QStringLiteral("V"), QStringLiteral("FM990D0"), {}, QStringLiteral("PESO")},
                        {1, 1, QStringLiteral("C"), {}, {}, QStringLiteral(" A:")},
                        {1, 2, QStringLiteral("V"), {}, {}, QStringLiteral("NOME")}});
        QCOMPARE(linhas(12, VarianteComposicao::Estacao, 2),
                 (QStringList{QStringLiteral("A:x"), QStringLiteral("B:12,3"), QStringLiteral("A:y"),
                              QStringLiteral("B:2,5")}));
    }

    // Only fields of unusable column types: one empty line per data row.
    void semCampoUtilizavel()
    {
        layoutClassico(13, kDados, {{1, 1, 0}}, {{1, 1, QStringLiteral("V"), {}, {}, QStringLiteral("FOTO")}});
        const EtiquetaClassica e =
            comporEtiquetaClassica(banco(), 13, kDados, {{QStringLiteral("ATE"), 2}}, VarianteComposicao::Estacao);
        QVERIFY(e.sql.startsWith(QLatin1String("SELECT NULL LINHA FROM (")));
        QCOMPARE(e.linhas, (QStringList{QString(), QString()}));
    }

    // Generator: a trimmed field of a fixed record is not padded; a "U" field sends the label as one text with its
    // hexadecimal column decoded, where the station prints the field's content literally.
    void variantes()
    {
        layoutClassico(14, kDados, {{1, 1, 1}},
                       {{1, 1, QStringLiteral("C"), {}, 6, QStringLiteral("N:")},
                        {1, 2, QStringLiteral("V"), {}, 6, QStringLiteral("NOME"), 1},
                        {1, 3, QStringLiteral("C"), {}, 2, QStringLiteral("|")}});
        QCOMPARE(linhas(14), QStringList{QStringLiteral("N:    x     |")});
        QCOMPARE(linhas(14, VarianteComposicao::Gerador), QStringList{QStringLiteral("N:    x|")});

        layoutClassico(15, kDados, {{1, 1, 0}},
                       {{1, 1, QStringLiteral("C"), {}, {}, QStringLiteral("^XA ")},
                        {1, 2, QStringLiteral("U"), {}, {}, QStringLiteral("CODIGO_HEX")},
                        {1, 3, QStringLiteral("C"), {}, {}, QStringLiteral(" ^XZ")}});
        const EtiquetaClassica g =
            comporEtiquetaClassica(banco(), 15, kDados, {{QStringLiteral("ATE"), 2}}, VarianteComposicao::Gerador);
        QVERIFY(g.textoUnico);
        QCOMPARE(g.texto, QStringLiteral("^XA Olá ^XZ^XA Olá ^XZ"));
        QCOMPARE(linhas(15), QStringList{QStringLiteral("^XA CODIGO_HEX ^XZ")});
    }

    // A field naming a column the data query does not return stops the label with the data layer's message.
    void colunaInexistente()
    {
        layoutClassico(16, kDados, {{1, 1, 0}}, {{1, 1, QStringLiteral("V"), {}, {}, QStringLiteral("NADA")}});
        try {
            linhas(16);
            QFAIL("composed");
        } catch (const Erro& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Field 'NADA' not found"));
        }
    }

    // A numeric or date field without a mask prints nothing, as on the suite's server, padded or not.
    void semMascara()
    {
        layoutClassico(17, kDados, {{1, 1, 1}, {2, 2, 0}},
                       {{1, 1, QStringLiteral("C"), {}, 2, QStringLiteral("P:")},
                        {1, 2, QStringLiteral("V"), {}, 8, QStringLiteral("PESO")},
                        {1, 3, QStringLiteral("C"), {}, 1, QStringLiteral("|")},
                        {2, 1, QStringLiteral("C"), {}, {}, QStringLiteral("D:")},
                        {2, 2, QStringLiteral("V"), QString(), {}, QStringLiteral("DATA")},
                        {2, 3, QStringLiteral("V"), QStringLiteral(""), {}, QStringLiteral("PESO")}});
        Query(banco(), QStringLiteral("UPDATE VALTA_VEN.LAYOUT_EXP_CAMPO SET FORMATO = '' WHERE ID_LAYOUT_EXP_CAMPO = "
                                      "17006"))
            .exec();
        QCOMPARE(linhas(17), (QStringList{QStringLiteral("P:|"), QStringLiteral("D:")}));
    }

    // TIPO as stored: only "V" (and "U" for the generator) is variable; "v" and "u" print their content.
    void tipoComoGravado()
    {
        layoutClassico(18, kDados, {{1, 1, 0}},
                       {{1, 1, QStringLiteral("v"), {}, {}, QStringLiteral("NOME")},
                        {1, 2, QStringLiteral("C"), {}, {}, QStringLiteral("|")},
                        {1, 3, QStringLiteral("u"), {}, {}, QStringLiteral("CODIGO_HEX")},
                        {1, 4, QStringLiteral("V"), {}, {}, QStringLiteral("NOME")}});
        QCOMPARE(linhas(18), QStringList{QStringLiteral("NOME|CODIGO_HEXx")});
        const EtiquetaClassica g =
            comporEtiquetaClassica(banco(), 18, kDados, {{QStringLiteral("ATE"), 1}}, VarianteComposicao::Gerador);
        QVERIFY(!g.textoUnico);
        QCOMPARE(g.linhas, QStringList{QStringLiteral("NOME|CODIGO_HEXx")});
    }

    // A long-text column is printed by the generator only; the station prints character columns, computed text
    // included.
    void textoLongo()
    {
        const QString dados = QStringLiteral("SELECT NOME, NOTA, NOME || '!' AS CALCULADO FROM DADOS WHERE ORDEM <= "
                                             ":ATE ORDER BY ORDEM");
        layoutClassico(19, dados, {{1, 1, 0}},
                       {{1, 1, QStringLiteral("V"), {}, {}, QStringLiteral("NOME")},
                        {1, 2, QStringLiteral("V"), {}, {}, QStringLiteral("NOTA")},
                        {1, 3, QStringLiteral("V"), {}, {}, QStringLiteral("CALCULADO")}});
        auto compoe = [&](VarianteComposicao v) {
            return comporEtiquetaClassica(banco(), 19, dados, {{QStringLiteral("ATE"), 1}}, v).linhas;
        };
        QCOMPARE(compoe(VarianteComposicao::Estacao), QStringList{QStringLiteral("xx!")});
        QCOMPARE(compoe(VarianteComposicao::Gerador), QStringList{QStringLiteral("xnota longax!")});
    }

    // A width or record order that is not a number stops the label with a message naming the field; its text
    // never reaches the statement.
    void numerosDoLayout_data()
    {
        QTest::addColumn<QVariant>("tamanho");
        QTest::addColumn<QVariant>("ordem");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("width") << QVariant(QStringLiteral("8) AS X1 FROM DUAL --")) << QVariant(1)
                               << "O campo 77 do layout tem TAMANHO inválido: '8) AS X1 FROM DUAL --'. Por favor "
                                  "verifique.";
        QTest::newRow("record order") << QVariant(8) << QVariant(QStringLiteral("1, 'x' AS Y"))
                                      << "O campo 77 do layout tem ORDEM inválido: '1, 'x' AS Y'. Por favor verifique.";
    }
    void numerosDoLayout()
    {
        QFETCH(QVariant, tamanho);
        QFETCH(QVariant, ordem);
        QFETCH(QString, mensagem);
        ConsultaEtiqueta dados(banco(), kDados);
        dados.bind(QStringLiteral("ATE"), 1);
        dados.exec();
        for (const QString& tipo : {QStringLiteral("C"), QStringLiteral("V")}) {
            CampoLayout c{tipo, {}, QStringLiteral("NOME"), tamanho, ordem, 1, 0, 77};
            QString TempSQL = QStringLiteral("SELECT 'a' AS X0");
            bool dll = false;
            try {
                montarExpressaoCampo(c, VarianteComposicao::Estacao, dados, TempSQL, dll);
                QFAIL("composed");
            } catch (const Erro& e) {
                QCOMPARE(e.mensagem(), mensagem);
            }
            QCOMPARE(TempSQL, QStringLiteral("SELECT 'a' AS X0"));
        }
    }

    // The server names an unquoted alias in upper case: "AS Caixa" is the column CAIXA, "AS \"Caixa\"" stays.
    void nomesDasColunas()
    {
        ConsultaEtiqueta dados(banco(), QStringLiteral("SELECT NOME AS Caixa, NOME AS \"Rotulo\", ordem FROM DADOS"));
        dados.exec();
        QStringList nomes;
        for (const ColunaEtiqueta& c : dados.colunas())
            nomes << c.nomeLayout;
        QCOMPARE(nomes, (QStringList{QStringLiteral("CAIXA"), QStringLiteral("Rotulo"), QStringLiteral("ORDEM")}));
    }

    // On PostgreSQL a data query is the session's own prepared statement: prepared on its first run and executed
    // after it, prepared again on a new session (the server ended the old one) and when the session lost it; the
    // rows and column classes stay the same throughout.
    void consultaPreparadaPorSessao()
    {
        Database& db = banco();
        const bool pg = db.dialect().kind() == DialectKind::PostgreSQL;
        Query(db, QStringLiteral("DELETE FROM VALTA.ERRO_MENSAGEM WHERE PADRAO = 'etq'")).exec();
        for (int i : {1, 2})
            Query(db, QStringLiteral("INSERT INTO VALTA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, PADRAO, MENSAGEM) VALUES "
                                     "(:ID, 'etq', :M)"))
                .bind(QStringLiteral("ID"), 7000 + i)
                .bind(QStringLiteral("M"), i == 1 ? QStringLiteral("a'; --") : QStringLiteral("b"))
                .exec();
        const QString texto =
            QStringLiteral("SELECT MENSAGEM, ID_ERRO_MENSAGEM AS ID FROM VALTA.ERRO_MENSAGEM WHERE PADRAO = 'etq' "
                           "AND ID_ERRO_MENSAGEM >= :desde ORDER BY ID_ERRO_MENSAGEM");
        auto preparadas = [&] {
            return Query(db, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE "
                                            "'%PADRAO = ''etq'' AND ID_ERRO_MENSAGEM >= $1%'"))
                .scalar()
                .toInt();
        };
        auto pid = [&] { return Query(db, QStringLiteral("SELECT pg_backend_pid()")).scalar().toInt(); };
        const int pidInicial = pg ? pid() : 0;
        const struct {
            const char* passo;
            std::function<void()> antes;
            int desde;
            QStringList esperado;
        } passos[] = {
            {"first run", [] {}, 7001, {QStringLiteral("a'; --"), QStringLiteral("b")}},
            {"run again", [] {}, 7002, {QStringLiteral("b")}},
            {"server ended the session",
             [&] {
                 TestDb::Connection outra(urlBanco());
                 TestDb::exec(outra, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pidInicial));
                 QTest::qWait(300);
             },
             7001,
             {QStringLiteral("a'; --"), QStringLiteral("b")}},
            {"session lost its statements",
             [&] { Query(db, QStringLiteral("DEALLOCATE ALL")).exec(); },
             7002,
             {QStringLiteral("b")}},
        };
        for (const auto& p : passos) {
            if (pg)
                p.antes();
            ConsultaEtiqueta c(db, texto);
            c.bind(QStringLiteral("DESDE"), p.desde);
            c.exec();
            QStringList lidas;
            for (int i = 0; i < c.linhas(); ++i)
                lidas << c.texto(i, 0);
            QVERIFY2(lidas == p.esperado, p.passo);
            QVERIFY2(c.colunas()[1].classe == ClasseColuna::Numero && c.texto(0, 1) == QString::number(p.desde),
                     p.passo);
            if (pg)
                QVERIFY2(preparadas() == 1, p.passo);
        }
        if (pg)
            QVERIFY(pid() != pidInicial);
    }
};

QTEST_GUILESS_MAIN(TestComposicaoEtiqueta)
#include "tst_composicao_etiqueta.moc"

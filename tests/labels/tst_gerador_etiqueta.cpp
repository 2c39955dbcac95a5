// The production label generator's stages run synchronously on the test database, printing to pseudo-terminals
// and files: numbering, print files, primary and secondary layouts, second copies, the undo and the failure rules.
#include "ApoioEtiquetas.h"
#include "SaidaTeste.h"
#include "labels/core/U_GeraEtiquetaProducao.h"
#include "platform/Formato.h"
#include "platform/Translation.h"
#include "suite/RotinasEtiqueta.h"
#include "weighing/core/RetornoMateriaPrima.h"

#include <tuple>

using namespace Etiquetas;

namespace
{

// Holds the arguments of one call to the generator's message callback, in the order they arrive.
struct Mensagem {
    QString texto;
    int fonte;
    bool som;
};

// The outcome of one synchronous run: messages in order, the generator's own record as the run
// left it, and whether it reports the label as printed.
struct Execucao {
    QList<Mensagem> mensagens;
    TEtiqueta final;
    bool impressa = false;
    QStringList textos() const
    {
        QStringList t;
        for (const auto& m : mensagens)
            t << m.texto;
        return t;
    }
};

// Replaces the generator's link to the user interface for tests that run it on their own thread.
// destino is captured by reference and has to outlive the generator.
SincroniaGerador sincroniaDe(QList<Mensagem>& destino)
{
    SincroniaGerador s;
    // Runs the function at once on the calling thread, so no event loop is needed and messages
    // arrive in the order of the steps.
    s.executar = [](const std::function<void()>& f) { f(); };
    s.mensagem = [&destino](const QString& t, int f, bool som) { destino.append({t, f, som}); };
    return s;
}

// Runs a whole generation and returns when it is over. The generator is local, so the record and
// the printed flag are copied out before it is destroyed.
Execucao rodar(const TEtiqueta& e)
{
    Execucao r;
    GeradorEtiqueta g(e, false, banco(), sincroniaDe(r.mensagens));
    g.Execute();
    // The generator works on its own copy of the label; generated ids and the label count have to
    // be read from there, not from e.
    r.final = g.etiqueta;
    r.impressa = g.etiquetaImpressa;
    return r;
}

// Layout 801: one line "C:<box>|<lot>" over the box number; layout 802: the same line with "S:" (secondary).
void layouts()
{
    // The query only echoes the two parameters the generator binds, so a printed line shows which
    // box number and lot id it passed. With box CX1 and lot 55, layout 801 prints C:CX1|55.
    const QString dados = QStringLiteral("SELECT CAST(:NUMERO_CAIXA AS VARCHAR(40)) CAIXA, CAST(:ID_LOTE_ENTRADA AS "
                                         "VARCHAR(20)) LOTE FROM DUAL");
    // Items of type C print their text as it stands and items of type V print the query column
    // they name. The two layouts differ in the prefix alone, which tells their lines apart on the
    // same printer.
    for (int id : {801, 802})
        layoutClassico(id, dados, {{1, 1, 0}},
                       {{1, 1, QStringLiteral("C"), {}, {}, id == 801 ? QStringLiteral("C:") : QStringLiteral("S:")},
                        {1, 2, QStringLiteral("V"), {}, {}, QStringLiteral("CAIXA")},
                        {1, 3, QStringLiteral("C"), {}, {}, QStringLiteral("|")},
                        {1, 4, QStringLiteral("V"), {}, {}, QStringLiteral("LOTE")}});
    // 803: a cancelled box of that number (none: nothing printed).
    layoutClassico(803,
                   QStringLiteral("SELECT L.NUMERO_CAIXA FROM VALTA_PCP.LOTE_ENTRADA L WHERE L.NUMERO_CAIXA = "
                                  ":NUMERO_CAIXA AND L.CANCELADO = 1"),
                   {{1, 1, 0}},
                   {{1, 1, QStringLiteral("C"), {}, {}, QStringLiteral("L:")},
                    {1, 2, QStringLiteral("V"), {}, {}, QStringLiteral("NUMERO_CAIXA")}});
    // The trailing 0 makes this layout inactive, which semDadosEMissingLayout relies on.
    layoutClassico(804, dados, {{1, 1, 0}}, {{1, 1, QStringLiteral("C"), {}, {}, QStringLiteral("X")}}, 0);
}

// A label that prints through layout 801 to the given port. Tests change the fields they are
// about, and those that print nothing or expect a failure before printing pass an empty port.
TEtiqueta etiquetaBase(const QString& porta)
{
    TEtiqueta e;
    e.imprimeTesteira = true;
    e.portaImpressora = porta;
    e.idLayoutImpressao = 801;
    e.numeroCaixa = QStringLiteral("CX1");
    e.nomeTerminal = QStringLiteral("ESTACAO-T");
    // Well in the future, so the expiry date cannot be what stops a run.
    e.dataValidade = QDateTime::currentDateTime().addDays(30);
    return e;
}

// Splits what the pseudo-terminal received into trimmed lines and drops the empty ones, so line
// ends and blank lines do not count in the comparisons.
QStringList linhasRecebidas(const Pty& p)
{
    QStringList r;
    for (const QByteArray& l : recebido(p).split('\n'))
        if (!l.trimmed().isEmpty())
            r << QString::fromLatin1(l.trimmed());
    return r;
}

// Puts one lot with a known id in place, removing an earlier one first so that tests and data rows
// can repeat. SEGUNDA_VIA starts at 0, so a mark set later can only come from the run.
void lote(int id, const QString& caixa)
{
    sql(QStringLiteral("DELETE FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = %1").arg(id));
    sql(QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, PESO, SEGUNDA_VIA) VALUES "
                       "(%1, '%2', 10, 0)")
            .arg(id)
            .arg(caixa));
}

} // namespace

// Most tests call rodar or the generator's stages directly on this thread; the last ones start
// real worker threads. Database rows outlive a test, so each test removes the rows it depends on,
// by its own ids or by table, before it inserts them.
class TestGeradorEtiqueta : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp_;

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void initTestCase()
    {
        // The path does not exist, so a settings file present on the machine cannot influence the
        // runs.
        qputenv("PESAGEM_CONFIG", QByteArrayLiteral("/nonexistent/pesagem.conf"));
        // The print files' folder lies under the temporary folder: a private one, so tests running beside this
        // one (the return screen prints too) never put files in it.
        qputenv("TMPDIR", tmp_.path().toUtf8());
    }
    // Runs before every data row: the layouts are written again and the print folder is removed.
    void init()
    {
        banco();
        layouts();
        // A print file left by another test would make arquivoImpressao choose a timed name
        // instead of the plain one.
        QDir(GeradorEtiqueta::pastaImpressao()).removeRecursively();
    }

    // Box numbers per label: empty is generated for the first label too, "ISENTO" in any case is kept, any other
    // number is kept for the first label and replaced for the next; a count of 0 or less prints one label.
    void numeracaoPorEtiqueta_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QStringList>("esperado"); // "#" stands for a generated eight-digit number
        QTest::newRow("vazio") << QString() << 2 << QStringList{"#", "#"};
        QTest::newRow("isento") << QStringLiteral("isento") << 2 << QStringList{"isento", "isento"};
        // Three labels from one given number: the first keeps R77, the second and third get new
        // ones.
        QTest::newRow("dado") << QStringLiteral("R77") << 3 << QStringList{"R77", "#", "#"};
        // Counts of 0 and -2 still print one label, which keeps its given number.
        QTest::newRow("zero") << QStringLiteral("R78") << 0 << QStringList{"R78"};
        QTest::newRow("negativo") << QStringLiteral("R79") << -2 << QStringList{"R79"};
    }
    void numeracaoPorEtiqueta()
    {
        QFETCH(QString, inicial);
        QFETCH(int, quantidade);
        QFETCH(QStringList, esperado);
        Pty impressora;
        TEtiqueta e = etiquetaBase(impressora.caminho());
        e.numeroCaixa = inicial;
        e.qtdEtiquetas = quantidade;
        const Execucao r = rodar(e);
        // Checked before the printed lines, so a refusal shows up with its text and not just as a
        // wrong line count.
        QVERIFY2(r.mensagens.isEmpty(), qPrintable(r.textos().join(u'|')));
        const QStringList linhas = linhasRecebidas(impressora);
        QCOMPARE(linhas.size(), esperado.size());
        QSet<QString> gerados;
        for (int i = 0; i < linhas.size(); ++i) {
            if (esperado[i] == QLatin1String("#")) {
                // Nothing follows the bar because the label has no lot id.
                QVERIFY2(QRegularExpression(QStringLiteral("^C:\\d{8}\\|$")).match(linhas[i]).hasMatch(),
                         qPrintable(linhas[i]));
                gerados << linhas[i];
            } else {
                QCOMPARE(linhas[i], QStringLiteral("C:") + esperado[i] + u'|');
            }
        }
        // The set drops repeated lines, so its size matches the number of # entries only if the
        // generated numbers of the run all differ: two for the rows vazio and dado, none for the
        // others.
        QCOMPARE(gerados.size(), int(esperado.count(QStringLiteral("#"))));
        // The generator's copy changes; the caller's record does not.
        QCOMPARE(e.numeroCaixa, inicial);
    }

    // The company's mask and the line's factory code: "000000" then the factory code in three digits.
    void numeroCaixaComMascaraEFabrica()
    {
        // The rows that refer to company 71 are removed before the company itself, and the inserts
        // below go the opposite way.
        sql(QStringLiteral("DELETE FROM VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA WHERE CODIGO_EMPRESA = 71"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = 71"));
        sql(QStringLiteral("DELETE FROM VALTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 71"));
        sql(QStringLiteral("INSERT INTO VALTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (71, 'E71')"));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
                           "TIPO_PROCESSO, CODIGO_FABRICA) VALUES (71, 71, 'L71', 'D', 7)"));
        // The mask gives the six digits of the running part, and IMPRIME_EMPRESA = 1 asks for the
        // factory code behind it.
        sql(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_EMPRESA, FORMATO_NUMERO_CAIXA, "
                           "IMPRIME_EMPRESA) VALUES (71, '000000', 1)"));
        QList<Mensagem> m;
        TEtiqueta e;
        e.idLinhaProducao = 71;
        GeradorEtiqueta g(e, false, banco(), sincroniaDe(m));
        // The number is requested directly, without a run. Six digits and factory 7 written as 007
        // make nine characters.
        const QString numero = g.gerarNumeroCaixa();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{6}007$")).match(numero).hasMatch(), qPrintable(numero));
        // The record keeps the factory code as stored, without the zeros added for the box number.
        QCOMPARE(g.etiqueta.codigoFabricaCodBar, QStringLiteral("7"));
        // A line without a factory code while the company prints it: no number at all.
        sql(QStringLiteral("UPDATE VALTA_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = NULL WHERE ID_LINHA_PRODUCAO = 71"));
        // The same generator is asked again after the update, so the factory code has to be read
        // from the table on each call and not remembered from the first.
        QCOMPARE(g.gerarNumeroCaixa(), QString());
    }

    // A print file name that exists gets the time suffix; the plain name and eleven timed names in a row
    // abandon the label, which then reports the composition failure and sends nothing.
    void arquivoImpressaoComSufixo()
    {
        QList<Mensagem> m;
        TEtiqueta e = etiquetaBase(QString());
        GeradorEtiqueta g(e, false, banco(), sincroniaDe(m));
        QDateTime t(QDate(2026, 3, 7), QTime(10, 0, 0));
        // The generator's clock is replaced by one that moves on a second each time it is read,
        // which makes the timed names predictable: the nth reading gives the start plus n seconds.
        g.relogio = [&t] { return t = t.addSecs(1); };
        const QDir pasta(GeradorEtiqueta::pastaImpressao());
        // With no file in the folder the plain name is free and is returned as it is.
        QCOMPARE(g.arquivoImpressao(), pasta.filePath(QStringLiteral("etiqueta_CX1")));
        // Opening for writing creates the file but not its folder. init removed the folder, so the
        // calls above must already have brought it back.
        auto cria = [](const QString& caminho) {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        cria(pasta.filePath(QStringLiteral("etiqueta_CX1")));
        const QDateTime inicio = t;
        // The date and time follow the box number directly, as 070326 and 10_00_01. The first
        // second also shows that the earlier call, which found the plain name free, did not read
        // the clock.
        QCOMPARE(g.arquivoImpressao(), pasta.filePath(QStringLiteral("etiqueta_CX1070326_10_00_01")));
        t = inicio;
        // Takes the names of the next eleven seconds, exactly those the generator tries once the
        // clock is set back to inicio.
        for (int i = 1; i <= 11; ++i)
            cria(pasta.filePath(QStringLiteral("etiqueta_CX1") +
                                inicio.addSecs(i).toString(QStringLiteral("ddMMyy_HH_mm_ss"))));
        // Every candidate exists, and the empty name tells the caller to give the label up.
        QCOMPARE(g.arquivoImpressao(), QString());
        // Only the eleventh name is freed. Finding it proves that all eleven are tried, while the
        // empty result above shows that a twelfth is not.
        t = inicio;
        QFile::remove(pasta.filePath(QStringLiteral("etiqueta_CX1") +
                                     inicio.addSecs(11).toString(QStringLiteral("ddMMyy_HH_mm_ss"))));
        QCOMPARE(g.arquivoImpressao(), pasta.filePath(QStringLiteral("etiqueta_CX1") +
                                                      inicio.addSecs(11).toString(QStringLiteral("ddMMyy_HH_mm_ss"))));
        // Through a run: every name taken, nothing reaches the printer.
        Pty impressora;
        // The port is set on the generator's own record, because changing e after construction
        // would not reach it.
        g.etiqueta.portaImpressora = impressora.caminho();
        // The clock is set back once more and the freed name taken again, so the run meets the
        // same eleven occupied names.
        t = inicio;
        cria(pasta.filePath(QStringLiteral("etiqueta_CX1") +
                            inicio.addSecs(11).toString(QStringLiteral("ddMMyy_HH_mm_ss"))));
        g.Execute();
        QVERIFY(!g.etiquetaImpressa);
        // One message for the whole failure, naming the layout by id and description.
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].texto, QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\n801 - "
                                            "LAYOUT 801!\n\nOperation aborted"));
        QCOMPARE(m[0].fonte, 9);
        QVERIFY(m[0].som);
        QCOMPARE(recebido(impressora), QByteArray());
    }

    // Primary then secondary layout; a secondary id below 1 prints the primary only; the print file is gone.
    void layoutsPrimarioESecundario_data()
    {
        // The secondary layout id is a floating-point number, so the limit of 1 can be tested with
        // a fraction: 0.4 is not zero but still means no secondary layout.
        QTest::addColumn<double>("secundario");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("dois") << 802.0 << QStringList{"C:CX1|55", "S:CX1|55"};
        QTest::newRow("so primario") << 0.4 << QStringList{"C:CX1|55"};
    }
    void layoutsPrimarioESecundario()
    {
        QFETCH(double, secundario);
        QFETCH(QStringList, esperado);
        Pty impressora;
        TEtiqueta e = etiquetaBase(impressora.caminho());
        e.idLayoutImpressaoSecundaria = secundario;
        // Printed behind the bar as 55, which shows that both layouts receive the same lot id.
        e.idLoteEntrada = 55;
        const Execucao r = rodar(e);
        QVERIFY2(r.mensagens.isEmpty(), qPrintable(r.textos().join(u'|')));
        QVERIFY(r.impressa);
        QCOMPARE(linhasRecebidas(impressora), esperado);
        // The print file is a working copy and must be removed once it has been sent.
        QVERIFY(QDir(GeradorEtiqueta::pastaImpressao()).entryList(QDir::Files).isEmpty());
        // After printing, the layout row carries a date of use.
        QVERIFY(!valor(QStringLiteral("SELECT DATA_UTILIZACAO FROM VALTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 801"))
                     .isNull());
    }

    // Second copy: the box is marked and one row per copy records box, reason and station; a failing primary
    // print keeps the row, sets the mark back and skips the secondary layout.
    void segundaVia_data()
    {
        QTest::addColumn<bool>("falhaPrimaria");
        QTest::newRow("impressa") << false;
        QTest::newRow("primaria falha") << true;
    }
    void segundaVia()
    {
        QFETCH(bool, falhaPrimaria);
        // A fresh lot with SEGUNDA_VIA = 0, so a 1 at the end comes from this run.
        lote(9101, QStringLiteral("SV1"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.SEGUNDA_VIA"));
        Pty impressora;
        // For the failing case the port lies in folders that do not exist, so opening it fails
        // whatever the printer code does with plain files.
        TEtiqueta e =
            etiquetaBase(falhaPrimaria ? tmp_.filePath(QStringLiteral("sem/pasta/porta")) : impressora.caminho());
        e.numeroCaixa = QStringLiteral("SV1");
        e.seta2ViaImpressa = true;
        e.idMotivoSegundaVia = 3;
        e.idLoteEntrada = 9101;
        // The secondary layout is set in both rows, so the failing one can show that it is
        // skipped.
        e.idLayoutImpressaoSecundaria = 802;
        const Execucao r = rodar(e);
        // The row is expected whether or not the primary print succeeded: the undo sets the mark
        // back but leaves the record of the copy.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.SEGUNDA_VIA WHERE ID_LOTE_ENTRADA = 9101 AND "
                                      "ID_MOTIVO_SEGUNDA_VIA = 3 AND ESTACAO = 'ESTACAO-T'"))
                     .toInt(),
                 1);
        QCOMPARE(valor(QStringLiteral("SELECT SEGUNDA_VIA FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 9101"))
                     .toInt(),
                 falhaPrimaria ? 0 : 1);
        QCOMPARE(r.impressa, !falhaPrimaria);
        if (falhaPrimaria) {
            // A single message: had the secondary layout been attempted on the same port, a second
            // one would follow.
            QCOMPARE(r.textos(), QStringList{QStringLiteral("Problemas ao abrir a porta ") +
                                             tmp_.filePath(QStringLiteral("sem/pasta/porta")) +
                                             QStringLiteral(" da impressora !")});
            // The undo deletes nothing: the second copy registered no lot.
            QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 9101"))
                         .toInt(),
                     1);
        } else {
            QCOMPARE(linhasRecebidas(impressora), (QStringList{"C:SV1|9101", "S:SV1|9101"}));
        }
    }

    // A data query without rows: the message lists every parameter with its value, nothing is printed, and the
    // lot the run registered is deleted with the reason (undo "02-"). A missing layout ends the run.
    void semDadosEMissingLayout()
    {
        Pty impressora;
        TEtiqueta e = etiquetaBase(impressora.caminho());
        // Layout 803 looks for a cancelled box. The run does register box NAOEXISTE, but not as
        // cancelled, so the query still finds no row.
        e.idLayoutImpressao = 803;
        e.numeroCaixa = QStringLiteral("NAOEXISTE");
        // Makes the run register a lot, which gives the undo something to delete.
        e.geraLoteEntrada = true;
        e.qtdPC = 2;
        e.pesoLiquido = 12.5;
        e.sequencialProduto = 1;
        e.dataProducao = QDateTime::currentDateTime();
        const Execucao r = rodar(e);
        QCOMPARE(r.mensagens.size(), 1);
        // The layout's query has one parameter, so the list holds NUMERO_CAIXA alone and the total
        // is 1.
        QCOMPARE(r.mensagens[0].texto, QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (803) ! "
                                                      "Parametros: NUMERO_CAIXA = NAOEXISTE\nTotal parametros: 1"));
        QCOMPARE(r.mensagens[0].fonte, 20);
        QCOMPARE(recebido(impressora), QByteArray());
        // The id of the registered lot stays in the record although the lot itself is deleted, as
        // the count below shows.
        QVERIFY(r.final.idLoteEntradaGerado.isValid());
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = 'NAOEXISTE'"))
                     .toInt(),
                 0);

        e = etiquetaBase(impressora.caminho());
        e.idLayoutImpressao = 999;
        e.qtdEtiquetas = 2;
        const Execucao faltando = rodar(e);
        QCOMPARE(faltando.textos(), QStringList{QStringLiteral("Verifique a existência do Layout Informado(999)!")});
        // Two labels were asked for, and a count of 1 shows that the missing layout ended the run
        // at the first.
        QCOMPARE(faltando.final.iteracaoEtiquetas, 1);

        e.idLayoutImpressao = 804;
        const Execucao inativo = rodar(e);
        // e still asks for two labels. An inactive layout does not end the run, so each label
        // gives two messages, the inactive notice and the composition failure, 4 in all.
        QCOMPARE(inativo.mensagens.size(), 4);
        QCOMPARE(inativo.mensagens[0].texto,
                 QStringLiteral("O Layout Informado(804) encontra-se inativo! Por favor, verifique!"));
        QVERIFY(inativo.mensagens[1].texto.endsWith(QLatin1String("Operation aborted")));
        QCOMPARE(recebido(impressora), QByteArray());
    }

    // The undo removes exactly what the flags say was done: the shelf position, the lot (with the reason seen by
    // the suite's triggers), the reprocessing marks and today's newest lot-account movement.
    void desfazerSegundoAsFlags_data()
    {
        // One column per flag. The rows nada, prateleira and lote show that one part of the undo
        // does not trigger another.
        QTest::addColumn<bool>("prateleira");
        QTest::addColumn<bool>("loteEntrada");
        QTest::addColumn<bool>("reprocessamento");
        QTest::newRow("nada") << false << false << false;
        QTest::newRow("prateleira") << true << false << false;
        QTest::newRow("lote") << false << true << false;
        QTest::newRow("tudo") << true << true << true;
    }
    void desfazerSegundoAsFlags()
    {
        QFETCH(bool, prateleira);
        QFETCH(bool, loteEntrada);
        QFETCH(bool, reprocessamento);
        // 9201 plays the lot this run registered and 9202 the earlier lot that was reprocessed.
        lote(9201, QStringLiteral("U1"));
        lote(9202, QStringLiteral("U0"));
        // Both marks are set to 1, so their sum is 2 until the undo clears them and 0 afterwards.
        sql(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET REPROCESSAMENTO = 1, CANCELADO = 1 WHERE "
                           "ID_LOTE_ENTRADA = 9202"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.ITEM_PRATELEIRA"));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM, "
                           "ID_LOTE_ENTRADA) VALUES (1, 1, 1, 9201)"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.CONTA_CORRENTE_LOTE"));
        Suite::MovimentoLote m;
        m.idLoteEntrada = 9202;
        m.operacao = QStringLiteral("S");
        // Two equal movements on the same lot, told apart by the id each call returns. Only the
        // later one may be removed.
        const qlonglong antigo = Suite::incluirContaCorrenteLote(banco(), m);
        const qlonglong novo = Suite::incluirContaCorrenteLote(banco(), m);

        QList<Mensagem> msgs;
        TEtiqueta e;
        e.atualizaPrateleira = prateleira;
        e.geraLoteEntrada = loteEntrada;
        // This flag is a number in the record, unlike the two bool flags above it.
        e.reprocessamento = reprocessamento ? 1 : 0;
        e.idLoteEntradaGerado = 9201;
        e.idLoteAnteriorRep = 9202;
        GeradorEtiqueta g(e, false, banco(), sincroniaDe(msgs));
        // The undo is called directly, without a run, so the flags and ids set above are all it
        // has to go by.
        g.desfazerEtiqueta(QStringLiteral("04-Falha na impressão"));

        // Counts positions that still hold the lot. In the row lote the position keeps the id of
        // the deleted lot, because the shelf flag is off.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA = 9201"))
                     .toInt(),
                 prateleira ? 0 : 1);
        QCOMPARE(
            valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 9201")).toInt(),
            loteEntrada ? 0 : 1);
        // The reason can be read back on the same connection after the delete. Without the lot
        // flag it is not compared.
        if (loteEntrada)
            QCOMPARE(Suite::motivoNaoImpressao(banco()), QStringLiteral("04-Falha na impressão"));
        // Has to be 0 again in every row, or later deletes on this connection would still count as
        // a cancelled print.
        QCOMPARE(Suite::cancelandoImpressao(banco()), 0);
        QCOMPARE(valor(QStringLiteral("SELECT REPROCESSAMENTO + CANCELADO FROM VALTA_PCP.LOTE_ENTRADA WHERE "
                                      "ID_LOTE_ENTRADA = 9202"))
                     .toInt(),
                 reprocessamento ? 0 : 2);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.CONTA_CORRENTE_LOTE WHERE "
                                      "ID_CONTA_CORRENTE_LOTE = %1")
                           .arg(novo))
                     .toInt(),
                 reprocessamento ? 0 : 1);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.CONTA_CORRENTE_LOTE WHERE "
                                      "ID_CONTA_CORRENTE_LOTE = %1")
                           .arg(antigo))
                     .toInt(),
                 1);
        // The undo must close any transaction it opened, whichever flags were set.
        QVERIFY(!banco().inTransaction());
    }

    // Validation: checks in order, the first failure stops the later ones; in return mode the balance check runs
    // even after a failure (two messages) and the run stops; an order item over its planned quantity is closed
    // in either mode; an expiry of today fails once the day has begun.
    void validacao()
    {
        sql(QStringLiteral("DELETE FROM VALTA_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 9401"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 9400"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.PARAMETRO_LOTE WHERE ID_PARAMETRO_LOTE = 9400"));
        sql(QStringLiteral("DELETE FROM VALTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 940"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_TABELA_PCP = 9400"));
        sql(QStringLiteral(
            "INSERT INTO VALTA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_LINHA_PRODUCAO, DATA_PROGRAMACAO) VALUES "
            "(9400, 1, CURRENT_TIMESTAMP)"));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, NUMERO_LOTE) VALUES (9400, 77)"));
        sql(QStringLiteral("INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (940, "
                           "'940', 'P940')"));
        // The item plans 10 kg with a tolerance of 10 %, so its limit is 11 kg.
        sql(QStringLiteral(
            "INSERT INTO VALTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, "
            "SITUACAO, QUANTIDADE_PRODUZIDA, QUANTIDADE_PRODUZIR, TOLERANCIA) VALUES (9401, 9400, 940, "
            "'A', 0, 10, 10)"));
        // A box already produced for the item brings 10.5 of those 11 kg before any label is
        // validated.
        sql(QStringLiteral(
            "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
            "ID_TABELA_PCP, ID_ITEM_TABELA_PCP) VALUES (9402, 'V1', 940, 10.5, 9400, 9401)"));
        // A label that passes every check; each case below changes the few fields that should make
        // it fail. Its 0.5 kg takes the item to 10.5 + 0.5 = 11, just up to the limit.
        auto base = [] {
            TEtiqueta e;
            e.validaTesteira = true;
            e.numeroCaixa = QStringLiteral("ISENTO");
            e.idTabelaPcp = 9400;
            e.idItemTabelaPcp = 9401;
            e.numeroLote = 77;
            e.codigoProduto = QStringLiteral("940");
            e.sequencialProduto = 940;
            e.qtdPC = 3;
            e.pesoLiquido = 0.5;
            e.dataValidade = QDateTime::currentDateTime().addDays(10);
            return e;
        };
        auto textos = [](const TEtiqueta& e) { return rodar(e).textos(); };

        QCOMPARE(textos(base()), QStringList());
        // Wrong lot and no pieces at once: the lot message alone shows that the lot is checked
        // first and that the check for pieces is not reached.
        TEtiqueta e = base();
        e.numeroLote = 78;
        e.qtdPC = 0;
        QCOMPARE(textos(e), QStringList{QStringLiteral("Informe o Lote!")});
        e = base();
        e.qtdPC = 0;
        QCOMPARE(textos(e), QStringList{QStringLiteral("Informe a Quantidade de Peças!")});
        e = base();
        // The base label has 3 pieces, one more than the maximum of 2, and the message quotes the
        // maximum.
        e.validaQtdMaxima = true;
        e.qtdPcMaxima = 2;
        QCOMPARE(textos(e), QStringList{QStringLiteral("Quantidade superior à quantidade máxima permitida para cada "
                                                       "caixa! ( Máximo: 2 )")});
        e = base();
        // Midnight at the start of today: the date is still today, but the moment has passed.
        e.dataValidade = QDateTime(QDate::currentDate(), QTime(0, 0));
        const Execucao hoje = rodar(e);
        QCOMPARE(hoje.mensagens.size(), 1);
        // The message goes on with the date, so its beginning is compared and nothing else.
        QVERIFY(hoje.mensagens[0].texto.startsWith(QStringLiteral("Data de Validade(")));
        QCOMPARE(hoje.mensagens[0].fonte, 20);
        // The planned 10 kg + 10 % is exceeded by 10.5 + 0.6: the item is closed, the label still passes.
        e = base();
        e.OrdemProducaoGenerica = true;
        e.pesoLiquido = 0.6;
        QCOMPARE(textos(e), QStringList());
        QCOMPARE(valor(QStringLiteral("SELECT SITUACAO FROM VALTA_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 9401"))
                     .toString(),
                 QStringLiteral("C"));
        // Return mode: the closed item now fails check 11, and the return balance (no entry weighed) fails too.
        sql(QStringLiteral("DELETE FROM VALTA_PCP.PARAMETROS_PRODUTO_RETORNO"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = 94"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = 9403"));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA) VALUES (94, 94)"));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETROS_PRODUTO_RETORNO (ID_PARAMETROS, SEQUENCIAL_PRODUTO, "
                           "TIPO_PECA) VALUES (94, 940, 5)"));
        // This production order ties order 9400 to company 94, whose parameters name product 940
        // for returns.
        sql(QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, "
                           "ID_TABELA_PCP) VALUES (9403, 1, 94, 9400)"));
        // A fresh base label with the lighter weight again: the refusal below comes from the
        // item's stored state C, not from this label's weight.
        e = base();
        e.etiquetaRetornoMateriaPrima = true;
        e.pesoRetornoMateriaPrima = 2;
        e.qtdEtiquetas = 3;
        const Execucao retorno = rodar(e);
        // The first message is an ordinary check that failed and the second the balance check that
        // runs all the same. The 2 kg to be returned appear with three decimals as 2,000Kg.
        QCOMPARE(retorno.textos(),
                 (QStringList{QStringLiteral("Item já concluído!"),
                              QStringLiteral("Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta "
                                             "operação é necessário que exista ao menos 2,000Kg lançados na Entrada da "
                                             "Produção !")}));
        // Three labels were asked for; the run stops at the first.
        QCOMPARE(retorno.final.iteracaoEtiquetas, 1);
    }

    // The pieces the raw material that entered the order still allows an item: 3 deboning weighings plus the
    // carcasses of today's lots that the item's destination accepts, times the item's factor 2, less the boxes of
    // the product (2), of its raw-material group (8 pieces of a factor-4 item: 2, times 2) and of its composition
    // (the fuller product of a listed group, 1.5, plus a product listed under its group, 1).
    void rastreabilidade_data()
    {
        // falha holds the two numbers the message must quote, split at the bar. All rows share the
        // same consumption: 2 + 4 + 1.5 + 1 = 8.5.
        QTest::addColumn<QString>("modelo"); // the sales order's destination model; empty: no sales order
        QTest::addColumn<int>("pecas");
        QTest::addColumn<int>("etiquetasRetorno"); // 0: not a return
        QTest::addColumn<QString>("falha");        // "count|remaining", or empty
        // Without a sales order every carcass counts once per home-market destination: 3 + 3, so 12 - 8.5.
        QTest::newRow("sem ordem de venda, cabe") << QString() << 3 << 0 << QString();
        // One piece more than the row above, against the same 3.5 remaining: the limit lies
        // between 3 and 4.
        QTest::newRow("sem ordem de venda, excede") << QString() << 4 << 0 << QStringLiteral("4|3.5");
        // Model N accepts EX and NR (3 + 2), S only EX (3 + 1).
        QTest::newRow("modelo N") << QStringLiteral("N") << 2 << 0 << QStringLiteral("2|1.5");
        // (3 + 1) x 2 = 8 is less than the 8.5 already used, so even a label with 0 pieces is
        // refused and the remainder is shown as negative.
        QTest::newRow("modelo S") << QStringLiteral("S") << 0 << 0 << QStringLiteral("0|-0.5");
        // In a return the number of labels is compared instead of the pieces: qtdPC is 1 and would
        // fit, but 4 labels exceed 3.5.
        QTest::newRow("retorno: etiquetas") << QString() << 1 << 4 << QStringLiteral("4|3.5");
    }
    void rastreabilidade()
    {
        QFETCH(QString, modelo);
        QFETCH(int, pecas);
        QFETCH(int, etiquetasRetorno);
        QFETCH(QString, falha);
        // These tables are emptied completely, because rows left by other tests could count as
        // carcasses, destinations or group members here.
        for (const char* t : {"VALTA_PCP.GRUPO_MATERIA_PRIMA", "VALTA_PCP.FAMILIA_COMPOSICAO_PRODUTO",
                              "VALTA_PEC.CARCACA_PESAGEM", "VALTA_PEC.REGISTRO_ABATE", "VALTA_PEC.LOTE_ABATE",
                              "VALTA_PEC.DESTINO_ABATE", "VALTA_VEN.ORDEM_VENDA", "VALTA_PEC.PESAGEM_DESOSSA"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.ITEM_TABELA_PCP WHERE ID_TABELA_PCP = 9500"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_TABELA_PCP = 9500"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_TABELA_PCP = 9500"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 9500"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO IN (95, 96)"));
        sql(QStringLiteral("DELETE FROM VALTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO BETWEEN 950 AND 954"));
        for (int p = 950; p <= 954; ++p)
            sql(QStringLiteral("INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
                               "(%1, '%1', 'P%1')")
                    .arg(p));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
                           "TIPO_PROCESSO) VALUES (95, 95, 'DESOSSA', 'D'), (96, 95, 'ABATE', 'M')"));
        // Read once, so the order and the lots are dated from the same day.
        const QDate hoje = QDate::currentDate();
        auto comData = [](const QString& texto, const QDateTime& d) {
            Query(banco(), texto).bind(QStringLiteral("D"), d).exec();
        };
        comData(QStringLiteral("INSERT INTO VALTA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_LINHA_PRODUCAO, DATA_PROGRAMACAO) "
                               "VALUES (9500, 95, :D)"),
                QDateTime(hoje, QTime(6, 0)));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, "
                           "ID_TABELA_PCP) VALUES (9502, 1, 95, 9500)"));
        // The three weighings count as 3 whatever their weight: the expected remainders use their
        // number, not the 30 kg.
        for (int i = 1; i <= 3; ++i)
            sql(QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, "
                               "ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO) VALUES (%1, %2, 10, 9502, 953)")
                    .arg(9510 + i)
                    .arg(i));
        // Today's lot 9503 of company 95 with carcasses classified EX, NR and XX; yesterday's lot adds one more.
        comData(QStringLiteral("INSERT INTO VALTA_PEC.LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, DATA_ABATE) VALUES "
                               "(9503, 95, :D)"),
                QDateTime(hoje, QTime(8, 0)));
        comData(QStringLiteral("INSERT INTO VALTA_PEC.LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, DATA_ABATE) VALUES "
                               "(9504, 95, :D)"),
                QDateTime(hoje.addDays(-1), QTime(8, 0)));
        // XX is a class none of the expected remainders count. The fourth carcass is class EX but
        // lies in yesterday's lot, so it must not be counted either.
        const QList<std::tuple<int, int, const char*>> carcacas{
            {1, 9503, "EX"}, {2, 9503, "NR"}, {3, 9503, "XX"}, {4, 9504, "EX"}};
        for (const auto& [id, lote, classe] : carcacas) {
            sql(QStringLiteral("INSERT INTO VALTA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
                               "ID_LINHA_PRODUCAO) VALUES (%1, %2, 96)")
                    .arg(id)
                    .arg(lote));
            sql(QStringLiteral("INSERT INTO VALTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_CARCACA_PESAGEM, "
                               "RESULTADO_CLASSIFICACAO) VALUES (%1, %1, '%2')")
                    .arg(id)
                    .arg(QLatin1String(classe)));
        }
        // Destinations 1 and 3 are home market. Without a sales order, model N accepts two
        // carcasses and the expected total of 3 leaves one for destination 3; destination 2 does
        // not count.
        sql(QStringLiteral("INSERT INTO VALTA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, MERCADO_INTERNO, TIPO_DESTINO, "
                           "MODELO_RASTREABILIDADE) VALUES (1, 1, 'D', 'N'), (2, 0, 'D', 'S'), (3, 1, 'E', 'B')"));
        sql(QStringLiteral(
            "INSERT INTO VALTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, ID_DESTINO_ABATE) VALUES (1, 1), (2, 2)"));
        // Pasted into the insert as text, so the word NULL stands for an item without a sales
        // order.
        const QString ordemVenda = modelo == QLatin1String("N")   ? QStringLiteral("1")
                                   : modelo == QLatin1String("S") ? QStringLiteral("2")
                                                                  : QStringLiteral("NULL");
        // The factor 2 of item 9501 multiplies what entered. Item 9505 has factor 4, so its 8
        // pieces are worth 8 / 4 x 2 = 4 pieces of item 9501.
        sql(QStringLiteral(
                "INSERT INTO VALTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
                "SEQUENCIAL_PRODUTO, ID_ORDEM_VENDA, FATOR_RASTREABILIDADE_DESOSSA) VALUES (9501, 9500, 950, "
                "%1, 2), (9505, 9500, 951, NULL, 4)")
                .arg(ordemVenda));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.GRUPO_MATERIA_PRIMA (ID_GRUPO_MATERIA_PRIMA, SEQUENCIAL_PRODUTO) "
                           "VALUES (1, 950), (1, 951), (2, 952), (2, 953)"));
        // The first row gives product 950 the composition group 2, products 952 and 953. The
        // second lists product 954 under group 1, the group 950 belongs to.
        sql(QStringLiteral("INSERT INTO VALTA_PCP.FAMILIA_COMPOSICAO_PRODUTO (ID_FAMILIA_COMPOSICAO_PRODUTO, "
                           "SEQUENCIAL_PRODUTO, ID_GRUPO_COMPOSICAO, ID_GRUPO_MATERIA_PRIMA, "
                           "SEQUENCIAL_PRODUTO_COMPOSICAO) VALUES (1, 950, 2, NULL, NULL), (2, NULL, NULL, 1, 954)"));
        // By product: 950 has 2 and 951 has 8. In group 2, 952 has 1 and 953 has 1 + 0.5 = 1.5, so
        // 1.5 counts and not the sum of 2.5. 954 adds 1.
        const QList<std::tuple<int, int, double, const char*>> lotes{{9521, 950, 2, "9501"},   {9522, 951, 8, "9505"},
                                                                     {9523, 952, 1, "NULL"},   {9524, 953, 1, "NULL"},
                                                                     {9525, 953, 0.5, "NULL"}, {9526, 954, 1, "NULL"}};
        for (const auto& [id, produto, quantidade, item] : lotes)
            sql(QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                               "QUANTIDADE, ID_TABELA_PCP, ID_ITEM_TABELA_PCP) VALUES (%1, 'T%1', %2, %3, 9500, %4)")
                    .arg(id)
                    .arg(produto)
                    .arg(quantidade)
                    .arg(QLatin1String(item)));

        TEtiqueta e;
        e.validaTesteira = true;
        e.validaPcPrdRastreabilidade = true;
        e.origemProcessoLinha = QStringLiteral("T");
        e.numeroCaixa = QStringLiteral("ISENTO");
        e.idTabelaPcp = 9500;
        e.idItemTabelaPcp = 9501;
        e.codigoProduto = QStringLiteral("950");
        e.qtdPC = pecas;
        e.dataValidade = QDateTime::currentDateTime().addDays(10);
        // The row gives a label count only for a return; otherwise the return mode and the count
        // keep their defaults.
        if (etiquetasRetorno > 0) {
            e.etiquetaRetornoMateriaPrima = true;
            e.qtdEtiquetas = etiquetasRetorno;
        }
        const Execucao r = rodar(e);
        if (falha.isEmpty()) {
            QCOMPARE(r.textos(), QStringList());
            return;
        }
        const QStringList partes = falha.split(u'|');
        QCOMPARE(r.mensagens.size(), 1);
        // The expected remainder goes through the same FormataNumero, so the comparison does not
        // depend on how 3.5 or -0.5 is written.
        QCOMPARE(r.mensagens[0].texto,
                 QStringLiteral("Rastreabilidade Ativada para esta OP!\n\nQuantidade de Peças informada (%1) "
                                "ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou "
                                "na Produção!")
                     .arg(partes[0], FormataNumero(partes[1].toDouble())));
        QCOMPARE(r.mensagens[0].fonte, 18);
        QVERIFY(r.mensagens[0].som);
    }

    // With yield control on a deboning line, a produced box needs a product whose group's family has raw
    // materials that are products themselves; an item that is not produced is not checked.
    void rendimento_data()
    {
        // The last row keeps the group missing but sets producao to 0, which shows that the check
        // depends on the box being produced.
        QTest::addColumn<bool>("comGrupo");
        QTest::addColumn<int>("producao");
        QTest::addColumn<bool>("falha");
        QTest::newRow("parametrizado") << true << 1 << false;
        QTest::newRow("sem grupo") << false << 1 << true;
        QTest::newRow("sem grupo, não produzido") << false << 0 << false;
    }
    void rendimento()
    {
        QFETCH(bool, comGrupo);
        QFETCH(int, producao);
        QFETCH(bool, falha);
        sql(QStringLiteral("DELETE FROM VALTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO IN (960, 961)"));
        sql(QStringLiteral("DELETE FROM VALTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 961"));
        sql(QStringLiteral("DELETE FROM VALTA_VEN.GRUPO WHERE ID_GRUPO = 96"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.FAMILIA_MATERIA_PRIMA WHERE ID_FAMILIA = 96"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.FAMILIA WHERE ID_FAMILIA = 96"));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (96, 'TRASEIRO')"));
        sql(QStringLiteral("INSERT INTO VALTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (961, 'TRASEIRO')"));
        sql(QStringLiteral(
            "INSERT INTO VALTA_PCP.FAMILIA_MATERIA_PRIMA (ID_FAMILIA, CODIGO_MATERIAL) VALUES (96, 961)"));
        // The group leads to family 96, whose raw material is 961. Product 960 is joined to this
        // chain through its ID_GRUPO.
        sql(QStringLiteral("INSERT INTO VALTA_VEN.GRUPO (ID_GRUPO, DESCRICAO, ID_FAMILIA) VALUES (96, 'CORTES', 96)"));
        // The row decides whether 960 gets the group. Without it the chain to the raw material is
        // broken at its first link.
        sql(QStringLiteral("INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_GRUPO) "
                           "VALUES (960, '960', 'PICANHA', %1), (961, '961', 'TRASEIRO', NULL)")
                .arg(comGrupo ? QStringLiteral("96") : QStringLiteral("NULL")));
        // Links product 961 to the material of the same number, which makes the family's raw
        // material a product itself, as the check demands.
        sql(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET CODIGO_MATERIAL = 961 WHERE SEQUENCIAL_PRODUTO = 961"));
        TEtiqueta e;
        e.validaTesteira = true;
        e.utilizaRendimento = true;
        e.origemProcessoLinha = QStringLiteral("D");
        e.operacaoProcessoTela = QStringLiteral("RE"); // no order checks
        e.producao = producao;
        e.numeroCaixa = QStringLiteral("ISENTO");
        // The check starts from this product, and the message names it by its code, also 960.
        e.sequencialProduto = 960;
        e.codigoProduto = QStringLiteral("960");
        e.dataValidade = QDateTime::currentDateTime().addDays(10);
        const Execucao r = rodar(e);
        if (!falha) {
            QCOMPARE(r.textos(), QStringList());
            return;
        }
        QCOMPARE(r.textos(), QStringList{QStringLiteral("Rendimento ativado!!!\nProduto 960 não possui \"parâmetro de "
                                                        "rendimento\" cadastrado.\nProcesso abortado!")});
        QCOMPARE(r.mensagens[0].fonte, 25);
    }

    // The generator's, the validation's and the return's refusals speak the module's language.
    void recusasTraduzidas_data()
    {
        // Each list holds three texts in the order they are collected: from the validation, from
        // the generator's layout check and from the return.
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("pt") << 1
                            << QStringList{QStringLiteral("Informe o Lote!"),
                                           QStringLiteral("Verifique a existência do Layout Informado(999)!"),
                                           QStringLiteral("É necessário informar o Código de Barras!")};
        QTest::newRow("es") << 2
                            << QStringList{QStringLiteral("¡Informe el Lote!"),
                                           QStringLiteral("¡Verifique la existencia del Layout Informado(999)!"),
                                           QStringLiteral("¡Es necesario informar el Código de Barras!")};
        QTest::newRow("en") << 3
                            << QStringList{QStringLiteral("Enter the Lot!"),
                                           QStringLiteral("Check that the given Layout(999) exists!"),
                                           QStringLiteral("The Barcode must be given!")};
    }
    void recusasTraduzidas()
    {
        QFETCH(int, idioma);
        QFETCH(QStringList, esperado);
        LanguageDispatcher idiomas;
        idiomas.setActiveLanguage(idioma);
        sql(QStringLiteral("DELETE FROM VALTA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 9490"));
        sql(QStringLiteral(
            "INSERT INTO VALTA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_LINHA_PRODUCAO, DATA_PROGRAMACAO) VALUES "
            "(9490, 1, CURRENT_TIMESTAMP)"));
        // An order that exists with a lot that does not.
        TEtiqueta e = etiquetaBase(QString());
        e.validaTesteira = true;
        // Without printing, the first run can end in nothing but the validation's message.
        e.imprimeTesteira = false;
        e.numeroCaixa = QStringLiteral("ISENTO");
        e.idTabelaPcp = 9490;
        e.numeroLote = -1;
        QStringList textos = rodar(e).textos();
        // Starts again from the base label, which prints and does not ask for validation, so the
        // missing layout is the cause of the second text.
        e = etiquetaBase(QString());
        e.idLayoutImpressao = 999;
        textos += rodar(e).textos();
        Retorno::Unidade retorno(banco(), Retorno::Contexto{});
        // An empty barcode must be refused. The result is dereferenced at once, so this line
        // counts on a refusal being returned.
        textos << retorno.verificar(0, QString(), QStringLiteral("1"), Peso::kg(1))->texto;
        // Portuguese is set again before the comparison, because QCOMPARE leaves the function on
        // failure and later tests expect Portuguese texts. The texts collected are already
        // translated strings and do not change.
        idiomas.setActiveLanguage(1);
        QCOMPARE(textos, esperado);
    }

    // Lot registration with its slaughter-lot counters: a counter row is inserted with the box's pieces, an
    // existing one increased; a shelf position of the product is taken by the new box.
    void registroDoLote()
    {
        sql(QStringLiteral("DELETE FROM VALTA_PCP.LOTE_ENTRADA_LOTE_ABATE"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.PRATELEIRA"));
        sql(QStringLiteral("DELETE FROM VALTA_PCP.ITEM_PRATELEIRA"));
        // The shelf is assigned to product 950, the product of the box registered below.
        sql(QStringLiteral("INSERT INTO VALTA_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO, CORREDOR, SEQUENCIAL_PRODUTO) "
                           "VALUES (1, 1, 1, 950)"));
        // Two free positions on that shelf, without a lot, so the run has a choice between them.
        sql(QStringLiteral(
            "INSERT INTO VALTA_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM) VALUES (1, "
            "1, 1), (2, 1, 2)"));
        TEtiqueta e;
        e.numeroCaixa = QStringLiteral("RL1");
        e.geraLoteEntrada = true;
        e.atualizaLoteAbate = 1;
        e.atualizaPrateleira = true;
        e.tipoPrateleira = QStringLiteral("P");
        e.sequencialProduto = 950;
        e.qtdPC = 4;
        e.pesoLiquido = 18.25;
        e.dataProducao = QDateTime::currentDateTime();
        e.dataValidade = e.dataProducao.addDays(20);
        // Slaughter lot 501 appears twice: the first entry inserts its counter with 2 and the
        // third raises it to 3. Lot 502 appears once and stays at 2.
        e.listaLoteAbate = {{501, 2}, {502, 2}, {501, 1}};
        const Execucao r = rodar(e);
        QVERIFY2(r.mensagens.isEmpty(), qPrintable(r.textos().join(u'|')));
        // The id comes from the record the run left behind, and the queries below use it to find
        // the new lot.
        const QString id = r.final.idLoteEntradaGerado.toString();
        // A single count checks box number, weight, pieces and the production mark together.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = %1 AND "
                                      "NUMERO_CAIXA = 'RL1' AND PESO = 18.25 AND QUANTIDADE = 4 AND PRODUCAO = 1")
                           .arg(id))
                     .toInt(),
                 1);
        QCOMPARE(valor(QStringLiteral("SELECT QUANTIDADE_PECA FROM VALTA_PCP.LOTE_ENTRADA_LOTE_ABATE WHERE "
                                      "ID_LOTE_ABATE = 501 AND ID_LOTE_ENTRADA = %1")
                           .arg(id))
                     .toInt(),
                 3);
        QCOMPARE(valor(QStringLiteral("SELECT QUANTIDADE_PECA FROM VALTA_PCP.LOTE_ENTRADA_LOTE_ABATE WHERE "
                                      "ID_LOTE_ABATE = 502"))
                     .toInt(),
                 2);
        // Of the two free positions, the one with the lower ORDEM is taken.
        QCOMPARE(
            valor(QStringLiteral("SELECT ID_ITEM_PRATELEIRA FROM VALTA_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA = "
                                 "%1")
                      .arg(id))
                .toInt(),
            1);
    }

    // A spool-mode run takes no module lock: it completes while another thread holds it.
    void spoolNaoTravaSecao()
    {
        // Held by the test's own thread until the function ends, and rodar runs on this same
        // thread.
        QMutexLocker trava(&TFixCriticalSection());
        TEtiqueta e = etiquetaBase(QString());
        e.imprimeTesteira = false;
        e.usaSpoolImpressora = true;
        const Execucao r = rodar(e);
        QVERIFY(r.mensagens.isEmpty());
        // The count of 1 shows that the run went through its label and did not merely return
        // without a message.
        QCOMPARE(r.final.iteracaoEtiquetas, 1);
    }

    // ---- the worker thread ----

    // A port-mode generator waits for the module lock for its whole run: while the lock is held nothing is printed;
    // once released, the label comes, printed on the worker's own connection, and the run reports it.
    void trabalhadorEsperaTravaDaPorta()
    {
        Pty impressora;
        TEtiqueta e = etiquetaBase(impressora.caminho());
        // The worker does not use the test's connection; it opens its own from this name.
        e.dataBaseName = QStringLiteral("data_base");
        // Taken before the worker exists, so it cannot print ahead of the checks or finish before
        // its signal is connected.
        TFixCriticalSection().lock();
        QList<bool> impressos;
        TGeraEtiquetaTesteira* g = TGeraEtiquetaTesteira::CriarEtq(e, false);
        // With this as context object the lambda runs on the test's thread, so impressos is not
        // touched by two threads.
        connect(g, &TGeraEtiquetaTesteira::terminou, this, [&](bool ok) { impressos << ok; });
        // Gives the worker time to print if it did not respect the lock, while events are still
        // handled.
        QTest::qWait(600);
        QCOMPARE(recebido(impressora), QByteArray());
        // A waiting time of 0 just asks whether all generators are done; false proves that this
        // one is still waiting.
        QVERIFY(!TGeraEtiquetaTesteira::aguardarTodos(0));
        TFixCriticalSection().unlock();
        QVERIFY(TGeraEtiquetaTesteira::aguardarTodos(20000));
        QCOMPARE(linhasRecebidas(impressora), QStringList{QStringLiteral("C:CX1|")});
        // Exactly one report, and it says the label was printed.
        QCOMPARE(impressos, QList<bool>{true});
    }

    // Two port-mode generators run one after the other (their 800 ms confirmation panels never show at once);
    // two spool-mode ones run side by side.
    void doisGeradoresPortaOuSpool_data()
    {
        QTest::addColumn<bool>("spool");
        QTest::newRow("porta") << false;
        QTest::newRow("spool") << true;
    }
    void doisGeradoresPortaOuSpool()
    {
        QFETCH(bool, spool);
        QElapsedTimer relogio;
        relogio.start();
        // Stands in for the confirmation panel and notes when it is shown and hidden, in
        // milliseconds of the shared clock. -1 means that it has not happened yet.
        struct Painel : QObject {
            QElapsedTimer* relogio;
            qint64 mostrado = -1, oculto = -1;
            bool event(QEvent* ev) override
            {
                // A plain QObject has no visible property of its own, so setting it creates a
                // dynamic one and Qt sends this event on each change. The new value tells showing
                // from hiding.
                if (ev->type() == QEvent::DynamicPropertyChange) {
                    (property("visible").toBool() ? mostrado : oculto) = relogio->elapsed();
                }
                return QObject::event(ev);
            }
        } a, b;
        a.relogio = b.relogio = &relogio;
        for (Painel* p : {&a, &b}) {
            TEtiqueta e = etiquetaBase(QString());
            // Nothing is printed, so what remains of the run is the panel and the choice between
            // taking the lock and not.
            e.imprimeTesteira = false;
            e.usaSpoolImpressora = spool;
            // One panel per generator, so each run leaves its own pair of times.
            e.pnlConfirmaPesagem = p;
            TGeraEtiquetaTesteira::CriarEtq(e, false);
        }
        QVERIFY(TGeraEtiquetaTesteira::aguardarTodos(20000));
        // The panel should stay for 800 ms; asking for 700 leaves room for timer inaccuracy. The
        // first condition also fails if the panel was not shown at all.
        QVERIFY(a.mostrado >= 0 && a.oculto >= a.mostrado + 700);
        QVERIFY(b.mostrado >= 0 && b.oculto >= b.mostrado + 700);
        // The usual test for overlapping intervals. Shown at 0 to 800 and 810 to 1610, the second
        // comparison, 810 < 800, is false and the panels were not up together.
        const bool juntos = a.mostrado < b.oculto && b.mostrado < a.oculto;
        QCOMPARE(juntos, spool);
    }

    // The worker's messages are shown on the UI thread, one at a time, and the run ends after a missing layout.
    void mensagemNaThreadDaInterface()
    {
        QStringList textos;
        bool naInterface = true;
        // The callback replaces the message display and holds references to the two locals above.
        registrarMensagemGerador([&](const QString& t, int, bool) {
            textos << t;
            // Combined with the earlier result, so one message on a wrong thread is enough to fail
            // the test.
            naInterface = naInterface && QThread::currentThread() == qApp->thread();
        });
        TEtiqueta e = etiquetaBase(QString());
        e.idLayoutImpressao = 999;
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        QVERIFY(TGeraEtiquetaTesteira::aguardarTodos(20000));
        // Removed before the locals go out of scope, since the registration would otherwise
        // outlive what the callback refers to.
        registrarMensagemGerador({});
        QCOMPARE(textos, QStringList{QStringLiteral("Verifique a existência do Layout Informado(999)!")});
        QVERIFY(naInterface);
    }
};

// A QCoreApplication is enough: the panels are plain objects and the messages go to callbacks. It
// also provides the event loop that signals and calls from the worker threads need.
QTEST_GUILESS_MAIN(TestGeradorEtiqueta)
#include "tst_gerador_etiqueta.moc"

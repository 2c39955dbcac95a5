// Raw-material returns on both engines: typed-label completion, the label read, the checks in order, the unit of
// work that records a return (lot and return row together, also when the process dies in between), its label
// through the generator, the reversal and the second copy's record.
#include "devices/Pty.h"
#include "labels/ApoioEtiquetas.h"
#include "labels/SaidaTeste.h"
#include "weighing/PlantaRetorno.h"
#include "weighing/core/RetornoMateriaPrima.h"

#include <csignal>
#include <sys/wait.h>

using namespace Etiquetas;
using namespace PlantaRetorno;

namespace
{

int contagem(const QString& sqlTexto)
{
    return valor(sqlTexto).toInt();
}

} // namespace

class TestRetorno : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp_;

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void initTestCase()
    {
        qputenv("PESAGEM_CONFIG", QByteArrayLiteral("/nonexistent/pesagem.conf"));
        // Its labels' print files go to a private temporary folder, not the one other tests check.
        qputenv("TMPDIR", tmp_.path().toUtf8());
    }
    void init()
    {
        banco();
        planta();
    }

    // A typed label shorter than a box number is completed to 16 characters unless its length is a box-number
    // length of the barcode parameters; 16 characters and "PA" stay as they are.
    void completarEtiqueta_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("dez") << QStringLiteral("1234567890") << QStringLiteral("R000001234567890");
        QTest::newRow("A quatro") << QStringLiteral("A123") << QStringLiteral("A000000000000123");
        QTest::newRow("R curto") << QStringLiteral("R9") << QStringLiteral("R000000000000009");
        QTest::newRow("dezesseis") << QStringLiteral("0000000000000123") << QStringLiteral("0000000000000123");
        QTest::newRow("PA") << QStringLiteral("PA") << QStringLiteral("PA");
        QTest::newRow("comprimento de caixa") << QStringLiteral("12345678") << QStringLiteral("12345678");
    }
    void completarEtiqueta()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        sql(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, CAMPO_CHAVE) "
                           "VALUES (1, 8)"));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                           "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (1, 1, "
                           "'NUMERO_CAIXA', 1, 8)"));
        QCOMPARE(Retorno::completarEtiqueta(banco(), digitado), esperado);
    }

    // The label read: unknown to the order, or its order not active in production control, is refused with its
    // message; a good label carries the box's data.
    void lerEtiqueta()
    {
        Retorno::Unidade u(banco(), contexto());
        auto r = u.lerEtiqueta(QStringLiteral("R000000000000999"));
        QVERIFY(r);
        QCOMPARE(r->texto, QStringLiteral("\nEtiqueta inválida, ou não Efetuada a Entrada na Desossa!"));
        QVERIFY(!u.etiqueta());
        sql(QStringLiteral("UPDATE VALTA_PCP.HISTORICO_HORAS_TABELA_PCP SET DATA_FIM = CURRENT_TIMESTAMP"));
        r = u.lerEtiqueta(kCaixaLida);
        QVERIFY(r);
        QVERIFY2(r->texto.startsWith(QStringLiteral("Atenção! \nA Ordem de Produção 9300 Linha: LINHA R Data: ")),
                 qPrintable(r->texto));
        QVERIFY(r->texto.endsWith(QStringLiteral("\n , não esta ativa no Controle de Produção!")));
        QCOMPARE(r->fonte, 24);
        sql(QStringLiteral("UPDATE VALTA_PCP.HISTORICO_HORAS_TABELA_PCP SET DATA_FIM = NULL"));
        QVERIFY(!u.lerEtiqueta(kCaixaLida));
        QCOMPARE(u.etiqueta()->pesoDesossa, Peso::kg(20));
        QCOMPARE(u.etiqueta()->codigoProduto, QStringLiteral("930"));
    }

    // Checks in order, each with its message; returns of a lot may reach but not exceed the label's weight.
    void verificar()
    {
        Retorno::Unidade u(banco(), contexto());
        QVERIFY(!u.lerEtiqueta(kCaixaLida));
        auto texto = [&](double tara, const QString& cod, const QString& prod, Peso liq) {
            const auto r = u.verificar(tara, cod, prod, liq);
            return r ? r->texto : QString();
        };
        QCOMPARE(texto(-1.5, {}, {}, {}), QStringLiteral("Valor Tara (-1,50) não pode ser menor que zero!"));
        QCOMPARE(texto(0, {}, {}, {}), QStringLiteral("É necessário informar o Código de Barras!"));
        QCOMPARE(texto(0, kCaixaLida, {}, {}), QStringLiteral("É necessário informar o Código do Produto!"));
        QCOMPARE(texto(0, kCaixaLida, QStringLiteral("930"), {}), QStringLiteral("Peso Zerado(0)!\nPeso Inválido!!"));
        QCOMPARE(texto(0, kCaixaLida, QStringLiteral("930"), Peso::kg(20)), QString());
        u.gravar(Peso::kg(12.5), 0, 1, kCaixaLida);
        QCOMPARE(texto(0, kCaixaLida, QStringLiteral("930"), Peso::kg(7.5)), QString());
        QCOMPARE(texto(0, kCaixaLida, QStringLiteral("930"), Peso::kg(7.501)),
                 QStringLiteral("Atenção! O Peso da Etiqueta Lida: 20,000 é Menor que o Peso de Retorno: 20,001 ! "));
    }

    // A recorded return: a new box lot with the read box's data and one return row, committed together; its
    // label record names the new box, the material's layout and the lot's language, and prints through the
    // generator on the port.
    void gravarEImprimir()
    {
        Pty impressora;
        Retorno::Contexto c = contexto();
        c.portaImpressora = u' ' + impressora.caminho() + u' ';
        Retorno::Unidade u(banco(), c);
        QVERIFY(!u.lerEtiqueta(kCaixaLida));
        const auto g = u.gravar(Peso::kg(12.345), 1.5, 3, kCaixaLida);
        QVERIFY(!banco().inTransaction());
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{8}004$")).match(g.numeroCaixa).hasMatch(),
                 qPrintable(g.numeroCaixa));
        QCOMPARE(g.mensagem, QStringLiteral("Etiqueta : R000000000000123. Peso Liquido: 12,35, Gravada com Sucesso"));
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO R JOIN "
                                         "VALTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = R.ID_LOTE_ENTRADA_RETORNO "
                                         "WHERE R.ID_ORDEM_PRODUCAO = 9301 AND R.ID_LOTE_ENTRADA_LIDO = 9310 AND "
                                         "R.PESO_RETORNO = 12.345 AND R.QTDE_PECAS_RETORNO = 3 AND L.PESO = 12.345 AND "
                                         "L.TARA_TOTAL = 1.5 AND L.SEQUENCIAL_PRODUTO = 930 AND L.TIPO_MOVIMENTO = 51 "
                                         "AND L.ESPECIE_MOVIMENTO = 'RD' AND L.ID_TABELA_PCP = 9300 AND L.DESOSSA = 1 "
                                         "AND L.QUARTEIO = 1 AND L.NOME_TERMINAL = 'ESTACAO-R' AND L.CODIGO_SIF = "
                                         "'1234' AND L.ORIGEM = 'D'")),
                 1);
        QCOMPARE(g.etq.numeroCaixa, g.numeroCaixa);
        QCOMPARE(g.etq.idLayoutImpressao, 9390.0);
        QCOMPARE(g.etq.idIdioma.toInt(), 2);
        QVERIFY(g.etq.imprimeTesteira);
        QVERIFY(!g.etq.usaSpoolImpressora);
        QCOMPARE(g.etq.portaImpressora, impressora.caminho());
        QList<QString> mensagens;
        SincroniaGerador s;
        s.mensagem = [&](const QString& t, int, bool) { mensagens << t; };
        GeradorEtiqueta gerador(g.etq, false, banco(), s);
        gerador.Execute();
        QVERIFY2(mensagens.isEmpty(), qPrintable(mensagens.join(u'|')));
        QCOMPARE(QString::fromLatin1(recebido(impressora)).trimmed(),
                 QStringLiteral("RET:") + g.numeroCaixa + QStringLiteral(" KG:12,345"));
        QCOMPARE(u.retornos().size(), size_t(1));
        QCOMPARE(u.retornos().front().numeroCaixa, g.numeroCaixa);
    }

    // A process killed between the lot insert and the return row leaves neither behind.
    void processoMortoNaoDeixaMeioRetorno()
    {
        const QString url = urlBanco();
        fflush(nullptr);
        const pid_t filho = fork();
        if (filho == 0) {
            // The child uses a connection of its own and dies inside the transaction, after the lot insert.
            {
                Database db(QStringLiteral("Filho"));
                db.open(url);
                Retorno::Unidade u(db, contexto());
                if (u.lerEtiqueta(kCaixaLida))
                    _exit(3);
                u.aposInserirLote = [] { ::kill(::getpid(), SIGKILL); };
                u.gravar(Peso::kg(3), 0, 1, kCaixaLida);
            }
            _exit(4);
        }
        int estado = 0;
        QCOMPARE(::waitpid(filho, &estado, 0), filho);
        QVERIFY(WIFSIGNALED(estado));
        Retorno::Unidade u(banco(), contexto());
        QVERIFY(!u.lerEtiqueta(kCaixaLida));
        u.gravar(Peso::kg(1), 0, 1, kCaixaLida);
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE PESO = 3")), 0);
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO R WHERE NOT EXISTS "
                                         "(SELECT 1 FROM VALTA_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA = "
                                         "R.ID_LOTE_ENTRADA_RETORNO)")),
                 0);
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA L WHERE L.ID_TABELA_PCP = 9300 "
                                         "AND L.ID_LOTE_ENTRADA <> 9310 AND NOT EXISTS (SELECT 1 FROM "
                                         "VALTA_PEC.ENTRADA_DESOSSA_RETORNO R WHERE R.ID_LOTE_ENTRADA_RETORNO = "
                                         "L.ID_LOTE_ENTRADA)")),
                 0);
    }

    // Reversal: a shipped or cancelled lot is refused; otherwise the return and its lot go together.
    void estornar()
    {
        Retorno::Unidade u(banco(), contexto());
        QVERIFY(!u.lerEtiqueta(kCaixaLida));
        const auto g = u.gravar(Peso::kg(2), 0, 1, kCaixaLida);
        auto retornos = Retorno::retornosEstorno(banco(), 9301);
        QCOMPARE(retornos.size(), size_t(1));
        retornos[0].expedido = 1;
        QCOMPARE(Retorno::estornar(banco(), retornos[0], 93),
                 QStringLiteral("Operação não permitida! Esta Etiqueta já foi baixada no estoque!"));
        sql(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET CANCELADO = 1 WHERE NUMERO_CAIXA = '%1'")
                .arg(g.numeroCaixa));
        retornos = Retorno::retornosEstorno(banco(), 9301);
        QCOMPARE(Retorno::estornar(banco(), retornos[0], 93),
                 QStringLiteral("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!"));
        sql(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET CANCELADO = 0 WHERE NUMERO_CAIXA = '%1'")
                .arg(g.numeroCaixa));
        retornos = Retorno::retornosEstorno(banco(), 9301);
        QCOMPARE(Retorno::estornar(banco(), retornos[0], 93), QStringLiteral("Estorno realizado com sucesso!"));
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO")), 0);
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '%1'")
                              .arg(g.numeroCaixa)),
                 0);
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 9310")),
                 1);
    }

    // The second copy of a return: permission from the employee register; the label record marks the copy with
    // the dialog's lot and reason, the company of the board's line and the return's layout and language.
    void segundaVia()
    {
        sql(QStringLiteral("DELETE FROM VALTA_RH.FUNCIONARIO WHERE ID_FUNCIONARIO IN (931, 932)"));
        sql(QStringLiteral(
            "INSERT INTO VALTA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_IMPRESSAO_2_VIA) VALUES "
            "(931, 'SUP2VIA', 1)"));
        sql(QStringLiteral(
            "INSERT INTO VALTA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_IMPRESSAO_2_VIA) VALUES "
            "(932, 'OPER', 0)"));
        Retorno::Unidade u(banco(), contexto());
        QVERIFY(u.permiteSegundaVia(QStringLiteral("sup2via")));
        QVERIFY(!u.permiteSegundaVia(QStringLiteral("OPER")));
        QVERIFY(!u.permiteSegundaVia(QStringLiteral("NINGUEM")));
        QVERIFY(!u.lerEtiqueta(kCaixaLida));
        const auto g = u.gravar(Peso::kg(2), 0, 1, kCaixaLida);
        const Retorno::LinhaRetorno linha = u.retornos().front();
        const TEtiqueta e = u.etiquetaSegundaVia(linha, g.idLoteEntrada, 7);
        QVERIFY(e.seta2ViaImpressa);
        QCOMPARE(e.idMotivoSegundaVia.toInt(), 7);
        QCOMPARE(e.idLoteEntrada, g.idLoteEntrada);
        QCOMPARE(e.codigoEmpresa.toInt(), 93);
        QCOMPARE(e.numeroCaixa, g.numeroCaixa);
        QCOMPARE(e.idLayoutImpressao, 9390.0);
        QCOMPARE(e.idLinhaProducao, 0.0);
        // Printed by a generator: the box is marked and the copy recorded with the station.
        Pty impressora;
        TEtiqueta p = e;
        p.portaImpressora = impressora.caminho();
        SincroniaGerador s;
        GeradorEtiqueta gerador(p, false, banco(), s);
        gerador.Execute();
        QVERIFY(gerador.etiquetaImpressa);
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.SEGUNDA_VIA WHERE ID_MOTIVO_SEGUNDA_VIA = 7 "
                                         "AND ESTACAO = 'ESTACAO-R'")),
                 1);
        QCOMPARE(contagem(QStringLiteral("SELECT SEGUNDA_VIA FROM VALTA_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '%1'")
                              .arg(g.numeroCaixa)),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestRetorno)
#include "tst_retorno.moc"

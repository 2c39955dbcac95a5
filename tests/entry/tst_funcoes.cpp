// The shared database helpers on both engines, and their text-only siblings.
#include "TestDb.h"
#include "entry/HabilitaControles.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/NumEdit.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "suite/Schema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace
{
// Gives the message of the Erro that f throws, or an empty string if it throws nothing, so
// comparing with an expected text also fails when the error is missing. Exceptions of other types
// pass through and fail the test.
QString erroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return {};
}
} // namespace

// Most helpers here take no connection and work on the current session, so a test creates the
// database, then a ModuleSession, and only then calls them. The text-only helpers at the end need
// neither. Host-side statements go through s.host(), which lets a test change or read data from
// outside the helper under test.
class TestFuncoes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addBackends(); }

    void nomeEmpresa()
    {
        // Codes up to zero never touch the database: no session exists here.
        QCOMPARE(NomeEmpresa(0), QStringLiteral("<Todas>"));
        QCOMPARE(NomeEmpresa(-3), QStringLiteral("<Todas>"));
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        QCOMPARE(NomeEmpresa(1), QStringLiteral("FRIGORÍFICO VALE VERDE LTDA"));
        // An unknown code gives an empty name, not an error and not the "<Todas>" text.
        QCOMPARE(NomeEmpresa(99), QString());
    }

    void logotipoEmpresa()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // LogotipoEmpresa takes no company code, so the session's company, 1 at the start, decides
        // which logo is read.
        ModuleSession s(db.url(), {QStringLiteral("DEFAULT COMPANY=1")});
        // The hex escape ends before P, which is not a hex digit, so the text is byte 89 followed
        // by "PNG", the start of every PNG file.
        QVERIFY(LogotipoEmpresa().startsWith("\x89PNG"));
        setEmpresaSessao(s.hostConnection(), 2); // company without a logo
        QVERIFY(LogotipoEmpresa().isEmpty());
        TestDb::exec(s.host(), QStringLiteral("DROP TABLE VALTA_FIS.EMPRESA"));
        QVERIFY(LogotipoEmpresa().isEmpty()); // a database error is not reported either
    }

    void buscaValorELerConfiguracao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        // The arguments are table, wanted column, key column, extra condition and key value; an
        // empty condition leaves the key as the only filter.
        QCOMPARE(BuscaValor(QStringLiteral("VALTA_FIS.EMPRESA"), QStringLiteral("NOME_FANTASIA"),
                            QStringLiteral("CODIGO_EMPRESA"), QString(), 2)
                     .toString(),
                 QStringLiteral("Vale Verde Norte"));
        // The extra condition is combined with the key: company 1 exists but fails CODIGO_EMPRESA
        // > 1, so the result is null.
        QVERIFY(BuscaValor(QStringLiteral("VALTA_FIS.EMPRESA"), QStringLiteral("NOME_FANTASIA"),
                           QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA > 1"), 1)
                    .isNull());
        // A key without a row gives a null value, not an error.
        QVERIFY(BuscaValor(QStringLiteral("VALTA_FIS.EMPRESA"), QStringLiteral("NOME_FANTASIA"),
                           QStringLiteral("CODIGO_EMPRESA"), QString(), 42)
                    .isNull());
        // The column name is given in lower case here, and either case must work.
        QCOMPARE(LerConfiguracao(QStringLiteral("utiliza_rendimento")).toInt(), 1);
        // Names are written into the statement, so anything but a plain name is refused before it runs.
        for (const QString& bad : {QStringLiteral("EMPRESA; DELETE FROM VALTA_FIS.EMPRESA"), QStringLiteral("1=1 --"),
                                   QStringLiteral("X Y")}) {
            // Only the start of the message is compared. A name that got past the check would
            // instead raise a different error, or none, and fail here.
            QVERIFY(erroDe([&] {
                        BuscaValor(bad, QStringLiteral("A"), QStringLiteral("B"), QString(), 1);
                    }).startsWith(QStringLiteral("Nome inválido")));
            QVERIFY(erroDe([&] { LerConfiguracao(bad); }).startsWith(QStringLiteral("Nome inválido")));
        }
        TestDb::exec(s.host(), QStringLiteral("DELETE FROM VALTA.CONFIG_VALTA"));
        // An empty configuration table reads as null, so a caller can tell "not configured" from a
        // stored 0.
        QVERIFY(LerConfiguracao(QStringLiteral("UTILIZA_RENDIMENTO")).isNull());
    }

    void proximoSequencial()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        // Created through the engine's dialect, because the two engines do not share one way of
        // making sequences. The first number handed out is 7.
        Schema(s.hostConnection(), *s.host().dialect).sequence(QStringLiteral("VALTA_PEC.SQ_TESTE"), 7);
        QCOMPARE(ProximoSequencial(QStringLiteral("  VALTA_PEC.SQ_TESTE ")), 7.0);
        // Name lookup ignores case as well as outer blanks: both spellings draw from one sequence,
        // so the second call gives 8.
        QCOMPARE(ProximoSequencial(QStringLiteral("valta_pec.sq_teste")), 8.0);
        // The message carries the trimmed name, without the blanks the caller passed.
        QCOMPARE(erroDe([] { ProximoSequencial(QStringLiteral(" VALTA_PEC.SQ_NADA  ")); }),
                 QStringLiteral("Sequence VALTA_PEC.SQ_NADA não existe!"));
        // A name that is not a plain identifier gets the same "não existe" answer as a missing
        // sequence.
        QCOMPARE(erroDe([] { ProximoSequencial(QStringLiteral("X; DROP TABLE Y")); }),
                 QStringLiteral("Sequence X; DROP TABLE Y não existe!"));
    }

    void servidorUsuarioEmpresa()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url(), {QStringLiteral("USER NAME=operador1"), QStringLiteral("DEFAULT COMPANY=1")});
        // The server and local clocks are read at different moments, so up to a minute of
        // difference either way is accepted.
        QVERIFY(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())) < 60);
        // On SQLite the user comes from the session parameter, in upper case; on PostgreSQL it is
        // the login role of the connection.
        QCOMPARE(UsuarioBanco(), TestDb::currentBackend() == QLatin1String("sqlite") ? QStringLiteral("OPERADOR1")
                                                                                     : QStringLiteral("POSTGRES"));
        setEmpresaSessao(s.hostConnection(), 2);
        QCOMPARE(EmpresaAtual().toInt(), 2); // the module sees the host's session company
    }

    void clausulaIn()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        const QDate dia(2026, 12, 15);
        // One value of each accepted kind goes under key 5, and a row under key 6 shows later that
        // clearing one key leaves the others.
        InsereClausulaIn(5, dia);
        InsereClausulaIn(5, 12.5);
        InsereClausulaIn(5, QStringLiteral("ABC"));
        InsereClausulaIn(6, 1);
        // The type decides, not the value: the int 1 was accepted just above, while the same 1 as
        // qlonglong or uint is refused, as are a bool and a null.
        for (const QVariant& v : {QVariant(true), QVariant(qlonglong(1)), QVariant(), QVariant(uint(1))})
            QCOMPARE(erroDe([&] { InsereClausulaIn(5, v); }), QStringLiteral("Tipo de dado inválido!"));
        Query q;
        // Ordering by ID returns the rows as they were inserted: date, number, text. The checks
        // below depend on that order.
        q.sql(QStringLiteral("SELECT NUMERO, DATA, CARACTER FROM VALTA.CLAUSULA_IN WHERE CHAVE = 5 ORDER BY ID"))
            .exec();
        QVERIFY(q.next());
        QCOMPARE(q.dateTime(QStringLiteral("DATA")).date(), dia);
        QVERIFY(q.next());
        QCOMPARE(q.number(QStringLiteral("NUMERO")), 12.5);
        QVERIFY(q.next());
        QCOMPARE(q.text(QStringLiteral("CARACTER")), QStringLiteral("ABC"));
        QVERIFY(!q.next());
        // Releases the result set before a second connection reads the same table.
        q.finish();
        // Another connection never sees this session's list.
        TestDb::Connection other(db.url());
        QCOMPARE(TestDb::scalar(other, QStringLiteral("SELECT COUNT(*) FROM VALTA.CLAUSULA_IN")).toInt(), 0);
        LimpaClausulaIn(5);
        // The row of key 6 is what remains. It is visible here because the host shares the session
        // that the helpers write in.
        QCOMPARE(TestDb::scalar(s.host(), QStringLiteral("SELECT COUNT(*) FROM VALTA.CLAUSULA_IN")).toInt(), 1);
    }

    void atualizaDataUtilizacaoLayout()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        AtualizaDataUtilizacaoLayout(QStringLiteral("data_base"), 1);
        Query q;
        q.sql(QStringLiteral("SELECT DATA_UTILIZACAO FROM VALTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 1")).exec();
        QVERIFY(q.next());
        // The date must be recent, so a value already stored in the row would not pass for an
        // update.
        QVERIFY(qAbs(q.dateTime(QStringLiteral("DATA_UTILIZACAO")).secsTo(QDateTime::currentDateTime())) < 60);
    }

    void existeAlteracao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        // A null pointer, and below it a dataset never opened, count as unchanged, so callers need
        // no check of their own.
        QVERIFY(!ExisteAlteracao(nullptr));
        Dataset ds;
        QVERIFY(!ExisteAlteracao(&ds));
        Query q;
        q.sql(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO FROM VALTA_FIS.EMPRESA ORDER BY 1"));
        ds.open(q);
        QVERIFY(!ExisteAlteracao(&ds));
        ds.edit();
        // Entering edit mode is not a change by itself; values are compared, not the state.
        QVERIFY(!ExisteAlteracao(&ds));
        ds.setValue(QStringLiteral("RAZAO_SOCIAL"), ds.value(QStringLiteral("RAZAO_SOCIAL")));
        QVERIFY(!ExisteAlteracao(&ds)); // same text
        ds.setValue(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Outra"));
        QVERIFY(ExisteAlteracao(&ds));
        // Drops the changed text first, so that the insert below is judged on its own fields.
        ds.cancel();
        ds.insert();
        QVERIFY(!ExisteAlteracao(&ds)); // every field null
        ds.setValue(QStringLiteral("CODIGO_EMPRESA"), 3);
        QVERIFY(ExisteAlteracao(&ds));
        ds.cancel();
        ds.edit();
        // Company 1 comes first in the order and has a PNG logo, so the single byte "x" differs
        // from the stored value.
        ds.setValue(QStringLiteral("LOGOTIPO"), QByteArray("x"));
        QVERIFY(ExisteAlteracao(&ds)); // a modified blob counts
    }

    void substituiTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("antigo");
        QTest::addColumn<QString>("novo");
        QTest::addColumn<QString>("esperado");
        // Each of the three letters becomes two, giving six. Searching the inserted text again
        // would find new matches without end.
        QTest::newRow("no rescan") << "aaa"
                                   << "a"
                                   << "aa"
                                   << "aaaaaa";
        // An empty search text leaves the input as it is, whereas QString::replace would put the
        // new text around each character.
        QTest::newRow("empty old") << "abc"
                                   << ""
                                   << "x"
                                   << "abc";
        QTest::newRow("case-sensitive") << "Abc abc"
                                        << "abc"
                                        << "X"
                                        << "Abc X";
        // Only the thousands dot goes and the decimal comma stays, as when a formatted number is
        // prepared for conversion.
        QTest::newRow("to empty") << "1.234,5"
                                  << "."
                                  << ""
                                  << "1234,5";
    }
    void substituiTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, antigo);
        QFETCH(QString, novo);
        QFETCH(QString, esperado);
        QCOMPARE(SubstituiTexto(texto, antigo, novo), esperado);
    }

    void substituiSQL()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        Query q;
        q.sql(QStringLiteral("SELECT COUNT(*) FROM VALTA_FIS.EMPRESA")).add(QStringLiteral("WHERE #FILTRO#"));
        // The marker must be replaced before the bind below, because parameter C exists only in
        // the text that replaces it.
        SubstituiSQL(q, QStringLiteral("#FILTRO#"), QStringLiteral("CODIGO_EMPRESA = :C"));
        q.bind(QStringLiteral("C"), 2);
        QCOMPARE(q.scalar().toInt(), 1);
    }

    // A usable client name is returned in upper case. Otherwise the computer name is used, in
    // upper case and cut to 15 characters: "balanca-desossa-sala2" becomes "BALANCA-DESOSSA".
    void nomeTerminal_data()
    {
        QTest::addColumn<QByteArray>("clientName");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("console") << QByteArray("Console") << "BALANCA-DESOSSA";
        QTest::newRow("empty") << QByteArray("   ") << "BALANCA-DESOSSA";
        QTest::newRow("three chars") << QByteArray("abc") << "BALANCA-DESOSSA";
        QTest::newRow("font name") << QByteArray("MS Sans Serif") << "BALANCA-DESOSSA";
        QTest::newRow("question mark") << QByteArray("term?01") << "BALANCA-DESOSSA";
        QTest::newRow("six chars") << QByteArray("caixa1") << "CAIXA1";
        // Outer blanks are kept in the result, although a name made only of blanks counts as
        // empty.
        QTest::newRow("kept untrimmed") << QByteArray(" caixa1 ") << " CAIXA1 ";
        // The literal is split because a hex escape takes in all hex digits that follow, and "01"
        // would otherwise become part of it.
        QTest::newRow("byte FF") << QByteArray("caixa\xff"
                                               "01")
                                 << "BALANCA-DESOSSA";
        // The same letter in UTF-8 is the two bytes C3 BF rather than FF, and it must be refused
        // as well.
        QTest::newRow("y with diaeresis") << QString::fromUtf8("caixaÿ01").toUtf8() << "BALANCA-DESOSSA";
    }
    void nomeTerminal()
    {
        QFETCH(QByteArray, clientName);
        QFETCH(QString, esperado);
        QCOMPARE(NomeTerminalDe(clientName, QStringLiteral("balanca-desossa-sala2")), esperado);
    }

    // Four hex digits form one UTF-16 unit with the low byte first: "4100" is bytes 41 00, the
    // letter A, and "e700" is U+00E7, ç. Decoding stops at the first bad pair and keeps what came
    // before it.
    void hexParaTexto_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("two chars") << QByteArray("41004200") << "AB";
        QTest::newRow("accent") << QByteArray("e700e300") << QString::fromUtf8("çã");
        // The third byte, 42, has no partner to complete a character, so it is dropped.
        QTest::newRow("odd byte dropped") << QByteArray("410042") << "A";
        QTest::newRow("bad digit stops") << QByteArray("4100zz00") << "A";
        // The pair here is a blank and a 4. Number parsers such as strtol skip leading blanks and
        // accept signs, so these rows require that both characters of a pair be real hex digits.
        QTest::newRow("blank before digit stops") << QByteArray("4100 400") << "A";
        QTest::newRow("blank after digit stops") << QByteArray("41004 00") << "A";
        QTest::newRow("tab stops") << QByteArray("4100\t400") << "A";
        QTest::newRow("sign stops") << QByteArray("4100+400") << "A";
        QTest::newRow("upper case digits") << QByteArray("4E00E300") << QString::fromUtf8("Nã");
        QTest::newRow("empty") << QByteArray() << "";
    }
    void hexParaTexto()
    {
        QFETCH(QByteArray, hex);
        QFETCH(QString, esperado);
        QCOMPARE(HexParaTexto(hex), esperado);
    }

    void habilitaControles()
    {
        // The panel owns all controls directly or through interno and grupo, so they are freed
        // with it.
        QFrame painel;
        auto* edit = new QLineEdit(&painel);
        auto* botao = new QPushButton(&painel);
        // A nested frame, to show that the helper goes down into containers and not only through
        // direct children.
        auto* interno = new QFrame(&painel);
        auto* check = new QCheckBox(interno);
        auto* grupo = new QGroupBox(interno);
        new QRadioButton(grupo);
        auto* combo = new QComboBox(&painel);
        auto* rotulo = new QLabel(&painel);
        auto* numero = new TNumEdit(interno);
        auto* data = new QDateEdit(&painel);
        HabilitaControles(&painel, false);
        // The line edit stays enabled, so its text can still be selected and copied.
        QVERIFY(edit->isReadOnly() && edit->isEnabled());
        QVERIFY(!botao->isEnabled() && !check->isEnabled() && !grupo->isEnabled() && !combo->isEnabled());
        // Other edit controls are disabled, not made read-only.
        QVERIFY(!numero->isEnabled() && !numero->isReadOnly());
        QVERIFY(!data->isEnabled() && !data->isReadOnly());
        // Containers must stay enabled, because Qt reports the children of a disabled widget as
        // disabled too and the checks on interno's children would prove nothing.
        QVERIFY(interno->isEnabled() && rotulo->isEnabled());
        // Enabling must undo both effects, the read-only flag and the disabled state.
        HabilitaControles(&painel, true);
        QVERIFY(!edit->isReadOnly() && botao->isEnabled() && check->isEnabled() && grupo->isEnabled());
        QVERIFY(numero->isEnabled() && data->isEnabled());
    }
};

// Supplies main with an application object, which the widgets above need; the moc include follows
// because the test class is declared in this source file.
QTEST_MAIN(TestFuncoes)
#include "tst_funcoes.moc"

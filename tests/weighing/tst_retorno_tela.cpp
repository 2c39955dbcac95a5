// The return screen on both engines, through its real window: F1 opens the weighing with the order's product, a
// typed label is completed and read, the pseudo-terminal scale's stable weight enables the confirmation, which the
// button (clicked) and F5 (pressed) record; each return's label comes out of a generator thread at the
// pseudo-terminal printer.
#include "devices/Pty.h"
#include "framework/ApoioFramework.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_ImpressaoEtiquetasMensagem.h"
#include "framework/U_MensagemPadrao.h"
#include "framework/core/ConsultaSql.h"
#include "framework/core/SenhaHash.h"
#include "labels/SaidaTeste.h"
#include "labels/U_Impressao2Via.h"
#include "labels/U_QuarteioImpressora.h"
#include "platform/Translation.h"
#include "weighing/Disposicao.h"
#include "weighing/PlantaRetorno.h"
#include "weighing/Roteiro.h"
#include "weighing/U_PesagemDesossaRetorno.h"
#include "weighing/U_PesagemDesossaRetornoEstorno.h"
#include "weighing/U_VerificaSenha.h"
#include "weighing/core/LiberacaoUsuario.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Etiquetas;
using namespace PlantaRetorno;

namespace
{

// Describes the scale the tests simulate on COM3. The frame positions here and the bytes built by
// quadro() must change together, or the screen would cut the weight from the wrong place.
TParametrizacaoPeriferico balancaPty()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.balancaComunicacao = QStringLiteral("S");
    p.PortaComunicacao = QStringLiteral("COM3");
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    // A frame starts with byte 2 and ends with byte 13. Positions count from 1: the weight takes
    // bytes 2 to 7, read with three decimals, and the stability mark "E" is byte 8.
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    p.PosicoesInicioPeso = 2;
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.PosicoesInicioEstab = 8;
    p.CaracterEstab = QStringLiteral("E");
    p.UtilizaEstabilizacaoBalanca = 1;
    p.TipoLeitor = QStringLiteral("L");
    return p;
}

// Builds one scale frame for a gross weight in kilograms. 5.5 becomes 5500 grams, padded to
// "005500", so the bytes sent are 0x02, "005500", "E" and a carriage return. Six digits hold at
// most 999.999 kg; a larger or negative value would break the fixed positions that balancaPty()
// declares.
QByteArray quadro(double kg)
{
    // qRound64 matters because a decimal such as 4.35 has no exact binary form, and plain
    // truncation of the product could lose a gram.
    return "\x02" + QByteArray::number(qRound64(kg * 1000)).rightJustified(6, '0') + "E\r";
}

// The text of the message window `w` (standard, label-printing or a message box) after closing it with OK.
QString respondeMensagem(QWidget* w)
{
    // The text is copied before the window is closed, here and in the branches below, so the
    // result does not depend on what closing does to the window or its label.
    if (auto* m = qobject_cast<TF_MensagemPadrao*>(w)) {
        const QString t = m->lblMsg->text();
        m->accept();
        return t;
    }
    if (auto* m = qobject_cast<TF_ImpressaoEtiquetasMensagem*>(w)) {
        const QString t = m->Label1->text();
        m->SpeedButton1->click();
        return t;
    }
    // A widget that is none of the three kinds is still closed and yields an empty text, so the
    // caller's comparison fails instead of the test hanging on an open window.
    auto* box = qobject_cast<QMessageBox*>(w);
    const QString t = box ? box->text() : QString();
    w->close();
    return t;
}

// A return of 2 kg already recorded from the box read; its new box number.
QString retornoGravado()
{
    // Goes through the same core unit the screen tests exercise, without opening a window. An
    // empty result means the label was refused; estornoPelaTela checks for that before going on.
    Retorno::Unidade u(banco(), contexto());
    if (u.lerEtiqueta(kCaixaLida))
        return {};
    return u.gravar(Peso::kg(2), 0, 1, kCaixaLida).numeroCaixa;
}

// The login SEGUNDAVIA (password "Via#2024") with or without the right to print second copies. On PostgreSQL it
// is a server role whose password the server checks.
void usuarioSegundaVia(bool permite)
{
    // Both register rows are deleted before they are inserted again, so the function can run for
    // each data row and the permission left behind is the one from the last call.
    LimpaTentativasLogin();
    const QString senha = QStringLiteral("Via#2024");
    sql(QStringLiteral("DELETE FROM VALTA.USUARIO_APLICACAO WHERE USERNAME = 'SEGUNDAVIA'"));
    sql(QStringLiteral("DELETE FROM VALTA_RH.FUNCIONARIO WHERE USERNAME = 'SEGUNDAVIA'"));
    sql(QStringLiteral("INSERT INTO VALTA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_IMPRESSAO_2_VIA) VALUES "
                       "(9390, 'SEGUNDAVIA', %1)")
            .arg(permite ? 1 : 0));
    Database& db = banco();
    // Engines other than PostgreSQL take the password from the application's own user table, so a
    // hash is stored there with the minimum number of iterations, which keeps the login quick.
    if (db.dialect().kind() != DialectKind::PostgreSQL) {
        Query(db, QStringLiteral("INSERT INTO VALTA.USUARIO_APLICACAO (ID, USERNAME, NOME, SENHA_HASH, ATIVO) VALUES "
                                 "(9390, 'SEGUNDAVIA', 'Segunda via', :HASH, 1)"))
            .bind(QStringLiteral("HASH"), SenhaHash::gerar(senha, SenhaHash::IteracoesMinimas))
            .exec();
        return;
    }
    QSqlQuery q(db.qdb());
    // Roles belong to the whole PostgreSQL server and not to one database, so the role can still
    // be there from an earlier run. It is then kept with the password it already has. The name is
    // compared in lower case because PostgreSQL folds the unquoted name in CREATE ROLE.
    if (!q.exec(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = 'segundavia'")) || !q.next())
        QVERIFY(q.exec(
            QStringLiteral("CREATE ROLE segundavia LOGIN PASSWORD '%1'").arg(SenhaHash::verificadorScram(senha))));
    Apoio::exigeSenhaNoPostgres(db.qdb(), {QStringLiteral("segundavia")});
}

// Sends the key to the widget that has the focus, as a real keyboard would, and to the window
// itself when nothing has it. F3 depends on this, since its search follows the focused field.
void tecla(QWidget& tela, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(tela.focusWidget() ? tela.focusWidget() : &tela, k, m);
}

} // namespace

// Each test function runs once for every backend row added in initTestCase_data, multiplied by its
// own data rows. The usual pattern is to map the scale port, build the screen, open the weighing
// with F1, and then check the database, the printer bytes and the screen against each other.
class TestRetornoTela : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void initTestCase()
    {
        // Set before the first screen is built. The path is one that should not exist, so no
        // settings file of the machine can be picked up through this variable.
        qputenv("PESAGEM_CONFIG", QByteArrayLiteral("/nonexistent/pesagem.conf"));
        // The module starts on the first pass of the event loop (its own, unconnected "Data_Base"); the test's
        // connected one is created after it, so that it is the one found by name.
        QTest::qWait(50);
    }
    // Runs before each test function and each of its data rows. Several tests count whole tables,
    // for example exactly 2 returns or 0 second copies, so they rely on planta() starting them
    // from the same plant data.
    void init()
    {
        banco();
        planta();
    }

    // Records two returns of the same box, one by mouse and one by keyboard, and follows each to
    // the database, the message line and the printer. The 0.5 given to the screen is the tare in
    // kilograms, so a gross 5.5 must be recorded as 5 and a gross 3.5 as 3.
    void retornoPelaTela()
    {
        // The pseudo-terminals are declared before the screen, so they are destroyed after it and
        // the screen never holds a port whose other end has gone.
        Pty balanca, impressora;
        // The scale settings name COM3; this mapping leads that name to the pseudo-terminal, so it
        // has to be in place before the screen is built with those settings.
        mapeiaPorta(QStringLiteral("COM3"), balanca.caminho());
        Retorno::Contexto c = contexto();
        c.portaImpressora = impressora.caminho();
        TF_PesagemDesossaRetorno tela(c, balancaPty(), 0.5);
        tela.show();
        QTest::qWait(200);
        // Hides the helper of the same name within this test and always addresses this screen,
        // with no modifier keys.
        auto tecla = [&](Qt::Key k) {
            QTest::keyClick(tela.focusWidget() ? tela.focusWidget() : static_cast<QWidget*>(&tela), k);
        };
        tecla(Qt::Key_F1);
        QVERIFY(tela.pesagemAberta());
        QCOMPARE(tela.edtProduto->text(), QStringLiteral("930"));
        QVERIFY(!tela.edtEtiqueta->isReadOnly());

        // Simulates a load put on an empty scale: four frames of zero, then six equal frames of
        // the weight, 60 ms apart. qWait keeps the event loop running between frames so the screen
        // can take each one. The zeros also separate the second weighing from the load left by the
        // first.
        auto pesa = [&](double kg) {
            for (int i = 0; i < 4; ++i) {
                balanca.escrever(quadro(0));
                QTest::qWait(60);
            }
            for (int i = 0; i < 6; ++i) {
                balanca.escrever(quadro(kg));
                QTest::qWait(60);
            }
        };
        // Types "123", which the screen completes to R000000000000123. CodBarra is cleared first
        // because both returns use the same box: otherwise the value left by the first read would
        // satisfy the comparison before the second read had happened.
        auto leEtiqueta = [&] {
            tela.CodBarra.clear();
            tela.edtEtiqueta->setFocus();
            QTest::keyClicks(tela.edtEtiqueta, QStringLiteral("123"));
            QTest::keyClick(tela.edtEtiqueta, Qt::Key_Return);
            QTRY_COMPARE(tela.CodBarra, kCaixaLida);
        };

        leEtiqueta();
        pesa(5.5);
        // The button is disabled until a stable weight has been taken, so waiting for it also
        // proves that the frames were understood.
        QTRY_VERIFY(tela.btnConfirma->isEnabled());
        QTest::mouseClick(tela.btnConfirma, Qt::LeftButton);
        // The label is printed by a separate thread. Waiting for it, for at most 20 seconds, has
        // to come before the printer's bytes are read, or the read could find only part of the
        // label.
        QVERIFY(TGeraEtiquetaTesteira::aguardarTodos(20000));
        QTRY_COMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO WHERE PESO_RETORNO = "
                                          "5"))
                         .toInt(),
                     1);
        // The message shows the weight with two decimals while the label checked below prints
        // three, so the same 5 kg appears as 5,00 here and as 5,000 there.
        QVERIFY2(tela.lblMensagem->text().contains(QLatin1String("Peso Liquido: 5,00, Gravada com Sucesso")),
                 qPrintable(tela.lblMensagem->text()));
        const QString primeira = QString::fromLatin1(recebido(impressora)).trimmed();
        // The box number is new and not known beforehand, so only its shape is checked: eight
        // digits followed by 004.
        QVERIFY2(QRegularExpression(QStringLiteral("^RET:\\d{8}004 KG:5,000$")).match(primeira).hasMatch(),
                 qPrintable(primeira));

        // The second return of the same box by F5.
        leEtiqueta();
        pesa(3.5);
        // On failure the net weight and the message line are printed, which tells a weight that
        // never became stable from a return that was refused.
        QTRY_VERIFY2(tela.btnConfirma->isEnabled(),
                     qPrintable(tela.lblLiquido->text() + u' ' + tela.lblMensagem->text()));
        tecla(Qt::Key_F5);
        QVERIFY(TGeraEtiquetaTesteira::aguardarTodos(20000));
        QTRY_COMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO")).toInt(), 2);
        QVERIFY(QString::fromLatin1(recebido(impressora)).trimmed().endsWith(QLatin1String(" KG:3,000")));
        QCOMPARE(tela.grdRetorno->rowCount(), 2);
        tela.close();
    }

    // F3 in the product field lists the products weighed into the table's orders; F3 in the label field needs a
    // product and lists that product's boxes of the order with what was already returned from each. A chosen box
    // is read as if typed.
    void pesquisas()
    {
        // This earlier 2 kg return is what the "Peso Retornado" column must show for the box
        // further down.
        retornoGravado();
        Pty balanca;
        mapeiaPorta(QStringLiteral("COM3"), balanca.caminho());
        TF_PesagemDesossaRetorno tela(contexto(), balancaPty(), 0.5);
        tela.show();
        QTest::qWait(100);
        QVERIFY(!tela.btnProduto->isEnabled()); // closed weighing
        tecla(tela, Qt::Key_F1);
        QVERIFY(tela.btnProduto->isEnabled() && tela.btnEtiqueta->isEnabled());

        int produtos = 0;
        QString descricao;
        {
            // The script is prepared before the key is pressed, so its answer is ready as soon as
            // F3 brings up the search window.
            Roteiro r;
            r.quando("TF_PesquisaGlobal5", [&](QWidget* w) {
                auto* d = static_cast<TF_PesquisaGlobal5*>(w);
                // Counted before the filter is typed, so the figure covers the whole list the
                // search offers and not just the rows matching "ACEM".
                produtos = d->Query->recordCount();
                d->Word_Search->setText(QStringLiteral("ACEM"));
                d->Localizar(); // one row: chosen at once
            });
            // F1 already filled in the order's product. Clearing it makes the 930 checked below
            // come from the search and not from the opening of the weighing.
            tela.edtProduto->clear();
            tela.edtProduto->setFocus();
            tecla(tela, Qt::Key_F3);
            QTRY_VERIFY2(r.terminou(), qPrintable(r.visto.join(u'|')));
        }
        QCOMPARE(produtos, 1);
        QCOMPARE(tela.edtProduto->text(), QStringLiteral("930"));
        QCOMPARE(tela.lblDescricaoProduto->text(), QStringLiteral("ACEM"));

        QVariant retornado;
        {
            Roteiro r;
            r.quando("TF_PesquisaGlobal5", [&](QWidget* w) {
                auto* d = static_cast<TF_PesquisaGlobal5*>(w);
                // Read from the current row before OK closes the window, since the query belongs
                // to the dialog.
                retornado = d->Query->value(QStringLiteral("Peso Retornado"));
                d->B_OK->click();
            });
            tela.edtEtiqueta->setFocus();
            tecla(tela, Qt::Key_F3);
            QTRY_VERIFY2(r.terminou(), qPrintable(r.visto.join(u'|')));
        }
        QCOMPARE(retornado.toDouble(), 2.0);
        // Both the internal label and the visible field must hold the full 16 characters, and the
        // label's weight must be shown, just as after a typed label.
        QCOMPARE(tela.CodBarra, kCaixaLida);
        QCOMPARE(tela.edtEtiqueta->text(), kCaixaLida);
        QVERIFY(!tela.lblPesoEtiqueta->text().isEmpty());

        // Without a product the label search only says so (the button, clicked, does the same as F3).
        {
            // No answer is registered here on purpose: the script's texts must consist of this
            // single message, and the search window must not be among the windows it saw.
            Roteiro r;
            tela.edtProduto->clear();
            QTest::mouseClick(tela.btnEtiqueta, Qt::LeftButton);
            QTRY_COMPARE(r.textos, QStringList{QStringLiteral("É Necessário Informar o Produto!")});
            QVERIFY(!r.visto.contains(QStringLiteral("(TF_PesquisaGlobal5)")));
        }
        tela.close();
    }

    // Ctrl+F2 opens the reversal on the newest return (manual entry when the reader is typed); OK deletes the
    // return with its lot, unless the lot was shipped. With no return there is nothing to reverse.
    void estornoPelaTela_data()
    {
        QTest::addColumn<bool>("comRetorno");
        QTest::addColumn<int>("expedido");
        QTest::addColumn<QString>("mensagem");
        // The number expected to be left afterwards is used for three things: the return rows, the
        // lots other than the box read, and the rows of the grid. A reversal that removed only the
        // return or only its lot would therefore fail.
        QTest::addColumn<int>("restantes");
        QTest::newRow("estornado") << true << 0 << QStringLiteral("Estorno realizado com sucesso!") << 0;
        QTest::newRow("expedido") << true << 1
                                  << QStringLiteral("Operação não permitida! Esta Etiqueta já foi baixada no estoque!")
                                  << 1;
        QTest::newRow("sem retorno") << false << 0
                                     << QStringLiteral("ATENÇÃO! Não existe(m) pesagem(s) para esta operação.") << 0;
    }
    void estornoPelaTela()
    {
        QFETCH(bool, comRetorno);
        QFETCH(int, expedido);
        QFETCH(QString, mensagem);
        QFETCH(int, restantes);
        const QString caixa = comRetorno ? retornoGravado() : QString();
        // Stops the test early if the return could not be prepared. An empty box number is right
        // only in the row that wants no return.
        QCOMPARE(caixa.isEmpty(), !comRetorno);
        // Sets the shipped flag on the lots of returns, leaving out the box that was read, which
        // is the source of the material and not what is being reversed.
        sql(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET EXPEDIDO = %1 WHERE NUMERO_CAIXA <> '%2'")
                .arg(expedido)
                .arg(kCaixaLida));
        Pty balanca;
        mapeiaPorta(QStringLiteral("COM3"), balanca.caminho());
        TF_PesagemDesossaRetorno tela(contexto(), balancaPty(), 0.5);
        tela.show();
        QTest::qWait(100);
        tecla(tela, Qt::Key_F1);
        QString escolhida;
        QStringList mensagens;
        Roteiro r;
        // With a return, two windows are expected in turn: the reversal dialog and then its
        // result. Without one, the dialog is not expected at all and a single message comes, in
        // the standard message window instead of the label-printing one.
        if (comRetorno)
            r.quando("TF_PesagemDesossaRetornoEstorno", [&](QWidget* w) {
                auto* d = static_cast<TF_PesagemDesossaRetornoEstorno*>(w);
                // Taken before OK is clicked: the dialog must already propose the newest return,
                // without the test typing anything.
                escolhida = d->edtEtiqueta->text();
                QTest::mouseClick(d->SpeedButton2, Qt::LeftButton);
            });
        r.quando(comRetorno ? "TF_ImpressaoEtiquetasMensagem" : "TF_MensagemPadrao",
                 [&](QWidget* w) { mensagens << respondeMensagem(w); });
        tecla(tela, Qt::Key_F2, Qt::ControlModifier);
        QTRY_VERIFY2(r.terminou(), qPrintable(r.visto.join(u'|')));
        // In the row without a return both sides are empty, which shows that the dialog's answer
        // never ran.
        QCOMPARE(escolhida, caixa);
        QCOMPARE(mensagens, QStringList{mensagem});
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO")).toInt(), restantes);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA <> '%1'")
                           .arg(kCaixaLida))
                     .toInt(),
                 restantes);
        QCOMPARE(tela.grdRetorno->rowCount(), restantes);
        QVERIFY(tela.pesagemAberta()); // the open weighing comes back after the dialog
        tela.close();
    }

    // A request/answer scale: F5 with the weighing closed is refused; with it open and a label read F5 sends the
    // read command, and the scale's answer confirms the return, whose label is printed.
    void balancaPedidoResposta()
    {
        Pty balanca, impressora;
        mapeiaPorta(QStringLiteral("COM3"), balanca.caminho());
        TParametrizacaoPeriferico p = balancaPty();
        // These two settings switch the scale from sending frames on its own to answering a
        // request. The value 5 is the command byte that the test later reads back from the port as
        // 0x05.
        p.protocoloBalancaPrix = 1;
        p.ComandoLeituraPrix = 5;
        Retorno::Contexto c = contexto();
        c.portaImpressora = impressora.caminho();
        TF_PesagemDesossaRetorno tela(c, p, 0.5);
        tela.show();
        QTest::qWait(100);
        // With this kind of scale the button is enabled even before the weighing is opened,
        // because pressing it is what asks for a weight. In the other tests a stable weight has to
        // come first.
        QVERIFY(tela.btnConfirma->isEnabled());
        {
            Roteiro r;
            QStringList mensagens;
            r.quando("TF_MensagemPadrao", [&](QWidget* w) { mensagens << respondeMensagem(w); });
            tecla(tela, Qt::Key_F5);
            QTRY_VERIFY(r.terminou());
            QCOMPARE(mensagens, QStringList{QStringLiteral("É Necessário abrir a pesagem!")});
        }
        // The refused F5 must not have reached the scale. A command sent here would also be
        // mistaken for the one expected after the click below.
        QVERIFY(balanca.ler(200).isEmpty());
        tecla(tela, Qt::Key_F1);
        tela.edtEtiqueta->setFocus();
        QTest::keyClicks(tela.edtEtiqueta, QStringLiteral("123"));
        QTest::keyClick(tela.edtEtiqueta, Qt::Key_Return);
        QTRY_COMPARE(tela.CodBarra, kCaixaLida);
        QTest::mouseClick(tela.btnConfirma, Qt::LeftButton);
        QCOMPARE(balanca.ler(2000), QByteArray("\x05"));
        // Asking for the weight records nothing by itself; the return may exist only after the
        // scale has answered.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO")).toInt(), 0);
        // One frame is enough as an answer. Its gross 4.5 less the 0.5 tare gives the 4 kg looked
        // for in the table and on the label.
        balanca.escrever(quadro(4.5));
        QTRY_COMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO WHERE PESO_RETORNO "
                                          "= 4"))
                         .toInt(),
                     1);
        QVERIFY(TGeraEtiquetaTesteira::aguardarTodos(20000));
        QVERIFY(QString::fromLatin1(recebido(impressora)).trimmed().endsWith(QLatin1String(" KG:4,000")));
        tela.close();
    }

    // The screen's own printer port: read from its section of PORTIMPRESSORA.INI when shown ("PRN" without one),
    // written back when it closes; the other lines of the file stay as they were.
    void portaDaTelaNoIni_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("lida");
        QTest::newRow("sem arquivo") << QByteArray() << QStringLiteral("PRN");
        // The other screen's section comes first with a different port. Reading the wrong section
        // would give LPT2, and rewriting the file carelessly would alter its lines.
        QTest::newRow("com seção") << QByteArray("[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=LPT2\r\n"
                                                 "[F_PesagemDesossaRetorno]\r\nPORTIMPRESSORA=COM2\r\n")
                                   << QStringLiteral("COM2");
    }
    void portaDaTelaNoIni()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, lida);
        QTemporaryDir pasta;
        const QString anterior = QDir::currentPath();
        // The file is looked for in the current directory, so the test moves to an empty temporary
        // one. The earlier directory is kept and set back before the file is checked through its
        // full path.
        QVERIFY(QDir::setCurrent(pasta.path()));
        const QString arquivo = pasta.filePath(QStringLiteral("PORTIMPRESSORA.INI"));
        // An empty value stands for having no file at all, so nothing is created and the screen
        // must both fall back to "PRN" and create the file on closing.
        if (!ini.isEmpty()) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
        Pty balanca;
        mapeiaPorta(QStringLiteral("COM3"), balanca.caminho());
        {
            // The inner block closes and destroys the screen before the file is read, so the write
            // made on closing is complete by then.
            TF_PesagemDesossaRetorno tela(contexto(), balancaPty(), 0.5);
            tela.show();
            QTest::qWait(50);
            // The printer panel stays hidden on this screen, yet its combo box is where the port
            // is loaded to and saved from.
            QVERIFY(!tela.QuarteioImpressora->isVisible());
            QCOMPARE(tela.QuarteioImpressora->cmbPortaImpressora->currentText(), lida);
            // Differs from the port in both data rows, so finding it in the file proves that it
            // was written. The backslashes and the comma must come through unchanged.
            tela.QuarteioImpressora->cmbPortaImpressora->setCurrentText(QStringLiteral("\\\\srv\\zebra,1"));
            tela.close();
        }
        QDir::setCurrent(anterior);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray escrito = f.readAll();
        QVERIFY2(escrito.contains("[F_PesagemDesossaRetorno]\r\nPORTIMPRESSORA=\\\\srv\\zebra,1"), escrito.constData());
        if (!ini.isEmpty())
            QVERIFY2(escrito.startsWith("[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=LPT2\r\n"), escrito.constData());
    }

    // F10: the login, the login's permission, the second-copy dialog with its reason, and the label printed by a
    // generator with the copy recorded against the return's box; without the permission nothing is printed or
    // recorded. The open weighing comes back afterwards.
    void segundaViaPelaTela_data()
    {
        QTest::addColumn<bool>("permite");
        QTest::newRow("com permissão") << true;
        QTest::newRow("sem permissão") << false;
    }
    void segundaViaPelaTela()
    {
        QFETCH(bool, permite);
        usuarioSegundaVia(permite);
        // A failed QVERIFY inside usuarioSegundaVia() leaves only that function, so the failure
        // has to be checked here before the test goes on without a usable login.
        if (QTest::currentTestFailed())
            return;
        sql(QStringLiteral("DELETE FROM VALTA_PCP.MOTIVO_SEGUNDA_VIA"));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.MOTIVO_SEGUNDA_VIA (ID_MOTIVO_SEGUNDA_VIA, DESCRICAO) VALUES (2, "
                           "'RASGADA')"));
        const QString caixa = retornoGravado();
        Pty balanca, impressora;
        mapeiaPorta(QStringLiteral("COM3"), balanca.caminho());
        Retorno::Contexto c = contexto();
        c.portaImpressora = impressora.caminho();
        TF_PesagemDesossaRetorno tela(c, balancaPty(), 0.5);
        tela.show();
        QTest::qWait(100);
        tecla(tela, Qt::Key_F1);
        QStringList mensagens;
        Roteiro r;
        r.quando("TF_VerificaSenha", [](QWidget* w) {
            auto* login = static_cast<TF_VerificaSenha*>(w);
            // Typed in lower case although the employee register holds SEGUNDAVIA, so the
            // permission has to be found whatever the case. It is also the spelling of the
            // PostgreSQL role.
            login->Usuario->setText(QStringLiteral("segundavia"));
            login->Senha->setText(QStringLiteral("Via#2024"));
            login->SpeedButton2->click();
        });
        // The login itself succeeds in both rows. What differs is the window that follows: the
        // second-copy dialog with the permission, or a refusal without it.
        if (permite)
            r.quando("TF_Impressao2Via", [](QWidget* w) {
                auto* d = static_cast<TF_Impressao2Via*>(w);
                d->edtMotivo->setText(QStringLiteral("2"));
                QTest::mouseClick(d->SpeedButton2, Qt::LeftButton);
            });
        else
            r.quando("TF_MensagemPadrao", [&](QWidget* w) { mensagens << respondeMensagem(w); });
        QTest::mouseClick(tela.btnSegundaViaGarrao, Qt::LeftButton);
        QTRY_VERIFY2(r.terminou(), qPrintable(r.visto.join(u'|') + u' ' + r.textos.join(u'|')));
        // Needed in the refused row too: only after the generators have finished does an empty
        // printer prove that no label was on its way.
        QVERIFY(TGeraEtiquetaTesteira::aguardarTodos(20000));
        const QString impresso = QString::fromLatin1(recebido(impressora)).trimmed();
        // Counts a copy only if everything agrees: this return's box, reason 2, the station's name
        // and the lot marked as having a second copy. A record against the box originally read
        // would not be counted.
        const QString copias =
            valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.SEGUNDA_VIA S JOIN VALTA_PCP.LOTE_ENTRADA L ON "
                                 "L.ID_LOTE_ENTRADA = S.ID_LOTE_ENTRADA WHERE L.NUMERO_CAIXA = '%1' AND "
                                 "S.ID_MOTIVO_SEGUNDA_VIA = 2 AND S.ESTACAO = 'ESTACAO-R' AND L.SEGUNDA_VIA = 1")
                      .arg(caixa))
                .toString();
        if (permite) {
            QVERIFY(mensagens.isEmpty());
            QCOMPARE(impresso, QStringLiteral("RET:%1 KG:2,000").arg(caixa));
            QCOMPARE(copias, QStringLiteral("1"));
        } else {
            QCOMPARE(mensagens, QStringList{QStringLiteral("Usuário sem permissão para emitir segunda via de "
                                                           "etiqueta! Verifique as permissões no cadastro de "
                                                           "funcionário!")});
            QVERIFY(impresso.isEmpty());
            // Checks the whole table and not just this box, so a copy recorded against another lot
            // would be noticed as well.
            QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.SEGUNDA_VIA")).toInt(), 0);
        }
        QVERIFY(tela.pesagemAberta());
        tela.close();
    }

    // The second-copy dialog: a shipped box cannot be copied (the dialog says so and closes); reason 0 counts as
    // none; an unknown reason is refused and stays typed; a reason picked in the search fills number and
    // description and OK accepts.
    void segundaViaDialogo_data()
    {
        QTest::addColumn<int>("expedido");
        QTest::addColumn<QString>("motivo"); // typed; "?" picks reason 2 in the search
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("expedida") << 1 << QString()
                                  << QStringList{QStringLiteral("Número de Etiqueta inexistente ou já expedida!\nCaso "
                                                                "a etiqueta for expedida, utilize a reimpressão.")}
                                  << false;
        QTest::newRow("motivo zero") << 0 << QStringLiteral("0")
                                     << QStringList{QStringLiteral(
                                            "É obrigatório informar o motivo da 2ª Via da Etiqueta!")}
                                     << false;
        QTest::newRow("motivo inexistente")
            << 0 << QStringLiteral("77") << QStringList{QStringLiteral("Motivo Impressão 2ª Via não Localizado!")}
            << false;
        QTest::newRow("motivo pesquisado") << 0 << QStringLiteral("?") << QStringList() << true;
    }
    void segundaViaDialogo()
    {
        QFETCH(int, expedido);
        QFETCH(QString, motivo);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, aceito);
        sql(QStringLiteral("DELETE FROM VALTA_PCP.MOTIVO_SEGUNDA_VIA"));
        sql(QStringLiteral("INSERT INTO VALTA_PCP.MOTIVO_SEGUNDA_VIA (ID_MOTIVO_SEGUNDA_VIA, DESCRICAO) VALUES (1, "
                           "'PERDIDA'), (2, 'RASGADA')"));
        sql(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET EXPEDIDO = %1, QUANTIDADE = 3 WHERE ID_LOTE_ENTRADA = "
                           "9310")
                .arg(expedido));
        TF_Impressao2Via dialogo;
        // Lot 9310 is the box that the returns are taken from. The dialog needs the lot set before
        // it is opened, as its checks and texts depend on it.
        dialogo.idLoteEntrada = 9310;
        QStringList vistas;
        QString numeroMotivo, descricao, produto;
        bool aberto = false;
        Roteiro r;
        // exec() below blocks, so the steps to take inside the dialog are registered beforehand
        // and run while it is open. For a shipped box only the message is answered, because the
        // dialog then closes by itself.
        if (expedido == 0)
            r.quando("TF_Impressao2Via", [&](QWidget*) {
                produto = dialogo.valor(QStringLiteral("DESCRICAO_PRODUTO"))->text();
                if (motivo == QLatin1String("?")) {
                    // A second script handles the search opened from inside the dialog. "RASG"
                    // matches a single reason, which is then chosen without a further click.
                    Roteiro pesquisa;
                    pesquisa.quando("TF_PesquisaGlobal5", [](QWidget* w) {
                        auto* d = static_cast<TF_PesquisaGlobal5*>(w);
                        d->Word_Search->setText(QStringLiteral("RASG"));
                        d->Localizar();
                    });
                    QTest::mouseClick(dialogo.btnMotivo, Qt::LeftButton);
                    QTRY_VERIFY(pesquisa.terminou());
                } else {
                    dialogo.edtMotivo->setText(motivo);
                }
                {
                    // Whether this script finished is not asked, because the row with a valid
                    // reason shows no message. The comparison of the collected texts at the end
                    // covers both cases.
                    Roteiro aviso;
                    aviso.quando("TF_ImpressaoEtiquetasMensagem", [&](QWidget* w) { vistas << respondeMensagem(w); });
                    QTest::mouseClick(dialogo.SpeedButton2, Qt::LeftButton); // the message is answered within
                }
                // The fields are read after OK but before the dialog is closed, to see what a
                // refusal leaves typed.
                numeroMotivo = dialogo.edtMotivo->text();
                descricao = dialogo.txtMotivo->text();
                aberto = dialogo.isVisible();
                // A refused OK leaves the dialog open and exec() would not return. The other
                // button then closes it without accepting; after an accepted OK there is nothing
                // left to close.
                if (aberto)
                    dialogo.SpeedButton1->click();
            });
        else
            r.quando("TF_ImpressaoEtiquetasMensagem", [&](QWidget* w) { vistas << respondeMensagem(w); });
        const int resultado = dialogo.exec();
        QTRY_VERIFY2(r.terminou(), qPrintable(r.visto.join(u'|')));
        QCOMPARE(vistas, mensagens);
        QCOMPARE(resultado == QDialog::Accepted, aceito);
        // For a shipped box the steps above never ran, so there are no field values to compare.
        if (expedido)
            return;
        QCOMPARE(produto, QStringLiteral("00930 - ACEM"));
        QCOMPARE(aberto, !aceito);
        // The field ends as "2" after the search, empty after "0", which counts as no reason, and
        // still "77" after the unknown reason, so the operator can correct it.
        const QString esperado = motivo == QLatin1String("?")   ? QStringLiteral("2")
                                 : motivo == QLatin1String("0") ? QString()
                                                                : motivo;
        QCOMPARE(numeroMotivo, esperado);
        QCOMPARE(descricao, aceito ? QStringLiteral("RASGADA") : QString());
    }

    // The screen with a weighing open, a label read and a full scale, its reversal dialog and the second-copy
    // dialog fit the plant's terminals in the three languages, every text whole.
    void cabeNoTerminal_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::newRow("pt_BR") << 1;
        QTest::newRow("es") << 2;
        QTest::newRow("en") << 3;
    }
    void cabeNoTerminal()
    {
        QFETCH(int, idioma);
        LanguageDispatcher idiomas;
        // The language is set before the windows are built, so their texts are measured in that
        // language from the start.
        idiomas.setActiveLanguage(idioma);
        retornoGravado();
        Pty balanca;
        mapeiaPorta(QStringLiteral("COM3"), balanca.caminho());
        TF_PesagemDesossaRetorno tela(contexto(), balancaPty(), 0.5);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        Disposicao::confereNasTelas(&tela, QStringLiteral("closed"));
        tecla(tela, Qt::Key_F1);
        tela.edtEtiqueta->setFocus();
        QTest::keyClicks(tela.edtEtiqueta, QStringLiteral("123"));
        QTest::keyClick(tela.edtEtiqueta, Qt::Key_Return);
        QTRY_COMPARE(tela.CodBarra, kCaixaLida);
        // 999.999 fills all six digits of the frame and so gives the widest weight the scale can
        // send.
        balanca.escrever(quadro(999.999));
        QTRY_VERIFY(tela.lblBruto->text().startsWith(QLatin1String("999")));
        // The message line after a recorded return, in the language shown.
        Retorno::Unidade unidade(banco(), contexto());
        // The return is recorded through the core unit and its message copied to the screen,
        // because the scale's 999.999 kg is far more than the box's 20 kg and could not be
        // confirmed. The 1 kg fits beside the 2 kg already returned.
        QVERIFY(!unidade.lerEtiqueta(kCaixaLida));
        tela.lblMensagem->setText(unidade.gravar(Peso::kg(1), 0, 1, kCaixaLida).mensagem);
        Disposicao::confereNasTelas(&tela, QStringLiteral("open"));

        // Built on the open screen, which still has returns to reverse, so the dialog is measured
        // with real data in it.
        TF_PesagemDesossaRetornoEstorno estorno(tela);
        estorno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&estorno));
        Disposicao::confereNasTelas(&estorno, QStringLiteral("reversal"));
        estorno.close();

        TF_Impressao2Via segundaVia(&tela);
        segundaVia.idLoteEntrada = 9310;
        segundaVia.show();
        QVERIFY(QTest::qWaitForWindowExposed(&segundaVia));
        Disposicao::confereNasTelas(&segundaVia, QStringLiteral("second copy"));
        segundaVia.close();
        tela.close();
        // Goes back to Portuguese, the language of the messages that the other tests compare.
        idiomas.setActiveLanguage(1);
    }
};

// Real windows need a QApplication, which this macro creates; the test of the core alone uses the
// variant without a graphical interface.
QTEST_MAIN(TestRetornoTela)
#include "tst_retorno_tela.moc"

// The board and the weighing station on the plant's terminals (1024x768 and 1280x1024) in the three languages: every
// caption, the weights, the edits and the grids' texts fit their widgets (grids elide only where they scroll
// sideways), and one decimal separator serves the whole station.
#include "../devices/Pty.h"
#include "Roteiro.h"
#include "TestDb.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/NumEdit.h"
#include "platform/Formato.h"
#include "platform/Query.h"
#include "weighing/GradeOrdens.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/SessaoEstacao.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOption>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

namespace
{

void executa(const QString& sql, const QVariantMap& valores = {})
{
    Query q;
    q.sql(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

// A TCP scale played by the test; frames go to the newest client.
struct BalancaTcp {
    QTcpServer servidor;
    QList<QTcpSocket*> clientes;
    BalancaTcp()
    {
        servidor.listen(QHostAddress::LocalHost);
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] {
            while (servidor.hasPendingConnections())
                clientes << servidor.nextPendingConnection();
        });
    }
    bool conectado() const
    {
        return !clientes.isEmpty() && clientes.last()->state() == QAbstractSocket::ConnectedState;
    }
    // STX, 6 digits with 3 implied decimals, E (stable), CR.
    void peso(double kg)
    {
        clientes.last()->write("\x02" + QByteArray::number(qRound64(kg * 1000)).rightJustified(6, '0') + "E\r");
        clientes.last()->flush();
    }
};

QString semAtalho(QString t)
{
    t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

int maiorLinha(const QFontMetrics& fm, const QString& t)
{
    int r = 0;
    for (const QString& l : t.split(u'\n'))
        r = qMax(r, fm.horizontalAdvance(l));
    return r;
}

QString nome(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Every visible text of `janela` that does not fit the room its widget gives it.
QStringList cortados(QWidget* janela)
{
    QStringList r;
    auto falta = [&r](const QWidget* w, const QString& texto, int precisa, int tem) {
        if (precisa > tem)
            r << QStringLiteral("%1 \"%2\": %3 px in %4").arg(nome(w), texto).arg(precisa).arg(tem);
    };
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(janela) || w->width() <= 0)
            continue;
        QStyle* s = w->style();
        const QFontMetrics fm = w->fontMetrics();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString t = semAtalho(b->text());
            if (t.isEmpty())
                continue;
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            int tem = b->contentsRect().width() - 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            if (qobject_cast<QCheckBox*>(b))
                tem = s->subElementRect(QStyle::SE_CheckBoxContents, &o, b).width();
            else if (qobject_cast<QRadioButton*>(b))
                tem = s->subElementRect(QStyle::SE_RadioButtonContents, &o, b).width();
            else if (qobject_cast<QPushButton*>(b))
                tem = s->subElementRect(QStyle::SE_PushButtonContents, &o, b).width();
            falta(b, t, fm.horizontalAdvance(t), tem);
            falta(b, t + QStringLiteral(" (size hint)"), b->sizeHint().width(), b->width());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty())
                continue;
            const QRect c = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            if (l->wordWrap())
                falta(l, l->text() + QStringLiteral(" (height)"), l->heightForWidth(l->width()), l->height());
            else
                falta(l, l->text(), maiorLinha(fm, l->text()), c.width());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text().isEmpty())
                continue;
            QStyleOptionFrame o;
            o.initFrom(e);
            o.lineWidth = e->hasFrame() ? s->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
            const QMargins m = e->textMargins();
            const int tem = s->subElementRect(QStyle::SE_LineEditContents, &o, e).width() - m.left() - m.right() - 4;
            auto* n = qobject_cast<TNumEdit*>(e);
            const QString t = n && !n->hasFocus() ? n->textoPintado() : e->text();
            falta(e, t, fm.horizontalAdvance(t), tem);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->currentText().isEmpty())
                continue;
            QStyleOptionComboBox o;
            o.initFrom(c);
            o.editable = c->isEditable();
            const int tem = s->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width() - 2;
            falta(c, c->currentText(), fm.horizontalAdvance(c->currentText()), tem);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            falta(g, g->title(), fm.horizontalAdvance(semAtalho(g->title())), g->width() - 16);
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            auto* h = qobject_cast<QTableView*>(v) ? static_cast<QTableView*>(v)->horizontalHeader()
                                                   : v->findChild<QHeaderView*>();
            QAbstractItemModel* m = v->model();
            if (!h || !m)
                continue;
            const int margem = 2 * (s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
            const bool rola = v->horizontalScrollBar()->isVisible();
            for (int col = 0; col < m->columnCount(); ++col) {
                if (h->isSectionHidden(col))
                    continue;
                const QString titulo = m->headerData(col, Qt::Horizontal).toString();
                falta(h, titulo,
                      h->fontMetrics().horizontalAdvance(titulo) +
                          2 * s->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h),
                      h->sectionSize(col));
                // A grid without a sideways scroll bar shows every cell whole.
                for (int linha = 0; !rola && linha < qMin(m->rowCount(), 50); ++linha) {
                    const QString t = m->index(linha, col).data().toString();
                    falta(v, t, fm.horizontalAdvance(t) + margem, h->sectionSize(col));
                }
            }
        }
    }
    return r;
}

// The size a maximized window gets on a terminal of that screen (title and task bars take their share).
QSize areaUtil(const QSize& tela)
{
    return {tela.width(), tela.height() - 40};
}

bool ajusta(QWidget* janela, const QSize& tela)
{
    janela->setWindowState(Qt::WindowNoState);
    // The platform may apply the state change late and restore the old geometry over the new size: resize until
    // the size holds (a minimum size the window cannot go below is what the check below catches).
    const QSize alvo = areaUtil(tela);
    (void)QTest::qWaitFor(
        [&] {
            janela->resize(alvo);
            QApplication::processEvents();
            return janela->size() == alvo.expandedTo(janela->minimumSize()).boundedTo(janela->maximumSize());
        },
        3000);
    return janela->width() <= areaUtil(tela).width() && janela->height() <= areaUtil(tela).height();
}

const QList<QSize> kTelas{{1024, 768}, {1280, 1024}};

// The window fits each terminal's screen with every text whole.
void confereNasTelas(QWidget* janela, const QString& estado)
{
    for (const QSize& tela : kTelas) {
        QVERIFY2(ajusta(janela, tela), qPrintable(QStringLiteral("%1 %2: %3x%4 on a %5x%6 screen")
                                                      .arg(nome(janela), estado)
                                                      .arg(janela->width())
                                                      .arg(janela->height())
                                                      .arg(tela.width())
                                                      .arg(tela.height())));
        const QStringList falhas = cortados(janela);
        QVERIFY2(falhas.isEmpty(), qPrintable(estado + u'\n' + falhas.join(u'\n')));
    }
}

} // namespace

class TestDisposicao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { isolaPortas(); }

    void telasCabemNoTerminal_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("separador");
        QTest::newRow("pt_BR") << 1 << ",";
        QTest::newRow("es") << 2 << ",";
        QTest::newRow("en") << 3 << ".";
    }
    void telasCabemNoTerminal()
    {
        QFETCH(int, idioma);
        QFETCH(QString, separador);
        TestDb::Fresh db(QStringLiteral("sqlite"), true);
        BalancaTcp balanca;
        ModuleSession s(db.url(), {QStringLiteral("LANGUAGE=%1").arg(idioma), QStringLiteral("USER NAME=operador")});
        executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :P WHERE COMUNICACAO = 'I'"),
                {{QStringLiteral("P"), int(balanca.servidor.serverPort())}});
        executa(QStringLiteral("UPDATE VALTA_RH.FUNCIONARIO SET PERMITE_PESAGEM_DESOSSA_MANUAL = 1, "
                               "PERMITIR_PESAGEM_DESOSSA_AUT = 1, PESAGEM_DESOSSA_MANUAL = 1 WHERE USERNAME = :U"),
                {{QStringLiteral("U"), UsuarioBanco()}});

        executa(QStringLiteral(
            "UPDATE VALTA_PCP.LINHA_PRODUCAO SET POSSUI_ETAPAS_PRODUCAO = 1 WHERE ID_LINHA_PRODUCAO = 3"));
        auto board = std::make_unique<TF_PesagemDesossa>();
        F_PesagemDesossa = board.get();
        board->show();
        QVERIFY(QTest::qWaitForWindowExposed(board.get()));
        QVERIFY(board->Q_PesagemDesossa->recordCount() > 0);
        confereNasTelas(board.get(), QStringLiteral("first line"));

        Dataset* ordens = board->Q_PesagemDesossa;
        for (int i = 0; i < ordens->recordCount(); ++i) {
            ordens->moveTo(i);
            if (ordens->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString() == QLatin1String("Iniciada"))
                break;
        }
        auto estacao = std::make_unique<TF_PesagemDesossaDetalhe>();
        F_PesagemDesossaDetalhe = estacao.get();
        estacao->OnConfirma = [&] { estacao->estado().Nova_Pesagem = false; };
        estacao->show();
        QVERIFY(QTest::qWaitForWindowExposed(estacao.get()));
        QTRY_VERIFY(balanca.conectado());
        estacao->SpeedButton10->click(); // opens the weighing
        QVERIFY(estacao->Pesando());

        // The widest weights a box scale shows: a full scale and an empty one (negative net).
        const QString tara = estacao->Label19->text();
        for (double kg : {999.999, 0.0}) {
            balanca.peso(kg);
            QTRY_COMPARE(estacao->Label8->text(), FormataMascara(QStringLiteral("0.000"), kg));
            confereNasTelas(estacao.get(), estacao->Label8->text());
        }

        // One decimal separator on the whole station: weights, tares, totals and the weighings grid.
        const QChar outro = separador == QLatin1String(",") ? u'.' : u',';
        QCOMPARE(estacao->spnPecasGancheira->locale().decimalPoint(), separador);
        QCOMPARE(estacao->Label8->text(), QStringLiteral("0") + separador + QStringLiteral("000"));
        QVERIFY2(tara.contains(separador) && !tara.contains(outro), qPrintable(tara));
        QVERIFY(estacao->Edit2->text().contains(separador));
        QVERIFY(estacao->NumEdit1->text().contains(separador));
        const auto* totalKg = estacao->findChild<QLabel*>(QStringLiteral("kgRegistradoOP"));
        QVERIFY(totalKg && totalKg->text().contains(separador));
        QAbstractItemModel* grade = estacao->cxGrid1->model();
        QVERIFY(grade->rowCount() > 0);
        const QString peso = grade->index(0, 1).data().toString();
        QVERIFY2(peso.size() > 4 && peso.at(peso.size() - 4) == separador.at(0), qPrintable(peso));

        // The other entry modes bring the quantity and label-reading panels; the confirmation notice shows beside
        // the weight. Reader ports that do not open answer with message boxes.
        Roteiro avisos;
        estacao->sessao().setPainelConfirmado(true);
        for (int forma : {TF_PesagemDesossaDetalhe::Manual, TF_PesagemDesossaDetalhe::Leitor,
                          TF_PesagemDesossaDetalhe::LeitorEBalanca}) {
            estacao->grupoFormaEntrada->button(forma)->click();
            QTRY_VERIFY(!QApplication::activeModalWidget());
            confereNasTelas(estacao.get(), QStringLiteral("mode %1").arg(forma));
        }
        estacao.reset();

        // A line with stages, terminal control and the status filter: the board's header at its fullest.
        executa(
            QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET CONTROLA_PRODUCAO_TERMINAL = 1 WHERE CODIGO_EMPRESA = 1"));
        QComboBox* linhas = board->DBLookupComboBox2;
        const int industrializados = linhas->findData(3);
        QVERIFY(industrializados >= 0);
        linhas->setCurrentIndex(industrializados);
        emit linhas->activated(industrializados);
        QVERIFY(board->pnlFiltraSituacao->isVisibleTo(board.get()));
        QVERIFY(board->cmbProcessos->isVisibleTo(board.get()));
        QVERIFY(board->txtTerminal->isVisibleTo(board.get()));
        confereNasTelas(board.get(), QStringLiteral("line with stages"));

        F_PesagemDesossa = nullptr;
        board.reset();
    }

    // Plant data may be long (descriptions of up to 200 characters): the windows still fit the screen, their
    // combo boxes and labels cut the text instead of widening the window.
    void textosLongosNaoAlargam()
    {
        TestDb::Fresh db(QStringLiteral("sqlite"), true);
        ModuleSession s(db.url(), {QStringLiteral("LANGUAGE=3"), QStringLiteral("USER NAME=operador")});
        const QString longo = QStringLiteral("DESCRICAO MUITO LONGA ").repeated(7);
        for (const char* tabela : {"VALTA_VEN.PRODUTO", "VALTA_PCP.LINHA_PRODUCAO", "VALTA_PCP.PARAMETRO_LOTE",
                                   "VALTA_PCP.PARAMETRO_BALANCA_ITEM", "VALTA_MAT.ENDERECO_ALMOXARIFADO",
                                   "VALTA_PCP.TABELA_PCP", "VALTA_PEC.ESPECIE_GADO", "VALTA_PCP.PROCEDENCIA"})
            executa(QStringLiteral("UPDATE %1 SET DESCRICAO = :D").arg(QLatin1String(tabela)),
                    {{QStringLiteral("D"), longo}});
        auto board = std::make_unique<TF_PesagemDesossa>();
        F_PesagemDesossa = board.get();
        board->show();
        QVERIFY(QTest::qWaitForWindowExposed(board.get()));
        const QSize tela(1024, 768);
        QVERIFY2(ajusta(board.get(), tela), qPrintable(QStringLiteral("board %1 wide").arg(board->width())));
        Dataset* ordens = board->Q_PesagemDesossa;
        for (int i = 0; i < ordens->recordCount(); ++i) {
            ordens->moveTo(i);
            if (ordens->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString() == QLatin1String("Iniciada"))
                break;
        }
        Roteiro avisos;
        auto estacao = std::make_unique<TF_PesagemDesossaDetalhe>();
        F_PesagemDesossaDetalhe = estacao.get();
        estacao->show();
        QVERIFY(QTest::qWaitForWindowExposed(estacao.get()));
        QVERIFY(estacao->cmbOrdemProducao->currentText().contains(longo.left(40)));
        QVERIFY2(ajusta(estacao.get(), tela), qPrintable(QStringLiteral("station %1 wide").arg(estacao->width())));
        estacao.reset();
        F_PesagemDesossa = nullptr;
        board.reset();
    }
};

QTEST_MAIN(TestDisposicao)
#include "tst_disposicao.moc"

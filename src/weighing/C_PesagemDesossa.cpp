/*
 * Builds the weighing board's widgets once, in the constructor, and connects no signal itself. The
 * constructor first creates the board's core and copies its query pointers, because the grid is
 * built on one of those queries; tool bar, header, grid, note and legend then follow from top to
 * bottom. Captions are left to retranslateUi, which the constructor calls last because it writes
 * to nearly every widget made before. The grid's column list and the title list in retranslateUi
 * are matched by position only, so the two must change together.
 */
#include "weighing/C_PesagemDesossa.h"

#include "platform/Formato.h"
#include "weighing/GradeOrdens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Returns an empty panel whose horizontal layout the caller fills through layout(). The colour
// goes in as the palette's Window role, which a child widget paints only with autoFillBackground
// on; the style sheet names QToolButton alone, so it leaves the panel's own colour to the palette.
QFrame* painelColorido(QWidget* pai, const char* nome, const QColor& cor)
{
    auto* f = new QFrame(pai);
    f->setObjectName(QLatin1String(nome));
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, cor);
    f->setPalette(p);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(2, 1, 2, 1);
    // The button lies flat on its coloured panel.
    f->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; color: white; font-weight: "
                                    "bold; } QToolButton:hover { text-decoration: underline; } QToolButton:disabled "
                                    "{ color: #c0c0c0; }"));
    return f;
}

QString inteiroAgrupado(const QVariant& v)
{
    return FormataMascara(QStringLiteral("##,###,##0"), v.toDouble());
}

// Takes the value as a date-time or as text, since a query may deliver either. Text is cut to 19
// characters, the length of the pattern, so a 23-character text with milliseconds still parses.
// What does not parse, such as a date without a time, is shown unchanged, and a null gives empty
// text.
QString dataCurta(const QVariant& v)
{
    const QDateTime t = v.typeId() == QMetaType::QDateTime
                            ? v.toDateTime()
                            : QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t.isValid() ? t.date().toString(kFormatoDataCurta) : v.toString();
}

} // namespace

TCF_PesagemDesossa::TCF_PesagemDesossa(QWidget* parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    resize(1100, 700);

    Quadro = new QuadroProducao(this);
    // These members are shortcuts to the queries Quadro holds, not copies: moving the cursor
    // through one name moves it for the other.
    Q_Linha = Quadro->Q_Linha;
    Q_LinhaPadrao = Quadro->Q_LinhaPadrao;
    Q_Parametros = Quadro->Q_Parametros;
    Q_Processo = Quadro->Q_Processo;
    Q_Parametro_Balanca = Quadro->Q_Parametro_Balanca;
    Q_PesagemDesossa = Quadro->Q_PesagemDesossa;

    // Tool bar.
    pnlIniciar = painelColorido(ToolBar1, "pnlIniciar", QColor(0x00, 0x80, 0x00));
    btnIniciar = new QToolButton(pnlIniciar);
    btnIniciar->setObjectName(QStringLiteral("btnIniciar"));
    btnIniciar->setFixedSize(70, 24);
    // Without a focus policy a click on the button leaves the keyboard focus where it was.
    btnIniciar->setFocusPolicy(Qt::NoFocus);
    pnlIniciar->layout()->addWidget(btnIniciar);
    pnlParar = painelColorido(ToolBar1, "pnlParar", QColor(0xFF, 0x00, 0x00));
    btnParar = new QToolButton(pnlParar);
    btnParar->setObjectName(QStringLiteral("btnParar"));
    btnParar->setFixedSize(70, 24);
    btnParar->setFocusPolicy(Qt::NoFocus);
    pnlParar->layout()->addWidget(btnParar);
    // The board opens with the start panel showing and the stop panel hidden.
    pnlParar->setVisible(false);
    B_Encerra = criaBotao(QStringLiteral("B_Encerra"));
    B_Encerra->setFixedWidth(100);
    B_EncerrarOP = criaBotao(QStringLiteral("B_EncerrarOP"));
    B_EncerrarOP->setVisible(false);
    // Hidden buttons still get their place in organizaBarra, so showing one later puts it in the
    // right spot.
    b_detalhe->setVisible(false);
    // Both dividers must exist before organizaBarra runs: it compares frames with these two
    // pointers to decide which ones stay visible.
    divisor1_ = adicionaDivisor();
    divisor2_ = adicionaDivisor();
    organizaBarra();

    // Header.
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* cab = new QVBoxLayout(Panel2);
    cab->setContentsMargins(6, 6, 6, 6);
    lblLinha = new QLabel(Panel2);
    DBLookupComboBox2 = new QComboBox(Panel2);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(260);
    lblData = new QLabel(Panel2);
    DataProducao = new QDateEdit(Panel2);
    DataProducao->setObjectName(QStringLiteral("DataProducao"));
    DataProducao->setDisplayFormat(kFormatoDataCurta);
    DataProducao->setCalendarPopup(true);
    // With tracking off, a typed date is reported when the edit is finished, not after each digit,
    // so half-typed dates do not reach whoever listens for the change.
    DataProducao->setKeyboardTracking(false);
    lblProcesso = new QLabel(Panel2);
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    cmbProcessos = new QComboBox(Panel2);
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    cmbProcessos->setMinimumWidth(160);
    lblTerminal = new QLabel(Panel2);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    txtTerminal = new QLineEdit(Panel2);
    txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    txtTerminal->setReadOnly(true);
    txtTerminal->setFocusPolicy(Qt::NoFocus);
    pnlFiltraSituacao = new QGroupBox(Panel2);
    pnlFiltraSituacao->setObjectName(QStringLiteral("pnlFiltraSituacao"));
    auto* sit = new QHBoxLayout(pnlFiltraSituacao);
    chkProgramada = new QCheckBox(pnlFiltraSituacao);
    chkProgramada->setObjectName(QStringLiteral("chkProgramada"));
    chkIniciado = new QCheckBox(pnlFiltraSituacao);
    chkIniciado->setObjectName(QStringLiteral("chkIniciado"));
    chkIniciado->setChecked(true);
    chkEncerrada = new QCheckBox(pnlFiltraSituacao);
    chkEncerrada->setObjectName(QStringLiteral("chkEncerrada"));
    chkEncerrada->setChecked(true);
    sit->addWidget(chkProgramada);
    sit->addWidget(chkIniciado);
    sit->addWidget(chkEncerrada);
    // Terminal and status filter on a second row, so a line with stages still fits a 1024-pixel screen; the row
    // takes no room while both are hidden.
    auto* linha1 = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblLinha, DBLookupComboBox2, lblData, DataProducao, lblProcesso, cmbProcessos})
        linha1->addWidget(w);
    linha1->addStretch(1);
    auto* linha2 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lblTerminal, txtTerminal, pnlFiltraSituacao})
        linha2->addWidget(w);
    linha2->addStretch(1);
    cab->addLayout(linha1);
    cab->addLayout(linha2);
    layoutPrincipal()->addWidget(Panel2);

    // Grid: three bands.
    using Coluna = ModeloOrdens::Coluna;
    // Each entry gives the field, an empty title, the band number and an optional formatter, then
    // two flags. Band 1 holds QUANTIDADE, PESADAS and the unit; bands 0 and 2 surround it.
    // Inserting a column shifts the index of those after it, and so the titles in retranslateUi.
    cxGrid1 = new GradeOrdens(Q_PesagemDesossa,
                              {Coluna{QStringLiteral("ID_TABELA_PCP"), {}, 0, {}, true, false},
                               Coluna{QStringLiteral("DESCRICAO_LOCAL"), {}, 0, {}, false, true},
                               Coluna{QStringLiteral("SITUACAO"), {}, 0, {}, false, false},
                               Coluna{QStringLiteral("DESCRICAO_TABELA_PCP"), {}, 0, {}, false, true},
                               Coluna{QStringLiteral("CODIGO_PRODUTO"), {}, 0, {}, false, false},
                               Coluna{QStringLiteral("DESCRICAO_PRODUTO"), {}, 0, {}, false, true},
                               Coluna{QStringLiteral("DESC_QUEBRA"), {}, 0, {}, false, false},
                               Coluna{QStringLiteral("QUANTIDADE"), {}, 1, inteiroAgrupado, true, false},
                               Coluna{QStringLiteral("PESADAS"), {}, 1, inteiroAgrupado, true, false},
                               Coluna{QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {}, 1, {}, false, false},
                               Coluna{QStringLiteral("DATA_ABATE"), {}, 2, dataCurta, false, false},
                               Coluna{QStringLiteral("PLACA"), {}, 2, {}, false, false},
                               Coluna{QStringLiteral("SITUACAO_TABELA_PCP"), {}, 2, {}, false, false},
                               Coluna{QStringLiteral("SITUACAO_OP"), {}, 2, {}, false, false}},
                              this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setSomas({QStringLiteral("QUANTIDADE"), QStringLiteral("PESADAS")});
    // Hidden columns stay in the model and keep their index, so they still need an entry in the
    // title list.
    cxGrid1->setColunaVisivel(QStringLiteral("ID_TABELA_PCP"), false);
    cxGrid1->setColunaVisivel(QStringLiteral("SITUACAO"), false);
    cxGrid1->setColunaVisivel(QStringLiteral("DESC_QUEBRA"), false);
    layoutPrincipal()->addWidget(cxGrid1, 1);

    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setFixedHeight(56);
    layoutPrincipal()->addWidget(DBMemo1);

    pnlLegenda = new QFrame(this);
    pnlLegenda->setObjectName(QStringLiteral("pnlLegenda"));
    auto* leg = new QHBoxLayout(pnlLegenda);
    lblLegenda = new QLabel(pnlLegenda);
    lblFinalizada = new QLabel(pnlLegenda);
    lblIniciada = new QLabel(pnlLegenda);
    lblProgramada = new QLabel(pnlLegenda);
    for (QLabel* l : {lblLegenda, lblFinalizada, lblIniciada, lblProgramada})
        leg->addWidget(l);
    leg->addStretch(1);
    layoutPrincipal()->addWidget(pnlLegenda);
    pnlLegenda->setVisible(false);

    // The qualified name states that this class's version runs: during construction a derived
    // override would not be reached anyway.
    TCF_PesagemDesossa::retranslateUi();
}

void TCF_PesagemDesossa::organizaBarra()
{
    QHBoxLayout* barra = layoutBarra();
    // Every item leaves the bar; the base's own divider is not used.
    QList<QWidget*> antes;
    // Deleting a layout item does not delete its widget, so the buttons survive and can be added
    // again in the new order.
    while (QLayoutItem* item = barra->takeAt(0)) {
        if (QWidget* w = item->widget())
            antes << w;
        delete item;
    }
    // A widget taken out of the layout remains a child of the bar and would stay painted at its
    // old place, so frames that are not added back are hidden. The cast also matches classes
    // derived from QFrame, such as QLabel.
    for (QWidget* w : antes)
        if (qobject_cast<QFrame*>(w) && w != divisor1_ && w != divisor2_ && w != pnlIniciar && w != pnlParar)
            w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{pnlIniciar, pnlParar, divisor1_, B_Sair, divisor2_, B_Localiza,
                                                      b_detalhe, b_imprime, b_grafico, B_Encerra, B_EncerrarOP})
        barra->addWidget(w);
    barra->addStretch(1);
}

void TCF_PesagemDesossa::retranslateUi()
{
    TF_Consult_Form5::retranslateUi();
    setWindowTitle(tr("Pesagem da Carcaça"));
    btnIniciar->setText(tr("I&niciar"));
    btnParar->setText(tr("&Parar"));
    B_Encerra->setText(tr("Encerrar Ordem"));
    B_EncerrarOP->setText(tr("Finalizar"));
    lblLinha->setText(tr("Linha"));
    lblData->setText(tr("Data"));
    lblProcesso->setText(tr("Processo"));
    lblTerminal->setText(tr("Terminal"));
    pnlFiltraSituacao->setTitle(tr("Situação"));
    chkProgramada->setText(tr("Programada"));
    chkIniciado->setText(tr("Ativa"));
    chkEncerrada->setText(tr("Desativada"));
    lblLegenda->setText(tr("Legenda:"));
    lblFinalizada->setText(tr("Finalizada"));
    lblIniciada->setText(tr("Iniciada"));
    lblProgramada->setText(tr("Programada"));
    // One name per band number used in the column list; only the middle band shows a heading.
    cxGrid1->setBandas({QString(), tr("Quantidade"), QString()});
    // Fourteen titles for fourteen columns, in the same order: index 7 is QUANTIDADE, titled
    // "Programada", and index 8 is PESADAS, titled "Realizada". SITUACAO needs no translation
    // because its column is hidden.
    const QStringList titulos{tr("O. P."),        tr("Procedência"), QStringLiteral("SITUACAO"),
                              tr("Descrição OP"), tr("Produto"),     tr("Descrição"),
                              tr("O. P."),        tr("Programada"),  tr("Realizada"),
                              tr("Und."),         tr("Data Abate"),  tr("Placa"),
                              tr("Situação"),     tr("Situação")};
    for (int c = 0; c < titulos.size(); ++c)
        cxGrid1->modelo()->setTitulo(c, titulos[c]);
}

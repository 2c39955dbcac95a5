/*
 * Shows the graphic packages and the layouts in use on two tabs, and opens a sending dialog for
 * the files of the checked packages. Both grids are views over lists held by Selecao, which the
 * show event fills. The same Selecao is handed to the sending dialog, so both windows work on one
 * selection. CarregarGRF is the entry point and prepares the layouts in use before the dialog
 * reads anything.
 */
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"

#include "labels/U_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels/U_PortaImpressao.h"
#include "labels/core/PacotesGrf.h"
#include "platform/Guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

// The view belongs to `pai`, but setModel does not take ownership of the model, so `lista` must
// live at least as long as the grid. The last column stretches to fill the remaining width.
QTableView* gradeGrf(QWidget* pai, const char* nome, ListaGrf* lista)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    g->setModel(lista);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    // Created before the grids, which need its lists as their models, and before retranslateUi,
    // which sets the headings on those lists.
    Selecao = new SelecaoGrf(this);
    // Tool bar from the left: Arquivos, Porta, Sair.
    layoutBarra()->removeWidget(B_Sair);
    btnConfirmar = criaBotao(QStringLiteral("btnConfirmar"));
    btnPorta = criaBotao(QStringLiteral("btnPorta"));
    layoutBarra()->insertWidget(layoutBarra()->indexOf(btnPorta) + 1, B_Sair);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsPacotes = new QWidget(PageControl1);
    tsPacotes->setObjectName(QStringLiteral("tsPacotes"));
    auto* lp = new QVBoxLayout(tsPacotes);
    grdPacotes = gradeGrf(tsPacotes, "grdPacotes", Selecao->Q_Grf);
    lp->addWidget(grdPacotes, 1);
    auto* botoes = new QHBoxLayout;
    auto botao = [this](const char* nome) {
        auto* b = new QToolButton(tsPacotes);
        b->setObjectName(QLatin1String(nome));
        b->setMinimumSize(90, 26);
        return b;
    };
    btnInverter = botao("btnInverter");
    btnDesmarcar = botao("btnDesmarcar");
    btnSelecionar = botao("btnSelecionar");
    for (QToolButton* b : {btnInverter, btnDesmarcar, btnSelecionar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    lp->addLayout(botoes);
    tsLayouts = new QWidget(PageControl1);
    tsLayouts->setObjectName(QStringLiteral("tsLayouts"));
    auto* ll = new QVBoxLayout(tsLayouts);
    grdLayouts = gradeGrf(tsLayouts, "grdLayouts", Selecao->Q_Layout);
    ll->addWidget(grdLayouts);
    // The tabs start without titles; retranslateUi names them by index 0 and 1, so changing this
    // order would swap the titles.
    PageControl1->addTab(tsPacotes, QString());
    PageControl1->addTab(tsLayouts, QString());
    layoutPrincipal()->addWidget(PageControl1, 1);
    resize(640, 480);

    connect(btnConfirmar, &QToolButton::clicked, this, [this] { guarded([this] { btnConfirmarClick(); }); });
    connect(btnPorta, &QToolButton::clicked, this, [this] { guarded([this] { btnPortaClick(); }); });
    connect(btnSelecionar, &QToolButton::clicked, this, [this] { Selecao->selecionarTodos(); });
    connect(btnDesmarcar, &QToolButton::clicked, this, [this] { Selecao->desmarcarTodos(); });
    connect(btnInverter, &QToolButton::clicked, this, [this] { Selecao->inverterSelecao(); });
    // Called with the class name because virtual dispatch in a constructor does not reach a
    // derived class. It must follow the creation of the buttons, tabs and lists that it writes to.
    TF_ImpressaoEtiquetaInternaGRF::retranslateUi();
}

void TF_ImpressaoEtiquetaInternaGRF::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Selecionar Pacotes GRF"));
    btnConfirmar->setText(tr("&Arquivos"));
    btnConfirmar->setToolTip(tr("Envia .GRF para a Impressora"));
    btnPorta->setText(tr("&Porta"));
    btnPorta->setToolTip(tr("Porta Impressora"));
    PageControl1->setTabText(0, tr("Pacotes"));
    PageControl1->setTabText(1, tr("Layouts Utilizados"));
    btnInverter->setText(tr("Inverter"));
    btnInverter->setToolTip(tr("Inverter Seleção"));
    btnDesmarcar->setText(tr("Nenhum"));
    btnDesmarcar->setToolTip(tr("Desmarcar Todos"));
    btnSelecionar->setText(tr("Todos"));
    btnSelecionar->setToolTip(tr("Selecionar Todos"));
    Selecao->Q_Grf->defineCabecalhos({tr("Código Pacote"), tr("Descrição Pacote")});
    Selecao->Q_Layout->defineCabecalhos({tr("Código"), tr("Descrição")});
}

void TF_ImpressaoEtiquetaInternaGRF::showEvent(QShowEvent* e)
{
    TF_Single_Form5::showEvent(e);
    guarded([this] {
        grdPacotes->setUpdatesEnabled(false);
        // The load comes before the steps below because they depend on its result: the row count
        // decides whether btnConfirmar is enabled, and the column widths are measured from the
        // loaded contents.
        Selecao->abrir();
        btnConfirmar->setEnabled(Selecao->Q_Grf->linhas() > 0);
        grdPacotes->setCurrentIndex(Selecao->Q_Grf->index(0, 0));
        grdPacotes->setUpdatesEnabled(true);
        grdPacotes->resizeColumnsToContents();
        grdLayouts->resizeColumnsToContents();
        PageControl1->setCurrentWidget(tsPacotes);
    });
}

void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick()
{
    QString porta;
    // The port is read on each click, so a change made through btnPorta counts from the next click
    // on. Without a port the method ends before any package file is opened.
    if (!PacotesGrf::lerPorta(&porta)) {
        QMessageBox::critical(this, windowTitle(), tr("A porta de impressão não foi selecionada!"));
        return;
    }
    const int arquivos = Selecao->abrirArquivos();
    grdPacotes->setCurrentIndex(Selecao->Q_Grf->index(0, 0));
    // Zero covers both cases named in the message: no package checked, or checked packages that
    // have no file.
    if (arquivos == 0) {
        QMessageBox::warning(this, windowTitle(), tr("É Necessário selecionar ao menos um pacote com arquivo!"));
        return;
    }
    // Lives on the stack and shares Selecao, which this dialog keeps alive until exec returns.
    // sPorta must be set before exec, since the sending dialog uses it when the user presses its
    // button.
    TF_ImpressaoEtiquetaInternaGRF_Enviar envio(Selecao, this);
    envio.sPorta = porta;
    envio.exec();
}

void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick()
{
    TF_PortaImpressao porta(this);
    // The result of exec can be ignored: the port dialog stores the port itself, and
    // btnConfirmarClick reads it from there.
    porta.exec();
}

void TF_ImpressaoEtiquetaInternaGRF::B_SairClick()
{
    Selecao->sair();
    close();
}

void CarregarGRF(QWidget* estacao, const QVariant& idOrdemProducao, const QVariant& idLayoutLinha)
{
    // Must run before the dialog is shown, because the show event opens the lists that depend on
    // the layouts in use. The call returns only when the user has closed the dialog.
    PacotesGrf::preencheLayoutsEmUso(idOrdemProducao, idLayoutLinha);
    TF_ImpressaoEtiquetaInternaGRF pacotes(estacao);
    pacotes.exec();
}

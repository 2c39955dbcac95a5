/*
 * Previews a report on screen, with page navigation, zoom and printing. Execute stores the report
 * and opens the window; showEvent then applies the zoom, which moves the focus to the page field,
 * and the first entry into that field starts the drawing through updatePreview and paintRequested.
 * Page movement by buttons, keys or typed number goes mostly through irParaPagina, which limits
 * the number and refreshes the field and status line. While the page field has the focus,
 * FormKeyDown hands the keys to teclaPagina. Printing uses a separate printer object but the same
 * report method as the preview.
 */
#include "framework/U_Preview.h"

#include "framework/NumEdit.h"
#include "framework/PintorRelatorio.h"
#include "platform/Guard.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QToolButton>

namespace
{

// The order must match the entries that retranslateUi puts in cbZoom, because the combo index is
// used as this value. Z10 to Z75 must also stay consecutive, as zoomEscolhido indexes its factor
// table with them.
enum Zoom { LarguraPagina, PaginaInteira, TamanhoNormal, Z10, Z25, Z50, Z75, Z100, Z150 };

} // namespace

TF_Preview::TF_Preview(QWidget* parent)
    : FormularioBase(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                 Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_Preview"));
    setKeyPreview(true);
    criaBarraFerramentas();
    B_Sair = criaBotao(QStringLiteral("B_Sair"));
    B_Imprime = criaBotao(QStringLiteral("B_Imprime"));
    adicionaDivisor();
    B_Primeira = criaBotao(QStringLiteral("B_Primeira"));
    B_Anterior = criaBotao(QStringLiteral("B_Anterior"));
    B_Proxima = criaBotao(QStringLiteral("B_Proxima"));
    B_Ultima = criaBotao(QStringLiteral("B_Ultima"));
    for (QToolButton* b : {B_Primeira, B_Anterior, B_Proxima, B_Ultima})
        b->setFixedWidth(34);
    adicionaDivisor();
    lblPaginacao = new QLabel(ToolBar1);
    lblPaginacao->setObjectName(QStringLiteral("lblPaginacao"));
    lblPaginacao->setContentsMargins(6, 0, 3, 0);
    // Inserting at count() - 1 puts each new widget before the layout's last item, which stays
    // last.
    layoutBarra()->insertWidget(layoutBarra()->count() - 1, lblPaginacao);
    NumEdit1 = new TNumEdit(ToolBar1);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setFixedWidth(60);
    layoutBarra()->insertWidget(layoutBarra()->count() - 1, NumEdit1);
    lblZoom = new QLabel(ToolBar1);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    lblZoom->setContentsMargins(8, 0, 3, 0);
    layoutBarra()->insertWidget(layoutBarra()->count() - 1, lblZoom);
    cbZoom = new QComboBox(ToolBar1);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    cbZoom->setMinimumContentsLength(16);
    layoutBarra()->insertWidget(layoutBarra()->count() - 1, cbZoom);

    // This printer only serves the viewer; imprimeDaPrevia makes its own at high resolution.
    impressora_ = new QPrinter(QPrinter::ScreenResolution);
    impressora_->setFullPage(true);
    ppViewer1 = new QPrintPreviewWidget(impressora_, this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setViewMode(QPrintPreviewWidget::SinglePageView);
    layoutPrincipal()->addWidget(ppViewer1, 1);
    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setContentsMargins(4, 2, 4, 2);
    layoutPrincipal()->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action goes into the menu and into the window itself, so its shortcut also works while
    // the menu is closed.
    auto acao = [this](const char* nome, const QKeySequence& tecla) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        PopupMenu1->addAction(a);
        addAction(a);
        return a;
    };
    Imprime1 = acao("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P));
    IrParaPagina1 = acao("IrParaPagina1", QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = acao("Zoom1", QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sair1 = acao("Sair1", QKeySequence(Qt::Key_Escape));

    // Connects any sender and signal to a body run inside guarded. The body is copied into the
    // connection, since the local lambdas are gone when the signal fires.
    auto liga = [this](auto* emissor, auto sinal, auto corpo) {
        connect(emissor, sinal, this, [this, corpo] { guarded([&] { corpo(); }); });
    };
    liga(B_Sair, &QToolButton::clicked, [this] { close(); });
    liga(Sair1, &QAction::triggered, [this] { close(); });
    liga(B_Imprime, &QToolButton::clicked, [this] { imprimeDaPrevia(); });
    liga(Imprime1, &QAction::triggered, [this] { imprimeDaPrevia(); });
    liga(IrParaPagina1, &QAction::triggered, [this] {
        NumEdit1->setFocus(Qt::ShortcutFocusReason);
        NumEdit1->selectAll();
    });
    liga(Zoom1, &QAction::triggered, [this] {
        cbZoom->setFocus(Qt::ShortcutFocusReason);
        cbZoom->showPopup();
    });
    liga(B_Primeira, &QToolButton::clicked, [this] { irParaPagina(1); });
    liga(B_Anterior, &QToolButton::clicked, [this] { irParaPagina(paginaAtual() - 1); });
    liga(B_Proxima, &QToolButton::clicked, [this] { irParaPagina(paginaAtual() + 1); });
    liga(B_Ultima, &QToolButton::clicked, [this] { irParaPagina(totalPaginas()); });
    // The activated signal comes from the user's choice only. Refilling the list in retranslateUi
    // or setting the index in showEvent therefore does not change the zoom by itself.
    connect(cbZoom, &QComboBox::activated, this, [this](int i) { guarded([&] { zoomEscolhido(i); }); });
    connect(ppViewer1, &QPrintPreviewWidget::previewChanged, this, [this] { guarded([this] { paginaMudou(); }); });
    // The viewer asks for its pages here, at each updatePreview; without a report nothing is
    // drawn.
    connect(ppViewer1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        guarded([&] {
            if (relatorio_)
                relatorio_->imprime(p);
        });
    });
    NumEdit1->installEventFilter(this);
    TF_Preview::retranslateUi();
}

TF_Preview::~TF_Preview()
{
    // The viewer works on the printer but does not own it, so it goes first. Left to the parent's
    // cleanup, it would outlive the printer.
    delete ppViewer1;
    delete impressora_;
}

void TF_Preview::retranslateUi()
{
    setWindowTitle(tr("Visualização"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_Primeira->setText(QStringLiteral("|<"));
    B_Primeira->setToolTip(tr("Primeira página"));
    B_Anterior->setText(QStringLiteral("<"));
    B_Anterior->setToolTip(tr("Página anterior"));
    B_Proxima->setText(QStringLiteral(">"));
    B_Proxima->setToolTip(tr("Próxima página"));
    B_Ultima->setText(QStringLiteral(">|"));
    B_Ultima->setToolTip(tr("Última página"));
    lblPaginacao->setText(tr("Paginação"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    lblZoom->setText(tr("Zoom"));
    // clear() loses the selection, so the index is kept and set again: 4 (25%) is 4 again in the
    // new language. On the first call the list is empty, the index is -1 and 0 is taken.
    const int atual = cbZoom->currentIndex();
    cbZoom->clear();
    cbZoom->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"), QStringLiteral("10%"),
                      QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                      QStringLiteral("150%")});
    cbZoom->setCurrentIndex(atual < 0 ? 0 : atual);
    Imprime1->setText(tr("Imprime"));
    IrParaPagina1->setText(tr("Ir para página ..."));
    Zoom1->setText(tr("Zoom"));
    Sair1->setText(tr("Sair"));
}

PintorRelatorio* TF_Preview::relatorio() const
{
    return relatorio_;
}

int TF_Preview::Execute(PintorRelatorio* report)
{
    // Only the pointer is kept and the destructor does not delete the report, so it must stay
    // alive as long as this window may draw or print it.
    relatorio_ = report;
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

void TF_Preview::showEvent(QShowEvent* e)
{
    FormularioBase::showEvent(e);
    // Must be reset before zoomEscolhido, whose focus change can start the drawing: eventFilter
    // draws only while this is false.
    Executed = false;
    cbZoom->setCurrentIndex(LarguraPagina);
    // Setting the index does not emit activated, so the zoom has to be applied by this call.
    zoomEscolhido(LarguraPagina);
}

int TF_Preview::paginaAtual() const
{
    return ppViewer1->currentPage();
}

int TF_Preview::totalPaginas() const
{
    return ppViewer1->pageCount();
}

void TF_Preview::irParaPagina(int pagina)
{
    if (totalPaginas() < 1)
        return;
    // The check above ensures a valid upper bound for the clamp. With 5 pages, 0 becomes 1 and 9
    // becomes 5, so callers can pass the current page plus or minus one unchecked.
    pagina = std::clamp(pagina, 1, totalPaginas());
    // The viewer scrolls to a page's top only when the page changes: the page the view is on is left and
    // entered again, so that its top is shown as well.
    if (pagina == paginaAtual() && totalPaginas() > 1)
        ppViewer1->setCurrentPage(pagina == 1 ? 2 : pagina - 1);
    ppViewer1->setCurrentPage(pagina);
    // A single page has no neighbour to leave to, so its top is reached by moving the viewer's
    // scroll bar directly.
    if (totalPaginas() == 1) {
        if (auto* vista = ppViewer1->findChild<QGraphicsView*>())
            vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->minimum());
    }
    paginaMudou();
}

void TF_Preview::paginaMudou()
{
    // While the field has the focus, the number in it may be half typed and is not overwritten;
    // the status line is updated in any case.
    if (!NumEdit1->hasFocus())
        NumEdit1->setValue(paginaAtual());
    L_Status->setText(Relatorio::TextoPagina(paginaAtual(), totalPaginas()));
}

void TF_Preview::zoomEscolhido(int indice)
{
    switch (indice) {
    case LarguraPagina:
        ppViewer1->fitToWidth();
        break;
    case PaginaInteira:
        ppViewer1->fitInView();
        break;
    case TamanhoNormal:
    // Normal size and 100% are the same zoom under two list entries.
    case Z100:
        ppViewer1->setZoomMode(QPrintPreviewWidget::CustomZoom);
        ppViewer1->setZoomFactor(1.0);
        break;
    default: {
        static const double fatores[] = {0.10, 0.25, 0.50, 0.75};
        ppViewer1->setZoomMode(QPrintPreviewWidget::CustomZoom);
        // The table covers Z10 to Z75 only: Z25 is 4 and Z10 is 3, so index 1 gives 0.25. Z150 has
        // to be handled apart, since Z100 lies between and would shift it past the end.
        ppViewer1->setZoomFactor(indice == Z150 ? 1.5 : fatores[indice - Z10]);
    }
    }
    // The focus returns to the page field so that the page keys work again after a zoom choice.
    if (isVisible())
        NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::rola(int passos)
{
    // The print preview widget offers no scrolling of its own, so its inner view is searched for;
    // if none is found, nothing is scrolled.
    auto* vista = ppViewer1->findChild<QGraphicsView*>();
    if (!vista)
        return;
    QScrollBar* b = vista->verticalScrollBar();
    // The scroll bar limits the value to its range, so a step past either end stops there.
    b->setValue(b->value() + passos * b->singleStep());
}

// Returns true for a key it has used up; false leaves the key to the normal handling, such as
// digits typed into the field.
bool TF_Preview::teclaPagina(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    auto* vista = ppViewer1->findChild<QGraphicsView*>();
    QScrollBar* barra = vista ? vista->verticalScrollBar() : nullptr;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An out-of-range number is limited by irParaPagina. Selecting the text lets the next
        // typed number replace it.
        irParaPagina(int(NumEdit1->Value()));
        NumEdit1->selectAll();
        return true;
    case Qt::Key_PageUp:
        if (barra && barra->value() > barra->minimum())
            rola(-10); // the pages stand one above the other: scrolling up runs into the previous page's end
        else
            irParaPagina(paginaAtual() - 1);
        return true;
    case Qt::Key_PageDown:
        // Scrolls ten single steps while there is room below; at the very end it asks for the next
        // page instead.
        if (barra && barra->value() < barra->maximum())
            rola(10);
        else
            irParaPagina(paginaAtual() + 1);
        return true;
    case Qt::Key_Home:
        irParaPagina(ctrl ? 1 : paginaAtual()); // the page's top, also when it is the page shown
        return true;
    case Qt::Key_End:
        if (ctrl) {
            irParaPagina(totalPaginas());
        } else if (barra) {
            // The bottom of the current page: the next page's top less one screen.
            if (paginaAtual() < totalPaginas()) {
                // Changing the page first makes the bar stand at the next page's top. With that
                // top at 1200 and a view 700 high, the bar goes to 500, so the current page's end
                // fills the screen.
                ppViewer1->setCurrentPage(paginaAtual() + 1);
                barra->setValue(barra->value() - vista->viewport()->height());
            } else {
                // The last page has no next one to measure from, but its bottom is the end of the
                // scroll range.
                barra->setValue(barra->maximum());
            }
        }
        return true;
    case Qt::Key_Up:
        rola(-1);
        return true;
    case Qt::Key_Down:
        rola(1);
        return true;
    default:
        return false;
    }
}

bool TF_Preview::FormKeyDown(QKeyEvent* e)
{
    // Arrows, Home, End and the page keys act on the preview only from the page field; with the
    // focus elsewhere the key goes to enterComoTab.
    if (focusWidget() == NumEdit1) {
        bool tratada = false;
        guarded([&] { tratada = teclaPagina(e); });
        return tratada;
    }
    return enterComoTab(e, true, false);
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1) {
        // The flag limits this to the first entry after each show; later returns to the field do
        // not draw the report again.
        if (event->type() == QEvent::FocusIn && !Executed) {
            Executed = true; // the viewer has the report once the page field is entered
            guarded([this] { ppViewer1->updatePreview(); });
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the field acts like Enter: the view goes to the page number it holds.
            guarded([this] { irParaPagina(int(NumEdit1->Value())); });
        }
    }
    // The event is only observed here and still goes on to the base class, so the field keeps its
    // normal focus behaviour.
    return FormularioBase::eventFilter(watched, event);
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenu1->popup(e->globalPos());
}

void TF_Preview::imprimeDaPrevia()
{
    if (!relatorio_)
        return;
    // A local printer keeps the choices made in the dialog away from the one the viewer draws on.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(relatorio_->documento().titulo);
    QPrintDialog dialogo(&impressora, this);
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange);
    // The page range needs an upper limit of at least 1, so an empty preview offers 1 to 1 rather
    // than 1 to 0.
    dialogo.setMinMax(1, std::max(1, totalPaginas()));
    if (dialogo.exec() == QDialog::Accepted)
        relatorio_->imprime(&impressora);
}

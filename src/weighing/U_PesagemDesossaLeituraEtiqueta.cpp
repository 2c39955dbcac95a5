/*
 * Shows the labels held by lista_ and takes labels typed by hand, keeping no copy of the rows or
 * counters outside its widgets. A typed label leaves edtCodBarManual on Enter or on loss of focus
 * and goes through entradaDigitada together with the station's reader function. When the list
 * signals mudou, mostraLista redraws the grid and the counters. OK and Cancel call confirmar and
 * cancelar on the list, then set a result code and hide the window.
 */
#include "weighing/U_PesagemDesossaLeituraEtiqueta.h"

#include "framework/U_Mensagem.h"
#include "platform/Guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

TF_PesagemDesossaLeituraEtiqueta::TF_PesagemDesossaLeituraEtiqueta(
    QWidget* owner, ListaEtiquetasLidas* lista, std::function<void(const QString&)> lerCodigoBarraAcumulado,
    std::function<EntradaEstacao()> entrada)
    : TFilter5(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      lista_(lista), ler_(std::move(lerCodigoBarraAcumulado)), entrada_(std::move(entrada))
{
    setObjectName(QStringLiteral("F_PesagemDesossaLeituraEtiqueta"));
    setModal(false);

    Panel_Etiqueta = new QFrame(this);
    Panel_Etiqueta->setObjectName(QStringLiteral("Panel_Etiqueta"));
    auto* pe = new QHBoxLayout(Panel_Etiqueta);
    lblEtiquetaManual = new QLabel(Panel_Etiqueta);
    edtCodBarManual = new QLineEdit(Panel_Etiqueta);
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    edtCodBarManual->setEnabled(false);
    edtCodBarManual->installEventFilter(this);
    // textEdited fires for typing but not for setText, so writing the upper-case text back does
    // not call this slot again. setText moves the cursor to the end, hence the saved position: a
    // letter typed as the second character of "ab12" leaves the cursor at 2, not at 4.
    connect(edtCodBarManual, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edtCodBarManual->cursorPosition();
        edtCodBarManual->setText(t.toUpper());
        edtCodBarManual->setCursorPosition(pos);
    });
    cbCodBarManual = new QCheckBox(Panel_Etiqueta);
    cbCodBarManual->setObjectName(QStringLiteral("cbCodBarManual"));
    connect(cbCodBarManual, &QCheckBox::toggled, this, [this](bool m) { guarded([this, m] { manualMudou(m); }); });
    pe->addWidget(lblEtiquetaManual);
    pe->addWidget(edtCodBarManual, 1);
    pe->addWidget(cbCodBarManual);
    layoutPrincipal()->addWidget(Panel_Etiqueta);

    grdEtq = new QTableWidget(0, 2, this);
    grdEtq->setObjectName(QStringLiteral("grdEtq"));
    grdEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEtq->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEtq->verticalHeader()->hide();
    grdEtq->horizontalHeader()->setStretchLastSection(true);
    grdEtq->setColumnWidth(0, 80);
    layoutPrincipal()->addWidget(grdEtq, 1);

    pnlResumo = new QFrame(this);
    pnlResumo->setObjectName(QStringLiteral("pnlResumo"));
    auto* pr = new QHBoxLayout(pnlResumo);
    QFont grande = font();
    grande.setPointSize(24);
    grande.setBold(true);
    auto numero = [&](const char* nome, const QColor& cor) {
        auto* l = new QLabel(QStringLiteral("000"), pnlResumo);
        l->setObjectName(QString::fromLatin1(nome));
        l->setFont(grande);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
        return l;
    };
    lblTituloGancheira = new QLabel(pnlResumo);
    lblGancheira = numero("lblGancheira", Qt::black);
    lblTituloLidas = new QLabel(pnlResumo);
    lblLidas = numero("lblLidas", Qt::black);
    lblTituloRestantes = new QLabel(pnlResumo);
    lblRestantes = numero("lblRestantes", Qt::red);
    for (QLabel* l : {lblTituloGancheira, lblGancheira, lblTituloLidas, lblLidas, lblTituloRestantes, lblRestantes})
        pr->addWidget(l);
    layoutPrincipal()->addWidget(pnlResumo);

    // Connected once the widgets exist, because mostraLista writes to the grid and the three
    // counters. The direct call at the end shows rows that were in the list before the window was
    // built.
    connect(lista_, &ListaEtiquetasLidas::mudou, this, [this] { mostraLista(); });
    resize(460, 420);
    TF_PesagemDesossaLeituraEtiqueta::retranslateUi();
    mostraLista();
}

void TF_PesagemDesossaLeituraEtiqueta::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Etiquetas Lidas"));
    lblEtiquetaManual->setText(tr("Etiqueta Manual"));
    cbCodBarManual->setText(tr("F12 - Manual "));
    grdEtq->setHorizontalHeaderLabels({tr("Ordem"), tr("Código de Barras")});
    lblTituloGancheira->setText(tr("Gancheira"));
    lblTituloLidas->setText(tr("Lidas"));
    lblTituloRestantes->setText(tr("Restantes"));
}

// Rebuilds the rows from the list instead of patching them. setRowCount drops surplus rows, and
// setItem takes ownership of the new item and deletes the one it replaces, so nothing is freed
// here by hand.
void TF_PesagemDesossaLeituraEtiqueta::mostraLista()
{
    const auto& linhas = lista_->linhas();
    grdEtq->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const EtiquetaLida& e = linhas[std::size_t(i)];
        auto* ordem = new QTableWidgetItem(QString::number(e.idEtiqueta));
        ordem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdEtq->setItem(i, 0, ordem);
        grdEtq->setItem(i, 1, new QTableWidgetItem(e.codbarEtiqueta));
    }
    lblGancheira->setText(ListaEtiquetasLidas::contador(lista_->qtdRegistros()));
    lblLidas->setText(ListaEtiquetasLidas::contador(lista_->lidas()));
    lblRestantes->setText(ListaEtiquetasLidas::contador(lista_->restantes()));
}

// processEvents can run other handlers, among them one that closes this window, so nothing of the
// object is touched after it.
void TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas()
{
    mostraLista();
    QApplication::processEvents();
}

void TF_PesagemDesossaLeituraEtiqueta::showEvent(QShowEvent* e)
{
    TFilter5::showEvent(e);
    // Pending events may close this window for good (its list freed): nothing more of it is touched then.
    const QPointer<TF_PesagemDesossaLeituraEtiqueta> vivo(this);
    QApplication::processEvents();
    if (!vivo)
        return;
    // Calling an empty std::function would throw, so without entrada_ the default settings are
    // used.
    const EntradaEstacao entrada = entrada_ ? entrada_() : EntradaEstacao{};
    if (entrada.manualForcado()) {
        cbCodBarManual->setChecked(true);
        cbCodBarManual->setEnabled(false);
        // setChecked emits toggled on a change of state, so a box that was already ticked would
        // not reach manualMudou. The direct call enables and focuses the field in that case too.
        manualMudou(true);
    } else {
        cbCodBarManual->setEnabled(true);
    }
}

// The field is enabled before setFocus because a disabled widget does not take the focus.
void TF_PesagemDesossaLeituraEtiqueta::manualMudou(bool marcado)
{
    edtCodBarManual->setEnabled(marcado);
    if (marcado)
        edtCodBarManual->setFocus();
    else
        edtCodBarManual->clear();
}

// Runs on Enter and again when the focus leaves. A label that was accepted is cleared from the
// field, so the later loss of focus does not send it a second time; with another outcome the text
// stays for the operator to correct.
void TF_PesagemDesossaLeituraEtiqueta::edtCodBarManualExit()
{
    const auto r = lista_->entradaDigitada(edtCodBarManual->text(), ler_);
    if (r != ListaEtiquetasLidas::Digitada::Aceita)
        return;
    edtCodBarManual->clear();
    const EntradaEstacao entrada = entrada_ ? entrada_() : EntradaEstacao{};
    // The window may have been hidden by the reading meanwhile: then the focus simply does not move.
    if (edtCodBarManual->isEnabled() && cbCodBarManual->isChecked() && entrada.leitorDigitado() && isVisible())
        edtCodBarManual->setFocus();
}

// F12 changes the check box and lets its toggled signal call manualMudou, so key and mouse take
// the same path.
bool TF_PesagemDesossaLeituraEtiqueta::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F12) {
        // Also while the box is locked: the operator can still switch typed entry.
        cbCodBarManual->setChecked(!cbCodBarManual->isChecked());
        return true;
    }
    return TFilter5::FormKeyDown(e);
}

// Enter is consumed here, which keeps it from the line edit and from the dialog's default button.
// FocusOut is passed on after the label was handled, since the line edit needs it for its own
// state.
bool TF_PesagemDesossaLeituraEtiqueta::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCodBarManual) {
        if (event->type() == QEvent::FocusOut)
            guarded([this] { edtCodBarManualExit(); });
        else if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                guarded([this] { edtCodBarManualExit(); });
                return true;
            }
        }
    }
    return TFilter5::eventFilter(watched, event);
}

// confirmar returns the reason for a refusal, or an empty text when the list is accepted. On a
// refusal the window stays open and its result code is left alone.
void TF_PesagemDesossaLeituraEtiqueta::SpeedButton2Click()
{
    const QString recusa = lista_->confirmar();
    if (!recusa.isEmpty()) {
        ExibeMensagem(recusa, 20);
        return;
    }
    // setResult with hide leaves the window alive and its result readable, and QDialog emits
    // neither accepted nor finished this way. Code that waits for those signals would not be told.
    setResult(QDialog::Accepted);
    hide();
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton1Click()
{
    limpaControleAtivo();
    lista_->cancelar();
    setResult(QDialog::Rejected);
    hide();
}

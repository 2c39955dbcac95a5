/*
 * Gives dialogs a shared tool bar, a first look at key presses and a reaction to language changes.
 * The constructor makes the main layout and installs the filter; eventFilter picks out the presses
 * aimed at this window's focused widget and passes them to FormKeyDown, whose true result keeps
 * them from that widget. enterComoTab is a helper for such key handling and is not called from
 * here. The tool bar is optional, but criaBarraFerramentas must run before criaBotao and
 * adicionaDivisor, which use the ToolBar1 and barra_ it creates.
 */
#include "framework/FormularioBase.h"

#include "platform/Formato.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

FormularioBase::FormularioBase(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The module's language, not the host's locale, for the controls' own numbers and calendars.
    setLocale(LocaleAtual());
    // Key preview needs the key before the focused control: one application-wide filter, narrowed to this window.
    qApp->installEventFilter(this);
}

void FormularioBase::criaBarraFerramentas()
{
    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette pal = Panel_ToolBar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(pal);
    auto* v = new QVBoxLayout(Panel_ToolBar);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(2);
    ToolBar1 = new QWidget(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    barra_ = new QHBoxLayout(ToolBar1);
    barra_->setContentsMargins(2, 2, 2, 2);
    barra_->setSpacing(1);
    // The stretch has to stay the last item: it pushes the buttons to the left, and the insertions
    // below count on it.
    barra_->addStretch(1);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    v->addWidget(Panel_TopToolBar);
    v->addWidget(ToolBar1);
    v->addWidget(Bevel_Panel);
    // Index 0 keeps the bar on top even when a derived window has already added its content.
    layout_->insertWidget(0, Panel_ToolBar);
}

QToolButton* FormularioBase::criaBotao(const QString& nome)
{
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(nome);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFixedSize(70, 26);
    b->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus from the field being edited
    b->setAutoRaise(true);
    // Goes in just before the stretch: with two buttons and the stretch, count() is 3, so the new
    // button takes index 2.
    barra_->insertWidget(barra_->count() - 1, b);
    return b;
}

QFrame* FormularioBase::adicionaDivisor()
{
    auto* d = new QFrame(ToolBar1);
    d->setFrameShape(QFrame::VLine);
    d->setFrameShadow(QFrame::Sunken);
    barra_->insertWidget(barra_->count() - 1, d);
    return d;
}

QWidget* FormularioBase::limpaControleAtivo()
{
    QWidget* f = focusWidget();
    // focusWidget() also remembers a child while the window is inactive, so only a control that
    // really holds the focus is cleared. The pointer is returned either way and can be null.
    if (f && f->hasFocus())
        f->clearFocus();
    return f;
}

bool FormularioBase::FormKeyDown(QKeyEvent*)
{
    return false;
}

bool FormularioBase::enterComoTab(QKeyEvent* e, bool memoRecebeEnter, bool editorGradeRecebeEnter)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    QWidget* f = focusWidget();
    if (!f)
        return false;
    if (auto* grade = qobject_cast<QAbstractItemView*>(f)) {
        QAbstractItemModel* m = grade->model();
        const int n = m ? m->columnCount(grade->rootIndex()) : 0;
        if (n > 0) {
            const QModelIndex atual = grade->currentIndex();
            const int linha = atual.isValid() ? atual.row() : 0;
            int coluna = atual.isValid() ? atual.column() : -1;
            auto* tabela = qobject_cast<QTableView*>(grade);
            for (int passo = 0; passo < n; ++passo) {
                // Steps to the next visible column of a table and wraps: from column 3 of 4 it
                // goes to 0, or to 1 if 0 is hidden. With no current cell it starts from -1 and so
                // reaches 0. The loop's limit of n steps ends it when all the columns are hidden.
                coluna = (coluna + 1) % n;
                if (!tabela || !tabela->isColumnHidden(coluna))
                    break;
            }
            // An empty grid has no row 0 to move to.
            if (linha < m->rowCount(grade->rootIndex()))
                grade->setCurrentIndex(m->index(linha, coluna, grade->rootIndex()));
        }
        // The key counts as not swallowed, even though the current cell has moved.
        return false;
    }
    if (memoRecebeEnter && (qobject_cast<QPlainTextEdit*>(f) || qobject_cast<QTextEdit*>(f)))
        return false;
    if (editorGradeRecebeEnter) {
        // A cell editor is a descendant of its grid, so the search climbs from the focused control
        // up to this window.
        for (QWidget* p = f->parentWidget(); p && p != this; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p))
                return false;
    }
    focusNextChild();
    return true;
}

void FormularioBase::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange) {
        setLocale(LocaleAtual());
        retranslateUi();
    }
    QDialog::changeEvent(e);
}

void FormularioBase::keyPressEvent(QKeyEvent* e)
{
    // Esc closes only through a window's own "Sair" item, and Enter never presses a default button: both keys
    // belong to the window's key handling.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Accepting the event also stops it from travelling on to a parent widget.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FormularioBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && keyPreview_ && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // A key that a widget ignores is offered to its parents, and the application filter sees
        // each of those deliveries. Comparing with the single target keeps FormKeyDown to one call
        // per press.
        QWidget* alvo = focusWidget() ? focusWidget() : this;
        if (w == alvo && w->window() == this && isVisible())
            return FormKeyDown(static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

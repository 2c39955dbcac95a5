/*
 * Measures the text of a laid-out window with font metrics and compares it with the room the style
 * leaves, so a cut caption or cell becomes a test failure. confereNasTelas is the entry point: for
 * each size in kTelas it calls ajusta to resize the window and then cortados to list the texts
 * that do not fit. That order matters, because cortados reads the live geometry of the widgets. A
 * failed check returns from confereNasTelas alone, so the calling test function goes on with its
 * next statement.
 */
#pragma once
// Whether a window fits the plant's terminals (1024x768 and 1280x1024) with every text whole: captions, labels,
// edits, combo boxes, group titles and grid headers and cells.
#include "framework/NumEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QTableView>
#include <QtTest>

namespace Disposicao
{

// Parks "&&" as a control character so that removing the single mnemonic marks cannot take it too:
// "A && &B" becomes "A \x01 &B", then "A \x01 B", then "A & B".
inline QString semAtalho(QString t)
{
    t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

// Lines are painted one under the other, so the widest one decides the width; an empty text gives
// 0.
inline int maiorLinha(const QFontMetrics& fm, const QString& t)
{
    int r = 0;
    for (const QString& l : t.split(u'\n'))
        r = qMax(r, fm.horizontalAdvance(l));
    return r;
}

// Falls back to the class name so that an unnamed widget can still be recognized in the failure
// text.
inline QString nome(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Every visible text of `janela` that does not fit the room its widget gives it.
inline QStringList cortados(QWidget* janela)
{
    QStringList r;
    // An exact fit passes: 120 px needed in 120 is fine, 121 in 120 is recorded.
    auto falta = [&r](const QWidget* w, const QString& texto, int precisa, int tem) {
        if (precisa > tem)
            r << QStringLiteral("%1 \"%2\": %3 px in %4").arg(nome(w), texto).arg(precisa).arg(tem);
    };
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        // Visibility is taken relative to the window, so widgets on a hidden page or panel are
        // skipped, as are those given no width.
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
            // Room for buttons of other kinds, such as tool buttons; the three kinds below ask the
            // style instead, which also sets aside the check or radio indicator.
            int tem = b->contentsRect().width() - 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            if (qobject_cast<QCheckBox*>(b))
                tem = s->subElementRect(QStyle::SE_CheckBoxContents, &o, b).width();
            else if (qobject_cast<QRadioButton*>(b))
                tem = s->subElementRect(QStyle::SE_RadioButtonContents, &o, b).width();
            else if (qobject_cast<QPushButton*>(b))
                tem = s->subElementRect(QStyle::SE_PushButtonContents, &o, b).width();
            falta(b, t, fm.horizontalAdvance(t), tem);
            // The size hint also counts what the text width leaves out, such as an icon and
            // padding, so one button can be reported twice.
            falta(b, t + QStringLiteral(" (size hint)"), b->sizeHint().width(), b->width());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty())
                continue;
            // A label's margin() is not part of contentsRect(), so it is taken off separately on
            // each side.
            const QRect c = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            // A wrapped label breaks its lines to the width it has, so a lack of room shows in its
            // height.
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
            // With a 100 px contents rectangle and text margins of 3 and 3, this leaves 90.
            const int tem = s->subElementRect(QStyle::SE_LineEditContents, &o, e).width() - m.left() - m.right() - 4;
            auto* n = qobject_cast<TNumEdit*>(e);
            // A numeric edit without focus is measured by its painted text, which can differ from
            // text().
            const QString t = n && !n->hasFocus() ? n->textoPintado() : e->text();
            falta(e, t, fm.horizontalAdvance(t), tem);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->currentText().isEmpty())
                continue;
            QStyleOptionComboBox o;
            o.initFrom(c);
            o.editable = c->isEditable();
            // The edit field leaves out the drop-down arrow. The current text alone is measured,
            // not the other items of the list.
            const int tem = s->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width() - 2;
            falta(c, c->currentText(), fm.horizontalAdvance(c->currentText()), tem);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            falta(g, g->title(), fm.horizontalAdvance(semAtalho(g->title())), g->width() - 16);
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            // A table view also owns a vertical header, which a child search could return; other
            // views are searched, and those without a header are skipped.
            auto* h = qobject_cast<QTableView*>(v) ? static_cast<QTableView*>(v)->horizontalHeader()
                                                   : v->findChild<QHeaderView*>();
            QAbstractItemModel* m = v->model();
            if (!h || !m)
                continue;
            // Both sides of a cell: a focus margin of 2 gives 6 px.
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
                    // At most the first 50 rows are read, which bounds the time on a long grid.
                    const QString t = m->index(linha, col).data().toString();
                    falta(v, t, fm.horizontalAdvance(t) + margem, h->sectionSize(col));
                }
            }
        }
    }
    return r;
}

// The size a maximized window gets on a terminal of that screen (title and task bars take their share).
inline QSize areaUtil(const QSize& tela)
{
    // 1024x768 becomes 1024x728, and 1280x1024 becomes 1280x984.
    return {tela.width(), tela.height() - 40};
}

inline bool ajusta(QWidget* janela, const QSize& tela)
{
    janela->setWindowState(Qt::WindowNoState);
    // The platform may apply the state change late and restore the old geometry over the new size: resize until
    // the size holds (a minimum size the window cannot go below is what the check below catches).
    const QSize alvo = areaUtil(tela);
    (void)QTest::qWaitFor(
        [&] {
            janela->resize(alvo);
            QApplication::processEvents();
            // The expected size is clamped to the window's limits: with a minimum of 1100x700 the
            // wait ends at 1100x728, and the final comparison then returns false because 1100
            // exceeds 1024.
            return janela->size() == alvo.expandedTo(janela->minimumSize()).boundedTo(janela->maximumSize());
        },
        3000);
    return janela->width() <= areaUtil(tela).width() && janela->height() <= areaUtil(tela).height();
}

inline const QList<QSize> kTelas{{1024, 768}, {1280, 1024}};

// The window fits each terminal's screen with every text whole.
inline void confereNasTelas(QWidget* janela, const QString& estado)
{
    for (const QSize& tela : kTelas) {
        QVERIFY2(ajusta(janela, tela), qPrintable(QStringLiteral("%1 %2: %3x%4 on a %5x%6 screen")
                                                      .arg(nome(janela), estado)
                                                      .arg(janela->width())
                                                      .arg(janela->height())
                                                      .arg(tela.width())
                                                      .arg(tela.height())));
        // All cut texts of one screen go into a single message, so one run shows the whole list
        // for that size.
        const QStringList falhas = cortados(janela);
        QVERIFY2(falhas.isEmpty(), qPrintable(estado + u'\n' + falhas.join(u'\n')));
    }
}

} // namespace Disposicao

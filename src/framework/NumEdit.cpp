/*
 * Turns a line edit into a number field with fixed decimals whose only store is its text: Value
 * parses the text and setValue rewrites it through formataFixo, so a number is kept only to the
 * decimals shown. keyPressEvent filters what is typed, gaining the focus normalises the text, and
 * losing it checks the range. Without the focus, paintEvent draws textoPintado instead, so the
 * thousands separators are not written into the text that Value parses.
 */
#include "framework/NumEdit.h"

#include "framework/Sons.h"
#include "platform/Formato.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(formataFixo(0));
}

QChar TNumEdit::separador() const
{
    return SeparadoresAtuais().decimal;
}

// Keeps the digits and the first separator and drops the rest; a minus counts only as the first
// character. With a comma as separator, "-1.234,50" becomes "1234.50" and gives -1234.5. Text
// without digits gives 0.
double TNumEdit::textoParaNumero(const QString& texto, QChar separadorDecimal)
{
    QString limpo;
    bool temSeparador = false;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            limpo += c;
        } else if (c == separadorDecimal && !temSeparador) {
            temSeparador = true;
            limpo += u'.';
        }
    }
    if (limpo.isEmpty() || limpo == QStringLiteral("."))
        return 0;
    const double v = limpo.toDouble();
    return texto.startsWith(u'-') ? -v : v;
}

double TNumEdit::Value() const
{
    // A control still showing its own name was never given a value.
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return textoParaNumero(text(), separador());
}

QString TNumEdit::formataFixo(double v) const
{
    QString s = QString::number(v, 'f', decimals_);
    // Rounding can leave a signed zero: -0.001 with two decimals gives "-0.00", which becomes
    // "0.00". The test parses with a point, so it must come before the separator is replaced.
    if (s.startsWith(u'-') && textoParaNumero(s, u'.') == 0)
        s.remove(0, 1);
    s.replace(u'.', separador());
    return s;
}

void TNumEdit::setValue(double v)
{
    setText(formataFixo(v));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int d)
{
    // The value makes a round trip through the text, so dropped digits do not return: 1.234 cut to
    // no decimals and set back to three reads 1.000.
    const double v = Value();
    decimals_ = qBound(0, d, 255);
    setValue(v);
}

void TNumEdit::bipe()
{
    tocadorSom().bipe();
}

bool TNumEdit::foraDaFaixa() const
{
    if (MinValue == 0 && MaxValue == 0)
        return false;
    const double v = Value();
    // Once either limit is set both apply: with MinValue 5 and MaxValue left at 0, no value
    // passes.
    return v > MaxValue || v < MinValue;
}

void TNumEdit::focusInEvent(QFocusEvent* e)
{
    // Gives typed or pasted text its fixed decimals again before editing starts, so "7" becomes 7
    // with two zeros by default.
    setText(formataFixo(Value()));
    QLineEdit::focusInEvent(e);
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Only a move inside the window is an exit; switching windows or opening a pop-up is not.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    if (!foraDaFaixa())
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
        emit OnOutOfRange(this);
    else
        bipe();
    // The focus cannot be refused while it moves, so it is taken back as soon as the move is over.
    QTimer::singleShot(0, this, [this] {
        // A receiver of OnOutOfRange may have hidden or disabled the control in the meantime; the
        // focus then stays where it went.
        if (isEnabled() && isVisible()) {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        }
    });
}

void TNumEdit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    const Qt::KeyboardModifiers mods = e->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        // Of the control keys that type a character only the clipboard's copy, paste and cut get through;
        // Ctrl with a navigation key (arrows, Home, Delete) keeps its usual meaning.
        const int k = e->key();
        const bool digita = (k >= Qt::Key_Space && k <= Qt::Key_AsciiTilde) || k == Qt::Key_Backspace;
        if (!digita || k == Qt::Key_C || k == Qt::Key_V || k == Qt::Key_X)
            QLineEdit::keyPressEvent(e);
        else
            bipe();
        return;
    }
    const bool controle = mods & (Qt::AltModifier | Qt::MetaModifier);
    if (controle || t.isEmpty() || !t.at(0).isPrint()) {
        // Navigation, backspace, delete and the clipboard keys keep their usual meaning.
        QLineEdit::keyPressEvent(e);
        return;
    }
    QChar c = t.at(0);
    const QChar sep = separador();
    if (c == u',' || c == u'.')
        c = sep;
    if (!c.isDigit() && c != u'-' && c != sep) {
        bipe();
        return;
    }
    const QString atual = text();
    int pos = cursorPosition();
    const bool tudoSelecionado = hasSelectedText() && selectedText() == atual;
    // A digit typed before the minus would give "5-12", where the sign no longer comes first and
    // is lost in parsing.
    if (pos == 0 && atual.startsWith(u'-') && !hasSelectedText() && c != u'-') {
        bipe();
        return;
    }
    if (c == sep && decimals_ == 0) {
        bipe();
        return;
    }
    // The minus toggles the sign wherever the cursor is, and the cursor keeps its place among the
    // digits: at 2 in "12" it moves to 3 in "-12". A zero stays as it is. With everything
    // selected, the minus is inserted below and starts a new number.
    if (c == u'-' && !tudoSelecionado) {
        const double v = Value();
        if (v > 0) {
            setText(u'-' + atual);
            setCursorPosition(pos + 1);
        } else if (v < 0 && atual.startsWith(u'-')) {
            setText(atual.mid(1));
            setCursorPosition(qMax(0, pos - 1));
        }
        return;
    }
    if (c == sep) {
        const int existente = atual.indexOf(sep);
        if (existente >= 0 && !tudoSelecionado) {
            // A second separator is not typed; the cursor jumps to the decimals instead.
            setCursorPosition(existente + 1);
            return;
        }
        // Digits behind the new separator become decimals, so the surplus is cut first: with two
        // decimals and the cursor at 2, "12345" is cut to "1234" and ends as 12 with decimals 34.
        if (!hasSelectedText() && atual.size() - pos > decimals_) {
            setText(atual.left(pos + decimals_));
            setCursorPosition(pos);
        }
        insert(QString(c));
        return;
    }
    // Digits: in the decimal part the number of decimals stays fixed.
    const int existente = atual.indexOf(sep);
    if (existente >= 0 && pos > existente && !hasSelectedText() && atual.size() - existente - 1 >= decimals_) {
        if (pos >= atual.size()) {
            bipe();
            return;
        }
        // Room is made by dropping the last decimal: typing 9 right after the separator of "1,25"
        // leaves "1,2" and then gives "1,92". At the end of the text there is nothing to push out,
        // hence the beep above.
        setText(atual.left(atual.size() - 1));
        setCursorPosition(pos);
    }
    insert(QString(c));
}

QString TNumEdit::textoPintado() const
{
    if (!showSeparator_)
        return formataFixo(Value());
    return FormataMascara(QStringLiteral("#,##0") + (decimals_ > 0 ? u'.' + QString(decimals_, u'0') : QString()),
                          Value());
}

void TNumEdit::paintEvent(QPaintEvent* e)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    // Frame and text are drawn by hand, because the base class would paint the plain text().
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    r = r.marginsRemoved(textMargins());
    r.adjust(2, 0, -2, 0);
    const QString s = textoPintado();
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : QColor(Qt::gray));
    p.drawText(r, int(alignment()), s);
}

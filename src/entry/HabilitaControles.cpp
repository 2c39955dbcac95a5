#include "entry/HabilitaControles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

void HabilitaControles(QWidget* container, bool habilitar)
{
    if (!container)
        return;
    const auto filhos = container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : filhos) {
        // Inner widgets of composite controls (a spin box's line edit, a view's viewport) belong to their owner.
        const bool composto = qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                              qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) ||
                              qobject_cast<QPlainTextEdit*>(w);
        if (!composto && !w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(w, habilitar);
        // Only a plain edit box turns read-only; edits of their own kind (numeric, masked) are disabled.
        if (w->metaObject() == &QLineEdit::staticMetaObject) {
            static_cast<QLineEdit*>(w)->setReadOnly(!habilitar);
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
                   qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                   (qobject_cast<QGroupBox*>(w) && w->findChild<QRadioButton*>()) || qobject_cast<QComboBox*>(w) ||
                   qobject_cast<QAbstractItemView*>(w)) {
            // a group box counts as a radio group only when it holds radio buttons; plain panels stay as they are
            w->setEnabled(habilitar);
        }
    }
}

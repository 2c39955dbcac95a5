/*
 * Shows a panel's caption through a child label that is fitted to the contents rectangle on each
 * resize and caption change, and that follows the panel's font.
 */
#include "framework/Painel.h"

#include <QEvent>
#include <QLabel>

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    legenda_ = new QLabel(this);
    legenda_->setObjectName(QStringLiteral("caption"));
    legenda_->setAlignment(Qt::AlignCenter);
    legenda_->setWordWrap(true);
    // Clicks on the caption reach the panel itself.
    legenda_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString TPanel::caption() const
{
    return legenda_->text();
}

void TPanel::setCaption(const QString& texto)
{
    legenda_->setText(texto);
    legenda_->setGeometry(contentsRect());
    // Keeps the caption behind other controls placed on the panel.
    legenda_->lower();
}

void TPanel::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        legenda_->setFont(font());
    QFrame::changeEvent(e);
}

void TPanel::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    legenda_->setGeometry(contentsRect());
}

QFont FontePixels(const QFont& base, int pixels, bool negrito)
{
    QFont f = base;
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

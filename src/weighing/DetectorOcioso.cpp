/*
 * Runs an idle countdown that operator activity cancels and the event loop's next wait restarts.
 * The application-wide filter sees events before their receivers do and stops the timer on
 * activity, while the dispatcher's aboutToBlock signal arms it.
 */
#include "weighing/DetectorOcioso.h"

#include "weighing/core/ControleParada.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

DetectorOcioso::DetectorOcioso(QObject* parent) : QObject(parent), TimerOcioso(new QTimer(this))
{
    TimerOcioso->setObjectName(QStringLiteral("TimerOcioso"));
    TimerOcioso->setSingleShot(true);
    // The timer is single-shot, but the wait after a timeout arms it again, so ocioso repeats
    // every interval while nobody acts.
    connect(TimerOcioso, &QTimer::timeout, this, &DetectorOcioso::ocioso);
}

DetectorOcioso::~DetectorOcioso()
{
    remove();
}

void DetectorOcioso::instala()
{
    if (instalado_)
        return;
    instalado_ = true;
    QCoreApplication::instance()->installEventFilter(this);
    if (auto* d = QAbstractEventDispatcher::instance(thread()))
        bloqueio_ = connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &DetectorOcioso::aoFicarOcioso);
}

void DetectorOcioso::remove()
{
    if (!instalado_)
        return;
    instalado_ = false;
    // The application object may already be gone when the destructor gets here.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    disconnect(bloqueio_);
    TimerOcioso->stop();
}

void DetectorOcioso::atividade()
{
    TimerOcioso->stop();
}

void DetectorOcioso::aoFicarOcioso()
{
    // Without the isActive test, every wake-up for unrelated events would restart the countdown.
    if (instalado_ && !TimerOcioso->isActive())
        TimerOcioso->start();
}

bool DetectorOcioso::ehAtividade(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
        return true;
    case QEvent::MouseButtonPress: {
        const auto b = static_cast<const QMouseEvent*>(e)->button();
        return b == Qt::LeftButton || b == Qt::RightButton;
    }
    default:
        return e->type() == EventoAtividadeOperador;
    }
}

bool DetectorOcioso::eventFilter(QObject* watched, QEvent* event)
{
    if (ehAtividade(event))
        atividade();
    // The base returns false, so activity still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

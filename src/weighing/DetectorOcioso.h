#pragma once
// Operator idle detection over the application's events. UI thread only.
#include <QObject>

class QEvent;
class QTimer;

// Watches the application's events once installed: a key press, a left or right mouse-button press or the
// operator-activity event disarm TimerOcioso; each time the application becomes idle the timer is armed again
// unless it is already running. Mouse moves and timer events never count. The filter is added beside any others.
class DetectorOcioso : public QObject
{
    Q_OBJECT
public:
    explicit DetectorOcioso(QObject* parent = nullptr);
    ~DetectorOcioso() override;

    QTimer* TimerOcioso;

    void instala();
    void remove();
    bool instalado() const { return instalado_; }
    // Activity seen or declared: the timer stops until the next idle moment.
    void atividade();

    static bool ehAtividade(const QEvent* e);

signals:
    // No activity for the timer's interval; the timer is stopped.
    void ocioso();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aoFicarOcioso();
    bool instalado_ = false;
    QMetaObject::Connection bloqueio_;
};

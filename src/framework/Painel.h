#pragma once
// A panel that shows its caption centred over its client area (the message windows put their text there).
#include <QFrame>

class QLabel;

class TPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    QString caption() const;
    void setCaption(const QString& texto);
    QLabel* captionLabel() const { return legenda_; }

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* legenda_;
};

// Modal results as the module's callers compare them.
namespace ResultadoModal
{
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
} // namespace ResultadoModal

// Font with a size in pixels and bold weight.
QFont FontePixels(const QFont& base, int pixels, bool negrito = true);

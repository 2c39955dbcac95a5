#pragma once
// Numeric edit: fixed decimals, the locale's decimal separator for "," and ".", "-" toggles the sign, a range
// that refuses to let the focus go, and the value painted with thousands separators while not focused.
#include <QLineEdit>

class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double MinValue MEMBER MinValue)
    Q_PROPERTY(double MaxValue MEMBER MaxValue)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const;
    void setValue(double v);
    int Decimals() const { return decimals_; }
    void setDecimals(int d);
    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignmentValue(Qt::Alignment a)
    {
        setAlignment(a);
        update();
    }
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool s)
    {
        showSeparator_ = s;
        update();
    }

    // Both 0: no range.
    double MinValue = 0;
    double MaxValue = 0;

    // The text painted while the control is not focused.
    QString textoPintado() const;

    // Number read from a text the way the control reads its own (exposed for tests and callers that parse).
    static double textoParaNumero(const QString& texto, QChar separadorDecimal);

signals:
    // Fired when the focus tries to leave with a value outside [MinValue, MaxValue]; without a receiver the
    // control beeps.
    void OnOutOfRange(TNumEdit* Sender);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QChar separador() const;
    QString formataFixo(double v) const;
    bool foraDaFaixa() const;
    void bipe();
    int decimals_ = 2;
    bool showSeparator_ = true;
};

#pragma once
// The return screen's own printer-port dialog ("Impressora"), created hidden: its port is kept per screen in
// PORTIMPRESSORA.INI of the working folder. The screen's labels go to the station's port, not to this one.
#include "framework/C_Global_Form5.h"

class QComboBox;
class QGroupBox;

class TF_QuarteioImpressora : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_QuarteioImpressora(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QComboBox* cmbPortaImpressora;

    // The port of `secao` in PORTIMPRESSORA.INI, or the combo's first item.
    void lerPorta(const QString& secao);
    // Writes the combo's port under `secao`; every other line of the file stays as it was.
    void gravarPorta(const QString& secao);

protected:
    void retranslateUi() override;
};

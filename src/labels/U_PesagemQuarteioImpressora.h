#pragma once
// The station's printer-port dialog ("Impressora"): one editable port list. The station creates it, owns it and
// shows it from "&Impressora"; its text is the port the station's labels go to. The port is kept in PORT.INI of
// the working folder under the dialog's name. UI thread only.
#include "framework/C_Global_Form5.h"

#include <QStringList>

class QComboBox;
class QGroupBox;
class QToolButton;

class TF_PesagemQuarteioImpressora : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_PesagemQuarteioImpressora(QWidget* parent = nullptr);
    ~TF_PesagemQuarteioImpressora() override;

    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;
    QToolButton* B_Sair;
    QToolButton* B_Visualizar; // preview of the station's last label (or of the port's file)

    // The chosen port.
    QString porta() const;
    // What the station does each time it is shown: item 0, then the port of PORTIMPRESSORA.INI for `secao`.
    void portaDaTela(const QString& secao);
    // Opens the label preview: the last label the station printed, else the file the chosen port writes to.
    void visualizar();
    // Closing keeps the port in PORT.INI.
    void done(int r) override;

protected:
    void retranslateUi() override;
};

// The ports the printer-port dialogs offer; any other may be typed.
QStringList portasImpressora();

// The dialog the station created (the raw-material return screen reads it too); null when there is none.
extern TF_PesagemQuarteioImpressora* F_PesagemQuarteioImpressora;

#pragma once
// Set-up of a serial line: device, speed, data bits, stop bits, parity and flow control. The caller applies what
// was chosen (or what it had, after Cancel). UI thread only.
#include "devices/Rotinas.h"

#include <QDialog>

class QComboBox;

class DialogoPortaSerial : public QDialog
{
    Q_OBJECT
public:
    explicit DialogoPortaSerial(const ConfiguracaoPorta& atual, QWidget* parent = nullptr);

    ConfiguracaoPorta configuracao() const;

    QComboBox* cmbPorta;
    QComboBox* cmbVelocidade;
    QComboBox* cmbBitsDados;
    QComboBox* cmbBitsParada;
    QComboBox* cmbParidade;
    QComboBox* cmbControleFluxo;

private:
    ConfiguracaoPorta atual_;
};

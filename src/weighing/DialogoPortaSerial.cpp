/*
 * Fills a form from a serial line's settings and turns the selections back into settings. The
 * constructor lists the choices and selects the current ones; configuracao() reads the controls at
 * the moment of the call, whatever the dialog's result, so the caller must check for acceptance
 * first. Each list except the port's carries the numeric setting as item data, which keeps the
 * values independent of the translated captions.
 */
#include "weighing/DialogoPortaSerial.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace
{

QComboBox* combo(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

void seleciona(QComboBox* c, int valor)
{
    // findData gives -1 for a value that is not listed, and the list then stays on its first
    // entry.
    const int i = c->findData(valor);
    if (i >= 0)
        c->setCurrentIndex(i);
}

} // namespace

DialogoPortaSerial::DialogoPortaSerial(const ConfiguracaoPorta& atual, QWidget* parent) : QDialog(parent), atual_(atual)
{
    setObjectName(QStringLiteral("DialogoPortaSerial"));
    setWindowTitle(tr("Configuração da Porta Serial"));
    auto* form = new QFormLayout(this);

    cmbPorta = combo(this, "cmbPorta");
    cmbPorta->setEditable(true);
    QStringList portas;
    // COM1 to COM8 are offered even when absent, so a line can be set up before its device is
    // connected. Detected ports are added without duplicates, and a configured port found in
    // neither set, such as an unplugged COM12, goes first.
    for (int n = 1; n <= 8; ++n)
        portas << QStringLiteral("COM%1").arg(n);
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        if (!portas.contains(p.portName()))
            portas << p.portName();
    if (!atual.porta.isEmpty() && !portas.contains(atual.porta))
        portas.prepend(atual.porta);
    cmbPorta->addItems(portas);
    // The list is editable, so this sets the text itself; an empty port name leaves the field
    // blank instead of showing the first entry.
    cmbPorta->setCurrentText(atual.porta);

    cmbVelocidade = combo(this, "cmbVelocidade");
    for (int v : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        cmbVelocidade->addItem(QString::number(v), v);
    seleciona(cmbVelocidade, atual.baudRate);

    cmbBitsDados = combo(this, "cmbBitsDados");
    for (int b : {5, 6, 7, 8})
        cmbBitsDados->addItem(QString::number(b), b);
    seleciona(cmbBitsDados, atual.dataBits);

    cmbBitsParada = combo(this, "cmbBitsParada");
    cmbBitsParada->addItem(QStringLiteral("1"), int(QSerialPort::OneStop));
    // The data is the enum's value, not the caption or position: 1.5 stop bits is stored as 3 and
    // 2 stop bits as 2.
    cmbBitsParada->addItem(QStringLiteral("1.5"), int(QSerialPort::OneAndHalfStop));
    cmbBitsParada->addItem(QStringLiteral("2"), int(QSerialPort::TwoStop));
    seleciona(cmbBitsParada, atual.stopBits);

    cmbParidade = combo(this, "cmbParidade");
    cmbParidade->addItem(tr("Nenhuma"), int(QSerialPort::NoParity));
    cmbParidade->addItem(tr("Par"), int(QSerialPort::EvenParity));
    cmbParidade->addItem(tr("Ímpar"), int(QSerialPort::OddParity));
    cmbParidade->addItem(tr("Marca"), int(QSerialPort::MarkParity));
    cmbParidade->addItem(tr("Espaço"), int(QSerialPort::SpaceParity));
    seleciona(cmbParidade, atual.parity);

    cmbControleFluxo = combo(this, "cmbControleFluxo");
    cmbControleFluxo->addItem(tr("Nenhum"), int(QSerialPort::NoFlowControl));
    cmbControleFluxo->addItem(tr("Hardware"), int(QSerialPort::HardwareControl));
    cmbControleFluxo->addItem(tr("Software"), int(QSerialPort::SoftwareControl));
    seleciona(cmbControleFluxo, atual.flowControl);

    form->addRow(tr("Porta"), cmbPorta);
    form->addRow(tr("Velocidade"), cmbVelocidade);
    form->addRow(tr("Bits de dados"), cmbBitsDados);
    form->addRow(tr("Bits de parada"), cmbBitsParada);
    form->addRow(tr("Paridade"), cmbParidade);
    form->addRow(tr("Controle de fluxo"), cmbControleFluxo);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->setObjectName(QStringLiteral("botoes"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(botoes);
}

ConfiguracaoPorta DialogoPortaSerial::configuracao() const
{
    // Starting from the settings received keeps whatever the form has no control for.
    ConfiguracaoPorta c = atual_;
    // The name may have been typed by hand, so surrounding spaces are dropped.
    c.porta = cmbPorta->currentText().trimmed();
    c.baudRate = cmbVelocidade->currentData().toInt();
    c.dataBits = cmbBitsDados->currentData().toInt();
    c.stopBits = cmbBitsParada->currentData().toInt();
    c.parity = cmbParidade->currentData().toInt();
    c.flowControl = cmbControleFluxo->currentData().toInt();
    return c;
}

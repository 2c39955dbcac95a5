#pragma once
// Port names as the database writes them ("COM3") and the devices they stand for on this machine. The map is a
// setting per name (key "portas/COM3", environment PESAGEM_PORTAS_COM3); without one, COMn is /dev/ttyS<n-1>.
// Names that already are device paths are used as they stand.
#include <QString>
#include <QStringList>

class QSerialPort;

namespace MapaPortas
{
// Device path for a port name ("COM3" -> "/dev/ttyS2", "ttyUSB0" -> "/dev/ttyUSB0").
QString dispositivo(const QString& nome);
// Whether the name has an explicit entry in the map.
bool mapeada(const QString& nome);
// Whether a probe may try the name: mapped explicitly, or its device is one the system lists as a serial port.
bool candidata(const QString& nome);

// The port name a serial port object was given (kept beside the device path it opens).
QString nomePorta(const QSerialPort* porta);
void definePorta(QSerialPort* porta, const QString& nome);
} // namespace MapaPortas

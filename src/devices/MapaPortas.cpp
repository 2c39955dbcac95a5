#include "devices/MapaPortas.h"

#include "platform/Settings.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace MapaPortas
{

namespace
{
const char* const kPropriedadeNome = "valtaNomePorta";

QString chave(const QString& nome)
{
    return QStringLiteral("portas/") + nome.trimmed().toUpper();
}
} // namespace

bool mapeada(const QString& nome)
{
    return !nome.trimmed().isEmpty() && !Settings::value(chave(nome)).toString().trimmed().isEmpty();
}

QString dispositivo(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return n;
    const QString mapa = Settings::value(chave(n)).toString().trimmed();
    if (!mapa.isEmpty())
        return mapa;
    static const QRegularExpression com(QStringLiteral("^COM([0-9]+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(n);
    if (m.hasMatch() && m.captured(1).toInt() >= 1)
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (n.startsWith(u'/'))
        return n;
    return QStringLiteral("/dev/") + n;
}

bool candidata(const QString& nome)
{
    if (mapeada(nome))
        return true;
    const QString dev = dispositivo(nome);
    const auto portas = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : portas) {
        if (info.systemLocation() == dev)
            return true;
    }
    return false;
}

QString nomePorta(const QSerialPort* porta)
{
    const QVariant v = porta->property(kPropriedadeNome);
    return v.isValid() ? v.toString() : porta->portName();
}

void definePorta(QSerialPort* porta, const QString& nome)
{
    porta->setProperty(kPropriedadeNome, nome);
    porta->setPortName(dispositivo(nome));
}

} // namespace MapaPortas

/*
 * Looks up a station setting in the environment, then in an INI file, then in the caller's
 * fallback, reading afresh on each call.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace Settings {

QString configFile()
{
    const QString explicitFile = qEnvironmentVariable("PESAGEM_CONFIG");
    if (!explicitFile.isEmpty())
        return explicitFile;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("pesagem-desossa/pesagem.conf"));
}

QString envName(const QString& key)
{
    QString n = key.toUpper();
    n.replace(u'/', u'_');
    return QStringLiteral("PESAGEM_") + n;
}

QVariant value(const QString& key, const QVariant& fallback)
{
    const QByteArray env = qgetenv(envName(key).toLocal8Bit().constData());
    // A variable that is set but empty still overrides the file; for PESAGEM_CONFIG, by contrast,
    // empty counts as unset.
    if (!env.isNull())
        return QString::fromLocal8Bit(env);
    QSettings s(configFile(), QSettings::IniFormat);
    return s.value(key, fallback);
}

} // namespace Settings

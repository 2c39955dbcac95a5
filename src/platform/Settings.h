#pragma once
// Local settings of a station: environment variables first, then the settings file
// ($PESAGEM_CONFIG, else $XDG_CONFIG_HOME/pesagem-desossa/pesagem.conf, INI format).
#include <QString>
#include <QVariant>

namespace Settings {
QString configFile();
// key like "database/role_password"; env name is PESAGEM_ + key upper-cased with '/' as '_'.
QVariant value(const QString& key, const QVariant& fallback = {});
QString envName(const QString& key);
} // namespace Settings

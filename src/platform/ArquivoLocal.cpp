/*
 * Picks the data folder from the setting or the platform default, and deletes single files after
 * comparing canonical folder paths.
 */
#include "platform/ArquivoLocal.h"

#include "platform/Settings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString PastaDadosEstacao()
{
    const QString configurada = Settings::value(QStringLiteral("estacao/pasta_dados")).toString().trimmed();
    if (!configurada.isEmpty())
        return configurada;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("pesagem-desossa"));
}

bool RemoveArquivoDaPasta(const QString& caminho, const QString& pasta)
{
    if (caminho.trimmed().isEmpty())
        return false;
    const QFileInfo alvo(QDir(pasta).absoluteFilePath(caminho));
    // exists() follows links, so a dangling link reports false; isSymLink() keeps it removable.
    if (!alvo.exists() && !alvo.isSymLink())
        return false;
    const QString base = QFileInfo(pasta).canonicalFilePath();
    // The file's folder resolved; the file itself may be a link, and removing a link touches only the link.
    const QString folder = QFileInfo(alvo.absolutePath()).canonicalFilePath();
    // The added slash stops a sibling from matching: with base /a/dados, /a/dados2/x.txt is
    // refused. An empty canonical path means that folder does not exist.
    const bool dentro = !base.isEmpty() && !folder.isEmpty() &&
                        (folder == base || folder.startsWith(base.endsWith(u'/') ? base : base + u'/'));
    // isDir() follows links, so a link to a directory is refused too.
    if (!dentro || alvo.isDir()) {
        qWarning().noquote() << "Refused to delete" << caminho << "- outside the station's data folder" << pasta;
        return false;
    }
    return QFile::remove(QDir(folder).filePath(alvo.fileName()));
}

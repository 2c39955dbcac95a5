#pragma once
// Files a station deletes on behalf of settings shared by every station: only inside its own data folder.
#include <QString>

// The station's data folder: setting estacao/pasta_dados, else $XDG_DATA_HOME/pesagem-desossa.
QString PastaDadosEstacao();

// Deletes the file `caminho` (relative paths are taken inside `pasta`) only when it lies inside `pasta` once
// "..", symbolic links of its folders and the like are resolved; anything else is refused with a log line.
// True when a file was removed.
bool RemoveArquivoDaPasta(const QString& caminho, const QString& pasta);

#pragma once
// Named placeholders (":name", case-insensitive, repeatable) turned into positional ones, so every driver binds the
// same way and a PostgreSQL cast ("::") or a quoted colon is never mistaken for a parameter.
#include <QString>
#include <QStringList>

struct SqlPositional {
    QString sql;           // text with '?' in place of each placeholder
    QStringList ordem;     // upper-case placeholder name for each '?', in order
};

SqlPositional toPositional(const QString& sql);
// The same with "$1", "$2", ... in place of each "?" (the text of a PostgreSQL PREPARE).
SqlPositional toNumbered(const QString& sql);

// True for a plain SQL name, optionally schema-qualified ("VALTA_PCP.LOTE_ENTRADA"); used before a name that code
// hands over is written into SQL text.
bool isPlainIdentifier(const QString& name, bool allowQualified = true);

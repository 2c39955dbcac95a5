#pragma once
// The module's exports. Argument positions are the host contract: DBSync(ignored, handle, ignored) where handle
// is a QSqlDatabase* of the host's open connection; Ex_F_PesagemDesossa(ignored, modal as one byte); LibExit().
#include <QtGlobal>

extern "C" {
Q_DECL_EXPORT void DBSync(void* ignored1, void* handle, void* ignored3);
Q_DECL_EXPORT void Ex_F_PesagemDesossa(void* ignored1, unsigned char modal);
Q_DECL_EXPORT void LibExit();
}

// True when the server clock and the local clock differ by at most 0.125 day (exactly 3 hours is accepted).
bool RelogiosCompativeis(const class QDateTime& servidor, const class QDateTime& local);
// The module's application object, owner of the module-wide objects (null before start-up).
class QObject* ModuleApplication();

#pragma once
// Record rights of the session user for one program: the lack of insert, update and delete rights. Read from
// VALTA.USUARIO_DIREITO (a row for the program, else a row for every program "*"); no row means every right.
#include <QString>

class Database;

struct DireitosUsuario {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

DireitosUsuario LerDireitos(Database& db, const QString& usuario, const QString& programa);

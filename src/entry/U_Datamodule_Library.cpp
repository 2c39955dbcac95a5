#include "entry/U_Datamodule_Library.h"

#include "platform/Errors.h"
#include "platform/Query.h"
#include "platform/Settings.h"
#include "platform/SqlText.h"

TDataModule_Library* DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner), Database1(new Database(QStringLiteral("Data_Base"), this)),
      siLangDispatcher_Main(new LanguageDispatcher(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1->setParams({QStringLiteral("DEFAULT COMPANY=1")});
    Database1->afterConnect = [this](Database& db) { Database1AfterConnect(db); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate()
{
    // The grid kit's localizer file has no counterpart here: the module's grids carry no kit texts of their own.
}

void TDataModule_Library::Database1AfterConnect(Database& db)
{
    // PostgreSQL enables a role by membership, not by password: the role to take comes from the setting
    // database/role (none by default). NLS setup has no counterpart, since every value is bound typed.
    const QString role = Settings::value(QStringLiteral("database/role")).toString().trimmed();
    if (!role.isEmpty() && db.dialect().kind() == DialectKind::PostgreSQL) {
        if (!isPlainIdentifier(role, false))
            throw Erro(QStringLiteral("Nome inválido: \"%1\"").arg(role));
        Query(db, QStringLiteral("SET ROLE ") + role).exec();
    }
    bool ok = false;
    const double empresa = db.param(QStringLiteral("DEFAULT COMPANY")).toDouble(&ok);
    setEmpresaSessao(db.qdb(), ok ? int(empresa) : 1);
}

#include "entry/U_Datamodule_Library.h"

#include "platform/Query.h"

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
    // The suite's role and NLS setup have no counterpart on SQLite and PostgreSQL: rights are the connecting
    // user's own and every value is bound typed. Only the session company is set here.
    bool ok = false;
    const double empresa = db.param(QStringLiteral("DEFAULT COMPANY")).toDouble(&ok);
    setEmpresaSessao(db.qdb(), ok ? int(empresa) : 1);
}

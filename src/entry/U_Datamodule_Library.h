#pragma once
// The shared data module: the "Data_Base" component every query runs on and the language dispatcher that every
// window follows. Module-wide, created at load time and freed by LibExit.
#include "platform/Database.h"
#include "platform/Translation.h"

#include <QObject>

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner);
    ~TDataModule_Library() override;

    Database* Database1;
    LanguageDispatcher* siLangDispatcher_Main;

    // Runs when the component opens a connection of its own (never when adopting the host's).
    void Database1AfterConnect(Database& db);

private:
    void DataModuleCreate();
};

extern TDataModule_Library* DataModule_Library;

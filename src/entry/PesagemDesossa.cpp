#include "entry/PesagemDesossa.h"

#include "entry/U_Datamodule_Library.h"
#include "entry/U_Erro.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/C_PesquisaGlobal.h"
#include "platform/Clock.h"
#include "platform/Guard.h"
#include "weighing/U_PesagemDesossa.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSqlDatabase>
#include <QTimer>

namespace {

// Stand-in for the application object that owns the module-wide windows: a hidden widget, so owned windows are
// released with it and modal windows have a parent.
QPointer<QWidget> aplicacao;
bool iniciado = false;

void iniciar()
{
    if (iniciado || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    iniciado = true;
    aplicacao = new QWidget(nullptr, Qt::Tool);
    aplicacao->setObjectName(QStringLiteral("PesagemDesossaApplication"));
    F_PesquisaGlobal = new TF_PesquisaGlobal(aplicacao);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(aplicacao);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(aplicacao);
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(aplicacao);
    F_Erro = new TF_Erro(aplicacao);
    DataModule_Library = new TDataModule_Library(aplicacao);
    // No process-wide locale: the host keeps its own. The module's dates read kFormatoDataCurta and its numbers
    // follow the language that DBSync sets (platform/Formato.h).
}

// The library may be loaded before the host creates its QApplication (a test linking it): start-up then waits
// for the application, and every export makes sure it ran.
const bool carregadaAntesDaAplicacao = QCoreApplication::instance() == nullptr;

void aoIniciarAplicacao()
{
    if (carregadaAntesDaAplicacao)
        QTimer::singleShot(0, [] { iniciar(); });
    else
        iniciar();
}
Q_COREAPP_STARTUP_FUNCTION(aoIniciarAplicacao)

template <class T> void liberar(T*& global)
{
    T* objeto = global;
    global = nullptr;
    delete objeto;
}

} // namespace

QObject* ModuleApplication()
{
    return aplicacao;
}

bool RelogiosCompativeis(const QDateTime& servidor, const QDateTime& local)
{
    const qint64 limite = 3 * 3600 * 1000LL; // 0.125 day
    const qint64 diferenca = local.msecsTo(servidor);
    return diferenca <= limite && diferenca >= -limite;
}

extern "C" void DBSync(void*, void* handle, void*)
{
    iniciar();
    if (!DataModule_Library)
        throw Erro(QStringLiteral("Module not started"));
    setExceptionHandler([](const std::exception& e) {
        if (F_Erro)
            F_Erro->Translate(nullptr, e);
    });
    Database& db = *DataModule_Library->Database1;
    db.adopt(static_cast<QSqlDatabase*>(handle));
    const QString linhas = LerParametrosSessao();
    db.detach();
    db.setParams(linhas.isEmpty() ? QStringList() : linhas.split(u'\n'));
    db.adopt(static_cast<QSqlDatabase*>(handle));
    bool ok = false;
    int idioma = db.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok)
        idioma = 1;
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(idioma);
}

extern "C" void Ex_F_PesagemDesossa(void*, unsigned char modal)
{
    iniciar();
    F_PesagemDesossa = new TF_PesagemDesossa(aplicacao);
    if (modal) {
        const QDateTime servidor = DataHoraServidor();
        const QDateTime local = relogioLocal();
        if (!RelogiosCompativeis(servidor, local)) {
            QMessageBox::warning(F_PesagemDesossa, QObject::tr("Atenção"),
                                 QObject::tr("Data/hora do servidor é muito diferente do computador local."),
                                 QMessageBox::Ok);
        } else {
            F_PesagemDesossa->exec();
        }
        liberar(F_PesagemDesossa);
        return;
    }
    F_PesagemDesossa->show();
}

extern "C" void LibExit()
{
    liberar(F_PesquisaGlobal);
    liberar(F_PesquisaGlobal2);
    liberar(F_PesquisaGlobal5);
    liberar(F_PesquisaGlobal5Report);
    liberar(F_Erro);
    liberar(DataModule_Library);
    setExceptionHandler({});
    F_PesagemDesossa = nullptr; // a non-modal board belongs to the application object
    delete aplicacao.data();
    iniciado = false; // a host that loads the module again starts it afresh
}

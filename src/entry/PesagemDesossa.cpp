#include "entry/PesagemDesossa.h"

#include "entry/U_Datamodule_Library.h"
#include "entry/U_Erro.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/Sons.h"
#include "platform/Clock.h"
#include "platform/Guard.h"
#include "weighing/U_PesagemDesossa.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSqlDatabase>
#include <QTimer>

namespace
{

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
    CarregarSons();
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

// No exception crosses the C boundary back to the host: each export runs inside the slot guard, which shows the
// error in the exception window once DBSync installed it (and logs it before that or after LibExit).
extern "C" void DBSync(void*, void* handle, void*)
{
    guarded([handle] {
        iniciar();
        if (!DataModule_Library)
            throw Erro(QStringLiteral("Module not started"));
        setExceptionHandler([](const std::exception& e) {
            if (F_Erro)
                F_Erro->Translate(nullptr, e);
            else
                qWarning("Unhandled error: %s", e.what());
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
    });
}

extern "C" void Ex_F_PesagemDesossa(void*, unsigned char modal)
{
    guarded([modal] {
        iniciar();
        F_PesagemDesossa = new TF_PesagemDesossa(aplicacao);
        if (!modal) {
            F_PesagemDesossa->show();
            return;
        }
        // The modal board is freed however its run ends.
        struct Libera {
            ~Libera() { liberar(F_PesagemDesossa); }
        } libera;
        const QDateTime servidor = DataHoraServidor();
        const QDateTime local = relogioLocal();
        if (!RelogiosCompativeis(servidor, local)) {
            QMessageBox::warning(F_PesagemDesossa, QObject::tr("Atenção"),
                                 QObject::tr("Data/hora do servidor é muito diferente do computador local."),
                                 QMessageBox::Ok);
        } else {
            F_PesagemDesossa->exec();
        }
    });
}

namespace
{

void encerrar()
{
    guarded([] {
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
    });
}

// The module's windows on the stack of a running handler: their loops are ended, so the handler can return.
void fecharJanelas()
{
    if (!aplicacao)
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QWidget* dono = w->parentWidget();
        while (dono && dono != aplicacao)
            dono = dono->parentWidget();
        if (!dono || !w->isVisible())
            continue;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->done(QDialog::Rejected);
        else
            w->close();
    }
}

} // namespace

extern "C" void LibExit()
{
    // A host may end the module from inside one of the module's handlers (a timer firing in a message box's loop
    // over the open station): objects on that stack, such as the message box, must not be freed under it. Its
    // windows close now; the module is freed once the outermost handler has returned.
    if (guardedDepth() == 0) {
        encerrar();
        return;
    }
    guarded(fecharJanelas);
    afterOutermostGuarded(encerrar);
}

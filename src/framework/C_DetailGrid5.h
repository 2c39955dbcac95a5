#pragma once
// Base of the record-editing windows: insert, edit, view and delete cycles on a query with cached updates, the
// user's rights (a user without the update right sees the record read-only), save and delete in one transaction,
// and the "save changes?" question on closing.
#include "framework/FormularioBase.h"

#include <QAbstractItemView>
#include <QPointer>
#include <functional>
#include <vector>

class ConsultaSql;
class QAction;
class QMenu;
class QToolButton;

struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    bool OnShow = false; // entry 0: whether the window's show handling was active
    QAbstractItemView::EditTriggers Gatilhos;
};

class TF_DetailGrid5 : public FormularioBase
{
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;
    // Grid menu for derived windows; its shortcuts work once a window adds the actions to its grid.
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;

    // The program whose rights apply (default: the window's object name).
    QString Programa;

    void NovoRegistro(ConsultaSql* MTable);
    void AlteraRegistro(ConsultaSql* MTable);
    void ConsultaRegistro(ConsultaSql* MTable);
    void ExcluiRegistro(ConsultaSql* MTable, bool Pergunta, int Retorno);

    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();

    // Re-sorts a grid's query by its column (checked against the query's columns) and reopens it.
    void CliqueTitulo(ConsultaSql* consulta, const QString& campo);

    // Hooks: run inside the save or delete transaction (Exclusao true on delete); OnCancel is not called here.
    std::function<void(bool Exclusao)> OnCommit;
    std::function<void()> OnCancel;

    ConsultaSql* mainTable() const { return MainTable; }
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QWidget* FirstTabField = nullptr;

protected:
    // Show handling of the window; derived windows prepare the record here and call the base, which focuses
    // FirstTabField.
    virtual void FormShow();
    void FormActivate();
    void FormCreate();
    virtual bool FormKeyPress(QKeyEvent* e);
    bool FormKeyDown(QKeyEvent* e) override;
    // Asks IDS_1 when there are changes; false keeps the window open.
    bool FormClose();

    void retranslateUi() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    QObject* LogValta = nullptr;
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    ConsultaSql* MainTable = nullptr;
    int ButtonResult = 0;

private:
    enum class Modo { Nenhum, Inserindo, Editando, Consultando };
    void lerDireitos();
    void restauraObjetosSalvos();
    void cancelaSeEditando();
    void exibeModal();
    Modo modo_ = Modo::Nenhum;
    bool onShowAtivo_ = true;
    bool centrado_ = false;
};

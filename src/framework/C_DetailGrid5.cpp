/*
 * Runs a modal window that inserts, edits or shows one record of a query owned by the caller.
 * NovoRegistro, AlteraRegistro and ConsultaRegistro set MainTable and the mode, then block in
 * exec; meanwhile the buttons save through Grava or leave through close, where FormClose asks
 * about unsaved changes. ExcluiRegistro deletes without opening the window. Saving and deleting
 * apply the cached updates inside a transaction and confirm them only after its commit. Without
 * the update right an edit still opens, but FormActivate locks the controls, and the next insert
 * or edit cycle unlocks them.
 */
#include "framework/C_DetailGrid5.h"

#include "entry/core/FuncoesBanco.h"
#include "framework/C_Consult_Form5.h"
#include "framework/core/ConsultaSql.h"
#include "framework/core/Direitos.h"
#include "platform/Guard.h"
#include "platform/TransactionGuard.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QToolButton>

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent)
    : FormularioBase(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setKeyPreview(true);
    criaBarraFerramentas();
    B_Novo = criaBotao(QStringLiteral("B_Novo"));
    B_Grava = criaBotao(QStringLiteral("B_Grava"));
    B_Sair = criaBotao(QStringLiteral("B_Sair"));

    auto acao = [this](const char* nome, const QKeySequence& atalho) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = acao("Novo1", QKeySequence(Qt::Key_Insert));
    Grava1 = acao("Grava1", QKeySequence(Qt::CTRL | Qt::Key_S));
    Sair1 = acao("Sair1", QKeySequence(Qt::Key_Escape));
    PopupMenu1->addAction(Novo1);
    PopupMenu1->addAction(Grava1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Sair1);
    addActions({Novo1, Grava1, Sair1});

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = acao("Adiciona1", QKeySequence(Qt::Key_Insert));
    Modifica1 = acao("Modifica1", QKeySequence(Qt::Key_Return));
    Exclui1 = acao("Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : {Adiciona1, Modifica1, Exclui1}) {
        // Narrows the window-wide context set by acao: the keys act only while the focus is in a
        // widget that carries the action, or in its children. Window-wide, Return would trigger
        // Modifica1 from other fields too.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        PopupMenu2->addAction(a);
    }

    connect(B_Novo, &QToolButton::clicked, this, [this] { guarded([this] { B_NovoClick(); }); });
    connect(B_Grava, &QToolButton::clicked, this, [this] { guarded([this] { B_GravaClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { guarded([this] { B_SairClick(); }); });
    connect(Novo1, &QAction::triggered, this, [this] { guarded([this] { Novo1Click(); }); });
    connect(Grava1, &QAction::triggered, this, [this] { guarded([this] { Grava1Click(); }); });
    connect(Sair1, &QAction::triggered, this, [this] { guarded([this] { Sair1Click(); }); });
    TF_DetailGrid5::retranslateUi();
    FormCreate();
}

void TF_DetailGrid5::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void TF_DetailGrid5::FormCreate()
{
    // Empty handlers let Grava and ExcluiRegistro call OnCommit without testing whether a derived
    // window has set one.
    OnCommit = [](bool) {};
    OnCancel = [] {};
    // This is null when no child has received the focus yet; FormShow then looks for the first
    // field itself.
    FirstTabField = focusWidget();
}

// Read again in each insert, edit and delete, so changed rights apply from the next operation on.
// The object name stands in when Programa is empty.
void TF_DetailGrid5::lerDireitos()
{
    const DireitosUsuario d =
        LerDireitos(Database::dataBase(), UsuarioBanco(), Programa.isEmpty() ? objectName() : Programa);
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

// Undoes what FormActivate locked. Entry 0 must be the form itself, since it carries the on-show
// flag instead of a control state. Afterwards the list is empty, so another call changes nothing.
void TF_DetailGrid5::restauraObjetosSalvos()
{
    for (int i = 0; i < SavedObjectsCount && i < int(SavedObjects.size()); ++i) {
        const TSavedObject& s = SavedObjects[i];
        if (i == 0) {
            onShowAtivo_ = s.OnShow;
            continue;
        }
        if (!s.SavedObject)
            continue;
        if (auto* b = qobject_cast<QToolButton*>(s.SavedObject))
            b->setEnabled(s.Enabled);
        else if (auto* a = qobject_cast<QAction*>(s.SavedObject))
            a->setEnabled(s.Enabled);
        else if (auto* g = qobject_cast<QAbstractItemView*>(s.SavedObject))
            g->setEditTriggers(s.Gatilhos);
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void TF_DetailGrid5::cancelaSeEditando()
{
    if (MainTable && (MainTable->state() == Dataset::State::Edit || MainTable->state() == Dataset::State::Insert))
        MainTable->cancel();
}

void TF_DetailGrid5::exibeModal()
{
    exec();
}

void TF_DetailGrid5::NovoRegistro(ConsultaSql* MTable)
{
    // Order matters: Novo needs the table and the rights, and the controls must be unlocked before
    // the window appears.
    MainTable = MTable;
    lerDireitos();
    restauraObjetosSalvos();
    modo_ = Modo::Inserindo;
    Novo();
    exibeModal();
    // Discards an insert still open when the window closes; a table that is not in edit or insert
    // state is left alone.
    cancelaSeEditando();
    modo_ = Modo::Nenhum;
}

void TF_DetailGrid5::AlteraRegistro(ConsultaSql* MTable)
{
    MainTable = MTable;
    lerDireitos();
    // States saved by an earlier read-only cycle come back first, so every cycle starts from the window as built.
    restauraObjetosSalvos();
    // Set after the restore, which resets the flag. FormActivate reads it when the window is shown
    // and then locks the controls.
    SaveObjectsNow = NO_Update;
    modo_ = Modo::Editando;
    // The record enters edit state even without the update right; cancelaSeEditando takes it out
    // again after the window closes.
    Altera();
    exibeModal();
    cancelaSeEditando();
    modo_ = Modo::Nenhum;
}

void TF_DetailGrid5::ConsultaRegistro(ConsultaSql* MTable)
{
    MainTable = MTable;
    modo_ = Modo::Consultando;
    // The earlier states are kept instead of assuming true, because a locked edit cycle may have
    // left these controls disabled until the next insert or edit.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    exibeModal();
    B_Grava->setEnabled(grava);
    B_Novo->setEnabled(novo);
    Grava1->setEnabled(grava1);
    Novo1->setEnabled(novo1);
    modo_ = Modo::Nenhum;
}

// With Pergunta the user is asked here. Without it Retorno decides: 6 goes ahead, and another
// value, such as 7, returns without a message.
void TF_DetailGrid5::ExcluiRegistro(ConsultaSql* MTable, bool Pergunta, int Retorno)
{
    if (Pergunta) {
        if (QMessageBox::question(this, windowTitle(), tr("Deseja excluir registro?"),
                                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
    } else if (Retorno != 6) {
        return;
    }
    MainTable = MTable;
    lerDireitos();
    if (NO_Delete) {
        QMessageBox::warning(this, windowTitle(), tr("Usuário sem permissão para excluir registros!"));
        Abort();
    }
    // The transaction has to run on the database the query uses, which is the default one only
    // when the query names none.
    Database& db = MTable->DatabaseName ? *MTable->DatabaseName : Database::dataBase();
    TransactionGuard tx(db);
    try {
        MTable->remove();
        MTable->aplicarAtualizacoes();
        // Called before the commit, so work a handler does on the same connection is committed or
        // rolled back with the deletion. The argument is true for a deletion and false for a save.
        OnCommit(true);
        tx.commit();
    } catch (...) {
        tx.rollback();
        // Drops the cached deletion as well, so the dataset does not keep a change the database
        // has rolled back.
        Cancela();
        throw;
    }
    // Comes last: until the commit has succeeded, the cached changes are still needed for Cancela.
    MTable->commitUpdates();
}

void TF_DetailGrid5::Novo()
{
    if (!MainTable)
        return;
    if (NO_Insert) {
        QMessageBox::warning(this, windowTitle(), tr("Usuário sem permissão para incluir registros!"));
        // The code relies on Abort not returning; otherwise the insert below would run without the
        // right.
        Abort();
    }
    MainTable->insert();
}

// Starts an edit only from browse state with a current row. In other states it does nothing, so
// Grava can call it after a failure without checking.
void TF_DetailGrid5::Altera()
{
    if (MainTable && MainTable->hasCurrent() && MainTable->state() == Dataset::State::Browse)
        MainTable->edit();
}

void TF_DetailGrid5::Grava()
{
    if (!MainTable)
        return;
    // Read before post changes the state. A state other than Insert is judged by the update right.
    const bool inserindo = MainTable->state() == Dataset::State::Insert;
    if ((inserindo && NO_Insert) || (!inserindo && NO_Update)) {
        QMessageBox::warning(this, windowTitle(), tr("Usuário sem permissão para gravar este registro!"));
        Abort();
    }
    Database& db = MainTable->DatabaseName ? *MainTable->DatabaseName : Database::dataBase();
    TransactionGuard tx(db);
    try {
        if (MainTable->state() == Dataset::State::Edit || MainTable->state() == Dataset::State::Insert)
            MainTable->post();
        // Without cached updates there is nothing to apply here, as post has already done the
        // writing.
        if (MainTable->CachedUpdates)
            MainTable->aplicarAtualizacoes();
        OnCommit(false);
        tx.commit();
    } catch (...) {
        tx.rollback();
        // Puts the record back into edit state so the user can correct it and save again. If post
        // itself failed and the table is still editing, this has no effect.
        Altera();
        throw;
    }
    MainTable->commitUpdates();
}

// The open edit is cancelled first, then the changes already posted to the cache.
void TF_DetailGrid5::Cancela()
{
    if (!MainTable)
        return;
    cancelaSeEditando();
    MainTable->cancelUpdates();
}

// Takes the focus off the current field so that its exit handling runs, then gives it back. A
// shortcut does not move the focus, so a save started that way would otherwise miss this handling.
// If it throws, the focus returns to the field and the exception goes on, which stops the save.
void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget* lembrado = focusWidget();
    try {
        limpaControleAtivo();
    } catch (...) {
        if (lembrado && lembrado->isEnabled() && lembrado->isVisible())
            lembrado->setFocus();
        throw;
    }
    if (lembrado && lembrado->isEnabled() && lembrado->isVisible())
        lembrado->setFocus();
}

void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    // The window is already visible, so no show event will come; FormShow is called directly to
    // move the focus to the first field for the new record.
    if (onShowAtivo_)
        FormShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // Reached only when the save succeeded; an exception from Grava leaves the window open with
    // the user's input.
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

// The menu actions go through their buttons, so disabling a button also blocks its shortcut.
void TF_DetailGrid5::Novo1Click()
{
    if (B_Novo->isEnabled())
        B_Novo->click();
}

void TF_DetailGrid5::Grava1Click()
{
    if (B_Grava->isEnabled())
        B_Grava->click();
}

void TF_DetailGrid5::Sair1Click()
{
    if (B_Sair->isEnabled())
        B_Sair->click();
}

void TF_DetailGrid5::CliqueTitulo(ConsultaSql* consulta, const QString& campo)
{
    OrdenaConsultaPorTitulo(consulta, campo);
}

void TF_DetailGrid5::FormShow()
{
    if (!FirstTabField) {
        FirstTabField = nextInFocusChain();
        // The focus chain is a ring. Coming back to the form means no field accepts Tab, and the
        // field is then left null.
        while (FirstTabField && FirstTabField != this && !(FirstTabField->focusPolicy() & Qt::TabFocus))
            FirstTabField = FirstTabField->nextInFocusChain();
        if (FirstTabField == this)
            FirstTabField = nullptr;
    }
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible())
        FirstTabField->setFocus();
}

// Locks the window for reading and notes each earlier state for restauraObjetosSalvos. It acts
// only when AlteraRegistro has asked for it.
void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    SavedObjects.clear();
    TSavedObject forma;
    forma.SavedObject = this;
    forma.SavedClass = QString::fromLatin1(metaObject()->className());
    forma.OnShow = onShowAtivo_;
    // The form goes in first because the restore treats entry 0 as the form.
    SavedObjects.push_back(forma);
    onShowAtivo_ = false;
    for (QObject* o : findChildren<QObject*>()) {
        TSavedObject s;
        s.SavedObject = o;
        s.SavedClass = QString::fromLatin1(o->metaObject()->className());
        if (auto* b = qobject_cast<QToolButton*>(o)) {
            // The exit button, like the exit action below, stays enabled; otherwise a locked
            // window would offer no command for leaving.
            if (b == B_Sair)
                continue;
            s.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            if (a == Sair1 || a->isSeparator())
                continue;
            s.Enabled = a->isEnabled();
            a->setEnabled(false);
        } else if (auto* g = qobject_cast<QAbstractItemView*>(o)) {
            s.Gatilhos = g->editTriggers();
            s.ReadOnly = s.Gatilhos == QAbstractItemView::NoEditTriggers;
            // Views lose their edit triggers instead of being disabled, so the user can still
            // scroll and select rows.
            g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else {
            continue;
        }
        SavedObjects.push_back(s);
    }
    SavedObjectsCount = int(SavedObjects.size());
    // A later show event in the same cycle must not save again, or the locked states would replace
    // the real ones.
    SaveObjectsNow = false;
}

void TF_DetailGrid5::showEvent(QShowEvent* e)
{
    // Centred once and only without a parent, so a window the user has moved keeps its place when
    // shown again.
    if (!centrado_ && !parentWidget()) {
        centrado_ = true;
        if (QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
    }
    FormularioBase::showEvent(e);
    guarded([this] {
        // FormShow must come before FormActivate, which switches the flag off; this way a locked
        // window still gets its first focus.
        if (onShowAtivo_)
            FormShow();
        FormActivate();
    });
}

bool TF_DetailGrid5::FormKeyDown(QKeyEvent* e)
{
    return FormKeyPress(e);
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent* e)
{
    return enterComoTab(e, /*memoRecebeEnter=*/true, /*editorGradeRecebeEnter=*/false);
}

bool TF_DetailGrid5::FormClose()
{
    // Without a table or the update right there is nothing to save, so the window closes without a
    // question.
    if (!MainTable || NO_Update)
        return true;
    // Runs first so that the focused field's exit handling is done before the test for changes.
    if (MainTable->state() == Dataset::State::Edit || MainTable->state() == Dataset::State::Insert)
        ExecutaOnExit();
    // Covers both kinds of unsaved work: changes already posted to the cache and input in the row
    // still being edited.
    if (MainTable->CachedUpdates && (MainTable->atualizacoesPendentes() || ExisteAlteracao(MainTable))) {
        const auto r = QMessageBox::question(this, windowTitle(), tr("Dados alterados. Deseja gravar o registro?"),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Yes saves and No discards, and both let the window close. Cancel, or dismissing the
        // question, keeps it open.
        if (r == QMessageBox::Yes)
            Grava();
        else if (r == QMessageBox::No)
            Cancela();
        else
            return false;
    }
    return true;
}

void TF_DetailGrid5::closeEvent(QCloseEvent* e)
{
    // Starts as false, so a FormClose that fails inside guarded, for example in a save, leaves the
    // window open.
    bool fecha = false;
    guarded([&] { fecha = FormClose(); });
    if (!fecha) {
        e->ignore();
        return;
    }
    FormularioBase::closeEvent(e);
}

void TF_DetailGrid5::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenu1->popup(e->globalPos());
}

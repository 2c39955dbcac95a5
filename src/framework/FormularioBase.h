#pragma once
// Common ground of the module's base windows: the white tool-bar panel, key preview (the window sees a key before
// the focused control does), Enter-as-Tab and retranslation on language change. UI thread only.
#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

class QFrame;
class QKeyEvent;
class QToolButton;

class FormularioBase : public QDialog
{
    Q_OBJECT
public:
    explicit FormularioBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // The window's main layout: the tool-bar panel first; derived windows append their own content.
    QVBoxLayout* layoutPrincipal() const { return layout_; }

    // Runs the focused control's exit handling (the control loses the focus), as clearing the active control
    // did; returns the control that had the focus.
    QWidget* limpaControleAtivo();

protected:
    // Key preview: every key press aimed at a widget of this window comes here first; true swallows it.
    virtual bool FormKeyDown(QKeyEvent* e);
    // Enter moves to the next control (data grid: next column, wrapping; memo and grid editors keep the key).
    // Returns true when the key was swallowed.
    bool enterComoTab(QKeyEvent* e, bool memoRecebeEnter, bool editorGradeRecebeEnter);

    // Builds the white tool-bar panel (Panel_ToolBar with Bevel_Panel, Panel_TopToolBar and ToolBar1).
    void criaBarraFerramentas();
    QToolButton* criaBotao(const QString& nome);
    // A vertical divider line in ToolBar1.
    QFrame* adicionaDivisor();

public:
    // ToolBar1's layout: buttons left to right, a stretch last (derived windows may insert and reorder).
    QHBoxLayout* layoutBarra() const { return barra_; }

protected:
    // Texts of the window; derived windows call the base first.
    virtual void retranslateUi() {}

    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;

private:
    QVBoxLayout* layout_;
    QHBoxLayout* barra_ = nullptr;
    bool keyPreview_ = false;
};

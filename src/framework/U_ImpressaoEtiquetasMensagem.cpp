/*
 * Builds and runs a frameless question dialog that sounds the error tone whenever it is shown.
 * Each button handler stores the answer in `resultado` and then ends the dialog with done(), whose
 * code is a coarser result: Sim and OK both give mrOk. Esc reaches the Não handler through an
 * action shortcut, while the key handler swallows the keys by which a QDialog would otherwise
 * close itself.
 */
#include "framework/U_ImpressaoEtiquetasMensagem.h"

#include "framework/Sons.h"
#include "platform/Guard.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem = nullptr;

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setBackgroundRole(QPalette::Button);
    Panel1->setFont(FontePixels(font(), 21));
    Panel1->setMinimumSize(560, 220);
    auto* pl = new QVBoxLayout(Panel1);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(FontePixels(font(), 24));
    pl->addWidget(Label1);
    pl->addStretch(1);
    auto botao = [this](const char* nome) {
        auto* b = new QToolButton(Panel1);
        b->setObjectName(QLatin1String(nome));
        b->setFont(FontePixels(font(), 19));
        b->setMinimumSize(130, 44);
        // Clicking a button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    SpeedButton2 = botao("SpeedButton2");
    SpeedButton3 = botao("SpeedButton3");
    SpeedButton1 = botao("SpeedButton1");
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(SpeedButton2);
    linha->addWidget(SpeedButton3);
    linha->addWidget(SpeedButton1);
    linha->addStretch(1);
    pl->addLayout(linha);
    raiz->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    No2 = new QAction(this);
    No2->setObjectName(QStringLiteral("No2"));
    No2->setShortcut(QKeySequence(Qt::Key_Escape));
    PopupMenu1->addAction(No2);
    // Added to the window as well as to the menu, so that the Esc shortcut works while the menu is
    // closed.
    addAction(No2);

    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton3Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(No2, &QAction::triggered, this, [this] { guarded([this] { SpeedButton3Click(); }); });
    retranslateUi();
}

void TF_ImpressaoEtiquetasMensagem::retranslateUi()
{
    SpeedButton2->setText(tr("&Sim"));
    SpeedButton3->setText(tr("&Não"));
    SpeedButton1->setText(tr("&OK"));
    No2->setText(tr("&Não"));
}

void TF_ImpressaoEtiquetasMensagem::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

// The member hides the global function of the same name; without the leading :: it would call
// itself without end.
void TF_ImpressaoEtiquetasMensagem::SomErro()
{
    ::SomErro();
}

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    SomErro();
}

void TF_ImpressaoEtiquetasMensagem::keyPressEvent(QKeyEvent* e)
{
    // QDialog would reject on Esc and press a default button on Enter. Dropping these keys keeps
    // the window from closing with no answer stored.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton2Click()
{
    // Taking the focus away first lets the focused widget handle its focus-out while the window is
    // still open.
    if (QWidget* f = focusWidget())
        f->clearFocus();
    // Stored before done() ends the modal loop. A caller must read `resultado` to tell Sim (mrYes)
    // from OK (mrOk), since exec() returns mrOk for both.
    resultado = ResultadoModal::mrYes;
    done(ResultadoModal::mrOk);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click()
{
    if (QWidget* f = focusWidget())
        f->clearFocus();
    // Não and Esc arrive here: the answer is mrNo, while exec() returns mrCancel.
    resultado = ResultadoModal::mrNo;
    done(ResultadoModal::mrCancel);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton1Click()
{
    resultado = ResultadoModal::mrOk;
    done(ResultadoModal::mrOk);
}

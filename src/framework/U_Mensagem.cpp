/*
 * Shows the large operator message, either as a captioned panel with Sim, Ok and Não or as one
 * wrapped text with its own Ok. The caption of Panel1 selects the mode: showEvent hides the text
 * panel when the caption is not blank, so callers set caption and visibility before showing.
 * ExibeMensagem does this for the text mode, publishes the window in F_Mensagem while it runs
 * modally and destroys it afterwards. The buttons and F5 end the dialog through done(); Esc and
 * Enter are swallowed.
 */
#include "framework/U_Mensagem.h"

#include "entry/PesagemDesossa.h"
#include "framework/Sons.h"
#include "platform/Guard.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

TF_Mensagem* F_Mensagem = nullptr;

// The cast gives null when the application object is not a widget. The fallback may be null as
// well, and the message window then has no parent.
QWidget* DonoMensagens()
{
    if (auto* app = qobject_cast<QWidget*>(ModuleApplication()))
        return app;
    return QApplication::activeWindow();
}

TF_Mensagem::TF_Mensagem(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_Mensagem"));
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    resize(720, 320);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setLineWidth(4);
    Panel1->setAutoFillBackground(true);
    Panel1->setBackgroundRole(QPalette::Button);
    Panel1->setFont(FontePixels(font(), 27));
    auto* p1 = new QVBoxLayout(Panel1);
    auto* grade = new QVBoxLayout;
    // The object names Label1 to Label11 given here are the keys by which rotulos() finds the
    // labels, so both loops must keep the same names and range.
    for (int i = 1; i <= 11; ++i) {
        auto* l = new QLabel(Panel1);
        l->setObjectName(QStringLiteral("Label%1").arg(i));
        l->setVisible(false);
        grade->addWidget(l);
    }
    // The list starts at 0 and the names at 1: r[0] is Label1 and r[10] is Label11. The labels
    // must exist by now, and retranslateUi() below needs these pointers.
    const auto r = rotulos();
    Label1 = r[0], Label2 = r[1], Label3 = r[2], Label4 = r[3], Label5 = r[4], Label6 = r[5], Label7 = r[6],
    Label8 = r[7], Label9 = r[8], Label10 = r[9], Label11 = r[10];
    p1->addLayout(grade);
    p1->addStretch(1);
    auto* botoes = new QHBoxLayout;
    auto botao = [this](QWidget* pai, const char* nome) {
        auto* b = new QToolButton(pai);
        b->setObjectName(QLatin1String(nome));
        b->setFont(FontePixels(font(), 19));
        b->setMinimumSize(150, 48);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    SpeedButton2 = botao(Panel1, "SpeedButton2");
    SpeedButton1 = botao(Panel1, "SpeedButton1");
    SpeedButton3 = botao(Panel1, "SpeedButton3");
    botoes->addStretch(1);
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(SpeedButton3);
    botoes->addStretch(1);
    p1->addLayout(botoes);
    raiz->addWidget(Panel1);

    pnlMsgLinhas = new QFrame(this);
    pnlMsgLinhas->setObjectName(QStringLiteral("pnlMsgLinhas"));
    pnlMsgLinhas->setFrameShape(QFrame::Panel);
    pnlMsgLinhas->setFrameShadow(QFrame::Sunken);
    pnlMsgLinhas->setLineWidth(4);
    auto* pl = new QVBoxLayout(pnlMsgLinhas);
    lblPnlMsg = new QLabel(pnlMsgLinhas);
    lblPnlMsg->setObjectName(QStringLiteral("lblPnlMsg"));
    lblPnlMsg->setWordWrap(true);
    lblPnlMsg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblPnlMsg->setFont(FontePixels(font(), 27));
    btnOkMsg = botao(pnlMsgLinhas, "btnOkMsg");
    pl->addWidget(lblPnlMsg, 1);
    auto* linhaOk = new QHBoxLayout;
    linhaOk->addStretch(1);
    linhaOk->addWidget(btnOkMsg);
    linhaOk->addStretch(1);
    pl->addLayout(linhaOk);
    raiz->addWidget(pnlMsgLinhas);

    PopupMenu1 = new QMenu(this);
    No2 = new QAction(this);
    No2->setObjectName(QStringLiteral("No2"));
    No2->setShortcut(QKeySequence(Qt::Key_Escape));
    PopupMenu1->addAction(No2);
    addAction(No2); // Esc is taken by this item, which does nothing
    auto* f5 = new QAction(this);
    f5->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(f5);
    // F5 clicks this button in both modes. A programmatic click also works on a hidden button, so
    // in text mode, where Panel1 is hidden, F5 still ends the dialog with mrOk.
    connect(f5, &QAction::triggered, SpeedButton1, &QToolButton::click);

    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton3Click(); }); });
    connect(btnOkMsg, &QToolButton::clicked, this, [this] { guarded([this] { btnOkMsgClick(); }); });
    retranslateUi();
}

QList<QLabel*> TF_Mensagem::rotulos() const
{
    QList<QLabel*> r;
    // The search goes by object name and puts a null in the list for a name it does not find.
    for (int i = 1; i <= 11; ++i)
        r << Panel1->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
    return r;
}

void TF_Mensagem::retranslateUi()
{
    SpeedButton2->setText(tr("&Sim"));
    SpeedButton1->setText(tr("&Ok <F5>"));
    SpeedButton3->setText(tr("&Não"));
    btnOkMsg->setText(tr("&Ok <F5>"));
    No2->setText(tr("&Não"));
    // These five labels get their fixed captions again at each language change, replacing any text
    // a caller put there; Label6 to Label11 keep theirs.
    Label1->setText(tr("Produto:"));
    Label2->setText(tr("Número Caixa:"));
    Label3->setText(tr("Peso Bruto:"));
    Label4->setText(tr("Tara:"));
    Label5->setText(tr("Peso Líquido:"));
}

void TF_Mensagem::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

// The leading :: selects the global function; the plain name would call this method again.
void TF_Mensagem::SomErro()
{
    ::SomErro();
}

void TF_Mensagem::showEvent(QShowEvent* e)
{
    // A caption of blanks only counts as empty. In that case nothing is hidden here and the
    // visibility set by the caller stands.
    if (!Panel1->caption().trimmed().isEmpty()) {
        pnlMsgLinhas->setVisible(false);
        for (QLabel* l : rotulos())
            l->setVisible(false);
    }
    QDialog::showEvent(e);
    SomErro();
}

void TF_Mensagem::keyPressEvent(QKeyEvent* e)
{
    // No default button and no Esc: only the buttons and F5 close the window.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void TF_Mensagem::SpeedButton2Click()
{
    if (QWidget* f = focusWidget())
        f->clearFocus();
    // Sim ends with the same code as Ok, so the result of exec() separates only these two from
    // Não, which gives mrCancel.
    done(ResultadoModal::mrOk);
}

void TF_Mensagem::SpeedButton1Click()
{
    done(ResultadoModal::mrOk);
}

void TF_Mensagem::SpeedButton3Click()
{
    if (QWidget* f = focusWidget())
        f->clearFocus();
    done(ResultadoModal::mrCancel);
}

void TF_Mensagem::btnOkMsgClick()
{
    done(ResultadoModal::mrOk);
}

void ExibeMensagem(const QString& Texto, int TamanhoFonte)
{
    // The owner may destroy the window while exec() runs its event loop; the QPointer then turns
    // null and the later delete does nothing.
    QPointer<TF_Mensagem> janela = new TF_Mensagem(DonoMensagens());
    F_Mensagem = janela;
    // The destructor frees the window on every way out of the function, an exception included.
    struct Libera {
        QPointer<TF_Mensagem>& j;
        ~Libera()
        {
            // A message opened while this one runs puts itself in F_Mensagem; the comparison keeps
            // this one from clearing another window's pointer.
            if (F_Mensagem == j)
                F_Mensagem = nullptr;
            delete j.data();
        }
    } libera{janela};
    // Must be empty before exec(): with a caption, showEvent would hide the text panel made
    // visible below.
    janela->Panel1->setCaption(QString());
    janela->Panel1->setVisible(false);
    janela->pnlMsgLinhas->setVisible(true);
    janela->lblPnlMsg->setText(Texto);
    QFont f = janela->lblPnlMsg->font();
    // Qt needs a point size above zero, so 0 or a negative size becomes 8, while 14 stays 14.
    f.setPointSize(TamanhoFonte > 0 ? TamanhoFonte : 8);
    janela->lblPnlMsg->setFont(f);
    // Events already queued are handled before the message opens its own modal loop.
    QCoreApplication::processEvents();
    janela->exec();
}

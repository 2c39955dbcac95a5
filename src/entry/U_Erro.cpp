/*
 * Turns an exception into text the user can read and support can copy. Translate picks one of
 * three routes: a lost connection shows its own message, a text containing CTB_ONLINE goes to the
 * accounting inconsistency window, and anything else is exchanged for a readable message through
 * the database. On the two message routes sMensagemTecnica is filled before mostraMensagem blocks
 * in exec, because the copy action reads it while the window is open. The widgets are built once
 * in the constructor and only refilled for a new error.
 */
#include "entry/U_Erro.h"

#include "entry/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/Database.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"
#include "suite/Rotinas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    // The selector depends on the object name set above. It keeps the border on the dialog itself;
    // a rule without it would cascade to the child widgets.
    setStyleSheet(QStringLiteral("#F_Erro { background: white; border: 2px solid #b00000; }"));
    setAttribute(Qt::WA_StyledBackground);
    resize(560, 300);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedHeight(8);
    Image1->setStyleSheet(QStringLiteral("background: #b00000;"));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignTop);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Replaces the editor's standard context menu with a signal, which is connected to PopupMenu1
    // below.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont f = Memo1->font();
    f.setPointSize(12);
    Memo1->setFont(f);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setMinimumSize(100, 32);

    PopupMenu1 = new QMenu(this);
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Enter closes the window from anywhere in it, as the menu shortcut of "Fechar".
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    // A popup menu is closed most of the time, so the actions are also added to the dialog, where
    // their shortcuts work without the menu.
    addAction(Fechar1);
    addAction(Copiarinformaestcnicas1);

    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->exec(Memo1->mapToGlobal(p)); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);

    auto* body = new QHBoxLayout;
    body->addWidget(Image2);
    body->addWidget(Memo1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(SpeedButton1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 12);
    root->addWidget(Image1);
    body->setContentsMargins(16, 8, 16, 0);
    bottom->setContentsMargins(16, 0, 16, 0);
    root->addLayout(body, 1);
    root->addLayout(bottom);
    retranslate();
}

// Also called at the end of the constructor, which is why the actions can be created there with
// empty texts.
void TF_Erro::retranslate()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(e);
}

void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

// Joins the message on display with the technical text kept by Translate. When no readable text
// could be fetched, both sections hold the same words.
void TF_Erro::Copiarinformaestcnicas1Click()
{
    const QString texto = QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->toPlainText() +
                          QStringLiteral("\n\n****** Mensagem Técnica ******\n") + sMensagemTecnica;
    QGuiApplication::clipboard()->setText(texto);
}

void TF_Erro::mostraMensagem(const QString& mensagem)
{
    Memo1->setPlainText(mensagem);
    // Centres on the active modal window, then on the active window, and on the primary screen
    // when there is neither. For the 560 by 300 dialog rect().center() is (279, 149), so over a
    // window centred at (800, 500) the corner goes to (521, 351).
    if (QWidget* top =
            QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow())
        move(top->geometry().center() - rect().center());
    else if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    exec();
}

void TF_Erro::Translate(QObject*, const std::exception& e)
{
    const QString mensagem = QString::fromUtf8(e.what());
    // A lost database link: its own clear message, without asking the database that is not there.
    if (const auto* conexao = dynamic_cast<const ErroConexao*>(&e)) {
        sMensagemTecnica = conexao->tecnica();
        mostraMensagem(mensagem);
        return;
    }
    if (!mensagem.contains(QLatin1String("CTB_ONLINE"))) {
        // Stored before the lookup, so the raw text is kept whether the lookup succeeds or throws.
        sMensagemTecnica = mensagem;
        QString legivel;
        try {
            legivel = Suite::mensagemErro(Database::dataBase(), mensagem);
        } catch (const std::exception&) {
            // No readable text without the database (connection gone): the technical message is shown.
            legivel = mensagem;
        }
        mostraMensagem(legivel);
        return;
    }
    contabilizacao();
}

// Runs in three stages: a short transaction that records and clears, the modal window, and a final
// deletion in the destructor of limpeza. No transaction of this method is held open while the user
// reads the window.
void TF_Erro::contabilizacao()
{
    Database& db = Database::dataBase();
    // Recording and clearing the pending rows is one step, so a row arriving in between is neither lost nor
    // recorded twice. The rows are this session's only (session-private tables).
    {
        TransactionGuard transacao(db);
        Suite::gravaInconsistencia(db);
        Suite::zeraInconsistencia(db);
        transacao.commit();
    }
    // The clean-up runs whatever happens to the window.
    struct Limpeza {
        Database& db;
        ~Limpeza()
        {
            // An exception leaving a destructor would end the program, so a failed clean-up is
            // only logged.
            try {
                TransactionGuard transacao(db);
                Suite::zeraInconsistencia(db);
                Query(db, QStringLiteral("DELETE FROM VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO")).exec();
                transacao.commit();
            } catch (const std::exception& e) {
                qWarning().noquote() << "Accounting inconsistency clean-up failed:" << e.what();
            }
        }
    } limpeza{db};
    // Declared after limpeza and therefore destroyed before it: the window and its dataset are
    // gone by the time the rows are deleted.
    TF_ProcessarContabilizacaoInconsistencia janela(QApplication::activeWindow());
    // The rows must be loaded before temLinhas can answer. With no rows the window is not shown,
    // but the clean-up still runs.
    janela.Q_Inconsistencia_reabrir();
    if (janela.temLinhas())
        janela.exec();
}

/*
 * Asks whether a weight is to be released and reports the answer through the caller's flag and log
 * operation. Continuar opens a release login and, if it passes, logs and closes; Cancelar and any
 * other way of closing leave the flag true. closeEvent sets the flag on every close, so the
 * accepting path has to clear it afterwards. The member fechandoPorBotao_ tells closeEvent that a
 * button handler takes care of the log, which keeps it to one call per close.
 */
#include "framework/U_MensagensPesagemDesossa.h"

#include "framework/Painel.h"
#include "platform/Guard.h"
#include "weighing/U_LoginLiberacaoPesagemDessosa.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TCF_MensagensPesagemDesossa::TCF_MensagensPesagemDesossa(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("CF_MensagensPesagemDesossa"));
    Panel_ToolBar->setVisible(false);
}

TF_MensagensPesagemDesossa::TF_MensagensPesagemDesossa(QWidget* parent, bool* Cancelou, std::function<void()> GravaLog)
    : TCF_MensagensPesagemDesossa(parent), cancelou_(Cancelou), gravaLog_(std::move(GravaLog))
{
    setObjectName(QStringLiteral("F_MensagensPesagemDesossa"));
    setWindowModality(Qt::ApplicationModal);
    resize(760, 360);
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    Label1 = new QLabel(corpo);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(FontePixels(font(), 37));
    v->addWidget(Label1, 1);
    auto botao = [&](const char* nome) {
        auto* b = new QPushButton(corpo);
        b->setObjectName(QLatin1String(nome));
        b->setFont(FontePixels(font(), 24));
        b->setMinimumSize(220, 56);
        // An auto-default button in a dialog reacts to Enter; with it off, Enter alone presses
        // neither button.
        b->setAutoDefault(false);
        return b;
    };
    B_Continuar = botao("B_Continuar");
    B_Cancelar = botao("B_Cancelar");
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(B_Continuar);
    linha->addWidget(B_Cancelar);
    linha->addStretch(1);
    v->addLayout(linha);
    layoutPrincipal()->addWidget(corpo, 1);
    connect(B_Continuar, &QPushButton::clicked, this, [this] { guarded([this] { B_ContinuarClick(); }); });
    connect(B_Cancelar, &QPushButton::clicked, this, [this] { guarded([this] { B_CancelarClick(); }); });
    // Called last because it sets texts on the buttons created above. The class is named since a
    // virtual call in a constructor does not reach a derived class.
    TF_MensagensPesagemDesossa::retranslateUi();
}

void TF_MensagensPesagemDesossa::retranslateUi()
{
    TCF_MensagensPesagemDesossa::retranslateUi();
    setWindowTitle(tr("Mensagem"));
    B_Continuar->setText(tr("&Continuar"));
    B_Continuar->setToolTip(tr("Liberação para Aceitar o Peso"));
    B_Cancelar->setText(tr("Cancela&r"));
    B_Cancelar->setToolTip(tr("Fecha a Janela"));
}

void TF_MensagensPesagemDesossa::showEvent(QShowEvent* e)
{
    TCF_MensagensPesagemDesossa::showEvent(e);
    // Each showing starts as not cancelled; the flag pointer may be null.
    if (cancelou_)
        *cancelou_ = false;
}

void TF_MensagensPesagemDesossa::B_ContinuarClick()
{
    QPointer<TF_LoginLiberacaoPesagemDesossa> login = new TF_LoginLiberacaoPesagemDesossa(this);
    struct Libera {
        QPointer<TF_LoginLiberacaoPesagemDesossa>& l;
        ~Libera() { delete l.data(); }
    } libera{login};
    login->exec();
    // The login window may have been destroyed during exec(), so the pointer is tested before its
    // fields are read.
    if (login && login->Conected) {
        // Stored before the log operation runs, so that the name is already available to it.
        UsuarioLiberacao = login->Username;
        if (gravaLog_)
            gravaLog_();
        fechandoPorBotao_ = true;
        close();
        fechandoPorBotao_ = false;
    }
    // Has to follow close(): closeEvent has just set the flag to true, and this turns it back into
    // an acceptance. After a failed login the window stays open with the flag false.
    if (cancelou_)
        *cancelou_ = false;
}

void TF_MensagensPesagemDesossa::B_CancelarClick()
{
    if (cancelou_)
        *cancelou_ = true;
    // Marks the close as a button's own, so closeEvent does not log; the single log call comes
    // after the window has closed.
    fechandoPorBotao_ = true;
    close();
    fechandoPorBotao_ = false;
    if (gravaLog_)
        gravaLog_();
}

void TF_MensagensPesagemDesossa::closeEvent(QCloseEvent* e)
{
    if (cancelou_)
        *cancelou_ = true;
    // Closing with the window's own close command refuses the weight like Cancelar, so the refusal is logged too.
    if (!fechandoPorBotao_ && gravaLog_)
        guarded([this] { gravaLog_(); });
    TCF_MensagensPesagemDesossa::closeEvent(e);
}

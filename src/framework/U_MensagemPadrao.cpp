/*
 * Shows a titled message dialog whose buttons each end it with their own result code.
 * ExibeMensagemPadrao prepares the text, the font, the sound flag and the visible buttons, then
 * runs the window modally and destroys it. The preparation has to come before exec(), because
 * showEvent reads the flag and the visibility of Ok to decide on the sound and the focus.
 */
#include "framework/U_MensagemPadrao.h"

#include "framework/Painel.h"
#include "framework/Sons.h"
#include "framework/U_Mensagem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TF_MensagemPadrao::TF_MensagemPadrao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    resize(560, 240);
    auto* raiz = new QVBoxLayout(this);
    pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    pnlMsg->setFrameShape(QFrame::Panel);
    pnlMsg->setFrameShadow(QFrame::Raised);
    pnlMsg->setLineWidth(3);
    auto* pl = new QVBoxLayout(pnlMsg);
    lblMsg = new QLabel(pnlMsg);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setFont(FontePixels(font(), 19));
    pl->addWidget(lblMsg);
    raiz->addWidget(pnlMsg, 1);
    // Each button carries its code in its own connection, so exec() returns mrOk, mrYes or mrNo
    // without a handler per button.
    auto botao = [this](const char* nome, int resultado) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setFont(FontePixels(font(), 16));
        b->setMinimumSize(110, 36);
        connect(b, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
        return b;
    };
    btnOk = botao("btnOk", ResultadoModal::mrOk);
    btnSim = botao("btnSim", ResultadoModal::mrYes);
    btnNao = botao("btnNao", ResultadoModal::mrNo);
    // Makes Enter press Ok; unlike Esc, Enter is passed on to QDialog.
    btnOk->setDefault(true);
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(btnOk);
    linha->addWidget(btnSim);
    linha->addWidget(btnNao);
    linha->addStretch(1);
    raiz->addLayout(linha);
    retranslateUi();
}

void TF_MensagemPadrao::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    btnOk->setText(tr("Ok"));
    btnSim->setText(tr("&Sim"));
    btnNao->setText(tr("&Não"));
}

void TF_MensagemPadrao::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

void TF_MensagemPadrao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A caller may have hidden Ok to ask a Sim/Não question; the focus is then left alone.
    if (btnOk->isVisible())
        btnOk->setFocus();
    if (DisparaSomErro)
        SomErro();
    // Queued events run here, inside the show, so other handlers can be called before showEvent
    // returns.
    QCoreApplication::processEvents();
}

void TF_MensagemPadrao::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        return; // no cancel button: the operator answers with a button
    QDialog::keyPressEvent(e);
}

void ExibeMensagemPadrao(const QString& Texto, int TamanhoFonte, bool TocarSom)
{
    // Guarded pointer, because the owner can destroy the window during exec(); deleting a null
    // pointer afterwards is harmless.
    QPointer<TF_MensagemPadrao> janela = new TF_MensagemPadrao(DonoMensagens());
    struct Libera {
        QPointer<TF_MensagemPadrao>& j;
        ~Libera() { delete j.data(); }
    } libera{janela};
    QFont f = janela->lblMsg->font();
    // A size of 0 or less falls back to 8 points, as setPointSize accepts only positive values.
    f.setPointSize(TamanhoFonte > 0 ? TamanhoFonte : 8);
    janela->lblMsg->setFont(f);
    janela->lblMsg->setText(Texto.trimmed());
    janela->DisparaSomErro = TocarSom;
    // Hidden before the window is shown, so Ok is the only button offered. The result of exec() is
    // therefore not returned.
    janela->btnSim->setVisible(false);
    janela->btnNao->setVisible(false);
    janela->btnOk->setVisible(true);
    janela->exec();
}

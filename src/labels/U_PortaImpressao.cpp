/*
 * Lets the user choose or type the port for graphic packages. Each show puts the stored port into
 * the combo, and b_OKClick stores the new one through PacotesGrf. The dialog is accepted only
 * after the write succeeded, so leaving it any other way keeps the stored port unchanged.
 */
#include "labels/U_PortaImpressao.h"

#include "labels/core/PacotesGrf.h"
#include "platform/Guard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

TF_PortaImpressao::TF_PortaImpressao(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    // These flags replace the whole set, so the frame offers only the title, the system menu and
    // the close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    // Tool bar: a divider, OK, then Sair.
    layoutBarra()->removeWidget(B_Sair);
    adicionaDivisor();
    b_OK = criaBotao(QStringLiteral("b_OK"));
    layoutBarra()->insertWidget(layoutBarra()->indexOf(b_OK) + 1, B_Sair);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* l = new QVBoxLayout(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setMinimumWidth(240);
    for (const char* p : {"PRN", "TSPRN", "GENERIC", "LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2", "COM3", "COM4"})
        ComboBox1->addItem(QLatin1String(p));
    l->addWidget(ComboBox1);
    layoutPrincipal()->addWidget(GroupBox1);
    connect(b_OK, &QToolButton::clicked, this, [this] { guarded([this] { b_OKClick(); }); });
    TF_PortaImpressao::retranslateUi();
}

void TF_PortaImpressao::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Porta Impressão"));
    b_OK->setText(tr("&OK"));
    b_OK->setToolTip(tr("Confirma a Porta de Impressão"));
    GroupBox1->setTitle(tr("Porta"));
}

void TF_PortaImpressao::showEvent(QShowEvent* e)
{
    TF_Single_Form5::showEvent(e);
    guarded([this] {
        QString porta;
        // When no port can be read the combo is left alone; on the first show it then stands at
        // its first item, PRN, which is not stored until OK is pressed.
        if (PacotesGrf::lerPorta(&porta))
            ComboBox1->setCurrentText(porta);
    });
}

void TF_PortaImpressao::b_OKClick()
{
    const QString porta = ComboBox1->currentText();
    // Trimming serves this test only: a text of blanks is refused, while any other text is passed
    // on exactly as typed.
    if (porta.trimmed().isEmpty()) {
        QMessageBox::critical(this, windowTitle(), tr("A porta de impressão não foi selecionada!"));
        return;
    }
    // If the write fails the dialog stays open with the entry intact, so the user can try again.
    if (!PacotesGrf::gravarPorta(porta)) {
        QMessageBox::critical(this, windowTitle(),
                              tr("Não foi possível gravar o arquivo %1!").arg(PacotesGrf::arquivoPorta()));
        return;
    }
    accept();
}

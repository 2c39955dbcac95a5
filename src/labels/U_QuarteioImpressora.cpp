/*
 * Offers the same ports as the station's dialog, but loads and stores the choice only when the
 * owner calls lerPorta or gravarPorta with a section name. Until lerPorta is called the combo
 * stands at the first port of the list.
 */
#include "labels/U_QuarteioImpressora.h"

#include "labels/U_PesagemQuarteioImpressora.h"
#include "labels/core/ArquivoIni.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

TF_QuarteioImpressora::TF_QuarteioImpressora(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_QuarteioImpressora"));
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* l = new QVBoxLayout(GroupBox1);
    cmbPortaImpressora = new QComboBox(GroupBox1);
    cmbPortaImpressora->setObjectName(QStringLiteral("cmbPortaImpressora"));
    cmbPortaImpressora->setEditable(true);
    cmbPortaImpressora->addItems(portasImpressora());
    l->addWidget(cmbPortaImpressora);
    layoutPrincipal()->addWidget(GroupBox1);
    TF_QuarteioImpressora::retranslateUi();
}

void TF_QuarteioImpressora::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Impressora"));
    GroupBox1->setTitle(tr("Porta Impressora"));
}

// Because the combo is editable, a remembered port that is not in the list is shown as well.
void TF_QuarteioImpressora::lerPorta(const QString& secao)
{
    cmbPortaImpressora->setCurrentText(portaImpressoraLembrada(secao, cmbPortaImpressora->itemText(0)));
}

// Takes the text of the edit field, so a port typed by hand is stored just like a listed one.
void TF_QuarteioImpressora::gravarPorta(const QString& secao)
{
    lembraPortaImpressora(secao, cmbPortaImpressora->currentText());
}

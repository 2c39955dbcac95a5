/*
 * Builds the options of the print window, a choice between two report layouts and a check box for
 * the break, and reports the layout as a number through itemIndex. The constructor creates the
 * widgets without text and calls retranslateUi at the end to fill in the captions.
 */
#include "weighing/C_PesagemDesossaImpressao.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TCF_PesagemDesossaImpressao::TCF_PesagemDesossaImpressao(QWidget* parent) : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("CF_PesagemDesossaImpressao"));
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->setContentsMargins(12, 10, 12, 12);
    RadioGroup1 = new QGroupBox(corpo);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* r = new QVBoxLayout(RadioGroup1);
    rbAnalitico = new QRadioButton(RadioGroup1);
    rbAnalitico->setObjectName(QStringLiteral("rbAnalitico"));
    rbSintetico = new QRadioButton(RadioGroup1);
    rbSintetico->setObjectName(QStringLiteral("rbSintetico"));
    r->addWidget(rbAnalitico);
    r->addWidget(rbSintetico);
    // Radio buttons with the same parent exclude each other, and checking one here means a choice
    // exists from the start. That is why itemIndex can test rbAnalitico alone and take its being
    // off as 1.
    rbAnalitico->setChecked(true);
    ckBoxQuebra = new QCheckBox(corpo);
    ckBoxQuebra->setObjectName(QStringLiteral("ckBoxQuebra"));
    ckBoxQuebra->setChecked(true);
    v->addWidget(RadioGroup1);
    v->addWidget(ckBoxQuebra);
    layoutPrincipal()->addWidget(corpo);
    TCF_PesagemDesossaImpressao::retranslateUi();
}

int TCF_PesagemDesossaImpressao::itemIndex() const
{
    return rbAnalitico->isChecked() ? 0 : 1;
}

void TCF_PesagemDesossaImpressao::retranslateUi()
{
    TF_Print_Form5::retranslateUi();
    RadioGroup1->setTitle(tr("Tipo de Impressão do Relatório"));
    rbAnalitico->setText(tr("&Analítico"));
    rbSintetico->setText(tr("&Sintético (Resumo)"));
    ckBoxQuebra->setText(tr("Fazer Quebra Pela Qualidade da Carcaça"));
}

/*
 * Adds a button to the search panel of DialogoPesquisa that starts the inherited Localizar.
 */
#include "framework/C_PesquisaGlobal2.h"

#include "platform/Guard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : DialogoPesquisa(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisar = new QPushButton(panelBotoes());
    B_Pesquisar->setObjectName(QStringLiteral("B_Pesquisar"));
    // Keeps Enter from clicking this button through QDialog's auto-default handling.
    B_Pesquisar->setAutoDefault(false);
    panelBotoes()->layout()->addWidget(B_Pesquisar);
    connect(B_Pesquisar, &QPushButton::clicked, this, [this] { guarded([this] { Localizar(); }); });
    TF_PesquisaGlobal2::retranslateUi();
}

void TF_PesquisaGlobal2::retranslateUi()
{
    // The base goes first, so that the menu text set below is the one that remains.
    DialogoPesquisa::retranslateUi();
    B_Pesquisar->setText(tr("&Pesquisar"));
    Pesquisar1->setText(tr("&Pesquisar"));
}

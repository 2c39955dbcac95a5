/*
 * Extends DialogoPesquisa with a tool bar button for locating a record, usable only while the
 * search field holds text and visible only in search mode.
 */
#include "framework/C_PesquisaGlobal5.h"

#include "platform/Guard.h"

#include <QLineEdit>
#include <QToolButton>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : DialogoPesquisa(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    adicionaDivisor();
    B_Localiza = criaBotao(QStringLiteral("B_Localiza"));
    // The field's textChanged signal enables it later; a single space is enough, as the text is
    // not trimmed.
    B_Localiza->setEnabled(false);
    B_Tabela = criaBotao(QStringLiteral("B_Tabela"));
    B_Tabela->setVisible(false);
    connect(B_Localiza, &QToolButton::clicked, this, [this] { guarded([this] { B_LocalizaClick(); }); });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& t) { B_Localiza->setEnabled(!t.isEmpty()); });
    TF_PesquisaGlobal5::retranslateUi();
}

void TF_PesquisaGlobal5::retranslateUi()
{
    DialogoPesquisa::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
}

void TF_PesquisaGlobal5::mostraModoPesquisa(bool pesquisa)
{
    // The base switches the mode first, then the extra button follows it.
    DialogoPesquisa::mostraModoPesquisa(pesquisa);
    B_Localiza->setVisible(pesquisa);
}

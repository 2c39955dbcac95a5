/*
 * Re-sorts a grid's query when a column title is clicked and gives consultation windows their row
 * of buttons. A click passes through LigaTitulosGrade, which turns the section number into a field
 * name, to OrdenaConsultaPorTitulo, which rewrites the SQL and reopens the query. The class
 * methods for titles only forward to these two functions. Button clicks reach virtual handlers, so
 * a derived window supplies the action by overriding them.
 */
#include "framework/C_Consult_Form5.h"

#include "framework/core/ConsultaSql.h"
#include "framework/core/MarcadoresSql.h"
#include "platform/DatasetModel.h"
#include "platform/Guard.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

namespace
{

// Tied to a scope so that the normal cursor also comes back when reopening the query throws.
struct Ampulheta {
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

void OrdenaConsultaPorTitulo(ConsultaSql* consulta, const QString& campo)
{
    if (!consulta)
        return;
    Ampulheta ampulheta;
    const QString nome = MarcadoresSql::campoDaConsulta(consulta->campos(), campo);
    // Changing the text does not reorder rows already loaded; the close and open that follow do.
    consulta->SQL = MarcadoresSql::ordenarPor(consulta->SQL, nome);
    consulta->fechar();
    consulta->abrir();
}

void LigaTitulosGrade(QTableView* grade, ConsultaSql* consulta)
{
    grade->horizontalHeader()->setSectionsClickable(true);
    // The grid is the context object, so the connection ends with it. consulta is held as a plain
    // pointer and must stay alive as long as the grid can be clicked. Wiring the same grid twice
    // would run the query twice per click.
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, grade, [grade, consulta](int secao) {
        guarded([&] {
            auto* modelo = qobject_cast<DatasetModel*>(grade->model());
            if (!modelo || secao < 0 || secao >= int(modelo->columns().size()))
                return;
            OrdenaConsultaPorTitulo(consulta, modelo->columns()[secao].field);
        });
    });
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    adicionaDivisor();
    B_Localiza = criaBotao(QStringLiteral("B_Localiza"));
    b_detalhe = criaBotao(QStringLiteral("b_detalhe"));
    b_imprime = criaBotao(QStringLiteral("b_imprime"));
    b_grafico = criaBotao(QStringLiteral("b_grafico"));
    // Hidden by default; a window that has a chart must show the button itself.
    b_grafico->setVisible(false);
    connect(B_Localiza, &QToolButton::clicked, this, [this] { guarded([this] { B_LocalizaClick(); }); });
    connect(b_detalhe, &QToolButton::clicked, this, [this] { guarded([this] { b_detalheClick(); }); });
    connect(b_imprime, &QToolButton::clicked, this, [this] { guarded([this] { b_imprimeClick(); }); });
    connect(b_grafico, &QToolButton::clicked, this, [this] { guarded([this] { b_graficoClick(); }); });
    TF_Consult_Form5::retranslateUi();
}

void TF_Consult_Form5::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    b_imprime->setText(tr("&Imprime"));
    b_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    b_grafico->setText(tr("&Gráfico"));
    b_grafico->setToolTip(tr("Exibir o gráfico da consulta"));
}

void TF_Consult_Form5::B_LocalizaClick()
{
    limpaControleAtivo();
}

void TF_Consult_Form5::CliqueTitulo(ConsultaSql* consulta, const QString& campo)
{
    OrdenaConsultaPorTitulo(consulta, campo);
}

void TF_Consult_Form5::ligaTitulos(QTableView* grade, ConsultaSql* consulta)
{
    LigaTitulosGrade(grade, consulta);
}

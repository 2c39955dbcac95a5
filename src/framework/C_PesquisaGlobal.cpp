/*
 * Runs a caller's SQL statement in a modal dialog and hands back one column of the chosen row.
 * Open loads the statement and makes a first search before the dialog appears; Pesquisar then
 * reruns it with a new :WordSearch value. The grid's current row moves the query's cursor, so on
 * acceptance the result is read straight from the query.
 */
#include "framework/C_PesquisaGlobal.h"

#include "framework/core/ConsultaSql.h"
#include "platform/DatasetModel.h"
#include "platform/Guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : FormularioBase(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setKeyPreview(true);
    resize(680, 440);
    criaBarraFerramentas();
    B_OK = criaBotao(QStringLiteral("B_OK"));
    B_Cancela = criaBotao(QStringLiteral("B_Cancela"));
    Query = new ConsultaSql(this);
    auto* painel = new QWidget(this);
    auto* h = new QHBoxLayout(painel);
    Word_Search = new QLineEdit(painel);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Label1 = new QLabel(painel);
    ModoPesquisa = new QComboBox(painel);
    ModoPesquisa->setObjectName(QStringLiteral("ModoPesquisa"));
    B_Pesquisar = new QPushButton(painel);
    B_Pesquisar->setObjectName(QStringLiteral("B_Pesquisar"));
    // Push buttons in a QDialog are auto-default, and Enter could then click this one instead of
    // following FormKeyDown.
    B_Pesquisar->setAutoDefault(false);
    h->addWidget(Word_Search, 1);
    h->addWidget(Label1);
    h->addWidget(ModoPesquisa);
    h->addWidget(B_Pesquisar);
    layoutPrincipal()->addWidget(painel);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    layoutPrincipal()->addWidget(DBGrid1, 1);
    connect(B_Pesquisar, &QPushButton::clicked, this, [this] { guarded([this] { Pesquisar(); }); });
    connect(B_OK, &QToolButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { done(QDialog::Accepted); });
    TF_PesquisaGlobal::retranslateUi();
}

void TF_PesquisaGlobal::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Pesquisar->setText(tr("&Pesquisar"));
    Label1->setText(tr("Modo de Pesquisa:"));
    // Clearing the list loses the selection, so the index is kept across a language change; -1,
    // when nothing was selected yet, becomes 0.
    const int atual = qMax(0, ModoPesquisa->currentIndex());
    ModoPesquisa->clear();
    ModoPesquisa->addItems({tr("Conteúdo"), tr("Iniciado por"), tr("Finalizado por")});
    ModoPesquisa->setCurrentIndex(atual);
}

void TF_PesquisaGlobal::Pesquisar()
{
    const QString t = Word_Search->text().trimmed().toUpper();
    // Typing " abc " gives "ABC%" for IniciadoPor, "%ABC" for FinalizadoPor and "%ABC%" otherwise.
    // Empty text leaves only the wildcards.
    const QString valor = ModoPesquisa->currentIndex() == IniciadoPor     ? t + u'%'
                          : ModoPesquisa->currentIndex() == FinalizadoPor ? u'%' + t
                                                                          : u'%' + t + u'%';
    Query->setParam(QStringLiteral("WordSearch"), valor);
    Query->fechar();
    Query->abrir();
    std::vector<DatasetModel::Column> colunas;
    for (const QString& c : Query->campos())
        colunas.push_back({c, c, {}});
    auto* antigo = modelo_;
    modelo_ = new DatasetModel(Query, std::move(colunas), this);
    DBGrid1->setModel(modelo_);
    // Deleted only now, once the view has let go of it.
    delete antigo;
    // setModel gives the view a new selection model, so this connection must be made again after
    // each search.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid())
            Query->moveTo(modelo_->datasetRow(i.row()));
    });
    // Selecting the first row after connecting also puts the query on it, so Enter can accept at
    // once.
    if (modelo_->rowCount() > 0)
        DBGrid1->setCurrentIndex(modelo_->index(0, 0));
}

// The first search uses whatever text and mode the dialog still holds. Result stays null on
// cancel, without a current row, or when ResultField is out of range; ResultField 2 reads
// value(1).
void TF_PesquisaGlobal::Open(const QString& Sql, int ResultField, QVariant& Result)
{
    Query->fechar();
    Query->clearParams();
    Query->SQL = QStringList{Sql};
    Pesquisar();
    Result = QVariant();
    if (exec() == QDialog::Accepted && Query->hasCurrent() && ResultField >= 1 && ResultField <= Query->fieldCount())
        Result = Query->value(ResultField - 1);
    Query->fechar();
}

bool TF_PesquisaGlobal::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        done(QDialog::Rejected);
        return true;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // Enter in the search field searches and moves to the grid, so a second Enter accepts the row.
    // If the search throws, the focus stays here.
    if (focusWidget() == Word_Search) {
        guarded([this] {
            Pesquisar();
            DBGrid1->setFocus();
        });
        return true;
    }
    done(QDialog::Accepted);
    return true;
}

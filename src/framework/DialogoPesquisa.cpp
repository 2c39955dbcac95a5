/*
 * Lists a statement in a grid, lets the operator narrow and re-sort it, and returns a value from
 * the chosen row. Open calls prepara, which runs the statement through reabre and learns the
 * column types, and then waits in exec(). Localizar and DBGrid1TitleClick rewrite Query->SQL and
 * go through reabre again, so the condition and the sort order live in that text between runs. The
 * grid's current row drives Query's current record, which is where Open reads its result after
 * OKClick. Query must be closed before its statement is run again.
 */
#include "framework/DialogoPesquisa.h"

#include <QScopeGuard>

#include "framework/core/ConsultaSql.h"
#include "framework/core/MarcadoresSql.h"
#include "platform/Database.h"
#include "platform/DatasetModel.h"
#include "platform/Guard.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

struct Ampulheta {
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
};

// ROWID columns are kept from the operator, both in the grid and in the column list, but stay in
// Query. They therefore still count in the 1-based ResultField and DefaultField.
bool ehRowid(const QString& nome)
{
    return nome.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

} // namespace

DialogoPesquisa::DialogoPesquisa(QWidget* parent)
    : FormularioBase(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setKeyPreview(true);
    resize(720, 480);
    criaBarraFerramentas();
    B_OK = criaBotao(QStringLiteral("B_OK"));
    B_Cancela = criaBotao(QStringLiteral("B_Cancela"));

    Query = new ConsultaSql(this);
    Query->setObjectName(QStringLiteral("Query"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* g = new QGridLayout(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // An empty slot beside the two lists where derived dialogs put their own controls; it is
    // hidden together with Panel1.
    panelBotoes_ = new QWidget(Panel1);
    auto* hb = new QHBoxLayout(panelBotoes_);
    hb->setContentsMargins(0, 0, 0, 0);
    g->addWidget(Word_Search, 0, 0, 1, 3);
    g->addWidget(ComboBox1, 1, 0);
    g->addWidget(ComboBox2, 1, 1);
    g->addWidget(panelBotoes_, 1, 2);
    auto* radios = new QHBoxLayout;
    radios->addWidget(RadioMaiuscula);
    radios->addWidget(RadioMinuscula);
    radios->addWidget(RadioIdentico);
    radios->addStretch(1);
    g->addLayout(radios, 2, 0, 1, 3);
    layoutPrincipal()->addWidget(Panel1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    layoutPrincipal()->addWidget(DBGrid1, 1);

    auto acao = [this](const char* nome) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    PopupMenu1 = new QMenu(this);
    Pesquisar1 = acao("Pesquisar1");
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    OK1 = acao("OK1");
    Cancela1 = acao("Cancela1");
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    PopupMenu1->addActions({Pesquisar1, OK1, Cancela1});
    // Adding these two to the dialog makes F3 and Escape work without opening a menu. OK1 has no
    // shortcut because Enter is handled in FormKeyDown.
    addActions({Pesquisar1, Cancela1});
    PopupMenu2 = new QMenu(this);
    Localizar1 = acao("Localizar1");
    PopupMenu2->addAction(Localizar1);

    connect(B_OK, &QToolButton::clicked, this, [this] { guarded([this] { OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { guarded([this] { CancelaClick(); }); });
    connect(OK1, &QAction::triggered, this, [this] { guarded([this] { OKClick(); }); });
    connect(Cancela1, &QAction::triggered, this, [this] { guarded([this] { CancelaClick(); }); });
    connect(Pesquisar1, &QAction::triggered, this, [this] { guarded([this] { Localizar(); }); });
    connect(Localizar1, &QAction::triggered, this, [this] { guarded([this] { Localizar(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { guarded([this] { OKClick(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { guarded([this, c] { DBGrid1TitleClick(c); }); });
    // Replaces the line edit's standard context menu with PopupMenu2.
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });
    // Names this class's version because a virtual call here could not reach a derived one.
    // Derived dialogs call their own after creating their widgets.
    DialogoPesquisa::retranslateUi();
}

void DialogoPesquisa::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("Localizar"));
    // Refilling the list would lose the chosen operator, so its position is put back. On the first
    // call it is -1 and nothing is selected until prepara sets the default.
    const int atual = ComboBox2->currentIndex();
    ComboBox2->clear();
    ComboBox2->addItems(PesquisaSql::textosOperadores());
    ComboBox2->setCurrentIndex(atual);
}

void DialogoPesquisa::mostraModoPesquisa(bool pesquisa)
{
    Panel1->setVisible(pesquisa);
    // Disabling the action also turns off F3, which hiding the panel would not do.
    Pesquisar1->setEnabled(pesquisa);
}

// Callers set the statement and its parameters and close Query first. The model is built anew each
// time, with its columns in the order of Query->campos(), so a grid column number is also a
// position in that list.
void DialogoPesquisa::reabre()
{
    Query->abrir();
    std::vector<DatasetModel::Column> colunas;
    for (const QString& c : Query->campos())
        colunas.push_back({c, c, {}});
    auto* antigo = modelo_;
    modelo_ = new DatasetModel(Query, std::move(colunas), this);
    DBGrid1->setModel(modelo_);
    // Deleted after setModel, so the grid does not point at a destroyed model.
    delete antigo;
    const QStringList campos = Query->campos();
    for (int i = 0; i < campos.size(); ++i)
        DBGrid1->setColumnHidden(i, ehRowid(campos[i]));
    // setModel gives the grid a new selection model, so this connection has to be made again after
    // every reopening. Without it Query would stay on its first record and Open would return the
    // wrong row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid())
            Query->moveTo(modelo_->datasetRow(atual.row()));
    });
    if (modelo_->rowCount() > 0) {
        // Looks for the first visible column to hold the current cell: with ROWID, CODIGO, NOME it
        // is 1. If all are hidden the count runs past the end and qMin brings it back to the last
        // column.
        int primeira = 0;
        while (primeira < campos.size() && DBGrid1->isColumnHidden(primeira))
            ++primeira;
        DBGrid1->setCurrentIndex(modelo_->index(0, qMin(primeira, int(campos.size()) - 1)));
        Query->first();
    }
}

// Keys are upper case, so the letter case of the name does not matter; an unknown column is
// treated as text.
PesquisaSql::TipoColuna DialogoPesquisa::tipo(const QString& coluna) const
{
    return tipos_.value(coluna.toUpper(), PesquisaSql::TipoColuna::Texto);
}

void DialogoPesquisa::prepara(const QStringList& linhas, pgStyle Style, int DefaultOperator, int DefaultField)
{
    Query->fechar();
    // Values are bound before reabre runs the statement. The call also drops condition values left
    // by an earlier use of the dialog.
    aplicaParametros();
    Query->SQL = linhas;
    reabre();
    // Column types are learnt from the full list, before any condition narrows it.
    tipos_.clear();
    for (int i = 0; i < Query->fieldCount(); ++i) {
        // The first non-null value of the column helps tipoDaColuna decide along with the declared
        // type. It stays an invalid QVariant if the list is empty or the column is all null.
        QVariant amostra;
        for (const auto& r : Query->rows())
            if (!r.values[i].isNull()) {
                amostra = r.values[i];
                break;
            }
        tipos_.insert(Query->fieldName(i).toUpper(), PesquisaSql::tipoDaColuna(Query->fieldType(i), amostra));
    }
    pesquisa_ = Style == pgWordSearch;
    mostraModoPesquisa(pesquisa_);
    if (pesquisa_) {
        ComboBox1->clear();
        ComboBox1->addItems(Query->campos());
        // Selected before the ROWID items go, because DefaultField counts them. With ROWID,
        // CODIGO, NOME and DefaultField 2, index 1 is CODIGO and it stays selected after the
        // removal; removing first would have selected NOME.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // Goes backwards so that a removal does not shift the items still to be checked.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ehRowid(ComboBox1->itemText(i)))
                ComboBox1->removeItem(i);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
}

void DialogoPesquisa::aplicaParametros()
{
    Query->clearParams();
    for (auto it = parametros_.cbegin(); it != parametros_.cend(); ++it)
        Query->setParam(it.key(), it.value());
}

void DialogoPesquisa::Open(const QString& Sql, const QVariantMap& Params, int ResultField, QVariant& Result,
                           const QString& OrderField, pgStyle Style, int DefaultOperator, int DefaultField)
{
    parametros_ = Params;
    // Clears the values on every exit, so a later Open without parameters does not inherit them.
    const auto limpa = qScopeGuard([this] { parametros_.clear(); });
    Open(Sql, ResultField, Result, OrderField, Style, DefaultOperator, DefaultField);
}

void DialogoPesquisa::Open(const QString& Sql, int ResultField, QVariant& Result, const QString& OrderField,
                           pgStyle Style, int DefaultOperator, int DefaultField)
{
    prepara(PesquisaSql::envolve(Sql, OrderField), Style, DefaultOperator, DefaultField);
    // Set to null after prepara succeeds; if opening the statement throws, the caller's Result
    // keeps its old value.
    Result = QVariant();
    const int r = exec();
    // ResultField 1 reads value(0). An empty list or a position outside the fields leaves Result
    // null even after OK.
    if (r == QDialog::Accepted && Query->hasCurrent() && ResultField >= 1 && ResultField <= Query->fieldCount())
        Result = Query->value(ResultField - 1);
    Query->fechar();
}

// The search text stays from the previous use, so it is selected and typing replaces it. Without
// word search the focus goes to the grid, ready for the arrow keys.
void DialogoPesquisa::showEvent(QShowEvent* e)
{
    FormularioBase::showEvent(e);
    if (pesquisa_) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

// Builds a condition from the panel, puts it into the statement and runs it again; in pgSingle it
// does nothing.
void DialogoPesquisa::Localizar()
{
    if (!pesquisa_)
        return;
    {
        Ampulheta ampulheta;
        const QString coluna = MarcadoresSql::campoDaConsulta(Query->campos(), ComboBox1->currentText());
        const auto caixa = RadioMinuscula->isChecked()  ? PesquisaSql::Caixa::Minusculas
                           : RadioIdentico->isChecked() ? PesquisaSql::Caixa::Identico
                                                        : PesquisaSql::Caixa::Maiusculas;
        // The position in the list is used directly as the enum value, so textosOperadores and
        // Operador must keep the same order. No selection (-1) becomes the first operator.
        const auto operador = static_cast<PesquisaSql::Operador>(qMax(0, ComboBox2->currentIndex()));
        PesquisaSql::Condicao c = PesquisaSql::monta(Database::dataBase().dialect().kind(), coluna, tipo(coluna),
                                                     operador, caixa, Word_Search->text());
        // Called before Query is touched: if a derived dialog throws here, the statement and the
        // rows on screen remain as they were.
        ajustaCondicao(c);
        Query->SQL = MarcadoresSql::substituiCondicao(Query->SQL, c.linhas);
        // Must come before the condition's own values are set, because it clears all parameters
        // first; in the other order the search would run without its value.
        aplicaParametros();
        for (auto it = c.valores.cbegin(); it != c.valores.cend(); ++it)
            Query->setParam(it.key(), it.value());
        Query->fechar();
        reabre();
    }
    // Outside the block above, so the hourglass is gone before the dialog closes. No rows or
    // several leave it open.
    if (Query->recordCount() == 1)
        OKClick();
}

// Re-sorts by running the statement again with a new order. The search condition is still in the
// text and its values are still bound, so the list stays narrowed. The first test covers a click
// before anything was opened.
void DialogoPesquisa::DBGrid1TitleClick(int coluna)
{
    if (!modelo_ || coluna < 0 || coluna >= int(modelo_->columns().size()))
        return;
    Ampulheta ampulheta;
    const QString campo = MarcadoresSql::campoDaConsulta(Query->campos(), modelo_->columns()[coluna].field);
    Query->SQL = MarcadoresSql::ordenarPor(Query->SQL, campo);
    Query->fechar();
    reabre();
}

// Ends exec() with Accepted; the waiting caller then reads the chosen row, so Query must still be
// open here.
void DialogoPesquisa::OKClick()
{
    done(QDialog::Accepted);
}

void DialogoPesquisa::CancelaClick()
{
    done(QDialog::Rejected);
}

bool DialogoPesquisa::FormKeyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // Enter in the search text searches; elsewhere, or in pgSingle, it accepts the current row.
    if (pesquisa_ && focusWidget() == Word_Search) {
        guarded([this] {
            Localizar();
            // A search that found one row has already closed the dialog. Otherwise the focus moves
            // to the grid, so a second Enter accepts the row.
            if (isVisible())
                DBGrid1->setFocus();
        });
        return true;
    }
    guarded([this] { OKClick(); });
    return true;
}

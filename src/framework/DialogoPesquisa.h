#pragma once
// Common body of the grid search dialogs: the caller's statement listed in a read-only grid, a search by one
// column with an operator and a case mode (value bound in the column's type), re-sorting by column title, and
// one column of the chosen row as the result. Module-wide singletons reused for every search; UI thread only.
#include "framework/FormularioBase.h"
#include "framework/core/PesquisaSql.h"

#include <QMap>
#include <QVariant>

class ConsultaSql;
class DatasetModel;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class DialogoPesquisa : public FormularioBase
{
    Q_OBJECT
public:
    explicit DialogoPesquisa(QWidget* parent = nullptr);

    ConsultaSql* Query;
    QTableView* DBGrid1;
    QFrame* Panel1;
    QLineEdit* Word_Search;
    QComboBox* ComboBox1; // column
    QComboBox* ComboBox2; // operator
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;

    // Shows the rows of Sql and returns in Result column ResultField (1-based) of the chosen row, or a null
    // QVariant on Cancel. DefaultOperator and DefaultField are 1-based positions in the two lists.
    void Open(const QString& Sql, int ResultField, QVariant& Result, const QString& OrderField, pgStyle Style,
              int DefaultOperator, int DefaultField);
    // The same for a statement with named parameters: their values stay bound through every search.
    void Open(const QString& Sql, const QVariantMap& Params, int ResultField, QVariant& Result,
              const QString& OrderField, pgStyle Style, int DefaultOperator, int DefaultField);

    // The search of the search panel: replaces the previous condition and reopens; one row found closes with OK.
    void Localizar();
    void DBGrid1TitleClick(int coluna);
    void OKClick();
    void CancelaClick();

    bool modoPesquisa() const { return pesquisa_; }

protected:
    // Shows or hides what belongs to word search (the search panel and the dialog's search button).
    virtual void mostraModoPesquisa(bool pesquisa);
    // Lets a dialog add its own condition lines to a search's condition (joined with AND).
    virtual void ajustaCondicao(PesquisaSql::Condicao&) {}
    // Opens the wrapped statement and prepares the lists for the style; Open and the report dialog use it.
    void prepara(const QStringList& linhas, pgStyle Style, int DefaultOperator, int DefaultField);
    DatasetModel* modelo() const { return modelo_; }
    bool FormKeyDown(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void retranslateUi() override;
    // Opens Query and rebuilds the grid (ROWID columns hidden); keeps the current row on the first one.
    void reabre();
    QWidget* panelBotoes() const { return panelBotoes_; }

private:
    PesquisaSql::TipoColuna tipo(const QString& coluna) const;
    DatasetModel* modelo_ = nullptr;
    QWidget* panelBotoes_ = nullptr;
    bool pesquisa_ = false;
    QMap<QString, PesquisaSql::TipoColuna> tipos_;
    QVariantMap parametros_;
    void aplicaParametros();
};

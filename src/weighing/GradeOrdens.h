#pragma once
// The board's banded order grid: captions of the bands above the columns, the order rows (grouped under their
// production table when asked), footer sums, text colours per row and the dataset's current row. The dataset
// stays owned by the board; UI thread only.
#include <QAbstractItemModel>
#include <QColor>
#include <QWidget>
#include <functional>
#include <vector>

class Dataset;
class QTreeView;

class ModeloOrdens : public QAbstractItemModel
{
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
        int banda = 0;
        std::function<QString(const QVariant&)> formato; // empty: the value's own text
        bool numero = false;                             // right-aligned
        bool estica = false;                             // takes the spare width (descriptions)
    };

    ModeloOrdens(Dataset* dataset, std::vector<Coluna> colunas, QObject* parent = nullptr);

    // Re-reads the dataset's rows; `campoGrupo` not empty puts every row under a group row of that value.
    void recarregar(const QString& campoGrupo = {});
    // Text colour of a dataset row; an invalid colour keeps the default.
    std::function<QColor(int linhaDataset)> corLinha;

    int linhaDataset(const QModelIndex& i) const; // -1 for group rows
    QModelIndex indiceDaLinha(int linhaDataset) const;
    int colunaDoCampo(const QString& campo) const;
    const std::vector<Coluna>& colunas() const { return colunas_; }
    void setTitulo(int coluna, const QString& titulo);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    struct Grupo {
        QString titulo;
        std::vector<int> linhas;
    };
    Dataset* ds_;
    std::vector<Coluna> colunas_;
    bool agrupado_ = false;
    std::vector<Grupo> grupos_;
    std::vector<int> linhas_;
};

class GradeOrdens : public QWidget
{
    Q_OBJECT
public:
    GradeOrdens(Dataset* dataset, std::vector<ModeloOrdens::Coluna> colunas, QWidget* parent = nullptr);

    QTreeView* view() const { return view_; }
    ModeloOrdens* modelo() const { return modelo_; }

    void setBandas(const QStringList& titulos);
    // Fields whose values the footer sums, with the footer's number format ("0": whole numbers).
    void setSomas(const QStringList& campos);
    double soma(const QString& campo) const;

    // Re-reads the dataset, grouped by `campoGrupo` (groups expanded) or flat, and selects its current row.
    void recarregar(const QString& campoGrupo = {});
    // Follows a move of the dataset's current row made elsewhere.
    void selecionaLinha(int linhaDataset);
    void setColunaVisivel(const QString& campo, bool visivel);
    bool colunaVisivel(const QString& campo) const;

signals:
    // The operator moved to another order row (dataset row index).
    void linhaEscolhida(int linhaDataset);
    void linhaDuploClique(int linhaDataset);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pintaBandas(QWidget* w);
    void pintaRodape(QWidget* w);
    void distribuiLarguras();
    Dataset* ds_;
    ModeloOrdens* modelo_;
    QTreeView* view_;
    QWidget* bandas_;
    QWidget* rodape_;
    QStringList titulosBandas_;
    QStringList somas_;
    bool sincronizando_ = false;
};

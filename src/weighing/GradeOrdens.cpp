/*
 * Shows a dataset's rows in a tree view, flat or under group captions, with a strip of band
 * captions above and a strip of sums below. The model keeps only dataset row numbers, flat or per
 * group, and reads the values from the dataset when the view asks for them. Those numbers hold
 * until the dataset's rows change, so recarregar has to run after such a change. Selection travels
 * both ways: a move in the view is emitted as a dataset row, and selecionaLinha applies a move
 * made elsewhere without emitting it back. The strips are plain widgets painted from the event
 * filter, using the header's section positions.
 */
#include "weighing/GradeOrdens.h"

#include "platform/Dataset.h"
#include "platform/Formato.h"
#include "platform/Guard.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

// Flat rows carry this id too, so an id of 0 means a group only while agrupado_ is true; test that
// flag first.
constexpr quintptr kGrupo = 0; // internal id of group rows; order rows carry their group's index + 1

// A row's value read without moving the dataset's current row (the station follows that row).
QVariant valorDaLinha(const Dataset* ds, int linha, const QString& campo)
{
    // An unknown field or a row outside the dataset gives a null value, which shows as empty text
    // and counts as 0 in the sums.
    const int c = ds->indexOf(campo);
    if (c < 0 || linha < 0 || linha >= int(ds->rows().size()))
        return {};
    return ds->rows()[linha].values[c];
}

// Group rows carry their caption across the whole row: the columns shown vary by line (the first one may be
// hidden), the caption does not.
class VisaoOrdens : public QTreeView
{
public:
    using QTreeView::QTreeView;

protected:
    // In flat mode rows have no parent either, so the dataset row is what tells them from group
    // captions: only captions give -1.
    void drawRow(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const auto* m = static_cast<const ModeloOrdens*>(model());
        if (indice.parent().isValid() || m->linhaDataset(indice) >= 0) {
            QTreeView::drawRow(p, opcao, indice);
            return;
        }
        QStyleOptionViewItem o = opcao;
        // The wider of the viewport and all the columns together, so the caption isn't cut at the
        // first column's edge.
        o.rect.setWidth(qMax(viewport()->width(), header()->length()));
        // Column 0 is painted even when hidden, because data() gives the group's title in that
        // column only.
        itemDelegateForIndex(indice)->paint(p, o, indice.siblingAtColumn(0));
    }
};

} // namespace

// The model starts with no rows; they appear at the first recarregar. The dataset is only pointed
// to and must outlive the model.
ModeloOrdens::ModeloOrdens(Dataset* dataset, std::vector<Coluna> colunas, QObject* parent)
    : QAbstractItemModel(parent), ds_(dataset), colunas_(std::move(colunas))
{
}

// Rebuilds the row lists inside a model reset, which makes the view drop its selection and its
// expanded groups; GradeOrdens::recarregar restores both afterwards.
void ModeloOrdens::recarregar(const QString& campoGrupo)
{
    beginResetModel();
    agrupado_ = !campoGrupo.isEmpty();
    grupos_.clear();
    linhas_.clear();
    if (ds_->isOpen()) {
        for (int i = 0; i < int(ds_->rows().size()); ++i) {
            // Deleted rows stay in the dataset but are not listed, so view rows and dataset rows
            // can differ: with row 1 of 0, 1, 2 deleted, linhas_ is {0, 2} and view row 1 is
            // dataset row 2.
            if (ds_->rows()[i].status == Dataset::RowStatus::Deleted)
                continue;
            if (!agrupado_) {
                linhas_.push_back(i);
                continue;
            }
            const QString g = valorDaLinha(ds_, i, campoGrupo).toString();
            // Only the last group is compared, so the dataset must come ordered by the group
            // field: values A, A, B, A make three groups, the title A appearing twice.
            if (grupos_.empty() || grupos_.back().titulo != g)
                grupos_.push_back({g, {}});
            grupos_.back().linhas.push_back(i);
        }
    }
    endResetModel();
}

// Turns a view index into a dataset row. Grouped, an index with id 2 and row 0 is the first entry
// of grupos_[1].
int ModeloOrdens::linhaDataset(const QModelIndex& i) const
{
    if (!i.isValid())
        return -1;
    if (!agrupado_)
        return i.row() < int(linhas_.size()) ? linhas_[i.row()] : -1;
    if (i.internalId() == kGrupo)
        return -1;
    const auto& g = grupos_[i.internalId() - 1];
    return i.row() < int(g.linhas.size()) ? g.linhas[i.row()] : -1;
}

// The reverse search, giving an index in column 0. A row that is not listed, such as a deleted one
// or -1, gives an invalid index.
QModelIndex ModeloOrdens::indiceDaLinha(int linha) const
{
    if (!agrupado_) {
        for (int r = 0; r < int(linhas_.size()); ++r)
            if (linhas_[r] == linha)
                return index(r, 0);
        return {};
    }
    for (int g = 0; g < int(grupos_.size()); ++g)
        for (int r = 0; r < int(grupos_[g].linhas.size()); ++r)
            if (grupos_[g].linhas[r] == linha)
                return index(r, 0, index(g, 0));
    return {};
}

int ModeloOrdens::colunaDoCampo(const QString& campo) const
{
    for (int c = 0; c < int(colunas_.size()); ++c)
        if (colunas_[c].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void ModeloOrdens::setTitulo(int coluna, const QString& titulo)
{
    // Accepts the -1 that colunaDoCampo returns for an unknown field and does nothing.
    if (coluna < 0 || coluna >= int(colunas_.size()))
        return;
    colunas_[coluna].titulo = titulo;
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

QModelIndex ModeloOrdens::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= int(colunas_.size()) || row < 0)
        return {};
    // Flat rows are all top level, so a valid parent has no children here.
    if (!agrupado_)
        return parent.isValid() || row >= int(linhas_.size()) ? QModelIndex() : createIndex(row, column, kGrupo);
    if (!parent.isValid())
        return row < int(grupos_.size()) ? createIndex(row, column, kGrupo) : QModelIndex();
    // Only group rows have children; an order row as parent gives no index, which keeps the tree
    // two levels deep.
    if (parent.internalId() != kGrupo || parent.row() >= int(grupos_.size()))
        return {};
    // The id keeps the parent's position plus one: children of group 2 carry 3, and parent() takes
    // the 1 off again. The 1 keeps the children of group 0 apart from kGrupo.
    return row < int(grupos_[parent.row()].linhas.size()) ? createIndex(row, column, quintptr(parent.row() + 1))
                                                          : QModelIndex();
}

QModelIndex ModeloOrdens::parent(const QModelIndex& child) const
{
    if (!agrupado_ || !child.isValid() || child.internalId() == kGrupo)
        return {};
    // The parent is always given in column 0, the only column under which rowCount reports
    // children.
    return createIndex(int(child.internalId() - 1), 0, kGrupo);
}

int ModeloOrdens::rowCount(const QModelIndex& parent) const
{
    // The invalid root index has column -1, so it passes this test and gets the top-level count.
    if (parent.column() > 0)
        return 0;
    if (!agrupado_)
        return parent.isValid() ? 0 : int(linhas_.size());
    if (!parent.isValid())
        return int(grupos_.size());
    return parent.internalId() == kGrupo ? int(grupos_[parent.row()].linhas.size()) : 0;
}

int ModeloOrdens::columnCount(const QModelIndex&) const
{
    return int(colunas_.size());
}

QVariant ModeloOrdens::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Group rows are answered here in full: a title in column 0, bold font in each column, nothing
    // for other roles. Below this point the index is an order row.
    if (agrupado_ && index.internalId() == kGrupo) {
        if (role == Qt::DisplayRole && index.column() == 0)
            return grupos_[index.row()].titulo;
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    const int linha = linhaDataset(index);
    if (linha < 0)
        return {};
    const Coluna& c = colunas_[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant v = valorDaLinha(ds_, linha, c.campo);
        // A null value becomes empty text before the formatter is reached, so a column's formato
        // doesn't have to handle null.
        if (v.isNull())
            return QString();
        return c.formato ? c.formato(v) : v.toString();
    }
    case Qt::ForegroundRole:
        // corLinha receives the dataset row, not the view row. Unset, or returning an invalid
        // colour, it leaves the view's own text colour.
        if (corLinha) {
            const QColor cor = corLinha(linha);
            if (cor.isValid())
                return cor;
        }
        return {};
    case Qt::TextAlignmentRole:
        return c.numero ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModeloOrdens::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(colunas_.size()))
        return colunas_[section].titulo;
    return {};
}

GradeOrdens::GradeOrdens(Dataset* dataset, std::vector<ModeloOrdens::Coluna> colunas, QWidget* parent)
    : QWidget(parent), ds_(dataset)
{
    modelo_ = new ModeloOrdens(dataset, std::move(colunas), this);
    view_ = new VisaoOrdens(this);
    view_->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    view_->setModel(modelo_);
    view_->setRootIsDecorated(false);
    // The operator can't collapse a group; the expandAll in recarregar keeps the groups open after
    // a reload.
    view_->setItemsExpandable(false);
    view_->setUniformRowHeights(true);
    view_->setAlternatingRowColors(false);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->header()->setStretchLastSection(false);
    // Column auto-width: the grid sizes every column itself (distribuiLarguras).
    view_->header()->setSectionResizeMode(QHeaderView::Fixed);
    // The viewport is watched for its resizes, which change the width there is to share among the
    // columns.
    view_->viewport()->installEventFilter(this);
    view_->header()->setSectionsMovable(false);
    // Selected rows: white on dark blue.
    QPalette pal = view_->palette();
    pal.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    // The inactive colours are set as well, so the selected row looks the same while the focus is
    // in another window.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    view_->setPalette(pal);

    bandas_ = new QWidget(this);
    bandas_->setObjectName(QStringLiteral("Bandas"));
    bandas_->setFixedHeight(fontMetrics().height() + 8);
    bandas_->installEventFilter(this);
    rodape_ = new QWidget(this);
    rodape_->setObjectName(QStringLiteral("Rodape"));
    rodape_->setFixedHeight(fontMetrics().height() + 8);
    rodape_->installEventFilter(this);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(bandas_);
    l->addWidget(view_, 1);
    l->addWidget(rodape_);

    // Both strips take their positions from the header, so they must be repainted when a column
    // changes width or the view scrolls sideways.
    auto repinta = [this] {
        bandas_->update();
        rodape_->update();
    };
    connect(view_->header(), &QHeaderView::sectionResized, this, repinta);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repinta);
    connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        const int linha = modelo_->linhaDataset(i);
        // A double click on a group caption has no dataset row and emits nothing.
        if (linha >= 0)
            emit linhaDuploClique(linha);
    });
}

void GradeOrdens::setBandas(const QStringList& titulos)
{
    titulosBandas_ = titulos;
    bandas_->update();
}

void GradeOrdens::setSomas(const QStringList& campos)
{
    somas_ = campos;
    rodape_->update();
}

// Adds up the rows not marked deleted, whether or not the field has a visible column. Null or
// non-numeric values add 0, and a closed dataset gives 0. Nothing is cached: the footer calls this
// again on each paint.
double GradeOrdens::soma(const QString& campo) const
{
    double total = 0;
    if (!ds_->isOpen())
        return total;
    for (int i = 0; i < int(ds_->rows().size()); ++i)
        if (ds_->rows()[i].status != Dataset::RowStatus::Deleted)
            total += valorDaLinha(ds_, i, campo).toDouble();
    return total;
}

void GradeOrdens::recarregar(const QString& campoGrupo)
{
    sincronizando_ = true;
    // The connection made below is dropped first. Otherwise each reload would add another one and
    // a single move would emit linhaEscolhida several times; it also keeps the reset and the
    // restored selection silent.
    if (view_->selectionModel())
        view_->selectionModel()->disconnect(this);
    modelo_->recarregar(campoGrupo);
    view_->expandAll();
    // A closed dataset gives -1, which matches no row, so nothing is selected.
    const int atual = ds_->isOpen() ? ds_->recNo() : -1;
    const QModelIndex i = modelo_->indiceDaLinha(atual);
    if (i.isValid())
        view_->setCurrentIndex(i);
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& agora) {
        if (sincronizando_)
            return;
        const int linha = modelo_->linhaDataset(agora);
        // Moving onto a group caption emits nothing, so the dataset's current row stays where it
        // was.
        if (linha >= 0)
            emit linhaEscolhida(linha);
    });
    sincronizando_ = false;
    // Runs after the rows are loaded, because the widths depend on the contents now shown.
    distribuiLarguras();
    bandas_->update();
    rodape_->update();
}

// Fixed columns are sized first and elastic ones share the rest, so both passes are needed and
// their order matters.
void GradeOrdens::distribuiLarguras()
{
    // Columns fit their contents; the description columns share the width the others leave, each in proportion
    // to what its texts need, so on a narrow screen every description is cut by the same share.
    QHeaderView* h = view_->header();
    const auto& colunas = modelo_->colunas();
    const QAbstractItemView* v = view_;
    // A caption needs its text and the header's margins (no sort arrow is ever shown).
    const int margens = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2;
    auto precisa = [this, v, h, margens](int c) {
        const QString titulo = modelo_->headerData(c, Qt::Horizontal).toString();
        return qMax(v->sizeHintForColumn(c), h->fontMetrics().horizontalAdvance(titulo) + margens);
    };
    int livre = view_->viewport()->width();
    int totalElasticas = 0;
    std::vector<std::pair<int, int>> elasticas;
    for (int c = 0; c < int(colunas.size()); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const int n = precisa(c);
        if (colunas[c].estica) {
            elasticas.emplace_back(c, n);
            totalElasticas += n;
        } else {
            h->resizeSection(c, n);
            livre -= n;
        }
    }
    // When the fixed columns alone exceed the viewport, nothing is left to share and the elastic
    // ones fall to the minimum section size.
    livre = qMax(livre, 0);
    int resto = livre;
    for (size_t i = 0; i < elasticas.size(); ++i) {
        const auto [c, n] = elasticas[i];
        // With needs of 100 and 300: for 300 free, the first gets 300*100/400 = 75; for 500 free,
        // it gets 100 + 100*100/400 = 125. The products are 64-bit so they can't overflow an int.
        const qint64 parte = totalElasticas <= 0       ? livre / qint64(elasticas.size())
                             : livre >= totalElasticas ? n + qint64(livre - totalElasticas) * n / totalElasticas
                                                       : qint64(livre) * n / totalElasticas;
        // The last elastic column takes what remains (225 or 375 in that example), so integer
        // division leaves no stray pixels at the right.
        const int largura = i + 1 == elasticas.size() ? resto : int(parte);
        h->resizeSection(c, qMax(largura, h->minimumSectionSize()));
        resto -= largura;
    }
}

// Moves the selection without emitting linhaEscolhida, so a listener that moves the dataset isn't
// called back for a move it made itself. A row that isn't listed leaves the selection alone.
void GradeOrdens::selecionaLinha(int linha)
{
    const QModelIndex i = modelo_->indiceDaLinha(linha);
    if (!i.isValid() || view_->currentIndex().siblingAtColumn(0) == i)
        return;
    sincronizando_ = true;
    view_->setCurrentIndex(i);
    sincronizando_ = false;
}

void GradeOrdens::setColunaVisivel(const QString& campo, bool visivel)
{
    const int c = modelo_->colunaDoCampo(campo);
    if (c >= 0)
        view_->setColumnHidden(c, !visivel);
    // Hiding or showing a column changes the width left for the elastic ones, so they are shared
    // out again.
    distribuiLarguras();
    bandas_->update();
    rodape_->update();
}

bool GradeOrdens::colunaVisivel(const QString& campo) const
{
    const int c = modelo_->colunaDoCampo(campo);
    return c >= 0 && !view_->isColumnHidden(c);
}

bool GradeOrdens::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->viewport()) {
        if (event->type() == QEvent::Resize)
            distribuiLarguras();
        // Returning false lets the view handle its own resize as well.
        return false;
    }
    if (event->type() == QEvent::Paint) {
        if (watched == bandas_)
            pintaBandas(bandas_);
        else if (watched == rodape_)
            pintaRodape(rodape_);
        // The paint event ends here: the strips have no drawing code of their own, and the whole
        // strip is filled by the paint methods.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GradeOrdens::pintaBandas(QWidget* w)
{
    QPainter p(w);
    p.fillRect(w->rect(), w->palette().button());
    const QHeaderView* h = view_->header();
    // Section positions count from the viewport's left edge; this offset, the view's frame, brings
    // them to the strip's coordinates.
    const int x0 = view_->viewport()->geometry().left();
    const auto& colunas = modelo_->colunas();
    for (int banda = 0; banda < titulosBandas_.size(); ++banda) {
        // Start values that any visible column replaces. A band whose columns are all hidden keeps
        // them, fails the test below and isn't drawn.
        int esquerda = INT_MAX, direita = INT_MIN;
        for (int c = 0; c < int(colunas.size()); ++c) {
            if (colunas[c].banda != banda || h->isSectionHidden(c))
                continue;
            const int x = h->sectionViewportPosition(c) + x0;
            esquerda = qMin(esquerda, x);
            // The caption covers everything from the band's leftmost to its rightmost visible
            // column, so a band's columns need to stand side by side.
            direita = qMax(direita, x + h->sectionSize(c));
        }
        if (esquerda >= direita)
            continue;
        const QRect r(esquerda, 0, direita - esquerda, w->height() - 1);
        p.setPen(w->palette().color(QPalette::Mid));
        p.drawRect(r);
        p.setPen(w->palette().color(QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter, titulosBandas_[banda]);
    }
}

void GradeOrdens::pintaRodape(QWidget* w)
{
    QPainter p(w);
    p.fillRect(w->rect(), w->palette().button());
    const QHeaderView* h = view_->header();
    const int x0 = view_->viewport()->geometry().left();
    p.setPen(w->palette().color(QPalette::ButtonText));
    for (const QString& campo : somas_) {
        const int c = modelo_->colunaDoCampo(campo);
        // A sum is shown only under a visible column of this grid; hiding the column hides its
        // sum.
        if (c < 0 || h->isSectionHidden(c))
            continue;
        // The 4 pixels keep the number off the column's right edge.
        const QRect r(h->sectionViewportPosition(c) + x0, 0, h->sectionSize(c) - 4, w->height());
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, FormataMascara(QStringLiteral("0"), soma(campo)));
    }
}

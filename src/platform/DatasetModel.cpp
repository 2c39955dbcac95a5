/*
 * Shows the dataset's rows that are not deleted as a flat table for a Qt view. rebuild() lists
 * their dataset indexes in visible_ each time the dataset opens or changes state, and datasetRow()
 * translates a model row through that list. For a cell, data() asks roleHook first, then the
 * column's own format, then textoPadrao().
 */
#include "platform/DatasetModel.h"

#include "platform/Formato.h"

#include <QDateTime>

namespace
{

// A column without a display format: numbers with the language's separators, dates as dd/MM/yyyy (a time of day
// after it when there is one), so a grid never shows the host's locale.
QVariant textoPadrao(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FormataNumero(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(kFormatoDataCurta);
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        // Exactly midnight counts as having no time of day, so such a value shows its date alone.
        return t.time() == QTime(0, 0) ? t.date().toString(kFormatoDataCurta)
                                       : t.toString(kFormatoDataCurta + QStringLiteral(" hh:mm:ss"));
    }
    default:
        return v;
    }
}

} // namespace

DatasetModel::DatasetModel(Dataset* dataset, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), ds_(dataset), columns_(std::move(columns))
{
    connect(ds_, &Dataset::afterOpen, this, &DatasetModel::rebuild);
    connect(ds_, &Dataset::stateChanged, this, &DatasetModel::rebuild);
    rebuild();
}

void DatasetModel::rebuild()
{
    // Views must be told before and after visible_ changes. A reset also makes them drop their
    // selection and current cell.
    beginResetModel();
    visible_.clear();
    const auto& rows = ds_->rows();
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[i].status != Dataset::RowStatus::Deleted)
            visible_.push_back(i);
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(visible_.size());
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

int DatasetModel::datasetRow(int modelRow) const
{
    return modelRow >= 0 && modelRow < int(visible_.size()) ? visible_[modelRow] : -1;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = datasetRow(index.row());
    // visible_ can be briefly longer than the dataset: Dataset::cancel() erases the inserted row
    // before it emits stateChanged. Without this check an old index would read past the rows.
    if (row < 0 || row >= int(ds_->rows().size()))
        return {};
    // The hook receives the dataset row, not the model row, and may answer for the display text
    // too. An invalid QVariant means it leaves the cell to the code below.
    if (roleHook) {
        const QVariant v = roleHook(row, index.column(), role);
        if (v.isValid())
            return v;
    }
    if (role != Qt::DisplayRole)
        return {};
    const Column& c = columns_[index.column()];
    // The field is looked up by name for each cell, so the columns still match after the dataset
    // is opened with another column order; an absent field gives an empty cell.
    const int f = ds_->indexOf(c.field);
    if (f < 0)
        return {};
    const QVariant v = ds_->rows()[row].values[f];
    return c.format ? QVariant(c.format(v)) : textoPadrao(v);
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(columns_.size()))
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, o, role);
}

void DatasetModel::setCaption(int column, const QString& caption)
{
    columns_[column].caption = caption;
    // Only the header is announced as changed, so views keep their selection, unlike after
    // rebuild().
    emit headerDataChanged(Qt::Horizontal, column, column);
}

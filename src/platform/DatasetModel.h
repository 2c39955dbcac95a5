#pragma once
// Read-only table model over a Dataset for grids: chosen columns with their captions, a display format per
// column. The dataset stays owned by its window.
#include "platform/Dataset.h"

#include <QAbstractTableModel>
#include <functional>

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        std::function<QString(const QVariant&)> format; // empty: the value, numbers and dates as Formato.h writes
    };

    DatasetModel(Dataset* dataset, std::vector<Column> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Dataset row index (Dataset::moveTo) of a model row, skipping deleted rows.
    int datasetRow(int modelRow) const;
    const std::vector<Column>& columns() const { return columns_; }
    void setCaption(int column, const QString& caption);

    // Extra roles for a cell (colours); set by the window.
    std::function<QVariant(int datasetRow, int column, int role)> roleHook;

private:
    void rebuild();
    Dataset* ds_;
    std::vector<Column> columns_;
    std::vector<int> visible_;
};

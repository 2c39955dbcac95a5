#pragma once
// In-memory dataset over a query's result: the rows are fetched once, the current record can be edited or a new
// one inserted, and old and new values stay side by side until the owner applies or cancels them (cached
// updates). Owned by the window or routine that opened it; UI thread only.
#include <QHash>
#include <QObject>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <vector>

class Query;

class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class RowStatus { Unmodified, Modified, Inserted, Deleted };

    explicit Dataset(QObject* parent = nullptr) : QObject(parent) {}

    // Runs the query and keeps every row.
    void open(Query& query);
    // Opens with the given columns and no rows (forms that build a record by hand).
    void openEmpty(const QSqlRecord& columns);
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    int recordCount() const;           // rows not deleted
    int recNo() const { return cur_; } // index into rows, -1 when empty
    bool isEmpty() const { return recordCount() == 0; }
    bool hasCurrent() const { return cur_ >= 0 && cur_ < int(rows_.size()); }
    void first();
    void last();
    bool next();
    bool prior();
    void moveTo(int row);

    int fieldCount() const { return columns_.count(); }
    QString fieldName(int i) const { return columns_.fieldName(i); }
    int indexOf(const QString& name) const; // case-insensitive, -1 when absent
    bool isBlob(int i) const;
    QMetaType fieldType(int i) const { return columns_.field(i).metaType(); }

    QVariant value(const QString& name) const;
    QVariant value(int i) const;
    // The current row's column; null when the dataset is closed, has no current row or no such column.
    QVariant valorAtual(const QString& name) const
    {
        return isOpen() && hasCurrent() && indexOf(name) >= 0 ? value(name) : QVariant();
    }
    QVariant oldValue(int i) const;
    bool blobModified(int i) const;
    void setValue(const QString& name, const QVariant& v);
    void setValue(int i, const QVariant& v);

    void edit();
    void insert(); // appends a row of nulls and makes it current
    void post();   // keeps the change in the cache
    void cancel(); // drops the change of the current record
    void remove(); // marks the current row deleted

    // Rows changed since open or the last commitUpdates(), for the owner to write to the database.
    struct Row {
        std::vector<QVariant> values, old;
        std::vector<bool> blobModified;
        RowStatus status = RowStatus::Unmodified;
    };
    const std::vector<Row>& rows() const { return rows_; }
    bool hasUpdates() const;
    void commitUpdates(); // after the owner wrote them: the cache becomes the stored state
    void cancelUpdates(); // back to the state after open

signals:
    void afterOpen();
    void afterScroll();
    void stateChanged();

private:
    void requireCurrent(const char* what) const;
    int visibleIndex(int from, int step) const;
    void indexaColunas();
    QSqlRecord columns_;
    // Column positions by case-folded name (the first of equal names), kept with columns_: grids and flows look
    // fields up by name on every cell and every read.
    QHash<QString, int> indices_;
    std::vector<Row> rows_;
    std::vector<Row> pristine_;
    Row before_; // current row as it was before edit/insert
    int cur_ = -1;
    State state_ = State::Inactive;
};

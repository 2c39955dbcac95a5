/*
 * Holds a query's rows in memory and records what changed in each until the owner writes the
 * changes to the database or drops them. open() fills rows_ and copies it to pristine_, which
 * cancelUpdates() puts back. edit() and insert() start a change on the row at cur_, post() keeps
 * it and cancel() undoes it. A deleted row that came from the query stays in rows_ under its
 * status, so navigation goes through visibleIndex(), which steps over it.
 */
#include "platform/Dataset.h"

#include "platform/Errors.h"
#include "platform/Query.h"

#include <QSqlField>

void Dataset::open(Query& query)
{
    close();
    // The dataset is already closed here, so if exec() throws it stays closed and empty instead of
    // showing the previous rows.
    query.exec();
    columns_ = query.record();
    for (int i = 0; i < columns_.count(); ++i)
        columns_.setValue(i, QVariant());
    indexaColunas();
    while (query.next()) {
        Row r;
        r.values.reserve(columns_.count());
        for (int i = 0; i < columns_.count(); ++i)
            r.values.push_back(query.value(i));
        r.old = r.values;
        r.blobModified.assign(columns_.count(), false);
        rows_.push_back(std::move(r));
    }
    query.finish();
    pristine_ = rows_;
    state_ = State::Browse;
    cur_ = rows_.empty() ? -1 : 0;
    emit afterOpen();
    emit afterScroll();
}

void Dataset::openEmpty(const QSqlRecord& columns)
{
    // close() leaves cur_ at -1, so there is no current record until insert() makes one.
    close();
    columns_ = columns;
    indexaColunas();
    state_ = State::Browse;
    emit afterOpen();
}

void Dataset::close()
{
    rows_.clear();
    pristine_.clear();
    columns_ = QSqlRecord();
    indices_.clear();
    cur_ = -1;
    if (state_ != State::Inactive) {
        state_ = State::Inactive;
        emit stateChanged();
    }
}

int Dataset::recordCount() const
{
    int n = 0;
    for (const Row& r : rows_)
        n += r.status != RowStatus::Deleted;
    return n;
}

int Dataset::visibleIndex(int from, int step) const
{
    // The search includes the starting row itself and a start outside the rows gives -1. With row
    // 1 of three deleted, (1, 1) gives 2 and (1, -1) gives 0.
    for (int i = from; i >= 0 && i < int(rows_.size()); i += step)
        if (rows_[i].status != RowStatus::Deleted)
            return i;
    return -1;
}

void Dataset::moveTo(int row)
{
    // The open change is posted before cur_ moves, because post() acts on rows_[cur_]. Posting
    // never erases a row, so an index the caller worked out beforehand still fits.
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    cur_ = row;
    emit afterScroll();
}

void Dataset::first()
{
    moveTo(visibleIndex(0, 1));
}

void Dataset::last()
{
    moveTo(visibleIndex(int(rows_.size()) - 1, -1));
}

bool Dataset::next()
{
    // With no visible row ahead the cursor stays where it is, and an edit under way stays open.
    const int i = visibleIndex(cur_ + 1, 1);
    if (i < 0)
        return false;
    moveTo(i);
    return true;
}

bool Dataset::prior()
{
    const int i = cur_ > 0 ? visibleIndex(cur_ - 1, -1) : -1;
    if (i < 0)
        return false;
    moveTo(i);
    return true;
}

void Dataset::indexaColunas()
{
    indices_.clear();
    indices_.reserve(columns_.count());
    for (int i = 0; i < columns_.count(); ++i) {
        const QString chave = columns_.fieldName(i).toCaseFolded();
        if (!indices_.contains(chave))
            indices_.insert(chave, i);
    }
}

int Dataset::indexOf(const QString& name) const
{
    return indices_.value(name.toCaseFolded(), -1);
}

bool Dataset::isBlob(int i) const
{
    return columns_.field(i).metaType().id() == QMetaType::QByteArray;
}

void Dataset::requireCurrent(const char* what) const
{
    if (!hasCurrent())
        throw Erro(QStringLiteral("%1: no current record").arg(QLatin1String(what)));
}

QVariant Dataset::value(int i) const
{
    if (!hasCurrent() || i < 0 || i >= columns_.count())
        return {};
    return rows_[cur_].values[i];
}

QVariant Dataset::value(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Erro(QStringLiteral("Field '%1' not found").arg(name));
    return value(i);
}

QVariant Dataset::oldValue(int i) const
{
    if (!hasCurrent() || i < 0 || i >= columns_.count())
        return {};
    // before_ is filled only during an edit, and then the old value is the one from when edit()
    // was called. If 5 was loaded, 7 posted and 9 is being typed, this returns 7; after the post
    // it returns 5, the stored value.
    return before_.values.empty() ? rows_[cur_].old[i] : before_.values[i];
}

bool Dataset::blobModified(int i) const
{
    return hasCurrent() && i >= 0 && i < columns_.count() && rows_[cur_].blobModified[i];
}

void Dataset::setValue(const QString& name, const QVariant& v)
{
    const int i = indexOf(name);
    if (i < 0)
        throw Erro(QStringLiteral("Field '%1' not found").arg(name));
    setValue(i, v);
}

void Dataset::setValue(int i, const QVariant& v)
{
    requireCurrent("setValue");
    if (state_ != State::Edit && state_ != State::Insert)
        throw Erro(QStringLiteral("Dataset not in edit or insert mode"));
    rows_[cur_].values[i] = v;
    // A blob is flagged on each write, even of an equal value.
    if (isBlob(i))
        rows_[cur_].blobModified[i] = true;
}

void Dataset::edit()
{
    requireCurrent("edit");
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    // The whole row is copied, status and blob flags included, so cancel() brings those back along
    // with the values.
    before_ = rows_[cur_];
    state_ = State::Edit;
    emit stateChanged();
}

void Dataset::insert()
{
    if (state_ == State::Inactive)
        throw Erro(QStringLiteral("Dataset closed"));
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    Row r;
    r.values.assign(columns_.count(), QVariant());
    r.old = r.values;
    r.blobModified.assign(columns_.count(), false);
    r.status = RowStatus::Inserted;
    rows_.push_back(r);
    cur_ = int(rows_.size()) - 1;
    // cancel() erases an inserted row and needs no copy of it; the empty before_ makes oldValue()
    // read the nulls in the row's own old values.
    before_ = Row();
    state_ = State::Insert;
    emit stateChanged();
    emit afterScroll();
}

void Dataset::post()
{
    // An Inserted row keeps that status however often it is edited, so the owner still sees it as
    // new. Values equal to the old ones leave the row Unmodified.
    if (state_ == State::Edit && rows_[cur_].status == RowStatus::Unmodified && rows_[cur_].values != rows_[cur_].old)
        rows_[cur_].status = RowStatus::Modified;
    if (state_ == State::Edit || state_ == State::Insert) {
        before_ = Row();
        state_ = State::Browse;
        emit stateChanged();
    }
}

void Dataset::cancel()
{
    if (state_ == State::Insert) {
        rows_.erase(rows_.begin() + cur_);
        // The inserted row was the last one, so cur_ now lies past the end. With three rows left,
        // cur_ 3 becomes 2 and then moves back to the nearest row not deleted.
        cur_ = visibleIndex(std::min(cur_, int(rows_.size()) - 1), -1);
    } else if (state_ == State::Edit) {
        rows_[cur_] = before_;
    } else {
        return;
    }
    before_ = Row();
    state_ = State::Browse;
    emit stateChanged();
    emit afterScroll();
}

void Dataset::remove()
{
    requireCurrent("delete");
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    // The edit is dropped first, so the deleted row carries the values it had before it.
    if (state_ == State::Edit)
        cancel();
    // An inserted row has nothing stored to delete, so it goes at once; other rows stay for the
    // owner to find.
    if (rows_[cur_].status == RowStatus::Inserted)
        rows_.erase(rows_.begin() + cur_);
    else
        rows_[cur_].status = RowStatus::Deleted;
    // After an erase cur_ already points at the following row, and after a marking the search
    // skips the marked one. Only when nothing follows does it look backwards.
    int n = visibleIndex(cur_, 1);
    if (n < 0)
        n = visibleIndex(cur_ - 1, -1);
    cur_ = n;
    emit afterScroll();
}

bool Dataset::hasUpdates() const
{
    for (const Row& r : rows_)
        if (r.status != RowStatus::Unmodified)
            return true;
    return false;
}

void Dataset::commitUpdates()
{
    // Nothing here touches the database: statuses and old values are reset on the word of the
    // caller, so the changes in rows() must have been written by then.
    post();
    std::vector<Row> kept;
    for (Row& r : rows_) {
        if (r.status == RowStatus::Deleted)
            continue;
        r.status = RowStatus::Unmodified;
        r.old = r.values;
        r.blobModified.assign(r.values.size(), false);
        kept.push_back(r);
    }
    rows_ = std::move(kept);
    pristine_ = rows_;
    if (cur_ >= int(rows_.size()))
        cur_ = int(rows_.size()) - 1;
}

void Dataset::cancelUpdates()
{
    // An open change is not posted, since all rows are replaced. They go back to the last
    // commitUpdates(), or to open() if there was none.
    before_ = Row();
    if (state_ == State::Edit || state_ == State::Insert)
        state_ = State::Browse;
    rows_ = pristine_;
    cur_ = rows_.empty() ? -1 : 0;
    emit stateChanged();
    emit afterScroll();
}

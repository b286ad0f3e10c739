// The row window of class Dataset: reading a long result from its start, its end or around a
// key, a window at a time, and letting the rows far from the current one go.
#include "data/dataset.h"

#include "fb/statement.h"

#include <algorithm>
#include <iterator>

namespace orvi::data {

// ---------------------------------------------------------------- fetching

bool Dataset::fetchOne()
{
    for (;;) {
        if (!cursorOpen_) {
            if (!endGap_ || rows_.empty())
                return false;
            // The rows after those held were let go or never read: read on after the last key held.
            fb::Statement& after = windowStatement(selectAfter_, statements_.selectAfter, highestHeldKey_);
            after.execute();
            openedCursor(after, windowRows_);
            endGap_ = false;
        }
        if (!cursor_->next()) {
            cursorOpen_ = false;
            // A window read that brought all it could: more rows may follow the last one.
            if (cursorLimit_ >= 0 && cursorDelivered_ >= cursorLimit_) {
                endGap_ = true;
                continue;
            }
            return false;
        }
        ++cursorDelivered_;
        if (!rowPassesRange(cursor_->row()))
            continue;
        if (!postedHeld_.isEmpty() && windowKeyColumn_ >= 0 &&
            postedHeld_.contains(cursor_->row()[size_t(windowKeyColumn_)].toLongLong()))
            continue;   // held already, where it was posted
        rows_.push_back(cursor_->takeRow());
        noteHeldKey(rows_.back());
        const int index = int(rows_.size()) - 1;
        emit rowsFetched(index, index);
        return true;
    }
}

int Dataset::fetchMore(int count)
{
    readIfPending();
    int got = 0;
    while (got < count && fetchOne())
        ++got;
    return got;
}

void Dataset::fetchAll()
{
    readIfPending();
    while (fetchOne()) {
    }
}

bool Dataset::isEmpty()
{
    readIfPending();
    return rows_.empty() && !fetchOne();
}

int Dataset::recordCount()
{
    readIfPending();
    if (!isActive())
        return 0;
    if (holdsAllRows())
        return int(rows_.size());
    if (dateRange_) {  // the server cannot count what is filtered here
        fetchAll();
        return int(rows_.size());
    }
    if (!serverCount_) {
        // Rows posted or deleted by this dataset are visible to the count as to the cursor,
        // since both run in the connection's transaction.
        fb::Statement count(connection_, statements_.selectCount.isEmpty()
                                             ? QStringLiteral("select count(*) from (%1)").arg(statements_.select)
                                             : statements_.selectCount);
        bindSelectParams(count);
        count.execute();
        count.next();
        serverCount_ = count.value(0).toLongLong();
    }
    return int(*serverCount_) + (state_ == DatasetState::Insert ? 1 : 0);
}

// ---------------------------------------------------------------- windows

void Dataset::closeCursor()
{
    if (cursor_)
        cursor_->close();
    cursor_ = nullptr;
    cursorOpen_ = false;
}

// The window statements take the select's own parameters with the values the select was run with.
void Dataset::bindSelectParams(fb::Statement& s) const
{
    const QStringList& selectParams = select_->paramNames();
    for (const QString& param : s.paramNames()) {
        const qsizetype i = selectParams.indexOf(param);
        if (i >= 0 && size_t(i) < masterParamValues_.size())
            s.setParam(param, masterParamValues_[size_t(i)]);
    }
}

fb::Statement& Dataset::windowStatement(std::unique_ptr<fb::Statement>& slot, const QString& sql, const QVariant& key)
{
    fb::Statement& s = statement(slot, sql);
    s.clearParams();
    bindSelectParams(s);
    if (s.hasParam(windowKeyParam))
        s.setParam(windowKeyParam, key);
    if (s.hasParam(windowRowsParam))
        s.setParam(windowRowsParam, windowRows_);
    return s;
}

std::vector<std::vector<QVariant>> Dataset::readRows(fb::Statement& s, int count)
{
    std::vector<std::vector<QVariant>> rows;
    s.execute();
    while (int(rows.size()) < count && s.next())
        rows.push_back(s.takeRow());
    s.close();
    return rows;
}

// Rows read from the server are in key order, and what is read on follows the highest of them.
// A row posted here stays where it was inserted and does not count (nor does an unposted new row,
// which has no key yet).
void Dataset::noteHeldKey(const std::vector<QVariant>& row)
{
    if (windowKeyColumn_ < 0)
        return;
    const QVariant& k = row[size_t(windowKeyColumn_)];
    if (k.isNull())
        return;
    if (lowestHeldKey_.isNull() || k.toLongLong() < lowestHeldKey_.toLongLong())
        lowestHeldKey_ = k;
    if (highestHeldKey_.isNull() || k.toLongLong() > highestHeldKey_.toLongLong())
        highestHeldKey_ = k;
}

void Dataset::countHeldKeyBounds()
{
    lowestHeldKey_ = highestHeldKey_ = QVariant();
    if (windowKeyColumn_ < 0)
        return;
    QSet<qint64> postedStillHeld;
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (int(r) == insertedAt_)
            continue;
        const QVariant& k = rows_[r][size_t(windowKeyColumn_)];
        if (!k.isNull() && postedHeld_.contains(k.toLongLong()))
            postedStillHeld.insert(k.toLongLong());
        else
            noteHeldKey(rows_[r]);
    }
    postedHeld_ = std::move(postedStillHeld);
}

void Dataset::readLastWindow()
{
    closeCursor();
    std::vector<std::vector<QVariant>> rows = readRows(windowStatement(selectLast_, statements_.selectLast, {}), windowRows_);
    startHeld_ = int(rows.size()) < windowRows_;
    endGap_ = false;
    std::reverse(rows.begin(), rows.end());
    rows_ = std::move(rows);
    postedHeld_.clear();
    countHeldKeyBounds();
    invalidateLookupIndex();
    current_ = -1;
    emit rowsReset();
}

// Puts the window before the first row held in front of the rows held; false when there is none.
// The current row stays the same row (its index grows by the rows put in front).
bool Dataset::readWindowBefore()
{
    std::vector<std::vector<QVariant>> rows =
        readRows(windowStatement(selectBefore_, statements_.selectBefore, lowestHeldKey_), windowRows_);
    if (int(rows.size()) < windowRows_)
        startHeld_ = true;
    if (rows.empty())
        return false;
    std::reverse(rows.begin(), rows.end());
    const int added = int(rows.size());
    for (const std::vector<QVariant>& row : rows)
        noteHeldKey(row);
    rows_.insert(rows_.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    current_ += added;
    // The cache keeps three windows: the rows furthest after the current one go.
    const size_t kept = size_t(3 * windowRows_);
    if (rows_.size() > kept && size_t(current_) + size_t(windowRows_) < kept) {
        rows_.resize(kept);
        countHeldKeyBounds();
        closeCursor();
        endGap_ = true;
    }
    invalidateLookupIndex();
    emit rowsReset();
    return true;
}

// Stepping on through a long list: the rows far behind the current one go, so that the cache
// stays about three windows whatever the length of the list.
void Dataset::letFarRowsGo()
{
    if (!windowed() || int(rows_.size()) <= 3 * windowRows_ || current_ < 2 * windowRows_)
        return;
    const int dropped = current_ - windowRows_;
    rows_.erase(rows_.begin(), rows_.begin() + dropped);
    current_ -= dropped;
    countHeldKeyBounds();
    startHeld_ = false;
    invalidateLookupIndex();
    emit rowsReset();
}

// Holds only the row of this key, read by the index, and the rows after it as they are needed;
// 0 (its index) or -1 when there is no such row (nothing changes then).
int Dataset::jumpToKey(const QVariant& key)
{
    std::vector<std::vector<QVariant>> rows = readRows(windowStatement(selectKey_, statements_.selectKey, key), 1);
    if (rows.empty())
        return -1;
    holdOnly(std::move(rows.front()));
    return 0;
}

void Dataset::holdOnly(std::vector<QVariant> row)
{
    closeCursor();
    rows_.clear();
    rows_.push_back(std::move(row));
    postedHeld_.clear();
    countHeldKeyBounds();
    startHeld_ = false;
    endGap_ = true;
    invalidateLookupIndex();
    current_ = -1;
    emit rowsReset();
}

} // namespace orvi::data

/*
 * Holds the rows of a select in memory with one of them current, and writes edits back through
 * insert, modify and remove statements. Rows are fetched as navigation asks for them, long lists
 * window by window. Moves and edits first catch up a postponed read, and moves also post or cancel
 * an open edit before they touch the rows. A change of the current row reaches the detail
 * datasets, which read again when their link values differ. When the snapshot or connection is
 * renewed, suspend() carries the position and the unposted row across and resume() puts them back.
 */
#include "data/dataset.h"

#include "common/app_errors.h"
#include "data/data_source.h"
#include "data/dataset_errors.h"
#include "data/value_rules.h"
#include "fb/connection.h"
#include "fb/error_kind.h"
#include "fb/errors.h"
#include "fb/statement.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace orvi::data {
namespace {

const QString unstorableTextMessage = QStringLiteral(
    "'%1' alanındaki şu karakterler veritabanına kaydedilemez: %2\r\n"
    "Lütfen bu karakterleri çıkarınız ya da değiştiriniz!...");

// Null equals only null. Otherwise equal values or equal key texts count as the same, so a
// different variant type alone is not reported as a change when the key texts agree.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b || keyText(a) == keyText(b);
}

// These two kinds send post() and remove() into reading the row again to find out what happened;
// other server errors go on to the caller unchanged.
bool isOtherTransactionsWork(const fb::EIBInterBaseError& e)
{
    const fb::ErrorKind kind = fb::errorKind(e);
    return kind == fb::ErrorKind::UpdateConflict || kind == fb::ErrorKind::LockTimeout;
}

} // namespace

Dataset::Dataset(const QString& name, fb::Connection& connection, QObject* parent)
    : QObject(parent), name_(name), connection_(connection)
{
    setObjectName(name);
}

// Defaulted here, where fb::Statement is a complete type, as the unique_ptr members need for
// deleting it.
Dataset::~Dataset() = default;

// ---------------------------------------------------------------- configuration

void Dataset::setStatements(const DatasetStatements& statements)
{
    statements_ = statements;
    select_.reset();
    insert_.reset();
    modify_.reset();
    remove_.reset();
    refresh_.reset();
    selectLast_.reset();
    selectBefore_.reset();
    selectAfter_.reset();
    selectKey_.reset();
    scanFromStart_.reset();
    prefixMatches_.reset();
    prefixMatchesColumn_ = -1;
    // The cursor is a plain pointer to one of the prepared statements, so it must not outlive
    // those freed above.
    cursor_ = nullptr;
    // The fields were matched to the columns of the old select; the next open builds them anew.
    fieldsBuilt_ = false;
}

void Dataset::setGenerator(const QString& keyField, const QString& generator)
{
    generatorField_ = keyField;
    generator_ = generator;
    // The generator's name is part of the statement's text, so another name needs another
    // statement.
    generatorStatement_.reset();
}

void Dataset::setFieldDefs(std::vector<FieldDef> fields)
{
    declaredFields_ = std::move(fields);
    fieldsBuilt_ = false;
    // A lookup source knows the datasets that show its values, so that it can make them emit
    // lookupsChanged when its rows change.
    for (const FieldDef& f : declaredFields_)
        if (f.isLookup && f.lookup.source)
            f.lookup.source->lookupUsers_.push_back(this);
}

void Dataset::setMaster(DataSource* master)
{
    // The dataset leaves the old master's list before master_ changes; otherwise the old master
    // would go on calling masterChanged() here.
    if (master_) {
        auto& siblings = master_->dataset()->details_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    master_ = master;
    if (master_)
        master_->dataset()->details_.push_back(this);
}

// Names match without regard to case, and a repeated name replaces the earlier value. The value is
// used the next time the select runs, and only for a parameter that is not a field of the master.
void Dataset::setParam(const QString& name, const QVariant& value)
{
    for (auto& [n, v] : manualParams_)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    manualParams_.emplace_back(name, value);
}

// ---------------------------------------------------------------- fields

int Dataset::fieldIndex(const QString& name) const
{
    // The hash holds upper-case names. Trying the name as given first spares the conversion for
    // callers that already write it that way; an unknown name gives -1.
    const auto found = fieldOfName_.constFind(name);
    if (found != fieldOfName_.constEnd())
        return *found;
    return fieldOfName_.value(name.toUpper(), -1);
}

const FieldDef& Dataset::field(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw EDatabaseError(QStringLiteral("%1: no such field %2").arg(name_, name));
    return fields_[size_t(i)];
}

FieldDef& Dataset::mutableField(const QString& name)
{
    // The cast is sound because the reference points into fields_, which is not const in this
    // non-const method.
    return const_cast<FieldDef&>(field(name));
}

int Dataset::columnIndex(const QString& name) const
{
    const int i = fieldIndex(name);
    // A result of -1 means either an unknown name or a lookup field, which has no column in the
    // select.
    return i < 0 ? -1 : columnOfField_[size_t(i)];
}

// Fields come from the declared list, completed by the select's columns.
void Dataset::buildFields()
{
    if (fieldsBuilt_)
        return;
    if (statements_.select.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: no select statement").arg(name_));
    // The open cursor may belong to the select that is replaced on the next line.
    closeCursor();
    select_ = std::make_unique<fb::Statement>(connection_, statements_.select);
    const std::vector<fb::ColumnInfo>& columns = select_->columns();
    auto columnOf = [&](const QString& name) {
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(c);
        return -1;
    };
    fields_.clear();
    columnOfField_.clear();
    std::vector<bool> used(columns.size(), false);
    for (const FieldDef& f : declaredFields_) {
        // Lookup fields keep -1: their value is worked out through the source dataset and not read
        // from a row.
        int column = -1;
        if (!f.isLookup) {
            column = columnOf(f.name);
            if (column < 0)
                throw EDatabaseError(QStringLiteral("%1: the select statement has no column %2").arg(name_, f.name));
            used[size_t(column)] = true;
        }
        fields_.push_back(f);
        columnOfField_.push_back(column);
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        if (used[c])
            continue;
        FieldDef f;
        f.name = columns[c].name;
        f.label = columns[c].name;
        f.type = columns[c].type;
        f.size = columns[c].size;
        // With declared fields, the remaining columns are added hidden, so that code can still
        // read them by name; without any, every column is shown.
        f.visible = declaredFields_.empty();
        fields_.push_back(f);
        columnOfField_.push_back(int(c));
    }
    // Names are looked up on every value read: once per statement, not by a scan each time.
    fieldOfName_.clear();
    // Inserting replaces an earlier entry, so going 2, 1, 0 leaves the lowest index for a repeated
    // name. Testing before the decrement also ends the unsigned count correctly at 0.
    for (size_t i = fields_.size(); i-- > 0;)   // the first field of a name wins
        fieldOfName_.insert(fields_[i].name.toUpper(), int(i));
    // Set last: if anything above throws, the next open builds the fields from the beginning.
    fieldsBuilt_ = true;
}

// ---------------------------------------------------------------- opening

void Dataset::open()
{
    openRows(false);
}

void Dataset::openRows(bool refreshDetails)
{
    if (isActive())
        return;
    buildFields();
    // Column positions are known only after buildFields(). A date range set while the dataset is
    // open therefore needs a reopen to take effect properly.
    dateRangeColumn_ = dateRange_ ? columnIndex(dateRange_->field) : -1;
    windowKeyColumn_ = statements_.windowKey.isEmpty() ? -1 : columnIndex(statements_.windowKey);
    // Runs before the state changes, so a failing select leaves the dataset inactive.
    executeSelect();
    interrupted_.reset();
    eof_ = rows_.empty();
    setState(DatasetState::Browse);
    emit rowsReset();
    // An empty result has the index -1. With refreshDetails the details read again even when their
    // link values are the same as before.
    moveTo(rows_.empty() ? -1 : 0, true, refreshDetails);
}

// Empties the row state without a signal; the callers announce it once their own state fits. Both
// bof and eof are true for an empty list.
void Dataset::forgetRows()
{
    // Whoever forgets the rows either reads them again or closes, so a postponed read is settled.
    readPending_ = false;
    closeCursor();
    rows_.clear();
    invalidateLookupIndex();
    serverCount_.reset();
    current_ = -1;
    bof_ = eof_ = true;
    startHeld_ = true;
    endGap_ = false;
    lowestHeldKey_ = highestHeldKey_ = QVariant();
    postedHeld_.clear();
}

void Dataset::executeSelect()
{
    forgetRows();
    // Filled in the order of the select's parameters, with manual values included. masterChanged()
    // and takeRowsOfTwin() compare against it position by position.
    masterParamValues_.clear();
    if (!select_)
        select_ = std::make_unique<fb::Statement>(connection_, statements_.select);
    select_->clearParams();
    for (const QString& param : select_->paramNames()) {
        QVariant v;
        bool fromMaster = false;
        if (master_) {
            Dataset* m = master_->dataset();
            // A parameter named like a master field belongs to the master, even while the master
            // is closed: it is then null, and a manual value of that name is not used.
            if (m->fieldIndex(param) >= 0) {
                v = m->isActive() ? m->value(param) : QVariant();
                fromMaster = true;
            }
        }
        // A parameter found neither in the master nor among the manual values stays null.
        if (!fromMaster)
            for (const auto& [n, value] : manualParams_)
                if (n.compare(param, Qt::CaseInsensitive) == 0)
                    v = value;
        masterParamValues_.push_back(v);
        select_->setParam(param, v);
    }
    // With the twin's rows copied no cursor is needed, so the server is not asked at all.
    if (takeRowsOfTwin())
        return;
    if (windowed()) {
        // A long list: its first window, the rest as it is needed.
        fb::Statement& first = windowStatement(selectFirst_, statements_.selectFirst, {});
        first.execute();
        openedCursor(first, windowRows_);
    } else {
        select_->execute();
        openedCursor(*select_, -1);
    }
    // One row is fetched at once, so that callers can tell from rows_ whether the result is empty.
    fetchOne();
}

// Copies the rows of another dataset that would send the same select with the same values. Both
// must be free of whatever makes their rows differ: windows, date ranges, manual parameters, an
// unposted row (the twin must be in Browse) or a postponed read.
bool Dataset::takeRowsOfTwin()
{
    Dataset* twin = resultTwin_;
    if (!twin || twin->state_ != DatasetState::Browse || twin->readPending_ ||
        twin->statements_.select != statements_.select || twin->master_ != master_ || windowed() ||
        twin->windowed() || dateRange_ || twin->dateRange_ || !manualParams_.empty() || !twin->manualParams_.empty() ||
        twin->masterParamValues_.size() != masterParamValues_.size())
        return false;
    for (size_t i = 0; i < masterParamValues_.size(); ++i)
        if (!sameValue(twin->masterParamValues_[i], masterParamValues_[i]))
            return false;
    // Completing the twin is tried with one batch of windowRows_ rows. If more remain, this
    // dataset runs its own select instead of pulling a long list whole.
    if (!twin->allFetched())
        twin->fetchMore(windowRows_);
    if (!twin->allFetched())
        return false;
    rows_ = twin->rows_;
    return true;
}

// Only points to the statement, which stays owned by its slot and must live as long as the cursor
// is in use.
void Dataset::openedCursor(fb::Statement& cursor, int limit)
{
    cursor_ = &cursor;
    cursorOpen_ = true;
    cursorLimit_ = limit;
    cursorDelivered_ = 0;
}

void Dataset::close()
{
    closeRows(true);
}

void Dataset::closeRows(bool detailsFollow)
{
    // Closing a closed dataset sends no signals and leaves its details alone.
    if (!isActive())
        return;
    forgetRows();
    // An unposted row has just been dropped with the others, without being posted. Whoever wants
    // to keep it posts or calls suspend() first.
    insertedAt_ = -1;
    modified_ = false;
    setState(DatasetState::Inactive);
    emit rowsReset();
    emit currentRowChanged(-1);
    if (detailsFollow)
        notifyDetails(true);
    noteLookupSourceChanged();
}

void Dataset::reopen()
{
    // Taken before closeRows() forgets the rows. During an edit nothing is remembered here.
    DatasetWork before = isActive() && !isEditing() ? whereItStands() : DatasetWork{};
    try {
        // The details are read once, for the row the dataset stands on when it is open again.
        closeRows(false);
        openRows(true);
    } catch (const fb::ConnectionLost&) {
        // A position kept from an earlier loss wins, since it tells where the user really stood.
        if (before.active && !interrupted_)
            interrupted_ = std::move(before);
        // closeRows(false) told the details nothing, so they still hold the rows of the old master
        // row; they are emptied here.
        for (Dataset* detail : details_)
            detail->masterReadFailed();
        throw;
    }
}

void Dataset::reopenWhenShown()
{
    // A closed dataset opens at once, as reopen() opens it.
    if (!isActive() || !shownBy_.empty() || isEditing() || !lookupUsers_.empty()) {
        reopen();
        return;
    }
    // The old rows stay until a move, an edit or a view being shown calls readIfPending(). value()
    // does not catch up by itself and answers from the old rows meanwhile.
    readPending_ = true;
}

void Dataset::readIfPending()
{
    if (readPending_)
        reopen();
}

// The view pointer serves only as an identity and is never followed here. Showing the same view
// twice adds it once, so a single hide removes it.
void Dataset::setShownBy(const void* view, bool shown)
{
    const auto at = std::find(shownBy_.begin(), shownBy_.end(), view);
    if (!shown) {
        if (at != shownBy_.end())
            shownBy_.erase(at);
        return;
    }
    if (at == shownBy_.end())
        shownBy_.push_back(view);
    readIfPending();
}

void Dataset::setDisplayFormat(const QString& fieldName, const QString& format)
{
    FieldDef& f = mutableField(fieldName);
    if (f.displayFormat == format)
        return;
    f.displayFormat = format;
    emit displayFormatsChanged();
}

void Dataset::setDateRange(const QString& field, const QDate& from, const QDate& to)
{
    dateRange_ = DateRange{field, from, to};
}

void Dataset::clearDateRange()
{
    dateRange_.reset();
}

// Both ends of the range belong to it. Without a range, or when its field has no column, every row
// passes; with one, a row without a date does not.
bool Dataset::rowPassesRange(const std::vector<QVariant>& row) const
{
    if (!dateRange_ || dateRangeColumn_ < 0)
        return true;
    const QVariant& v = row[size_t(dateRangeColumn_)];
    if (v.isNull())
        return false;
    // The time is cut off, so a timestamp at 23:50 on the last day still passes.
    const QDate d = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d >= dateRange_->from && d <= dateRange_->to;
}

// ---------------------------------------------------------------- navigation

void Dataset::moveTo(int index, bool scrollEvent, bool refreshDetails)
{
    // No bounds check: callers pass a held row or -1. The index is set first, so that slots, the
    // afterScroll handler and the details, told in this order, read the new row.
    current_ = index;
    emit currentRowChanged(current_);
    if (scrollEvent)
        fire(afterScroll);
    notifyDetails(refreshDetails);
}

void Dataset::setCurrentIndex(int index)
{
    readIfPending();
    requireActive();
    // Posts or cancels an open edit. If that post throws, the move does not happen and the edit
    // stays open.
    checkBrowseMode();
    // Rows are fetched until the wanted one is held or the result ends.
    while (int(rows_.size()) <= index && fetchOne()) {
    }
    if (rows_.empty())
        return;
    // An index beyond the end gives the last row (50 in a list of 20 becomes 19), a negative one
    // the first.
    index = std::clamp(index, 0, int(rows_.size()) - 1);
    bof_ = index == 0;
    eof_ = false;
    if (index != current_)
        moveTo(index);
}

void Dataset::first()
{
    readIfPending();
    requireActive();
    checkBrowseMode();
    if (!startHeld_) {  // the first rows were let go: read them again from the start
        executeSelect();
        emit rowsReset();
    }
    bof_ = true;
    // True only when nothing is held and nothing can be fetched.
    eof_ = rows_.empty() && !fetchOne();
    // After the rows were read again from the start current_ is -1, so this also puts the dataset
    // back on row 0.
    if (!rows_.empty() && current_ != 0)
        moveTo(0);
}

void Dataset::last()
{
    readIfPending();
    requireActive();
    checkBrowseMode();
    // An ordinary list has to fetch the whole result to know its last row; a windowed one reads
    // just the window at the end.
    if (!windowed())
        fetchAll();
    else if (!allFetched())
        readLastWindow();   // a list shorter than a window is then held whole
    eof_ = true;
    bof_ = rows_.empty();
    if (!rows_.empty() && current_ != int(rows_.size()) - 1)
        moveTo(int(rows_.size()) - 1);
}

void Dataset::next()
{
    readIfPending();
    requireActive();
    checkBrowseMode();
    // The cursor is asked only when the next row is not held yet.
    if (current_ + 1 < int(rows_.size()) || fetchOne()) {
        bof_ = false;
        eof_ = false;
        letFarRowsGo();
        // The index is worked out after far rows were let go, from the value current_ has then.
        moveTo(current_ + 1);
    } else {
        // Standing on the last row is not yet eof; trying to go beyond it is. With three rows the
        // third next() sets it, so a loop that runs until eof still visits the last row.
        eof_ = true;
    }
}

void Dataset::prior()
{
    readIfPending();
    requireActive();
    checkBrowseMode();
    // On the first held row of a window that does not begin at the list's start,
    // readWindowBefore() has to put rows ahead and shift current_ with them; otherwise current_ -
    // 1 would be -1.
    if (current_ > 0 || (current_ == 0 && !startHeld_ && windowed() && readWindowBefore())) {
        eof_ = false;
        bof_ = false;
        moveTo(current_ - 1);
    } else {
        bof_ = true;
    }
}

// ---------------------------------------------------------------- values

QVariant Dataset::value(const QString& fieldName) const
{
    // Without a current row the answer is null, even for a name that does not exist; an unknown
    // name throws only when there is a row.
    if (current_ < 0 || current_ >= int(rows_.size()))
        return QVariant();
    const int i = fieldIndex(fieldName);
    if (i < 0)
        throw EDatabaseError(QStringLiteral("%1: no such field %2").arg(name_, fieldName));
    return value(current_, i);
}

QVariant Dataset::value(int row, int fieldIndex) const
{
    return valueIn(rows_.at(size_t(row)), fieldIndex);
}

QVariant Dataset::valueIn(const std::vector<QVariant>& values, int fieldIndex) const
{
    const FieldDef& f = fields_.at(size_t(fieldIndex));
    // Lookup fields are handled first, because their entry in columnOfField_ is -1.
    if (f.isLookup)
        return lookupFieldValue(f, values);
    return values[size_t(columnOfField_[size_t(fieldIndex)])];
}

// Finds the row of the source dataset that carries this row's key and returns its result field as
// text. A missing key column, no source, a null key or no match all give null.
QVariant Dataset::lookupFieldValue(const FieldDef& f, const std::vector<QVariant>& row) const
{
    const int keyColumn = columnIndex(f.lookup.keyField);
    if (keyColumn < 0 || !f.lookup.source)
        return QVariant();
    const QVariant key = row[size_t(keyColumn)];
    if (key.isNull())
        return QVariant();
    const QVariant result = f.lookup.source->lookupValue(f.lookup.sourceKeyField, key, f.lookup.resultField);
    if (result.isNull())
        return QVariant();
    const QString text = result.toString();
    // The text is cut to the field's declared size: with size 3 "Ankara" becomes "Ank". A size of
    // 0 leaves it whole.
    return f.size > 0 ? text.left(f.size) : text;
}

void Dataset::setValue(const QString& fieldName, const QVariant& v)
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw EDatabaseError(QStringLiteral("%1: not in edit or insert mode").arg(name_));
    const FieldDef& f = field(fieldName);
    if (f.isLookup)
        throw EDatabaseError(QStringLiteral("%1: the field %2 cannot be modified").arg(name_, fieldName));
    // Converted before the row is touched, so a value that is refused leaves the old one in place.
    const QVariant converted = convertForField(f, v);
    QVariant& slot = rows_[size_t(current_)][size_t(columnIndex(fieldName))];
    // The null states are compared as well, so that a change between null and an equal-looking
    // default counts. An unchanged value leaves modified_ alone, and an edit without changes is
    // later cancelled instead of posted.
    if (slot == converted && slot.isNull() == converted.isNull())
        return;
    slot = converted;
    modified_ = true;
    emit rowValuesChanged(current_);
}

// ---------------------------------------------------------------- editing

void Dataset::requireActive() const
{
    if (!isActive())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name_));
}

void Dataset::requireWritable() const
{
    requireActive();
    // Read-only means that all three statements are missing. With at least one of them this check
    // passes, and insert(), edit() and remove() each test for their own.
    if (statements_.insert.isEmpty() && statements_.modify.isEmpty() && statements_.remove.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name_));
}

void Dataset::setPendingEditWriter(const void* owner, std::function<void()> write)
{
    // One writer per owner: registering again replaces the earlier one.
    removePendingEditWriter(owner);
    pendingEditWriters_.emplace_back(owner, std::move(write));
}

void Dataset::removePendingEditWriter(const void* owner)
{
    std::erase_if(pendingEditWriters_, [owner](const auto& writer) { return writer.first == owner; });
}

void Dataset::collectPendingEdits()
{
    // A writer's control may add or remove writers while it writes: each writer is looked up
    // again before it runs, and one removed meanwhile does not run.
    std::vector<const void*> owners;
    for (const auto& writer : pendingEditWriters_)
        owners.push_back(writer.first);
    for (const void* owner : owners) {
        const auto found = std::find_if(pendingEditWriters_.begin(), pendingEditWriters_.end(),
                                        [owner](const auto& writer) { return writer.first == owner; });
        if (found == pendingEditWriters_.end())
            continue;
        // A copy, because the writer may remove itself while it runs, which would destroy the
        // function being executed.
        const std::function<void()> write = found->second;
        write();
    }
}

void Dataset::setState(DatasetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged();
}

void Dataset::checkBrowseMode()
{
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) {
        // Controls hand over their pending text first; it may be what sets modified_ and so
        // decides between post and cancel.
        collectPendingEdits();
        // A new row in which nothing was entered disappears here without reaching the server.
        if (modified_)
            post();
        else
            cancel();
    }
}

void Dataset::insert()
{
    readIfPending();
    requireWritable();
    if (statements_.insert.isEmpty())
        throw CannotInsertIntoDataset();
    checkBrowseMode();
    fire(beforeInsert);
    postLandedBeforeLoss_ = false;
    currentBeforeInsert_ = current_;
    // The new row goes in above the current one: with row 4 current it becomes row 4 and the old
    // one row 5. In an empty list it is row 0.
    insertedAt_ = std::max(current_, 0);
    // Sent before rows_ changes and paired with rowInserted, so that views can follow the change
    // in two steps.
    emit rowAboutToBeInserted(insertedAt_);
    // One null value per column of the select, so that column positions are valid from the start.
    rows_.insert(rows_.begin() + insertedAt_, std::vector<QVariant>(select_->columns().size()));
    invalidateLookupIndex();
    original_.clear();
    modified_ = false;
    current_ = insertedAt_;
    bof_ = eof_ = false;
    setState(DatasetState::Insert);
    emit rowInserted(insertedAt_);
    emit currentRowChanged(current_);
    notifyDetails(false);
    fire(afterInsert);
    // The afterInsert handler may already have posted or cancelled the row, and those paths have
    // sent their own events.
    if (state_ == DatasetState::Insert)
        fire(afterScroll);
}

void Dataset::edit()
{
    readIfPending();
    requireWritable();
    if (statements_.modify.isEmpty())
        throw fb::EIBClientError(QStringLiteral("Cannot update. (No update query)"));
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    // Editing an empty list starts a new row.
    if (isEmpty()) {
        insert();
        return;
    }
    postLandedBeforeLoss_ = false;
    // The row as it was read serves three purposes: cancel() puts it back, the OLD_ parameters are
    // bound from it, and restoreEdit() finds the typed columns by comparing with it.
    original_ = rows_[size_t(current_)];
    modified_ = false;
    setState(DatasetState::Edit);
}

// Prepared on first use and kept in its slot. The text counts only while the slot is empty, so a
// new text needs the slot reset first.
fb::Statement& Dataset::statement(std::unique_ptr<fb::Statement>& slot, const QString& sql)
{
    if (!slot)
        slot = std::make_unique<fb::Statement>(connection_, sql);
    return *slot;
}

// Fills the parameters by name: ID takes column ID of the row, OLD_ID the same column of the
// original. Without an original, or with an empty one, the OLD_ parameters take the row's values
// too.
void Dataset::bindRow(fb::Statement& s, const std::vector<QVariant>& row, const std::vector<QVariant>* original)
{
    s.clearParams();
    for (const QString& param : s.paramNames()) {
        const bool old = param.startsWith(QLatin1String("OLD_"));
        const int column = columnIndex(old ? param.mid(4) : param);
        if (column < 0) {
            if (old)
                continue;
            const int direct = columnIndex(param);
            if (direct >= 0)
                s.setParam(param, row[size_t(direct)]);
            continue;
        }
        const std::vector<QVariant>& source = (old && original && !original->empty()) ? *original : row;
        s.setParam(param, source[size_t(column)]);
    }
}

void Dataset::afterWrite()
{
    // A retaining commit makes the write lasting but keeps the transaction's context and its open
    // cursors, so fetching can go on afterwards.
    if (commitRetainingOnWrite_)
        connection_.transaction().commitRetaining();
}

void Dataset::refreshRow(int index)
{
    if (statements_.refresh.isEmpty())
        return;
    fb::Statement& s = statement(refresh_, statements_.refresh);
    bindRow(s, rows_[size_t(index)], nullptr);
    s.execute();
    // If the server returns no row, the values stay as they were written.
    if (s.next()) {
        std::vector<QVariant>& row = rows_[size_t(index)];
        const auto& columns = s.columns();
        for (size_t c = 0; c < columns.size(); ++c) {
            // Matched by name, because the refresh statement may return fewer columns than the
            // select or another order. Columns unknown here are passed over.
            const int column = columnIndex(columns[c].name);
            if (column >= 0)
                row[size_t(column)] = s.value(int(c));
        }
    }
    s.close();
}

void Dataset::post()
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    postLandedBeforeLoss_ = false;
    collectPendingEdits();
    fire(beforePost);
    // State and row are read only after the writers and the beforePost handler have run, since
    // both may change what is held.
    const bool inserting = state_ == DatasetState::Insert;
    std::vector<QVariant>& row = rows_[size_t(current_)];
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldDef& f = fields_[i];
        if (!f.required || f.isLookup)
            continue;
        if (inserting && !generator_.isEmpty() && f.name.compare(generatorField_, Qt::CaseInsensitive) == 0)
            continue;  // filled from the generator below
        // Nothing has been sent yet, so the dataset stays in its edit or insert state and the user
        // can fill the field.
        if (row[size_t(columnOfField_[i])].isNull())
            throw RequiredFieldEmpty(f.label);
    }
    // A character the connection's character set has no byte for would reach the server as "?":
    // the post is refused instead, with the user's text kept in the row.
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldDef& f = fields_[i];
        if (f.isLookup || f.type != fb::ColumnType::String)
            continue;
        const QVariant& v = row[size_t(columnOfField_[i])];
        if (v.isNull())
            continue;
        if (const QStringList bad = unstorableCharacters(v.toString()); !bad.isEmpty())
            throw UnstorableText(unstorableTextMessage.arg(f.label, bad.join(QStringLiteral(" "))));
    }

    if (inserting) {
        fb::Statement& s = statement(insert_, statements_.insert);
        const int keyColumn = generator_.isEmpty() ? -1 : columnIndex(generatorField_);
        // Remembered so that a failed insert shows the key as it was and not the drawn one.
        const QVariant keyBefore = keyColumn >= 0 ? row[size_t(keyColumn)] : QVariant();
        try {
            // The drawn value replaces whatever the key column held.
            if (keyColumn >= 0)
                row[size_t(keyColumn)] = nextGeneratorValue();
            bindRow(s, row, nullptr);
            s.execute();
        } catch (const fb::ConnectionLost&) {
            if (keyColumn >= 0) {
                // The row stays new, as the user left it. Should the statement have reached the
                // server all the same (the answer lost with the connection), the key tells.
                attemptedKey_ = row[size_t(keyColumn)];
                row[size_t(keyColumn)] = keyBefore;
            }
            throw;
        } catch (...) {
            // Refused (a key another row holds, say): nothing was stored, and the key drawn may
            // be another row's, so it tells nothing about this one. The row stays new.
            if (keyColumn >= 0)
                row[size_t(keyColumn)] = keyBefore;
            throw;
        }
        // The server's count is carried along when it is known, which spares counting again.
        if (serverCount_)
            ++*serverCount_;
    } else {
        fb::Statement& s = statement(modify_, statements_.modify);
        // The modify statement finds the record by the original values, so a changed key column
        // still reaches the right one.
        bindRow(s, row, &original_);
        QString serverText;
        bool missing = false;
        try {
            s.execute();
            missing = s.affectedRows() == 0;   // deleted meanwhile, in a snapshot that sees it
        } catch (const fb::EIBInterBaseError& e) {
            if (!isOtherTransactionsWork(e))
                throw;
            serverText = e.message();
        }
        if (missing || !serverText.isEmpty()) {
            // `row` is not valid from here on: the dataset is read again.
            const ResumeOutcome found = meetOtherChange();
            switch (found.kind) {
            // The row reads as it did before, so another transaction merely holds it. In each of
            // these cases the exception leaves after the dataset was read again.
            case ResumeKind::Unchanged:
                throw RecordLockedElsewhere(name_, serverText);
            case ResumeKind::DeletedElsewhere:
                throw RecordDeletedElsewhere(name_, serverText);
            case ResumeKind::ChangedElsewhere:
            case ResumeKind::AlreadyPosted:
                throw RecordChangedElsewhere(name_, serverText, found.changes);
            }
        }
    }
    afterWrite();
    // Comes after the write, so that values set by the server, such as by a trigger, appear in the
    // held row.
    refreshRow(current_);
    attemptedKey_ = QVariant();
    insertedAt_ = -1;
    if (inserting && windowed())
        postedHeld_.insert(rows_[size_t(current_)][size_t(windowKeyColumn_)].toLongLong());
    original_.clear();
    modified_ = false;
    invalidateLookupIndex();
    // The state changes before the row signals, so a view that moves the current row in answer
    // does not post a second time.
    setState(DatasetState::Browse);
    try {
        emit rowValuesChanged(current_);
        noteLookupSourceChanged();
        {
            // A row just inserted has no details yet: they show none without asking the server.
            QScopedValueRollback<bool> known(newRowPosted_, inserting);
            notifyDetails(false);
        }
        fire(afterPost);
    } catch (const fb::ConnectionLost&) {
        // The row is stored; what follows a post (its details, lists read again) met the lost
        // connection. The reconnection tells that the post reached the database.
        postLandedBeforeLoss_ = true;
        throw;
    }
}

void Dataset::cancel()
{
    attemptedKey_ = QVariant();
    if (state_ == DatasetState::Insert) {
        // Leave the insert state first: a view reacting to the removal may move the current
        // row, which must not cancel this row a second time.
        const int removedAt = insertedAt_;
        insertedAt_ = -1;
        modified_ = false;
        state_ = DatasetState::Browse;
        emit rowAboutToBeRemoved(removedAt);
        rows_.erase(rows_.begin() + removedAt);
        invalidateLookupIndex();
        emit rowRemoved(removedAt);
        emit stateChanged();
        // Back to the row that was current before the insert: removing the new row 4 moves the old
        // one from 5 to 4 again. The limit covers a list that has become shorter.
        int back = std::min(currentBeforeInsert_, int(rows_.size()) - 1);
        if (back < 0 && !rows_.empty())
            back = 0;
        eof_ = bof_ = rows_.empty();
        moveTo(back);
    } else if (state_ == DatasetState::Edit) {
        // Views are told afterwards, when the original values are in the row again.
        rows_[size_t(current_)] = original_;
        original_.clear();
        modified_ = false;
        setState(DatasetState::Browse);
        emit rowValuesChanged(current_);
    }
}

void Dataset::remove()
{
    readIfPending();
    requireWritable();
    if (statements_.remove.isEmpty())
        throw fb::EIBClientError(QStringLiteral("Cannot delete from dataset. (No delete query)"));
    // A new row is not on the server, so dropping it here is all that is needed.
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    // A changed edit is posted before the row is deleted; if that post fails, nothing is deleted.
    checkBrowseMode();
    if (isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(name_));
    fire(beforeDelete);
    fb::Statement& s = statement(remove_, statements_.remove);
    const std::vector<QVariant>& row = rows_[size_t(current_)];
    // There is no edit, so the row serves as its own original and both kinds of parameter get the
    // same values.
    bindRow(s, row, &row);
    try {
        s.execute();
    } catch (const fb::EIBInterBaseError& e) {
        if (!isOtherTransactionsWork(e))
            throw;
        const QString serverText = e.message();
        const ResumeOutcome found = meetOtherChange();
        switch (found.kind) {
        case ResumeKind::DeletedElsewhere:
            return;  // gone already, as the user wanted; the list no longer shows it
        case ResumeKind::ChangedElsewhere:
            throw RecordChangedElsewhere(name_, serverText, found.changes, true);
        // The record is still there as it was, so the delete met another transaction's lock.
        case ResumeKind::Unchanged:
        case ResumeKind::AlreadyPosted:
            throw RecordLockedElsewhere(name_, serverText);
        }
    }
    afterWrite();
    if (serverCount_)
        --*serverCount_;
    const int removedAt = current_;
    emit rowAboutToBeRemoved(removedAt);
    rows_.erase(rows_.begin() + removedAt);
    invalidateLookupIndex();
    emit rowRemoved(removedAt);
    // When the last held row went, the one after it is fetched, so that it can become current.
    if (int(rows_.size()) <= removedAt)
        fetchOne();
    if (rows_.empty() && !startHeld_) {  // the window's only row went: the list is read from its start
        executeSelect();
        emit rowsReset();
    }
    // The follower moves up into the gap: after removing row 2 of 5, index 2 is the former row 3.
    // Removing row 4 gives 3, and removing the only row gives -1.
    int next = std::min(removedAt, int(rows_.size()) - 1);
    eof_ = rows_.empty();
    bof_ = next <= 0;
    // The details are told last, after both handlers, so the index is set directly and not through
    // moveTo().
    current_ = next;
    emit currentRowChanged(current_);
    noteLookupSourceChanged();
    fire(afterDelete);
    fire(afterScroll);
    notifyDetails(false);
}

// ---------------------------------------------------------------- new snapshot, new connection

ResumeOutcome Dataset::meetOtherChange()
{
    // A hook set by the program takes the renewal over, for instance when several datasets share
    // the transaction. It has to bring this dataset through resume(), which leaves the outcome
    // that is returned here.
    if (renewSnapshot)
        renewSnapshot(*this);
    else
        renewOwnSnapshot();
    return lastOutcome_;
}

void Dataset::renewOwnSnapshot()
{
    {
        // Views would otherwise see the list close, open and move. They hear of the result once,
        // from announceReread(). The block ends before that call.
        const QSignalBlocker quiet(this);
        // Has to precede the commit, because the open cursor ends with the transaction.
        const DatasetWork work = suspend();
        fb::Transaction& t = connection_.transaction();
        // A commit and not a rollback, so writes made earlier in this transaction are kept.
        if (t.isActive())
            t.commit();
        t.start();
        resume(work);
    }
    announceReread();
}

void Dataset::announceReread()
{
    emit rowsReset();
    emit stateChanged();
    emit currentRowChanged(current_);
    noteLookupSourceChanged();
}

DatasetWork Dataset::whereItStands() const
{
    DatasetWork w;
    w.active = isActive();
    if (current_ >= 0 && current_ < int(rows_.size())) {
        w.index = current_;
        w.row = rows_[size_t(current_)];
        const int key = keyColumn();
        // Without a key column the key stays null, and resume() goes by the index instead.
        if (key >= 0)
            w.key = w.row[size_t(key)];
    }
    return w;
}

DatasetWork Dataset::suspend()
{
    DatasetWork w;
    if (!isActive()) {
        // A dataset closed by a failed reopen hands over where it stood before the loss, and does
        // so once.
        if (interrupted_) {
            w = std::move(*interrupted_);
            interrupted_.reset();
        }
        return w;
    }
    w.active = true;
    // Read and cleared in one step, so the note applies to this renewal alone.
    w.postReachedDatabase = std::exchange(postLandedBeforeLoss_, false);
    if (isEditing()) {
        try {
            collectPendingEdits();
        } catch (const std::exception&) {
            // A control whose text does not fit its field keeps it; what was written is carried.
        }
        // The typed values are copied before the row is put back below. They hold for both states;
        // original is empty for a new row.
        UnpostedRow u{.state = state_, .original = original_, .typed = rows_[size_t(current_)]};
        const int key = keyColumn();
        if (state_ == DatasetState::Insert) {
            u.attemptedKey = attemptedKey_;
            if (u.attemptedKey.isNull() && key >= 0 && !generator_.isEmpty())
                u.attemptedKey = u.typed[size_t(key)];  // its insert ran; the commit's answer was lost
        }
        w.unposted = std::move(u);
        // Leave the edit without posting: the row as read comes back, a new row goes.
        if (state_ == DatasetState::Insert) {
            rows_.erase(rows_.begin() + insertedAt_);
            // The place where the new row was typed. It is kept below, while row and key come from
            // the row that was current before the insert.
            w.index = insertedAt_;
            current_ = std::min(currentBeforeInsert_, int(rows_.size()) - 1);
        } else {
            rows_[size_t(current_)] = original_;
        }
        insertedAt_ = -1;
        original_.clear();
        modified_ = false;
        attemptedKey_ = QVariant();
        state_ = DatasetState::Browse;
    }
    if (interrupted_ && !w.unposted) {
        // Its rows were lost with the connection: where it stood before that counts.
        w.index = interrupted_->index;
        w.row = interrupted_->row;
        w.key = interrupted_->key;
        interrupted_.reset();
    } else if (current_ >= 0 && current_ < int(rows_.size())) {
        const DatasetWork here = whereItStands();
        if (w.index < 0)
            w.index = here.index;
        w.row = here.row;
        w.key = here.key;
    }
    // The cursor belongs to a transaction that is about to end; a lost connection is not asked.
    close();
    return w;
}

ResumeOutcome Dataset::resume(const DatasetWork& w)
{
    lastOutcome_ = {};
    // A dataset that was closed before stays closed.
    if (!w.active)
        return lastOutcome_;
    open();
    int at = -1;
    bool gone = false;   // the row stood on was found by key before and is no longer there
    const bool byKey = keyColumn() >= 0 && !w.key.isNull();
    if (byKey) {
        // By key the row is found even when other rows were added or removed before it; the index
        // is used only without a key.
        at = rowOfKey(w.key);
        gone = at < 0;
        if (gone)
            at = rowNearGoneKey(w.key, w.index);
    } else if (w.index >= 0) {
        while (int(rows_.size()) <= w.index && fetchOne()) {
        }
        at = std::min(w.index, int(rows_.size()) - 1);
    }
    // open() already stands on row 0 or on nothing, so a move is needed only for another row.
    if (at >= 0 && at != current_) {
        bof_ = at == 0;
        eof_ = false;
        moveTo(at);
    }

    if (!w.unposted) {
        // The post had been stored before the connection went, so differences to the remembered
        // row are not reported as another user's.
        if (w.postReachedDatabase && !gone)
            lastOutcome_.kind = ResumeKind::AlreadyPosted;
        else if (gone && !w.row.empty())
            lastOutcome_.kind = ResumeKind::DeletedElsewhere;
        else if (at >= 0 && !w.row.empty()) {
            lastOutcome_.changes = changesBetween(w.row, rows_[size_t(at)], nullptr);
            if (!lastOutcome_.changes.empty())
                lastOutcome_.kind = ResumeKind::ChangedElsewhere;
        }
        return lastOutcome_;
    }

    const UnpostedRow& u = *w.unposted;
    const int key = keyColumn();
    if (u.state == DatasetState::Insert) {
        if (!u.attemptedKey.isNull() && key >= 0) {
            // Finding the attempted key means that the insert was stored although its answer was
            // lost. Entering the row again would store it twice.
            const int posted = rowOfKey(u.attemptedKey);
            if (posted >= 0) {
                if (posted != current_) {
                    bof_ = eof_ = false;
                    moveTo(posted);
                }
                lastOutcome_.kind = ResumeKind::AlreadyPosted;
                return lastOutcome_;
            }
        }
        std::vector<QVariant> values = u.typed;
        if (key >= 0 && !generator_.isEmpty())
            values[size_t(key)] = QVariant();  // the generator gives it a key when it is posted
        // Where it was typed: before the row the dataset stood on, wherever that row is held now.
        restoreInsert(std::move(values), byKey && !gone ? at : w.index);
        return lastOutcome_;
    }
    if (gone) {
        // Deleted meanwhile: what the user typed is offered as a new row, where the old one stood.
        std::vector<QVariant> values = u.typed;
        if (key >= 0 && !generator_.isEmpty())
            values[size_t(key)] = QVariant();
        restoreInsert(std::move(values), at >= 0 ? at : w.index);
        // The new row is in place by now; the outcome lets the caller tell the user that the old
        // record is gone.
        lastOutcome_.kind = ResumeKind::DeletedElsewhere;
        return lastOutcome_;
    }
    if (at < 0)
        return lastOutcome_;  // found by position and the list is empty now: nothing to edit
    restoreEdit(at, rows_[size_t(at)], u, lastOutcome_);
    return lastOutcome_;
}

int Dataset::rowOfKey(const QVariant& key)
{
    if (key.isNull())
        return -1;
    const bool windowKey = windowed() && keyColumn() == windowKeyColumn_;
    // A list windowed by this key is searched only within a window's length, since jumpToKey()
    // below can read the right window directly. Any other list is searched to its end.
    const int held = heldRowOfValue(keyField_, key, windowKey ? windowRows_ : std::numeric_limits<int>::max());
    if (held >= 0 || !windowKey || holdsAllRows())
        return held;
    return jumpToKey(key);
}

int Dataset::rowNearGoneKey(const QVariant& key, int index)
{
    if (windowed() && keyColumn() == windowKeyColumn_ && !holdsAllRows()) {
        // The row that followed it in key order, or the last row when it was the last. The
        // statement may be the one reading on: the rows held are replaced either way.
        closeCursor();
        const std::vector<std::vector<QVariant>> following =
            readRows(windowStatement(selectAfter_, statements_.selectAfter, key), 1);
        if (!following.empty())
            return jumpToKey(following.front()[size_t(windowKeyColumn_)]);
        readLastWindow();
        return int(rows_.size()) - 1;
    }
    // No position is known, so the first row is taken, or none in an empty list.
    if (index < 0)
        return rows_.empty() ? -1 : 0;
    while (int(rows_.size()) <= index && fetchOne()) {
    }
    return std::min(index, int(rows_.size()) - 1);
}

void Dataset::restoreEdit(int at, const std::vector<QVariant>& freshRow, const UnpostedRow& u, ResumeOutcome& outcome)
{
    // A copy, because freshRow refers to the very row of rows_ that is overwritten below.
    const std::vector<QVariant> fresh = freshRow;
    std::vector<size_t> typedColumns;
    // The columns where the user's row differs from the one first read are those the user changed.
    for (size_t c = 0; c < u.typed.size() && c < u.original.size(); ++c)
        if (!sameValue(u.typed[c], u.original[c]))
            typedColumns.push_back(c);
    // Begins as false when nothing was typed, so an untouched edit is not mistaken for a stored
    // one.
    bool inDatabase = !typedColumns.empty();
    for (const size_t c : typedColumns)
        inDatabase = inDatabase && sameValue(fresh[c], u.typed[c]);
    outcome.changes = changesBetween(u.original, fresh, &u.typed);
    if (inDatabase) {
        // What the user typed is what the database holds: the post reached it before its answer
        // was lost (or another workstation made the very same change).
        outcome.kind = ResumeKind::AlreadyPosted;
        return;
    }
    outcome.kind = outcome.changes.empty() ? ResumeKind::Unchanged : ResumeKind::ChangedElsewhere;
    // The user's columns go on top of the fresh row. Read as (A, 1), typed as (B, 1) and now (A,
    // 2) in the database, the row becomes (B, 2), and the second column is reported as changed
    // elsewhere.
    std::vector<QVariant> merged = fresh;
    for (const size_t c : typedColumns)
        merged[c] = u.typed[c];
    // The fresh row becomes the original, so the next post binds its OLD_ parameters to what the
    // database holds and a cancel shows that too.
    original_ = fresh;
    rows_[size_t(at)] = std::move(merged);
    modified_ = !typedColumns.empty();
    setState(DatasetState::Edit);
    emit rowValuesChanged(at);
}

// Puts a typed row back as a new one. The insert handlers are not fired again, since they would
// fill defaults over values the user already has.
void Dataset::restoreInsert(std::vector<QVariant> values, int at)
{
    values.resize(select_->columns().size());
    currentBeforeInsert_ = current_;
    // The upper limit is the row count itself, so the row may go behind the last one: 7 in a list
    // of 5 becomes 5, and -1 becomes 0.
    insertedAt_ = std::clamp(at, 0, int(rows_.size()));
    emit rowAboutToBeInserted(insertedAt_);
    rows_.insert(rows_.begin() + insertedAt_, std::move(values));
    invalidateLookupIndex();
    original_.clear();
    // Marked as changed, so that moving away posts the row instead of dropping it as untouched.
    modified_ = true;
    attemptedKey_ = QVariant();
    current_ = insertedAt_;
    bof_ = eof_ = false;
    setState(DatasetState::Insert);
    emit rowInserted(insertedAt_);
    emit currentRowChanged(current_);
    notifyDetails(false);
}

std::vector<FieldChange> Dataset::changesBetween(const std::vector<QVariant>& before, const std::vector<QVariant>& now,
                                                 const std::vector<QVariant>* typed) const
{
    std::vector<FieldChange> changes;
    for (size_t c = 0; c < before.size() && c < now.size(); ++c) {
        if (sameValue(before[c], now[c]))
            continue;
        FieldChange change{.label = labelOfColumn(int(c)), .before = before[c], .now = now[c]};
        // The typed value is filled in only where the user changed the same column, so its
        // presence marks a clash between two changes.
        if (typed && c < typed->size() && !sameValue((*typed)[c], before[c]))
            change.typed = (*typed)[c];
        changes.push_back(std::move(change));
    }
    return changes;
}

QString Dataset::labelOfColumn(int column) const
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (columnOfField_[i] == column)
            return fields_[i].label;
    // A column that no field stands for has an empty label.
    return QString();
}

qint64 Dataset::nextGeneratorValue()
{
    // When a key source is set, it replaces the query and is given the generator's name.
    if (keyDraw_)
        return keyDraw_(generator_);
    // A name cannot be a statement parameter, so it is quoted into the text. Generators stand
    // outside transactions in Firebird: a number drawn for a failed insert is not given back and
    // leaves a gap.
    fb::Statement& s = statement(generatorStatement_, QStringLiteral("select gen_id(%1, 1) from rdb$database")
                                                          .arg(fb::quoteIdentifier(generator_)));
    s.execute();
    if (!s.next())
        throw fb::EIBClientError(QStringLiteral("The generator %1 returned no value").arg(generator_));
    const qint64 value = s.value(0).toLongLong();
    s.close();
    return value;
}

// ---------------------------------------------------------------- master and lookups

void Dataset::notifyDetails(bool force)
{
    for (Dataset* detail : details_)
        detail->masterChanged(force);
}

// Compares the master's present link values with those of the last read and reads again only when
// they differ or force is set. If the master goes from key 7 to 8, {8} against {7} reads again;
// another master row with the same value does not.
void Dataset::masterChanged(bool force)
{
    if (!isActive() || !select_)
        return;
    Dataset* m = master_->dataset();
    std::vector<QVariant> wanted;
    bool linked = false;
    bool masterHasKey = false;
    for (const QString& param : select_->paramNames()) {
        if (m->fieldIndex(param) >= 0) {
            linked = true;
            wanted.push_back(m->isActive() ? m->value(param) : QVariant());
            masterHasKey = masterHasKey || !wanted.back().isNull();
        } else {
            // A parameter that is not a master field keeps the value of the last read, so a new
            // manual value alone does not cause a read here.
            const size_t i = wanted.size();
            wanted.push_back(i < masterParamValues_.size() ? masterParamValues_[i] : QVariant());
        }
    }
    if (!linked)
        return;  // a link without parameters does not filter
    auto same = [](const QVariant& a, const QVariant& b) {
        return a.isNull() == b.isNull() && keyText(a) == keyText(b);
    };
    // The order matches masterParamValues_, since both lists follow paramNames().
    bool unchanged = !force && wanted.size() == masterParamValues_.size();
    for (size_t i = 0; unchanged && i < wanted.size(); ++i)
        unchanged = same(wanted[i], masterParamValues_[i]);
    if (unchanged)
        return;
    // An unposted detail row is posted or cancelled before its rows are replaced. If the post
    // throws, the old rows stay.
    checkBrowseMode();
    // The link compares for equality: no master row (or one without its key yet) means no rows,
    // and so does a master row just inserted.
    if (!masterHasKey || m->newRowPosted_) {
        holdNoRows(std::move(wanted));
        return;
    }
    // Taken before executeSelect(), which forgets the rows before it asks the server.
    DatasetWork before = whereItStands();
    try {
        executeSelect();
    } catch (const fb::ConnectionLost&) {
        // The rows are gone with the connection; where the dataset stood is kept for the
        // reconnection.
        if (before.index >= 0 && !interrupted_)
            interrupted_ = std::move(before);
        throw;
    }
    // The new rows belong to the present master row, so a position kept from a lost connection no
    // longer applies.
    interrupted_.reset();
    emit rowsReset();
    moveTo(rows_.empty() ? -1 : 0);
    noteLookupSourceChanged();
}

void Dataset::masterReadFailed()
{
    if (!isActive() || isEditing())
        return;   // an unposted row stays as it is, for the reconnection to carry
    // The details of this dataset depend on its rows in turn, so the loss is passed down to them
    // first.
    for (Dataset* detail : details_)
        detail->masterReadFailed();
    DatasetWork before = whereItStands();
    forgetRows();
    masterParamValues_.clear();   // read again for whatever row the master stands on next
    if (before.index >= 0 && !interrupted_)
        interrupted_ = std::move(before);
    emit rowsReset();
    emit currentRowChanged(-1);
}

void Dataset::holdNoRows(std::vector<QVariant> linkValues)
{
    forgetRows();
    // The link values are kept although nothing was read, so the same master row does not bring
    // the dataset here again.
    masterParamValues_ = std::move(linkValues);
    interrupted_.reset();
    emit rowsReset();
    // The dataset stays open with no current row, and its own details are told so that they empty
    // as well.
    moveTo(-1);
    noteLookupSourceChanged();
}

void Dataset::noteLookupSourceChanged()
{
    // The signal is emitted on the datasets that show the values, not on this one: it is their
    // lookup columns that need repainting.
    for (Dataset* user : lookupUsers_)
        emit user->lookupsChanged();
}

} // namespace orvi::data

#pragma once

#include "data/dataset_work.h"
#include "data/field.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fb { class Connection; class Statement; }

namespace orvi::data {

class DataSource;

// The statements of a dataset. Parameters are named after fields (:NAME, :"NAME"); the modify and
// delete statements may also use :OLD_NAME, the value of the field before the edit. A dataset
// without an insert, modify or delete statement refuses that operation.
struct DatasetStatements {
    QString select;
    QString insert;
    QString modify;
    QString remove;
    QString refresh;   // re-reads a row after it was posted (parameters: the row's fields)

    // A long result read from its end or around a key (data/statement_shapes.h), so that "Last",
    // a step back from there and finding a key do not read the rows before them. Empty: the rows
    // are read from the start only. With windowKey set, select is ordered by that unique column
    // and the statements below take the key as :WINDOW_KEY (and the select's own parameters).
    // The window reads bring at most :WINDOW_ROWS rows each.
    QString windowKey;
    QString selectFirst;    // the first rows, ascending key order
    QString selectLast;     // the last rows, descending key order
    QString selectBefore;   // rows with a key below :WINDOW_KEY, descending
    QString selectAfter;    // rows with a key above :WINDOW_KEY, ascending
    QString selectKey;      // the row whose key is :WINDOW_KEY
    QString selectCount;    // the number of rows, without the order
    // The rows, in key order, whose column named by prefixColumnMarker, upper-cased by its
    // collation, starts with :MATCH_TEXT upper-cased the same way (and the select's own
    // parameters). A case-insensitive search from a field's beginning runs it, so that the server
    // finds the first match through an index on the upper-cased column.
    QString selectPrefixMatches;
};

// The parameters that take the key and the number of rows in the window statements.
inline const QString windowKeyParam = QStringLiteral("WINDOW_KEY");
inline const QString windowRowsParam = QStringLiteral("WINDOW_ROWS");
// The text searched by DatasetStatements::selectPrefixMatches, and where the searched column's
// quoted name goes in that statement.
inline const QString matchTextParam = QStringLiteral("MATCH_TEXT");
inline const QString prefixColumnMarker = QStringLiteral("$COLUMN$");

struct LocateOptions {
    bool caseInsensitive = false;  // Turkish letters folded correctly (I/ı, İ/i)
    bool partialKey = false;       // the field's text starts with the value
};

// A set of rows read by a select statement, with a current row, the browse/edit/insert states
// and the usual events. Rows are fetched from the server as they are needed: opening reads one,
// a grid asks for the rows it shows, a full count reads everything or asks the server.
//
// A dataset with window statements (DatasetStatements::windowKey) holds a window of its rows,
// not necessarily from the first: last() reads the last rows from the end, a step back before
// the first row held reads the rows before it, finding a key not held reads that row by the
// index, and stepping on far lets the rows far behind go. The held rows stay in key order;
// row indexes are positions among the rows held. Without window statements every row from the
// first to the current one is held.
//
// A post or delete runs its statement at once in the connection's transaction. When the dataset
// is linked to a master (setMaster), its select statement's parameters take the values of the
// master's fields of the same names, and it is re-executed whenever the master's current row
// changes. The link compares for equality: while the master has no row, or stands on a new row
// (not yet posted, or just posted), the detail holds no rows and the server is not asked.
//
// Errors: fb::EIBInterBaseError from the server (fb::ConnectionLost when the connection is gone;
// the dataset keeps its rows and any unposted row), fb::EIBClientError for a missing statement
// (CannotInsertIntoDataset for a missing insert statement), orvi::EDatabaseError for dataset
// misuse, RequiredFieldEmpty for a missing required value (data/dataset_errors.h),
// orvi::EConvertError for a value that does not fit its field's type.
//
// Another workstation's change: a post or delete that the server refuses because another
// transaction changed or locked the row (fb::ErrorKind::UpdateConflict) gives the connection a
// new snapshot (renewSnapshot), reads the row again and throws RecordChangedElsewhere,
// RecordDeletedElsewhere or RecordLockedElsewhere; the user's typed values stay for another
// post. A post that finds no row to change (deleted meanwhile) is treated the same way.
class Dataset : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Dataset&)>;

    Dataset(const QString& name, fb::Connection& connection, QObject* parent = nullptr);
    ~Dataset() override;

    const QString& name() const { return name_; }
    fb::Connection& connection() const { return connection_; }

    // ---- configuration (while closed) ----
    void setStatements(const DatasetStatements& statements);
    const DatasetStatements& statements() const { return statements_; }
    // The key field filled from the generator just before a new row's insert statement runs.
    void setGenerator(const QString& keyField, const QString& generator);
    const QString& generatorName() const { return generator_; }
    const QString& generatorField() const { return generatorField_; }
    // Draws the generator's next value for a new row's key (given the generator's name). Unset,
    // the dataset draws it itself with gen_id on its connection.
    using KeyDraw = std::function<qint64(const QString& generator)>;
    void setKeyDraw(KeyDraw draw) { keyDraw_ = std::move(draw); }
    // Fields in display order. Columns of the select that are not listed are added after them,
    // hidden, with their column names as labels.
    void setFieldDefs(std::vector<FieldDef> fields);
    void setMaster(DataSource* master);
    DataSource* master() const { return master_; }
    // Another detail of the same master with the same select statement, linked to the master
    // before this one (so it reads first when the master moves). When this dataset would read
    // the same rows for the same parameters, it copies the rows the twin read instead of asking
    // the server again: the twin reads up to a window ahead for it, and a longer result is read
    // by this dataset itself. The copied rows are this dataset's own; positions are not shared.
    void setResultTwin(Dataset* twin) { resultTwin_ = twin; }
    // Make every post and delete durable at once (commit-retaining on the connection).
    void setCommitRetainingOnWrite(bool on) { commitRetainingOnWrite_ = on; }
    // The field that identifies a row when the rows are read again (the table's key); empty:
    // rows are found again by their position.
    void setKeyField(const QString& field) { keyField_ = field; }
    const QString& keyField() const { return keyField_; }

    // ---- fields ----
    int fieldCount() const { return int(fields_.size()); }
    const FieldDef& field(int index) const { return fields_.at(size_t(index)); }
    int fieldIndex(const QString& name) const;   // -1 when there is none
    const FieldDef& field(const QString& name) const;
    // Changes how a number field is shown (data/display_format.h); grids and fields show it anew.
    void setDisplayFormat(const QString& field, const QString& format);
    FieldDef& mutableField(const QString& name);   // labels and formats may change at run time

    // ---- opening ----
    void open();
    void close();
    // Closes, prepares and opens again: a fresh read of the rows.
    void reopen();
    // A fresh read of the rows (reopen()) put off until they are needed: at once when a view
    // shows them now, otherwise when a view shows them or at the first step, search, count or
    // edit, whichever comes first. Until then the rows read before are held and shown; a read for
    // another reason (the master moved, a close) makes the pending read needless. A dataset whose
    // rows other datasets' lookups read, that is being edited or that is closed, reads at once.
    void reopenWhenShown();
    // Reads the rows now when a read was put off (for those who take the current row directly).
    void readIfPending();
    bool readPending() const { return readPending_; }
    // A view that shows this dataset's rows was shown or hidden; a view that goes says false.
    void setShownBy(const void* view, bool shown);
    bool isActive() const { return state_ != DatasetState::Inactive; }
    DatasetState state() const { return state_; }
    // Keep only rows whose date field lies in [from, to]; takes effect at the next open.
    void setDateRange(const QString& field, const QDate& from, const QDate& to);
    void clearDateRange();

    // ---- rows and navigation ----
    bool isEmpty();
    int recordCount();              // all rows of the result (fetches what it needs to know)
    int fetchedCount() const { return int(rows_.size()); }
    // No rows follow the last one held.
    bool allFetched() const { return !cursorOpen_ && !endGap_; }
    // The first row held is the first row of the result.
    bool holdsFirstRow() const { return startHeld_; }
    bool holdsAllRows() const { return startHeld_ && allFetched(); }
    // How many rows a window read brings (last(), a step back before the rows held); the cache
    // keeps about three windows while stepping.
    void setWindowRows(int rows) { windowRows_ = std::max(rows, 1); }
    int windowRows() const { return windowRows_; }
    int fetchMore(int count);       // returns how many rows arrived
    void fetchAll();
    int currentIndex() const { return current_; }   // -1 when empty
    void setCurrentIndex(int index);                // fetches up to it when needed
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void last();
    void next();
    void prior();

    // ---- values ----
    QVariant value(const QString& field) const;      // of the current row; null when empty
    QVariant value(int row, int fieldIndex) const;    // of any fetched row
    bool isNull(const QString& field) const { return value(field).isNull(); }
    // Sets a field of the row being edited or inserted, converted to the field's type.
    void setValue(const QString& field, const QVariant& value);
    bool isModified() const { return modified_; }
    // A row is being inserted or edited.
    bool isEditing() const { return state_ == DatasetState::Insert || state_ == DatasetState::Edit; }
    // ... and it holds changes not posted yet.
    bool hasUnpostedChanges() const { return isEditing() && modified_; }

    // ---- editing ----
    void insert();
    void edit();       // on an empty dataset: insert()
    void post();
    void cancel();
    void remove();
    bool canInsert() const { return !statements_.insert.isEmpty(); }
    bool canModify() const { return !statements_.modify.isEmpty(); }
    bool canDelete() const { return !statements_.remove.isEmpty(); }

    // ---- searching ----
    // Makes the first matching row current (fetching as far as needed); false when none.
    // A case-insensitive search from the beginning of a text field of a windowed dataset with
    // DatasetStatements::selectPrefixMatches is answered by the server: the window then moves
    // to the row found (as for a key) without reading the rows before it.
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});
    // The first row held whose field has this value (whole value, through a per-field index over
    // the fetched rows), fetching as far as needed; -1 when none. The current row does not move.
    // For the window key of a windowed dataset, at most one window is fetched ahead, none for a
    // key before the window: a key elsewhere is found by locate() or lookupValue() through the index.
    int rowOfValue(const QString& field, const QVariant& value);
    // The value of resultField in the first row whose keyField equals key (null when none);
    // the current row does not move. A window key not held is read by the index and kept aside.
    QVariant lookupValue(const QString& keyField, const QVariant& key, const QString& resultField);

    // ---- events (set by the owner; a handler's exception aborts the operation) ----
    Handler beforeInsert, afterInsert, beforePost, afterPost, beforeDelete, afterDelete, afterScroll;

    // ---- carried across a new snapshot or a new connection (dataset_work.h)
    // Takes what controls hold, remembers the current row and any unposted row, and closes the
    // dataset without posting anything and without a call to the server when its connection is
    // lost. A detail must be suspended before its master.
    DatasetWork suspend();
    // A reopen() whose opening found the connection lost: the dataset is closed but was meant to
    // be open; suspend() gives back where it stood, so that a reconnection opens it again.
    bool awaitsReopening() const { return interrupted_.has_value(); }
    // Opens the dataset again (a master before its details) on the row it stood on (by key, or
    // by position), gives an unposted row back and tells what it found changed.
    ResumeOutcome resume(const DatasetWork& work);
    // Tells views that rows, state and current row may all have changed: after a suspend and
    // resume whose signals were held back (so that fields were not disabled in between, which
    // would move the keyboard focus on).
    void announceReread();
    // Gives the dataset's connection a new snapshot when a post or delete met another
    // transaction's change, suspending and resuming every open dataset of that connection
    // (the data module's). Unset: the dataset does it for itself alone.
    Handler renewSnapshot;

    // The select statement's parameters set by hand (queries with their own parameters).
    void setParam(const QString& name, const QVariant& value);

    // ---- controls holding typed values not yet written ----
    // Before a post reads the row, every writer gives what its control holds, in the order the
    // writers were added. A writer that throws stops the post and its error goes on to the caller
    // (a plain call, not a signal, so that the error may travel). One writer per owner; the owner
    // removes it before it goes.
    void setPendingEditWriter(const void* owner, std::function<void()> write);
    void removePendingEditWriter(const void* owner);

signals:
    void stateChanged();
    void currentRowChanged(int index);
    void rowsReset();                     // opened, closed or re-read
    void rowsFetched(int first, int last);
    void rowAboutToBeInserted(int index);
    void rowInserted(int index);
    void rowAboutToBeRemoved(int index);
    void rowRemoved(int index);
    void rowValuesChanged(int index);
    // A dataset this one's lookups read from has changed: shown lookup values may be stale.
    void lookupsChanged();
    // A field's display format changed: every shown value may read differently.
    void displayFormatsChanged();

private:
    friend class DataSource;

    void requireActive() const;
    void requireBrowse(const char* operation) const;
    void buildFields();
    bool fetchOne();
    bool rowPassesRange(const std::vector<QVariant>& row) const;
    void moveTo(int index, bool scrollEvent = true, bool refreshDetails = false);
    void openRows(bool refreshDetails);
    void closeRows(bool detailsFollow);
    // No rows held and no cursor open: as before a read.
    void forgetRows();
    // The master's read was lost with the connection: the rows go, where the detail stood is
    // kept for the reconnection (as when its own read is lost).
    void masterReadFailed();
    // Holds no rows, as a detail whose select would find none, without asking the server.
    void holdNoRows(std::vector<QVariant> linkValues);
    // The cursor that reads on; `limit` rows at most (a window read), -1 without a limit.
    void openedCursor(fb::Statement& cursor, int limit);
    void notifyDetails(bool force);
    void masterChanged(bool force);
    void fire(const Handler& handler) { if (handler) handler(*this); }
    void collectPendingEdits();
    void setState(DatasetState state);
    void checkBrowseMode();
    void requireWritable() const;  // active and not read-only
    void executeSelect();
    // The twin's rows for the parameters just bound, when it holds all of them (see setResultTwin).
    bool takeRowsOfTwin();
    void noteLookupSourceChanged();
    void bindRow(fb::Statement& statement, const std::vector<QVariant>& row,
                 const std::vector<QVariant>* original);
    fb::Statement& statement(std::unique_ptr<fb::Statement>& slot, const QString& sql);
    void refreshRow(int index);
    void afterWrite();
    QVariant lookupFieldValue(const FieldDef& field, const std::vector<QVariant>& row) const;
    void invalidateLookupIndex() { lookupIndex_.clear(); rowsByKey_.clear(); }
    QVariant valueIn(const std::vector<QVariant>& row, int fieldIndex) const;
    // ---- windows
    bool windowed() const { return windowKeyColumn_ >= 0 && dateRangeColumn_ < 0; }
    void closeCursor();
    void bindSelectParams(fb::Statement& statement) const;
    fb::Statement& windowStatement(std::unique_ptr<fb::Statement>& slot, const QString& sql, const QVariant& key);
    std::vector<std::vector<QVariant>> readRows(fb::Statement& statement, int count);
    // The lowest and highest keys among the rows held, kept as rows arrive (noteHeldKey) and
    // counted again over the rows left when rows go (at most the cache of about three windows),
    // so that reading the next window does not look over every row held. Rows posted here
    // (postedHeld_) do not count.
    void noteHeldKey(const std::vector<QVariant>& row);
    void countHeldKeyBounds();
    // Holds only this row, read by its key or found by a search; the rows after it are read as
    // they are needed. Its index is 0.
    void holdOnly(std::vector<QVariant> row);
    void readLastWindow();
    bool readWindowBefore();
    void letFarRowsGo();
    int jumpToKey(const QVariant& key);
    // The row of this key wherever it lies in the result: among the rows held, up to a window
    // ahead, or read by the index (the window then moves to it); -1 when the result has none.
    int rowOfKey(const QVariant& key);
    // Where to stand when the row of this key has gone: the row that followed it (by key for a
    // windowed list, by its former position otherwise); -1 when the result is empty.
    int rowNearGoneKey(const QVariant& key, int index);
    int heldRowOfValue(const QString& field, const QVariant& value, int fetchBudget);
    int firstMatchBeforeHeld(int fieldIndex, const QVariant& searched, LocateOptions options);
    // The row of the first match of a case-insensitive prefix search, found by the server
    // (selectPrefixMatches): held already, or held alone; -1 when no row matches.
    int firstPrefixMatchOnServer(int fieldIndex, const QVariant& searched);
    bool searchedOnServer(int fieldIndex, const QVariant& searched, LocateOptions options) const;
    qint64 nextGeneratorValue();
    // A post or delete met another transaction's change: a new snapshot, the row read again.
    ResumeOutcome meetOtherChange();
    void renewOwnSnapshot();
    // The current row as the dataset stands in browse mode.
    DatasetWork whereItStands() const;
    // Puts a row in insert mode without the insert events (their values are in it already).
    void restoreInsert(std::vector<QVariant> values, int at);
    void restoreEdit(int at, const std::vector<QVariant>& fresh, const UnpostedRow& unposted, ResumeOutcome& outcome);
    std::vector<FieldChange> changesBetween(const std::vector<QVariant>& before, const std::vector<QVariant>& now,
                                            const std::vector<QVariant>* typed) const;
    QString labelOfColumn(int column) const;
    int keyColumn() const { return keyField_.isEmpty() ? -1 : columnIndex(keyField_); }
    int columnIndex(const QString& field) const;

    QString name_;
    fb::Connection& connection_;
    DatasetStatements statements_;
    QString generator_, generatorField_;
    KeyDraw keyDraw_;
    std::vector<FieldDef> declaredFields_;
    std::vector<FieldDef> fields_;
    std::vector<int> columnOfField_;     // select column of each field, -1 for lookups
    DataSource* master_ = nullptr;
    Dataset* resultTwin_ = nullptr;
    std::vector<Dataset*> details_;
    std::vector<Dataset*> lookupUsers_;  // datasets whose lookups read this one's rows
    std::vector<std::pair<const void*, std::function<void()>>> pendingEditWriters_;
    bool commitRetainingOnWrite_ = false;
    QString keyField_;
    QVariant attemptedKey_;            // the key of a new row whose post did not finish
    bool postLandedBeforeLoss_ = false;   // the last post stored its row, then the connection went
    ResumeOutcome lastOutcome_;        // of the last resume()
    std::optional<DatasetWork> interrupted_;   // see awaitsReopening()

    std::unique_ptr<fb::Statement> select_, insert_, modify_, remove_, refresh_;
    std::unique_ptr<fb::Statement> selectFirst_, selectLast_, selectBefore_, selectAfter_, selectKey_, scanFromStart_;
    std::unique_ptr<fb::Statement> generatorStatement_;
    std::unique_ptr<fb::Statement> prefixMatches_;   // selectPrefixMatches for prefixMatchesColumn_
    int prefixMatchesColumn_ = -1;
    fb::Statement* cursor_ = nullptr;    // the cursor that reads on after the last row held
    std::vector<std::pair<QString, QVariant>> manualParams_;
    std::vector<QVariant> masterParamValues_;
    bool cursorOpen_ = false;
    int cursorLimit_ = -1;      // see openedCursor()
    int cursorDelivered_ = 0;   // rows the open cursor has brought
    bool newRowPosted_ = false; // while the details hear of a new row just posted
    bool startHeld_ = true;    // rows_ begins with the result's first row
    bool endGap_ = false;      // rows follow the last one held, but no cursor reads them yet
    int windowKeyColumn_ = -1;
    // The rows read from the server have keys between these (both null when none is held); see
    // noteHeldKey().
    QVariant lowestHeldKey_, highestHeldKey_;
    // Keys of rows posted here and held where they were inserted, out of key order: they do not
    // bound the window, and a read on that meets one of them again skips it.
    QSet<qint64> postedHeld_;
    int windowRows_ = 200;

    struct DateRange { QString field; QDate from, to; };
    std::optional<DateRange> dateRange_;
    int dateRangeColumn_ = -1;

    std::vector<std::vector<QVariant>> rows_;
    int current_ = -1;
    bool bof_ = true, eof_ = true;
    DatasetState state_ = DatasetState::Inactive;
    std::vector<QVariant> original_;   // the row before edit()
    int insertedAt_ = -1;              // index of the unposted new row
    int currentBeforeInsert_ = -1;
    bool modified_ = false;

    // Row index by key value, per key field, over the rows fetched so far; built when lookups ask.
    struct KeyIndex {
        QHash<QString, int> rowOfKey;
        int indexedRows = 0;
    };
    QHash<QString, KeyIndex> lookupIndex_;
    // Rows read by key outside the window for lookups (an empty row: no such key).
    QHash<QString, std::vector<QVariant>> rowsByKey_;
    QHash<QString, int> fieldOfName_;   // upper-case field name -> field index
    std::optional<qint64> serverCount_;   // rows counted by the server since the last open
    bool fieldsBuilt_ = false;
    bool readPending_ = false;             // see reopenWhenShown()
    std::vector<const void*> shownBy_;     // views showing the rows now
};

} // namespace orvi::data

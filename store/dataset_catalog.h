#pragma once

// The datasets of the data module described as data: which table each reads, how, from which
// master, in which field order and under which labels, what a new row needs and gets, and when
// a list is read again. The data module builds its datasets from these descriptions and the
// schema catalog, and its generic insert/post/delete handlers act on them.

#include "store/schema_catalog.h"

#include <QStringList>
#include <QStringView>
#include <span>

namespace orvi::store {

enum class DatasetKind {
    Editable,                  // select, insert, modify, delete, refresh; key from the generator
    EditableWithoutGenerator,  // the same, but new rows get no key from a generator
    SelectInsertRefresh,       // select, insert and refresh only
    Query,                     // select only, read-only
    ReadOnlyTable,             // select and refresh only
};

enum class ConnectionRole { Main, Users };

// Where the user adds a row of a dataset: the main tab and the card brought forward, and the
// action run there (object names of the main window).
struct AddPlace {
    QStringView mainTab;
    QStringView card;
    QStringView action;
};

// A dataset that must hold at least one row before a row can be added to another: a detail's
// master, or the clients for a contract. When it holds none, the insert sends the user to add
// one (`addAt`) and marks itself for cancelling; the insert is cancelled as soon as it has
// started, so no row is left without its master. A detail that needs its master's row takes the
// master's current key into its link column.
struct RowNeeded {
    QStringView dataset;       // whose record count decides
    AddPlace addAt;
};

// What a column of a new row is set to before the user fills it.
enum class NewValue {
    Today,                     // the current date
    Now,                       // the current time of day
    Zero,
    Text,                      // the fixed text `text`
    CurrentUserId,             // USER_ID of the row IBDataSetUsers stands on at that moment
    TodayIfYes,                // today when the user answers Yes to `question`; left empty on No
};

struct InsertDefault {
    QStringView column;
    NewValue value = NewValue::Zero;
    QStringView text;          // NewValue::Text
    QStringView question;      // NewValue::TodayIfYes
};

// When a list is read again (closed and opened) so that it shows what was just saved.
enum class Reread {
    WhenNamed,                 // only after a post or delete of the datasets named in the rule
    AfterPostToItsTables,      // after a post to a table its select reads (any dataset's)
    AfterEveryPostForAdministrator,  // the same, only while an administrator user is in
                                     // administrator mode
};

struct RereadRule {
    Reread when = Reread::WhenNamed;
    QStringView afterPostOf;   // datasets, separated by blanks
    QStringView afterDeleteOf; // datasets, separated by blanks
    // A list only grids show: read when a grid shows it or a step asks for its rows
    // (Dataset::reopenWhenShown), not while the post runs.
    bool whenShown = false;
};

struct DatasetDef {
    QStringView name;          // e.g. IBDataSetClients
    QStringView dataSource;    // e.g. DSClients
    QStringView table;
    DatasetKind kind = DatasetKind::Editable;
    ConnectionRole connection = ConnectionRole::Main;
    // Detail link: master dataset, this table's column and the master's key column (the name of
    // the select statement's parameter).
    QStringView master;
    QStringView linkColumn;
    QStringView masterKey;
    QStringView where;         // further condition of a query's select ("" = none)
    QStringView select;        // a query's whole select statement, when it is not select * ...
    QStringView orderBy;       // column the select orders by
    QStringView identity;      // column identifying a row in modify/delete/refresh; "" = the key
    // Field order: names separated by blanks; "*" stands for the table's remaining columns in
    // table order. Empty: the table's columns in table order, no lookup fields.
    QStringView fieldOrder;
    // Label changes, "FIELD=Label|FIELD=Label".
    QStringView labels;
    // Columns hidden in the table but shown by this dataset, separated by blanks.
    QStringView shownColumns;
    bool labelled = true;      // false: not shown in grids, fields carry their column names

    // ---- what the generic event handlers do with this dataset
    RowNeeded insertNeeds;     // "" dataset: an insert needs nothing
    std::span<const InsertDefault> insertDefaults;  // in the order they are set
    RereadRule reread;
};

// All datasets, in the order they are declared.
std::span<const DatasetDef> datasetDefs();
const DatasetDef* findDatasetDef(QStringView name);

// Lookup fields that exist only in queries (the others are the tables' own, in the catalog).
std::span<const LookupDef> queryLookups();

// The dataset whose rows the lookups into a table read (e.g. TBL_CLIENTS -> IBDataSetClients).
struct LookupDataset {
    QStringView table;
    QStringView dataset;
};
std::span<const LookupDataset> lookupDatasets();
QStringView lookupDatasetOf(QStringView table);

// The order in which the start-up opens the datasets after the activity log.
std::span<const QStringView> startupOpenOrder();

// The names of a dataset's fields in their order: its field order with "*" standing for the
// table's remaining columns. Empty for a dataset that is not labelled (its fields are the select's
// own columns).
QStringList fieldNamesOf(const DatasetDef& def, const TableDef& table);

// Names separated by blanks, as the descriptions list them.
QStringList namesIn(QStringView blankSeparated);

} // namespace orvi::store

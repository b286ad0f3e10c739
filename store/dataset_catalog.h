#pragma once

// The datasets of the data module described as data: which table each reads, how, from which
// master, in which field order and under which labels. The data module builds its datasets from
// these descriptions and the schema catalog.

#include "store/schema_catalog.h"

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
};

// All datasets, in the order they are declared.
std::span<const DatasetDef> datasetDefs();
const DatasetDef* findDatasetDef(QStringView name);

// Lookup fields that exist only in queries (the others are the tables' own, in the catalog).
std::span<const LookupDef> queryLookups();

// The dataset whose rows the lookups into a table read (e.g. TBL_CLIENTS -> IBDataSetClients).
QStringView lookupDatasetOf(QStringView table);

// The order in which the start-up opens the datasets after the activity log.
std::span<const QStringView> startupOpenOrder();

} // namespace orvi::store

#pragma once

// The catalog of the ORVI2021 database: every table and column the program relies on, with the
// Turkish display label, edit mask and references of each column and the display-only lookup
// fields of each table's dataset. It is plain data, fixed at compile time; the data module builds
// its datasets from it and the schema check compares a live database with it.

#include <QStringView>
#include <span>

namespace orvi::store {

// Value type of a column as the program sees it (the database type in brackets).
enum class ColumnType {
    Int16,      // SMALLINT; also the 0/1 flags
    Int32,      // INTEGER
    Int64,      // BIGINT; keys and references
    Double,     // DOUBLE PRECISION; money amounts and page counts
    Date,       // DATE
    Time,       // TIME
    Timestamp,  // TIMESTAMP
    String,     // VARCHAR(size) in WIN1254 with the Turkish collation
};

// Edit masks of typed dates (day/month/year, separators stored) and times (hour:minute).
inline constexpr QStringView dateEditMask = u"!99/99/0000;1;_";
inline constexpr QStringView timeEditMask = u"!90:00;1;_";

struct ColumnDef {
    QStringView name;
    ColumnType type = ColumnType::String;
    int size = 0;               // maximum characters of a String column, 0 for other types
    bool key = false;           // the table's primary key, filled from the table's generator
    bool required = false;      // NOT NULL: a row cannot be posted without a value
    QStringView label;          // Turkish display label: grid titles, reports, required-field message
    bool hidden = false;        // grids do not show the column by default
    QStringView editMask;       // dateEditMask, timeEditMask or empty
    bool money = false;         // shown in the money format of the invoice's currency
    QStringView refTable;       // table whose key this column holds; empty when none
    QStringView refColumn;      // that table's key column; empty when none

    bool isReference() const { return !refTable.isEmpty(); }
};

// A display-only field of a table's dataset: not stored, it shows resultColumn of the row of
// lookupTable whose lookupKey equals this table's referenceColumn, cut to size characters.
struct LookupDef {
    static constexpr int size = 20;

    QStringView name;
    QStringView label;
    QStringView referenceColumn;
    QStringView lookupTable;
    QStringView lookupKey;
    QStringView resultColumn;
};

struct TableDef {
    QStringView name;
    QStringView generator;                // generator of the key: GEN_<name>_ID, the log's GEN_USER_LOGS_ID
    std::span<const ColumnDef> columns;   // in table order
    std::span<const LookupDef> lookups;   // in the order the dataset declares them

    // The column of that name (exact, upper case), nullptr when the table has none.
    const ColumnDef* column(QStringView columnName) const;
    // The key column (every table has exactly one).
    const ColumnDef& key() const;
};

// The 25 tables, in the order the schema lists them.
std::span<const TableDef> tables();

// The table of that name (exact, upper case), nullptr when there is none.
const TableDef* findTable(QStringView name);

} // namespace orvi::store

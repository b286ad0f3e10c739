#pragma once

#include "fb/statement.h"

#include <QString>

namespace orvi::data {

class Dataset;

// Where a display-only lookup field takes its value from: the row of `source` whose
// `sourceKeyField` equals this dataset's `keyField`; the value is that row's `resultField`,
// cut to the field's size.
struct LookupSpec {
    QString keyField;
    Dataset* source = nullptr;
    QString sourceKeyField;
    QString resultField;
};

// One field of a dataset: a column of its select statement, or a lookup.
struct FieldDef {
    QString name;
    QString label;               // display label: grid titles, the required-field message
    fb::ColumnType type = fb::ColumnType::String;
    int size = 0;                // characters of a string field (0: no limit known)
    bool required = false;       // a post refuses an empty value
    bool visible = true;         // shown by grids
    QString editMask;            // e.g. "!99/99/0000;1;_"
    QString displayFormat;       // number format for grids, e.g. "#,##0.00 TL"; empty: plain
    bool isLookup = false;
    LookupSpec lookup;           // when isLookup
};

} // namespace orvi::data

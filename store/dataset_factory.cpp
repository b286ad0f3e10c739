#include "store/dataset_factory.h"

#include "data/statement_shapes.h"
#include "fb/statement.h"

#include <stdexcept>

namespace orvi::store {
namespace {

fb::ColumnType fieldType(ColumnType t)
{
    switch (t) {
    case ColumnType::Int16: return fb::ColumnType::SmallInt;
    case ColumnType::Int32: return fb::ColumnType::Integer;
    case ColumnType::Int64: return fb::ColumnType::BigInt;
    case ColumnType::Double: return fb::ColumnType::Double;
    case ColumnType::Date: return fb::ColumnType::Date;
    case ColumnType::Time: return fb::ColumnType::Time;
    case ColumnType::Timestamp: return fb::ColumnType::Timestamp;
    case ColumnType::String: return fb::ColumnType::String;
    }
    return fb::ColumnType::Other;
}

const TableDef& tableOf(const DatasetDef& def)
{
    const TableDef* table = findTable(def.table);
    if (!table)
        throw std::logic_error("unknown table in a dataset description");
    return *table;
}

const LookupDef* findLookup(const TableDef& table, QStringView name)
{
    for (const LookupDef& l : table.lookups)
        if (l.name == name)
            return &l;
    for (const LookupDef& l : queryLookups())
        if (l.name == name)
            return &l;
    return nullptr;
}

data::FieldDef columnField(const ColumnDef& c, const DatasetDef& def)
{
    data::FieldDef f;
    f.name = c.name.toString();
    f.label = c.label.toString();
    f.type = fieldType(c.type);
    f.size = c.size;
    f.required = c.required;
    f.visible = !c.hidden || def.shownColumns.contains(c.name);
    f.editMask = c.editMask.toString();
    return f;
}

} // namespace

data::DatasetStatements statementsFor(const DatasetDef& def)
{
    const TableDef& table = tableOf(def);
    QStringList columns;
    for (const ColumnDef& c : table.columns)
        columns << c.name.toString();
    QStringList conditions;
    if (!def.linkColumn.isEmpty())
        conditions << data::qualified(def.table.toString(), def.linkColumn.toString()) + QStringLiteral(" = :") +
                          fb::quoteIdentifier(def.masterKey.toString());
    if (!def.where.isEmpty())
        conditions << def.where.toString();
    const QString identity = (def.identity.isEmpty() ? table.key().name : def.identity).toString();
    data::DatasetStatements s = data::tableStatements(def.table.toString(), columns, identity,
                                                      conditions.join(QStringLiteral(" and ")),
                                                      def.orderBy.toString());
    if (!def.select.isEmpty())
        s.select = def.select.toString();
    switch (def.kind) {
    case DatasetKind::Editable:
    case DatasetKind::EditableWithoutGenerator:
        break;
    case DatasetKind::SelectInsertRefresh:
        s.modify.clear();
        s.remove.clear();
        break;
    case DatasetKind::ReadOnlyTable:
        s.insert.clear();
        s.modify.clear();
        s.remove.clear();
        break;
    case DatasetKind::Query:
        s = data::DatasetStatements{s.select, {}, {}, {}, {}};
        break;
    }
    // A list of a whole table (not a master's details, not a statement of its own) can grow with
    // the years: it is read in key order, from its end or around a key as needed.
    const bool wholeTableList = def.select.isEmpty() && def.orderBy.isEmpty() && def.linkColumn.isEmpty() &&
                                def.connection == ConnectionRole::Main;
    if (wholeTableList)
        data::addWindowStatements(s, def.table.toString(), table.key().name.toString(), def.where.toString());
    return s;
}

std::vector<data::FieldDef> fieldsFor(const DatasetDef& def,
                                      const std::function<data::Dataset*(QStringView)>& datasetNamed)
{
    if (!def.labelled)
        return {};  // the select's own columns, under their names
    const TableDef& table = tableOf(def);
    std::vector<data::FieldDef> fields;
    for (const QString& name : fieldNamesOf(def, table)) {
        if (const ColumnDef* c = table.column(name)) {
            fields.push_back(columnField(*c, def));
            continue;
        }
        const LookupDef* l = findLookup(table, name);
        if (!l)
            throw std::logic_error("unknown field in a dataset's field order: " + name.toStdString());
        data::FieldDef f;
        f.name = name;
        f.label = l->label.toString();
        f.type = fb::ColumnType::String;
        f.size = LookupDef::size;
        f.isLookup = true;
        f.lookup.keyField = l->referenceColumn.toString();
        f.lookup.source = datasetNamed(lookupDatasetOf(l->lookupTable));
        f.lookup.sourceKeyField = l->lookupKey.toString();
        f.lookup.resultField = l->resultColumn.toString();
        if (!f.lookup.source)
            throw std::logic_error("no dataset for the lookup " + name.toStdString());
        fields.push_back(f);
    }
    for (QStringView pair : def.labels.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString name = pair.left(eq).toString();
        for (data::FieldDef& f : fields)
            if (f.name == name)
                f.label = pair.mid(eq + 1).toString();
    }
    return fields;
}

} // namespace orvi::store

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

const TableDef& tableOf(const DatasetSpec& spec)
{
    const TableDef* table = findTable(spec.table);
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

data::FieldDef columnField(const ColumnDef& c, const DatasetSpec& spec)
{
    data::FieldDef f;
    f.name = c.name.toString();
    f.label = c.label.toString();
    f.type = fieldType(c.type);
    f.size = c.size;
    f.required = c.required;
    f.visible = !c.hidden || spec.shownColumns.contains(c.name);
    f.editMask = c.editMask.toString();
    return f;
}

QStringList words(QStringView text)
{
    QStringList out;
    for (QStringView w : text.split(u' ', Qt::SkipEmptyParts))
        out << w.toString();
    return out;
}

} // namespace

data::DatasetStatements statementsFor(const DatasetSpec& spec)
{
    const TableDef& table = tableOf(spec);
    QStringList columns;
    for (const ColumnDef& c : table.columns)
        columns << c.name.toString();
    QStringList conditions;
    if (!spec.linkColumn.isEmpty())
        conditions << data::qualified(spec.table.toString(), spec.linkColumn.toString()) + QStringLiteral(" = :") +
                          fb::quoteIdentifier(spec.masterKey.toString());
    if (!spec.where.isEmpty())
        conditions << spec.where.toString();
    const QString identity = (spec.identity.isEmpty() ? table.key().name : spec.identity).toString();
    data::DatasetStatements s = data::tableStatements(spec.table.toString(), columns, identity,
                                                      conditions.join(QStringLiteral(" and ")),
                                                      spec.orderBy.toString());
    if (!spec.select.isEmpty())
        s.select = spec.select.toString();
    switch (spec.kind) {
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
    return s;
}

std::vector<data::FieldDef> fieldsFor(const DatasetSpec& spec,
                                      const std::function<data::Dataset*(QStringView)>& datasetNamed)
{
    if (!spec.labelled)
        return {};  // the select's own columns, under their names
    const TableDef& table = tableOf(spec);
    std::vector<data::FieldDef> fields;
    QStringList order = words(spec.fieldOrder);
    if (order.isEmpty())
        order << QStringLiteral("*");
    QStringList listed = order;
    for (const QString& name : order) {
        if (name == QLatin1String("*")) {
            for (const ColumnDef& c : table.columns)
                if (!listed.contains(c.name.toString()))
                    fields.push_back(columnField(c, spec));
            continue;
        }
        if (const ColumnDef* c = table.column(name)) {
            fields.push_back(columnField(*c, spec));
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
    for (QStringView pair : spec.labels.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString name = pair.left(eq).toString();
        for (data::FieldDef& f : fields)
            if (f.name == name)
                f.label = pair.mid(eq + 1).toString();
    }
    return fields;
}

} // namespace orvi::store

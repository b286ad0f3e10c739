/*
 * Feeds report preparation with rows from the database. First collectReportSources copies from the
 * data module what a report may need: select texts, fields, lookups, current and master rows, and
 * the date restriction. Then prepareFromDatabase, which takes no data module, opens a connection
 * of its own and hands those sources to DatabaseReportData. That class builds one select for each
 * dataset and sort order, binds its parameters from the enclosing bands or the master row, and
 * reads it through a Cursor. Statements are kept and run again, so a Cursor marks its statement as
 * taken for as long as it lives.
 */
#include "reporting/database_report_data.h"

#include "fb/connection.h"
#include "fb/statement.h"
#include "reporting/report_datasets.h"
#include "store/data_module.h"
#include "store/dataset_catalog.h"
#include "store/dataset_factory.h"

namespace orvi::reporting {
namespace {

// Finds the catalogue entry by its data source, as the registered report datasets carry that name
// and not the dataset's own. The result points into the catalogue and is null when nothing
// matches.
const store::DatasetDef* datasetOfSource(QStringView dataSource)
{
    for (const store::DatasetDef& d : store::datasetDefs())
        if (d.dataSource == dataSource)
            return &d;
    return nullptr;
}

// An inactive dataset or one without a current row gives an empty hash, which currentValue takes
// as "no row" before it reads a lookup.
QHash<QString, QVariant> currentRow(const data::Dataset& d)
{
    QHash<QString, QVariant> row;
    if (!d.isActive() || d.currentIndex() < 0)
        return row;
    for (int i = 0; i < d.fieldCount(); ++i)
        row.insert(d.field(i).name, d.value(d.field(i).name));
    return row;
}

QString q(const QString& name) { return fb::quoteIdentifier(name); }

} // namespace

ReportSources collectReportSources(store::TORVI_DM& dm, const QString& restricted,
                                   const std::optional<DateRestriction>& restriction)
{
    ReportSources out;
    out.database = dm.IBDBORVI().databaseName();
    out.credentials = dm.IBDBORVI().credentials();
    const auto named = [&dm](QStringView name) { return &dm.dataset(name); };
    for (const ReportDatasetDef& registered : reportDatasets()) {
        const store::DatasetDef* def = datasetOfSource(registered.dataSource);
        if (!def)
            throw std::logic_error("a registered report dataset names no data source of the data module");
        ReportSource s;
        s.userName = registered.userName.toString();
        // The select may carry named parameters of its own; they stay in the text and get their
        // values in DatabaseReportData::open.
        s.select = store::statementsFor(*def).select;
        s.orderBy = def->orderBy.toString();
        const QHash<QString, QString> aliases = fieldAliases(registered);
        for (const data::FieldDef& f : store::fieldsFor(*def, named)) {
            ReportSourceField field{.name = f.name, .alias = aliases.value(f.name)};
            if (f.isLookup) {
                field.isLookup = true;
                field.referenceColumn = f.lookup.keyField;
                // Reports join the table directly instead of using the lookup's dataset, so that
                // dataset must have an entry in the catalogue to supply the table name.
                field.lookupTable = store::findDatasetDef(f.lookup.source->name())->table.toString();
                field.lookupKey = f.lookup.sourceKeyField;
                field.resultColumn = f.lookup.resultField;
            }
            s.fields.push_back(field);
        }
        // Lookups that exist for reports alone are added after the dataset's own fields. The
        // window's row has no value for them, so currentValue reads them from the database.
        for (const ReportLookupDef& l : reportLookups())
            if (l.userName == registered.userName)
                s.fields.push_back({.name = l.name.toString(), .alias = l.alias.toString(), .isLookup = true,
                                    .referenceColumn = l.referenceColumn.toString(), .lookupTable = l.table.toString(),
                                    .lookupKey = l.tableKey.toString(), .resultColumn = l.resultColumn.toString()});
        dm.dataset(def->name).readIfPending();   // the row a read put off would stand on
        s.current = currentRow(dm.dataset(def->name));
        // Keeps the window's master row, from which open takes a key when no running band supplies
        // it.
        if (!def->master.isEmpty())
            s.master = currentRow(dm.dataset(def->master));
        // Only the dataset named by the caller is narrowed to the range; the others are reported
        // without it.
        if (restriction && def->name == restricted)
            s.restriction = restriction;
        out.sources.push_back(std::move(s));
    }
    out.dateRange = restriction ? QStringLiteral("%1 - %2").arg(restriction->from.toString(QStringLiteral("dd.MM.yyyy")),
                                                              restriction->to.toString(QStringLiteral("dd.MM.yyyy")))
                                : QStringLiteral("Tüm kayıtlar");
    return out;
}

// Wraps the source's select as a derived table "B", so its own conditions and parameters stay
// untouched while joins, date range and ordering are put around it. A lookup field NAME that finds
// TITLE in table T by ID, from column T_ID, adds the column "L1"."TITLE" as "NAME" and a left join
// of T as "L1" on "L1"."ID" = "B"."T_ID".
QString reportSelect(const ReportSource& source, const QStringList& sort)
{
    QString columns = QStringLiteral("select \"B\".*");
    QString joins;
    QHash<QString, QString> sortable;   // field -> the expression it is ordered by
    int n = 0;
    for (const ReportSourceField& f : source.fields) {
        if (!f.isLookup) {
            sortable.insert(f.name, QStringLiteral("\"B\".") + q(f.name));
            continue;
        }
        // Numbered aliases keep two lookups into the same table apart.
        const QString alias = QStringLiteral("\"L%1\"").arg(++n);
        columns += QStringLiteral(", %1.%2 as %3").arg(alias, q(f.resultColumn), q(f.name));
        // A left join, so a row whose key is null or finds no match is still reported, with the
        // looked-up column null.
        joins += QStringLiteral(" left join %1 %2 on %2.%3 = \"B\".%4")
                     .arg(q(f.lookupTable), alias, q(f.lookupKey), q(f.referenceColumn));
        // Sorting by a lookup field orders by the text found, not by the key that leads to it.
        sortable.insert(f.name, alias + QLatin1Char('.') + q(f.resultColumn));
    }
    QString sql = columns + QStringLiteral(" from (") + source.select + QStringLiteral(") \"B\"") + joins;
    if (source.restriction) {
        const QString column = QStringLiteral("\"B\".") + q(source.restriction->column);
        // Both days whole: a timestamp column runs up to the start of the day after the end.
        sql += QStringLiteral(" where %1 >= :%2 and %1 %3 :%4")
                   .arg(column, q(restrictionFrom), source.restriction->timestamp ? QStringLiteral("<") : QStringLiteral("<="),
                        q(restrictionUntil));
    }
    // Sort names that are no field of this source are dropped. If none is left the dataset's own
    // order applies, and without one there is no order clause.
    QStringList order;
    for (const QString& field : sort)
        if (sortable.contains(field))
            order << sortable.value(field);
    if (order.isEmpty() && !source.orderBy.isEmpty())
        order << QStringLiteral("\"B\".") + q(source.orderBy);
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return sql;
}

// ---------------------------------------------------------------- reading

class DatabaseReportData::Cursor : public ReportCursor {
public:
    // Takes the statement for this cursor until the destructor gives it back. The cursor refers to
    // an entry of statements_, so it must be gone before the DatabaseReportData that holds it.
    explicit Cursor(Prepared& prepared) : prepared_(prepared)
    {
        prepared_.inUse = true;
        for (const fb::ColumnInfo& c : prepared_.statement->columns())
            fields_ << c.name;
    }

    ~Cursor() override
    {
        // A destructor must not let an exception out. The flag below is cleared whether or not the
        // close worked.
        try {
            prepared_.statement->close();
        } catch (const std::exception&) {
            // A cursor that cannot be closed any more went with its connection; nothing is left to free.
        }
        prepared_.inUse = false;
    }

    bool next() override
    {
        // At the end row_ is left alone, so row() goes on giving the last row that was read.
        if (!prepared_.statement->next())
            return false;
        row_ = prepared_.statement->row();
        return true;
    }

    const std::vector<QVariant>& row() const override { return row_; }
    const QStringList& fields() const override { return fields_; }

private:
    // A band running inside another adds entries to statements_ while this reference is held, so
    // that container has to keep its entries in place.
    Prepared& prepared_;
    QStringList fields_;
    std::vector<QVariant> row_;
};

DatabaseReportData::DatabaseReportData(const ReportSources& sources, fb::Connection& connection)
    : sources_(sources), connection_(connection)
{
}

DatabaseReportData::~DatabaseReportData() = default;

const ReportSource* DatabaseReportData::source(const QString& dataset) const
{
    for (const ReportSource& s : sources_.sources)
        if (s.userName == dataset)
            return &s;
    return nullptr;
}

bool DatabaseReportData::hasDataset(const QString& dataset) const
{
    return dataset == reportInfoDataset || source(dataset) != nullptr;
}

QString DatabaseReportData::resolveField(const QString& dataset, const QString& fieldOrAlias) const
{
    if (dataset == reportInfoDataset)
        return fieldOrAlias == reportInfoDateRange ? fieldOrAlias : QString();
    const ReportSource* s = source(dataset);
    if (!s)
        return {};
    // Real names are tried over all fields before any alias. If field A has the alias B and there
    // is also a field B, asking for B gives field B.
    for (const ReportSourceField& f : s->fields)
        if (f.name == fieldOrAlias)
            return f.name;
    for (const ReportSourceField& f : s->fields)
        if (!f.alias.isEmpty() && f.alias == fieldOrAlias)
            return f.name;
    return {};
}

std::unique_ptr<ReportCursor> DatabaseReportData::open(const QString& dataset, const QStringList& sort,
                                                       const std::vector<EnclosingRow>& enclosing)
{
    if (dataset == reportInfoDataset)
        throw ReportTemplateError(QStringLiteral("%1 bir veri bandında okunamaz").arg(reportInfoDataset));
    // Dereferenced without a test: the caller must have made sure, with hasDataset, that the
    // dataset is known.
    const ReportSource& s = *source(dataset);
    const QString sql = reportSelect(s, sort);
    QString key = sql;
    // Each taken key gets one more blank: the first run uses the bare SQL, a run nested in it the
    // SQL and one blank, the next one two. The blanks serve the key alone, the statement is made
    // from the plain SQL. Once a cursor is gone its entry is used again, so a detail band opened
    // for many master rows is not prepared anew each time.
    while (statements_[key].inUse)   // the same dataset running inside itself gets a statement of its own
        key += QLatin1Char(' ');
    Prepared& prepared = statements_[key];
    if (!prepared.statement)
        prepared.statement = std::make_unique<fb::Statement>(connection_, sql);
    fb::Statement& st = *prepared.statement;
    // A statement used before still holds the values of its last run.
    st.clearParams();
    for (const QString& param : st.paramNames()) {
        QVariant value;
        // reportSelect writes the two range parameters only for a source with a restriction, which
        // is why restriction is dereferenced here without a test.
        if (param == restrictionFrom) {
            value = s.restriction->timestamp ? QVariant(QDateTime(s.restriction->from, QTime(0, 0)))
                                             : QVariant(s.restriction->from);
        } else if (param == restrictionUntil) {
            // For a timestamp column the bound is the next midnight, matching the "<" in the
            // select: a range ending on 31 March binds 1 April 00:00, so a row of 31 March 23:59
            // is still in. A plain date column binds 31 March itself with "<=".
            value = s.restriction->timestamp ? QVariant(QDateTime(s.restriction->to.addDays(1), QTime(0, 0)))
                                             : QVariant(s.restriction->to);
        } else {
            // The innermost running band that has the field gives its key; else the window's master row.
            bool found = false;
            // The innermost band stands last in the list, hence the search from the back. When two
            // nested bands have the same field, the nearer one wins.
            for (auto e = enclosing.rbegin(); e != enclosing.rend() && !found; ++e)
                if (e->fields->contains(param)) {
                    value = e->value(param);
                    found = true;
                }
            // A name missing from the master row as well gives a null value.
            if (!found)
                value = s.master.value(param);
        }
        st.setParam(param, value);
    }
    st.execute();
    // The statement is marked as taken only after it ran, so a failing execute leaves it free for
    // the next open.
    return std::make_unique<Cursor>(prepared);
}

// Gives a field's value for the row the window stood on when the sources were collected,
// independent of any cursor that is open.
QVariant DatabaseReportData::currentValue(const QString& dataset, const QString& field) const
{
    if (dataset == reportInfoDataset)
        return sources_.dateRange;
    const ReportSource* s = source(dataset);
    if (!s)
        return {};
    // Tested by presence and not by value: a column that is there but null is the answer, and no
    // lookup is tried.
    if (const auto found = s->current.constFind(field); found != s->current.constEnd())
        return *found;
    // A field the window's dataset does not have (a report's own lookup): read for its row.
    for (const ReportSourceField& f : s->fields)
        if (f.name == field && f.isLookup && !s->current.isEmpty()) {
            // The window's row does not change while the report is prepared, so each looked-up
            // field is read once and remembered, a null result too.
            const QString key = dataset + QLatin1Char('.') + field;
            if (!currentLookups_.contains(key))
                currentLookups_.insert(key, lookedUp(f, s->current.value(f.referenceColumn)));
            return currentLookups_.value(key);
        }
    return {};
}

QVariant DatabaseReportData::lookedUp(const ReportSourceField& field, const QVariant& key) const
{
    // A null key can match nothing, so no query is run. A key without a matching row gives a null
    // value as well, and of several matches the first one read counts.
    if (key.isNull())
        return {};
    fb::Statement st(connection_, QStringLiteral("select %1 from %2 where %3 = :\"KEY\"")
                                      .arg(q(field.resultColumn), q(field.lookupTable), q(field.lookupKey)));
    st.setParam(QStringLiteral("KEY"), key);
    st.execute();
    const QVariant value = st.next() ? st.value(0) : QVariant();
    st.close();
    return value;
}

std::unique_ptr<PreparedReport> prepareFromDatabase(const ReportTemplate& report, const ReportSources& sources,
                                                    const QDateTime& preparedAt, JobProgress* progress)
{
    // The report gets a connection of its own, opened and closed on the calling thread, so it can
    // be prepared on a worker without touching the window's connection.
    fb::Connection connection;
    connection.setDatabaseName(sources.database);
    connection.setCredentials(sources.credentials);
    connection.open();
    std::unique_ptr<PreparedReport> prepared;
    {
        // The block ends the life of data, and with it the prepared statements, before the
        // connection they belong to is closed. If preparing throws, the order of declaration gives
        // the same sequence.
        DatabaseReportData data(sources, connection);
        prepared = prepareReport(report, data, preparedAt, progress);
    }
    connection.close();
    return prepared;
}

} // namespace orvi::reporting

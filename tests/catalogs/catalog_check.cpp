/*
 * Walks a set of catalogs and turns each name that leads nowhere into one line of text.
 * unresolvedNames() builds a Check for a single run; run() calls one method per kind of catalog
 * entry, and these resolve names with linear searches that return null or false when nothing
 * matches. Problems are collected through fail() and do not stop the run, but a method leaves out
 * the checks that would need the entry it failed to find. The catalogs are read through spans and
 * pointers into them, so they must stay alive and unchanged until run() returns.
 */
#include "tests/catalogs/catalog_check.h"

#include <QRegularExpression>
#include <QSet>

namespace orvi::test {
namespace {

using store::ColumnType;
using store::DatasetDef;
using store::NewValue;

QString str(QStringView v) { return v.toString(); }

// Meant for one run: problems_ is not cleared, so a second run() on the same object would repeat
// the lines of the first.
class Check {
public:
    explicit Check(const Catalogs& c) : c_(c) {}

    // The order of these steps is the order of the lines in the result. No step uses what another
    // has found, so a new one can go anywhere that suits the report.
    QStringList run()
    {
        uniqueNames();
        for (const DatasetDef& d : c_.datasets)
            dataset(d);
        openOrder();
        for (const forms::MainTabDef& tab : c_.mainTabs)
            for (const forms::CardDef& card : tab.cards)
                this->card(card);
        for (const forms::AddRecordAction& a : c_.addRecordActions)
            addRecordAction(a);
        for (const QString& action : c_.registeredWizards)
            if (!hasAction(action))
                fail(QStringLiteral("record wizard"), QStringLiteral("action"), action, noAction);
        return problems_;
    }

private:
    // Endings for fail(), which puts the space before them. The consistency tests compare whole
    // lines, so a change of wording here has to be made there too.
    inline static const QString noTable = QStringLiteral("is no table");
    inline static const QString noDataset = QStringLiteral("is no dataset");
    inline static const QString noDataSource = QStringLiteral("is no data source");
    inline static const QString noAction = QStringLiteral("is no action of the action catalog");

    static QString noFieldOf(QStringView dataset) { return QStringLiteral("is no field of ") + str(dataset); }

    // For example "dataset IBDataSetNotaries", "table", "TBL_NOTARY" and "is no table" become
    // "dataset IBDataSetNotaries: table TBL_NOTARY is no table". An empty name is left out
    // together with its space, which lookupSource() uses when it has no name to show.
    void fail(const QString& where, const QString& what, QStringView name, const QString& why)
    {
        problems_ << where + QStringLiteral(": ") + what + (name.isEmpty() ? QString() : u' ' + name.toString()) +
                         u' ' + why;
    }

    // ---- finding names
    const store::TableDef* table(QStringView name) const
    {
        for (const store::TableDef& t : c_.tables)
            if (t.name == name)
                return &t;
        return nullptr;
    }
    // The first match wins, so a second dataset of the same name cannot be reached from here;
    // uniqueNames() is what brings it to light.
    const DatasetDef* datasetDef(QStringView name) const
    {
        for (const DatasetDef& d : c_.datasets)
            if (d.name == name)
                return &d;
        return nullptr;
    }
    const DatasetDef* datasetOfSource(QStringView dataSource) const
    {
        for (const DatasetDef& d : c_.datasets)
            if (d.dataSource == dataSource)
                return &d;
        return nullptr;
    }
    // The fields a dataset declares; for one that is not labelled (its fields come from its
    // select) nothing can be said, and no field of it resolves.
    QStringList fieldsOf(const DatasetDef& d) const
    {
        // A dataset whose table is unknown also yields an empty list, so names that refer to its
        // fields are reported as well as the table itself.
        const store::TableDef* t = table(d.table);
        return t ? store::fieldNamesOf(d, *t) : QStringList();
    }
    // The table's own lookups come before the query lookups, so a name present in both means the
    // table's one.
    const store::LookupDef* lookup(const store::TableDef& t, QStringView name) const
    {
        for (const store::LookupDef& l : t.lookups)
            if (l.name == name)
                return &l;
        for (const store::LookupDef& l : c_.queryLookups)
            if (l.name == name)
                return &l;
        return nullptr;
    }
    bool hasAction(QStringView name) const
    {
        for (const forms::ActionDef& a : c_.actions)
            if (a.name == name)
                return true;
        return false;
    }
    const forms::MainTabDef* mainTab(QStringView name) const
    {
        for (const forms::MainTabDef& t : c_.mainTabs)
            if (t.name == name)
                return &t;
        return nullptr;
    }
    // Looks in the given tab alone: a card that exists under another main tab still counts as
    // missing.
    static bool hasCard(const forms::MainTabDef& tab, QStringView card)
    {
        for (const forms::CardDef& c : tab.cards)
            if (c.name == card)
                return true;
        return false;
    }

    // ---- the catalogs
    void uniqueNames()
    {
        const QString twice = QStringLiteral("is declared twice");
        QSet<QString> datasets, sources, actions;
        // Each name is tested before it is added, so a name declared three times gives two lines.
        // Datasets and data sources have separate sets and may share a name. An empty data source
        // counts like any other, so at most one dataset can go without.
        for (const DatasetDef& d : c_.datasets) {
            if (datasets.contains(str(d.name)))
                fail(QStringLiteral("dataset catalog"), QStringLiteral("dataset"), d.name, twice);
            if (sources.contains(str(d.dataSource)))
                fail(QStringLiteral("dataset catalog"), QStringLiteral("data source"), d.dataSource, twice);
            datasets << str(d.name);
            sources << str(d.dataSource);
        }
        for (const forms::ActionDef& a : c_.actions) {
            if (actions.contains(str(a.name)))
                fail(QStringLiteral("action catalog"), QStringLiteral("action"), a.name, twice);
            actions << str(a.name);
        }
    }

    void dataset(const DatasetDef& d)
    {
        const QString where = QStringLiteral("dataset ") + str(d.name);
        const store::TableDef* t = table(d.table);
        // Everything below asks this table for its columns, so an unknown table ends the check of
        // the dataset with this one line.
        if (!t) {
            fail(where, QStringLiteral("table"), d.table, noTable);
            return;
        }
        // Skips empty names, because a dataset may leave out its order column or identifying
        // column. The table is known to exist by the time this is called.
        auto column = [&](const QString& what, QStringView name) {
            if (!name.isEmpty() && !t->column(name))
                fail(where, what, name, QStringLiteral("is no column of ") + str(t->name));
        };
        const QStringList fields = fieldsOf(d);

        // The detail link, and the parameters a detail's own select takes from its master.
        if (!d.master.isEmpty()) {
            const DatasetDef* master = datasetDef(d.master);
            if (!master) {
                fail(where, QStringLiteral("master"), d.master, noDataset);
            } else {
                // The link column belongs to this dataset's own table, while the master key and
                // the select's parameters below are fields of the master.
                column(QStringLiteral("link column"), d.linkColumn);
                QStringList parameters;
                if (!d.masterKey.isEmpty())
                    parameters << str(d.masterKey);
                // Finds parameters written in quotes: :"CLI_ID" in a select gives CLI_ID, whereas
                // an unquoted :CLI_ID is not matched. The raw string needs its re delimiter
                // because the pattern itself contains a closing parenthesis followed by a quote.
                static const QRegularExpression parameter(QStringLiteral(R"re(:"([^"]+)")re"));
                for (auto m = parameter.globalMatch(d.select); m.hasNext();)
                    parameters << m.next().captured(1);
                const QStringList masterFields = fieldsOf(*master);
                for (const QString& p : parameters)
                    if (!masterFields.contains(p))
                        fail(where, QStringLiteral("master key"), p, noFieldOf(d.master));
            }
        } else if (!d.linkColumn.isEmpty() || !d.masterKey.isEmpty()) {
            // Reached when either of the two is set without a master. If it is just the master
            // key, the link column is empty and the line carries no name.
            fail(where, QStringLiteral("link column"), d.linkColumn, QStringLiteral("links to no master"));
        }
        column(QStringLiteral("order column"), d.orderBy);
        column(QStringLiteral("identifying column"), d.identity);
        for (const QString& c : store::namesIn(d.shownColumns))
            column(QStringLiteral("shown column"), c);

        // Fields: columns of the table or lookups, each lookup read from a dataset of its table.
        for (const QString& f : fields) {
            // A real column needs no further check; whatever else is in the list has to be a
            // lookup.
            if (t->column(f))
                continue;
            const store::LookupDef* l = lookup(*t, f);
            if (!l) {
                fail(where, QStringLiteral("field"), f, QStringLiteral("is neither a column of ") + str(t->name) +
                                                            QStringLiteral(" nor a lookup"));
                continue;
            }
            // The reference column is on this dataset's side of the lookup; lookupSource() checks
            // the side the result is read from.
            column(QStringLiteral("lookup reference"), l->referenceColumn);
            lookupSource(where, *l);
        }
        // Labels have the form NAME=caption, separated by bars: "ORDERS_ID=Sipariş Sıra No" gives
        // ORDERS_ID. For an entry without an equals sign indexOf() returns -1 and left() then
        // gives the whole entry.
        for (QStringView pair : d.labels.split(u'|', Qt::SkipEmptyParts)) {
            const QStringView name = pair.left(pair.indexOf(u'='));
            if (!fields.contains(name.toString()))
                fail(where, QStringLiteral("labelled field"), name, QStringLiteral("is no field of it"));
        }

        // What the generic handlers do with it.
        if (!d.insertNeeds.dataset.isEmpty()) {
            // A dataset with a link column takes its key from its master, so it may not ask for a
            // different dataset; one without a link column may name any that exists. The place to
            // add a record is checked in each case.
            if (!datasetDef(d.insertNeeds.dataset))
                fail(where, QStringLiteral("dataset needed for an insert"), d.insertNeeds.dataset, noDataset);
            else if (!d.linkColumn.isEmpty() && d.insertNeeds.dataset != d.master)
                fail(where, QStringLiteral("dataset needed for an insert"), d.insertNeeds.dataset,
                     QStringLiteral("is not its master, whose key a new row takes"));
            addPlace(where, d.insertNeeds.addAt);
        }
        for (const store::InsertDefault& v : d.insertDefaults)
            insertDefault(where, *t, v);
        for (const QString& name : store::namesIn(d.reread.afterPostOf) + store::namesIn(d.reread.afterDeleteOf))
            if (!datasetDef(name))
                fail(where, QStringLiteral("re-read after"), name, noDataset);
    }

    // Follows the lookup from its table to the dataset named for that table, and from there to the
    // key and result fields. The first broken step ends the walk. Problems are reported under the
    // dataset that has the field, so one wrong entry can show up under several datasets.
    void lookupSource(const QString& where, const store::LookupDef& l)
    {
        const QString lookup = QStringLiteral("lookup ") + str(l.name);
        QStringView sourceName;
        // There is no break, so the last entry for a table decides. An entry with an empty dataset
        // name is treated like no entry.
        for (const store::LookupDataset& s : c_.lookupDatasets)
            if (s.table == l.lookupTable)
                sourceName = s.dataset;
        if (sourceName.isEmpty()) {
            fail(where, lookup, {}, QStringLiteral("reads ") + str(l.lookupTable) +
                                        QStringLiteral(", for which no lookup dataset is named"));
            return;
        }
        const DatasetDef* source = datasetDef(sourceName);
        if (!source) {
            fail(where, lookup + QStringLiteral(" reads"), sourceName, noDataset);
            return;
        }
        // An existing dataset is not enough: one that reads another table would offer the wrong
        // rows, even if its field names happened to match.
        if (source->table != l.lookupTable) {
            fail(where, lookup + QStringLiteral(" reads"), sourceName,
                 QStringLiteral("which does not read ") + str(l.lookupTable));
            return;
        }
        const QStringList sourceFields = fieldsOf(*source);
        for (QStringView f : {l.lookupKey, l.resultColumn})
            if (!sourceFields.contains(f.toString()))
                fail(where, lookup + QStringLiteral(" field"), f, noFieldOf(source->name));
    }

    // Empty names are not skipped here, so a dataset that needs another one for an insert has to
    // give main tab, card and action. The card is judged only when its tab is known; the action is
    // checked regardless.
    void addPlace(const QString& where, const store::AddPlace& p)
    {
        const forms::MainTabDef* tab = mainTab(p.mainTab);
        if (!tab)
            fail(where, QStringLiteral("main tab"), p.mainTab, QStringLiteral("is no main tab"));
        else if (!hasCard(*tab, p.card))
            fail(where, QStringLiteral("card"), p.card, QStringLiteral("is no card of ") + str(p.mainTab));
        if (!hasAction(p.action))
            fail(where, QStringLiteral("action"), p.action, noAction);
    }

    void insertDefault(const QString& where, const store::TableDef& t, const store::InsertDefault& v)
    {
        const store::ColumnDef* c = t.column(v.column);
        if (!c) {
            fail(where, QStringLiteral("new row's column"), v.column, QStringLiteral("is no column of ") + str(t.name));
            return;
        }
        bool fits = true;
        // The switch has no default, which lets a compiler warn about an enumerator left out. Such
        // a value would pass, since fits starts as true.
        switch (v.value) {
        case NewValue::Today:
        case NewValue::TodayIfYes:
            // Both share the date rule, but TodayIfYes also needs a question to put to the user.
            fits = c->type == ColumnType::Date && (v.value == NewValue::Today || !v.question.isEmpty());
            break;
        case NewValue::Now:
            fits = c->type == ColumnType::Time;
            break;
        case NewValue::Zero:
            fits = c->type != ColumnType::String && c->type != ColumnType::Date && c->type != ColumnType::Time &&
                   c->type != ColumnType::Timestamp;
            break;
        case NewValue::Text:
            fits = c->type == ColumnType::String && !v.text.isEmpty();
            break;
        case NewValue::CurrentUserId: {
            // The dataset and field are named in this code and not in the catalog entry, so
            // renaming either means a change here. A small test catalog with such a default needs
            // this dataset too.
            const DatasetDef* users = datasetDef(u"IBDataSetUsers");
            fits = c->type == ColumnType::Int64 && users && fieldsOf(*users).contains(QStringLiteral("USER_ID"));
            break;
        }
        }
        if (!fits)
            fail(where, QStringLiteral("new row's column"), v.column, QStringLiteral("cannot take the value given"));
    }

    void openOrder()
    {
        QStringList opened;
        for (QStringView name : c_.openOrder) {
            const QString where = QStringLiteral("start-up open order");
            const DatasetDef* d = datasetDef(name);
            // A detail must follow its master. With the detail listed first, or the master not
            // listed at all, the detail is reported. A master that is no dataset is passed over,
            // because dataset() already reports it.
            if (!d)
                fail(where, QStringLiteral("dataset"), name, noDataset);
            else if (!d->master.isEmpty() && datasetDef(d->master) && !opened.contains(str(d->master)))
                fail(where, QStringLiteral("detail"), name,
                     QStringLiteral("comes before its master ") + str(d->master));
            if (opened.contains(name.toString()))
                fail(where, QStringLiteral("dataset"), name, QStringLiteral("is opened twice"));
            // Names that resolve to nothing are remembered too, so an unknown name listed twice is
            // also reported as opened twice.
            opened << name.toString();
        }
    }

    void card(const forms::CardDef& card)
    {
        const QString where = QStringLiteral("card ") + str(card.name);
        // Reports a missing data source itself and returns null, so its callers need only skip
        // what depends on the result.
        auto source = [&](const QString& what, QStringView name) -> const DatasetDef* {
            const DatasetDef* d = datasetOfSource(name);
            if (!d)
                fail(where, what, name, noDataSource);
            return d;
        };
        const DatasetDef* shown =
            card.dataSource.isEmpty() ? nullptr : source(QStringLiteral("data source"), card.dataSource);
        // navigatorUnchanged is a marker and not a data source, so like an empty navigator it must
        // not be looked up.
        if (!card.navigator.isEmpty() && card.navigator != forms::navigatorUnchanged)
            source(QStringLiteral("navigator's data source"), card.navigator);
        for (const forms::CardField& f : card.fields) {
            // Grids and buttons do not show a column of the card's dataset. Their continue moves
            // on to the next field, while the break under default merely leaves the switch for the
            // column checks below.
            switch (f.kind) {
            case forms::FieldKind::Grid:
                source(QStringLiteral("grid's data source"), f.listSource);
                continue;
            case forms::FieldKind::Button:
                if (!f.action.isEmpty() && !hasAction(f.action))
                    fail(where, QStringLiteral("button's action"), f.action, noAction);
                continue;
            default:
                break;
            }
            // shown is null for two reasons: the card names no data source, which makes each such
            // field an error, or it names a wrong one, which would otherwise repeat the same
            // mistake for every field.
            if (!shown) {
                if (!card.dataSource.isEmpty())
                    continue;  // reported above
                fail(where, QStringLiteral("field"), f.column,
                     QStringLiteral("stands on a card without a data source"));
                continue;
            }
            if (!fieldsOf(*shown).contains(f.column.toString()))
                fail(where, QStringLiteral("field"), f.column, noFieldOf(shown->name));
            if (f.kind != forms::FieldKind::Lookup)
                continue;
            if (const DatasetDef* list = source(QStringLiteral("lookup's list"), f.listSource)) {
                const QStringList listFields = fieldsOf(*list);
                // The key and the shown columns are fields of the list's dataset, not of the
                // card's.
                for (const QString& name : QStringList{str(f.listKey)} + store::namesIn(f.listShown))
                    if (!listFields.contains(name))
                        fail(where, QStringLiteral("lookup ") + str(f.objectName) + QStringLiteral(" field"), name,
                             noFieldOf(list->name));
            }
            // Stands outside the list check, so a guard is examined even if the lookup's list is
            // missing. Guards on fields of other kinds do not get this far.
            if (f.guard.kind != forms::GuardKind::None) {
                if (!datasetDef(f.guard.listDataset))
                    fail(where, QStringLiteral("guard's dataset"), f.guard.listDataset, noDataset);
                if (!hasAction(f.guard.action))
                    fail(where, QStringLiteral("guard's action"), f.guard.action, noAction);
            }
        }
    }

    void addRecordAction(const forms::AddRecordAction& a)
    {
        const QString where = QStringLiteral("add-record action ") + str(a.name);
        if (!hasAction(a.name))
            fail(where, QStringLiteral("action"), a.name, noAction);
        const forms::MainTabDef* tab = mainTab(a.mainTab);
        if (!tab)
            fail(where, QStringLiteral("main tab"), a.mainTab, QStringLiteral("is no main tab"));
        else if (!hasCard(*tab, a.card))
            fail(where, QStringLiteral("card"), a.card, QStringLiteral("is no card of ") + str(a.mainTab));
        // The rule turns on insert: with Never the dataset has to be empty, with any other value
        // it has to exist. An empty dataset on an action that inserts is therefore reported as "is
        // no dataset".
        if (a.insert == forms::InsertWhen::Never ? !a.dataset.isEmpty() : !datasetDef(a.dataset))
            fail(where, QStringLiteral("dataset"), a.dataset,
                 a.insert == forms::InsertWhen::Never ? QStringLiteral("is named for an action that inserts nothing")
                                                      : noDataset);
    }

    const Catalogs& c_;
    QStringList problems_;
};

} // namespace

// The result holds spans, not copies, so the tables behind these functions have to outlive it.
// Designated initialisers must keep the order in which Catalogs declares its members.
Catalogs programCatalogs()
{
    return {
        .tables = store::tables(),
        .datasets = store::datasetDefs(),
        .queryLookups = store::queryLookups(),
        .lookupDatasets = store::lookupDatasets(),
        .openOrder = store::startupOpenOrder(),
        .mainTabs = forms::mainTabs(),
        .actions = forms::actionCatalog(),
        .addRecordActions = forms::addRecordActions(),
        .registeredWizards = {},
    };
}

QStringList unresolvedNames(const Catalogs& catalogs) { return Check(catalogs).run(); }

} // namespace orvi::test

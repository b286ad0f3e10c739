#include "store/data_module.h"

#include "common/clock.h"
#include "store/dataset_catalog.h"
#include "store/dataset_factory.h"
#include "store/unknown_dataset_name.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalBlocker>

#include <algorithm>
#include <stdexcept>

namespace orvi::store {
namespace {

// The tables a statement reads: every quoted name of a table of ours ("TBL_...") in its text.
QStringList tablesNamedIn(const QString& sql)
{
    static const QRegularExpression quotedTable(QStringLiteral("\"(TBL_[A-Z0-9_]+)\""));
    QStringList tables;
    for (const QRegularExpressionMatch& m : quotedTable.globalMatch(sql))
        if (!tables.contains(m.captured(1)))
            tables << m.captured(1);
    return tables;
}

} // namespace

TORVI_DM::TORVI_DM(Questions& questions, DataModuleSetup setup, QObject* parent)
    : QObject(parent), questions_(questions)
{
    setObjectName(QStringLiteral("ORVI_DM"));
    setMainWindowPort(setup.mainWindow);
    setInvoicingPort(setup.invoicing);
    buildDatasets();
    for (const auto& d : datasets_) {
        if (d->name() == u"IBDataSetInvoice" || d->name() == u"IBDataSetInvoiceItemsSlave")
            d->afterScroll = [this](data::Dataset&) { invoicing_->SetMoneyFormats(); };
    }
    if (setup.genericEvents)
        DoGenericEventAssignments();
}

TORVI_DM::~TORVI_DM()
{
    // Datasets first: their prepared statements belong to the connections.
    dataSources_.clear();
    datasets_.clear();
}

void TORVI_DM::buildDatasets()
{
    for (const DatasetDef& def : datasetDefs()) {
        fb::Connection& connection = def.connection == ConnectionRole::Users ? users_ : main_;
        auto d = std::make_unique<data::Dataset>(def.name.toString(), connection, this);
        d->setStatements(statementsFor(def));
        if (def.kind == DatasetKind::Editable || def.kind == DatasetKind::SelectInsertRefresh) {
            giveKeys(*d, *findTable(def.table));
        }
        d->setCommitRetainingOnWrite(def.connection == ConnectionRole::Main);
        if (const TableDef* table = findTable(def.table))
            d->setKeyField(table->key().name.toString());
        d->renewSnapshot = [this](data::Dataset& ds) { renewSnapshot(ds.connection()); };
        dataSources_.push_back(std::make_unique<data::DataSource>(def.dataSource.toString(), d.get(), this));
        datasets_.push_back(std::move(d));
    }
    auto named = [this](QStringView name) { return &dataset(name); };
    for (const DatasetDef& def : datasetDefs()) {
        data::Dataset& d = dataset(def.name);
        d.setFieldDefs(fieldsFor(def, named));
        if (!def.master.isEmpty())
            d.setMaster(&dataSource(findDatasetDef(def.master)->dataSource));
    }
    // Two details of one master that run one statement (a card's record and its list, say):
    // the one linked later takes the rows the first read.
    for (auto later = datasets_.begin(); later != datasets_.end(); ++later)
        for (auto earlier = datasets_.begin(); earlier != later; ++earlier)
            if ((*later)->master() && (*later)->master() == (*earlier)->master() &&
                (*later)->statements().select == (*earlier)->statements().select) {
                (*later)->setResultTwin(earlier->get());
                break;
            }

    // The lists in the order the start-up opens them, then the others in the order declared.
    std::vector<const DatasetDef*> inOpeningOrder;
    for (QStringView name : startupOpenOrder())
        inOpeningOrder.push_back(findDatasetDef(name));
    for (const DatasetDef& def : datasetDefs())
        if (std::find(inOpeningOrder.begin(), inOpeningOrder.end(), &def) == inOpeningOrder.end())
            inOpeningOrder.push_back(&def);
    const auto depth = [](const data::Dataset* d) {
        int hops = 0;
        for (const data::DataSource* m = d->master(); m; m = m->dataset()->master())
            ++hops;
        return hops;
    };
    for (const DatasetDef* def : inOpeningOrder)
        mastersFirst_.push_back(&dataset(def->name));
    std::stable_sort(mastersFirst_.begin(), mastersFirst_.end(),
                     [&](const data::Dataset* a, const data::Dataset* b) { return depth(a) < depth(b); });
    for (const DatasetDef* def : inOpeningOrder) {
        const RereadRule& r = def->reread;
        if (r.when != Reread::WhenNamed || !r.afterPostOf.isEmpty() || !r.afterDeleteOf.isEmpty())
            rereadOrder_.push_back({&dataset(def->name), def, tablesNamedIn(dataset(def->name).statements().select)});
    }
}

void TORVI_DM::giveKeys(data::Dataset& dataset, const TableDef& table)
{
    const fb::Connection* connection = &dataset.connection();
    KeyDrawer* keys = connection == &main_ ? &mainKeys_ : connection == &users_ ? &usersKeys_ : nullptr;
    if (!keys)
        throw std::logic_error("giveKeys: the dataset is not on a connection of the data module");
    dataset.setGenerator(table.key().name.toString(), table.generator.toString());
    dataset.setKeyDraw([keys](const QString& generator) { return keys->next(generator); });
}

void TORVI_DM::loginSecurityService()
{
    securityService_.setDatabaseName(session_.connection.connectionString());
    securityService_.setCredentials(fb::serverAdministrator(session_.connection.sysdbaPassword));
}

data::Dataset& TORVI_DM::dataset(QStringView name) const
{
    for (const auto& d : datasets_)
        if (d->name() == name)
            return *d;
    throw UnknownDatasetName(QStringLiteral("No dataset named %1").arg(name));
}

data::DataSource& TORVI_DM::dataSource(QStringView name) const
{
    for (const auto& s : dataSources_)
        if (s->objectName() == name)
            return *s;
    throw UnknownDatasetName(QStringLiteral("No data source named %1").arg(name));
}

const DatasetDef& TORVI_DM::definitionOf(const data::Dataset& d) const
{
    const DatasetDef* def = findDatasetDef(d.name());
    if (!def)
        throw UnknownDatasetName(QStringLiteral("No dataset named %1").arg(d.name()));
    return *def;
}

// ---------------------------------------------------------------- generic events

void TORVI_DM::DoGenericEventAssignments()
{
    for (const auto& d : datasets_) {
        if (definitionOf(*d).kind == DatasetKind::Query)
            continue;
        d->beforeInsert = [this](data::Dataset& ds) { GenericBeforeInsert(ds); };
        d->afterInsert = [this](data::Dataset& ds) { GenericAfterInsert(ds); };
        d->beforePost = [this](data::Dataset& ds) { GenericBeforePost(ds); };
        d->afterPost = [this](data::Dataset& ds) { GenericAfterPost(ds); };
        d->beforeDelete = [this](data::Dataset& ds) { GenericBeforeDelete(ds); };
        d->afterDelete = [this](data::Dataset& ds) { GenericAfterDelete(ds); };
    }
}

// An insert that needs a row elsewhere while there is none: the user is sent to add one, and
// the insert is marked for cancelling; it goes on here and is cancelled in GenericAfterInsert.
void TORVI_DM::GenericBeforeInsert(data::Dataset& d)
{
    const RowNeeded& needs = definitionOf(d).insertNeeds;
    if (needs.dataset.isEmpty() || !dataset(needs.dataset).isEmpty())
        return;
    mainWindow_->showPage(needs.addAt.mainTab.toString(), needs.addAt.card.toString());
    pendingCancel_ = true;
    mainWindow_->executeAction(needs.addAt.action.toString());
}

void TORVI_DM::GenericAfterInsert(data::Dataset& d)
{
    const DatasetDef& def = definitionOf(d);
    const QDate today = orvi::today();
    const QTime now = orvi::timeNow();
    // A detail that needs its master's row belongs to the master row it stands under.
    if (!def.insertNeeds.dataset.isEmpty() && !def.linkColumn.isEmpty())
        d.setValue(def.linkColumn.toString(), dataset(def.master).value(def.masterKey.toString()));

    for (const InsertDefault& v : def.insertDefaults) {
        const QString column = v.column.toString();
        switch (v.value) {
        case NewValue::Today:
            d.setValue(column, today);
            break;
        case NewValue::Now:
            d.setValue(column, now);
            break;
        case NewValue::Zero:
            d.setValue(column, 0);
            break;
        case NewValue::Text:
            d.setValue(column, v.text.toString());
            break;
        case NewValue::CurrentUserId:
            d.setValue(column, dataset(u"IBDataSetUsers").value(QStringLiteral("USER_ID")));
            break;
        case NewValue::TodayIfYes:
            if (questions_.askYesNo(v.question.toString()))
                d.setValue(column, today);
            break;
        }
    }

    if (!def.insertNeeds.dataset.isEmpty() && pendingCancel_) {
        pendingCancel_ = false;
        d.cancel();
    }
}

void TORVI_DM::GenericBeforePost(data::Dataset&) {}

void TORVI_DM::GenericAfterPost(data::Dataset& d)
{
    if (is(d, u"IBDataSetInvoiceItemsSlave"))
        invoicing_->CalculateInvoiceTotals();
    // First the lists that follow this dataset, then those read after every post, then the
    // activity log, which shows the change just made only to an administrator who asks for it.
    // A list reads again only what the post can have changed: the table it wrote. A list that
    // only grids show reads when a grid shows it or a step asks for its rows.
    const QString written = definitionOf(d).table.toString();
    rereadLists([&](const RereadList& r) { return namesIn(r.def->reread.afterPostOf).contains(d.name()); });
    rereadLists([&](const RereadList& r) {
        return r.def->reread.when == Reread::AfterPostToItsTables && r.tablesRead.contains(written);
    });
    if (session_.administratorMode && session_.isAdministratorUser())
        rereadLists([](const RereadList& r) { return r.def->reread.when == Reread::AfterEveryPostForAdministrator; });
}

void TORVI_DM::GenericBeforeDelete(data::Dataset&) {}

void TORVI_DM::GenericAfterDelete(data::Dataset& d)
{
    if (is(d, u"IBDataSetInvoiceItemsSlave"))
        invoicing_->CalculateInvoiceTotals();
    rereadLists([&](const RereadList& r) { return namesIn(r.def->reread.afterDeleteOf).contains(d.name()); });
}

void TORVI_DM::rereadLists(const std::function<bool(const RereadList&)>& fires)
{
    for (const RereadList& r : rereadOrder_)
        if (fires(r)) {
            if (r.def->reread.whenShown)
                r.list->reopenWhenShown();
            else
                r.list->reopen();
        }
}

// ---------------------------------------------------------------- new snapshot, new connection

std::vector<TORVI_DM::Finding> TORVI_DM::carryAcross(const std::function<bool(const data::Dataset&)>& affected,
                                                     const std::function<void()>& step)
{
    // The views hear of it once, at the end: a field whose dataset closed for a moment would be
    // disabled, and the keyboard focus would move on from it (setting off what entering the
    // next field does).
    const auto alreadyCarried = [this](const data::Dataset* d) {
        return std::any_of(carried_.begin(), carried_.end(), [d](const auto& c) { return c.first == d; });
    };
    std::vector<data::Dataset*> touched;
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (data::Dataset* d : mastersFirst_)
        if (((d->isActive() || d->awaitsReopening()) && affected(*d)) || alreadyCarried(d)) {
            touched.push_back(d);
            quiet.push_back(std::make_unique<QSignalBlocker>(d));
        }
    const auto announce = qScopeGuard([&] {
        quiet.clear();
        for (data::Dataset* d : touched)
            d->announceReread();
    });

    for (auto it = mastersFirst_.rbegin(); it != mastersFirst_.rend(); ++it) {
        data::Dataset* d = *it;
        if ((d->isActive() || d->awaitsReopening()) && affected(*d))
            carried_.emplace_back(d, d->suspend());
    }
    step();
    // Masters first, so that each detail opens on its master's row.
    std::stable_sort(carried_.begin(), carried_.end(), [this](const auto& a, const auto& b) {
        const auto place = [this](const data::Dataset* d) {
            return std::find(mastersFirst_.begin(), mastersFirst_.end(), d) - mastersFirst_.begin();
        };
        return place(a.first) < place(b.first);
    });
    std::vector<Finding> findings;
    while (!carried_.empty()) {
        auto& [d, work] = carried_.front();
        const data::ResumeOutcome outcome = d->resume(work);
        if (outcome.kind != data::ResumeKind::Unchanged)
            findings.push_back({d, outcome});
        carried_.erase(carried_.begin());
    }
    return findings;
}

// A detail of a dataset on such a connection follows its master's new reading as well.
std::function<bool(const data::Dataset&)> TORVI_DM::readingThrough(
    std::function<bool(const fb::Connection*)> isRenewed)
{
    return [isRenewed = std::move(isRenewed)](const data::Dataset& d) {
        for (const data::Dataset* x = &d; x; x = x->master() ? x->master()->dataset() : nullptr)
            if (isRenewed(&x->connection()))
                return true;
        return false;
    };
}

std::function<bool(const data::Dataset&)> TORVI_DM::readingThrough(const fb::Connection& connection)
{
    return readingThrough([&connection](const fb::Connection* c) { return c == &connection; });
}

std::vector<TORVI_DM::Finding> TORVI_DM::renewSnapshot(fb::Connection& connection)
{
    return carryAcross(readingThrough(connection), [&connection] {
        fb::Transaction& t = connection.transaction();
        if (t.isActive())
            t.commit();
        t.start();
    });
}

std::vector<TORVI_DM::Finding> TORVI_DM::reopenConnection(fb::Connection& connection)
{
    return carryAcross(readingThrough(connection), [&connection] {
        connection.close();
        connection.open();
    });
}

std::vector<TORVI_DM::Finding> TORVI_DM::reconnect()
{
    std::vector<fb::Connection*>& renewed = reconnected_;
    for (fb::Connection* c : {&main_, &users_}) {
        if (!c->isConnected())
            continue;
        if (!c->isLost()) {
            try {
                c->ping();
                continue;  // it answers: its datasets keep their rows as they are
            } catch (const fb::ConnectionLost&) {
            }
        }
        c->reconnect();
        if (std::find(renewed.begin(), renewed.end(), c) == renewed.end())
            renewed.push_back(c);
    }
    std::vector<Finding> findings = carryAcross(readingThrough([&renewed](const fb::Connection* c) {
        return std::find(renewed.begin(), renewed.end(), c) != renewed.end();
    }), [] {});
    renewed.clear();
    return findings;
}

void TORVI_DM::closeAll()
{
    for (auto it = mastersFirst_.rbegin(); it != mastersFirst_.rend(); ++it) {
        try {
            (*it)->close();
        } catch (const std::exception& e) {
            qWarning("%s not closed: %s", qPrintable((*it)->name()), e.what());
        }
    }
    for (fb::Connection* c : {&main_, &users_}) {
        try {
            c->close();
        } catch (const std::exception& e) {
            qWarning("A connection did not close cleanly: %s", e.what());
        }
    }
}

// ---------------------------------------------------------------- opening

void TORVI_DM::MakeConnection()
{
    try {
        main_.open();
        main_.transaction().ensureActive();
        if (session_.isAdministratorUser())
            dataset(u"IBDataSetUSERLOGS").reopen();
        for (QStringView name : startupOpenOrder())
            dataset(name).reopen();
    } catch (const UnknownDatasetName&) {
        throw;  // a misspelt name in the program is no trouble of the database's
    } catch (const std::exception&) {
        // Deliberately quiet. This is the last step of the start-up, right after the login that
        // opened and tested the connection, with the main window about to appear: a list that
        // cannot be read shows there as a card whose fields are disabled. The datasets opened so
        // far stay open and the rest stay closed (details follow their masters). Handing the
        // error on to the application-wide handler would put a bare error box, or for a server
        // error the connection wizard, in front of a window the user has not yet seen, for a
        // connection that has just worked; the start-up sequence expects no error from here.
    }
    invoicing_->SetMoneyFormats();
}

} // namespace orvi::store

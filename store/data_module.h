#pragma once

#include "data/data_source.h"
#include "data/dataset.h"
#include "fb/connection.h"
#include "fb/security_service.h"
#include "store/data_module_ports.h"
#include "store/dataset_catalog.h"
#include "store/key_drawer.h"
#include "store/session.h"

#include <QObject>
#include <QStringView>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orvi::store {

// What a data module is joined to when it is made. A port left out does nothing until it is set.
struct DataModuleSetup {
    MainWindowPort* mainWindow = nullptr;   // where a detail without a master sends the user
    InvoicingPort* invoicing = nullptr;     // invoice totals and money formats
    // The six generic insert/post/delete handlers on every IBDataSet (DoGenericEventAssignments),
    // as the program runs. Only tests that look at the datasets or the windows on their own, without
    // the defaults, master checks and re-reads of the data module, leave them out.
    bool genericEvents = true;
};

// The data module: the two connections, the server's security service and every dataset of the
// program with its data source. Windows, wizards and reports read and edit data only through
// the datasets held here. Datasets are found by name (IBDataSetClients, IBQueryOrdersForLU, ...)
// and data sources likewise (DSClients, ...).
//
// Connections: IBDBORVI (transaction IB_TRORVI) carries the business data, IBDBUSERS
// (IB_TRUSERS) the user table. Every post and delete on IBDBORVI is made durable at once
// (commit-retaining); the transaction's snapshot stays as it was opened, until a post or delete
// meets another workstation's change to the same record: then the connection gets a new
// snapshot (renewSnapshot), so that the record can be read as it now stands and posted again.
//
// A lost connection (fb::ConnectionLost) is mended by reconnect(): the lost connections are
// connected anew with the same account and role, and every open dataset is read again on the
// row it stood on, with the rows the user had typed and not posted given back.
class TORVI_DM : public QObject {
    Q_OBJECT
public:
    // `questions` answers what the data module asks while it works; it and the ports must outlive
    // the module. The module is complete on return: every dataset and data source built, closed,
    // with the generic event handlers assigned (unless `setup` leaves them out).
    explicit TORVI_DM(Questions& questions, DataModuleSetup setup = {}, QObject* parent = nullptr);
    ~TORVI_DM() override;

    fb::Connection& IBDBORVI() { return main_; }
    fb::Transaction& IB_TRORVI() { return main_.transaction(); }
    fb::Connection& IBDBUSERS() { return users_; }
    fb::Transaction& IB_TRUSERS() { return users_.transaction(); }
    fb::SecurityService& IBSSORVI() { return securityService_; }
    // Logs the security service in as SYSDBA on the server of the in-memory connection settings.
    void loginSecurityService();

    // Both throw UnknownDatasetName (unknown_dataset_name.h) for a name the module does not hold.
    data::Dataset& dataset(QStringView name) const;
    data::DataSource& dataSource(QStringView name) const;
    const std::vector<std::unique_ptr<data::Dataset>>& datasets() const { return datasets_; }

    Session& session() { return session_; }
    // Joins made after construction, for parts that can only be made after the data module:
    // the invoice calculations work on the module's own datasets, and a window that must be
    // destroyed before the module (its grids read the datasets while it is shown) is made after
    // it and joins it then.
    void setMainWindowPort(MainWindowPort* port) { mainWindow_ = port ? port : &noMainWindow_; }
    void setInvoicingPort(InvoicingPort* port) { invoicing_ = port ? port : &noInvoicing_; }
    bool pendingCancel() const { return pendingCancel_; }

    // Lets the new rows of a dataset on one of the module's connections take their keys from the
    // table's generator, drawn as that connection's database allows (key_drawer.h).
    void giveKeys(data::Dataset& dataset, const TableDef& table);

    // The generic handlers of the IBDataSets; each acts on the dataset's description
    // (dataset_catalog.h): what its insert needs, its new row's values, the lists read again.
    void GenericBeforeInsert(data::Dataset& dataset);
    void GenericAfterInsert(data::Dataset& dataset);
    void GenericBeforePost(data::Dataset& dataset);
    void GenericAfterPost(data::Dataset& dataset);
    void GenericBeforeDelete(data::Dataset& dataset);
    void GenericAfterDelete(data::Dataset& dataset);

    // What reading a dataset again found, for a dataset with something to tell.
    struct Finding {
        data::Dataset* dataset;
        data::ResumeOutcome outcome;
    };

    // Connects anew every open connection that is lost or does not answer, then reads every open
    // dataset again (data::Dataset::suspend/resume), unposted rows included. Throws the connect
    // error when a connection cannot be made (the datasets keep what they held; the next call
    // tries again). Returns what was found changed or deleted on the way.
    std::vector<Finding> reconnect();
    // A new snapshot for the connection: its open datasets (and their details) are suspended,
    // its transaction committed and started anew, the datasets resumed. Work on the connection is
    // committed at each post anyway (IBDBORVI); IBDBUSERS commits its own here.
    std::vector<Finding> renewSnapshot(fb::Connection& connection);
    // The connection closed (its transaction committed, its attachment ended) and opened again
    // as the account its credentials name now: a new attachment, which holds the rights the
    // server grants that account now. Its open datasets (and their details) are read again on
    // the rows they stood on, unposted rows given back. Throws the connect error (the datasets
    // are then carried to the next renewal or reconnection, as by renewSnapshot).
    std::vector<Finding> reopenConnection(fb::Connection& connection);

    // The end of the run: every dataset closed, details first (a row being edited is let go, not
    // posted), then both connections closed (their transactions committed). The program is
    // ending: errors on the way go to the error output only.
    void closeAll();

    // The last start-up step: opens IBDBORVI when needed, the activity log for an administrator
    // user and every dataset in order. An error stops the opening silently; the datasets after
    // it stay closed. Then the money formats are applied.
    void MakeConnection();

private:
    void buildDatasets();
    // Sets the six insert/post/delete events of every IBDataSet to the generic handlers.
    void DoGenericEventAssignments();
    const DatasetDef& definitionOf(const data::Dataset& d) const;
    // Reads again every list whose rule `fires` says so, in the order the start-up opens them.
    struct RereadList {
        data::Dataset* list;
        const DatasetDef* def;
        QStringList tablesRead;   // named in its select statement
    };
    void rereadLists(const std::function<bool(const RereadList&)>& fires);
    bool is(const data::Dataset& d, QStringView name) const { return d.name() == name; }
    // Whether a dataset reads through a connection that `isRenewed` names (or through this one),
    // itself or through its masters.
    static std::function<bool(const data::Dataset&)> readingThrough(
        std::function<bool(const fb::Connection*)> isRenewed);
    static std::function<bool(const data::Dataset&)> readingThrough(const fb::Connection& connection);
    // Suspends the open datasets that `affected` names (details first), runs `step`, resumes
    // them (masters first). Should `step` or a resume fail, the suspended work stays in
    // carried_ and the next renewal or reconnection resumes it.
    std::vector<Finding> carryAcross(const std::function<bool(const data::Dataset&)>& affected,
                                     const std::function<void()>& step);

    fb::Connection main_;
    fb::Connection users_;
    KeyDrawer mainKeys_{main_};
    KeyDrawer usersKeys_{users_};
    fb::SecurityService securityService_;
    std::vector<std::unique_ptr<data::Dataset>> datasets_;
    std::vector<std::unique_ptr<data::DataSource>> dataSources_;
    // The lists that are read again after posts or deletes, in the order the start-up opens them.
    std::vector<RereadList> rereadOrder_;
    // Every dataset, masters before their details.
    std::vector<data::Dataset*> mastersFirst_;
    // Connections made anew whose datasets have not been read again yet.
    std::vector<fb::Connection*> reconnected_;
    // Suspended datasets whose resume is still due.
    std::vector<std::pair<data::Dataset*, data::DatasetWork>> carried_;

    Session session_;
    Questions& questions_;
    NoMainWindow noMainWindow_;
    NoInvoicing noInvoicing_;
    MainWindowPort* mainWindow_ = &noMainWindow_;
    InvoicingPort* invoicing_ = &noInvoicing_;
    bool pendingCancel_ = false;
};

} // namespace orvi::store

#pragma once

#include "data/data_source.h"
#include "data/dataset.h"
#include "fb/connection.h"
#include "fb/security_service.h"
#include "store/data_module_ports.h"
#include "store/session.h"

#include <QObject>
#include <QStringView>

#include <memory>
#include <vector>

namespace orvi::store {

// The data module: the two connections, the server's security service and every dataset of the
// program with its data source. Windows, wizards and reports read and edit data only through
// the datasets held here. Datasets are found by name (IBDataSetClients, IBQueryOrdersForLU, ...)
// and data sources likewise (DSClients, ...).
//
// Connections: IBDBORVI (transaction IB_TRORVI) carries the business data, IBDBUSERS
// (IB_TRUSERS) the user table. Every post and delete on IBDBORVI is made durable at once
// (commit-retaining); the transaction's snapshot stays as it was opened.
class TORVI_DM : public QObject {
    Q_OBJECT
public:
    // `questions` answers what the data module asks while it works (it must outlive the module).
    explicit TORVI_DM(Questions& questions, QObject* parent = nullptr);
    ~TORVI_DM() override;

    fb::Connection& IBDBORVI() { return main_; }
    fb::Transaction& IB_TRORVI() { return main_.transaction(); }
    fb::Connection& IBDBUSERS() { return users_; }
    fb::Transaction& IB_TRUSERS() { return users_.transaction(); }
    fb::SecurityService& IBSSORVI() { return securityService_; }
    // Logs the security service in as SYSDBA on the server of the in-memory connection settings.
    void loginSecurityService();

    data::Dataset& dataset(QStringView name) const;        // throws for an unknown name
    data::DataSource& dataSource(QStringView name) const;  // throws for an unknown name
    const std::vector<std::unique_ptr<data::Dataset>>& datasets() const { return datasets_; }

    Session& session() { return session_; }
    void setMainWindowPort(MainWindowPort* port) { mainWindow_ = port ? port : &noMainWindow_; }
    void setInvoicingPort(InvoicingPort* port) { invoicing_ = port ? port : &noInvoicing_; }
    bool pendingCancel() const { return pendingCancel_; }

    // Sets the six insert/post/delete events of every IBDataSet to the generic handlers.
    void DoGenericEventAssignments();
    void GenericBeforeInsert(data::Dataset& dataset);
    void GenericAfterInsert(data::Dataset& dataset);
    void GenericBeforePost(data::Dataset& dataset);
    void GenericAfterPost(data::Dataset& dataset);
    void GenericBeforeDelete(data::Dataset& dataset);
    void GenericAfterDelete(data::Dataset& dataset);

    // The last start-up step: opens IBDBORVI when needed, the activity log for an administrator
    // user and every dataset in order. An error stops the opening silently; the datasets after
    // it stay closed. Then the money formats are applied.
    void MakeConnection();

private:
    void buildDatasets();
    void reopen(QStringView name);
    bool is(const data::Dataset& d, QStringView name) const { return d.name() == name; }

    fb::Connection main_;
    fb::Connection users_;
    fb::SecurityService securityService_;
    std::vector<std::unique_ptr<data::Dataset>> datasets_;
    std::vector<std::unique_ptr<data::DataSource>> dataSources_;

    Session session_;
    Questions& questions_;
    NoMainWindow noMainWindow_;
    NoInvoicing noInvoicing_;
    MainWindowPort* mainWindow_ = &noMainWindow_;
    InvoicingPort* invoicing_ = &noInvoicing_;
    bool pendingCancel_ = false;
};

} // namespace orvi::store

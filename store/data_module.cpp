#include "store/data_module.h"

#include "common/app_errors.h"
#include "common/clock.h"
#include "store/dataset_catalog.h"
#include "store/dataset_factory.h"

namespace orvi::store {
namespace {

// A detail that cannot be inserted while its master table is empty: where the user is sent to
// add a master first.
struct MasterNeeded {
    QStringView detail;
    QStringView master;
    QStringView mainPage;
    QStringView subPage;
    QStringView action;
};
constexpr MasterNeeded mastersNeeded[] = {
    {u"IBDataSetContracts", u"IBDataSetClients", u"TabSheetMainClients", u"TabSheetClientsClients", u"AC_AddNewClient"},
    {u"IBDataSetClient_PersonSlave", u"IBDataSetClients", u"TabSheetMainClients", u"TabSheetClientsClients", u"AC_AddNewClient"},
    {u"IBDataSetOrdersTranslatorsSlave", u"IBDataSetOrders", u"TabSheetMainOrders", u"TabSheetOrdersOrders", u"AC_AddNewOrder"},
    {u"IBDataSetOrdersFilesSlave", u"IBDataSetOrders", u"TabSheetMainOrders", u"TabSheetOrdersOrders", u"AC_AddNewOrder"},
    {u"IBDataSetOrdersNotarizationIntermediate", u"IBDataSetOrders", u"TabSheetMainOrders", u"TabSheetOrdersOrders", u"AC_AddNewOrder"},
    {u"IBDataSetOrdersExtraSlave", u"IBDataSetOrders", u"TabSheetMainOrders", u"TabSheetOrdersOrders", u"AC_AddNewOrder"},
    {u"IBDataSetTranslatorsNotariesIntermediate", u"IBDataSetTranslators", u"TabSheetMainTranslators", u"TabSheetTranslatorTranslator", u"AC_AddNewTranslator"},
    {u"IBDataSetTranslatorsLanguagePairsIntermediate", u"IBDataSetTranslators", u"TabSheetMainTranslators", u"TabSheetTranslatorTranslator", u"AC_AddNewTranslator"},
    {u"IBDataSetInvoiceItemsSlave", u"IBDataSetInvoice", u"TabSheetMainInvoicing", u"TabSheetInvoiceInvoice", u"AC_AddNewInvoice"},
};

// New detail rows take their master's key: detail, its reference column, the master, its key.
struct MasterReference {
    QStringView detail;
    QStringView column;
    QStringView master;
    QStringView masterKey;
};
constexpr MasterReference masterReferences[] = {
    {u"IBDataSetClient_PersonSlave", u"CLI_CNT_CLI_FR_ID", u"IBDataSetClients", u"CLIENT_ID"},
    {u"IBDataSetOrdersTranslatorsSlave", u"ORD_ASSG_TR_ORD_ID_FR", u"IBDataSetOrders", u"ORDER_ID"},
    {u"IBDataSetOrdersFilesSlave", u"ORD_FILE_ORD_ID_FR", u"IBDataSetOrders", u"ORDER_ID"},
    {u"IBDataSetOrdersNotarizationIntermediate", u"ORD_NOT_ORD_ID_FR", u"IBDataSetOrders", u"ORDER_ID"},
    {u"IBDataSetOrdersExtraSlave", u"ORD_EXT_ORD_ID_FR", u"IBDataSetOrders", u"ORDER_ID"},
    {u"IBDataSetTranslatorsNotariesIntermediate", u"TRA_NOT_TRA_ID_FR", u"IBDataSetTranslators", u"TRANSLATOR_ID"},
    {u"IBDataSetTranslatorsLanguagePairsIntermediate", u"TRA_LAN_P_TRA_ID_FR", u"IBDataSetTranslators", u"TRANSLATOR_ID"},
    {u"IBDataSetInvoiceItemsSlave", u"INV_ITEMS_INV_ID_FR", u"IBDataSetInvoice", u"INVOICE_ID"},
};

// Datasets whose insert is cancelled at once when it was started without a master row.
constexpr QStringView cancelledWhenPending[] = {
    u"IBDataSetClient_PersonSlave", u"IBDataSetOrdersTranslatorsSlave", u"IBDataSetOrdersFilesSlave",
    u"IBDataSetOrdersNotarizationIntermediate", u"IBDataSetOrdersExtraSlave",
    u"IBDataSetTranslatorsNotariesIntermediate", u"IBDataSetTranslatorsLanguagePairsIntermediate",
    u"IBDataSetInvoiceItemsSlave", u"IBDataSetContracts",
};

// Lists that show orders, agreements and translators through other tables: read again after
// every post so that they show what was just saved.
constexpr QStringView reopenedAfterPost[] = {
    u"IBQueryAgreementsforTranslators", u"IBQueryAgreementsforClients", u"IBQueryContracts_OrdersDetails",
    u"IBQueryClientOrderDetails", u"IBQueryORDERS_BY_TRANSLATOR_ID", u"IBQueryNotariesTranslatorsbyNotariesDetail",
    u"IBQueryTranslatorByLanguageDetail",
};

const QString askStartNow = QStringLiteral("İşe hemen başlıyor musunuz?");
const QString enterAValue = QStringLiteral("BİR DEĞER GİRİNİZ");

} // namespace

TORVI_DM::TORVI_DM(Questions& questions, QObject* parent) : QObject(parent), questions_(questions)
{
    setObjectName(QStringLiteral("ORVI_DM"));
    buildDatasets();
    for (const auto& d : datasets_) {
        if (d->name() == u"IBDataSetInvoice" || d->name() == u"IBDataSetInvoiceItemsSlave")
            d->afterScroll = [this](data::Dataset&) { invoicing_->SetMoneyFormats(); };
    }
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
            const TableDef* table = findTable(def.table);
            d->setGenerator(table->key().name.toString(), table->generator.toString());
        }
        d->setCommitRetainingOnWrite(def.connection == ConnectionRole::Main);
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
    throw EDatabaseError(QStringLiteral("No dataset named %1").arg(name));
}

data::DataSource& TORVI_DM::dataSource(QStringView name) const
{
    for (const auto& s : dataSources_)
        if (s->objectName() == name)
            return *s;
    throw EDatabaseError(QStringLiteral("No data source named %1").arg(name));
}

void TORVI_DM::reopen(QStringView name)
{
    dataset(name).reopen();
}

// ---------------------------------------------------------------- generic events

void TORVI_DM::DoGenericEventAssignments()
{
    for (const auto& d : datasets_) {
        if (!d->name().startsWith(QLatin1String("IBDataSet")))
            continue;
        d->beforeInsert = [this](data::Dataset& ds) { GenericBeforeInsert(ds); };
        d->afterInsert = [this](data::Dataset& ds) { GenericAfterInsert(ds); };
        d->beforePost = [this](data::Dataset& ds) { GenericBeforePost(ds); };
        d->afterPost = [this](data::Dataset& ds) { GenericAfterPost(ds); };
        d->beforeDelete = [this](data::Dataset& ds) { GenericBeforeDelete(ds); };
        d->afterDelete = [this](data::Dataset& ds) { GenericAfterDelete(ds); };
    }
}

void TORVI_DM::GenericBeforeInsert(data::Dataset& d)
{
    for (const MasterNeeded& m : mastersNeeded) {
        if (!is(d, m.detail))
            continue;
        if (dataset(m.master).recordCount() > 0)
            return;
        mainWindow_->showPage(m.mainPage.toString(), m.subPage.toString());
        pendingCancel_ = true;
        mainWindow_->executeAction(m.action.toString());
        return;
    }
}

void TORVI_DM::GenericAfterInsert(data::Dataset& d)
{
    const QDate today = orvi::today();
    const QTime now = orvi::timeNow();
    for (const MasterReference& r : masterReferences)
        if (is(d, r.detail))
            d.setValue(r.column.toString(), dataset(r.master).value(r.masterKey.toString()));

    if (is(d, u"IBDataSetOrders")) {
        d.setValue(QStringLiteral("ORD_DATE"), today);
        if (questions_.askYesNo(askStartNow))
            d.setValue(QStringLiteral("ORD_START_DATE"), today);
        d.setValue(QStringLiteral("ORD_PRICE"), 0.0);
        d.setValue(QStringLiteral("ORD_TOT_NUM_OF_PG"), 0.0);
        d.setValue(QStringLiteral("ORD_TOTAL_PRICE"), 0.0);
    } else if (is(d, u"IBDataSetOrdersTranslatorsSlave")) {
        d.setValue(QStringLiteral("ORD_ASSG_TR_DATE_GIVEN"), today);
    } else if (is(d, u"IBDataSetTranslators")) {
        d.setValue(QStringLiteral("TRNSLTR_CERTIFIED"), 0);
    } else if (is(d, u"IBDataSetInvoiceItemsSlave")) {
        d.setValue(QStringLiteral("INV_ITEMS_TAX_INCLUDED"), 0);
    } else if (is(d, u"IBDataSetContracts")) {
        d.setValue(QStringLiteral("CONT_BID_DATE"), today);
        d.setValue(QStringLiteral("CONT_BID_TIME"), now);
        d.setValue(QStringLiteral("CONT_AWARDED"), 0);
    } else if (is(d, u"IBDataSetAgreements")) {
        d.setValue(QStringLiteral("AGREEMENT_FOR_TRANSLATOR"), 0);
    } else if (is(d, u"IBDataSetInvoice")) {
        d.setValue(QStringLiteral("INV_DATE"), today);
        d.setValue(QStringLiteral("INV_TIME"), now);
        d.setValue(QStringLiteral("INV_SHIP_DATE"), today);
        d.setValue(QStringLiteral("INV_TOTAL"), 0.0);
        d.setValue(QStringLiteral("INV_TAX"), 0.0);
        d.setValue(QStringLiteral("INV_GRAND_TOTAL"), 0.0);
        d.setValue(QStringLiteral("INV_GRAND_TOT_IN_WRITING"), enterAValue);
    } else if (is(d, u"IBDataSetScheduleForTranslators")) {
        d.setValue(QStringLiteral("SCHDL_ORG_USR_ID_FR"), dataset(u"IBDataSetUsers").value(QStringLiteral("USER_ID")));
        d.setValue(QStringLiteral("SCHDL_ORG_ALARM_SEEN"), 0);
    }

    for (QStringView name : cancelledWhenPending) {
        if (is(d, name) && pendingCancel_) {
            pendingCancel_ = false;
            d.cancel();
            return;
        }
    }
}

void TORVI_DM::GenericBeforePost(data::Dataset&) {}

void TORVI_DM::GenericAfterPost(data::Dataset& d)
{
    if (is(d, u"IBDataSetInvoiceItemsSlave"))
        invoicing_->CalculateInvoiceTotals();
    if (is(d, u"IBDataSetOrders"))
        reopen(u"IBQueryOrdersForLU");
    for (QStringView name : reopenedAfterPost)
        reopen(name);
    if (session_.administratorMode && session_.isAdministratorUser())
        reopen(u"IBDataSetUSERLOGS");
}

void TORVI_DM::GenericBeforeDelete(data::Dataset&) {}

void TORVI_DM::GenericAfterDelete(data::Dataset& d)
{
    if (is(d, u"IBDataSetInvoiceItemsSlave"))
        invoicing_->CalculateInvoiceTotals();
    if (is(d, u"IBDataSetTranslatorsLanguagePairsIntermediate")) {
        reopen(u"IBQueryTranslatorByLanguageDetail");
        reopen(u"IBQueryNotariesTranslatorsbyNotariesDetail");
    }
}

// ---------------------------------------------------------------- opening

void TORVI_DM::MakeConnection()
{
    try {
        main_.open();
        main_.transaction().ensureActive();
        if (session_.isAdministratorUser())
            reopen(u"IBDataSetUSERLOGS");
        for (QStringView name : startupOpenOrder())
            reopen(name);
    } catch (const std::exception&) {
        // The datasets opened so far stay open; the rest stay closed.
    }
    invoicing_->SetMoneyFormats();
}

} // namespace orvi::store

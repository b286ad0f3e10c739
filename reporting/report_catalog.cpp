/*
 * Holds the fixed table that ties an action name to a report template and, for dated reports, to
 * the dataset and date column that go with it. Callers either walk the whole table or look up one
 * entry by its action. The table is constant and lives as long as the program, so the returned
 * span and pointers stay valid.
 */
#include "reporting/report_catalog.h"

namespace orvi::reporting {
namespace {

// A dated report names both countedDataset and dateColumn, an undated one neither; keep the two
// together when adding an entry. Designated initializers must follow the order in which ReportDef
// declares its members. Two reports may share a dataset and date column, as the two over
// IBDataSetOrders do, so only the action tells entries apart.
constexpr ReportDef reports[] = {
    {.action = u"AC_Contract_Report", .templateName = u"Contracts", .countedDataset = u"IBDataSetContracts",
     .dateColumn = u"CONT_BID_DATE"},
    {.action = u"AC_Contract_Order_Detail_Report", .templateName = u"ContractsOrderDetails",
     .countedDataset = u"IBQueryContracts_OrdersDetails", .dateColumn = u"ORD_DATE"},
    {.action = u"AC_Clients_Report", .templateName = u"Clients"},
    {.action = u"AC_Client_Contacts_Detail_Report", .templateName = u"ClientContactDetails"},
    {.action = u"AC_Client_Orders_Detail_Report", .templateName = u"ClientOrderDetails",
     .countedDataset = u"IBQueryClientOrderDetails", .dateColumn = u"ORD_DATE"},
    {.action = u"AC_Orders_Report", .templateName = u"Orders", .countedDataset = u"IBDataSetOrders",
     .dateColumn = u"ORD_DATE"},
    {.action = u"AC_Order_Details_Report", .templateName = u"OrderDetails", .countedDataset = u"IBDataSetOrders",
     .dateColumn = u"ORD_DATE"},
    {.action = u"AC_Translators_Report", .templateName = u"Translators"},
    {.action = u"AC_Translator_Details_Report", .templateName = u"TranslatorsDetails"},
    {.action = u"AC_Translator_Order_Details_Report", .templateName = u"TranslatorsOrderDetails",
     .countedDataset = u"IBQueryORDERS_BY_TRANSLATOR_ID", .dateColumn = u"ORD_DATE"},
    {.action = u"AC_Notaries_Report", .templateName = u"Notaries"},
    {.action = u"AC_Language_Pairs_Report", .templateName = u"LanguagePairs"},
    {.action = u"AC_Invoices_Report", .templateName = u"InvoicesandInvoiceItems", .countedDataset = u"IBDataSetInvoice",
     .dateColumn = u"INV_DATE"},
    {.action = u"AC_Personnel_Appt_Report", .templateName = u"AppointmentsPersonnel",
     .countedDataset = u"IBDataSetScheduleForPersonnel", .dateColumn = u"SCHDL_APPT_FROM_DATE"},
    {.action = u"AC_Translator_Appt_Report", .templateName = u"AppointmentsTranslator",
     .countedDataset = u"IBDataSetScheduleForTranslators", .dateColumn = u"SCHDL_ORG_FROM_DATE"},
    // The file name is spelled so (sic), as the templates have always been delivered.
    {.action = u"AC_Anniversary_Appt_report", .templateName = u"AppointmentsAnnivesaries",
     .countedDataset = u"IBDataSetScheduleForAnniversaries", .dateColumn = u"SCHDL_ANNV_FROM_DATE"},
    {.action = u"AC_User_Logs_Report", .templateName = u"UserLogs", .countedDataset = u"IBDataSetUSERLOGS",
     .dateColumn = u"OP_TIMESTAMP", .administratorOnly = true},
};

} // namespace

std::span<const ReportDef> reportCatalog() { return reports; }

// The whole name must match, case included: the anniversary entry ends in a small "report", unlike
// the others. An unknown action gives null, which the caller has to check.
const ReportDef* findReport(QStringView action)
{
    for (const ReportDef& r : reports)
        if (r.action == action)
            return &r;
    return nullptr;
}

} // namespace orvi::reporting

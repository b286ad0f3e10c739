/*
 * Keeps one fixed table that ties each add-record action to its caption, the main tab and inner
 * tab it belongs to, and the dataset it concerns. Callers either walk the whole table or look up
 * one row by the action's name. Both ways hand out the table's own rows, which are constant and
 * last as long as the program, so nobody has to copy or free them.
 */
#include "shell/add_record_actions.h"

namespace orvi::shell {
namespace {

using enum InsertWhen;

// Each row is filled by position: name, caption, main tab, inner tab, dataset and, where given,
// the insert rule. Swapping two texts would still compile, so keep the order. AC_AddNewClient, for
// example, leads to TabSheetMainClients, then TabSheetClientsClients, with IBDataSetClients. Rows
// without a rule take the default of AddRecordAction; the three rows marked Never have an empty
// dataset name, so check for that before looking a dataset up.
constexpr AddRecordAction actions[] = {
    {u"AC_AddNewPageStandard", u"Yeni Sayfa Standardı Ekleme Sihirbazı", u"TabSheetMainWelcome",
     u"TabSheetWelcomePageStandards", u"IBDataSetPageStandards"},
    {u"AC_AddNewAgreement", u"Yeni Sözleşme Ekleme Sihirbazı", u"TabSheetMainWelcome", u"TabSheetWelcomeAgreementTexts",
     u"IBDataSetAgreements"},
    {u"AC_AddNewContract", u"Yeni İhale Ekleme Sihirbazı", u"TabSheetMainContract", u"TabSheetContractsContracts",
     u"IBDataSetContracts"},
    {u"AC_AddNewClient", u"Yeni Müşteri Ekleme Sihirbazı", u"TabSheetMainClients", u"TabSheetClientsClients",
     u"IBDataSetClients"},
    {u"AC_AddContactForTheClient", u"Müşteriye Temas Kişisi Ekleme Sihirbazı", u"TabSheetMainClients",
     u"TabSheetClientsPersons", u"IBDataSetClient_PersonSlave", Always},
    {u"AC_AddNewOrder", u"Yeni Sipariş Ekleme Sihirbazı", u"TabSheetMainOrders", u"TabSheetOrdersOrders",
     u"IBDataSetOrders"},
    {u"AC_AddTranslatorForTheOrder", u"Siparişe Tercüman Ekleme Sihirbazı", u"TabSheetMainOrders",
     u"TabSheetOrdersTranslators", u"IBDataSetOrdersTranslatorsSlave"},
    {u"AC_AddFileToTheOrder", u"Siparişe Dosya Ekleme Sihirbazı", u"TabSheetMainOrders", u"TabSheetOrdersFiles",
     u"IBDataSetOrdersFilesSlave"},
    {u"AC_AddNotaryToTheOrder", u"Siparişe Noter Ekleme Sihirbazı", u"TabSheetMainOrders",
     u"TabSheetOrdersNotarization", u"IBDataSetOrdersNotarizationIntermediate"},
    {u"AC_AddExtraCostToTheOrder", u"Siparişe Ekstra Masraf Ekleme Sihirbazı", u"TabSheetMainOrders",
     u"TabSheetOrdersExtraCosts", u"IBDataSetOrdersExtraSlave"},
    {u"AC_AddNewTranslator", u"Yeni Tercüman Ekleme Sihirbazı", u"TabSheetMainTranslators",
     u"TabSheetTranslatorTranslator", u"IBDataSetTranslators"},
    {u"AC_AddNotaryToTheTranslator", u"Tercümana Noter Ekleme Sihirbazı", u"TabSheetMainTranslators",
     u"TabSheetTranslatorNotaries", u"IBDataSetTranslatorsNotariesIntermediate", Always},
    {u"AC_AddLanguagePairToTheTranslator", u"Tercümana Dil Çifti Ekleme Sihirbazı", u"TabSheetMainTranslators",
     u"TabSheetTranslatorLanguage", u"IBDataSetTranslatorsLanguagePairsIntermediate"},
    {u"AC_AddNewNotary", u"Yeni Noter Ekleme Sihirbazı", u"TabSheetMainNotary", u"TabSheetNotariesNotaries",
     u"IBDataSetNotaries"},
    {u"AC_AddNewLanguage", u"Yeni Dil Ekleme Sihirbazı", u"TabSheetMainLanguagePairs",
     u"TabSheetLanguagePairsLanguagePairs", u"IBDataSetLanguagePairs"},
    {u"AC_AddNewInvoice", u"Yeni Fatura Oluşturma Sihirbazı", u"TabSheetMainInvoicing", u"TabSheetInvoiceInvoice",
     u"IBDataSetInvoice"},
    {u"AC_AddInvoiceItemsToInvoice", u"Faturaya Fatura Kalemi Ekleme Sihirbazı", u"TabSheetMainInvoicing",
     u"TabSheetInvoiceItems", u"IBDataSetInvoiceItemsSlave"},
    {u"AC_AddTaxRates", u"Vergi Ekle", u"TabSheetMainInvoicing", u"TabSheetInvoiceTaxRates", {}, Never},
    {u"AC_AddCurrency", u"Para Birimi Ekle", u"TabSheetMainInvoicing", u"TabSheetInvoiceCurrencies", {}, Never},
    {u"AC_AddBankAccount", u"Banka Ekle", u"TabSheetMainInvoicing", u"TabSheetInvoiceBanks", {}, Never},
};

} // namespace

// The span views the table itself, in the order written above.
std::span<const AddRecordAction> addRecordActions() { return actions; }

// Compares whole names, case included, row by row. The names in the table are distinct, so at most
// one row fits; a new row needs a name of its own, or the earlier row would hide it.
const AddRecordAction* findAddRecordAction(QStringView name)
{
    for (const AddRecordAction& a : actions)
        if (a.name == name)
            return &a;
    // An unknown or empty name ends here, so callers must test the pointer before using it.
    return nullptr;
}

} // namespace orvi::shell

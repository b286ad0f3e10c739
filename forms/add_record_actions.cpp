/*
 * Keeps a constant table that ties the name of an add action to a main tab, a card on it and the
 * dataset to put into insert mode, and hands it out whole or one row at a time. Nothing here
 * switches tabs or touches a dataset; the caller reads the row and acts on it. The rows sit in
 * static storage, so spans and pointers to them stay valid for the whole run.
 */
#include "forms/add_record_actions.h"

namespace orvi::forms {
namespace {

using enum InsertWhen;

// A row without .insert takes HasRows from the struct's default. The Never rows leave dataset
// empty, so check insert before looking a dataset up. The mainTab and card names repeat those of
// card_catalog.cpp, and the card has to stand under that tab there, as TabSheetOrdersFiles does
// under TabSheetMainOrders; rename both sides together.
constexpr AddRecordAction actions[] = {
    {.name = u"AC_AddNewPageStandard", .mainTab = u"TabSheetMainWelcome", .card = u"TabSheetWelcomePageStandards", .dataset = u"IBDataSetPageStandards"},
    {.name = u"AC_AddNewAgreement", .mainTab = u"TabSheetMainWelcome", .card = u"TabSheetWelcomeAgreementTexts", .dataset = u"IBDataSetAgreements"},
    {.name = u"AC_AddNewContract", .mainTab = u"TabSheetMainContract", .card = u"TabSheetContractsContracts", .dataset = u"IBDataSetContracts"},
    {.name = u"AC_AddNewClient", .mainTab = u"TabSheetMainClients", .card = u"TabSheetClientsClients", .dataset = u"IBDataSetClients"},
    {.name = u"AC_AddContactForTheClient", .mainTab = u"TabSheetMainClients", .card = u"TabSheetClientsPersons", .dataset = u"IBDataSetClient_PersonSlave", .insert = Always},
    {.name = u"AC_AddNewOrder", .mainTab = u"TabSheetMainOrders", .card = u"TabSheetOrdersOrders", .dataset = u"IBDataSetOrders"},
    {.name = u"AC_AddTranslatorForTheOrder", .mainTab = u"TabSheetMainOrders", .card = u"TabSheetOrdersTranslators", .dataset = u"IBDataSetOrdersTranslatorsSlave"},
    {.name = u"AC_AddFileToTheOrder", .mainTab = u"TabSheetMainOrders", .card = u"TabSheetOrdersFiles", .dataset = u"IBDataSetOrdersFilesSlave"},
    {.name = u"AC_AddNotaryToTheOrder", .mainTab = u"TabSheetMainOrders", .card = u"TabSheetOrdersNotarization", .dataset = u"IBDataSetOrdersNotarizationIntermediate"},
    {.name = u"AC_AddExtraCostToTheOrder", .mainTab = u"TabSheetMainOrders", .card = u"TabSheetOrdersExtraCosts", .dataset = u"IBDataSetOrdersExtraSlave"},
    {.name = u"AC_AddNewTranslator", .mainTab = u"TabSheetMainTranslators", .card = u"TabSheetTranslatorTranslator", .dataset = u"IBDataSetTranslators"},
    {.name = u"AC_AddNotaryToTheTranslator", .mainTab = u"TabSheetMainTranslators", .card = u"TabSheetTranslatorNotaries", .dataset = u"IBDataSetTranslatorsNotariesIntermediate", .insert = Always},
    {.name = u"AC_AddLanguagePairToTheTranslator", .mainTab = u"TabSheetMainTranslators", .card = u"TabSheetTranslatorLanguage", .dataset = u"IBDataSetTranslatorsLanguagePairsIntermediate"},
    {.name = u"AC_AddNewNotary", .mainTab = u"TabSheetMainNotary", .card = u"TabSheetNotariesNotaries", .dataset = u"IBDataSetNotaries"},
    {.name = u"AC_AddNewLanguage", .mainTab = u"TabSheetMainLanguagePairs", .card = u"TabSheetLanguagePairsLanguagePairs", .dataset = u"IBDataSetLanguagePairs"},
    {.name = u"AC_AddNewInvoice", .mainTab = u"TabSheetMainInvoicing", .card = u"TabSheetInvoiceInvoice", .dataset = u"IBDataSetInvoice"},
    {.name = u"AC_AddInvoiceItemsToInvoice", .mainTab = u"TabSheetMainInvoicing", .card = u"TabSheetInvoiceItems", .dataset = u"IBDataSetInvoiceItemsSlave"},
    {.name = u"AC_AddTaxRates", .mainTab = u"TabSheetMainInvoicing", .card = u"TabSheetInvoiceTaxRates", .insert = Never},
    {.name = u"AC_AddCurrency", .mainTab = u"TabSheetMainInvoicing", .card = u"TabSheetInvoiceCurrencies", .insert = Never},
    {.name = u"AC_AddBankAccount", .mainTab = u"TabSheetMainInvoicing", .card = u"TabSheetInvoiceBanks", .insert = Never},
};

} // namespace

std::span<const AddRecordAction> addRecordActions() { return actions; }

// Compares the full name, case included, so "ac_addnewclient" finds nothing. The result points
// into the table: don't delete it or copy it for safekeeping.
const AddRecordAction* findAddRecordAction(QStringView name)
{
    for (const AddRecordAction& a : actions)
        if (a.name == name)
            return &a;
    // An action that adds no record ends here, so callers need a null check.
    return nullptr;
}

} // namespace orvi::forms

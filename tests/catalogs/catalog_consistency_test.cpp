// Every name in every catalog resolves: the datasets against the schema and each other, the
// cards, actions, add-record actions and registered record wizards against each other and the
// data module, the schema against the creation script, the invoice money formats against the
// schema's money columns. A misspelling fails here, not in front of a user.
#include "forms/record_wizards.h"
#include "forms/window_host.h"
#include "invoicing/invoice_calculations.h"
#include "invoicing/invoice_items_controller.h"
#include "store/schema_check.h"
#include "tests/catalogs/catalog_check.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"
#include "wizards/wizard_registration.h"

#include <QAction>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace orvi::test {
namespace {

// The record wizards as the program registers them, over a data module and a window that does
// nothing (registering only remembers them).
class SilentWindow : public forms::WindowHost {
public:
    void showPage(const QString&, const QString&) override {}
    void executeAction(const QString&) override {}
    // Null is enough as long as building the controller and registering the wizards do not use the
    // result.
    QAction* findAction(const QString&) override { return nullptr; }
    QWidget* window() override { return nullptr; }
    bool pageChanging() const override { return false; }
    // The callback is dropped, here and in whenFirstShown(), so whatever is attached to this
    // window does not run during the test.
    void routeAction(const QString&, std::function<void()>) override {}
    QWidget* cardPage(QStringView) override { return nullptr; }
    void whenFirstShown(std::function<void()>) override {}
    QString chooseFile() override { return {}; }
};

// Registers the wizards over short-lived objects, reads back the names from the registry and then
// registers an empty function under each name. That last step has to come before the return,
// because the registry outlives this function while the data module, window and controllers do
// not.
QStringList registeredRecordWizards()
{
    // Each object is handed to ones declared after it, so the order of these declarations is also
    // what keeps the references valid while the locals are destroyed in reverse.
    store::TORVI_DM dm{dialogQuestions()};
    SilentWindow window;
    invoicing::InvoiceCalculations calculations{dm, [] { return false; }, [] { return nullptr; }};
    invoicing::InvoiceItemsController invoiceItems{dm, calculations, window};
    wizards::registerRecordWizards({dm, window, invoiceItems});
    const QStringList actions = forms::registeredRecordWizards();
    // The loop runs over a list of its own, so registering inside it cannot disturb the iteration.
    for (const QString& action : actions)
        forms::registerRecordWizard(action, {});  // they hold references to the objects above
    return actions;
}

TEST(CatalogConsistency, EveryNameResolves)
{
    Catalogs program = programCatalogs();
    program.registeredWizards = registeredRecordWizards();
    // Compares just the two counts. Whether each wizard's name is a known action is left to
    // unresolvedNames() below, which needs the registered names filled in first.
    EXPECT_EQ(program.registeredWizards.size(), forms::addRecordActions().size())
        << "every add-record action opens its wizard";
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the lines that were found.
    EXPECT_EQ(unresolvedNames(program), QStringList());
}

// The program's catalogs copied, so that a case can misspell one name in them.
class CatalogCopy {
public:
    // The initialiser list copies the outer tables, but the spans inside the copied entries still
    // show the program's constant data; the body moves them to this object's own vectors. A copy
    // of a CatalogCopy would keep spans into the first object's vectors, so it is passed by
    // reference.
    CatalogCopy()
        : datasets_(store::datasetDefs().begin(), store::datasetDefs().end()),
          lookupDatasets_(store::lookupDatasets().begin(), store::lookupDatasets().end()),
          openOrder_(store::startupOpenOrder().begin(), store::startupOpenOrder().end()),
          actions_(forms::actionCatalog().begin(), forms::actionCatalog().end()),
          addRecordActions_(forms::addRecordActions().begin(), forms::addRecordActions().end()),
          tabs_(forms::mainTabs().begin(), forms::mainTabs().end())
    {
        // Nested tables are copied into flat vectors sized once, and the spans pointed at them.
        size_t defaults = 0, cards = 0, fields = 0;
        // Counting comes first because the spans point into these vectors. If fields_ had to grow
        // while a later card was being copied, its elements would move and the spans already given
        // to earlier cards would dangle.
        for (const store::DatasetDef& d : datasets_)
            defaults += d.insertDefaults.size();
        for (const forms::MainTabDef& t : tabs_) {
            cards += t.cards.size();
            for (const forms::CardDef& c : t.cards)
                fields += c.fields.size();
        }
        defaults_.reserve(defaults);
        cards_.reserve(cards);
        fields_.reserve(fields);
        for (store::DatasetDef& d : datasets_) {
            // The size before the insert is where this dataset's entries begin. With 3 defaults
            // already copied and 2 to add, first is 3 and the new span covers entries 3 and 4. The
            // count on the right still comes from the old span, which has the same length.
            const size_t first = defaults_.size();
            defaults_.insert(defaults_.end(), d.insertDefaults.begin(), d.insertDefaults.end());
            d.insertDefaults = std::span(defaults_).subspan(first, d.insertDefaults.size());
        }
        for (forms::MainTabDef& t : tabs_) {
            const size_t firstCard = cards_.size();
            // The card is taken by value, because the program's card is constant. The copy gets
            // its new fields span before it is stored, so the card in cards_ already points into
            // fields_.
            for (forms::CardDef card : t.cards) {
                const size_t firstField = fields_.size();
                fields_.insert(fields_.end(), card.fields.begin(), card.fields.end());
                card.fields = std::span(fields_).subspan(firstField, card.fields.size());
                cards_.push_back(card);
            }
            // Has to wait until the inner loop is done, as that loop still reads the program's
            // cards through t.cards.
            t.cards = std::span(cards_).subspan(firstCard, t.cards.size());
        }
    }

    // The spans show this object's vectors, so the result may not be used after the object is
    // gone. Schema tables and query lookups come straight from the program, since this class
    // offers no way to change them.
    Catalogs catalogs() const
    {
        return {.tables = store::tables(),
                .datasets = datasets_,
                .queryLookups = store::queryLookups(),
                .lookupDatasets = lookupDatasets_,
                .openOrder = openOrder_,
                .mainTabs = tabs_,
                .actions = actions_,
                .addRecordActions = addRecordActions_,
                .registeredWizards = registeredWizards};
    }

    // The accessors return references into the copies, so an assignment changes what catalogs()
    // shows. A name that is not there throws, so a case that no longer fits the program's catalogs
    // fails instead of changing nothing unnoticed.
    store::DatasetDef& dataset(QStringView name) { return *find(datasets_, name); }
    // Searches this dataset's defaults alone, as other datasets may have a column of the same
    // name.
    store::InsertDefault& insertDefault(QStringView dataset, QStringView column)
    {
        for (store::InsertDefault& v : within(defaults_, this->dataset(dataset).insertDefaults))
            if (v.column == column)
                return v;
        throw std::logic_error("no such insert default");
    }
    // Found by table, not by dataset, because the check uses these entries in that direction. A
    // case may replace either side of the entry.
    store::LookupDataset& lookupDataset(QStringView table)
    {
        for (store::LookupDataset& l : lookupDatasets_)
            if (l.table == table)
                return l;
        throw std::logic_error("no such lookup table");
    }
    // Returns a reference to the view itself, so assigning to it replaces the name at that place
    // in the open order.
    QStringView& opened(QStringView name)
    {
        for (QStringView& n : openOrder_)
            if (n == name)
                return n;
        throw std::logic_error("not opened at start");
    }
    forms::ActionDef& action(QStringView name) { return *find(actions_, name); }
    forms::AddRecordAction& addRecordAction(QStringView name) { return *find(addRecordActions_, name); }
    forms::CardDef& card(QStringView name) { return *find(cards_, name); }
    // The field of the card showing that column, or with that object name.
    forms::CardField& field(QStringView card, QStringView columnOrObjectName)
    {
        // Grids and buttons are reached by object name, since the check reads no column for them.
        // The first match wins if a card shows a column twice.
        for (forms::CardField& f : within(fields_, this->card(card).fields))
            if (f.column == columnOrObjectName || f.objectName == columnOrObjectName)
                return f;
        throw std::logic_error("no such field");
    }

    // Starts empty, so a copy reports nothing about wizards until a case fills this in.
    QStringList registeredWizards;

private:
    template <class T>
    static T* find(std::vector<T>& table, QStringView name)
    {
        for (T& entry : table)
            if (entry.name == name)
                return &entry;
        throw std::logic_error("no such entry");
    }
    // The entries of `all` that `part` (a span into it) shows, for changing.
    template <class T>
    static std::span<T> within(std::vector<T>& all, std::span<const T> part)
    {
        // Turns a read-only span into a writable one by its position: a part of 2 entries that
        // starts at entry 3 of the vector gives entries 3 and 4. The part must lie inside the
        // vector, or the pointer difference means nothing; the constructor sees to that.
        return std::span(all).subspan(size_t(part.data() - all.data()), part.size());
    }

    // Entries of datasets_, tabs_ and cards_ hold spans into defaults_, cards_ and fields_. Values
    // in those may be changed, but after the constructor nothing may be added or removed.
    std::vector<store::DatasetDef> datasets_;
    std::vector<store::InsertDefault> defaults_;
    std::vector<store::LookupDataset> lookupDatasets_;
    std::vector<QStringView> openOrder_;
    std::vector<forms::ActionDef> actions_;
    std::vector<forms::AddRecordAction> addRecordActions_;
    std::vector<forms::MainTabDef> tabs_;
    std::vector<forms::CardDef> cards_;
    std::vector<forms::CardField> fields_;
};

// The check shown one misspelling at a time in copies of the program's catalogs: each is found,
// and named where it is.
TEST(CatalogConsistency, EachMisspellingIsFound)
{
    // reported is the complete line expected from the check, and misspell makes the one change
    // that should cause it.
    struct Case {
        const char* reported;
        std::function<void(CatalogCopy&)> misspell;
    } const cases[] = {
        // ---- datasets against the schema and each other
        {"dataset IBDataSetNotaries: table TBL_NOTARY is no table",
         [](CatalogCopy& c) { c.dataset(u"IBDataSetNotaries").table = u"TBL_NOTARY"; }},
        {"dataset IBDataSetOrdersFilesSlave: master IBDataSetOrder is no dataset",
         [](CatalogCopy& c) { c.dataset(u"IBDataSetOrdersFilesSlave").master = u"IBDataSetOrder"; }},
        {"dataset IBDataSetClient_PersonSlave: link column CLI_CNT_CLI_ID_FR is no column of TBL_CLIENT_CONTACTS",
         [](CatalogCopy& c) { c.dataset(u"IBDataSetClient_PersonSlave").linkColumn = u"CLI_CNT_CLI_ID_FR"; }},
        {"dataset IBQueryContracts_OrdersDetails: master key CONTRACTS_ID is no field of IBDataSetContracts",
         [](CatalogCopy& c) { c.dataset(u"IBQueryContracts_OrdersDetails").masterKey = u"CONTRACTS_ID"; }},
        {"dataset IBQueryORDERS_BY_TRANSLATOR_ID: master key TRANSLATOR_ID is no field of IBDataSetNotaries",
         [](CatalogCopy& c) { c.dataset(u"IBQueryORDERS_BY_TRANSLATOR_ID").master = u"IBDataSetNotaries"; }},
        {"dataset IBDataSetOrdersNotarizationIntermediate: field ORD_NOT_NOT_NM is neither a column of "
         "TBL_ORD_NOTARIES nor a lookup",
         [](CatalogCopy& c) {
             // fieldOrder is a single string, so the list is replaced as a whole to get one wrong
             // name, ORD_NOT_NOT_NM, into it.
             c.dataset(u"IBDataSetOrdersNotarizationIntermediate").fieldOrder =
                 u"ORD_NOTARIES_ID ORD_NOT_ORD_ID_FR ORD_NOT_NOT_NM ORD_NOT_NOT_ID_FR ORD_NOT_NOTES";
         }},
        {"dataset IBDataSetClient_PersonSlave: lookup CLIENT_NAME_LU reads IBDataSetClient is no dataset",
         [](CatalogCopy& c) { c.lookupDataset(u"TBL_CLIENTS").dataset = u"IBDataSetClient"; }},
        {"dataset IBDataSetOrders: lookup ORD_PAG_ST_NAME_LU reads TBL_PG_STD, for which no lookup dataset is named",
         [](CatalogCopy& c) { c.lookupDataset(u"TBL_PG_STD").table = u"TBL_PG_STDS"; }},
        {"dataset IBDataSetInvoiceCurrencies: identifying column INV_CUR_NAME is no column of TBL_INV_CURRENCIES",
         [](CatalogCopy& c) { c.dataset(u"IBDataSetInvoiceCurrencies").identity = u"INV_CUR_NAME"; }},
        {"dataset IBQueryClientOrderDetails: labelled field ORDERS_ID is no field of it",
         [](CatalogCopy& c) { c.dataset(u"IBQueryClientOrderDetails").labels = u"ORDERS_ID=Sipariş Sıra No"; }},
        // ---- what the generic handlers do
        {"dataset IBDataSetContracts: dataset needed for an insert IBDataSetClient is no dataset",
         [](CatalogCopy& c) { c.dataset(u"IBDataSetContracts").insertNeeds.dataset = u"IBDataSetClient"; }},
        {"dataset IBDataSetContracts: action AC_AddNewClients is no action of the action catalog",
         [](CatalogCopy& c) { c.dataset(u"IBDataSetContracts").insertNeeds.addAt.action = u"AC_AddNewClients"; }},
        {"dataset IBDataSetInvoiceItemsSlave: card TabSheetInvoice is no card of TabSheetMainInvoicing",
         [](CatalogCopy& c) { c.dataset(u"IBDataSetInvoiceItemsSlave").insertNeeds.addAt.card = u"TabSheetInvoice"; }},
        {"dataset IBDataSetOrdersExtraSlave: dataset needed for an insert IBDataSetInvoice is not its master, whose "
         "key a new row takes",
         [](CatalogCopy& c) { c.dataset(u"IBDataSetOrdersExtraSlave").insertNeeds.dataset = u"IBDataSetInvoice"; }},
        {"dataset IBDataSetInvoice: new row's column INV_DATA is no column of TBL_INVOICE",
         [](CatalogCopy& c) { c.insertDefault(u"IBDataSetInvoice", u"INV_DATE").column = u"INV_DATA"; }},
        {"dataset IBDataSetContracts: new row's column CONT_AWARDED cannot take the value given",
         [](CatalogCopy& c) { c.insertDefault(u"IBDataSetContracts", u"CONT_AWARDED").value = store::NewValue::Now; }},
        {"dataset IBQueryOrdersForLU: re-read after IBDataSetOrder is no dataset",
         [](CatalogCopy& c) { c.dataset(u"IBQueryOrdersForLU").reread.afterPostOf = u"IBDataSetOrder"; }},
        {"start-up open order: dataset IBDataSetClient is no dataset",
         [](CatalogCopy& c) { c.opened(u"IBDataSetClients") = u"IBDataSetClient"; }},
        // ---- cards
        {"card TabSheetClientsClients: data source DSClient is no data source",
         [](CatalogCopy& c) { c.card(u"TabSheetClientsClients").dataSource = u"DSClient"; }},
        {"card TabSheetClientsClients: navigator's data source DSClient is no data source",
         [](CatalogCopy& c) { c.card(u"TabSheetClientsClients").navigator = u"DSClient"; }},
        {"card TabSheetClientsClients: field CLI_NAMES is no field of IBDataSetClients",
         [](CatalogCopy& c) { c.field(u"TabSheetClientsClients", u"CLI_NAME").column = u"CLI_NAMES"; }},
        {"card TabSheetContractsContracts: lookup DBLkpCmbBxContractClientName field CLI_NAMES is no field of "
         "IBDataSetClients",
         [](CatalogCopy& c) { c.field(u"TabSheetContractsContracts", u"CONT_CLI_ID_FR").listShown = u"CLI_NAMES"; }},
        {"card TabSheetContractsContracts: lookup's list DSClient is no data source",
         [](CatalogCopy& c) { c.field(u"TabSheetContractsContracts", u"CONT_CLI_ID_FR").listSource = u"DSClient"; }},
        {"card TabSheetContractsContracts: guard's action AC_AddNewClients is no action of the action catalog",
         [](CatalogCopy& c) {
             c.field(u"TabSheetContractsContracts", u"CONT_CLI_ID_FR").guard.action = u"AC_AddNewClients";
         }},
        {"card TabSheetTranslatorTranslator: grid's data source DSTranslatorsNotaries is no data source",
         [](CatalogCopy& c) {
             // Only the grid's own data source is changed here; the card's stays as it is, so the
             // report has to speak of the grid.
             c.field(u"TabSheetTranslatorTranslator", u"DBGridTranslatorNotaries").listSource =
                 u"DSTranslatorsNotaries";
         }},
        {"card TabSheetOrdersFiles: button's action AC_File_Brwose is no action of the action catalog",
         [](CatalogCopy& c) { c.field(u"TabSheetOrdersFiles", u"btnGozAt").action = u"AC_File_Brwose"; }},
        // ---- actions, add-record actions and wizards
        {"add-record action AC_AddNewInvoice: action AC_AddNewInvoice is no action of the action catalog",
         [](CatalogCopy& c) { c.action(u"AC_AddNewInvoice").name = u"AC_AddNewInvoic"; }},
        {"add-record action AC_AddNewOrder: card TabSheetOrdersOrder is no card of TabSheetMainOrders",
         [](CatalogCopy& c) { c.addRecordAction(u"AC_AddNewOrder").card = u"TabSheetOrdersOrder"; }},
        {"add-record action AC_AddNewNotary: dataset IBDataSetNotary is no dataset",
         [](CatalogCopy& c) { c.addRecordAction(u"AC_AddNewNotary").dataset = u"IBDataSetNotary"; }},
        {"record wizard: action AC_AddNewClinet is no action of the action catalog",
         [](CatalogCopy& c) {
             // Assigned outright, because the copy starts without wizards. The check takes the
             // names one by one, so the wrong one is reported by itself.
             c.registeredWizards = {QStringLiteral("AC_AddNewClient"), QStringLiteral("AC_AddNewClinet")};
         }},
    };
    // An unchanged copy must give no lines, otherwise a line found below could come from the
    // copying and not from the misspelling. The temporary lives until the check has returned its
    // own list of strings.
    EXPECT_EQ(unresolvedNames(CatalogCopy().catalogs()), QStringList()) << "the copy is faithful";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        // A fresh copy for each case keeps the misspellings from adding up.
        CatalogCopy copy;
        c.misspell(copy);
        const QStringList problems = unresolvedNames(copy.catalogs());
        // Asks whether the line is among the problems, not whether it is the sole one: a single
        // wrong name can be reported in several places. Renaming the lookup table TBL_PG_STD, for
        // instance, affects each dataset with a lookup that reads it. The message lists everything
        // found.
        EXPECT_TRUE(problems.contains(QString::fromUtf8(c.reported))) << problems.join(u'\n').toStdString();
    }
}

// The schema catalog describes the database the creation script makes.
TEST(CatalogConsistency, SchemaCatalogMatchesTheCreationScript)
{
    // The comparison returns its findings as text, so an empty list means agreement and a failure
    // prints the differences.
    auto connection = sharedDatabase().connectAsSysdba();
    EXPECT_EQ(store::compareWithDatabase(*connection), QStringList());
}

// The invoice's money formats reach exactly the schema's money columns of the invoice and its
// items: a misspelt dataset stops the formats, a misspelt column leaves its column unformatted.
TEST(CatalogConsistency, MoneyFormatsReachTheMoneyColumns)
{
    store::TORVI_DM dm{dialogQuestions()};
    invoicing::InvoiceCalculations calculations{dm, [] { return false; }, [] { return nullptr; }};
    // The port has to be in place before the data module is opened, because the formats are
    // applied during the opening.
    dm.setInvoicingPort(&calculations);
    openDataModule(dm);  // applies the formats at its end
    for (QStringView name : {u"IBDataSetInvoice", u"IBDataSetInvoiceItemsSlave"}) {
        const data::Dataset& d = dm.dataset(name);
        // Goes from the dataset's name to its catalog entry and on to the schema table. Both steps
        // are used without a null check, so a name added to the list above must be in both
        // catalogs.
        const store::TableDef* table = store::findTable(store::findDatasetDef(name)->table);
        for (int i = 0; i < d.fieldCount(); ++i) {
            const data::FieldDef& f = d.field(i);
            SCOPED_TRACE(f.name.toStdString());
            // Null for a field that is no column of the table, such as a lookup; the comparison
            // then demands that the field has no format.
            const store::ColumnDef* column = table->column(f.name);
            // Works in both directions: a money column without a format fails, and so does a
            // format on a field that is not money. A plain check for formats on the money columns
            // would miss the second.
            EXPECT_EQ(!f.displayFormat.isEmpty(), column && column->money);
        }
    }
}

} // namespace
} // namespace orvi::test

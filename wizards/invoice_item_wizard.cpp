/*
 * Takes an order or an order extra over into the invoice items dataset through a chain of wizard
 * pages. The constructor builds one of two page sets, and the exit and enter handlers of those
 * pages do the work: leaving the selection page forward checks for duplicates, starts an item and
 * fills it from the chosen row, and going back from the item page cancels it (orders) or posts it
 * (extras). The handlers share the datasets of the data module, so the state of the items dataset
 * decides whether a step starts, keeps or drops a row.
 */
#include "wizards/invoice_item_wizard.h"

#include "common/unhandled_errors.h"
#include "controls/db_grid.h"
#include "controls/db_lookup_combo_box.h"
#include "controls/dialogs.h"
#include "data/data_source.h"
#include "data/dataset.h"
#include "forms/field_form.h"
#include "invoicing/item_source.h"
#include "store/data_module.h"
#include "wizards/invoice_item_fields.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvi::wizards {
namespace {

const QString orderOnAnInvoice = QStringLiteral(
    "Aynı sipariş başka bir faturaya dahil edilmiş gibi görünüyor.\r\nBu siparişi eklemek istediğinizden emin misiniz?");
const QString extraOnAnInvoice = QStringLiteral(
    "Aynı sipariş ekstrası başka bir faturaya dahil edilmiş gibi görünüyor.\r\nBu sipariş ekstrasını eklemek "
    "istediğinizden emin misiniz?");
const QString addTheExtras = QStringLiteral("Seçili sipariş ekstralarını faturaya eklemek istiyor musunuz?");
const QString zeroOrder =
    QStringLiteral("Siparişin toplam tutarı sıfır!....\r\nBu siparişi girmek istediğinizden emin misiniz?");
// Shared by the order grids of both wizards.
const QString chooseOrderHint = QStringLiteral("Faturaya eklemek istediğiniz siparişi seçiniz!...");

// Fills an empty page with a grid over the source, and with a line of text above it when one is
// given. The grid has the stretch, so it takes the height the label leaves.
controls::DBGrid* addGrid(controls::WizardPage& page, data::DataSource* source, const QString& name,
                          const QString& hint, const QString& text = QString())
{
    auto* layout = new QVBoxLayout(page.content());
    if (!text.isEmpty())
        layout->addWidget(new QLabel(text, page.content()));
    controls::DBGrid* grid = forms::gridOver(source, name, page.content());
    grid->setToolTip(hint);
    layout->addWidget(grid, 1);
    return grid;
}

} // namespace

InvoiceItemWizard::InvoiceItemWizard(Source source, const WizardContext& context, QWidget* parent)
    : RecordWizardDialog(context,
                         source == Source::Order ? QStringLiteral("frmAddOrderItemsToInvoiceItemsWizard")
                                                 : QStringLiteral("frmAddOrderdExtrasToInvoiceItemsWizard"),
                         source == Source::Order ? QStringLiteral("Siparişleri Faturaya Ekle")
                                                 : QStringLiteral("Sipariş Ekstralarını Faturaya Ekle"),
                         QStringLiteral("JvWizardAddOrdersandOrderExtrasAsInvoiceItems"), parent),
      source_(source)
{
    resize(606, 400);
    // The page builders also set welcome_, which the finish and cancel handlers below go back to.
    if (source == Source::Order)
        buildOrderPages();
    else
        buildExtraPages();
    addClosingPage(QStringLiteral("JvWizardWelcomePageSon"));

    // Both lists as they are now; the extras wizard sees the items as they were last read.
    dataset(u"IBQueryOrdersForLU").reopen();
    // The page handlers are connected by now, so a row change caused by this reopening already
    // reaches them. The orders were reopened first because the extras wizard looks up its chosen
    // order in that list.
    dataset(source == Source::Order ? u"IBQueryInvoiceItemsSlaveforLU" : u"IBQueryOrdersWithExtras").reopen();

    // Finish leads back to the start, so that the next order or extra can be taken over in the
    // same dialog.
    setFinishHandler([this] { wizard().setActivePage(welcome_); });
    // The item has to be dropped before the page changes; the welcome page then starts without a
    // pending row.
    setCancelHandler([this] {
        cancelPendingItem();
        wizard().setActivePage(welcome_);
    });
}

void InvoiceItemWizard::buildOrderPages()
{
    welcome_ = addWelcomePage(QStringLiteral("JvWizardAddOrderandExtrasToInvoiceItemsWelcomeORVI"),
                              QStringLiteral("Hoş Geldiniz!"),
                              QStringLiteral("Lütfen bu sihirbazla siparişleri fatura kalemlerine giriniz!.."));
    controls::WizardPage* orderPage = wizard().addInteriorPage(
        QStringLiteral("JvWizardInteriorPageSelectOrderToBeEnteredAsInvoiceItem"),
        QStringLiteral("Fatura kalemi olarak gireceğiniz siparişi seçiniz!..."),
        QStringLiteral("İlgili siparişi klikleyerek seçiniz!..."));
    addGrid(*orderPage, &dm().dataSource(u"DSOrdersForLU"), QStringLiteral("DBGridOrders"), chooseOrderHint);
    controls::WizardPage* itemPage =
        addItemPage(QStringLiteral("JvWizardInteriorPageAddOtherOrderInfo"),
                    QStringLiteral("Sipariş'in diğer bilgilerini giriniz!..."),
                    QStringLiteral("Sipariş'in Tanımını, (varsa) KDV oranını, (varsa) kodunu, vs. giriniz!..."));

    // Set only after both pages exist, since the handler compares its target with itemPage.
    // Returning false keeps the user on the order page.
    orderPage->setExitHandler([this, itemPage](controls::WizardPage* to) {
        data::Dataset& items = dataset(u"IBDataSetInvoiceItemsSlave");
        // Only the step onto the item page creates an item; going back, or a closed items dataset,
        // lets the page go without questions.
        if (to != itemPage || !items.isActive())
            return true;
        data::Dataset& order = dataset(u"IBQueryOrdersForLU");
        const QVariant orderId = order.value(QStringLiteral("ORDER_ID"));
        // Asked before startItem, so that a refusal leaves the items dataset untouched.
        if (!acceptDuplicate(QStringLiteral("INV_ITEMS_ORD_ID_FR"), orderId, orderOnAnInvoice))
            return false;
        startItem();
        const invoicing::ItemSource source = invoicing::orderAsItem(order);
        // Filled before the question about a zero total, so a "no" there has a started item to
        // take back. An order worth something goes straight on; one worth nothing goes on only
        // after a "yes", otherwise the item is cancelled and the page stays.
        invoicing::fillItem(items, source, this);
        if (source.worthNothing() && !askYesNo(zeroOrder, this)) {
            cancelPendingItem();
            return false;
        }
        return true;
    });
    // Covers the way back from the item page from this side, while the item page's exit handler
    // covers it from the other. Whichever runs second finds nothing in editing and does nothing.
    orderPage->setEnterHandler([this, itemPage](controls::WizardPage* from) {
        if (from == itemPage)
            cancelPendingItem();
    });
    // Only the way back drops the item; moving on to the closing page leaves it as it is. An item
    // that was posted meanwhile is no longer in editing and is kept.
    itemPage->setExitHandler([this, orderPage](controls::WizardPage* to) {
        if (to == orderPage)
            cancelPendingItem();
        return true;
    });
}

void InvoiceItemWizard::buildExtraPages()
{
    welcome_ = addWelcomePage(
        QStringLiteral("JvWizardAddOrderandExtrasToInvoiceItemsWelcomeORVI"), QStringLiteral("Hoş Geldiniz!"),
        QStringLiteral("Lütfen bu sihirbazla (varsa) sipariş ekstralarını fatura kalemlerine giriniz!.."));
    controls::WizardPage* orderPage = wizard().addInteriorPage(
        QStringLiteral("JvWizardInteriorPageSelectOrderToBeEnteredAsInvoiceItem"),
        QStringLiteral("Ekstralarını gireceğiniz siparişi seçiniz!..."),
        QStringLiteral("İlgili siparişi klikleyerek seçiniz!... (SADECE EKSTRASI OLAN SİPARİŞLER GÖRÜNTÜLENİR!...)"));
    addGrid(*orderPage, &dm().dataSource(u"DSOrdersWithExtras"), QStringLiteral("DBGridOrdersWithExtras"),
            chooseOrderHint,
            QStringLiteral("Ekstrası Olan Siparişler (EKSTRASI OLMAYAN SİPARİŞLER GÖSTERİLMEYECEKTİR!...)"));
    controls::WizardPage* extrasPage = wizard().addInteriorPage(
        QStringLiteral("JvWizardInteriorPageAddOrderExtras"), QStringLiteral("Sipariş Ekstraları!..."),
        QStringLiteral("Burada tek tek sipariş ekstralarını ekle. Her bir kalem için bu sayfa ayrı ayrı "
                       "gösterilir!... Lütfen bitene kadar tüm verileri giriniz!..."));
    addGrid(*extrasPage, &dm().dataSource(u"DSOrdersExtraForLU"), QStringLiteral("DBGridOrderExtras"),
            QStringLiteral("Birden fazla satır seçmek için Ctrl tuşunu basılı tutunuz!..."));
    controls::WizardPage* itemPage = addItemPage(
        QStringLiteral("JvWizardInteriorPageOrderExtrasBeingAdded"), QStringLiteral("Sipariş ekstraları giriliyor!..."),
        QStringLiteral("Sipariş ekstralarını ekleyin!... Diğer ekstraları eklemek için LÜTFEN önceki düğmesine "
                       "tıklayınız!..."));

    // The extras listed are those of the order chosen among the orders with extras.
    data::Dataset* withExtras = &dataset(u"IBQueryOrdersWithExtras");
    // The handlers below capture these pointers by value, because the locals end with this
    // function while the datasets belong to the data module.
    data::Dataset* orders = &dataset(u"IBQueryOrdersForLU");
    // Moves the orders list to the same ORDER_ID whenever the row changes. Both lists must be open
    // and the source list not empty, or there is no key to look for.
    connect(withExtras, &data::Dataset::currentRowChanged, this, guarded([withExtras, orders] {
        if (withExtras->isActive() && !withExtras->isEmpty() && orders->isActive())
            orders->locate(QStringLiteral("ORDER_ID"), withExtras->value(QStringLiteral("ORDER_ID")));
    }));
    // Repeats the lookup on leaving, so the extras belong to the chosen order even when the user
    // accepted the row that was current already and no row change was signalled.
    orderPage->setExitHandler([withExtras, orders](controls::WizardPage*) {
        if (withExtras->isActive() && !withExtras->isEmpty() && orders->isActive())
            orders->locate(QStringLiteral("ORDER_ID"), withExtras->value(QStringLiteral("ORDER_ID")));
        return true;
    });
    orderPage->setEnterHandler([this, itemPage](controls::WizardPage* from) {
        if (from == itemPage)
            cancelPendingItem();
    });
    // Only the step onto the item page is checked. Three things can hold it back: no extra to
    // take, a refused duplicate, or a "no" to the final question. All of them come before
    // startItem, so none leaves a pending row.
    extrasPage->setExitHandler([this, itemPage](controls::WizardPage* to) {
        data::Dataset& items = dataset(u"IBDataSetInvoiceItemsSlave");
        if (to != itemPage || !items.isActive())
            return true;
        data::Dataset& extra = dataset(u"IBQueryOrdersExtraForLU");
        if (!extra.isActive() || extra.isEmpty())
            return false;
        // The key of the extra itself, not of its order: two extras of one order are different
        // items and do not count as duplicates of each other.
        const QVariant extraId = extra.value(QStringLiteral("ORD_EXTRA_ID"));
        if (!acceptDuplicate(QStringLiteral("INV_ITEMS_ORD_EXT_ID_FR"), extraId, extraOnAnInvoice))
            return false;
        if (!askYesNo(addTheExtras, this))
            return false;
        // For two extras in a row: the first is inserted and filled here, posted on the way back
        // from the item page, and the second then finds the dataset out of Insert and gets a row
        // of its own.
        startItem();
        invoicing::fillItem(items, invoicing::extraAsItem(extra), this);
        return true;
    });
    // Each extra is stored on leaving its item page, either way.
    itemPage->setExitHandler([this](controls::WizardPage*) {
        // Without unposted changes there is nothing to store, for example when leaving the tax
        // controls has posted the item already.
        data::Dataset& items = dataset(u"IBDataSetInvoiceItemsSlave");
        if (items.hasUnpostedChanges())
            items.post();
        return true;
    });
}

// The tax controls work as on the items card: their fields name the same behaviour.
controls::WizardPage* InvoiceItemWizard::addItemPage(const QString& objectName, const QString& title,
                                                     const QString& subtitle)
{
    return addDataPage(objectName, title, subtitle, invoiceItemFields(), u"DSInvoiceItemsSlave");
}

bool InvoiceItemWizard::acceptDuplicate(const QString& itemColumn, const QVariant& key, const QString& question)
{
    data::Dataset& allItems = dataset(u"IBQueryInvoiceItemsSlaveforLU");
    // A null key or a closed list counts as not invoiced, and no question is asked. locate moves
    // the row of the lookup list, not that of the items being edited.
    const bool onAnInvoice = !key.isNull() && allItems.isActive() && allItems.locate(itemColumn, key);
    // A key that is found leaves the decision to the user: "yes" gives true and the item is added
    // again, "no" gives false.
    return !onAnInvoice || askYesNo(question, this);
}

// The item this wizard fills is always a new one: a new item still pending is taken on, anything
// else (a stored item, even one being edited) stays what it is and a new row starts.
void InvoiceItemWizard::startItem()
{
    data::Dataset& items = dataset(u"IBDataSetInvoiceItemsSlave");
    // When a new item is pending, nothing is inserted and the caller's fillItem writes into that
    // row.
    if (items.state() != data::DatasetState::Insert)
        items.insert();
}

void InvoiceItemWizard::cancelPendingItem()
{
    // Called from several handlers for the same step, so it has to be harmless when no item is
    // being edited.
    data::Dataset& items = dataset(u"IBDataSetInvoiceItemsSlave");
    if (items.isEditing())
        items.cancel();
}

} // namespace orvi::wizards

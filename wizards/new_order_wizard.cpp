/*
 * Builds the wizard that enters a new order together with its files, translators, notaries and
 * extra costs. The constructor hands static tables to the base class: orderFields becomes the data
 * page, and each entry of detailPages becomes a page with a grid, display fields and add and
 * delete buttons. These pages work on datasets of the shared data module, so input goes straight
 * into their current records. Moving forward from one of them posts its dataset, the order first
 * and its details after it. Finish and Cancel then deal with what is still pending in the order
 * and translator datasets.
 */
#include "wizards/new_order_wizard.h"

namespace orvi::wizards {
namespace {

using enum forms::FieldKind;

// Takes effect when the contact list is empty. A contact is optional for an order, as the text
// tells the user, so the guard asks and the page stays usable after a "no". The action belongs to
// the single-page wizard that writes into the same IBDataSetClient_PersonSlave, so a contact
// entered there goes into the dataset named here.
constexpr forms::LookupGuard offerContact{
    .kind = forms::GuardKind::Ask, .listDataset = u"IBDataSetClient_PersonSlave",
    .action = u"AC_AddContactForTheClient",
    .text = u"Eklenen müşteri için temas kişisi ekleyeyim mi?\r\n(Şu anda yapmak zorunlu değildir.\r\nDaha sonra Temas "
            u"Kişisi Ekleme Sihirbazını seçerek temas kişisi\r\nekleyebilirsiniz.)"};

// The order page differs from the orders card in most of its lookups (names, guards, order), so
// it keeps a list of its own. Only the page count recomputes the total here; the price does not.
constexpr forms::CardField orderFields[] = {
    {.caption = u"Sipariş Sıra No", .column = u"ORDER_ID"},
    {.caption = u"Müşteri Adı", .column = u"ORD_CLI_ID_FR", .kind = Lookup, .objectName = u"DBLkpCmbBxORD_CLI_ID_FR",
     .listSource = u"DSClients", .listKey = u"CLIENT_ID", .listShown = u"CLI_SH_NM", .hint = u"Müşteri adı seçiniz!...",
     .guard = forms::guards::noClients},
    {.caption = u"Müşteri Temas Kişisi (Varsa)", .column = u"ORD_CLI_CONT_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORD_CLI_CONT_ID_FR", .listSource = u"DSClient_PersonsSlave",
     .listKey = u"CLIENT_CONTACT_ID", .listShown = u"CLI_CNT_PRSN_NM",
     .hint = u"(Varsa) müşteri temas kişisinin adı seçiniz!...", .guard = offerContact},
    {.caption = u"Birim Fiyat", .column = u"ORD_PRICE"},
    {.caption = u"Siparişin Alındığı Tarih", .column = u"ORD_DATE"},
    {.caption = u"Sipariş Başlangıç Tarihi", .column = u"ORD_START_DATE"},
    {.caption = u"Sipariş Bitiş Tarihi", .column = u"ORD_END_DATE"},
    {.caption = u"Sipariş Dil Çifti", .column = u"ORD_LANG_PAIR_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORD_LANG_PAIR_ID_FR", .listSource = u"DSLanguagePairs", .listKey = u"LANGUAGE_PAIR_ID",
     .listShown = u"LNG_PR_NAME", .hint = u"Dil çifti seçiniz!...", .guard = forms::guards::noLanguagePairs},
    {.caption = u"Sipariş Sayfa Standardı", .column = u"ORD_PG_STD_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORD_PG_STD_ID_FR", .listSource = u"DSPageStandards", .listKey = u"PG_STD_ID",
     .listShown = u"PG_STD_NAME", .hint = u"Sayfa standardını seçiniz!...", .guard = forms::guards::noPageStandards},
    {.caption = u"Sayfa Sayısı", .column = u"ORD_TOT_NUM_OF_PG", .behaviour = u"order.totalInput"},
    {.caption = u"Toplam Fiyat", .column = u"ORD_TOTAL_PRICE", .disabled = true},
    {.caption = u"Sipariş Notları", .column = u"ORD_NOTES", .kind = Memo},
    {.caption = u"İhale Sıra No", .column = u"ORD_CONTR_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORD_CONTR_ID_FR", .listSource = u"DSContracts", .listKey = u"CONTRACT_ID",
     .listShown = u"CONT_SH_NAME", .hint = u"Varsa, ihale seçiniz!..."},
};

// Each addAction opens a single-page wizard that uses the same data source and the same card
// fields as its page, so the row added there is the row this page shows. When one side changes its
// data source, the other has to follow. No entry sets note or addQuestion, so there is no red line
// and the add button runs its action at once. The delete questions differ on purpose of the row:
// files and extra costs are gone for good, while translators and notaries are only detached from
// the order.
const DetailPageDef detailPages[] = {
    {.objectName = u"JvWizardInteriorPageOrderFiles", .title = u"Siparişe dosya ekle!...",
     .subtitle = u"Lütfen siparişin dosyalarını ekleyiniz!... (Zorunlu değildir!... Daha sonra da ekleyebilirsiniz!...)",
     .dataSource = u"DSOrdersFilesSlave", .gridName = u"DBGridOrderFiles", .gridSelectable = false,
     .fields = forms::cardFields(u"TabSheetOrdersFiles"), .addButton = u"btnAddFile", .addText = u"Dosya Ekle",
     .addHint = u"Siparişe dosya ekle!...", .addAction = u"AC_AddFileToTheOrder", .deleteButton = u"btnDeleteFile",
     .deleteText = u"Dosyayı Sil", .deleteHint = u"Siparişten dosya sil!...",
     .deleteQuestion = u"Aşağıdaki tabloda seçili olan dosyayı bu siparişten silmek istiyor musunuz?\r\nBu işlem geri "
                       u"alınamaz!"},
    {.objectName = u"JvWizardInteriorPageOrdersTranslators", .title = u"Siparişe tercüman ekle!...",
     .subtitle = u"Lütfen siparişin tercümanlarını ekleyiniz!... (Zorunlu değildir!... Daha sonra da "
                 u"ekleyebilirsiniz!...)",
     .dataSource = u"DSOrdersTranslatorsSlave", .gridName = u"DBGridOrderTranslators", .gridSelectable = false,
     .fields = forms::cardFields(u"TabSheetOrdersTranslators"), .addButton = u"btnAddTranslator",
     .addText = u"Tercüman Ekle", .addHint = u"Siparişe tercüman ekle!...", .addAction = u"AC_AddTranslatorForTheOrder",
     .deleteButton = u"btnDeleteTranslator", .deleteText = u"Tercümanı Sil", .deleteHint = u"Siparişten tercümanı sil!...",
     .deleteQuestion = u"Aşağıdaki tabloda seçili olan tercümanı bu siparişten silmek istiyor musunuz?\r\nBu işlem asıl "
                       u"tercümanı veritabanından silmez, sadece siparişten çıkarır!"},
    {.objectName = u"JvWizardInteriorPageAddNotaryToTheOrder", .title = u"Siparişe noter ekle!...",
     .subtitle = u"Lütfen siparişe noter ekleyiniz!... (Zorunlu değildir!... Daha sonra da ekleyebilirsiniz!...)",
     .dataSource = u"DSOrdersNotarizationIntermediate", .gridName = u"DBGridOrderNotaries", .gridSelectable = false,
     .fields = forms::cardFields(u"TabSheetOrdersNotarization"), .addButton = u"btnAddNotary", .addText = u"Noter Ekle",
     .addHint = u"Siparişe noter ekle!...", .addAction = u"AC_AddNotaryToTheOrder", .deleteButton = u"btnDeleteNotary",
     .deleteText = u"Noteri Sil", .deleteHint = u"Siparişten noter sil!...",
     .deleteQuestion = u"Aşağıdaki tabloda seçili olan noteri bu siparişten silmek istiyor musunuz?\r\nBu işlem asıl "
                       u"noteri veritabanından silmez, sadece siparişten çıkarır!"},
    {.objectName = u"JvWizardInteriorPageAddExtraCostToTheOrder", .title = u"Siparişe ekstra masraf ekle!...",
     .subtitle = u"Lütfen siparişe ekstra masraf ekleyiniz!... (Zorunlu değildir!... Daha sonra da "
                 u"ekleyebilirsiniz!...)",
     .dataSource = u"DSOrdersExtraSlave", .gridName = u"DBGridOrderExtras", .gridSelectable = false,
     .fields = forms::cardFields(u"TabSheetOrdersExtraCosts"), .addButton = u"btnAddExtraCost",
     .addText = u"Ekstra Masraf Ekle", .addHint = u"Siparişe ekstra masraf ekle!...",
     .addAction = u"AC_AddExtraCostToTheOrder", .deleteButton = u"btnDeleteExtraCost",
     .deleteText = u"Ekstra Masrafı Sil", .deleteHint = u"Siparişten ekstra masraf sil!...",
     .deleteQuestion = u"Aşağıdaki tabloda seçili olan eksta masrafı bu siparişten silmek istiyor musunuz?\r\nBu işlem "
                       u"geri alınamaz!"},
};

// The dataset each page posts when the user moves on from it.
constexpr QStringView postedFromDetailPage[] = {u"IBDataSetOrdersFilesSlave", u"IBDataSetOrdersTranslatorsSlave",
                                                u"IBDataSetOrdersNotarizationIntermediate", u"IBDataSetOrdersExtraSlave"};

} // namespace

NewOrderWizard::NewOrderWizard(const WizardContext& context, QWidget* parent)
    : RecordWizardDialog(context, QStringLiteral("frmAddNewOrderWizard"), QStringLiteral("Yeni Sipariş Ekleme Sihirbazı"),
                         QStringLiteral("JvWizardAddOrder"), parent)
{
    addWelcomePage(QStringLiteral("JvWizardWelcomePageOrder"), QStringLiteral("Hoşgeldiniz!"),
                   QStringLiteral("Lütfen bu kısımda sipariş ekleyiniz!.."));
    // The page count's order.totalInput behaviour works here because addDataPage passes the main
    // window's field behaviours to the field builder; the total itself is disabled and only
    // displays the result.
    controls::WizardPage* orderPage =
        addDataPage(QStringLiteral("JvWizardInteriorPageOrder"), QStringLiteral("Yeni sipariş ekle!"),
                    QStringLiteral("Lütfen yeni sipariş giriniz!..."), orderFields, u"DSOrders");
    // The order has to be posted before the user reaches the detail pages, because the rows added
    // there belong to it. If the post throws, the user stays on the order page.
    postWhenMovingOn(orderPage, u"IBDataSetOrders");
    // The two arrays are matched by position: index 0 pairs the files page with
    // IBDataSetOrdersFilesSlave, index 3 the extra costs page with IBDataSetOrdersExtraSlave.
    // Adding, removing or moving a page needs the same change in postedFromDetailPage, since the
    // loop counts only detailPages. The post here catches a row its own wizard left pending, for
    // example when that wizard was closed with the title bar.
    for (size_t i = 0; i < std::size(detailPages); ++i)
        postWhenMovingOn(addDetailPage(detailPages[i]), postedFromDetailPage[i]);
    addClosingPage(QStringLiteral("JvWizardWelcomePageSonOrder"));

    // The order is posted before its translators. With true the dialog closes even if a post
    // throws, and a failure on the order means the translator post is not tried.
    setFinishPosts({u"IBDataSetOrders", u"IBDataSetOrdersTranslatorsSlave"}, true);
    // Only a dataset still in edit is cancelled; an order that has left that state stays stored.
    // The empty list means no message.
    setCancelDrops({u"IBDataSetOrders", u"IBDataSetOrdersTranslatorsSlave"}, {});
}

} // namespace orvi::wizards

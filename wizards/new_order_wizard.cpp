#include "wizards/new_order_wizard.h"

#include "controls/db_edit.h"
#include "controls/field_link.h"
#include "orders/order_total.h"
#include "store/data_module.h"

namespace orvi::wizards {
namespace {

using enum forms::FieldKind;

constexpr forms::LookupGuard offerContact{
    forms::GuardKind::Ask, u"IBDataSetClient_PersonSlave", u"AC_AddContactForTheClient",
    u"Eklenen müşteri için temas kişisi ekleyeyim mi?\r\n(Şu anda yapmak zorunlu değildir.\r\nDaha sonra Temas Kişisi "
    u"Ekleme Sihirbazını seçerek temas kişisi\r\nekleyebilirsiniz.)"};

constexpr forms::CardField orderFields[] = {
    {u"Sipariş Sıra No", u"ORDER_ID"},
    {.caption = u"Müşteri Adı", .column = u"ORD_CLI_ID_FR", .kind = Lookup, .objectName = u"DBLkpCmbBxORD_CLI_ID_FR",
     .listSource = u"DSClients", .listKey = u"CLIENT_ID", .listShown = u"CLI_SH_NM", .hint = u"Müşteri adı seçiniz!...",
     .guard = forms::guards::noClients},
    {.caption = u"Müşteri Temas Kişisi (Varsa)", .column = u"ORD_CLI_CONT_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORD_CLI_CONT_ID_FR", .listSource = u"DSClient_PersonsSlave",
     .listKey = u"CLIENT_CONTACT_ID", .listShown = u"CLI_CNT_PRSN_NM",
     .hint = u"(Varsa) müşteri temas kişisinin adı seçiniz!...", .guard = offerContact},
    {u"Birim Fiyat", u"ORD_PRICE"},
    {u"Siparişin Alındığı Tarih", u"ORD_DATE"},
    {u"Sipariş Başlangıç Tarihi", u"ORD_START_DATE"},
    {u"Sipariş Bitiş Tarihi", u"ORD_END_DATE"},
    {.caption = u"Sipariş Dil Çifti", .column = u"ORD_LANG_PAIR_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORD_LANG_PAIR_ID_FR", .listSource = u"DSLanguagePairs", .listKey = u"LANGUAGE_PAIR_ID",
     .listShown = u"LNG_PR_NAME", .hint = u"Dil çifti seçiniz!...", .guard = forms::guards::noLanguagePairs},
    {.caption = u"Sipariş Sayfa Standardı", .column = u"ORD_PG_STD_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxORD_PG_STD_ID_FR", .listSource = u"DSPageStandards", .listKey = u"PG_STD_ID",
     .listShown = u"PG_STD_NAME", .hint = u"Sayfa standardını seçiniz!...", .guard = forms::guards::noPageStandards},
    {u"Sayfa Sayısı", u"ORD_TOT_NUM_OF_PG"},
    {.caption = u"Toplam Fiyat", .column = u"ORD_TOTAL_PRICE", .disabled = true},
    {u"Sipariş Notları", u"ORD_NOTES", Memo},
    {.caption = u"İhale Sıra No", .column = u"ORD_CONTR_ID_FR", .kind = Lookup, .objectName = u"DBLkpCmbBxORD_CONTR_ID_FR",
     .listSource = u"DSContracts", .listKey = u"CONTRACT_ID", .listShown = u"CONT_SH_NAME",
     .hint = u"Varsa, ihale seçiniz!..."},
};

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
    controls::WizardPage* orderPage =
        addDataPage(QStringLiteral("JvWizardInteriorPageOrder"), QStringLiteral("Yeni sipariş ekle!"),
                    QStringLiteral("Lütfen yeni sipariş giriniz!..."), orderFields, u"DSOrders");
    postWhenMovingOn(orderPage, u"IBDataSetOrders");
    for (size_t i = 0; i < std::size(detailPages); ++i)
        postWhenMovingOn(addDetailPage(detailPages[i]), postedFromDetailPage[i]);
    addClosingPage(QStringLiteral("JvWizardWelcomePageSonOrder"));

    // Only the page count recomputes the total here; the price does not.
    if (auto* pages = orderPage->findChild<controls::DBEdit*>(QStringLiteral("DBEditORD_TOT_NUM_OF_PG")))
        connect(&pages->link(), &controls::FieldLink::exited, this,
                [this] { orders::computeOrderTotal(dataset(u"IBDataSetOrders")); });

    setFinishPosts({u"IBDataSetOrders", u"IBDataSetOrdersTranslatorsSlave"}, true);
    setCancelDrops({u"IBDataSetOrders", u"IBDataSetOrdersTranslatorsSlave"}, {});
}

} // namespace orvi::wizards

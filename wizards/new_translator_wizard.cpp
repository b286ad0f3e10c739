#include "wizards/new_translator_wizard.h"

namespace orvi::wizards {
namespace {

using enum shell::FieldKind;

constexpr shell::CardField translatorFields[] = {
    {u"Tercüman Sıra No", u"TRANSLATOR_ID"},
    {u"Tercümanın Adı", u"TRNSLTR_NM"},
    {u"Tercümanın Adresi", u"TRNSLTR_ADDR"},
    {u"Tercümanın Telefon Numarası 1", u"TRNSLTR_PHONE_1"},
    {u"Tercümanın Telefon Numarası 2", u"TRNSLTR_PHONE_2"},
    {u"Tercümanın Cep Telefonu", u"TRNSLTR_GSM"},
    {u"Tercümanın Emaili 1", u"TRNSLTR_EMAIL_1"},
    {u"Tercümanın Emaili 2", u"TRNSLTR_EMAIL_2"},
    {u"Tercüman Sohbet 1", u"TRNSLTR_CHAT_1"},
    {u"Tercüman Sohbet 2", u"TRNSLTR_CHAT_2"},
    {u"Yeminli mi?", u"TRNSLTR_CERTIFIED", Check},
    {.caption = u"Tercümanın Sözleşme Metni", .column = u"TRNSLTR_AGREE_FR_ID", .kind = Lookup,
     .objectName = u"DBLkpCmbBxTRNSLTR_AGREE_FR_ID", .listSource = u"DSAgreementsforTranslators",
     .listKey = u"AGREEMENT_ID", .listShown = u"AGREEMENT_SH_NM", .hint = u"Sözleşme metni seçiniz!...",
     .guard = shell::guards::noTranslatorAgreements},
    {{}, u"TRNSLTR_AGREE_TXT_LU", Memo},
    {u"Tercümanın Notları", u"TRNSLTR_NOTES", Memo},
    {u"Tercümanın Doğum Tarihi", u"TRNSLTR_DOB"},
};

const DetailPageDef notariesPage{
    .objectName = u"JvWizardInteriorPageTranslatorsNotaries",
    .title = u"Tercümana noter ekle!...",
    .subtitle = u"Lütfen tercümana noter ekleyiniz!... (Zorunlu değildir!...)",
    .dataSource = u"DSTranslatorsNotariesIntermediate",
    .gridName = u"DBGridTranslatorsNotaries",
    .gridSelectable = false,
    .fields = shell::cardFields(u"TabSheetTranslatorNotaries"),
    .addButton = u"btnAddNotary",
    .addText = u"Noter Ekle",
    .addHint = u"Tercümana noter ekle!...",
    .addAction = u"AC_AddNotaryToTheTranslator",
    .deleteButton = u"btnDeleteNotary",
    .deleteText = u"Noteri Sil",
    .deleteHint = u"Tercümandan noter  sil!...",
    .deleteQuestion = u"Aşağıdaki tabloda seçili olan noteri bu tercümandan silmek istiyor musunuz?\r\nBu işlem asıl "
                      u"noteri veritabanından silmez, sadece tercümandan çıkarır!",
};

const DetailPageDef languagePairsPage{
    .objectName = u"JvWizardInteriorPageTranslatorsLanguagePairs",
    .title = u"Tercümana dil çifti ekle!...",
    .subtitle = u"Lütfen tercümana dil çifti ekleyiniz!....",
    .dataSource = u"DSTranslatorsLanguagePairsIntermediate",
    .gridName = u"DBGridTranslatorsLanguagePairs",
    .fields = shell::cardFields(u"TabSheetTranslatorLanguage"),
    .addButton = u"btnAddLanguagePair",
    .addText = u"Dil Çifti Ekle",
    .addHint = u"Tercümana dil çifti ekle!...",
    .addAction = u"AC_AddLanguagePairToTheTranslator",
    .deleteButton = u"btnDeleteLanguagePair",
    .deleteText = u"Dil Çiftini Sil",
    .deleteHint = u"Tercümandan dil çifti sil!...",
    .deleteQuestion = u"Aşağıdaki tabloda seçili olan dil çiftini bu tercümandan silmek istiyor musunuz?\r\nBu işlem "
                      u"asıl dil çiftini veritabanından silmez, sadece tercümandan çıkarır!",
};

} // namespace

NewTranslatorWizard::NewTranslatorWizard(const WizardContext& context, QWidget* parent)
    : RecordWizardDialog(context, QStringLiteral("frmAddNewTranslator"), QStringLiteral("Yeni Tercüman Ekleme Sihirbazı"),
                         QStringLiteral("JvWizardAddNewTranslator"), parent)
{
    addWelcomePage(QStringLiteral("JvWizardWelcomePageTranslators"), QStringLiteral("Hoşgeldiniz!"),
                   QStringLiteral("Lütfen bu kısımda yeni tercüman ekleyiniz!.."));
    controls::WizardPage* translatorPage =
        addDataPage(QStringLiteral("JvWizardInteriorPageTranslators"), QStringLiteral("Yeni tercüman ekle!..."),
                    QStringLiteral("Lütfen yeni tercüman ekleyiniz!..."), translatorFields, u"DSTranslators");
    addDetailPage(notariesPage);
    addDetailPage(languagePairsPage);
    addClosingPage(QStringLiteral("JvWizardWelcomePageSonTranslators"));

    postWhenMovingOn(translatorPage, u"IBDataSetTranslators");
    setFinishPosts({u"IBDataSetTranslators", u"IBDataSetTranslatorsLanguagePairsIntermediate"}, true);
    setCancelDrops({u"IBDataSetTranslators"}, {QStringLiteral("Tercüman ekleme iptal edildi!")});
}

} // namespace orvi::wizards

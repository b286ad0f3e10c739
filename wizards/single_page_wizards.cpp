#include "wizards/single_page_wizards.h"

namespace orvi::wizards {
namespace {

using enum shell::FieldKind;

constexpr shell::CardField agreementFields[] = {
    {u"Sözleşme Sıra No", u"AGREEMENT_ID"},
    {u"Sözleşme Metninin Adı", u"AGREEMENT_SH_NM"},
    {u"Tercüman Sözleşmesi mi?", u"AGREEMENT_FOR_TRANSLATOR", Check},
    {u"Sözleşme Metni", u"AGREEMENT_TEXT", Memo},
    {u"Sözleşme Metni Notları", u"AGREEMENT_NOTES", Memo},
};

constexpr shell::CardField contractFields[] = {
    {u"İhale Sıra No", u"CONTRACT_ID"},
    {u"İhalenin Kısa Adı", u"CONT_SH_NAME"},
    {.caption = u"Müşteri Adı", .column = u"CONT_CLI_ID_FR", .kind = Lookup, .objectName = u"DBLkpCmbBxCONT_CLI_ID_FR",
     .listSource = u"DSClients", .listKey = u"CLIENT_ID", .listShown = u"CLI_NAME", .guard = shell::guards::noClients},
    {u"Teklif Tarihi", u"CONT_BID_DATE"},
    {u"Teklif Saati", u"CONT_BID_TIME"},
    {u"Teklif Edilen Fiyat", u"CONT_PRICE_QUO"},
    {u"İhaleyi Kazandın mı?", u"CONT_AWARDED", Check},
    {u"Başlangıç Tarihi", u"CONT_START_DATE"},
    {u"Bitiş Tarihi", u"CONT_END_DATE"},
    {u"İhale Notları", u"CONT_NOTES", Memo},
};

// The contact, translator-detail and reference-data wizards show the fields of their cards.
const SinglePageWizardDef wizards[] = {
    {.action = u"AC_AddContactForTheClient", .objectName = u"frmAddContactForTheClientWizard",
     .caption = u"Müşteriye Temas Kişisi Ekleme Sihirbazı", .wizardName = u"JvWizardAddContactForTheClient",
     .welcomePage = u"JvWizardWelcomePageContactForTheClient", .welcomeTitle = u"Hoş Geldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda müşteri için temas kişisi ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageContactForTheClient", .dataTitle = u"Müşteriye temas kişisi ekle!",
     .dataSubtitle = u"Lütfen müşteri için temas kişisi giriniz!...",
     .fields = shell::cardFields(u"TabSheetClientsPersons"), .dataSource = u"DSClient_PersonsSlave",
     .closingPage = u"JvWizardWelcomePageSonContactForTheClient", .dataset = u"IBDataSetClient_PersonSlave",
     .cancelMessage = u"Temas kişisi ekleme iptal edildi!"},
    {.action = u"AC_AddNewAgreement", .objectName = u"frmAddNewAgreementWizard",
     .caption = u"Yeni Sözleşme Ekleme Sihirbazı", .wizardName = u"JvWizardAddNewAgreement",
     .welcomePage = u"JvWizardWelcomePageAgreements", .welcomeTitle = u"Hoş Geldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda sözleşme ekleyiniz!..", .dataPage = u"JvWizardInteriorPageAgreements",
     .dataTitle = u"Sözleşme ekle!...", .dataSubtitle = u"Lütfen sözleşme ekleyiniz!...", .fields = agreementFields,
     .dataSource = u"DSAgreements", .closingPage = u"JvWizardWelcomePageSonAgreements",
     .dataset = u"IBDataSetAgreements", .cancelMessage = u"Yeni sözleşme ekleme iptal edildi!",
     .closeWhenFinishFails = true},
    {.action = u"AC_AddNewContract", .objectName = u"frmAddNewContractWizard", .caption = u"İhale Ekleme Sihirbazı",
     .wizardName = u"JvWizardAddPageStandard", .welcomePage = u"JvWizardWelcomePageContracts",
     .welcomeTitle = u"Hoş Geldiniz!", .welcomeSubtitle = u"Lütfen bu kısımda ihale ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageContracts", .dataTitle = u"İhale ekle!",
     .dataSubtitle = u"Lütfen ihale ekleyiniz!...", .fields = contractFields, .dataSource = u"DSContracts",
     .closingPage = u"JvWizardWelcomePageSonContracts", .dataset = u"IBDataSetContracts",
     .cancelMessage = u"Yeni ihale ekleme iptal edildi!"},
    {.action = u"AC_AddLanguagePairToTheTranslator", .objectName = u"frmAddLanguagePairToTheTranslator",
     .caption = u"Tercümana Dil Çifti Ekleme Sihirbazı", .wizardName = u"JvWizardAddLanguageToTheTranslator",
     .welcomePage = u"JvWizardWelcomePageAddLanguageToTheTranslator", .welcomeTitle = u"Hoş Geldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda tercümana dil çifti ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageAddLanguageToTheTranslator", .dataTitle = u"Tercümana dil çifti ekle!...",
     .dataSubtitle = u"Lütfen tercümana dil çifti ekleyiniz!...", .fields = shell::cardFields(u"TabSheetTranslatorLanguage"),
     .dataSource = u"DSTranslatorsLanguagePairsIntermediate",
     .closingPage = u"JvWizardWelcomePageSonAddLanguageToTheTranslator",
     .dataset = u"IBDataSetTranslatorsLanguagePairsIntermediate",
     .cancelMessage = u"Tercümana dil çifti ekleme iptal edildi!", .closeWhenFinishFails = true},
    {.action = u"AC_AddNotaryToTheTranslator", .objectName = u"frmAddNotaryToTranslator",
     .caption = u"Tercümana Noter Ekleme Sihirbazı", .wizardName = u"JvWizardAddNotaryToTheTranslator",
     .welcomePage = u"JvWizardWelcomePageAddNotaryToTheTranslator", .welcomeTitle = u"Hoş Geldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda tercümana noter ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageAddNotaryToTheTranslator", .dataTitle = u"Tercümana noter ekle!...",
     .dataSubtitle = u"Lütfen tercümana noter ekleyiniz!...", .fields = shell::cardFields(u"TabSheetTranslatorNotaries"),
     .dataSource = u"DSTranslatorsNotariesIntermediate", .closingPage = u"JvWizardWelcomePageSonAddNotaryToTheTranslator",
     .dataset = u"IBDataSetTranslatorsNotariesIntermediate", .cancelMessage = u"Tercümana noter ekleme iptal edildi!",
     .closeWhenFinishFails = true},
    {.action = u"AC_AddNewNotary", .objectName = u"frmAddNewNotary", .caption = u"Yeni Noter Ekleme Sihirbazı",
     .wizardName = u"JvWizardAddNewNotary", .welcomePage = u"JvWizardWelcomePageAddNewNotary",
     .welcomeTitle = u"Hoş Geldiniz!", .welcomeSubtitle = u"Lütfen bu kısımda noter ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageAddNewNotary", .dataTitle = u"Noter ekle!",
     .dataSubtitle = u"Lütfen yeni noter bilgilerini giriniz!...", .fields = shell::cardFields(u"TabSheetNotariesNotaries"),
     .dataSource = u"DSNotaries", .closingPage = u"JvWizardWelcomePageSonAddNewNotary", .dataset = u"IBDataSetNotaries",
     .cancelMessage = u"Yeni noter ekleme iptal edildi!"},
    {.action = u"AC_AddNewLanguage", .objectName = u"frmAddNewLanguage", .caption = u"Yeni Dil Ekleme Sihirbazı",
     .wizardName = u"JvWizardAddNewLanguage", .welcomePage = u"JvWizardWelcomePageLanguages",
     .welcomeTitle = u"Hoş Geldiniz!", .welcomeSubtitle = u"Lütfen bu kısımda yeni dil çifti ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageLanguages", .dataTitle = u"Yeni dil çifti ekle!...",
     .dataSubtitle = u"Lütfen yeni dil çifti ekleyiniz!...",
     .fields = shell::cardFields(u"TabSheetLanguagePairsLanguagePairs"), .dataSource = u"DSLanguagePairs",
     .closingPage = u"JvWizardWelcomePageSonLanguages", .dataset = u"IBDataSetLanguagePairs",
     .cancelMessage = u"Yeni dil çifti ekleme iptal edildi!", .closeWhenFinishFails = true},
    {.action = u"AC_AddNewPageStandard", .objectName = u"frmAddNewPageStandardWizard",
     .caption = u"Yeni Sayfa Standardı Ekleme Sihirbazı", .wizardName = u"JvWizardAddNewPageStandard",
     .welcomePage = u"JvWizardWelcomePagePageStandards", .welcomeTitle = u"Hoşgeldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda sayfa standardı ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPagePageStandards", .dataTitle = u"Sayfa standardı ekle!",
     .dataSubtitle = u"Lütfen yeni sayfa standardı bilgilerini giriniz!...",
     .fields = shell::cardFields(u"TabSheetWelcomePageStandards"), .dataSource = u"DSPageStandards",
     .closingPage = u"JvWizardWelcomePageSonPageStandards", .dataset = u"IBDataSetPageStandards",
     .cancelMessage = u"Yeni sayfa standardı ekleme iptal edildi!"},
};

} // namespace

std::span<const SinglePageWizardDef> singlePageWizards() { return wizards; }

} // namespace orvi::wizards

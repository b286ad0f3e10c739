/*
 * Holds the table of record wizards that need just one data page, and gives callers a view of it.
 * Each entry ties a main-window action to the dialog's names and texts, the fields to show, the
 * data source they write into and the dataset that Finish posts and Cancel drops. Most field lists
 * are taken from the cards as they are; the agreement and tender lists are rearranged first by the
 * two helper functions. SinglePageWizard turns an entry into a dialog, so a further wizard of this
 * shape needs only another entry. Several of the actions are also the add buttons of the detail
 * pages in the order and translator wizards.
 */
#include "wizards/single_page_wizards.h"

#include "forms/field_list.h"

namespace orvi::wizards {
namespace {

// The agreement card's fields with the flag before the texts.
std::span<const forms::CardField> agreementFields()
{
    // Both moves use AGREEMENT_NOTES as their target, so their order decides the result. The first
    // puts AGREEMENT_FOR_TRANSLATOR in front of the notes, the second puts AGREEMENT_TEXT between
    // the two, which gives AGREEMENT_FOR_TRANSLATOR, AGREEMENT_TEXT, AGREEMENT_NOTES. With the
    // calls swapped, the text would come before the flag. The changes apply to this list, which
    // starts from the fields of TabSheetWelcomeAgreementTexts, so fields added to that card turn
    // up in the wizard too.
    static const forms::FieldList fields = forms::FieldList(u"TabSheetWelcomeAgreementTexts")
                                               .movedBefore(u"AGREEMENT_FOR_TRANSLATOR", u"AGREEMENT_NOTES")
                                               .movedBefore(u"AGREEMENT_TEXT", u"AGREEMENT_NOTES");
    // The result is a view into the list above, and the wizards table keeps that view in its
    // fields member for the rest of the program. The list therefore has to be static; as a plain
    // local it would be destroyed on return and the table would point at freed fields.
    return fields;
}

// The tender card's fields with the short name first and the client lookup named after its column.
std::span<const forms::CardField> contractFields()
{
    // The rename has to come before the move, because the move looks for the client lookup under
    // its new name, DBLkpCmbBxCONT_CLI_ID_FR. In the other order the target would still be called
    // DBLkpCmbBxContractClientName. After both steps CONT_SH_NAME stands directly ahead of the
    // client lookup, which makes it the first field of the page. If the lookup's object name on
    // the card changes, the first argument of renamed must change with it.
    static const forms::FieldList fields =
        forms::FieldList(u"TabSheetContractsContracts")
            .renamed(u"DBLkpCmbBxContractClientName", u"DBLkpCmbBxCONT_CLI_ID_FR", u"Müşteri Adı")
            .movedBefore(u"CONT_SH_NAME", u"DBLkpCmbBxCONT_CLI_ID_FR");
    // As with the agreement fields, the table stores this view, so the list it points into must
    // live as long as the table.
    return fields;
}

// Every one shows the fields of its card.
const SinglePageWizardDef wizards[] = {
    {.action = u"AC_AddContactForTheClient", .objectName = u"frmAddContactForTheClientWizard",
     .caption = u"Müşteriye Temas Kişisi Ekleme Sihirbazı", .wizardName = u"JvWizardAddContactForTheClient",
     .welcomePage = u"JvWizardWelcomePageContactForTheClient", .welcomeTitle = u"Hoş Geldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda müşteri için temas kişisi ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageContactForTheClient", .dataTitle = u"Müşteriye temas kişisi ekle!",
     .dataSubtitle = u"Lütfen müşteri için temas kişisi giriniz!...",
     .fields = forms::cardFields(u"TabSheetClientsPersons"), .dataSource = u"DSClient_PersonsSlave",
     .closingPage = u"JvWizardWelcomePageSonContactForTheClient", .dataset = u"IBDataSetClient_PersonSlave",
     .cancelMessage = u"Temas kişisi ekleme iptal edildi!"},
    {.action = u"AC_AddNewAgreement", .objectName = u"frmAddNewAgreementWizard",
     .caption = u"Yeni Sözleşme Ekleme Sihirbazı", .wizardName = u"JvWizardAddNewAgreement",
     .welcomePage = u"JvWizardWelcomePageAgreements", .welcomeTitle = u"Hoş Geldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda sözleşme ekleyiniz!..", .dataPage = u"JvWizardInteriorPageAgreements",
     .dataTitle = u"Sözleşme ekle!...", .dataSubtitle = u"Lütfen sözleşme ekleyiniz!...", .fields = agreementFields(),
     .dataSource = u"DSAgreements", .closingPage = u"JvWizardWelcomePageSonAgreements",
     .dataset = u"IBDataSetAgreements", .cancelMessage = u"Yeni sözleşme ekleme iptal edildi!",
     .closeWhenFinishFails = true},
    {.action = u"AC_AddNewContract", .objectName = u"frmAddNewContractWizard", .caption = u"İhale Ekleme Sihirbazı",
     .wizardName = u"JvWizardAddPageStandard", .welcomePage = u"JvWizardWelcomePageContracts",
     .welcomeTitle = u"Hoş Geldiniz!", .welcomeSubtitle = u"Lütfen bu kısımda ihale ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageContracts", .dataTitle = u"İhale ekle!",
     .dataSubtitle = u"Lütfen ihale ekleyiniz!...", .fields = contractFields(), .dataSource = u"DSContracts",
     .closingPage = u"JvWizardWelcomePageSonContracts", .dataset = u"IBDataSetContracts",
     .cancelMessage = u"Yeni ihale ekleme iptal edildi!"},
    {.action = u"AC_AddLanguagePairToTheTranslator", .objectName = u"frmAddLanguagePairToTheTranslator",
     .caption = u"Tercümana Dil Çifti Ekleme Sihirbazı", .wizardName = u"JvWizardAddLanguageToTheTranslator",
     .welcomePage = u"JvWizardWelcomePageAddLanguageToTheTranslator", .welcomeTitle = u"Hoş Geldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda tercümana dil çifti ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageAddLanguageToTheTranslator", .dataTitle = u"Tercümana dil çifti ekle!...",
     .dataSubtitle = u"Lütfen tercümana dil çifti ekleyiniz!...", .fields = forms::cardFields(u"TabSheetTranslatorLanguage"),
     .dataSource = u"DSTranslatorsLanguagePairsIntermediate",
     .closingPage = u"JvWizardWelcomePageSonAddLanguageToTheTranslator",
     .dataset = u"IBDataSetTranslatorsLanguagePairsIntermediate",
     .cancelMessage = u"Tercümana dil çifti ekleme iptal edildi!", .closeWhenFinishFails = true},
    {.action = u"AC_AddNotaryToTheTranslator", .objectName = u"frmAddNotaryToTranslator",
     .caption = u"Tercümana Noter Ekleme Sihirbazı", .wizardName = u"JvWizardAddNotaryToTheTranslator",
     .welcomePage = u"JvWizardWelcomePageAddNotaryToTheTranslator", .welcomeTitle = u"Hoş Geldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda tercümana noter ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageAddNotaryToTheTranslator", .dataTitle = u"Tercümana noter ekle!...",
     .dataSubtitle = u"Lütfen tercümana noter ekleyiniz!...", .fields = forms::cardFields(u"TabSheetTranslatorNotaries"),
     .dataSource = u"DSTranslatorsNotariesIntermediate", .closingPage = u"JvWizardWelcomePageSonAddNotaryToTheTranslator",
     .dataset = u"IBDataSetTranslatorsNotariesIntermediate", .cancelMessage = u"Tercümana noter ekleme iptal edildi!",
     .closeWhenFinishFails = true},
    {.action = u"AC_AddNewNotary", .objectName = u"frmAddNewNotary", .caption = u"Yeni Noter Ekleme Sihirbazı",
     .wizardName = u"JvWizardAddNewNotary", .welcomePage = u"JvWizardWelcomePageAddNewNotary",
     .welcomeTitle = u"Hoş Geldiniz!", .welcomeSubtitle = u"Lütfen bu kısımda noter ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageAddNewNotary", .dataTitle = u"Noter ekle!",
     .dataSubtitle = u"Lütfen yeni noter bilgilerini giriniz!...", .fields = forms::cardFields(u"TabSheetNotariesNotaries"),
     .dataSource = u"DSNotaries", .closingPage = u"JvWizardWelcomePageSonAddNewNotary", .dataset = u"IBDataSetNotaries",
     .cancelMessage = u"Yeni noter ekleme iptal edildi!"},
    {.action = u"AC_AddNewLanguage", .objectName = u"frmAddNewLanguage", .caption = u"Yeni Dil Ekleme Sihirbazı",
     .wizardName = u"JvWizardAddNewLanguage", .welcomePage = u"JvWizardWelcomePageLanguages",
     .welcomeTitle = u"Hoş Geldiniz!", .welcomeSubtitle = u"Lütfen bu kısımda yeni dil çifti ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageLanguages", .dataTitle = u"Yeni dil çifti ekle!...",
     .dataSubtitle = u"Lütfen yeni dil çifti ekleyiniz!...",
     .fields = forms::cardFields(u"TabSheetLanguagePairsLanguagePairs"), .dataSource = u"DSLanguagePairs",
     .closingPage = u"JvWizardWelcomePageSonLanguages", .dataset = u"IBDataSetLanguagePairs",
     .cancelMessage = u"Yeni dil çifti ekleme iptal edildi!", .closeWhenFinishFails = true},
    {.action = u"AC_AddNewPageStandard", .objectName = u"frmAddNewPageStandardWizard",
     .caption = u"Yeni Sayfa Standardı Ekleme Sihirbazı", .wizardName = u"JvWizardAddNewPageStandard",
     .welcomePage = u"JvWizardWelcomePagePageStandards", .welcomeTitle = u"Hoşgeldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda sayfa standardı ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPagePageStandards", .dataTitle = u"Sayfa standardı ekle!",
     .dataSubtitle = u"Lütfen yeni sayfa standardı bilgilerini giriniz!...",
     .fields = forms::cardFields(u"TabSheetWelcomePageStandards"), .dataSource = u"DSPageStandards",
     .closingPage = u"JvWizardWelcomePageSonPageStandards", .dataset = u"IBDataSetPageStandards",
     .cancelMessage = u"Yeni sayfa standardı ekleme iptal edildi!"},
    {.action = u"AC_AddTranslatorForTheOrder", .objectName = u"frmAddTranslatorToOrder",
     .caption = u"Siparişe tercüman ekleme sihirbazı", .wizardName = u"JvWizardAddTranslatorToOrder",
     .welcomePage = u"JvWizardWelcomePageOrder", .welcomeTitle = u"Hoşgeldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda sipariş için tercüman ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageAddTranslatorToOrder", .dataTitle = u"Tercüman seç ve ekle!",
     .dataSubtitle = u"Lütfen tercümanı seçiniz ve siparişe ekleyiniz!...",
     .fields = forms::cardFields(u"TabSheetOrdersTranslators"), .dataSource = u"DSOrdersTranslatorsSlave",
     .closingPage = u"JvWizardWelcomePageSonAddTranslatorToOrder", .dataset = u"IBDataSetOrdersTranslatorsSlave",
     .cancelMessage = u"Siparişe tercüman ekleme iptal edildi!", .closeWhenFinishFails = true, .postOnNext = true},
    {.action = u"AC_AddFileToTheOrder", .objectName = u"frmAddFileToTheOrder", .caption = u"Siparişe Dosya Ekleme Sihirbazı",
     .wizardName = u"JvWizardAddFileToTheOrder", .welcomePage = u"JvWizardWelcomePageAddFileToTheOrder",
     .welcomeTitle = u"Hoş Geldiniz!", .welcomeSubtitle = u"Lütfen bu kısımda siparişe dosya ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageAddFileToTheOrder", .dataTitle = u"Siparişe dosya ekle!",
     .dataSubtitle = u"Lütfen siparişe dosya ekleyiniz!...", .fields = forms::cardFields(u"TabSheetOrdersFiles"),
     .dataSource = u"DSOrdersFilesSlave", .closingPage = u"JvWizardWelcomePageSonAddFileToTheOrder",
     .dataset = u"IBDataSetOrdersFilesSlave", .closeWhenFinishFails = true},
    {.action = u"AC_AddNotaryToTheOrder", .objectName = u"frmAddNotaryToTheOrder",
     .caption = u"Siparişe Noter Ekleme Sihirbazı", .wizardName = u"JvWizardAddNotaryToTheOrder",
     .welcomePage = u"JvWizardWelcomePageAddNotaryToTheOrder", .welcomeTitle = u"Hoş Geldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda siparişe noter ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageAddNotaryToTheOrder", .dataTitle = u"Siparişe noter ekle!",
     .dataSubtitle = u"Lütfen siparişe noter ekleyiniz!...", .fields = forms::cardFields(u"TabSheetOrdersNotarization"),
     .dataSource = u"DSOrdersNotarizationIntermediate", .closingPage = u"JvWizardWelcomePageSonAddNotaryToTheOrder",
     .dataset = u"IBDataSetOrdersNotarizationIntermediate", .closeWhenFinishFails = true},
    {.action = u"AC_AddExtraCostToTheOrder", .objectName = u"frmAddExtraCostToTheOrder",
     .caption = u"Siparişe Ekstra Maliyet Ekleme Sihirbazı", .wizardName = u"JvWizardAddExtraCostToTheOrder",
     .welcomePage = u"JvWizardWelcomePageAddExtraCostToTheOrder", .welcomeTitle = u"Hoş Geldiniz!",
     .welcomeSubtitle = u"Lütfen bu kısımda siparişe ekstra maliyet ekleyiniz!..",
     .dataPage = u"JvWizardInteriorPageAddExtraCostToTheOrder", .dataTitle = u"Siparişe ekstra maliyet ekle!",
     .dataSubtitle = u"Lütfen siparişe ekstra maliyet ekleyiniz!...",
     .fields = forms::cardFields(u"TabSheetOrdersExtraCosts"), .dataSource = u"DSOrdersExtraSlave",
     .closingPage = u"JvWizardWelcomePageSonAddExtraCostToTheOrder", .dataset = u"IBDataSetOrdersExtraSlave",
     .closeWhenFinishFails = true},
};

} // namespace

// Callers get a view of the static table and must not keep copies of its strings' owners in mind:
// the texts are literals that last as long as the program. The table is filled during static
// initialization, because its field lists come from function calls, so this must not be called
// from another file's static initializer. Entries differ in a few switches that are easy to miss:
// only AC_AddTranslatorForTheOrder sets postOnNext, and the file, notary and extra cost wizards of
// the order have no cancelMessage, so their Cancel is silent.
std::span<const SinglePageWizardDef> singlePageWizards() { return wizards; }

} // namespace orvi::wizards

/*
 * Builds the wizard that enters a translator and then the notaries and language pairs linked to
 * him. The translator fields come from the card's own list, filtered once, and the two detail
 * pages are described by constants. The constructor adds the pages in the order the user walks
 * through them, then attaches the posting and cancelling rules.
 */
#include "wizards/new_translator_wizard.h"

#include "forms/field_list.h"

namespace orvi::wizards {
namespace {

// The translator card's fields without its two grids: notaries and language pairs have pages of
// their own here.
std::span<const forms::CardField> translatorFields()
{
    // The grid fields are filtered out of a copy of the card's list, which is built on the first
    // call and reused by every later wizard.
    static const forms::FieldList fields = forms::FieldList(u"TabSheetTranslatorTranslator").without(forms::FieldKind::Grid);
    // The span does not own the fields; it stays valid because the list is static.
    return fields;
}

const DetailPageDef notariesPage{
    .objectName = u"JvWizardInteriorPageTranslatorsNotaries",
    .title = u"Tercümana noter ekle!...",
    .subtitle = u"Lütfen tercümana noter ekleyiniz!... (Zorunlu değildir!...)",
    .dataSource = u"DSTranslatorsNotariesIntermediate",
    .gridName = u"DBGridTranslatorsNotaries",
    .gridSelectable = false,
    .fields = forms::cardFields(u"TabSheetTranslatorNotaries"),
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

// gridSelectable is left at its default of true, unlike on the notaries page, so the user can
// choose in the grid which row the delete button acts on.
const DetailPageDef languagePairsPage{
    .objectName = u"JvWizardInteriorPageTranslatorsLanguagePairs",
    .title = u"Tercümana dil çifti ekle!...",
    .subtitle = u"Lütfen tercümana dil çifti ekleyiniz!....",
    .dataSource = u"DSTranslatorsLanguagePairsIntermediate",
    .gridName = u"DBGridTranslatorsLanguagePairs",
    .fields = forms::cardFields(u"TabSheetTranslatorLanguage"),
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
                    QStringLiteral("Lütfen yeni tercüman ekleyiniz!..."), translatorFields(), u"DSTranslators");
    addDetailPage(notariesPage);
    addDetailPage(languagePairsPage);
    addClosingPage(QStringLiteral("JvWizardWelcomePageSonTranslators"));

    // Posting on the way forward stores the translator before rows are linked to him. The handler
    // compares page positions when the page is left, so it can be attached after all pages exist.
    postWhenMovingOn(translatorPage, u"IBDataSetTranslators");
    // The translator goes first because the language pairs refer to him.
    setFinishPosts({u"IBDataSetTranslators", u"IBDataSetTranslatorsLanguagePairsIntermediate"}, true);
    setCancelDrops({u"IBDataSetTranslators"}, {QStringLiteral("Tercüman ekleme iptal edildi!")});
}

} // namespace orvi::wizards

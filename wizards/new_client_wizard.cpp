/*
 * Builds the wizard for a new client from the client card's fields and a detail page for contact
 * persons. The constructor adds the pages in the order they are walked through and then ties a
 * dataset to each of the two data pages. Moving on posts the row of the page being left, so the
 * client is stored before contacts are added for it, and Cancel drops what is still pending in
 * either dataset.
 */
#include "wizards/new_client_wizard.h"

#include "forms/field_list.h"

namespace orvi::wizards {
namespace {

// The client card's fields; the wizard names its agreement lookup after the column, swaps the two
// agreement captions and shows the notes after the agreement.
std::span<const forms::CardField> clientFields()
{
    // Built at the first call and kept, since the page gets a span over it. The first rename
    // changes both name and caption; the second passes an empty name and changes the caption
    // alone. The move comes last and uses the names of two fields that were not renamed.
    static const forms::FieldList fields =
        forms::FieldList(u"TabSheetClientsClients")
            .renamed(u"DBLkpCmbBxAGREEMENT_SH_NM", u"DBLkpCmbBxCLI_AGREE_ID_FR", u"Müşteri Sözleşme Metni")
            .renamed(u"CLI_AGREE_TEXT_LU", {}, u"Müşterinin Sözleşme Metni")
            .movedBefore(u"CLI_NOTES", u"CLI_DOB_OR_ESTB");
    return fields;
}

// Describes the contacts page as data for addDetailPage: the grid and fields over one data source,
// and the texts of the add and delete buttons. The add button names an action, so the contact
// itself is entered in that action's wizard and not on this page.
const DetailPageDef contactsPage{
    .objectName = u"JvWizardInteriorPageAddContactsForTheClient",
    .title = u"Temas kişisi ekle!...",
    .subtitle = u"Lütfen istediğiniz kadar temas kişisi ekleyiniz!... (Zorunlu değildir!...)",
    .dataSource = u"DSClient_PersonsSlave",
    .gridName = u"DBGridContacts",
    .fields = forms::cardFields(u"TabSheetClientsPersons"),
    .addButton = u"btnAddContact",
    .addText = u"Temas Kişisi Ekle",
    .addHint = u"Temas kişisi ekle!...",
    .addQuestion = u"Eklenen müşteri için temas kişisi ekleyeyim mi?\r\n(Şu anda yapmak zorunlu değildir.\r\nDaha "
                   u"sonra Temas Kişisi Ekleme Sihirbazını seçerek temas kişisi\r\nekleyebilirsiniz.)",
    .addAction = u"AC_AddContactForTheClient",
    .deleteButton = u"btnDeleteContact",
    .deleteText = u"Temas Kişisini Sil",
    .deleteHint = u"Temas kişisini sil!...",
    .deleteQuestion = u"Aşağıdaki tabloda seçili olan temas kişisini silmek istiyor musunuz?\r\n\r\nBu işlem geri "
                      u"alınamaz!",
};

} // namespace

NewClientWizard::NewClientWizard(const WizardContext& context, QWidget* parent)
    : RecordWizardDialog(context, QStringLiteral("frmAddNewClientWizard"), QStringLiteral("Yeni Müşteri Ekleme Sihirbazı"),
                         QStringLiteral("JvWizardAddNewClients"), parent)
{
    addWelcomePage(QStringLiteral("JvWizardWelcomePageClients"), QStringLiteral("Hoş Geldiniz!"),
                   QStringLiteral("Lütfen bu kısımda müşteri ekleyiniz!.."));
    controls::WizardPage* clientPage =
        addDataPage(QStringLiteral("JvWizardInteriorPageClients"), QStringLiteral("Müşteri ekle!"),
                    QStringLiteral("Lütfen müşteri bilgilerini giriniz!..."), clientFields(), u"DSClients");

    // Kept in a variable because the posting rule below is tied to this page.
    controls::WizardPage* contacts = addDetailPage(contactsPage);
    addClosingPage(QStringLiteral("JvWizardWelcomePageSonClients"));

    // The two rules are separate: leaving the client page posts only the client, leaving the
    // contacts page only the contact person.
    postWhenMovingOn(clientPage, u"IBDataSetClients");
    postWhenMovingOn(contacts, u"IBDataSetClient_PersonSlave");
    // The messages stand in the order of the datasets: the first belongs to the client, the second
    // to the contact person. A new dataset here needs its message at the same place.
    setCancelDrops({u"IBDataSetClients", u"IBDataSetClient_PersonSlave"},
                   {QStringLiteral("Yeni müşteri ekleme iptal edildi!"), QStringLiteral("Temas kişisi ekleme iptal edildi!")});
}

} // namespace orvi::wizards

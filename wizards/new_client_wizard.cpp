#include "wizards/new_client_wizard.h"

namespace orvi::wizards {
namespace {

using enum forms::FieldKind;

constexpr forms::CardField clientFields[] = {
    {u"Müşteri Sıra No", u"CLIENT_ID"},
    {u"Müşteri Kısa Adı", u"CLI_SH_NM"},
    {u"Müşteri Adı", u"CLI_NAME"},
    {u"Müşteri Adresi", u"CLI_ADDR"},
    {u"Müşteri Vergi Dairesi", u"CLI_TAX_OFF"},
    {u"Müşteri Vergi Numarası", u"CLI_TAX_ID"},
    {u"Müşteri Telefon Numarası 1", u"CLI_PHONE_1"},
    {u"Müşteri Telefon Numarası 2", u"CLI_PHONE_2"},
    {u"Müşteri Cep Telefonu", u"CLI_GSM"},
    {u"Müşteri Faks Numarası", u"CLI_FAX"},
    {u"Müşteri Email Adresi", u"CLI_EMAIL"},
    {u"Müşteri Web Adresi", u"CLI_WEB"},
    {.caption = u"Müşteri Sözleşme Metni", .column = u"CLI_AGREE_ID_FR", .kind = Lookup,
     .objectName = u"DBLkpCmbBxCLI_AGREE_ID_FR", .listSource = u"DSAgreementsforClients", .listKey = u"AGREEMENT_ID",
     .listShown = u"AGREEMENT_SH_NM", .hint = u"Sözleşme metni seçiniz!...",
     .guard = forms::guards::noClientAgreements},
    {u"Müşterinin Sözleşme Metni", u"CLI_AGREE_TEXT_LU", Memo},
    {u"Müşteri Notları", u"CLI_NOTES", Memo},
    {u"Müşterinin Doğum/Kuruluş Tarihi", u"CLI_DOB_OR_ESTB"},
};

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
                    QStringLiteral("Lütfen müşteri bilgilerini giriniz!..."), clientFields, u"DSClients");

    controls::WizardPage* contacts = addDetailPage(contactsPage);
    addClosingPage(QStringLiteral("JvWizardWelcomePageSonClients"));

    postWhenMovingOn(clientPage, u"IBDataSetClients");
    postWhenMovingOn(contacts, u"IBDataSetClient_PersonSlave");
    setCancelDrops({u"IBDataSetClients", u"IBDataSetClient_PersonSlave"},
                   {QStringLiteral("Yeni müşteri ekleme iptal edildi!"), QStringLiteral("Temas kişisi ekleme iptal edildi!")});
}

} // namespace orvi::wizards

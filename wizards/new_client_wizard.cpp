#include "wizards/new_client_wizard.h"

#include "common/dialogs.h"
#include "controls/db_grid.h"
#include "data/dataset.h"
#include "shell/field_form.h"
#include "store/data_module.h"
#include "store/data_module_ports.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvi::wizards {
namespace {

using enum shell::FieldKind;

constexpr shell::CardField clientFields[] = {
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
     .guard = shell::guards::noClientAgreements},
    {u"Müşterinin Sözleşme Metni", u"CLI_AGREE_TEXT_LU", Memo},
    {u"Müşteri Notları", u"CLI_NOTES", Memo},
    {u"Müşterinin Doğum/Kuruluş Tarihi", u"CLI_DOB_OR_ESTB"},
};

const QString addContactQuestion = QStringLiteral(
    "Eklenen müşteri için temas kişisi ekleyeyim mi?\r\n(Şu anda yapmak zorunlu değildir.\r\nDaha sonra Temas "
    "Kişisi Ekleme Sihirbazını seçerek temas kişisi\r\nekleyebilirsiniz.)");
const QString deleteContactQuestion = QStringLiteral(
    "Aşağıdaki tabloda seçili olan temas kişisini silmek istiyor musunuz?\r\n\r\nBu işlem geri alınamaz!");

QPushButton* button(const QString& objectName, const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setToolTip(hint);
    return b;
}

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

    // The contacts of the client just posted: the list, the selected contact (display only) and
    // the buttons that add one through the contact wizard or delete the selected one.
    controls::WizardPage* contactsPage =
        wizard().addInteriorPage(QStringLiteral("JvWizardInteriorPageAddContactsForTheClient"),
                                 QStringLiteral("Temas kişisi ekle!..."),
                                 QStringLiteral("Lütfen istediğiniz kadar temas kişisi ekleyiniz!... (Zorunlu değildir!...)"));
    auto* layout = new QVBoxLayout(contactsPage->content());
    layout->addWidget(shell::gridOver(&dm().dataSource(u"DSClient_PersonsSlave"), QStringLiteral("DBGridContacts"),
                                      contactsPage->content()),
                      1);
    auto* buttons = new QHBoxLayout;
    auto* add = button(QStringLiteral("btnAddContact"), QStringLiteral("Temas Kişisi Ekle"),
                       QStringLiteral("Temas kişisi ekle!..."), contactsPage->content());
    auto* remove = button(QStringLiteral("btnDeleteContact"), QStringLiteral("Temas Kişisini Sil"),
                          QStringLiteral("Temas kişisini sil!..."), contactsPage->content());
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto* selected = new QWidget(contactsPage->content());
    addFields(*selected, shell::cardFields(u"TabSheetClientsPersons"), u"DSClient_PersonsSlave", true);
    layout->addWidget(selected);
    connect(add, &QPushButton::clicked, this, &NewClientWizard::addContactClicked);
    connect(remove, &QPushButton::clicked, this, &NewClientWizard::deleteContactClicked);

    addClosingPage(QStringLiteral("JvWizardWelcomePageSonClients"));

    postWhenMovingOn(clientPage, u"IBDataSetClients");
    postWhenMovingOn(contactsPage, u"IBDataSetClient_PersonSlave");
    setCancelDrops({u"IBDataSetClients", u"IBDataSetClient_PersonSlave"},
                   {QStringLiteral("Yeni müşteri ekleme iptal edildi!"), QStringLiteral("Temas kişisi ekleme iptal edildi!")});
}

void NewClientWizard::addContactClicked()
{
    if (askYesNo(addContactQuestion, this))
        actions().executeAction(QStringLiteral("AC_AddContactForTheClient"));
}

void NewClientWizard::deleteContactClicked()
{
    data::Dataset& contacts = dataset(u"IBDataSetClient_PersonSlave");
    if (!contacts.isActive() || contacts.isEmpty())
        return;
    if (askYesNo(deleteContactQuestion, this))
        contacts.remove();
}

} // namespace orvi::wizards

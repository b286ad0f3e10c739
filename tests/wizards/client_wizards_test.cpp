// The client wizards: new client with its contacts, contact person, agreement text and tender,
// each opened by its main-window action and played through as a person would.
#include "controls/db_grid.h"
#include "controls/db_lookup_combo_box.h"
#include "controls/wizard.h"
#include "data/dataset.h"
#include "tests/wizards/wizard_fixture.h"

#include <QApplication>
#include <QtTest/QTest>

namespace {

using orvi::MessageAnswer;
using orvi::controls::Wizard;
using orvi::data::DatasetState;
using orvi::test::WizardFixture;

// Gives the tests the client and contact datasets and the messages they share. A test describes
// the dialogs it expects in dialogs and then runs a main-window action; the handlers play inside
// executeAction, so the lines after it see the final state. When a handler's own press opens a
// further dialog or message, that one has to be scripted before the press.
class ClientWizardsTest : public WizardFixture {
protected:
    // The test looks at the dataset the wizard works on, so inside a handler state() tells whether
    // an insert or edit is still pending.
    orvi::data::Dataset& clients() { return dm.dataset(u"IBDataSetClients"); }
    orvi::data::Dataset& contacts() { return dm.dataset(u"IBDataSetClient_PersonSlave"); }

    // The required details of a client, typed on the client page.
    static void typeClient(QDialog& d, const QString& shortName)
    {
        // These six fields are enough for the post to succeed; with the short name alone it fails,
        // as MovingBackPostsNothingAndAFailedPostKeepsThePage shows.
        type(d, "DBEditCLI_SH_NM", shortName);
        type(d, "DBEditCLI_NAME", shortName + QStringLiteral(" Çeviri Ltd."));
        type(d, "DBEditCLI_ADDR", QStringLiteral("Moda Cad. 5"));
        type(d, "DBEditCLI_TAX_OFF", QStringLiteral("Kadıköy"));
        type(d, "DBEditCLI_TAX_ID", QStringLiteral("4455"));
        type(d, "DBEditCLI_PHONE_1", QStringLiteral("02165550000"));
    }

    // Cancelling the new-client wizard brings this message and then contactCancelled, in that
    // order; cancelling the contact wizard brings the second one alone.
    const QString clientCancelled = QStringLiteral("Yeni müşteri ekleme iptal edildi!");
    const QString contactCancelled = QStringLiteral("Temas kişisi ekleme iptal edildi!");
    // Shown in two places: when a contact is to be added and when the tender wizard's client
    // lookup is clicked while no client exists.
    const QString noClients = QStringLiteral("Hiç müşteri yok!...\r\nYeni müşteri girmelisiniz!");
};

// On an empty client table the wizard starts no insert; typing starts one, Next posts it, the
// contacts page follows and Finish only closes.
TEST_F(ClientWizardsTest, NewClientIsPostedWhenMovingOnToItsContacts)
{
    open();
    dialogs.dialog(QStringLiteral("frmAddNewClientWizard"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Yeni Müşteri Ekleme Sihirbazı"));
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardWelcomePageClients"));
        press(d, "ButtonNext");
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageClients"));
        EXPECT_EQ(clients().state(), DatasetState::Browse);
        typeClient(d, QStringLiteral("MODA"));
        // The first typing into an empty table opens an insert. Where a row exists, the same
        // typing opens an edit, as the next test shows.
        EXPECT_EQ(clients().state(), DatasetState::Insert);
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("DBEditCLIENT_ID"))->isEnabled());
        press(d, "ButtonNext");
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageAddContactsForTheClient"));
        // The state returns to Browse after a cancel too; the stored count checked after the
        // dialog proves that this was a post.
        EXPECT_EQ(clients().state(), DatasetState::Browse);
        press(d, "ButtonNext");
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardWelcomePageSonClients"));
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("ButtonFinish"))->isVisible());
        press(d, "ButtonFinish");
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_AddNewClient"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(storedCount(QStringLiteral("TBL_CLIENTS")), 1);
    // The dataset still stands on the new client, so its key leads to the stored row, whose name
    // typeClient built from "MODA".
    const qint64 id = clients().value(QStringLiteral("CLIENT_ID")).toLongLong();
    EXPECT_EQ(storedValue(QStringLiteral("TBL_CLIENTS"), QStringLiteral("CLI_NAME"), QStringLiteral("CLIENT_ID"), id)
                  .toString(),
              QStringLiteral("MODA Çeviri Ltd."));
}

// Back posts nothing; a change made after moving back is posted as an edit on the next Next.
// A required field left empty keeps the wizard on the page.
TEST_F(ClientWizardsTest, MovingBackPostsNothingAndAFailedPostKeepsThePage)
{
    open();
    dialogs.dialog(QStringLiteral("frmAddNewClientWizard"), [&](QDialog& d) {
        auto* wizard = d.findChild<Wizard*>();
        press(d, "ButtonNext");
        type(d, "DBEditCLI_SH_NM", QStringLiteral("EKSİK"));
        // Called directly and not through the button, so that the exception comes straight back to
        // this line instead of passing through a click.
        EXPECT_ANY_THROW(wizard->next());  // the other required details are missing
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageClients"));
        // The failed post leaves the insert pending with its typed values. That is why the lines
        // below fill in the five missing fields and not the short name.
        EXPECT_EQ(clients().state(), DatasetState::Insert);
        EXPECT_EQ(storedCount(QStringLiteral("TBL_CLIENTS")), 0);

        type(d, "DBEditCLI_NAME", QStringLiteral("Eksik Ltd."));
        type(d, "DBEditCLI_ADDR", QStringLiteral("Adres"));
        type(d, "DBEditCLI_TAX_OFF", QStringLiteral("Üsküdar"));
        type(d, "DBEditCLI_TAX_ID", QStringLiteral("1"));
        type(d, "DBEditCLI_PHONE_1", QStringLiteral("0216"));
        press(d, "ButtonNext");
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageAddContactsForTheClient"));
        press(d, "ButtonBack");
        // Going back opens neither an insert nor an edit; the client posted a moment ago is simply
        // shown again.
        EXPECT_EQ(clients().state(), DatasetState::Browse);
        // The stored address is "Adres 2" in the end and not "AdresAdres 2", so type replaces what
        // the field held.
        type(d, "DBEditCLI_ADDR", QStringLiteral("Adres 2"));
        EXPECT_EQ(clients().state(), DatasetState::Edit);
        press(d, "ButtonNext");
        EXPECT_EQ(clients().state(), DatasetState::Browse);
        return cancel(d);
    });
    // Both messages come from the cancel at the end of the handler, so they stand after the dialog
    // in the script.
    dialogs.message(QStringLiteral("Dikkat"), clientCancelled).message(QStringLiteral("Dikkat"), contactCancelled);
    window.executeAction(QStringLiteral("AC_AddNewClient"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(storedCount(QStringLiteral("TBL_CLIENTS")), 1) << "Cancel keeps what was posted on the way";
    const qint64 id = clients().value(QStringLiteral("CLIENT_ID")).toLongLong();
    EXPECT_EQ(storedValue(QStringLiteral("TBL_CLIENTS"), QStringLiteral("CLI_ADDR"), QStringLiteral("CLIENT_ID"), id)
                  .toString(),
              QStringLiteral("Adres 2"));
}

// On the contacts page the add button opens the contact wizard for the client just posted; the
// delete button removes the selected contact after a Yes.
TEST_F(ClientWizardsTest, ContactsAreAddedAndDeletedFromTheClientsContactsPage)
{
    open();
    const QString addQuestion = QStringLiteral(
        "Eklenen müşteri için temas kişisi ekleyeyim mi?\r\n(Şu anda yapmak zorunlu değildir.\r\nDaha sonra Temas "
        "Kişisi Ekleme Sihirbazını seçerek temas kişisi\r\nekleyebilirsiniz.)");
    const QString deleteQuestion = QStringLiteral(
        "Aşağıdaki tabloda seçili olan temas kişisini silmek istiyor musunuz?\r\n\r\nBu işlem geri alınamaz!");
    dialogs.dialog(QStringLiteral("frmAddNewClientWizard"), [&](QDialog& d) {
        press(d, "ButtonNext");
        typeClient(d, QStringLiteral("KİŞİLİ"));
        press(d, "ButtonNext");
        // Scripted just before the press that needs them: the question comes first, and the Yes
        // then opens the contact wizard.
        dialogs.message(QStringLiteral("Dikkat"), addQuestion, MessageAnswer::Yes)
            .dialog(QStringLiteral("frmAddContactForTheClientWizard"), [&](QDialog& c) {
                // The contact row is already being inserted when its wizard opens, whereas the
                // client wizard waits for the first typing.
                EXPECT_EQ(contacts().state(), DatasetState::Insert);
                press(c, "ButtonNext");
                type(c, "DBEditCLI_CNT_PRSN_NM", QStringLiteral("Şule"));
                press(c, "ButtonNext");
                press(c, "ButtonFinish");
                return c.result();
            });
        press(d, "btnAddContact");
        auto* grid = d.findChild<orvi::controls::DBGrid*>(QStringLiteral("DBGridContacts"));
        EXPECT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(contacts().value(QStringLiteral("CLI_CNT_PRSN_NM")).toString(), QStringLiteral("Şule"));
        // The contact wizard has a field of the same name that can be typed into. This one, looked
        // up under the client wizard, just shows the selected contact.
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("DBEditCLI_CNT_PRSN_NM"))->isEnabled());
        EXPECT_EQ(storedCount(QStringLiteral("TBL_CLIENT_CONTACTS")), 1);

        // The No comes first to show that the press alone deletes nothing: the count stays at 1
        // until the Yes below.
        dialogs.message(QStringLiteral("Dikkat"), deleteQuestion, MessageAnswer::No);
        press(d, "btnDeleteContact");
        EXPECT_EQ(storedCount(QStringLiteral("TBL_CLIENT_CONTACTS")), 1);
        dialogs.message(QStringLiteral("Dikkat"), deleteQuestion, MessageAnswer::Yes);
        press(d, "btnDeleteContact");
        EXPECT_EQ(storedCount(QStringLiteral("TBL_CLIENT_CONTACTS")), 0);
        EXPECT_EQ(grid->model()->rowCount(), 0);
        press(d, "ButtonNext");
        press(d, "ButtonFinish");
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_AddNewClient"));
    EXPECT_TRUE(dialogs.finished());
}

// Without any client the contact action first opens the new-client wizard; cancelled, the
// contact wizard never shows.
TEST_F(ClientWizardsTest, NoContactWizardWithoutAClient)
{
    open();
    // The chain follows the order on screen: the warning, the client wizard it leads to, then the
    // two messages of cancelling that wizard.
    dialogs.message(QStringLiteral("Dikkat"), noClients)
        .dialog(QStringLiteral("frmAddNewClientWizard"), [&](QDialog& d) { return cancel(d); })
        .message(QStringLiteral("Dikkat"), clientCancelled)
        .message(QStringLiteral("Dikkat"), contactCancelled);
    window.executeAction(QStringLiteral("AC_AddContactForTheClient"));
    EXPECT_TRUE(dialogs.finished());
    // The log records a dialog as the word "dialog" followed by its object name.
    EXPECT_FALSE(dialogs.log().contains(QStringLiteral("dialog frmAddContactForTheClientWizard")));
}

// The contact wizard's Finish posts the contact for the current client; a required name left
// empty keeps it open, Cancel drops the row with its message.
TEST_F(ClientWizardsTest, ContactWizardPostsOnFinishAndDropsOnCancel)
{
    seedOffice();
    open();
    // Makes client 2 the current one. The contact wizard has no step here that picks a client, so
    // the foreign key read back below must be this 2.
    ASSERT_TRUE(clients().locate(QStringLiteral("CLIENT_ID"), 2));
    dialogs.dialog(QStringLiteral("frmAddContactForTheClientWizard"), [&](QDialog& d) {
        auto* wizard = d.findChild<Wizard*>();
        press(d, "ButtonNext");
        // Leaves the data page with no name typed. Unlike the client page this one posts nothing
        // on Next, so the missing name first shows on Finish.
        press(d, "ButtonNext");
        EXPECT_ANY_THROW(wizard->finish());  // no name yet
        EXPECT_TRUE(d.isVisible());
        // The pending row outlives the failed Finish, so typing the name into it is enough for the
        // second attempt.
        press(d, "ButtonBack");
        type(d, "DBEditCLI_CNT_PRSN_NM", QStringLiteral("İlker"));
        press(d, "ButtonNext");
        press(d, "ButtonFinish");
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_AddContactForTheClient"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(contacts().state(), DatasetState::Browse);
    const qint64 id = contacts().value(QStringLiteral("CLIENT_CONTACT_ID")).toLongLong();
    EXPECT_EQ(storedValue(QStringLiteral("TBL_CLIENT_CONTACTS"), QStringLiteral("CLI_CNT_CLI_FR_ID"),
                          QStringLiteral("CLIENT_CONTACT_ID"), id)
                  .toLongLong(),
              2);

    // The count is compared with its value before the cancelled attempt, as the seeded data and
    // the contact just added make a fixed number fragile.
    const qint64 before = storedCount(QStringLiteral("TBL_CLIENT_CONTACTS"));
    dialogs.dialog(QStringLiteral("frmAddContactForTheClientWizard"), [&](QDialog& d) {
        press(d, "ButtonNext");
        type(d, "DBEditCLI_CNT_PRSN_NM", QStringLiteral("Vazgeçilen"));
        return cancel(d);
    });
    dialogs.message(QStringLiteral("Dikkat"), contactCancelled);
    window.executeAction(QStringLiteral("AC_AddContactForTheClient"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(contacts().state(), DatasetState::Browse);
    EXPECT_EQ(storedCount(QStringLiteral("TBL_CLIENT_CONTACTS")), before);
}

// With no client agreement, clicking the client's agreement lookup opens the agreement wizard at
// once; a client agreement saved there is listed, a translator agreement is not.
TEST_F(ClientWizardsTest, AnEmptyAgreementListOpensTheAgreementWizard)
{
    open();
    // Builds a handler for the agreement wizard. The name and the flag are copied into it because
    // the handler runs after this call has returned and its parameters are gone.
    auto addAgreement = [&](const QString& name, bool forTranslators) {
        return [&, name, forTranslators](QDialog& a) {
            EXPECT_EQ(a.windowTitle(), QStringLiteral("Yeni Sözleşme Ekleme Sihirbazı"));
            press(a, "ButtonNext");
            type(a, "DBEditAGREEMENT_SH_NM", name);
            if (forTranslators)
                QTest::mouseClick(a.findChild<QWidget*>(QStringLiteral("DBCheckBoxAGREEMENT_FOR_TRANSLATOR")),
                                  Qt::LeftButton, {}, QPoint(5, 5));
            press(a, "ButtonNext");
            press(a, "ButtonFinish");
            return a.result();
        };
    };
    dialogs.dialog(QStringLiteral("frmAddNewClientWizard"), [&](QDialog& d) {
        press(d, "ButtonNext");
        auto* lookup = d.findChild<orvi::controls::DBLookupComboBox*>(QStringLiteral("DBLkpCmbBxCLI_AGREE_ID_FR"));
        dialogs.dialog(QStringLiteral("frmAddNewAgreementWizard"), addAgreement(QStringLiteral("Çevirmen"), true));
        // With -1 no entry is chosen: the click on the empty list is what matters, and it opens
        // the agreement wizard scripted above.
        choose(d, "DBLkpCmbBxCLI_AGREE_ID_FR", -1);
        EXPECT_EQ(lookup->count(), 0) << "a translator agreement is not a client's";
        // The list is still empty after the translator agreement, so the same click opens the
        // wizard a second time.
        dialogs.dialog(QStringLiteral("frmAddNewAgreementWizard"), addAgreement(QStringLiteral("Müşteri"), false));
        choose(d, "DBLkpCmbBxCLI_AGREE_ID_FR", -1);
        EXPECT_EQ(lookup->count(), 1);
        EXPECT_EQ(lookup->itemText(0), QStringLiteral("Müşteri"));
        // Scripted here and not before executeAction, so that the messages follow the two
        // agreement wizards in the script as they do on screen.
        dialogs.message(QStringLiteral("Dikkat"), clientCancelled).message(QStringLiteral("Dikkat"), contactCancelled);
        return cancel(d);
    });
    window.executeAction(QStringLiteral("AC_AddNewClient"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    // Cancelling the client wizard does not take back the agreements: "Çevirmen" and "Müşteri"
    // both stay stored.
    EXPECT_EQ(storedCount(QStringLiteral("TBL_AGREEMENT")), 2);
}

// The agreement wizard closes on Finish also when its post fails; Cancel drops the row.
TEST_F(ClientWizardsTest, AgreementWizardClosesEvenWhenItsPostFails)
{
    open();
    dialogs.dialog(QStringLiteral("frmAddNewAgreementWizard"), [&](QDialog& d) {
        auto* wizard = d.findChild<Wizard*>();
        press(d, "ButtonNext");
        // The text is filled in but the short name is not, which makes the post on Finish fail.
        type(d, "DBMemoAGREEMENT_TEXT", QStringLiteral("Metin, adı yok"));
        press(d, "ButtonNext");
        EXPECT_ANY_THROW(wizard->finish());
        EXPECT_FALSE(d.isVisible());
        // The result is Accepted although nothing was stored; the failure shows in the exception,
        // the dataset's state and the stored count.
        EXPECT_EQ(d.result(), QDialog::Accepted);
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_AddNewAgreement"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(storedCount(QStringLiteral("TBL_AGREEMENT")), 0);
    auto& agreements = dm.dataset(u"IBDataSetAgreements");
    EXPECT_EQ(agreements.state(), DatasetState::Insert) << "the unposted row stays on the card";
    // Clears the leftover row, so that the Browse state checked at the end is the work of the
    // second dialog's Cancel.
    agreements.cancel();

    dialogs.dialog(QStringLiteral("frmAddNewAgreementWizard"), [&](QDialog& d) { return cancel(d); })
        .message(QStringLiteral("Dikkat"), QStringLiteral("Yeni sözleşme ekleme iptal edildi!"));
    window.executeAction(QStringLiteral("AC_AddNewAgreement"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(dm.dataset(u"IBDataSetAgreements").state(), DatasetState::Browse);
}

// The tender wizard: an empty client list warns and opens the new-client wizard; Finish posts the
// tender with the chosen client and the bid date the insert filled in.
TEST_F(ClientWizardsTest, TenderWizardWarnsWithoutClientsAndPostsOnFinish)
{
    open();
    dialogs.dialog(QStringLiteral("frmAddNewContractWizard"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("İhale Ekleme Sihirbazı"));
        press(d, "ButtonNext");
        // Scripted when the tender wizard is already on its data page, because the click on the
        // empty client lookup below brings up the warning and then the client wizard.
        dialogs.message(QStringLiteral("Dikkat"), noClients)
            .dialog(QStringLiteral("frmAddNewClientWizard"), [&](QDialog& c) {
                press(c, "ButtonNext");
                typeClient(c, QStringLiteral("İHALECİ"));
                press(c, "ButtonNext");
                // The Next before this one posts the client and shows the contacts page; this one
                // passes that page without adding a contact.
                press(c, "ButtonNext");
                press(c, "ButtonFinish");
                return c.result();
            });
        choose(d, "DBLkpCmbBxCONT_CLI_ID_FR", -1);
        type(d, "DBEditCONT_SH_NAME", QStringLiteral("İHALE-1"));
        type(d, "DBEditCONT_PRICE_QUO", QStringLiteral("2500"));
        // The lookup now lists the client just posted, so the same field is used again with index
        // 0 to pick it.
        choose(d, "DBLkpCmbBxCONT_CLI_ID_FR", 0);
        press(d, "ButtonNext");
        press(d, "ButtonFinish");
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_AddNewContract"));
    EXPECT_TRUE(dialogs.finished());
    auto& contracts = dm.dataset(u"IBDataSetContracts");
    EXPECT_EQ(contracts.state(), DatasetState::Browse);
    const qint64 id = contracts.value(QStringLiteral("CONTRACT_ID")).toLongLong();
    // The inner wizard left the clients dataset on the new client, so its key must equal the
    // foreign key stored with the tender.
    EXPECT_EQ(storedValue(QStringLiteral("TBL_CONTRACTS"), QStringLiteral("CONT_CLI_ID_FR"), QStringLiteral("CONTRACT_ID"), id)
                  .toLongLong(),
              clients().value(QStringLiteral("CLIENT_ID")).toLongLong());
    EXPECT_FALSE(storedValue(QStringLiteral("TBL_CONTRACTS"), QStringLiteral("CONT_BID_DATE"), QStringLiteral("CONTRACT_ID"), id)
                     .isNull());
}

} // namespace

// What a person types and how the program answers it, on the cards and in the wizards: text the
// database cannot hold is refused with the text kept, an impossible date says why, Esc in a
// nested wizard drops its pending row, the check boxes follow an assistive technology's toggle,
// and the main tabs all stand in view.
#include "admin/administration_tab.h"
#include "data/dataset_errors.h"
#include "controls/db_check_box.h"
#include "controls/db_navigator.h"
#include "controls/wizard.h"
#include "data/dataset.h"
#include "tests/wizards/wizard_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest/QTest>

namespace {

using orvi::MessageAnswer;
using orvi::controls::DBNavigator;
using orvi::controls::Wizard;
using orvi::data::DatasetState;
using orvi::test::WizardFixture;

class TypedInputTest : public WizardFixture {
protected:
    orvi::data::Dataset& clients() { return dm.dataset(u"IBDataSetClients"); }
    orvi::data::Dataset& contacts() { return dm.dataset(u"IBDataSetClient_PersonSlave"); }

    static void typeClient(QDialog& d, const QString& shortName)
    {
        type(d, "DBEditCLI_SH_NM", shortName);
        type(d, "DBEditCLI_NAME", QStringLiteral("Moda Çeviri Ltd."));
        type(d, "DBEditCLI_ADDR", QStringLiteral("Moda Cad. 5"));
        type(d, "DBEditCLI_TAX_OFF", QStringLiteral("Kadıköy"));
        type(d, "DBEditCLI_TAX_ID", QStringLiteral("4455"));
        type(d, "DBEditCLI_PHONE_1", QStringLiteral("02165550000"));
    }
};

// A short name with Chinese letters and an emoji is refused on the card: the Turkish message
// names the field and the characters, the edit and the row keep what was typed, nothing is stored.
TEST_F(TypedInputTest, TextTheDatabaseCannotHoldIsRefusedOnACardAndKept)
{
    seedOffice();
    open();
    window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsClients"));
    ASSERT_TRUE(clients().locate(QStringLiteral("CLIENT_ID"), 1));
    const QString typed = QStringLiteral("中文名 😀");
    auto* shortName = widget<QLineEdit>(QStringLiteral("DBEditCLI_SH_NM"));
    shortName->setFocus(Qt::TabFocusReason);
    shortName->selectAll();
    typeText(shortName, typed);
    try {
        window.navigator()->press(DBNavigator::Button::Post);
        ADD_FAILURE() << "the post went through";
    } catch (const orvi::data::UnstorableText& refused) {
        EXPECT_EQ(refused.message(),
                  QStringLiteral("'Müşterinin Kısa Adı' alanındaki şu karakterler veritabanına kaydedilemez: 中 文 名 😀\r\n"
                                 "Lütfen bu karakterleri çıkarınız ya da değiştiriniz!..."));
    }
    EXPECT_EQ(clients().state(), DatasetState::Edit);
    EXPECT_EQ(clients().value(QStringLiteral("CLI_SH_NM")).toString(), typed);
    EXPECT_EQ(shortName->text(), typed);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_CLIENTS"), QStringLiteral("CLI_SH_NM"), QStringLiteral("CLIENT_ID"), 1)
                  .toString(),
              QStringLiteral("ALFA"));

    // Corrected, the same row posts.
    shortName->setFocus(Qt::TabFocusReason);
    shortName->selectAll();
    typeText(shortName, QStringLiteral("ÇİN"));
    window.navigator()->press(DBNavigator::Button::Post);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_CLIENTS"), QStringLiteral("CLI_SH_NM"), QStringLiteral("CLIENT_ID"), 1)
                  .toString(),
              QStringLiteral("ÇİN"));
}

// The same in a wizard: notes with letters outside Windows-1254 keep the wizard on its page with
// the notes as typed, and no client is stored until they are corrected.
TEST_F(TypedInputTest, TextTheDatabaseCannotHoldKeepsTheWizardOnItsPage)
{
    open();
    const QString notes = QStringLiteral("Çince ad: 中文 emoji: 😀 sonu");
    dialogs.dialog(QStringLiteral("frmAddNewClientWizard"), [&](QDialog& d) {
        auto* wizard = d.findChild<Wizard*>();
        press(d, "ButtonNext");
        typeClient(d, QStringLiteral("MODA"));
        type(d, "DBMemoCLI_NOTES", notes);
        EXPECT_THROW(wizard->next(), orvi::data::UnstorableText);
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageClients"));
        EXPECT_EQ(clients().state(), DatasetState::Insert);
        EXPECT_EQ(d.findChild<QPlainTextEdit*>(QStringLiteral("DBMemoCLI_NOTES"))->toPlainText(), notes);
        EXPECT_EQ(storedCount(QStringLiteral("TBL_CLIENTS")), 0);

        type(d, "DBMemoCLI_NOTES", QStringLiteral("Çince ad: (yazılamadı) sonu"));
        press(d, "ButtonNext");
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageAddContactsForTheClient"));
        press(d, "ButtonNext");
        press(d, "ButtonFinish");
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_AddNewClient"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_CLIENTS where CLI_NOTES = 'Çince ad: (yazılamadı) sonu'")),
              1);
}

// 31/02/2024 is refused with a Turkish note beside the field saying why; the typed text stays and
// the wizard stays on its page.
TEST_F(TypedInputTest, AnImpossibleDateSaysWhyAndKeepsTheText)
{
    open();
    dialogs.dialog(QStringLiteral("frmAddNewClientWizard"), [&](QDialog& d) {
        auto* wizard = d.findChild<Wizard*>();
        press(d, "ButtonNext");
        typeClient(d, QStringLiteral("TARİH"));
        auto* date = d.findChild<QLineEdit*>(QStringLiteral("DBEditCLI_DOB_OR_ESTB"));
        // Leaving the field is refused: the focus comes back to it and the note appears there.
        type(d, "DBEditCLI_DOB_OR_ESTB", QStringLiteral("31022024"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && date->hasFocus(); }, 2000));
        EXPECT_EQ(QToolTip::text(), QStringLiteral("\"31/02/2024\" geçerli bir tarih değil.\r\n"
                                                   "Lütfen var olan bir tarihi gün/ay/yıl olarak giriniz. "
                                                   "Değişikliği geri almak için Esc tuşuna basınız."));
        EXPECT_EQ(date->displayText(), QStringLiteral("31/02/2024"));
        EXPECT_ANY_THROW(wizard->next());
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageClients"));
        return cancel(d);
    });
    dialogs.message(QStringLiteral("Dikkat"), QStringLiteral("Yeni müşteri ekleme iptal edildi!"))
        .message(QStringLiteral("Dikkat"), QStringLiteral("Temas kişisi ekleme iptal edildi!"));
    window.executeAction(QStringLiteral("AC_AddNewClient"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(storedCount(QStringLiteral("TBL_CLIENTS")), 0);
}

// Esc in the contact wizard opened from the new-client wizard is its Cancel: the half-made
// contact is dropped (with the cancellation message), not left pending behind the client wizard.
TEST_F(TypedInputTest, EscInANestedWizardDropsItsPendingRow)
{
    open();
    dialogs.dialog(QStringLiteral("frmAddNewClientWizard"), [&](QDialog& d) {
        press(d, "ButtonNext");
        typeClient(d, QStringLiteral("ESC"));
        press(d, "ButtonNext");
        dialogs.message(QStringLiteral("Dikkat"), QStringLiteral(
                            "Eklenen müşteri için temas kişisi ekleyeyim mi?\r\n(Şu anda yapmak zorunlu değildir.\r\n"
                            "Daha sonra Temas Kişisi Ekleme Sihirbazını seçerek temas kişisi\r\nekleyebilirsiniz.)"),
                        MessageAnswer::Yes)
            .dialog(QStringLiteral("frmAddContactForTheClientWizard"), [&](QDialog& c) {
                press(c, "ButtonNext");
                type(c, "DBEditCLI_CNT_PRSN_NM", QStringLiteral("Yarım"));
                EXPECT_EQ(contacts().state(), DatasetState::Insert);
                QTest::keyClick(c.focusWidget() ? c.focusWidget() : &c, Qt::Key_Escape);
                QCoreApplication::processEvents();
                EXPECT_FALSE(c.isVisible());
                return c.result();
            })
            .message(QStringLiteral("Dikkat"), QStringLiteral("Temas kişisi ekleme iptal edildi!"));
        press(d, "btnAddContact");
        EXPECT_EQ(contacts().state(), DatasetState::Browse);
        EXPECT_TRUE(contacts().isEmpty());
        press(d, "ButtonNext");
        press(d, "ButtonFinish");
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_AddNewClient"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(storedCount(QStringLiteral("TBL_CLIENT_CONTACTS")), 0);
}

// An assistive technology ticks "Yeminli mi?" through the accessibility toggle action, without a
// click: the translator is stored sworn, as it shows.
TEST_F(TypedInputTest, TheAccessibilityToggleTicksADataAwareCheckBox)
{
    seedOffice();
    open();
    window.showPage(QStringLiteral("TabSheetMainTranslators"), QStringLiteral("TabSheetTranslatorTranslator"));
    ASSERT_TRUE(dm.dataset(u"IBDataSetTranslators").locate(QStringLiteral("TRANSLATOR_ID"), 7));
    auto* sworn = widget<orvi::controls::DBCheckBox>(QStringLiteral("DBCheckBoxTRNSLTR_CERTIFIED"));
    ASSERT_FALSE(sworn->isChecked());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(sworn);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(sworn->isChecked());
    window.navigator()->press(DBNavigator::Button::Post);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_TRANSLATORS"), QStringLiteral("TRNSLTR_CERTIFIED"),
                          QStringLiteral("TRANSLATOR_ID"), 7)
                  .toInt(),
              1);
}

// At the window's first size and larger, all ten main tabs (the administration tab shown, as in
// administrator mode) stand in view without scroll arrows.
TEST_F(TypedInputTest, AllMainTabsStandInViewAtTheDefaultSizeAndLarger)
{
    open();
    orvi::admin::showAdministrationTab(&window, true);
    auto* tabs = widget<QTabWidget>(QStringLiteral("JvPageControlMain"));
    QTabBar* bar = tabs->tabBar();
    for (const QSize size : {QSize(940, 680), QSize(1280, 900)}) {
        SCOPED_TRACE(size.height());
        window.resize(size);
        QCoreApplication::processEvents();
        ASSERT_EQ(bar->count(), 10);
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
        for (QToolButton* arrow : bar->findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible());
    }
}

} // namespace

// The translator wizard with its notaries and language pairs, and the one-page wizards of the
// reference data: notary, language pair, page standard.
#include "controls/db_grid.h"
#include "controls/wizard.h"
#include "data/dataset.h"
#include "tests/wizards/wizard_fixture.h"

#include <QApplication>

namespace {

using orvi::MessageAnswer;
using orvi::controls::Wizard;
using orvi::data::DatasetState;
using orvi::test::WizardFixture;

// Checks the wizards that add translators and reference data, from the window action down to the
// stored rows. The three reference wizards share one table-driven test that takes each through
// Finish, Cancel and a failed Finish; the other tests follow a translator through his notaries and
// language pairs, and a notary lookup with nothing to offer. As the handlers run inside
// executeAction or a button press, every dialog and message is scripted before the step that
// raises it.
class TranslatorWizardsTest : public WizardFixture {
protected:
};

// One case of the table-driven test: which action to run, which dialog it opens, what to type
// there and what to expect afterwards. The texts are UTF-8 literals, so those with Turkish letters
// are converted with fromUtf8, while the plain ASCII names go through fromLatin1.
struct ReferenceWizard {
    const char* action;
    const char* dialog;
    // Must not be empty: the Cancel round types into the first entry alone.
    std::vector<std::pair<const char*, const char*>> fields;  // typed on the data page
    const char* notes;   // a memo: typed alone, the row is changed but lacks its required fields
    const char* table;
    // The message expected on Cancel, both after an ordinary edit and after a failed Finish that
    // leaves the dialog open.
    const char* cancelled;
    // When true, the failed Finish has already closed the dialog, so no Cancel follows and no
    // message is expected.
    bool closesWhenFinishFails;
};

// Each reference wizard stores its row on Finish, drops it with its message on Cancel, and on a
// failed Finish (nothing typed) stays open or closes as that wizard does.
TEST_F(TranslatorWizardsTest, ReferenceWizardsStoreOnFinishAndDropOnCancel)
{
    const ReferenceWizard cases[] = {
        {"AC_AddNewPageStandard", "frmAddNewPageStandardWizard", {{"DBEditPG_STD_NAME", "1000 vuruş"}}, "DBMemoPG_STD_NOTES", "TBL_PG_STD",
         "Yeni sayfa standardı ekleme iptal edildi!", false},
        {"AC_AddNewLanguage", "frmAddNewLanguage", {{"DBEditLNG_PR_NAME", "Almanca-Türkçe"}}, "DBMemoLNG_PR_NOTES", "TBL_LANGUAGE_PAIRS",
         "Yeni dil çifti ekleme iptal edildi!", true},
        {"AC_AddNewNotary",
         "frmAddNewNotary",
         {{"DBEditNTRY_NM", "Kadıköy 3. Noteri"},
          {"DBEditNTRY_ADDR", "Söğütlüçeşme"},
          {"DBEditNTRY_PHONE_1", "1"},
          {"DBEditNTRY_PHONE_2", "2"},
          {"DBEditNTRY_FAX", "3"}},
         "DBMemoNTRY_NOTES",
         "TBL_NOTARIES", "Yeni noter ekleme iptal edildi!", false},
    };
    // Nothing is seeded, so each case meets an empty table in its first round and one stored row
    // in the next two.
    open();
    for (const ReferenceWizard& c : cases) {
        SCOPED_TRACE(c.action);
        const QString table = QString::fromLatin1(c.table);
        // Taken once per case. Only the first of the three rounds may store a row, so with 0 at
        // the start the count is 1 after every round.
        const qint64 before = storedCount(table);
        dialogs.dialog(QString::fromLatin1(c.dialog), [&](QDialog& d) {
            press(d, "ButtonNext");
            for (const auto& [field, text] : c.fields)
                type(d, field, QString::fromUtf8(text));
            press(d, "ButtonNext");
            press(d, "ButtonFinish");
            return d.result();
        });
        window.executeAction(QString::fromLatin1(c.action));
        EXPECT_TRUE(dialogs.finished());
        EXPECT_EQ(storedCount(table), before + 1);

        // The dataset now holds rows: the action starts the insert, Cancel drops it.
        dialogs.dialog(QString::fromLatin1(c.dialog), [&](QDialog& d) {
            press(d, "ButtonNext");
            // One changed field is enough to give Cancel something to drop.
            type(d, c.fields.front().first, QStringLiteral("vazgeç"));
            dialogs.message(QStringLiteral("Dikkat"), QString::fromUtf8(c.cancelled));
            return cancel(d);
        });
        window.executeAction(QString::fromLatin1(c.action));
        EXPECT_TRUE(dialogs.finished());
        EXPECT_EQ(storedCount(table), before + 1);

        // A row the required fields are missing from.
        dialogs.dialog(QString::fromLatin1(c.dialog), [&](QDialog& d) {
            // Finish is called on the wizard directly, not through its button, so that the
            // exception reaches the assertion without passing through Qt's event handling.
            auto* wizard = d.findChild<Wizard*>();
            press(d, "ButtonNext");
            type(d, c.notes, QStringLiteral("yalnız not"));
            // Next lets the incomplete row through; the missing required fields only come to light
            // when Finish is called.
            press(d, "ButtonNext");
            EXPECT_ANY_THROW(wizard->finish());
            EXPECT_EQ(d.isVisible(), !c.closesWhenFinishFails);
            // A dialog that stayed open still has to be closed, and its Cancel announces itself.
            // The language pair wizard is already gone and just returns its result.
            if (d.isVisible()) {
                dialogs.message(QStringLiteral("Dikkat"), QString::fromUtf8(c.cancelled));
                return cancel(d);
            }
            return d.result();
        });
        window.executeAction(QString::fromLatin1(c.action));
        EXPECT_TRUE(dialogs.finished());
        EXPECT_EQ(storedCount(table), before + 1);
        // A failed Finish that closes the dialog can leave its insert pending. Ending it here
        // gives the next case datasets in Browse.
        for (const char* name : {"IBDataSetPageStandards", "IBDataSetLanguagePairs", "IBDataSetNotaries"})
            if (dm.dataset(QString::fromLatin1(name)).state() != DatasetState::Browse)
                dm.dataset(QString::fromLatin1(name)).cancel();
    }
}

// The translator is posted on the way to his notaries; notaries and language pairs are added
// through their wizards for him and deleted from him; Cancel at the end keeps all of it.
TEST_F(TranslatorWizardsTest, NewTranslatorWithNotariesAndLanguagePairs)
{
    // With a notary present, the lookup offers a row and the question about an empty list does not
    // come up. The language pair and page standard below serve the lookups of the later wizard in
    // the same way.
    sql(QStringLiteral("insert into TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
                       "values (1, 'Beyoğlu Noteri', 'Adres', '1', '2', '3')"));
    sql(QStringLiteral("insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) values (1, 'EN-TR')"));
    sql(QStringLiteral("insert into TBL_PG_STD (PG_STD_ID, PG_STD_NAME) values (1, 'A4')"));
    open();
    auto& translators = dm.dataset(u"IBDataSetTranslators");
    auto& notaries = dm.dataset(u"IBDataSetTranslatorsNotariesIntermediate");
    dialogs.dialog(QStringLiteral("frmAddNewTranslator"), [&](QDialog& d) {
        press(d, "ButtonNext");
        type(d, "DBEditTRNSLTR_NM", QStringLiteral("Gülşen Yıldız"));
        // This Next posts the translator, so the dataset is in Browse and his key exists before
        // any detail row refers to it.
        press(d, "ButtonNext");
        EXPECT_EQ(currentPage(d), QStringLiteral("JvWizardInteriorPageTranslatorsNotaries"));
        EXPECT_EQ(translators.state(), DatasetState::Browse);
        const qint64 translator = translators.value(QStringLiteral("TRANSLATOR_ID")).toLongLong();
        EXPECT_GT(translator, 0);

        dialogs.dialog(QStringLiteral("frmAddNotaryToTranslator"), [&](QDialog& n) {
            // Checked before any input, so the insert was started by the action and not by an
            // edit, unlike an order begun on an empty table.
            EXPECT_EQ(notaries.state(), DatasetState::Insert) << "the notary action always inserts";
            press(n, "ButtonNext");
            choose(n, "DBLkpCmbBxTRA_NOT_NOT_ID_FR", 0);
            press(n, "ButtonNext");
            press(n, "ButtonFinish");
            return n.result();
        });
        press(d, "btnAddNotary");
        EXPECT_EQ(storedCount(QStringLiteral("TBL_TRA_NOT")), 1);
        // The link row must carry the key of the translator just posted, although the inner wizard
        // was never told whom to choose.
        EXPECT_EQ(notaries.value(QStringLiteral("TRA_NOT_TRA_ID_FR")).toLongLong(), translator);
        // The grid is disabled even while it holds a row, yet the delete button beside it still
        // works on the current row.
        EXPECT_FALSE(d.findChild<orvi::controls::DBGrid*>(QStringLiteral("DBGridTranslatorsNotaries"))->isEnabled());
        dialogs.message(QStringLiteral("Dikkat"),
                        QStringLiteral("Aşağıdaki tabloda seçili olan noteri bu tercümandan silmek istiyor musunuz?\r\nBu "
                                       "işlem asıl noteri veritabanından silmez, sadece tercümandan çıkarır!"),
                        MessageAnswer::Yes);
        press(d, "btnDeleteNotary");
        // Only the link between translator and notary is removed, which is also what the
        // confirmation text promises.
        EXPECT_EQ(storedCount(QStringLiteral("TBL_TRA_NOT")), 0);
        EXPECT_EQ(storedCount(QStringLiteral("TBL_NOTARIES")), 1) << "the notary itself stays";

        press(d, "ButtonNext");
        dialogs.dialog(QStringLiteral("frmAddLanguagePairToTheTranslator"), [&](QDialog& l) {
            press(l, "ButtonNext");
            choose(l, "DBLkpCmbBxLANG_PAIR_ID_FORE", 0);
            choose(l, "DBLkpCmbBxTRA_LAN_P_PG_ST_ID_FR", 0);
            // The price is typed with a decimal comma.
            type(l, "DBEditTRA_LAN_P_UN_PRICE", QStringLiteral("7,5"));
            press(l, "ButtonNext");
            press(l, "ButtonFinish");
            return l.result();
        });
        press(d, "btnAddLanguagePair");
        EXPECT_EQ(storedCount(QStringLiteral("TBL_TRA_LAN_PAIRS")), 1);
        // The cancellation message appears even though the translator was posted pages earlier;
        // the counts after the action show that he and his language pair remain.
        dialogs.message(QStringLiteral("Dikkat"), QStringLiteral("Tercüman ekleme iptal edildi!"));
        return cancel(d);
    });
    window.executeAction(QStringLiteral("AC_AddNewTranslator"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(storedCount(QStringLiteral("TBL_TRANSLATORS")), 1);
    EXPECT_EQ(storedCount(QStringLiteral("TBL_TRA_LAN_PAIRS")), 1);
}

// With no notary at all, the notary lookup of the notary-for-a-translator wizard asks first; No
// leaves it empty, and Cancel leaves no row.
TEST_F(TranslatorWizardsTest, AnEmptyNotaryListAsksBeforeOpeningTheNotaryWizard)
{
    // A translator for the notary to be attached to, and deliberately no notary, so that the
    // lookup is empty.
    sql(QStringLiteral("insert into TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM) values (1, 'Tek')"));
    open();
    dialogs.dialog(QStringLiteral("frmAddNotaryToTranslator"), [&](QDialog& d) {
        press(d, "ButtonNext");
        // Scripted after Next and before the lookup is touched, because it is the lookup that
        // raises the question, not the opening of the wizard.
        dialogs.message(QStringLiteral("Dikkat"),
                        QStringLiteral("Henüz noter yok.\r\nGerekiyorsa ve istiyorsanız noter girmek ister misiniz?"),
                        MessageAnswer::No);
        // Index -1 chooses nothing. After the No there is still no notary to pick, and no notary
        // dialog is scripted.
        choose(d, "DBLkpCmbBxTRA_NOT_NOT_ID_FR", -1);
        dialogs.message(QStringLiteral("Dikkat"), QStringLiteral("Tercümana noter ekleme iptal edildi!"));
        return cancel(d);
    });
    // The wizard is started by its own action here, not by the button inside the translator
    // wizard.
    window.executeAction(QStringLiteral("AC_AddNotaryToTheTranslator"));
    EXPECT_TRUE(dialogs.finished());
    // Both halves matter: Browse shows that the pending link row was dropped from the dataset, and
    // the count below that none had reached the database.
    EXPECT_EQ(dm.dataset(u"IBDataSetTranslatorsNotariesIntermediate").state(), DatasetState::Browse);
    EXPECT_EQ(storedCount(QStringLiteral("TBL_TRA_NOT")), 0);
}

} // namespace

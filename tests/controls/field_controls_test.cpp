// The data-aware fields of a card: what the user types reaches the dataset, what the data holds
// reaches the fields without counting as an edit, and bad input is refused without losing it.

#include "tests/controls/contract_card_fixture.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace {

using orvi::controls::DBCheckBox;
using orvi::controls::DBEdit;
using orvi::controls::DBLookupComboBox;
using orvi::controls::DBMemo;
using orvi::data::DatasetState;
using orvi::test::ContractCardTest;
using orvi::test::seededClients;
using orvi::test::seededContracts;

using FieldControlsTest = ContractCardTest;

// Clicks the box itself (a wide check box is not clickable all over).
void clickBox(QCheckBox* box)
{
    // Six pixels from the left edge at half height lands on the indicator, however wide the box is
    // laid out.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Follows one edit all the way: typing puts the dataset into Edit and changes the row's value, the
// new state enables Post, and the click on Post writes the row to the store and returns the
// dataset to Browse.
TEST_F(FieldControlsTest, TypedTextGoesIntoTheDatasetAndThePostStoresIt)
{
    DBEdit* name = edit("DBEditCONT_SH_NAME");
    EXPECT_FALSE(navButton("nbPost")->isEnabled());

    retype(name, QStringLiteral("Şişli Çağrı İhalesi"));

    EXPECT_EQ(contracts().state(), DatasetState::Edit);
    // The value is in the dataset although the field was not left. Number and date fields differ:
    // their text stays pending until the field is left or the row is posted.
    EXPECT_EQ(contracts().value(QStringLiteral("CONT_SH_NAME")), QVariant(QStringLiteral("Şişli Çağrı İhalesi")));
    EXPECT_TRUE(navButton("nbPost")->isEnabled());

    QTest::mouseClick(navButton("nbPost"), Qt::LeftButton);

    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(contracts().state(), DatasetState::Browse);
    EXPECT_EQ(storedValue(10, QStringLiteral("CONT_SH_NAME")), QVariant(QStringLiteral("Şişli Çağrı İhalesi")));
    EXPECT_EQ(name->text(), QStringLiteral("Şişli Çağrı İhalesi"));
}

TEST_F(FieldControlsTest, TextIsCutToTheFieldSize)
{
    DBEdit* name = edit("DBEditCONT_SH_NAME");
    retype(name, QStringLiteral("Yirmi karakterden uzun bir ad"));
    // The field holds 20 characters, and the cut falls inside the word uzun: 5 letters, a space,
    // 11 letters, a space and then 2 more.
    EXPECT_EQ(name->text(), QStringLiteral("Yirmi karakterden uz"));
    EXPECT_EQ(contracts().value(QStringLiteral("CONT_SH_NAME")), QVariant(QStringLiteral("Yirmi karakterden uz")));

    auto* notes = find<DBMemo>("DBMemoCONT_NOTES");
    // Five characters more than the memo field holds, so the dataset must end up with exactly
    // 1000.
    retype(notes, QString(1005, QLatin1Char('x')));
    EXPECT_EQ(contracts().value(QStringLiteral("CONT_NOTES")).toString().size(), 1000);
}

TEST_F(FieldControlsTest, MovingTheDatasetShowsEachRowInEveryFieldWithoutModifyingIt)
{
    const auto& rows = seededContracts();
    // The order starts away from the first row, where the card opens, so each step is a real move.
    // Row 2 comes twice to show that it looks the same when reached from another row.
    for (int i : {2, 0, 1, 2}) {
        const auto& row = rows[size_t(i)];
        SCOPED_TRACE(row.name);
        contracts().setCurrentIndex(i);

        EXPECT_EQ(edit("DBEditCONTRACT_ID")->text(), QString::number(row.id));
        EXPECT_EQ(edit("DBEditCONT_SH_NAME")->text(), QString::fromUtf8(row.name));
        EXPECT_EQ(edit("DBEditCONT_BID_DATE")->displayText(), row.bidDate.toString(QStringLiteral("dd/MM/yyyy")));
        // A row without a bid time shows the empty mask, not an empty text.
        EXPECT_EQ(edit("DBEditCONT_BID_TIME")->displayText(),
                  row.bidTime.isValid() ? row.bidTime.toString(QStringLiteral("HH:mm")) : QStringLiteral("__:__"));
        EXPECT_EQ(edit("DBEditCONT_PRICE_QUO")->text(), QLocale().toString(row.price, 'g', 15));
        // The seeded flag is a variant because it can be null; null and 0 both differ from 1, so
        // both are expected to show an unchecked box.
        EXPECT_EQ(find<QCheckBox>("DBCheckBoxCONT_AWARDED")->isChecked(), row.awarded == QVariant(1));
        EXPECT_EQ(find<QPlainTextEdit>("DBMemoCONT_NOTES")->toPlainText(),
                  row.notes ? QString::fromUtf8(row.notes) : QString());
        // Client ids start at 1, so the client with id n is entry n - 1 of the seeded list.
        EXPECT_EQ(find<DBLookupComboBox>("DBLkpCmbBxContractClientName")->currentText(),
                  QString::fromUtf8(seededClients()[size_t(row.client - 1)].name));

        // Filling a widget changes its content just as typing does. If the controls took that for
        // input, simply moving through the rows would put the dataset into Edit.
        EXPECT_EQ(contracts().state(), DatasetState::Browse);
        EXPECT_FALSE(contracts().isModified());
    }
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FieldControlsTest, CheckBoxStoresOneAndZero)
{
    // A flag in a text field is stored as the text "1" or "0".
    auto* asText = new DBCheckBox(&dm.dataSource(u"DSContracts"), QStringLiteral("CONT_SH_NAME"), QStringLiteral("Metin"));
    // The loop below looks its boxes up by object name, so the added box needs one like those
    // already on the card.
    asText->setObjectName(QStringLiteral("DBCheckBoxText"));
    addToCard(asText);

    struct Case {
        const char* box;
        int row;
        bool checkedBefore;
        QVariant stored;
    };
    const Case cases[] = {
        {"DBCheckBoxCONT_AWARDED", 1, false, QVariant(1)},   // 0 -> 1
        {"DBCheckBoxCONT_AWARDED", 0, true, QVariant(0)},    // 1 -> 0
        {"DBCheckBoxCONT_AWARDED", 2, false, QVariant(1)},   // null -> 1
        {"DBCheckBoxText", 0, false, QVariant(QStringLiteral("1"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        SCOPED_TRACE(c.row);
        // Drops the edit left by the case before, so each case starts from the stored row. Without
        // this the expected state before the click would depend on the order of the cases.
        contracts().cancel();
        contracts().setCurrentIndex(c.row);
        auto* box = find<QCheckBox>(c.box);
        EXPECT_EQ(box->isChecked(), c.checkedBefore);

        clickBox(box);

        EXPECT_EQ(contracts().state(), DatasetState::Edit);
        const QVariant stored = contracts().value(box == asText ? QStringLiteral("CONT_SH_NAME") : QStringLiteral("CONT_AWARDED"));
        // Compared as text, so the integer type the dataset uses for the flag does not matter.
        // That alone would not tell the number 1 from the text 1, which is why the next check
        // compares whether both are strings.
        EXPECT_EQ(stored.toString(), c.stored.toString());
        EXPECT_EQ(stored.metaType() == QMetaType::fromType<QString>(), c.stored.metaType() == QMetaType::fromType<QString>());
        if (box != asText) {
            clickBox(box);   // and back
            // The second click gives the opposite number. For the row that began with null this
            // means 0: clicking twice does not bring the null back.
            EXPECT_EQ(contracts().value(QStringLiteral("CONT_AWARDED")).toInt(), c.stored.toInt() == 1 ? 0 : 1);
        }
    }
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FieldControlsTest, DateAndTimeTypedThroughTheMaskAreStored)
{
    // Contract 10 on the first row already has the bid date 28/02/2021, so typing it there would
    // prove nothing.
    contracts().setCurrentIndex(1);
    DBEdit* date = edit("DBEditCONT_BID_DATE");
    DBEdit* time = edit("DBEditCONT_BID_TIME");

    // Just the digits are typed; the mask supplies the separators, so 28022021 shows as 28/02/2021
    // and 0745 is read as 07:45.
    retype(date, QStringLiteral("28022021"));
    EXPECT_EQ(date->displayText(), QStringLiteral("28/02/2021"));
    leave(date);
    retype(time, QStringLiteral("0745"));
    leave(time);

    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(contracts().value(QStringLiteral("CONT_BID_DATE")), QVariant(QDate(2021, 2, 28)));
    EXPECT_EQ(contracts().value(QStringLiteral("CONT_BID_TIME")), QVariant(QTime(7, 45)));

    // A mask left blank stores null.
    retype(time, QString());
    leave(time);
    EXPECT_TRUE(contracts().value(QStringLiteral("CONT_BID_TIME")).isNull());
    EXPECT_EQ(errors, QStringList());
}

// Two checks refuse a date. The mask comes first: 280220 leaves two required year positions blank
// and gets the general message, with no guess at the century. A text that fills the mask but names
// no real day, such as 31/02/2021, gets the message that quotes it.
TEST_F(FieldControlsTest, HalfTypedOrImpossibleDateIsRefusedAndTheTextKept)
{
    struct Case {
        const char* typed;
        const char* shown;
        const char* message;
    };
    const Case cases[] = {
        {"2802", "28/02/____", "Invalid input value.  Use escape key to abandon changes"},
        {"280220", "28/02/20__", "Invalid input value.  Use escape key to abandon changes"},
        {"31022021", "31/02/2021", "'31/02/2021' is not a valid date"},
        {"28132021", "28/13/2021", "'28/13/2021' is not a valid date"},
    };
    DBEdit* date = edit("DBEditCONT_BID_DATE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case expects exactly one message, so those of the case before must go first.
        errors.clear();
        retype(date, QString::fromLatin1(c.typed));
        leave(date);

        EXPECT_EQ(errors, QStringList{QStringLiteral("EDBEditError: ") + QString::fromUtf8(c.message)});
        EXPECT_EQ(date->displayText(), QString::fromLatin1(c.shown));
        // The refused text stays in the field only; the dataset still has the date from before the
        // typing.
        EXPECT_EQ(contracts().value(QStringLiteral("CONT_BID_DATE")), QVariant(QDate(2021, 2, 28)));
        EXPECT_TRUE(date->hasFocus());   // back in the field for a correction
    }

    // Escape gives the stored value back.
    QTest::keyClick(date, Qt::Key_Escape);
    EXPECT_EQ(date->displayText(), QStringLiteral("28/02/2021"));
    errors.clear();
    // Leaving is accepted now because Escape has replaced the bad text; with the text still there,
    // this would report the error again and bring the focus back.
    leave(date);
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FieldControlsTest, NumberEditReadsTurkishSeparators)
{
    struct Case {
        const char* typed;
        double stored;
        const char* shownAfterwards;
    };
    // The dot has two readings: in 1.234,75 it groups thousands, in 12.5 it is the decimal
    // separator. After leaving, the field shows the number in the Turkish form, so 12.5 turns into
    // 12,5.
    const Case cases[] = {
        {"12,5", 12.5, "12,5"},
        {"1.234,75", 1234.75, "1.234,75"},
        {"12.5", 12.5, "12,5"},
        {"-3", -3, "-3"},
    };
    DBEdit* price = edit("DBEditCONT_PRICE_QUO");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        retype(price, QString::fromLatin1(c.typed));
        leave(price);
        EXPECT_EQ(errors, QStringList());
        EXPECT_EQ(contracts().value(QStringLiteral("CONT_PRICE_QUO")), QVariant(c.stored));
        EXPECT_EQ(price->text(), QString::fromLatin1(c.shownAfterwards));
    }

    retype(price, QStringLiteral("12,a"));
    leave(price);
    EXPECT_EQ(errors, QStringList{QStringLiteral("EConvertError: '12,a' is not a valid floating point value")});
    EXPECT_EQ(price->text(), QStringLiteral("12,a"));
    // The refused text does not touch the dataset, which still has the -3 of the last case.
    EXPECT_EQ(contracts().value(QStringLiteral("CONT_PRICE_QUO")), QVariant(-3.0));
}

TEST_F(FieldControlsTest, PendingNumberAndDateAreWrittenWhenTheNavigatorPosts)
{
    contracts().setCurrentIndex(2);
    // There is no call to leave here, so the number is still just text in the field. The post has
    // to collect it first, or the row would be stored with the old price.
    retype(edit("DBEditCONT_PRICE_QUO"), QStringLiteral("99,25"));
    // The focus stays in the field: navigator buttons take none.
    QTest::mouseClick(navButton("nbPost"), Qt::LeftButton);

    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(contracts().state(), DatasetState::Browse);
    EXPECT_EQ(storedValue(12, QStringLiteral("CONT_PRICE_QUO")), QVariant(99.25));

    // A half-typed date stops the post: nothing is stored, the row stays in edit mode.
    retype(edit("DBEditCONT_BID_DATE"), QStringLiteral("0101"));
    QTest::mouseClick(navButton("nbPost"), Qt::LeftButton);
    EXPECT_EQ(errors, QStringList{QStringLiteral("EDBEditError: Invalid input value.  Use escape key to abandon changes")});
    // Edit here comes from typing the date, as the first post had already returned the dataset to
    // Browse.
    EXPECT_EQ(contracts().state(), DatasetState::Edit);
    EXPECT_EQ(storedValue(12, QStringLiteral("CONT_BID_DATE")), QVariant(QDate(2020, 12, 1)));
    EXPECT_EQ(edit("DBEditCONT_BID_DATE")->displayText(), QStringLiteral("01/01/____"));

    // Cancel drops the pending text and shows the stored value again.
    QTest::mouseClick(navButton("nbCancel"), Qt::LeftButton);
    // Cancel goes through although the half-typed date would stop a post: the text is thrown away
    // and not checked.
    EXPECT_EQ(contracts().state(), DatasetState::Browse);
    EXPECT_EQ(edit("DBEditCONT_BID_DATE")->displayText(), QStringLiteral("01/12/2020"));
}

TEST_F(FieldControlsTest, RequiredFieldLeftEmptyFailsThePostAndKeepsTheTypedValues)
{
    QTest::mouseClick(navButton("nbInsert"), Qt::LeftButton);
    ASSERT_EQ(contracts().state(), DatasetState::Insert);
    // The contract number is empty as well; the field shows one after the row has been posted.
    for (const char* name : {"DBEditCONT_SH_NAME", "DBEditCONT_PRICE_QUO", "DBEditCONTRACT_ID"})
        EXPECT_EQ(edit(name)->text(), QString()) << name;

    auto* client = find<DBLookupComboBox>("DBLkpCmbBxContractClientName");
    // The client is chosen with the keyboard and the other fields are typed, which leaves the bid
    // date as the gap the post reports.
    focus(client);
    QTest::keyClick(client, Qt::Key_Down);
    retype(edit("DBEditCONT_SH_NAME"), QStringLiteral("Yeni İhale"));
    retype(edit("DBEditCONT_PRICE_QUO"), QStringLiteral("150,5"));
    // The bid date is left empty.
    QTest::mouseClick(navButton("nbPost"), Qt::LeftButton);

    // The message names the field by its label for the user, not by its column name.
    EXPECT_EQ(errors, QStringList{QStringLiteral("EDatabaseError: Field 'İhaleye Teklif Verilen Tarih' must have a value")});
    EXPECT_EQ(contracts().state(), DatasetState::Insert);
    EXPECT_EQ(contracts().value(QStringLiteral("CONT_SH_NAME")), QVariant(QStringLiteral("Yeni İhale")));
    EXPECT_EQ(contracts().value(QStringLiteral("CONT_PRICE_QUO")), QVariant(150.5));
    EXPECT_EQ(edit("DBEditCONT_SH_NAME")->text(), QStringLiteral("Yeni İhale"));
    // Counts the stored rows: the three seeded ones are there and the failed insert added none.
    EXPECT_EQ(countContracts(), 3);

    // Completed, the same row posts.
    errors.clear();
    retype(edit("DBEditCONT_BID_DATE"), QStringLiteral("01042021"));
    QTest::mouseClick(navButton("nbPost"), Qt::LeftButton);
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(contracts().state(), DatasetState::Browse);
    EXPECT_EQ(countContracts(), 4);
    // Read after the post, because the new row had no number to show before it. The checks below
    // use it to find the stored row.
    const qint64 id = contracts().value(QStringLiteral("CONTRACT_ID")).toLongLong();
    EXPECT_EQ(edit("DBEditCONTRACT_ID")->text(), QString::number(id));
    EXPECT_EQ(storedValue(id, QStringLiteral("CONT_BID_DATE")), QVariant(QDate(2021, 4, 1)));
    EXPECT_EQ(storedValue(id, QStringLiteral("CONT_CLI_ID_FR")).toLongLong(),
              contracts().value(QStringLiteral("CONT_CLI_ID_FR")).toLongLong());
}

TEST_F(FieldControlsTest, TypingIntoAnEmptyDatasetStartsAnInsert)
{
    auto& persons = dm.dataset(u"IBDataSetClient_PersonSlave");
    persons.open();   // the contacts of the current client: none
    auto* name = new DBEdit(&dm.dataSource(u"DSClient_PersonsSlave"), QStringLiteral("CLI_CNT_PRSN_NM"));
    auto* phone = new DBEdit(&dm.dataSource(u"DSClient_PersonsSlave"), QStringLiteral("CLI_CNT_PRSN_PHN_1"));
    addToCard(name);
    addToCard(phone);
    // The test depends on this: with a row present, typing would start an Edit of that row instead
    // of an Insert.
    ASSERT_TRUE(persons.isEmpty());
    EXPECT_FALSE(name->isReadOnly());

    retype(name, QStringLiteral("Ayşe Öztürk"));

    EXPECT_EQ(persons.state(), DatasetState::Insert);
    EXPECT_EQ(persons.value(QStringLiteral("CLI_CNT_PRSN_NM")), QVariant(QStringLiteral("Ayşe Öztürk")));
    // Starting the insert makes the fields show a new, empty row. The text that started it must
    // survive that, while the other field on the same data source shows the empty value.
    EXPECT_EQ(name->text(), QStringLiteral("Ayşe Öztürk"));
    EXPECT_EQ(phone->text(), QString());
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FieldControlsTest, FieldsOfADatasetThatCannotBeModifiedAreReadOnly)
{
    auto& agreements = dm.dataset(u"IBQueryAgreementsforTranslators");
    agreements.open();
    auto* name = new DBEdit(&dm.dataSource(u"DSAgreementsforTranslators"), QStringLiteral("AGREEMENT_SH_NM"));
    auto* flag = new DBCheckBox(&dm.dataSource(u"DSAgreementsforTranslators"),
                                QStringLiteral("AGREEMENT_FOR_TRANSLATOR"), QStringLiteral("Tercüman"));
    addToCard(name);
    addToCard(flag);

    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(name->text(), QStringLiteral("Tercüman"));
    EXPECT_TRUE(flag->isChecked());
    // Both attempts must leave no trace: the text and the check mark stay, the dataset stays in
    // Browse and no error is reported.
    retype(name, QStringLiteral("Başka"));
    clickBox(flag);

    EXPECT_EQ(name->text(), QStringLiteral("Tercüman"));
    EXPECT_TRUE(flag->isChecked());
    EXPECT_EQ(agreements.state(), DatasetState::Browse);
    EXPECT_EQ(errors, QStringList());

    // A field the window makes read-only stays so while its dataset is editable.
    DBEdit* contractName = edit("DBEditCONT_SH_NAME");
    // The window's own setting is kept apart from what the dataset allows. Entering Edit must not
    // clear it, and once it is taken back the field follows the dataset again.
    contractName->setReadOnly(true);
    contracts().edit();
    EXPECT_TRUE(contractName->isReadOnly());
    contracts().cancel();
    contractName->setReadOnly(false);
    EXPECT_FALSE(contractName->isReadOnly());
}

TEST_F(FieldControlsTest, ClosedDatasetDisablesItsFieldsAndTheWindowsOwnChoiceStays)
{
    const char* fields[] = {"DBEditCONT_SH_NAME", "DBEditCONT_BID_DATE", "DBEditCONT_PRICE_QUO",
                            "DBCheckBoxCONT_AWARDED", "DBMemoCONT_NOTES", "DBLkpCmbBxContractClientName"};
    for (const char* name : fields)
        EXPECT_TRUE(find<QWidget>(name)->isEnabled()) << name;
    // This field is disabled by the window, not by the dataset, so opening the dataset again must
    // not enable it.
    EXPECT_FALSE(find<QWidget>("DBEditCONTRACT_ID")->isEnabled());

    contracts().close();
    for (const char* name : fields) {
        EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << name;
    }
    EXPECT_EQ(edit("DBEditCONT_SH_NAME")->text(), QString());

    contracts().open();
    for (const char* name : fields)
        EXPECT_TRUE(find<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(find<QWidget>("DBEditCONTRACT_ID")->isEnabled());
    // Opening puts the dataset on its first row again, and the fields fill from there.
    EXPECT_EQ(edit("DBEditCONT_SH_NAME")->text(), QString::fromUtf8(seededContracts()[0].name));
}

TEST_F(FieldControlsTest, LeavingAFieldReportsExitAfterTheValueIsWritten)
{
    DBEdit* price = edit("DBEditCONT_PRICE_QUO");
    QVariant seenOnExit;
    // The handler reads the dataset while the signal is being sent, so it sees the new price only
    // if the value was written before the exit was reported.
    QObject::connect(&price->link(), &orvi::controls::FieldLink::exited, &card,
                     [&] { seenOnExit = contracts().value(QStringLiteral("CONT_PRICE_QUO")); });
    retype(price, QStringLiteral("7,25"));
    leave(price);
    EXPECT_EQ(seenOnExit, QVariant(7.25));

    // No exit is reported while the value cannot be written.
    seenOnExit = QVariant();
    retype(price, QStringLiteral("x"));
    leave(price);
    // An invalid variant means that the handler did not run, since the dataset would have given it
    // the 7.25 from before.
    EXPECT_FALSE(seenOnExit.isValid());
    EXPECT_EQ(errors, QStringList{QStringLiteral("EConvertError: 'x' is not a valid floating point value")});
}

} // namespace

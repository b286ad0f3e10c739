// The record navigator: its buttons follow the dataset's state, act on the bound dataset, ask
// before a delete and follow the data source the window binds it to.

#include "tests/controls/contract_card_fixture.h"

namespace {

using orvi::MessageAnswer;
using orvi::controls::DBNavigator;
using orvi::data::DatasetState;
using orvi::test::ContractCardTest;
using orvi::test::dikkat;
using orvi::test::seededContracts;

using NavigatorTest = ContractCardTest;

// The buttons in bar order, a disabled one in brackets.
QString buttonStates(DBNavigator* nav)
{
    // Read by the numeric value of DBNavigator::Button, so the entries must keep the order of that
    // enum and there must be at least buttonCount of them. A button added or moved there needs the
    // same change here.
    static const char* names[] = {"First", "Prior", "Next", "Last", "Insert",
                                  "Delete", "Edit", "Post", "Cancel", "Refresh"};
    QStringList out;
    for (int i = 0; i < DBNavigator::buttonCount; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        out << (nav->button(DBNavigator::Button(i))->isEnabled() ? name : QLatin1Char('[') + name + QLatin1Char(']'));
    }
    return out.join(QLatin1Char(' '));
}

// The cases run in order on one card, and each starts from the state the case before it left.
// Editing and cancelled keep Next and Last disabled because the last row is still current, while
// inserting first returns to the first row and so expects First and Prior disabled. Moving or
// removing a case changes what the later ones should expect.
TEST_F(NavigatorTest, ButtonsFollowTheDatasetState)
{
    auto* nav = find<DBNavigator>("DBNavigatorMain");
    struct Case {
        const char* situation;
        std::function<void()> bring;
        const char* expected;
    };
    const Case cases[] = {
        {"first row", [&] { contracts().first(); },
         "[First] [Prior] Next Last Insert Delete Edit [Post] [Cancel] Refresh"},
        {"middle row", [&] { contracts().setCurrentIndex(1); },
         "First Prior Next Last Insert Delete Edit [Post] [Cancel] Refresh"},
        {"last row", [&] { contracts().last(); },
         "First Prior [Next] [Last] Insert Delete Edit [Post] [Cancel] Refresh"},
        {"editing", [&] { contracts().edit(); },
         "First Prior [Next] [Last] Insert Delete [Edit] Post Cancel [Refresh]"},
        {"cancelled", [&] { contracts().cancel(); },
         "First Prior [Next] [Last] Insert Delete Edit [Post] [Cancel] Refresh"},
        {"inserting", [&] { contracts().first(); contracts().insert(); },
         "[First] [Prior] Next Last Insert Delete [Edit] Post Cancel [Refresh]"},
        {"closed", [&] { contracts().close(); },
         "[First] [Prior] [Next] [Last] [Insert] [Delete] [Edit] [Post] [Cancel] [Refresh]"},
        {"opened", [&] { contracts().open(); },
         "[First] [Prior] Next Last Insert Delete Edit [Post] [Cancel] Refresh"},
        {"a list that cannot be modified",
         [&] {
             // The list is opened before the navigator is bound to it, so it has rows to move
             // through and can be read again, but the three modifying buttons stay disabled. From
             // here on the contracts no longer drive the buttons; the next case replaces this
             // source with none.
             dm.dataset(u"IBQueryAgreementsforTranslators").open();
             nav->setDataSource(&dm.dataSource(u"DSAgreementsforTranslators"));
         },
         "[First] [Prior] Next Last [Insert] [Delete] [Edit] [Post] [Cancel] Refresh"},
        {"no data source", [&] { nav->setDataSource(nullptr); },
         "[First] [Prior] [Next] [Last] [Insert] [Delete] [Edit] [Post] [Cancel] [Refresh]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        c.bring();
        EXPECT_EQ(buttonStates(nav), QString::fromLatin1(c.expected));
    }
}

TEST_F(NavigatorTest, ButtonsMoveTheDatasetAndHaveTurkishHints)
{
    auto* nav = find<DBNavigator>("DBNavigatorMain");
    // With three rows the clicks lead to index 2, 1, 0 and 1, so each of them has to move the
    // dataset.
    QTest::mouseClick(navButton("nbLast"), Qt::LeftButton);
    EXPECT_EQ(contracts().currentIndex(), 2);
    QTest::mouseClick(navButton("nbPrior"), Qt::LeftButton);
    EXPECT_EQ(contracts().currentIndex(), 1);
    QTest::mouseClick(navButton("nbFirst"), Qt::LeftButton);
    EXPECT_EQ(contracts().currentIndex(), 0);
    QTest::mouseClick(navButton("nbNext"), Qt::LeftButton);
    EXPECT_EQ(contracts().currentIndex(), 1);
    QTest::mouseClick(navButton("nbEdit"), Qt::LeftButton);
    EXPECT_EQ(contracts().state(), DatasetState::Edit);
    // Cancel can be clicked because the Edit click before it left the dataset in Edit; in Browse
    // the button is disabled.
    QTest::mouseClick(navButton("nbCancel"), Qt::LeftButton);
    EXPECT_EQ(contracts().state(), DatasetState::Browse);
    EXPECT_EQ(errors, QStringList());

    QStringList hints;
    for (int i = 0; i < DBNavigator::buttonCount; ++i) {
        // A button that took the focus would make the current field lose it, and the field would
        // then handle its pending text on leaving instead of during the post.
        EXPECT_EQ(nav->button(DBNavigator::Button(i))->focusPolicy(), Qt::NoFocus);
        hints << nav->button(DBNavigator::Button(i))->toolTip();
    }
    EXPECT_EQ(hints.join(QLatin1Char('|')),
              QStringLiteral("İlk kayıt|Önceki kayıt|Sonraki kayıt|Son kayıt|Kayıt ekle|Kaydı sil|Kaydı düzenle|"
                             "Kaydet|Düzenlemeyi iptal et|Verileri yenile"));
}

TEST_F(NavigatorTest, DeleteAsksFirstAndDeletesOnlyOnYes)
{
    contracts().setCurrentIndex(1);
    dialogs.message(dikkat, QStringLiteral("Delete record?"), MessageAnswer::No);
    QTest::mouseClick(navButton("nbDelete"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(contracts().value(QStringLiteral("CONTRACT_ID")).toLongLong(), 11);
    EXPECT_EQ(countContracts(), 3);

    dialogs.message(dikkat, QStringLiteral("Delete record?"), MessageAnswer::Yes);
    QTest::mouseClick(navButton("nbDelete"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(countContracts(), 2);
    // storedValue answers with a marker text when no stored row has this id, so the check covers
    // the store and not just the dataset's own rows.
    EXPECT_EQ(storedValue(11, QStringLiteral("CONTRACT_ID")), QVariant(QStringLiteral("<no row>")));
    EXPECT_EQ(contracts().recordCount(), 2);
    // The deleted row was the second of 10, 11 and 12, so the record after it takes index 1 and
    // becomes current. Its name is still entry 2 of the seeded list, which does not shrink.
    EXPECT_EQ(contracts().value(QStringLiteral("CONTRACT_ID")).toLongLong(), 12);
    EXPECT_EQ(edit("DBEditCONT_SH_NAME")->text(), QString::fromUtf8(seededContracts()[2].name));
    EXPECT_EQ(errors, QStringList());
}

TEST_F(NavigatorTest, RebindingMovesTheNewDataSourceOnly)
{
    auto* nav = find<DBNavigator>("DBNavigatorMain");
    clients().first();
    nav->setDataSource(&dm.dataSource(u"DSClients"));
    QTest::mouseClick(navButton("nbNext"), Qt::LeftButton);
    EXPECT_EQ(clients().currentIndex(), 1);
    EXPECT_EQ(contracts().currentIndex(), 0);

    // The dataset it no longer works on does not change its buttons.
    contracts().edit();
    // Edit on the contracts would enable Post if the navigator still followed them; the clients it
    // is bound to are in Browse.
    EXPECT_FALSE(navButton("nbPost")->isEnabled());
    contracts().cancel();

    nav->setDataSource(&dm.dataSource(u"DSContracts"));
    QTest::mouseClick(navButton("nbLast"), Qt::LeftButton);
    EXPECT_EQ(contracts().currentIndex(), 2);
    EXPECT_EQ(clients().currentIndex(), 2);   // moved by the client lookup of the last tender
}

TEST_F(NavigatorTest, RefreshReadsTheRowsAgainAndStaysOnTheRecord)
{
    contracts().setCurrentIndex(2);
    int resets = 0;
    QObject::connect(&contracts(), &orvi::data::Dataset::rowsReset, &card, [&] { ++resets; });
    QTest::mouseClick(navButton("nbRefresh"), Qt::LeftButton);
    // At least one, since the test does not fix how often a refresh resets the rows; zero would
    // mean that nothing was read again.
    EXPECT_GE(resets, 1);
    EXPECT_EQ(contracts().value(QStringLiteral("CONTRACT_ID")).toLongLong(), 12);
    EXPECT_EQ(edit("DBEditCONT_SH_NAME")->text(), QString::fromUtf8(seededContracts()[2].name));
    EXPECT_EQ(errors, QStringList());
}

} // namespace

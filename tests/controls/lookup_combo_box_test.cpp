// Lookup combo boxes: bound to a key field they write the chosen entry's key and keep their list
// dataset on the row of that key; unbound they move the list dataset.

#include "tests/controls/contract_card_fixture.h"

#include <QAbstractItemView>
#include <QTableView>

namespace {

using orvi::controls::DBLookupComboBox;
using orvi::data::DatasetState;
using orvi::test::ContractCardTest;
using orvi::test::seededClients;
using orvi::test::seededContracts;

using LookupComboBoxTest = ContractCardTest;

// Opens the list and clicks the entry, as a person does.
void chooseWithMouse(DBLookupComboBox* combo, int row)
{
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // ASSERT_TRUE returns from this helper only, so the calling test still goes on to its own
    // checks after a failure here.
    ASSERT_TRUE(view->isVisible());
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    // Handles events the click may have left in the queue before the caller looks at the result.
    QCoreApplication::processEvents();
}

QString clientName(qint64 id)
{
    // Client ids start at 1, so id 3 reads entry 2. Just ids of seeded clients may be passed, as
    // the index is not checked.
    return QString::fromUtf8(seededClients()[size_t(id - 1)].name);
}

TEST_F(LookupComboBoxTest, ChoosingAnEntryMovesTheListDatasetThenWritesItsKey)
{
    auto* combo = find<DBLookupComboBox>("DBLkpCmbBxContractClientName");
    ASSERT_EQ(combo->currentText(), clientName(1));
    // The three variables record the order of one choice: the list dataset moves to the chosen
    // row, then the key is written to the bound row, then entryChosen is sent. With the first two
    // swapped, a handler of the bound row would still read the previous client.
    QVariant keyWhenChosen;
    int listRowWhenChosen = -1;
    int listRowWhenKeyWritten = -1;   // handlers of the bound row read the chosen list row
    QObject::connect(&contracts(), &orvi::data::Dataset::rowValuesChanged, &card,
                     [&] { listRowWhenKeyWritten = clients().currentIndex(); });
    QObject::connect(combo, &DBLookupComboBox::entryChosen, &card, [&] {
        keyWhenChosen = contracts().value(QStringLiteral("CONT_CLI_ID_FR"));
        listRowWhenChosen = clients().currentIndex();
    });

    // List row 2 is the client with id 3, which is why the checks below expect 2 for the row and 3
    // for the key.
    chooseWithMouse(combo, 2);

    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(keyWhenChosen.toLongLong(), 3);
    EXPECT_EQ(listRowWhenChosen, 2);
    EXPECT_EQ(listRowWhenKeyWritten, 2);
    EXPECT_EQ(contracts().state(), DatasetState::Edit);
    EXPECT_EQ(clients().value(QStringLiteral("CLIENT_ID")).toLongLong(), 3);
    EXPECT_EQ(combo->currentText(), clientName(3));

    QTest::mouseClick(navButton("nbPost"), Qt::LeftButton);
    EXPECT_EQ(storedValue(10, QStringLiteral("CONT_CLI_ID_FR")).toLongLong(), 3);
}

TEST_F(LookupComboBoxTest, TheListDatasetFollowsTheKeyOfTheCurrentRow)
{
    auto* combo = find<DBLookupComboBox>("DBLkpCmbBxContractClientName");
    for (int row : {2, 1, 0, 2}) {
        SCOPED_TRACE(row);
        contracts().setCurrentIndex(row);
        const qint64 client = seededContracts()[size_t(row)].client;
        EXPECT_EQ(clients().value(QStringLiteral("CLIENT_ID")).toLongLong(), client);
        EXPECT_EQ(combo->currentText(), clientName(client));
        // The list dataset is moved but not edited when it follows the key.
        EXPECT_EQ(clients().state(), DatasetState::Browse);
    }

    // A key that no list row has, or none at all: the list stays where it is, nothing is shown.
    contracts().edit();
    // Client 3 is still current from the last row of the loop above. Neither 99 nor null may move
    // the list, so the client id stays 3 while the box itself shows nothing.
    for (const QVariant& key : {QVariant(qint64(99)), QVariant()}) {
        SCOPED_TRACE(key.toString().toStdString());
        contracts().setValue(QStringLiteral("CONT_CLI_ID_FR"), key);
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(clients().value(QStringLiteral("CLIENT_ID")).toLongLong(), 3);
    }
    // A key that the list has must bring the combo and the list back together after the empty
    // state.
    contracts().setValue(QStringLiteral("CONT_CLI_ID_FR"), 2);
    EXPECT_EQ(combo->currentText(), clientName(2));
    EXPECT_EQ(clients().value(QStringLiteral("CLIENT_ID")).toLongLong(), 2);
}

TEST_F(LookupComboBoxTest, UnboundComboShowsAndMovesTheListDataset)
{
    // Only the list is given, with no data source and field to write to, so the combo is unbound
    // and a choice changes no record.
    auto* names = new DBLookupComboBox({&dm.dataSource(u"DSClients"), QStringLiteral("CLIENT_ID"),
                                        {QStringLiteral("CLI_SH_NM")}});
    names->setObjectName(QStringLiteral("DBLookupComboBoxKULLANICIADI"));
    addToCard(names);
    ASSERT_FALSE(names->isBound());

    // Both directions are covered: here the dataset moves and the combo follows, below the combo
    // is used and the dataset follows. The key is available even without a bound field.
    clients().setCurrentIndex(1);
    EXPECT_EQ(names->currentText(), QStringLiteral("Beta"));

    chooseWithMouse(names, 2);
    EXPECT_EQ(clients().currentIndex(), 2);
    EXPECT_EQ(names->currentText(), QStringLiteral("Gama"));
    EXPECT_EQ(names->keyValue().toLongLong(), 3);

    focus(names);
    QTest::keyClick(names, Qt::Key_Up);
    EXPECT_EQ(clients().currentIndex(), 1);
    EXPECT_EQ(clients().state(), DatasetState::Browse);
    EXPECT_EQ(errors, QStringList());
}

TEST_F(LookupComboBoxTest, SeveralShownFieldsOpenAsColumns)
{
    auto* both = new DBLookupComboBox({&dm.dataSource(u"DSClients"), QStringLiteral("CLIENT_ID"),
                                       {QStringLiteral("CLI_SH_NM"), QStringLiteral("CLI_NAME")}});
    addToCard(both);
    clients().setCurrentIndex(1);
    EXPECT_EQ(both->currentText(), QStringLiteral("Beta"));
    // The closed box shows the first field alone; the second needs a view with columns, so the
    // list must be a table. Cell 1, 1 is the longer name of the second client.
    auto* table = qobject_cast<QTableView*>(both->view());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->columnCount(), 2);
    EXPECT_EQ(table->model()->index(1, 1).data().toString(), clientName(2));
}

TEST_F(LookupComboBoxTest, ReadOnlyComboNeitherOpensNorChanges)
{
    auto* combo = find<DBLookupComboBox>("DBLkpCmbBxContractClientName");
    combo->setReadOnly(true);
    int dropDowns = 0;
    QObject::connect(combo, &DBLookupComboBox::dropDown, &card, [&] { ++dropDowns; });

    focus(combo);
    QTest::keyClick(combo, Qt::Key_Down);
    combo->showPopup();

    // The key press and the call to showPopup give one dropDown signal between them, so a handler
    // can run although the list stays shut.
    EXPECT_EQ(dropDowns, 1);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentText(), clientName(1));
    EXPECT_EQ(contracts().state(), DatasetState::Browse);
    EXPECT_EQ(contracts().value(QStringLiteral("CONT_CLI_ID_FR")).toLongLong(), 1);
}

// A record without a value shows an empty box, also once its list gets its first entries (a
// combo box would otherwise pick the first one by itself).
TEST_F(LookupComboBoxTest, AnEmptyValueStaysEmptyWhenTheListGetsEntries)
{
    auto& standards = dm.dataset(u"IBDataSetPageStandards");
    standards.open();
    ASSERT_TRUE(standards.isEmpty());
    // The combo is bound to a contract field but lists the page standards. The field only serves
    // as a key that is empty in a new record.
    auto* combo = addToCard(new DBLookupComboBox(
        &dm.dataSource(u"DSContracts"), QStringLiteral("CONT_CLI_ID_FR"),
        orvi::controls::LookupList{&dm.dataSource(u"DSPageStandards"), QStringLiteral("PG_STD_ID"),
                                   {QStringLiteral("PG_STD_NAME")}}));
    contracts().insert();
    EXPECT_EQ(combo->currentIndex(), -1);

    standards.insert();
    standards.setValue(QStringLiteral("PG_STD_NAME"), QStringLiteral("A4"));
    // The post takes the list from no entries to one, the moment at which a plain combo box would
    // select that entry.
    standards.post();
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), QString());
    contracts().cancel();
}

} // namespace

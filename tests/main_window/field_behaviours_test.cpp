// What fields do, named in their definitions: every behaviour a card names is registered by the
// program's modules; the registry joins controls made before or after a behaviour's registration
// and stops with its owner; wizards take a card's field list with their differences stated.
#include "forms/field_behaviours.h"
#include "forms/field_list.h"
#include "organizer/organizer.h"
#include "tests/main_window/main_window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <memory>

namespace {

using namespace orvi::forms;

class FieldBehavioursOfTheProgram : public orvi::test::MainWindowFixture {
protected:
    // The module that owns the date fields' reminders, as the program makes it.
    orvi::organizer::Organizer organizer{dm, window};
};

// A misspelt behaviour name in the catalog would leave its field doing nothing, without any
// other sign: each must be registered once the window and the modules exist.
TEST_F(FieldBehavioursOfTheProgram, EveryBehaviourACardNamesIsRegistered)
{
    int named = 0;
    for (const MainTabDef& tab : mainTabs())
        for (const CardDef& card : tab.cards)
            for (const CardField& f : card.fields) {
                if (f.behaviour.isEmpty())
                    continue;
                ++named;
                EXPECT_TRUE(window.fieldBehaviours().has(f.behaviour))
                    << card.name.toString().toStdString() << ": " << f.behaviour.toString().toStdString();
            }
    EXPECT_GE(named, 12);
    EXPECT_FALSE(window.fieldBehaviours().has(u"invoiceItem.taxRat"));
}

TEST(FieldBehaviours, JoinedInEitherOrderAndOnlyWhileTheOwnerLives)
{
    FieldBehaviours behaviours;
    const CardField buttonField{.kind = FieldKind::Button, .objectName = u"btnA", .behaviour = u"test.pressed"};
    const CardField editField{.column = u"A", .behaviour = u"test.pressed"};
    const CardField lookupField{.column = u"B", .kind = FieldKind::Lookup, .behaviour = u"test.stepped"};
    const CardField plainField{.column = u"C"};

    QWidget area;
    auto* early = new QPushButton(&area);
    auto* edit = new QLineEdit(&area);
    auto* box = new QComboBox(&area);
    auto* plain = new QPushButton(&area);
    behaviours.join(buttonField, *early);  // before anything is registered
    behaviours.join(plainField, *plain);   // names nothing
    auto owner = std::make_unique<QObject>();
    int pressed = 0, stepped = 0;
    behaviours.add(u"test.pressed", FieldEvent::Clicked, *owner, [&] { ++pressed; });
    behaviours.add(u"test.stepped", FieldEvent::Stepped, *owner, [&] { ++stepped; });
    behaviours.join(editField, *edit);  // after
    behaviours.join(lookupField, *box);

    QTest::mouseClick(early, Qt::LeftButton);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(pressed, 2);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_EQ(stepped, 2) << "only the arrow keys step a lookup";

    owner.reset();
    EXPECT_FALSE(behaviours.has(u"test.pressed"));
    QTest::mouseClick(early, Qt::LeftButton);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(stepped, 2);
}

// A wizard page takes the card's list and states what differs; the card itself stays as it is.
TEST(FieldList, TheCardsFieldsWithTheStatedDifferences)
{
    const FieldList items = FieldList(u"TabSheetInvoiceItems")
                                .without(u"btnORD_EXT")
                                .withoutAction(u"btnTaxRates")
                                .withoutBehaviour(u"DBLkupCmbBxINV_ITEMS_TAX_RATE")
                                .renamed(u"INV_ITEMS_DESCR", {}, u"Tanım")
                                .movedBefore(u"INV_ITEMS_ORD_ID_FR", u"INV_ITEMS_CODE_NO");
    QStringList order;
    for (const CardField& f : items.fields())
        order << (f.objectName.isEmpty() ? f.column : f.objectName).toString();
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("INV_ITEMS_ID INV_ITEMS_INV_ID_FR INV_ITEMS_ORD_ID_FR INV_ITEMS_CODE_NO INV_ITEMS_DESCR "
                             "INV_ITEMS_QTY INV_ITEMS_UNIT_PRICE INV_ITEMS_GRSS_TOT INV_ITEMS_TAX_INCLUDED "
                             "DBLkupCmbBxINV_ITEMS_TAX_RATE btnTaxRates INV_ITEMS_TAX_TOTAL INV_ITEMS_GRAND_TOTAL "
                             "INV_ITEMS_ORD_EXT_ID_FR"));
    const auto field = [&](int i) { return items.fields()[size_t(i)]; };
    EXPECT_EQ(field(4).caption, u"Tanım");
    EXPECT_TRUE(field(9).behaviour.isEmpty());
    EXPECT_TRUE(field(10).action.isEmpty());
    EXPECT_EQ(field(8).behaviour, u"invoiceItem.taxIncluded") << "what is not stated stays the card's";

    const std::span<const CardField> card = cardFields(u"TabSheetInvoiceItems");
    EXPECT_EQ(card.size(), 15u);
    EXPECT_EQ(card[8].behaviour, u"invoiceItem.taxRate");
    EXPECT_EQ(card[9].action, u"AC_Taxes");

    EXPECT_THROW(FieldList(u"TabSheetNoSuchCard"), std::invalid_argument);
    EXPECT_THROW(FieldList(u"TabSheetInvoiceItems").without(u"INV_ITEMS_NOSUCH"), std::invalid_argument);
}

} // namespace

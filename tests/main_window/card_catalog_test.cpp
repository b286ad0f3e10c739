/*
 * Walks the card catalog tab by tab and resolves the names it holds against an opened data module.
 * Most checks only record a failure and let the walk go on, so one run can report several bad
 * names. One set of object names spans the whole walk, so cards, buttons and lookups must differ
 * from one another across all tabs.
 */
#include "forms/card_catalog.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace orvi::forms;

// Every name the card descriptions use must exist in the data module: a typo would leave a
// field unbound or a lookup empty without any other sign.
TEST(CardCatalog, EveryDataSourceFieldAndLookupExists)
{
    orvi::store::TORVI_DM dm{orvi::test::dialogQuestions()};
    orvi::test::openDataModule(dm);
    dm.dataset(u"IBDataSetUsers").open();
    dm.dataset(u"IBDataSetUSERLOGS").open();

    QSet<QString> objectNames;
    int cards = 0;
    for (const MainTabDef& tab : mainTabs()) {
        for (const CardDef& card : tab.cards) {
            ++cards;
            SCOPED_TRACE(card.name.toString().toStdString());
            EXPECT_FALSE(objectNames.contains(card.name.toString()));
            objectNames.insert(card.name.toString());
            if (!card.navigator.isEmpty() && card.navigator != navigatorUnchanged) {
                EXPECT_NO_THROW(dm.dataSource(card.navigator));
            }
            // Null is accepted for a card whose fields are only grids and buttons, as these leave
            // the loop before the null check.
            const orvi::data::Dataset* dataset =
                card.dataSource.isEmpty() ? nullptr : dm.dataSource(card.dataSource).dataset();
            for (const CardField& f : card.fields) {
                SCOPED_TRACE(f.column.toString().toStdString() + f.objectName.toString().toStdString());
                if (f.kind == FieldKind::Grid) {
                    EXPECT_NO_THROW(dm.dataSource(f.listSource));
                    continue;
                }
                if (f.kind == FieldKind::Button) {
                    EXPECT_FALSE(objectNames.contains(f.objectName.toString()));
                    objectNames.insert(f.objectName.toString());
                    continue;
                }
                // The next line dereferences the pointer, so a failure here ends the whole test,
                // with later cards and the totals unchecked.
                ASSERT_NE(dataset, nullptr);
                EXPECT_GE(dataset->fieldIndex(f.column.toString()), 0);
                if (f.kind != FieldKind::Lookup)
                    continue;
                EXPECT_FALSE(objectNames.contains(f.objectName.toString()));
                objectNames.insert(f.objectName.toString());
                const orvi::data::Dataset* list = dm.dataSource(f.listSource).dataset();
                EXPECT_GE(list->fieldIndex(f.listKey.toString()), 0);
                // Shown columns are separated by single spaces: "A B" is checked as A, then B.
                for (QStringView shown : f.listShown.split(u' '))
                    EXPECT_GE(list->fieldIndex(shown.toString()), 0) << shown.toString().toStdString();
                if (f.guard.kind != GuardKind::None) {
                    EXPECT_NO_THROW(dm.dataset(f.guard.listDataset));
                    EXPECT_TRUE(f.guard.action.startsWith(u"AC_"));
                    // This holds both ways: a silent guard has no text, and any other guard must
                    // have some.
                    EXPECT_EQ(f.guard.text.isEmpty(), f.guard.kind == GuardKind::Silent);
                }
            }
        }
    }
    // An empty catalog would pass the loops above, so the totals are fixed; adding a tab or card
    // means changing them.
    EXPECT_EQ(mainTabs().size(), 10u);
    EXPECT_EQ(cards, 31);
}

} // namespace

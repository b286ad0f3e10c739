// The grids the cards edit in place: the notaries, a translator's notaries and language pairs,
// and the notaries of "Notere Göre Tercümanlar". A cell is edited with the field's data-aware
// control (a lookup as a drop-down list) and the row is posted through the dataset's rules when
// it is left; bad input is told and loses nothing.
#include "common/error.h"
#include "common/unhandled_errors.h"
#include "controls/db_grid.h"
#include "controls/db_lookup_combo_box.h"
#include "data/dataset_table_model.h"
#include "tests/main_window/main_window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

using orvi::controls::DBGrid;
using orvi::controls::DBLookupComboBox;
using orvi::data::DatasetState;
using orvi::test::MainWindowFixture;

class GridEditingTest : public MainWindowFixture {
protected:
    // Whole flows: the data module with its generic events, as the program runs.
    GridEditingTest() : MainWindowFixture(orvi::store::DataModuleSetup{}) {}

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        seedOffice();
        for (const char* s : {
                 "insert into TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
                 "values (1, 'Birinci Noterlik', 'Kadıköy', '0216 1', '0216 2', '0216 3')",
                 "insert into TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
                 "values (2, 'İkinci Noterlik', 'Beşiktaş', '0212 1', '0212 2', '0212 3')",
                 "insert into TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
                 "values (3, 'Üçüncü Noterlik', 'Şişli', '0212 4', '0212 5', '0212 6')",
                 "insert into TBL_TRA_NOT (TRA_NOT_ID, TRA_NOT_TRA_ID_FR, TRA_NOT_NOT_ID_FR) values (1, 8, 1)",
                 "insert into TBL_TRA_NOT (TRA_NOT_ID, TRA_NOT_TRA_ID_FR, TRA_NOT_NOT_ID_FR) values (2, 8, 2)",
                 "insert into TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) values (2, 'TR-DE')",
                 "insert into TBL_TRA_LAN_PAIRS (TRA_LAN_PAIRS_ID, TRA_LAN_P_TRA_ID_FR, TRA_LAN_P_PG_ST_ID_FR, "
                 "TRA_LAN_P_LAN_PAIR_ID_FR, TRA_LAN_P_UN_PRICE) values (2, 8, 1, 2, 7)",
             })
            sql(QString::fromUtf8(s));
        sql(QStringLiteral("delete from TBL_LOGS"));   // what the rows above logged
        previousLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        orvi::setUnhandledErrorReporter([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors << orvi::errorClassName(e) + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
        });
        open();
        ASSERT_TRUE(dm.dataset(u"IBDataSetTranslators").locate(QStringLiteral("TRANSLATOR_ID"), 8));
    }
    void TearDown() override
    {
        orvi::setUnhandledErrorReporter({});
        QLocale::setDefault(previousLocale);
        MainWindowFixture::TearDown();
    }

    // The grid on the card, brought forward (the translator card's small grid of notaries has the
    // name of the notaries card's own grid).
    DBGrid* showGrid(const char* mainTab, const char* card, const char* grid)
    {
        window.showPage(QString::fromLatin1(mainTab), QString::fromLatin1(card));
        QCoreApplication::processEvents();
        auto* found = widget(QString::fromLatin1(card))->findChild<DBGrid*>(QString::fromLatin1(grid));
        EXPECT_NE(found, nullptr) << grid;
        return found;
    }
    static QModelIndex cell(DBGrid* grid, int row, const QString& field)
    {
        const orvi::data::DatasetTableModel* model = grid->datasetModel();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->dataset().field(model->fieldOfColumn(c)).name == field)
                return model->index(row, c);
        ADD_FAILURE() << "no column " << field.toStdString();
        return {};
    }
    static void clickCell(DBGrid* grid, const QModelIndex& index)
    {
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QCoreApplication::processEvents();
    }
    // Clicks the cell and opens its editor with F2; null when none opens.
    static QWidget* openEditor(DBGrid* grid, const QModelIndex& index)
    {
        clickCell(grid, index);
        QTest::keyClick(grid, Qt::Key_F2);
        QCoreApplication::processEvents();
        return grid->indexWidget(index);
    }
    static void retype(QWidget* editor, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
    }
    static void choose(QWidget* editor, const QString& entry)
    {
        auto* box = qobject_cast<DBLookupComboBox*>(editor);
        ASSERT_NE(box, nullptr);
        const int row = box->findText(entry);
        ASSERT_GE(row, 0) << entry.toStdString();
        box->setCurrentIndex(row);
        emit box->activated(row);   // the user picks the entry in the open list
    }

    QStringList errors;
    QLocale previousLocale;
};

// Each grid takes a typed value or a chosen entry in its cell, and leaving the row posts it.
TEST_F(GridEditingTest, ACellEditedInTheGridIsPostedWhenTheRowIsLeft)
{
    struct Case {
        const char* mainTab;
        const char* card;
        const char* grid;
        const char* dataset;
        const char* field;      // the grid's column
        const char* typed;      // into a text or number cell
        const char* chosen;     // from a lookup's list
        const char* shown;      // what the cell shows afterwards
        const char* table;
        const char* column;     // what is stored
        const char* key;
        QVariant stored;
    } const cases[] = {
        {"TabSheetMainNotary", "TabSheetNotariesNotaries", "DBGridNotariesNotaries", "IBDataSetNotaries", "NTRY_NM",
         "Kadıköy Noterliği", nullptr, "Kadıköy Noterliği", "TBL_NOTARIES", "NTRY_NM", "NOTARY_ID",
         QStringLiteral("Kadıköy Noterliği")},
        {"TabSheetMainNotary", "TabSheetNotariesTranslatorsbyNotaries", "DBGridNotariesMaster", "IBDataSetNotaries",
         "NTRY_PHONE_1", "0216 555 00 00", nullptr, "0216 555 00 00", "TBL_NOTARIES", "NTRY_PHONE_1", "NOTARY_ID",
         QStringLiteral("0216 555 00 00")},
        {"TabSheetMainTranslators", "TabSheetTranslatorNotaries", "DBGridTranslatorNotaries",
         "IBDataSetTranslatorsNotariesIntermediate", "TRA_NOT_NOT_NM_LU", nullptr, "Üçüncü Noterlik",
         "Üçüncü Noterlik", "TBL_TRA_NOT", "TRA_NOT_NOT_ID_FR", "TRA_NOT_ID", 3},
        {"TabSheetMainTranslators", "TabSheetTranslatorLanguage", "DBGridTranslatorLanguage",
         "IBDataSetTranslatorsLanguagePairsIntermediate", "TRA_LAN_P_UN_PRICE", "12,5", nullptr, "12,5",
         "TBL_TRA_LAN_PAIRS", "TRA_LAN_P_UN_PRICE", "TRA_LAN_PAIRS_ID", 12.5},
        {"TabSheetMainTranslators", "TabSheetTranslatorLanguage", "DBGridTranslatorLanguage",
         "IBDataSetTranslatorsLanguagePairsIntermediate", "TRA_LAN_P_LAN_PAIR_NM_LU", nullptr, "TR-DE", "TR-DE",
         "TBL_TRA_LAN_PAIRS", "TRA_LAN_P_LAN_PAIR_ID_FR", "TRA_LAN_PAIRS_ID", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " " + c.field);
        DBGrid* grid = showGrid(c.mainTab, c.card, c.grid);
        ASSERT_NE(grid, nullptr);
        auto& dataset = dm.dataset(QString::fromLatin1(c.dataset));
        ASSERT_GE(dataset.fetchedCount(), 2);
        const QModelIndex index = cell(grid, 0, QString::fromLatin1(c.field));
        QWidget* editor = openEditor(grid, index);
        ASSERT_NE(editor, nullptr) << "no editor opened";
        const qint64 key = dataset.value(QString::fromLatin1(c.key)).toLongLong();
        if (c.typed)
            retype(editor, QString::fromUtf8(c.typed));
        else
            choose(editor, QString::fromUtf8(c.chosen));
        QTest::keyClick(editor, Qt::Key_Return);   // on to the next control: the value is in the row
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->indexWidget(index), nullptr);
        EXPECT_EQ(dataset.state(), DatasetState::Edit);
        EXPECT_EQ(grid->model()->data(index).toString(), QString::fromUtf8(c.shown));

        clickCell(grid, cell(grid, 1, QString::fromLatin1(c.field)));   // the row is left: posted
        EXPECT_EQ(dataset.state(), DatasetState::Browse);
        EXPECT_EQ(dataset.currentIndex(), 1);
        const QVariant stored =
            storedValue(QString::fromLatin1(c.table), QString::fromLatin1(c.column), QString::fromLatin1(c.key), key);
        if (c.stored.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(stored.toDouble(), c.stored.toDouble());
        else
            EXPECT_EQ(stored.toString(), c.stored.toString());
        // Logged by the database as any post of the row is.
        EXPECT_EQ(storedCount(QStringLiteral("select count(*) from TBL_LOGS where LOG_TABLE = '%1' and "
                                             "LOG_TABLE_ID_FR = %2 and LOG_OP_TYPE = 2")
                                  .arg(QString::fromLatin1(c.table))
                                  .arg(key)),
                  1);
        sql(QStringLiteral("delete from TBL_LOGS"));
    }
    EXPECT_EQ(errors, QStringList());
}

// Identifiers stay display only, and the grids the cards only list open no editor.
TEST_F(GridEditingTest, IdentifiersAndReadOnlyGridsOpenNoEditor)
{
    DBGrid* notaries = showGrid("TabSheetMainNotary", "TabSheetNotariesNotaries", "DBGridNotariesNotaries");
    const QModelIndex id = cell(notaries, 0, QStringLiteral("NOTARY_ID"));
    EXPECT_FALSE(notaries->model()->flags(id) & Qt::ItemIsEditable);
    EXPECT_EQ(openEditor(notaries, id), nullptr);
    EXPECT_TRUE(notaries->model()->flags(cell(notaries, 0, QStringLiteral("NTRY_ADDR"))) & Qt::ItemIsEditable);

    struct Case {
        const char* mainTab;
        const char* card;
        const char* grid;
    } const readOnly[] = {
        {"TabSheetMainNotary", "TabSheetNotariesTranslatorsbyNotaries", "DBGridNotariesTranslators"},
        {"TabSheetMainTranslators", "TabSheetTranslatorTranslator", "DBGridTranslatorTranslator"},
        {"TabSheetMainClients", "TabSheetClientsClients", "DBGridClientsClients"},
    };
    for (const Case& c : readOnly) {
        SCOPED_TRACE(c.grid);
        DBGrid* grid = showGrid(c.mainTab, c.card, c.grid);
        ASSERT_GE(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        const QModelIndex first = grid->model()->index(0, 1);
        EXPECT_EQ(openEditor(grid, first), nullptr);
        QTest::keyClicks(grid, QStringLiteral("x"));
        EXPECT_EQ(grid->indexWidget(first), nullptr);
    }
    EXPECT_EQ(storedCount(QStringLiteral("TBL_LOGS")), 0);
}

// A number that cannot be read is told once and stays in its open editor, the row unposted; the
// row cannot be left meanwhile. Escape gives the cell back and ends the row's edit.
TEST_F(GridEditingTest, BadInputIsToldAndKeptUntilEscape)
{
    DBGrid* grid = showGrid("TabSheetMainTranslators", "TabSheetTranslatorLanguage", "DBGridTranslatorLanguage");
    auto& pairs = dm.dataset(u"IBDataSetTranslatorsLanguagePairsIntermediate");
    const QModelIndex price = cell(grid, 0, QStringLiteral("TRA_LAN_P_UN_PRICE"));
    QWidget* editor = openEditor(grid, price);
    ASSERT_NE(editor, nullptr);
    retype(editor, QStringLiteral("12,a"));
    const QString refused = QStringLiteral("EConvertError: '12,a' is not a valid floating point value");

    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, QStringList{refused});
    ASSERT_EQ(grid->indexWidget(price), editor);
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), QStringLiteral("12,a"));
    EXPECT_EQ(QApplication::focusWidget(), editor);

    clickCell(grid, cell(grid, 1, QStringLiteral("TRA_LAN_P_UN_PRICE")));   // another row
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, (QStringList{refused, refused}));
    EXPECT_EQ(pairs.currentIndex(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    ASSERT_EQ(grid->indexWidget(price), editor);
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), QStringLiteral("12,a"));
    EXPECT_EQ(storedValue(QStringLiteral("TBL_TRA_LAN_PAIRS"), QStringLiteral("TRA_LAN_P_UN_PRICE"),
                          QStringLiteral("TRA_LAN_PAIRS_ID"), pairs.value(QStringLiteral("TRA_LAN_PAIRS_ID")).toLongLong())
                  .toDouble(),
              5.0);

    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->indexWidget(price), nullptr);
    EXPECT_EQ(pairs.state(), DatasetState::Browse);
    EXPECT_EQ(grid->model()->data(price).toString(), QStringLiteral("5"));
    clickCell(grid, cell(grid, 1, QStringLiteral("TRA_LAN_P_UN_PRICE")));
    EXPECT_EQ(pairs.currentIndex(), 1);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(storedCount(QStringLiteral("TBL_LOGS")), 0);
}

// A required value emptied in the grid: the row is not posted and the grid stays on it, the
// editor's text gone into the row; the navigator's Cancel gives the row back.
TEST_F(GridEditingTest, ARowThatCannotBePostedKeepsTheGridOnIt)
{
    DBGrid* grid = showGrid("TabSheetMainNotary", "TabSheetNotariesNotaries", "DBGridNotariesNotaries");
    auto& notaries = dm.dataset(u"IBDataSetNotaries");
    const QModelIndex name = cell(grid, 0, QStringLiteral("NTRY_NM"));
    QWidget* editor = openEditor(grid, name);
    ASSERT_NE(editor, nullptr);
    retype(editor, QString());
    clickCell(grid, cell(grid, 1, QStringLiteral("NTRY_NM")));
    EXPECT_EQ(errors, QStringList{QStringLiteral("EDatabaseError: Field 'Noterin Adı' must have a value")});
    EXPECT_EQ(notaries.currentIndex(), 0);
    EXPECT_EQ(notaries.state(), DatasetState::Edit);
    window.navigator()->press(orvi::controls::DBNavigator::Button::Cancel);
    EXPECT_EQ(notaries.state(), DatasetState::Browse);
    EXPECT_EQ(grid->model()->data(name).toString(), QStringLiteral("Birinci Noterlik"));
    EXPECT_EQ(storedCount(QStringLiteral("TBL_LOGS")), 0);
}

// Typed straight into a cell, a value replaces the cell's; the navigator's Post takes what the
// open editor holds.
TEST_F(GridEditingTest, TypingIntoACellAndPostingWithTheNavigator)
{
    DBGrid* grid = showGrid("TabSheetMainNotary", "TabSheetNotariesNotaries", "DBGridNotariesNotaries");
    const QModelIndex fax = cell(grid, 1, QStringLiteral("NTRY_FAX"));
    clickCell(grid, fax);
    for (const QChar c : QStringLiteral("0212 999"))   // each key to what has the focus, as typed
        typeText(QApplication::focusWidget(), c);
    QWidget* editor = grid->indexWidget(fax);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), QStringLiteral("0212 999"));
    window.navigator()->press(orvi::controls::DBNavigator::Button::Post);
    EXPECT_EQ(dm.dataset(u"IBDataSetNotaries").state(), DatasetState::Browse);
    EXPECT_EQ(storedValue(QStringLiteral("TBL_NOTARIES"), QStringLiteral("NTRY_FAX"), QStringLiteral("NOTARY_ID"), 2)
                  .toString(),
              QStringLiteral("0212 999"));
    EXPECT_EQ(errors, QStringList());
}

} // namespace

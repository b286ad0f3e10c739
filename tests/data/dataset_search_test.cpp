// Case-insensitive searches from a name's beginning on a list much longer than its window: the
// Turkish letters match as they always did, the first match in list order is found wherever it
// lies, and the search reads the row it finds, not the rows before it.
#include "fb/execution_log.h"
#include "fb/statement.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"

#include <gtest/gtest.h>

namespace {

using orvi::data::Dataset;
using orvi::data::LocateOptions;
using orvi::store::TORVI_DM;

constexpr int clientCount = 3000;
constexpr int window = 50;
constexpr LocateOptions fromBeginning{.caseInsensitive = true, .partialKey = true};

// Names in the middle of the list, each beginning with a letter that Turkish upper- or
// lower-cases its own way; the others are "Müşteri <id>".
struct Named {
    int id;
    const char* name;
} const named[] = {
    {1500, "Işık Ltd."},  {1501, "ılgaz"},  {1502, "İnci A.Ş."}, {1503, "ilkay"},
    {1504, "Şeker"},      {1505, "ğümüş"},  {1506, "Üçler"},     {1507, "Öztürk"},
    {1508, "Çiçek"},      {2500, "Işıklar"},
};

QString nameOf(int id)
{
    for (const Named& n : named)
        if (n.id == id)
            return QString::fromUtf8(n.name);
    return QStringLiteral("Müşteri %1").arg(id);
}

class DatasetSearchTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        orvi::test::emptyAllTables();
        auto c = orvi::test::sharedDatabase().connectAsSysdba();
        fb::Statement client(*c, QStringLiteral(
            "insert into \"TBL_CLIENTS\" (\"CLIENT_ID\", \"CLI_SH_NM\", \"CLI_NAME\", \"CLI_ADDR\", \"CLI_TAX_OFF\", "
            "\"CLI_TAX_ID\", \"CLI_PHONE_1\") values (:ID, :SH, :NAME, 'Adres', 'Vergi', '1', '2')"));
        for (int i = 1; i <= clientCount; ++i) {
            client.setParam(QStringLiteral("ID"), i);
            client.setParam(QStringLiteral("SH"), QStringLiteral("K%1").arg(i));
            client.setParam(QStringLiteral("NAME"), nameOf(i));
            client.execute();
        }
    }

    void SetUp() override
    {
        orvi::test::connectDataModule(dm);
        clients().setWindowRows(window);
        clients().open();
    }

    Dataset& clients() { return dm.dataset(u"IBDataSetClients"); }
    qint64 currentId() { return clients().value(QStringLiteral("CLIENT_ID")).toLongLong(); }

    TORVI_DM dm{orvi::test::dialogQuestions(), {.genericEvents = false}};
};

// The first name in list order that begins with the text, letter case aside: "I" is the capital
// of "ı" and "İ" that of "i", so "IN" does not begin "İnci" nor "ıl" "ilkay". Each search starts
// from the first window and reads no more than one row past it.
TEST_F(DatasetSearchTest, FindsTheFirstNameBeginningWithTheTextInTurkish)
{
    struct Case {
        const char* text;
        int found;   // 0: none
    } const cases[] = {
        {"ış", 1500},       {"IŞIK", 1500},  {"ışıkl", 2500}, {"ıl", 1501},     {"IL", 1501},
        {"İn", 1502},       {"inci a.ş", 1502}, {"IN", 0},    {"il", 1503},     {"İLK", 1503},
        {"şEK", 1504},      {"ĞÜM", 1505},   {"üç", 1506},    {"ÖZ", 1507},     {"çİç", 1508},
        {"müşteri 2999", 2999}, {"MÜŞTERİ 3", 3}, {"yok", 0},
        {"Müşteri 1234567890123456789012345678901234567890123456789012345", 0},  // longer than the column
        {"Işık 😀", 0},    // a character no name can hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clients().first();
        fb::ExecutionLog log;
        const bool found = clients().locate(QStringLiteral("CLI_NAME"), QString::fromUtf8(c.text), fromBeginning);
        EXPECT_EQ(found, c.found != 0);
        EXPECT_EQ(currentId(), c.found ? c.found : 1) << "nothing found: the current row stays";
        EXPECT_LE(clients().fetchedCount(), window + 1);
        EXPECT_LE(log.executed().size(), 2) << log.executed().join(QLatin1Char('\n')).toStdString();
    }
}

// The window stands on the row found: the rows on either side of it are read as one steps, far
// on (the rows behind let go) and back again past the row found.
TEST_F(DatasetSearchTest, StepsGoOnFromTheRowFound)
{
    clients().last();
    ASSERT_TRUE(clients().locate(QStringLiteral("CLI_NAME"), QStringLiteral("şeker"), fromBeginning));
    ASSERT_EQ(currentId(), 1504);
    EXPECT_FALSE(clients().holdsFirstRow());
    for (const int expected : {1503, 1502, 1501, 1500, 1499}) {
        clients().prior();
        EXPECT_EQ(currentId(), expected);
    }
    const int far = 1504 + 5 * window;
    for (int expected = 1500; expected <= far; ++expected) {
        clients().next();
        ASSERT_EQ(currentId(), expected);
        EXPECT_EQ(clients().value(QStringLiteral("CLI_NAME")).toString(), nameOf(expected));
    }
    EXPECT_LE(clients().fetchedCount(), 4 * window);
    for (int expected = far - 1; expected >= 1504 - window; --expected) {
        clients().prior();
        ASSERT_EQ(currentId(), expected);
    }
}

} // namespace

// The search actions of the main window: names found from their beginning (contact persons
// anywhere in the name, with their client), and files known by their contents.
#include "data/dataset.h"
#include "tests/main_window/main_window_fixture.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using orvi::MessageAnswer;
using orvi::data::DatasetState;
using orvi::test::MainWindowFixture;

class SearchTest : public MainWindowFixture {
protected:
    // With the generic events: a new file record takes the current order's number.
    SearchTest() : MainWindowFixture({.genericEvents = true}) {}
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        seedOffice();
        open();
    }
    // Plays the search dialog: each text searched in turn, then "Kapat".
    void searchFor(const QStringList& texts)
    {
        dialogs.dialog(QStringLiteral("frmSearchAndFind"), [texts](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Arama ve Bulma Formu"));
            auto* edit = d.findChild<QLineEdit*>(QStringLiteral("EditSearchAndFind"));
            for (const QString& text : texts) {
                edit->setText(text);
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnAra")), Qt::LeftButton);
            }
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnKapat")), Qt::LeftButton);
            return d.result();
        });
    }
    // Plays the open dialog: the file chosen, or Cancel for an empty path.
    void chooseFile(const QString& path)
    {
        dialogs.dialog(QStringLiteral("JvOpenDialogMainBrowse"), [path](QDialog& d) {
            if (path.isEmpty())
                return int(QDialog::Rejected);
            static_cast<QFileDialog&>(d).selectFile(path);
            return int(QDialog::Accepted);
        });
    }
    QString writeFile(const QString& name, const QByteArray& contents)
    {
        const QString path = folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
        return path;
    }
    qint64 current(const char16_t* dataset, const char* key)
    {
        return dm.dataset(dataset).value(QString::fromLatin1(key)).toLongLong();
    }
};

TEST_F(SearchTest, NamesAreFoundFromTheirBeginning)
{
    struct Case {
        const char* action;
        const char* text;
        const char16_t* dataset;
        const char* key;
        qint64 expected;
        const char* card;
    } const cases[] = {
        {"AC_SearchForClient", "be", u"IBDataSetClients", "CLIENT_ID", 2, "TabSheetClientsClients"},
        {"AC_SearchForClient", "ltd", u"IBDataSetClients", "CLIENT_ID", 2, "TabSheetClientsClients"},  // not a start
        {"AC_SearchForContract", "ihale", u"IBDataSetContracts", "CONTRACT_ID", 1, "TabSheetContractsContracts"},
        {"AC_SearchForTranslator", "iki", u"IBDataSetTranslators", "TRANSLATOR_ID", 8, "TabSheetTranslatorTranslator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.text);
        searchFor({QString::fromUtf8(c.text)});
        window.executeAction(QString::fromLatin1(c.action));
        EXPECT_TRUE(dialogs.finished());
        EXPECT_EQ(current(c.dataset, c.key), c.expected);
        EXPECT_EQ(visibleCard(), QString::fromLatin1(c.card));
    }
}

// A contact is found anywhere in the name; the clients move to the contact's client first.
TEST_F(SearchTest, ContactPersonsBringTheirClient)
{
    ASSERT_TRUE(dm.dataset(u"IBDataSetClients").locate(QStringLiteral("CLIENT_ID"), 1));
    searchFor({QStringLiteral("hme"), QStringLiteral("yok")});
    window.executeAction(QStringLiteral("AC_SearchForContactPerson"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(current(u"IBDataSetClients", "CLIENT_ID"), 2);
    EXPECT_EQ(dm.dataset(u"IBDataSetClient_PersonSlave").value(QStringLiteral("CLI_CNT_PRSN_NM")).toString(),
              QStringLiteral("Mehmet"));
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetClientsPersons"));
}

// Browsing fills the file record from the file; the same contents under another name are known
// again, on another order only after a Yes; the file search finds the order holding them.
TEST_F(SearchTest, FilesAreKnownByTheirContents)
{
    const QString first = writeFile(QStringLiteral("sözleşme.txt"), "aynı içerik");
    const QString renamed = writeFile(QStringLiteral("kopya.txt"), "aynı içerik");
    auto& files = dm.dataset(u"IBDataSetOrdersFilesSlave");
    auto& orders = dm.dataset(u"IBDataSetOrders");
    window.showPage(QStringLiteral("TabSheetMainOrders"), QStringLiteral("TabSheetOrdersFiles"));
    ASSERT_TRUE(orders.locate(QStringLiteral("ORDER_ID"), 1));
    ASSERT_TRUE(widget(QStringLiteral("btnGozAt"))->isEnabled());

    chooseFile(first);
    QTest::mouseClick(widget(QStringLiteral("btnGozAt")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(files.state(), DatasetState::Insert) << "the order had no file: a new record, not posted";
    EXPECT_EQ(files.value(QStringLiteral("ORD_FILE_NAME")).toString(), QStringLiteral("sözleşme.txt"));
    EXPECT_EQ(files.value(QStringLiteral("ORD_FILE_PATH")).toString(), folder.path() + QLatin1Char('/'));
    const QString digest = files.value(QStringLiteral("ORD_FILE_SHA1_HASH")).toString();
    EXPECT_EQ(digest.size(), 40);
    EXPECT_EQ(digest, digest.toUpper());
    files.post();

    ASSERT_TRUE(orders.locate(QStringLiteral("ORDER_ID"), 2));
    chooseFile(renamed);
    dialogs.message(QStringLiteral("Dikkat"),
                    QStringLiteral("Aynı hash imzalı bir dosya 1 nolu siparişte kullanılmış.\r\n\r\nDevam etmek istiyor "
                                   "musunuz?"),
                    MessageAnswer::No);
    window.executeAction(QStringLiteral("AC_File_Browse"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_TRUE(files.value(QStringLiteral("ORD_FILE_SHA1_HASH")).isNull()) << "No leaves the record as it was";
    files.cancel();

    chooseFile(QString());  // cancelled: nothing moves
    window.executeAction(QStringLiteral("AC_SearchForFileInTheOrders"));
    EXPECT_EQ(current(u"IBDataSetOrders", "ORDER_ID"), 2);

    window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsClients"));
    chooseFile(renamed);
    window.executeAction(QStringLiteral("AC_SearchForFileInTheOrders"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(current(u"IBDataSetOrders", "ORDER_ID"), 1);
    EXPECT_EQ(files.value(QStringLiteral("ORD_FILE_SHA1_HASH")).toString(), digest);
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetOrdersFiles"));
}

} // namespace

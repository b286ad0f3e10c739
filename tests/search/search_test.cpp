// The search actions of the main window: names found from their beginning (contact persons
// anywhere in the name, with their client), and files known by their contents (a large file
// digested behind a progress dialog that can cancel it).
#include "common/sha1_digest.h"
#include "data/dataset.h"
#include "tests/main_window/main_window_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

namespace {

using orvi::MessageAnswer;
using orvi::data::DatasetState;
namespace data = orvi::data;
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
            // The dialog keeps its last choice; it takes a new name only while its name edit
            // has no focus.
            if (QWidget* focus = d.focusWidget())
                focus->clearFocus();
            static_cast<QFileDialog&>(d).selectFile(path);
            EXPECT_EQ(static_cast<QFileDialog&>(d).selectedFiles(), QStringList{path});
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
    // A large file that takes no room: a hole of `size` bytes between a few bytes at either end
    // (so that its digest is not that of zeros alone).
    QString writeSparseFile(const QString& name, qint64 size)
    {
        const QString path = folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("başı");
        EXPECT_TRUE(f.resize(size));
        EXPECT_TRUE(f.seek(size - 4));
        f.write("sonu");
        return path;
    }
    // The digest's progress dialog, played by `user` once the digest is under way.
    void whileDigesting(const QString& path, std::function<int(QDialog&)> user)
    {
        dialogs.dialog(QStringLiteral("frmWorkProgress"), [path, user](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("SHA1 İmzası Hesaplanıyor"));
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabelWork"))->text(),
                      QStringLiteral("\"%1\" dosyasının SHA1 imzası hesaplanıyor, lütfen bekleyiniz...")
                          .arg(QFileInfo(path).fileName()));
            auto* bar = d.findChild<QProgressBar*>(QStringLiteral("ProgressBarWork"));
            EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->value() > 0; }, 10000)) << "the bar follows the digest";
            return user(d);
        });
    }
    qint64 current(const char16_t* dataset, const char* key)
    {
        return dm.dataset(dataset).value(QString::fromLatin1(key)).toLongLong();
    }
};

// A name is found from its beginning; a text found nowhere is told in a "Bilgi" box, and the
// record stays where it was.
TEST_F(SearchTest, NamesAreFoundFromTheirBeginning)
{
    struct Case {
        const char* action;
        const char* text;
        const char16_t* dataset;
        const char* key;
        qint64 expected;
        const char* card;
        const char* nothingFound;
    } const cases[] = {
        {"AC_SearchForClient", "be", u"IBDataSetClients", "CLIENT_ID", 2, "TabSheetClientsClients", nullptr},
        {"AC_SearchForClient", "ltd", u"IBDataSetClients", "CLIENT_ID", 2, "TabSheetClientsClients",  // not a start
         "Adı \"ltd\" ile başlayan bir müşteri bulunamadı!..."},
        // "IHALE-B": in Turkish an "i" is no lower-case "I"
        {"AC_SearchForContract", "IHA", u"IBDataSetContracts", "CONTRACT_ID", 1, "TabSheetContractsContracts", nullptr},
        {"AC_SearchForContract", "yok", u"IBDataSetContracts", "CONTRACT_ID", 1, "TabSheetContractsContracts",
         "Kısa adı \"yok\" ile başlayan bir ihale bulunamadı!..."},
        {"AC_SearchForTranslator", "iki", u"IBDataSetTranslators", "TRANSLATOR_ID", 8, "TabSheetTranslatorTranslator",
         nullptr},
        {"AC_SearchForTranslator", "üç", u"IBDataSetTranslators", "TRANSLATOR_ID", 8, "TabSheetTranslatorTranslator",
         "Adı \"üç\" ile başlayan bir tercüman bulunamadı!..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.text);
        searchFor({QString::fromUtf8(c.text)});
        if (c.nothingFound)
            dialogs.message(QStringLiteral("Bilgi"), QString::fromUtf8(c.nothingFound));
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
    dialogs.message(QStringLiteral("Bilgi"), QStringLiteral("Adında \"yok\" geçen bir temas kişisi bulunamadı!..."));
    window.executeAction(QStringLiteral("AC_SearchForContactPerson"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(current(u"IBDataSetClients", "CLIENT_ID"), 2);
    EXPECT_EQ(dm.dataset(u"IBDataSetClient_PersonSlave").value(QStringLiteral("CLI_CNT_PRSN_NM")).toString(),
              QStringLiteral("Mehmet"));
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetClientsPersons"));
}

// An office with two thousand clients: the one searched for lies in the middle of the list.
class LongClientListSearchTest : public SearchTest {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        seedOffice();
        sql(QStringLiteral(
            "insert into TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
            "with recursive n (x) as (select 0 from rdb$database union all select x + 1 from n where x < 49), "
            "ids (id) as (select a.x * 50 + b.x from n a cross join n b) "
            "select id, 'M' || id, iif(id = 1000, 'Çınar Işıkları Ltd.', 'Müşteri ' || id), 'Adres', 'Vergi', '1', '2' "
            "from ids where id between 3 and 2002"));
        open();
    }
};

// The client is found by the server and shown without the clients before it being read; a text
// that begins no name is told as before, and the card stays on the client found.
TEST_F(LongClientListSearchTest, AClientInTheMiddleIsFoundWithoutReadingTheListUpToIt)
{
    data::Dataset& clients = dm.dataset(u"IBDataSetClients");
    ASSERT_FALSE(clients.holdsAllRows());
    searchFor({QStringLiteral("ÇINAR ı"), QStringLiteral("çınarlı")});
    dialogs.message(QStringLiteral("Bilgi"), QStringLiteral("Adı \"çınarlı\" ile başlayan bir müşteri bulunamadı!..."));
    window.executeAction(QStringLiteral("AC_SearchForClient"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(current(u"IBDataSetClients", "CLIENT_ID"), 1000);
    EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetClientsClients"));
    EXPECT_LE(clients.fetchedCount(), clients.windowRows() + 1);
}

// After a text found nowhere the field holds it, chosen, so that the next try types over it.
TEST_F(SearchTest, AfterNothingFoundTheTextIsChosenForTheNextTry)
{
    dialogs.dialog(QStringLiteral("frmSearchAndFind"), [](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>(QStringLiteral("EditSearchAndFind"));
        edit->setText(QStringLiteral("xyz"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnAra")), Qt::LeftButton);
        EXPECT_EQ(edit->selectedText(), QStringLiteral("xyz"));
        EXPECT_TRUE(d.isVisible()) << "the dialog stays for another try";
        d.reject();
        return d.result();
    });
    dialogs.message(QStringLiteral("Bilgi"), QStringLiteral("Adı \"xyz\" ile başlayan bir müşteri bulunamadı!..."));
    window.executeAction(QStringLiteral("AC_SearchForClient"));
    EXPECT_TRUE(dialogs.finished());
}

// The dialog is wide enough for its whole caption in a title bar (bold, with the window
// manager's buttons beside it) and for a name of some length; it once came up 200 × 72 pixels,
// its caption cut.
TEST_F(SearchTest, TheDialogShowsItsCaptionAndItsField)
{
    dialogs.dialog(QStringLiteral("frmSearchAndFind"), [](QDialog& d) {
        QFont title = d.font();
        title.setBold(true);
        EXPECT_GE(d.width(), QFontMetrics(title).horizontalAdvance(QStringLiteral("Arama ve Bulma Formu")) + 120);
        auto* edit = d.findChild<QLineEdit*>(QStringLiteral("EditSearchAndFind"));
        EXPECT_GE(edit->width(), edit->fontMetrics().averageCharWidth() * 35);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(d.findChild<QPushButton*>(QStringLiteral("btnAra"))),
                           static_cast<QWidget*>(d.findChild<QPushButton*>(QStringLiteral("btnKapat")))})
            EXPECT_TRUE(d.rect().contains(QRect(w->mapTo(&d, QPoint()), w->size()))) << w->objectName().toStdString();
        d.reject();
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_SearchForClient"));
    EXPECT_TRUE(dialogs.finished());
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

// A digest that takes a while runs behind a progress dialog; cancelling it stops the digest at
// once and changes nothing: no record moves, none is inserted, edited or filled, nothing is said.
TEST_F(SearchTest, CancelledDigestChangesNothing)
{
    // 64 GiB: the whole digest would take the better part of a minute.
    const QString huge = writeSparseFile(QStringLiteral("büyük.iso"), qint64(64) << 30);
    const QString small = writeFile(QStringLiteral("küçük.txt"), "küçük");
    auto& files = dm.dataset(u"IBDataSetOrdersFilesSlave");
    auto& orders = dm.dataset(u"IBDataSetOrders");
    window.showPage(QStringLiteral("TabSheetMainOrders"), QStringLiteral("TabSheetOrdersFiles"));
    ASSERT_TRUE(orders.locate(QStringLiteral("ORDER_ID"), 1));
    chooseFile(small);
    window.executeAction(QStringLiteral("AC_File_Browse"));
    files.post();
    const QString storedDigest = files.value(QStringLiteral("ORD_FILE_SHA1_HASH")).toString();

    struct Case {
        const char* name;
        const char* action;
        qint64 order;           // current before and after
        const char* card;       // in view before and after
        bool orderHasFile;
    } const cases[] = {
        {"file search", "AC_SearchForFileInTheOrders", 2, "TabSheetClientsClients", false},
        {"browse, order with a file", "AC_File_Browse", 1, "TabSheetOrdersFiles", true},
        {"browse, order without files", "AC_File_Browse", 2, "TabSheetOrdersFiles", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(orders.locate(QStringLiteral("ORDER_ID"), c.order));
        if (QLatin1String(c.card) == QLatin1String("TabSheetClientsClients"))
            window.showPage(QStringLiteral("TabSheetMainClients"), QStringLiteral("TabSheetClientsClients"));
        else
            window.showPage(QStringLiteral("TabSheetMainOrders"), QStringLiteral("TabSheetOrdersFiles"));
        ASSERT_EQ(files.isEmpty(), !c.orderHasFile);
        chooseFile(huge);
        qint64 stopMs = -1;
        whileDigesting(huge, [&stopMs](QDialog& d) {
            QElapsedTimer sinceCancel;
            sinceCancel.start();
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnIptal")), Qt::LeftButton);
            const int result = d.exec();  // closes when the digest has stopped
            stopMs = sinceCancel.elapsed();
            return result;
        });
        window.executeAction(QString::fromLatin1(c.action));
        EXPECT_TRUE(dialogs.finished());
        EXPECT_GE(stopMs, 0);
        EXPECT_LT(stopMs, 10000) << "stopped long before the digest could have ended";

        EXPECT_EQ(current(u"IBDataSetOrders", "ORDER_ID"), c.order);
        EXPECT_EQ(visibleCard(), QString::fromLatin1(c.card));
        EXPECT_EQ(files.state(), DatasetState::Browse) << "no record inserted or edited";
        EXPECT_EQ(files.isEmpty(), !c.orderHasFile);
        if (c.orderHasFile) {
            EXPECT_EQ(files.value(QStringLiteral("ORD_FILE_SHA1_HASH")).toString(), storedDigest);
            EXPECT_EQ(files.value(QStringLiteral("ORD_FILE_NAME")).toString(), QStringLiteral("küçük.txt"));
        }
        EXPECT_EQ(storedCount(QStringLiteral("TBL_ORD_FILES")), 1);
    }
}

// A large file's digest behind the dialog is the file's digest, as FileSHA1Hex takes it, and the
// window's event loop keeps running all the while (a timer keeps ticking).
TEST_F(SearchTest, LargeFileIsDigestedWhileTheWindowRuns)
{
    const QString large = writeSparseFile(QStringLiteral("büyük.pdf"), qint64(1) << 30);
    auto& files = dm.dataset(u"IBDataSetOrdersFilesSlave");
    window.showPage(QStringLiteral("TabSheetMainOrders"), QStringLiteral("TabSheetOrdersFiles"));
    ASSERT_TRUE(dm.dataset(u"IBDataSetOrders").locate(QStringLiteral("ORDER_ID"), 1));

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    int ticksWhenTheDialogCame = -1;
    chooseFile(large);
    whileDigesting(large, [&](QDialog& d) {
        ticksWhenTheDialogCame = ticks;
        return d.exec();
    });
    window.executeAction(QStringLiteral("AC_File_Browse"));
    const int ticksAtTheEnd = ticks;
    EXPECT_TRUE(dialogs.finished());
    EXPECT_GT(ticksWhenTheDialogCame, 0) << "ticking before the dialog came up";
    EXPECT_GT(ticksAtTheEnd, ticksWhenTheDialogCame) << "ticking behind the dialog";

    EXPECT_EQ(files.state(), DatasetState::Insert);
    EXPECT_EQ(files.value(QStringLiteral("ORD_FILE_SHA1_HASH")).toString(), orvi::FileSHA1Hex(large));
    EXPECT_EQ(files.value(QStringLiteral("ORD_FILE_NAME")).toString(), QStringLiteral("büyük.pdf"));
}

} // namespace

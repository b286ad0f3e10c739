// The "Raporlar" menu on the real main window over a fresh test database: when the date range
// is asked and what it keeps, "Tamamını Raporla", the window's datasets after a report, the
// contacts of the current client, the administrator rule of the log report and a missing
// template.
#include "admin/user_access.h"
#include "common/clock.h"
#include "common/program_folder.h"
#include "common/sha1_digest.h"
#include "reporting/choose_date_range_dialog.h"
#include "reporting/report_preview.h"
#include "reporting/reports_module.h"
#include "fb/statement.h"
#include "tests/main_window/main_window_fixture.h"
#include "tests/support/source_paths.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using orvi::reporting::TfrmChooseDateRange;
using orvi::reporting::TfrmReportPreview;

// SetUp fixes the clock to this day, and the seeded dates, the dialog's expected defaults and the
// expected texts are all counted from it. Changing it moves them together, but the contract's bid
// date and the assignments' dates are written out.
const QDate today(2024, 3, 5);
const QString dikkat = QStringLiteral("Dikkat");

// Tests seed the database first and call open() afterwards, then run report actions through the
// window. Dialogs are scripted before the action that raises them, because executeAction comes
// back only after they were played.
class ReportsMenuTest : public orvi::test::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The clock stands still before any dialog is created, so the default range does not
        // depend on the day the tests run.
        orvi::setFixedDateTime(QDateTime(today, QTime(10, 0)));
        // Templates are looked up under the program folder, in reports/TUR; two tests below point
        // it at a temporary folder instead.
        orvi::setProgramFolder(orvi::test::binPath(QString()));
        // The same digest goes into the settings and into the session, and it belongs to the
        // password that the log report test types as the right one.
        settings.setValue(QStringLiteral("AdminPwdforApp"), orvi::TextSHA1Hex(QStringLiteral("doğru")));
        dm.session().storedAdminDigest = orvi::TextSHA1Hex(QStringLiteral("doğru"));
        reports.join();
    }

    void TearDown() override
    {
        // Folder and clock are set through free functions and outlive the fixture, so they are put
        // back here; otherwise the next test would start with this one's values.
        orvi::setProgramFolder(QString());
        orvi::setFixedDateTime(std::nullopt);
        MainWindowFixture::TearDown();
    }

    // Runs the statements on one connection of its own (committed when it closes).
    void sqlBatch(const QStringList& statements)
    {
        auto c = orvi::test::sharedDatabase().connectAsSysdba();
        for (const QString& s : statements)
            fb::executeSql(*c, s);
        c->close();
    }

    // A client, a tender, a translator and orders of theirs dated today + each offset.
    void seedOrders(const std::vector<int>& dayOffsets)
    {
        QStringList batch;
        const auto sql = [&batch](const QString& s) { batch << s; };
        sql(QStringLiteral("insert into TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                           "CLI_PHONE_1) values (1, 'ALFA', 'Alfa Ltd', 'Adres', 'Kadıköy', '1', '0216')"));
        sql(QStringLiteral("insert into TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, "
                           "CONT_PRICE_QUO) values (1, 1, 'İHALE', '2024-01-10', 5000)"));
        sql(QStringLiteral("insert into TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM) values (7, 'Çevirmen')"));
        // Ids count from 1 in the order of the offsets: {-40, -1, 0} gives order 1 on 2024-01-25,
        // order 2 on 2024-03-04 and order 3 on 2024-03-05.
        int id = 0;
        for (int offset : dayOffsets) {
            ++id;
            sql(QStringLiteral("insert into TBL_ORDERS (ORDER_ID, ORD_CONTR_ID_FR, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, "
                               "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE) "
                               "values (%1, 1, 1, 10, '%2', 1, 1, 1, 10)")
                    .arg(id)
                    .arg(today.addDays(offset).toString(Qt::ISODate)));
            // %1 stands twice and arg() fills both, so the assignment takes the order's number as
            // its own id. Each order thus has one assignment, to translator 7 inserted above.
            sql(QStringLiteral("insert into TBL_ORD_ASSIGNED_TRANS (ORD_ASSIGNED_TRANS_ID, ORD_ASSG_TR_ORD_ID_FR, "
                               "ORD_ASSG_TR_ASSG_TR_ID_FR, ORD_ASSG_TR_LANG_PAIR_ID_FR, ORD_ASSG_TR_DATE_GIVEN) "
                               "values (%1, %1, 7, 1, '2024-01-01')")
                    .arg(id));
        }
        // The orders above carry explicit ids. Moving the generator to 1000 keeps the numbers
        // drawn from it later clear of them, as for an order that a test adds without an id.
        sql(QStringLiteral("set generator GEN_TBL_ORDERS_ID to 1000"));
        sqlBatch(batch);
    }

    // Runs a report action. `dates` plays the date-range dialog when one is expected; the
    // preview is closed after its pages were read. Returns the texts of every page.
    QStringList run(const QString& action, std::function<void(TfrmChooseDateRange&)> dates = {})
    {
        // A default std::function converts to false, so a call without `dates` scripts the preview
        // alone. The script follows the order on screen: dates first, then the preview.
        if (dates)
            dialogs.dialog(QStringLiteral("frmChooseDateRange"), [dates](QDialog& d) {
                // The cast to a reference throws std::bad_cast if the dialog is of another type,
                // so a wrong dialog cannot pass unnoticed.
                dates(dynamic_cast<TfrmChooseDateRange&>(d));
                return int(QDialog::Accepted);
            });
        QStringList texts;
        // Capturing `texts` by reference is sound because the preview is played inside
        // executeAction below, while this call is still running. Pages and zoom are copied out
        // here, as the preview is closed afterwards.
        dialogs.dialog(QStringLiteral("frmReportPreview"), [&texts, this](QDialog& d) {
            auto& preview = dynamic_cast<TfrmReportPreview&>(d);
            previewZoom = preview.zoom();
            for (int i = 0; i < preview.report().pageCount(); ++i)
                texts << preview.report().pageTexts(i);
            return int(QDialog::Accepted);
        });
        window.executeAction(action);
        EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QStringLiteral(" | ")).toStdString();
        return texts;
    }

    // The order dates the orders report printed (the date column's texts).
    static QStringList printedDates(const QStringList& texts)
    {
        // The anchors admit a text only if it is a date from end to end: "05.03.2024" counts,
        // while the range line "Tarih aralığı: 05.03.2024 - 04.04.2024" does not.
        static const QRegularExpression date(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
        return texts.filter(date);
    }
    static QString day(int offset) { return today.addDays(offset).toString(QStringLiteral("dd.MM.yyyy")); }

    // Declared before `reports`, whose callback uses it: members are built in this order and
    // destroyed in reverse, so `users` outlives the module that calls it.
    orvi::admin::UserAccess users{dm, settings, [this] { return static_cast<QWidget*>(&window); }, [] {}};
    orvi::reporting::ReportsModule reports{dm, window, [this] { return users.requireAdministratorMode(); }};
    double previewZoom = 0;
};

TEST_F(ReportsMenuTest, NineOrdersAskNoDatesAndTenDo)
{
    // Nine orders, one below the limit. Offsets as far out as -40 and 90 show that nothing is
    // filtered when no dates are asked.
    seedOrders({-40, -1, 0, 1, 2, 3, 30, 31, 90});
    open();
    QStringList texts = run(QStringLiteral("AC_Orders_Report"));
    // Comparing the whole log, not just looking for the preview in it, is what proves that no date
    // dialog came up.
    EXPECT_EQ(dialogs.log(), QStringList{QStringLiteral("dialog frmReportPreview")});
    EXPECT_EQ(printedDates(texts).size(), 9) << "all nine orders";
    EXPECT_TRUE(texts.contains(QStringLiteral("Tarih aralığı: Tüm kayıtlar")));
    EXPECT_DOUBLE_EQ(previewZoom, 1.0) << "the preview opens at 100 %";

    // The tenth order comes through the window's dataset, as the user would add it.
    orvi::data::Dataset& orders = dm.dataset(u"IBDataSetOrders");
    orders.insert();
    orders.setValue(QStringLiteral("ORD_CLI_ID_FR"), 1);
    orders.setValue(QStringLiteral("ORD_PRICE"), 10.0);
    orders.setValue(QStringLiteral("ORD_DATE"), today.addDays(1));
    orders.setValue(QStringLiteral("ORD_LANG_PAIR_ID_FR"), 1);
    orders.setValue(QStringLiteral("ORD_PG_STD_ID_FR"), 1);
    orders.post();
    // Set from inside the dialog's script, so it turns true only if the date dialog really
    // appeared.
    bool asked = false;
    run(QStringLiteral("AC_Orders_Report"), [&asked](TfrmChooseDateRange&) { asked = true; });
    EXPECT_TRUE(asked) << "ten orders ask for the dates";
}

// The defaults, today to today + 30 days, keep both ends; the range is printed.
TEST_F(ReportsMenuTest, TheDefaultRangeIsTodayToThirtyDaysOnBothEndsIncluded)
{
    // The offsets sit on either side of both ends: -1 and 0 at the start, 30 and 31 at the end. An
    // end wrongly left out or a day too many would change the list below.
    seedOrders({-40, -1, 0, 1, 2, 3, 29, 30, 31, 90});
    open();
    QDate start, end;
    // Starts as true, the opposite of what is expected, so the check below also fails if the
    // dialog was never played. The null dates above serve the same way.
    bool all = true;
    const QStringList texts = run(QStringLiteral("AC_Orders_Report"), [&](TfrmChooseDateRange& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Tarih Aralığı Seç"));
        start = d.findChild<QDateEdit*>(QStringLiteral("DateTimePickerStartDate"))->date();
        end = d.findChild<QDateEdit*>(QStringLiteral("DateTimePickerEndDate"))->date();
        all = d.findChild<QCheckBox*>(QStringLiteral("ChkBoxReportAll"))->isChecked();
    });
    EXPECT_EQ(start, today);
    EXPECT_EQ(end, today.addDays(30));
    EXPECT_FALSE(all);
    // Six of the ten remain: -40 and -1 fall before the range, 31 and 90 after it. The comparison
    // also fixes their order, by ascending date.
    EXPECT_EQ(printedDates(texts), (QStringList{day(0), day(1), day(2), day(3), day(29), day(30)}));
    EXPECT_TRUE(texts.contains(QStringLiteral("Tarih aralığı: %1 - %2").arg(day(0), day(30))));
    EXPECT_TRUE(texts.contains(QStringLiteral("Sipariş sayısı: 6")));
}

TEST_F(ReportsMenuTest, AStartAfterTheEndGivesAnEmptyReportAndReportAllGivesEveryOrder)
{
    seedOrders({-40, -1, 0, 1, 2, 3, 29, 30, 31, 90});
    open();
    QStringList texts = run(QStringLiteral("AC_Orders_Report"), [](TfrmChooseDateRange& d) {
        // From 10.03.2024 back to 05.03.2024. The orders at offsets 0 to 3 lie between these days,
        // so an empty report shows that the ends are not swapped. The preview still opens, since
        // run() expects it.
        d.setRange(today.addDays(5), today);
    });
    EXPECT_EQ(printedDates(texts), QStringList{});
    EXPECT_TRUE(texts.contains(QStringLiteral("Sipariş sayısı: 0")));

    texts = run(QStringLiteral("AC_Orders_Report"), [](TfrmChooseDateRange& d) {
        d.setRange(today.addDays(5), today);   // the dates do not count once everything is asked for
        d.findChild<QCheckBox*>(QStringLiteral("ChkBoxReportAll"))->setChecked(true);
        EXPECT_FALSE(d.findChild<QDateEdit*>(QStringLiteral("DateTimePickerStartDate"))->isEnabled());
    });
    EXPECT_EQ(printedDates(texts).size(), 10);
    EXPECT_TRUE(texts.contains(QStringLiteral("Tarih aralığı: Tüm kayıtlar")));
}

// Every dated report leaves its dataset with all its records, on the row it stood on; so does a
// report whose template fails.
TEST_F(ReportsMenuTest, AfterEveryDatedReportTheDatasetKeepsItsRecordsAndItsRow)
{
    // Twelve orders exceed the nine that raise no date question. The default range drops the three
    // before today, so the report really narrows the records and there is something to restore.
    seedOrders({-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    QStringList batch;
    const auto sql = [&batch](const QString& s) { batch << s; };
    // Contract ids run from 101 to 112, clear of contract 1 from seedOrders. Twelve rows per table
    // put these datasets above the limit too.
    for (int i = 1; i <= 12; ++i) {
        sql(QStringLiteral("insert into TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, "
                           "CONT_PRICE_QUO) values (%1, 1, 'İ%1', '%2', 1)").arg(100 + i).arg(today.addDays(i).toString(Qt::ISODate)));
        sql(QStringLiteral("insert into TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_DATE, INV_GRAND_TOTAL, "
                           "INV_GRAND_TOT_IN_WRITING) values (%1, 1, 'Adres', '%2', 1, '//birTL//')")
                .arg(i).arg(today.addDays(i).toString(Qt::ISODate)));
        for (const char* table : {"TBL_SCHEDULE_APPT", "TBL_SCHEDULE_ORG", "TBL_SCHEDULE_ANNV"}) {
            const QString t = QString::fromLatin1(table);
            const QString prefix = t == u"TBL_SCHEDULE_APPT" ? QStringLiteral("SCHDL_APPT")
                                   : t == u"TBL_SCHEDULE_ORG" ? QStringLiteral("SCHDL_ORG") : QStringLiteral("SCHDL_ANNV");
            const QString person = t == u"TBL_SCHEDULE_APPT" ? QStringLiteral(", SCHDL_APPT_USER_ID_FR")
                                   : t == u"TBL_SCHEDULE_ORG" ? QStringLiteral(", SCHDL_ORG_USR_ID_FR, SCHDL_ORG_TRA_ID_FR, SCHDL_ORG_ALARM_SEEN")
                                                              : QString();
            // The values must match the columns in `person` one for one: one for appointments,
            // three for organisations, none for anniversaries. The 7 is the translator from
            // seedOrders.
            const QString personValues = t == u"TBL_SCHEDULE_APPT" ? QStringLiteral(", 1")
                                         : t == u"TBL_SCHEDULE_ORG" ? QStringLiteral(", 1, 7, 0") : QString();
            // Each arg() call fills the lowest markers left, so the order of the calls matters: %1
            // to %3 take table, prefix and extra columns, %4 the number, %5 and %6 the date and
            // extra values. For i = 3 the row gets 'A3' and 2024-03-08.
            sql(QStringLiteral("insert into %1 (%2_ID, %2_APPT_ID, %2_FROM_TIME, %2_FROM_DATE, %2_TO_TIME, %2_TO_DATE, %2_NOTE%3) "
                               "values (%4, 'A%4', '10:00', '%5', '11:00', '%5', 'Not'%6)")
                    .arg(t, prefix, person).arg(i).arg(today.addDays(i).toString(Qt::ISODate), personValues));
        }
    }
    sqlBatch(batch);
    dm.session().userAdminFlag = 1;    // the activity log opens for an administrator user
    // run() plays no password dialog, so the mode is on beforehand; the log report test below
    // shows the questions that come while it is off.
    dm.session().administratorMode = true;
    open();
    // The loop follows the catalog, so a dated report added there is tested here as well, provided
    // its dataset is seeded with enough rows.
    for (const orvi::reporting::ReportDef& report : orvi::reporting::reportCatalog()) {
        if (report.countedDataset.isEmpty())
            continue;
        SCOPED_TRACE(report.action.toString().toStdString());
        for (const char16_t* master : {u"IBDataSetContracts", u"IBDataSetClients", u"IBDataSetTranslators"})
            dm.dataset(master).first();   // the masters whose orders are counted stand on the seeded ones
        orvi::data::Dataset& counted = dm.dataset(report.countedDataset);
        const int records = counted.recordCount();
        // With fewer than ten records no date dialog would come, and run() would fail for a reason
        // unrelated to restoring. It also makes index 5 a valid row.
        ASSERT_GE(records, 10);
        counted.setCurrentIndex(5);
        // The first field's value identifies the record, so the check below tells the same record
        // from another one that merely stands at the same position.
        const QVariant key = counted.value(counted.field(0).name);
        run(report.action.toString(), [](TfrmChooseDateRange&) {});
        EXPECT_EQ(counted.recordCount(), records);
        EXPECT_EQ(counted.currentIndex(), 5);
        EXPECT_EQ(counted.value(counted.field(0).name), key);
    }

    // A template that fails while the report is laid out: its message, and nothing changed.
    QTemporaryDir program;
    QDir().mkpath(program.filePath(QStringLiteral("reports/TUR")));
    QFile broken(program.filePath(QStringLiteral("reports/TUR/Orders.xml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The XML is well formed and names a known dataset; the unknown field is what fails. That is
    // why the date question still comes before the message.
    broken.write("<report><page><data dataset='frxDBDatasetOrders'><band kind='masterData' height='5'>"
                 "<text>[frxDBDatasetOrders.\"NO_SUCH_FIELD\"]</text></band></data></page></report>");
    // Closing flushes the buffered text, so the report reads the complete template.
    broken.close();
    orvi::setProgramFolder(program.path());
    orvi::data::Dataset& orders = dm.dataset(u"IBDataSetOrders");
    orders.setCurrentIndex(7);
    // Scripted by hand instead of through run(), which would expect a preview; here an error
    // message takes its place.
    dialogs.dialog(QStringLiteral("frmChooseDateRange"), [](QDialog&) { return int(QDialog::Accepted); })
        .message(dikkat, QStringLiteral("Rapor şablonu okunamadı:\r\n%1\r\nfrxDBDatasetOrders veri kümesinde "
                                        "\"NO_SUCH_FIELD\" alanı yok")
                             .arg(QDir::toNativeSeparators(program.filePath(QStringLiteral("reports/TUR/Orders.xml")))));
    window.executeAction(QStringLiteral("AC_Orders_Report"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(orders.recordCount(), 12);
    EXPECT_EQ(orders.currentIndex(), 7);
}

TEST_F(ReportsMenuTest, TheContactsReportShowsTheContactsOfTheCurrentClient)
{
    seedOffice();
    open();
    // The clients are moved off the other client on purpose: the report must follow the current
    // record.
    ASSERT_TRUE(dm.dataset(u"IBDataSetClients").locate(QStringLiteral("CLIENT_ID"), 2));
    const QStringList texts = run(QStringLiteral("AC_Client_Contacts_Detail_Report"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Beta AŞ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Mehmet")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Ayşe"))) << "the other client's contact";
    EXPECT_TRUE(texts.contains(QStringLiteral("Temas kişisi sayısı: 1")));
}

TEST_F(ReportsMenuTest, TheLogReportNeedsAdministratorMode)
{
    open();
    // Makes a dialog script that holds its own copy of the password. It clicks the real button, so
    // the dialog itself decides whether the password is accepted, and its result is passed on.
    const auto typePassword = [](const QString& password) {
        return [password](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("EdtAdminPwdforApp"))->setText(password);
            d.findChild<QPushButton*>(QStringLiteral("BtnTamam"))->click();
            return d.result();
        };
    };
    const QString becomeAdministrator =
        QStringLiteral("Bu işlemi yapmak için yönetici olmalısınız!...\r\nLütfen yönetici şifresini giriniz!...");
    dialogs.message(dikkat, becomeAdministrator)
        .dialog(QStringLiteral("frmAdminPwdforApp"), typePassword(QStringLiteral("yanlış")))
        .message(dikkat, QStringLiteral("(Yöneticinin daha önce uygulama için tanımlamış olduğu\r\nuygulama şifresini "
                                        "doğru girmediniz!...\r\n\r\nLütfen uygulama şifresini doğru giriniz!..."));
    // Run directly, not through run(), because a refusal must end without a preview.
    window.executeAction(QStringLiteral("AC_User_Logs_Report"));
    EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(dm.session().administratorMode) << "refused: no preview followed";

    // After the refusal the question comes again from the start. These two steps are queued before
    // run() adds the preview, which gives the order message, password, preview.
    dialogs.message(dikkat, becomeAdministrator)
        .dialog(QStringLiteral("frmAdminPwdforApp"), typePassword(QStringLiteral("doğru")));
    const QStringList texts = run(QStringLiteral("AC_User_Logs_Report"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Kullanıcı Logları Raporu")));
    EXPECT_TRUE(dm.session().administratorMode);
}

// The file is named, nothing opens: no date question, no preview.
TEST_F(ReportsMenuTest, AMissingTemplateIsNamedAndNothingOpens)
{
    // Ten orders would normally raise the date question, so its absence shows that the template is
    // looked for first.
    seedOrders({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    open();
    QTemporaryDir empty;
    orvi::setProgramFolder(empty.path());
    for (const char* action : {"AC_Orders_Report", "AC_Clients_Report", "AC_Anniversary_Appt_report"}) {
        const auto* report = orvi::reporting::findReport(QString::fromLatin1(action));
        const QString path = QDir::toNativeSeparators(empty.filePath(
            QStringLiteral("reports/TUR/") + report->templateName.toString() + QStringLiteral(".xml")));
        dialogs.message(dikkat, QStringLiteral("Rapor şablonu bulunamadı:\r\n") + path);
        window.executeAction(QString::fromLatin1(action));
        EXPECT_TRUE(dialogs.finished()) << dialogs.log().join(QStringLiteral(" | ")).toStdString();
    }
    // The log gathers the entries of all three actions, and a dialog is entered as "dialog" with
    // its name, so one check covers both the date question and the preview.
    EXPECT_TRUE(dialogs.log().filter(QStringLiteral("dialog")).isEmpty());
    // Looks at the last message, so the anniversary report has to stay last in the list above.
    EXPECT_TRUE(dialogs.log().last().endsWith(QStringLiteral("AppointmentsAnnivesaries.xml")))
        << "the file name as it ships, misspelt";
}

} // namespace

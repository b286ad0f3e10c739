// The preview on a report laid out from rows in memory: it opens at 100 % on the first page,
// zooms and turns pages; the PDF it saves keeps its text as text; printing goes through the
// print dialog and prints the chosen pages; a cancelled export leaves the file as it was.
#include "reporting/background_job.h"
#include "reporting/prepared_report.h"
#include "reporting/report_preview.h"
#include "tests/reporting/memory_report_data.h"
#include "tests/support/qt_printing.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QThread>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using namespace orvi::reporting;
using orvi::test::MemoryReportData;
using orvi::test::ScriptedDialogs;

// `rows` names, one band each, `perPage` to a page.
std::unique_ptr<PreparedReport> namesReport(int rows, bool pagePerRow = false)
{
    // Lives only as long as this function, so the report returned must hold all it needs to show
    // its pages.
    MemoryReportData data;
    auto& t = data.table(QStringLiteral("Names"));
    t.fields = {QStringLiteral("NAME")};
    for (int i = 1; i <= rows; ++i)
        t.rows.push_back({QStringLiteral("Işıl Çağlar Öztürk %1").arg(i)});
    // The page footer takes 6 of the 277 mm, and the remaining 271 hold four bands of 60 mm. With
    // startNewPage set, each row gets its own page, which makes a report of many pages cheap to
    // ask for.
    const QString xml = QStringLiteral(
        "<report title='İsimler'><page margins='10 10 10 10'>"
        "<data dataset='Names'><band kind='masterData' height='60' startNewPage='%1'><text>[Names.\"NAME\"]</text></band></data>"
        "<band kind='pageFooter' height='6'><text align='right'>Sayfa [Page] / [TotalPages]</text></band>"
        "</page></report>")
                            .arg(pagePerRow ? QStringLiteral("true") : QStringLiteral("false"));
    return prepareReport(parseReportTemplate(xml.toUtf8()), data, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
}

// The text pdftotext finds in the file (poppler-utils; the set-up installs it).
QString pdfText(const QString& path, int first = 0, int last = 0)
{
    // With first at 0 the whole file is read and last is ignored; otherwise both go to pdftotext
    // as page numbers counted from 1. The final dash sends the text to standard output.
    QProcess p;
    QStringList args;
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << path << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    // A program that can't start, takes over 30 seconds or reports an error fails the test here.
    // The empty text returned then also satisfies checks that something is absent, so this
    // recorded failure is what counts.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) could not read " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(ReportPreview, OpensAtFullSizeOnTheFirstPageAndTurnsPages)
{
    const auto report = namesReport(12);   // 4 rows of 60 mm a page: 3 pages
    ASSERT_EQ(report->pageCount(), 3);
    // The preview is given the report by reference, so the report is declared first and outlives
    // it.
    TfrmReportPreview preview(*report);
    preview.show();
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);
    EXPECT_EQ(preview.currentPage(), 0);
    auto* page = preview.findChild<QWidget*>(QStringLiteral("PreviewPage"));
    ASSERT_NE(page, nullptr);
    // 100 %: 210 mm wide at the screen's resolution (plus the grey margin around the page).
    EXPECT_NEAR(page->width() - 24, 210 / 25.4 * preview.logicalDpiX(), 2.0);
    EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("PreviewPageCount"))->text(), QStringLiteral(" / 3 "));

    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 1);
    // The box counts pages from 1 and currentPage() from 0: page index 1 shows as 2, and setting
    // the box to 1 below leads to index 0.
    EXPECT_EQ(preview.findChild<QSpinBox*>(QStringLiteral("PreviewPageNumber"))->value(), 2);
    preview.lastPage();
    preview.nextPage();   // stays on the last page
    EXPECT_EQ(preview.currentPage(), 2);
    preview.findChild<QSpinBox*>(QStringLiteral("PreviewPageNumber"))->setValue(1);
    EXPECT_EQ(preview.currentPage(), 0);
    // The key goes to the page area here and to the window itself below, since either may have the
    // focus.
    QTest::keyClick(preview.findChild<QWidget*>(QStringLiteral("PreviewArea")), Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 1) << "Page Down turns the page, also from the page area";
    QTest::keyClick(&preview, Qt::Key_End);
    EXPECT_EQ(preview.currentPage(), 2);
    QTest::keyClick(&preview, Qt::Key_PageUp);

    // Taken at 100 %, as the base for the zoom checks. The 24 pixels of margin don't scale with
    // the page, so they come off before the width is halved. The 2 pixels of tolerance absorb
    // rounding.
    const int fullWidth = page->width();
    preview.zoomIn();
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.25);
    EXPECT_GT(page->width(), fullWidth);
    preview.setZoom(0.5);
    EXPECT_NEAR(page->width() - 24, (fullWidth - 24) / 2.0, 2.0);
    EXPECT_EQ(report->pageTexts(1).last(), QStringLiteral("Sayfa 2 / 3"));
}

TEST(ReportPreview, ThePdfKeepsItsTextAsText)
{
    const auto report = namesReport(12);
    TfrmReportPreview preview(*report);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("isimler.pdf"));
    ScriptedDialogs dialogs;
    // The answer is set up before exportPdf() is called, because that call opens the dialog and
    // waits for it. The cast to a reference throws if some other kind of dialog turns up.
    dialogs.dialog(QStringLiteral("SaveDialogPdf"), [&path](QDialog& d) {
        auto& files = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        files.selectFile(path);
        return int(QDialog::Accepted);
    });
    preview.exportPdf();
    EXPECT_TRUE(dialogs.finished());
    // Looks for the first name, the last name and the footer of the last page, so the file must
    // hold readable characters, Turkish ones included, through to its end.
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Işıl Çağlar Öztürk 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Işıl Çağlar Öztürk 12")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sayfa 3 / 3")));
    EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("PreviewStatus"))->text(),
              QStringLiteral("Kaydedildi: ") + QDir::toNativeSeparators(path));
}

TEST(ReportPreview, PrintingGoesThroughThePrintDialogAndPrintsTheChosenPages)
{
    const auto report = namesReport(12);
    TfrmReportPreview preview(*report);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("yazici.pdf"));
    ScriptedDialogs dialogs;
    dialogs.dialog(QStringLiteral("PrintDialog"), [&path](QDialog& d) {
        // The dialog's own printer is changed, as a user's choices in it would do, so what is
        // printed shows whether the preview follows them. Pages count from 1 here: 2 to 2 is the
        // second page alone, with rows 5 to 8.
        QPrinter* printer = dynamic_cast<QPrintDialog&>(d).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);   // a file stands in for the printer
        printer->setOutputFileName(path);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 2);
        return int(QDialog::Accepted);
    });
    preview.print();
    EXPECT_TRUE(dialogs.finished());
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Işıl Çağlar Öztürk 5"))) << text.toStdString();
    // The total stays that of the report, 3, although one page is printed.
    EXPECT_TRUE(text.contains(QStringLiteral("Sayfa 2 / 3")));
    // The line break closes the match, so that names 10 to 12, which begin with the same digit,
    // would not be taken for name 1.
    EXPECT_FALSE(text.contains(QStringLiteral("Işıl Çağlar Öztürk 1\n"))) << "page 1 was not asked for";
    EXPECT_FALSE(text.contains(QStringLiteral("Sayfa 3 / 3")));
}

// The progress dialog shows for a long job; "İptal" stops it.
TEST(BackgroundJob, TheProgressDialogCancelsALongJob)
{
    QWidget owner;
    bool sawDialog = false;
    QTimer press;
    press.setInterval(50);
    // runInBackground() doesn't return until the job is over, so nothing after it could press the
    // button. The timer fires from the event loop that runs meanwhile, looks for the dialog every
    // 50 ms and does nothing until it is visible.
    QObject::connect(&press, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible() &&
                                                                  dialog->objectName() == progressDialogName) {
                sawDialog = true;
                EXPECT_TRUE(dialog->labelText().startsWith(QStringLiteral("Çalışıyor")));
                QPushButton* cancel = dialog->findChild<QPushButton*>();
                // Leaves this handler only, not the test; it keeps the lines below from using a
                // null button.
                ASSERT_NE(cancel, nullptr);
                EXPECT_EQ(cancel->text(), QStringLiteral("İptal"));
                cancel->click();
            }
    });
    press.start();
    // Raised by the job and read here only after runInBackground() has returned. The job holds it
    // by reference, so the call must not return while the job still runs.
    int rounds = 0;
    const bool finished = runInBackground(
        &owner, QStringLiteral("Deneme"), [](const JobProgress& p) { return QStringLiteral("Çalışıyor %1").arg(p.done()); },
        [&rounds](JobProgress& p) {
            // The job has to ask for the cancel itself; nothing stops it from outside. The limit
            // of 600 rounds of 100 ms ends the test even if the cancel never arrives, and the
            // check on rounds then fails.
            while (!p.cancelled() && rounds < 600) {   // at most a minute
                QThread::msleep(100);
                p.setDone(++rounds);
            }
        });
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(finished);
    EXPECT_LT(rounds, 600) << "the job saw the cancel";
}

TEST(BackgroundJob, AnErrorOfTheJobReachesTheCaller)
{
    // The exception leaves the job and is thrown again from the call, with its type kept. The call
    // also works without an owner window.
    EXPECT_THROW(runInBackground(nullptr, QStringLiteral("Deneme"), [](const JobProgress&) { return QString(); },
                                 [](JobProgress&) { throw std::runtime_error("bozuk"); }),
                 std::runtime_error);
}

// A long export cancelled half way leaves the file that was there before.
TEST(ReportPreview, ACancelledExportLeavesTheFileAsItWas)
{
    // One page for each row makes the export long enough for the progress dialog to appear and be
    // cancelled before the file is done.
    const auto report = namesReport(6000, true);
    ASSERT_EQ(report->pageCount(), 6000);
    TfrmReportPreview preview(*report);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("eski.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski dosya");
    }
    QTimer press;
    press.setInterval(50);
    QObject::connect(&press, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible())
                if (auto* cancel = dialog->findChild<QPushButton*>())
                    cancel->click();
    });
    press.start();
    // Takes the path directly, so no save dialog is involved. A cancel is reported as false, and
    // the status line tells the user.
    EXPECT_FALSE(preview.writePdfFile(path));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // Compares the whole content: a file emptied or partly overwritten by the export would differ
    // from the ten bytes written above.
    EXPECT_EQ(old.readAll(), QByteArray("eski dosya"));
    EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("PreviewStatus"))->text(), QStringLiteral("PDF kaydı iptal edildi."));
}

} // namespace

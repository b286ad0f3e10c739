/*
 * Prepares a report into its page store and sends stored pages to a PDF writer or a printer
 * through one shared painting loop. Pages are loaded one at a time, so the length of the report
 * does not decide how much memory the output takes. Cancelling is reported by the return value,
 * while failures are thrown.
 */
#include "reporting/prepared_report.h"

#include "reporting/report_renderer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace orvi::reporting {
namespace {

// QPageSize is given the upright size and the orientation turns it: a page of 842 x 595 points
// becomes 595 x 842 with Landscape. Margins are zero because page coordinates count from the
// paper's corner.
QPageLayout layoutFor(const QSizeF& points)
{
    const bool landscape = points.width() > points.height();
    const QSizeF portrait = landscape ? points.transposed() : points;
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Paints pages [first, last] on a paged device whose painter starts at the page's corner.
bool paintPages(const PreparedReport& report, QPagedPaintDevice& device, int first, int last, JobProgress* progress)
{
    if (progress)
        progress->setTotal(last - first + 1);
    const int total = report.pageCount();
    // An empty report counts as done, and the device is never begun.
    if (total == 0)
        return true;
    PageContent page = report.page(first);
    // The layout must be set before begin(), which opens the first page; for later pages it is set
    // before newPage(), so that each page gets its own size.
    device.setPageLayout(layoutFor(page.size));
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("the report cannot be written to the printer or the file");
    for (int i = first; i <= last; ++i) {
        // Checked between pages, so a page already being painted is finished first.
        if (progress && progress->cancelled()) {
            painter.end();
            return false;
        }
        if (i > first) {
            page = report.page(i);
            device.setPageLayout(layoutFor(page.size));
            device.newPage();
        }
        paintPage(painter, page, report.fonts(), total, device.logicalDpiX());
        if (progress)
            progress->setDone(i - first + 1);
    }
    painter.end();
    return true;
}

} // namespace

PreparedReport::PreparedReport(QString title, std::vector<FontSpec> fonts)
    : title_(std::move(title)), fonts_(std::move(fonts))
{
}

std::unique_ptr<PreparedReport> prepareReport(const ReportTemplate& report, ReportData& data,
                                              const QDateTime& preparedAt, JobProgress* progress)
{
    auto prepared = std::make_unique<PreparedReport>(report.title, report.fonts);
    // A negative result means cancelled; the pages laid out so far go away with the discarded
    // report.
    if (renderReport(report, data, prepared->sink(), preparedAt, progress) < 0)
        return nullptr;
    return prepared;
}

bool writePdf(const PreparedReport& report, QIODevice& device, JobProgress* progress)
{
    QPdfWriter writer(&device);
    writer.setResolution(1200);
    writer.setTitle(report.title());
    writer.setCreator(QStringLiteral("ORVI2021"));
    return paintPages(report, writer, 0, report.pageCount() - 1, progress);
}

bool printReport(const PreparedReport& report, QPrinter& printer, JobProgress* progress)
{
    int first = 0, last = report.pageCount() - 1;
    // The printer counts pages from 1 and the store from 0: pages 2 to 4 of 10 become 1 to 3. An
    // end before the start prints the start page alone, and an end past the report stops at its
    // last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, std::max(first, printer.toPage() - 1));
    }
    printer.setDocName(report.title());
    // Puts the painter's origin at the paper's corner instead of the printable area's, as the page
    // coordinates expect.
    printer.setFullPage(true);
    return paintPages(report, printer, first, last, progress);
}

} // namespace orvi::reporting

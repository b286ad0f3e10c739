#pragma once
// A report laid out and ready to be shown, printed or exported: its pages (kept in a temporary
// file), the fonts they use and its title.

#include "reporting/job_progress.h"
#include "reporting/page_store.h"
#include "reporting/report_data.h"
#include "reporting/report_template.h"

#include <QDateTime>
#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPrinter;

namespace orvi::reporting {

class PreparedReport {
public:
    PreparedReport(QString title, std::vector<FontSpec> fonts);

    const QString& title() const { return title_; }
    const std::vector<FontSpec>& fonts() const { return fonts_; }
    int pageCount() const { return pages_.count(); }
    PageContent page(int index) const { return pages_.page(index); }
    // The texts of a page as printed, in layout order (for finding and for tests).
    QStringList pageTexts(int index) const { return page(index).textLines(pageCount()); }
    PageSink& sink() { return pages_; }
    qint64 storedBytes() const { return pages_.storedBytes(); }

private:
    QString title_;
    std::vector<FontSpec> fonts_;
    PageStore pages_;
};

// Lays the report out; null when `progress` was cancelled. Errors pass through.
std::unique_ptr<PreparedReport> prepareReport(const ReportTemplate& report, ReportData& data,
                                              const QDateTime& preparedAt, JobProgress* progress = nullptr);

// Writes every page to a PDF (text stays text). False when cancelled; the device then holds a
// partial file, which the caller discards.
bool writePdf(const PreparedReport& report, QIODevice& device, JobProgress* progress = nullptr);

// Prints the pages the printer's print range asks for (all by default). False when cancelled.
bool printReport(const PreparedReport& report, QPrinter& printer, JobProgress* progress = nullptr);

} // namespace orvi::reporting

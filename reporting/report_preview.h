#pragma once
// TfrmReportPreview: a prepared report on screen, one page at a time, opening at 100 % (the
// page at its printed size). Pages are drawn when shown, so a report of thousands of pages opens
// at once. From here the report is printed through the print dialog or saved as a PDF file whose
// text stays text; both run off the window's thread with a progress dialog that can be cancelled.

#include "reporting/prepared_report.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace orvi::reporting {

class TfrmReportPreview : public QDialog {
    Q_OBJECT
public:
    TfrmReportPreview(const PreparedReport& report, QWidget* parent = nullptr);
    ~TfrmReportPreview() override;

    const PreparedReport& report() const { return report_; }
    int currentPage() const { return page_; }   // from 0
    void showPage(int index);
    void firstPage() { showPage(0); }
    void priorPage() { showPage(page_ - 1); }
    void nextPage() { showPage(page_ + 1); }
    void lastPage() { showPage(report_.pageCount() - 1); }

    // 1.0 is 100 %: the page at its printed size on this screen.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();

    // The print dialog, then the chosen pages to the printer.
    void print();
    // The save dialog, then the whole report to a PDF file; an existing file is replaced only
    // when the new one is complete.
    void exportPdf();
    // Writes the PDF to `path` with the progress dialog; false when cancelled or not written
    // (the reason is told). Nothing is left at `path` unless the file is complete.
    bool writePdfFile(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageView;
    bool turnPageByKey(int key);
    void render();
    void zoomChosen(int index);
    double screenDpi() const;

    const PreparedReport& report_;
    int page_ = 0;
    double zoom_ = 1.0;
    PageView* view_;
    QScrollArea* area_;
    QSpinBox* pageNumber_;
    QLabel* pageCount_;
    QComboBox* zoomBox_;
    QLabel* status_;
};

} // namespace orvi::reporting

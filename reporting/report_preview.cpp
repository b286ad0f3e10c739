/*
 * Shows a prepared report in a window, one page at a time, and sends it to a printer or a PDF
 * file. Page and zoom changes from the tool bar, the keys or Ctrl with the wheel end in showPage
 * or setZoom, which clamp the wish, store it in page_ or zoom_ and have render draw that single
 * page into an image. PageView then paints the image and knows nothing of reports. Printing and
 * PDF writing read the same report_ through runInBackground and touch nothing in the window but
 * the status line.
 */
#include "reporting/report_preview.h"

#include "common/unhandled_errors.h"
#include "controls/dialogs.h"
#include "reporting/background_job.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace orvi::reporting {
namespace {

// Must stay in ascending order: zoomIn takes the first larger entry, and zoomOut searches from the
// end for the first smaller one.
constexpr double zoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
// Fitting a page may ask for less than the smallest step, and a viewport smaller than the 40
// pixels held back even gives a negative factor. Clamping to this keeps the image's size positive.
constexpr double minimumZoom = 0.1;
constexpr double maximumZoom = 4.0;

// A total of 0 means that it is not known. With 3 pages done the text is "Sayfa 3 / 10" for a
// total of 10, but "3 sayfa" for a total of 0.
QString pageWord(const JobProgress& p)
{
    return p.total() > 0 ? QStringLiteral("Sayfa %1 / %2").arg(p.done()).arg(p.total())
                         : QStringLiteral("%1 sayfa").arg(p.done());
}

} // namespace

// The page drawn at the preview's zoom, on a grey ground with a frame.
class TfrmReportPreview::PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("PreviewPage")); }

    void setImage(QImage image)
    {
        image_ = std::move(image);
        // The image counts device pixels, the widget logical ones. An image of 1600 x 2000 at a
        // ratio of 2 takes 800 x 1000, and with the margin of 12 on both sides the widget becomes
        // 824 x 1024.
        const QSizeF size = QSizeF(image_.size()) / image_.devicePixelRatio();
        setFixedSize(size.toSize() + QSize(2 * margin, 2 * margin));
        update();
    }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRectF page(QPointF(margin, margin), QSizeF(image_.size()) / image_.devicePixelRatio());
        // The shadow is drawn first, so the image covers all of it but a strip of 3 pixels at the
        // right and at the bottom.
        p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 60));
        p.drawImage(page.topLeft(), image_);
        p.setPen(QColor(120, 120, 120));
        p.drawRect(page.adjusted(-0.5, -0.5, 0.5, 0.5));
    }

private:
    static constexpr int margin = 12;
    QImage image_;
};

// Builds the bar, the page area and the status line, then draws the first page. The report is kept
// by reference and read again for every page shown, printed or exported, so it must outlive the
// dialog.
TfrmReportPreview::TfrmReportPreview(const PreparedReport& report, QWidget* parent) : QDialog(parent), report_(report)
{
    setObjectName(QStringLiteral("frmReportPreview"));
    setWindowTitle(QStringLiteral("Önizleme - %1").arg(report.title()));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("PreviewToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Printing, saving and closing say what they do; the page and zoom buttons are small and
    // say it in their tool tips, so that the bar fits a narrow window.
    const auto addAction = [this, tools](const QString& name, const QString& text, QStyle::StandardPixmap icon,
                                         const QKeySequence& key, void (TfrmReportPreview::*slot)(),
                                         const QString& shortText = {}) {
        // SP_CustomBase serves as the mark for "no icon"; such an action shows its text alone.
        QAction* a = tools->addAction(icon == QStyle::SP_CustomBase ? QIcon() : style()->standardIcon(icon),
                                      shortText.isEmpty() ? text : shortText);
        a->setObjectName(name);
        if (!key.isEmpty())
            a->setShortcut(key);
        a->setToolTip(key.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, guarded([this, slot] { (this->*slot)(); }));
        // The tool bar makes the button while it adds the action, so the button can be looked up
        // here and given a style that differs from the bar's.
        if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(a)); button && !shortText.isEmpty())
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return a;
    };
    const auto iconOnly = [tools](QAction* a) {
        if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(a)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    };
    addAction(QStringLiteral("PreviewPrint"), QStringLiteral("Yazdır..."), QStyle::SP_CustomBase,
              QKeySequence::Print, &TfrmReportPreview::print);
    addAction(QStringLiteral("PreviewExportPdf"), QStringLiteral("PDF Olarak Kaydet..."), QStyle::SP_DialogSaveButton,
              QKeySequence::Save, &TfrmReportPreview::exportPdf);
    tools->addSeparator();
    // Home, Page Up, Page Down and End turn the pages wherever the focus is (turnPageByKey).
    iconOnly(addAction(QStringLiteral("PreviewFirstPage"), QStringLiteral("İlk Sayfa"), QStyle::SP_MediaSkipBackward,
                       QKeySequence(), &TfrmReportPreview::firstPage));
    iconOnly(addAction(QStringLiteral("PreviewPriorPage"), QStringLiteral("Önceki Sayfa"), QStyle::SP_ArrowLeft,
                       QKeySequence(), &TfrmReportPreview::priorPage));
    tools->addWidget(new QLabel(QStringLiteral(" Sayfa "), this));
    pageNumber_ = new QSpinBox(this);
    pageNumber_->setObjectName(QStringLiteral("PreviewPageNumber"));
    // A report without pages still gets the range 1 to 1, since a maximum of 0 would lie below the
    // minimum.
    pageNumber_->setRange(1, std::max(1, report.pageCount()));
    // Without this, typing 120 would draw pages 1 and 12 on the way; now the value is reported
    // when Enter is pressed or the box loses the focus.
    pageNumber_->setKeyboardTracking(false);
    tools->addWidget(pageNumber_);
    pageCount_ = new QLabel(QStringLiteral(" / %1 ").arg(report.pageCount()), this);
    pageCount_->setObjectName(QStringLiteral("PreviewPageCount"));
    tools->addWidget(pageCount_);
    iconOnly(addAction(QStringLiteral("PreviewNextPage"), QStringLiteral("Sonraki Sayfa"), QStyle::SP_ArrowRight,
                       QKeySequence(), &TfrmReportPreview::nextPage));
    iconOnly(addAction(QStringLiteral("PreviewLastPage"), QStringLiteral("Son Sayfa"), QStyle::SP_MediaSkipForward,
                       QKeySequence(), &TfrmReportPreview::lastPage));
    tools->addSeparator();
    addAction(QStringLiteral("PreviewZoomOut"), QStringLiteral("Uzaklaştır"), QStyle::SP_CustomBase,
              QKeySequence::ZoomOut, &TfrmReportPreview::zoomOut, QStringLiteral("−"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("PreviewZoom"));
    // The item's data is its zoom factor. The two fitting entries below carry -1 and -2 instead,
    // which no real factor can equal, and zoomChosen tells them apart by that.
    for (double z : zoomSteps)
        zoomBox_->addItem(QStringLiteral("%%1").arg(qRound(z * 100)), z);
    zoomBox_->addItem(QStringLiteral("Sayfa Genişliği"), -1.0);
    zoomBox_->addItem(QStringLiteral("Tam Sayfa"), -2.0);
    tools->addWidget(zoomBox_);
    addAction(QStringLiteral("PreviewZoomIn"), QStringLiteral("Yakınlaştır"), QStyle::SP_CustomBase,
              QKeySequence::ZoomIn, &TfrmReportPreview::zoomIn, QStringLiteral("+"));
    tools->addSeparator();
    QAction* close = tools->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Kapat"));
    close->setObjectName(QStringLiteral("PreviewClose"));
    connect(close, &QAction::triggered, this, &QDialog::accept);
    layout->addWidget(tools);

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("PreviewArea"));
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(area_);
    area_->setWidget(view_);
    // Both need the filter: key presses go to the area, which has the focus, while wheel events
    // arrive at its viewport.
    area_->installEventFilter(this);
    area_->viewport()->installEventFilter(this);
    layout->addWidget(area_, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PreviewStatus"));
    status_->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(status_);

    connect(pageNumber_, &QSpinBox::valueChanged, this, [this](int n) { showPage(n - 1); });
    // activated is sent only for a choice by the user, so setZoom can select an entry itself
    // without coming back through zoomChosen.
    connect(zoomBox_, &QComboBox::activated, this, &TfrmReportPreview::zoomChosen);

    // Over the window it belongs to, as large as that window; alone, most of the screen.
    if (parent && parent->window()->isVisible()) {
        setGeometry(parent->window()->geometry());
    } else if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        resize(std::min(free.width(), 1200), std::min(free.height(), 900));
    } else {
        resize(1000, 800);
    }
    area_->setFocus();   // the page keys turn pages at once, not the page number's box
    // Has to come after the widgets are made: setZoom uses zoomBox_, and the render it calls uses
    // view_, pageNumber_ and status_. This is what draws the first page.
    setZoom(1.0);
}

TfrmReportPreview::~TfrmReportPreview() = default;

double TfrmReportPreview::screenDpi() const { return logicalDpiX(); }

// Out-of-range numbers are clamped, so priorPage on the first page and nextPage on the last one
// need no check of their own. The page already shown is not drawn again, except when there is no
// image yet.
void TfrmReportPreview::showPage(int index)
{
    if (report_.pageCount() == 0)
        return;
    index = std::clamp(index, 0, report_.pageCount() - 1);
    if (index == page_ && !view_->image().isNull())
        return;
    page_ = index;
    render();
    // A new page starts at its top. A zoom change calls render directly and leaves the scroll bar
    // to the area.
    area_->verticalScrollBar()->setValue(0);
}

void TfrmReportPreview::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, minimumZoom, maximumZoom);
    const int exact = zoomBox_->findData(zoom_);
    if (exact >= 0)
        zoomBox_->setCurrentIndex(exact);
    else
        zoomBox_->setEditText(QStringLiteral("%%1").arg(qRound(zoom_ * 100)));
    render();
}

void TfrmReportPreview::zoomIn()
{
    // The tolerance makes a fitted zoom a hair below a step count as that step: 1.2499 goes on to
    // 1.5, not to 1.25. A zoom of 1.1 goes to 1.25, and at 4.0 nothing happens.
    for (double z : zoomSteps)
        if (z > zoom_ + 0.001) {
            setZoom(z);
            return;
        }
}

void TfrmReportPreview::zoomOut()
{
    // The mirror of zoomIn: 1.1 goes down to 1.0, and at or below the smallest step nothing
    // happens, so a fitted zoom of 0.2 stays.
    for (auto z = std::rbegin(zoomSteps); z != std::rend(zoomSteps); ++z)
        if (*z < zoom_ - 0.001) {
            setZoom(*z);
            return;
        }
}

void TfrmReportPreview::fitWidth()
{
    if (report_.pageCount() == 0)
        return;
    const QSizeF size = report_.page(page_).size;
    // Of the 40 pixels, 24 are PageView's two margins and the rest is spare. A page 595 points
    // wide takes about 793 pixels at 96 dpi, so a viewport of 1190 gives 1150 / 793, a zoom of
    // about 1.45.
    const double room = area_->viewport()->width() - 40;
    setZoom(room / (size.width() / 72.0 * screenDpi()));
}

void TfrmReportPreview::fitPage()
{
    if (report_.pageCount() == 0)
        return;
    const QSizeF size = report_.page(page_).size;
    const double byWidth = (area_->viewport()->width() - 40) / (size.width() / 72.0 * screenDpi());
    const double byHeight = (area_->viewport()->height() - 40) / (size.height() / 72.0 * screenDpi());
    // The tighter direction decides, otherwise the page would overflow in the other one.
    setZoom(std::min(byWidth, byHeight));
}

void TfrmReportPreview::zoomChosen(int index)
{
    const double z = zoomBox_->itemData(index).toDouble();
    if (z == -1.0)
        fitWidth();
    else if (z == -2.0)
        fitPage();
    else
        setZoom(z);
}

void TfrmReportPreview::render()
{
    if (report_.pageCount() == 0) {
        view_->setImage(QImage());
        status_->setText(QStringLiteral("Raporda sayfa yok."));
        return;
    }
    const PageContent page = report_.page(page_);
    const double ratio = devicePixelRatioF();
    // Page sizes are in points, 72 to the inch. At 96 dpi, zoom 1 and a pixel ratio of 2 this is
    // 192 dpi, and a page of 595 x 842 points becomes 1587 x 2246 pixels; rounding up keeps the
    // last partial pixel.
    const double dpi = screenDpi() * zoom_ * ratio;
    QImage image(QSize(qCeil(page.size.width() / 72.0 * dpi), qCeil(page.size.height() / 72.0 * dpi)),
                 QImage::Format_RGB32);
    // Keeps the image's own resolution in step with dpi, as QPainter sizes point-sized fonts by
    // it; 96 dpi is 3780 dots per metre.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, page, report_.fonts(), report_.pageCount(), dpi);
    }
    // Set only after painting: a painter opened on an image with a ratio scales its coordinates by
    // it, and dpi already contains the ratio.
    image.setDevicePixelRatio(ratio);
    view_->setImage(std::move(image));
    // The page number follows page_ here; without the blocker, valueChanged would call showPage in
    // the middle of this drawing.
    const QSignalBlocker block(pageNumber_);
    pageNumber_->setValue(page_ + 1);
    status_->setText(QStringLiteral("Sayfa %1 / %2    %%3").arg(page_ + 1).arg(report_.pageCount()).arg(qRound(zoom_ * 100)));
}

// Shared by keyPressEvent and eventFilter. It returns true for the four keys even when the page
// cannot change, so that at either end of the report the area does not scroll instead.
bool TfrmReportPreview::turnPageByKey(int key)
{
    switch (key) {
    case Qt::Key_Home: firstPage(); return true;
    case Qt::Key_PageUp: priorPage(); return true;
    case Qt::Key_PageDown: nextPage(); return true;
    case Qt::Key_End: lastPage(); return true;
    default: return false;
    }
}

void TfrmReportPreview::keyPressEvent(QKeyEvent* event)
{
    if (!turnPageByKey(event->key()))
        QDialog::keyPressEvent(event);
}

// The page area would scroll with these keys; in the preview they turn the pages. Ctrl and the
// wheel zoom.
bool TfrmReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && turnPageByKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    if (event->type() == QEvent::Wheel && (static_cast<QWheelEvent*>(event)->modifiers() & Qt::ControlModifier)) {
        if (static_cast<QWheelEvent*>(event)->angleDelta().y() > 0)
            zoomIn();
        else
            zoomOut();
        // Taking the event keeps the area from scrolling while the zoom changes.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmReportPreview::print()
{
    if (report_.pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report_.title());
    // Preselects the whole report; setMinMax below limits what the user can type as a range.
    printer.setFromTo(1, report_.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Yazdır"));
    dialog.setMinMax(1, report_.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    // The job uses the local printer and report_ by reference, so both must stay alive until it
    // has ended; the result is false when it was cancelled.
    const bool done = runInBackground(this, QStringLiteral("Yazdırılıyor"),
                                      [](const JobProgress& p) { return QStringLiteral("Yazdırılıyor... ") + pageWord(p); },
                                      [&](JobProgress& p) { printReport(report_, printer, &p); });
    status_->setText(done ? QStringLiteral("Rapor yazıcıya gönderildi.") : QStringLiteral("Yazdırma iptal edildi."));
}

void TfrmReportPreview::exportPdf()
{
    if (report_.pageCount() == 0)
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be unknown or not exist on disk; the dialog then opens in the home
    // folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QFileDialog dialog(this, QStringLiteral("PDF Olarak Kaydet"), folder,
                       QStringLiteral("PDF dosyaları (*.pdf)"));
    dialog.setObjectName(QStringLiteral("SaveDialogPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);   // Turkish, like the rest of the program
    dialog.selectFile(report_.title() + QStringLiteral(".pdf"));
    if (execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    writePdfFile(dialog.selectedFiles().constFirst());
}

bool TfrmReportPreview::writePdfFile(const QString& path)
{
    // QSaveFile writes to a temporary file and puts it in the place of `path` only in commit, so
    // an existing file survives a cancelled or failed run.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        warn(QStringLiteral("PDF dosyası yazılamadı:\r\n%1\r\n%2").arg(QDir::toNativeSeparators(path), file.errorString()),
             MessageIcon::Warning, this);
        return false;
    }
    // Two separate answers are needed: `finished` comes from runInBackground, `written` from
    // writePdf, and it stays false if the writer never gets to its end.
    bool written = false;
    const bool finished = runInBackground(
        this, QStringLiteral("PDF Olarak Kaydet"),
        [](const JobProgress& p) { return QStringLiteral("PDF dosyası yazılıyor... ") + pageWord(p); },
        [&](JobProgress& p) { written = writePdf(report_, file, &p); });
    if (!finished || !written) {
        // Drops the temporary file; whatever was at `path` before is still there.
        file.cancelWriting();
        status_->setText(QStringLiteral("PDF kaydı iptal edildi."));
        return false;
    }
    // Writing can still fail here, when the last data is flushed or the file is renamed, so
    // success is reported only after this.
    if (!file.commit()) {
        warn(QStringLiteral("PDF dosyası yazılamadı:\r\n%1\r\n%2").arg(QDir::toNativeSeparators(path), file.errorString()),
             MessageIcon::Warning, this);
        return false;
    }
    status_->setText(QStringLiteral("Kaydedildi: %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace orvi::reporting

/*
 * Builds the invoice designer and preview window, and prints from it. The constructor puts tool
 * panel, rulers, scan and field labels on one scrolling surface; showing the window then reads the
 * paper size, the scan and the saved layout. Mouse presses on the labels arrive through
 * eventFilter, and what a move or resize does to other fields is worked out on plain boxes first.
 * AssignDataToLabelsProc fills the labels from an invoice and adds a row of labels per further
 * item, while previewGrowth_ keeps the extra height apart, so that saving stores designed heights.
 * Printing turns the labels into page texts.
 */
#include "printout/invoice_print_out.h"

#include "common/unhandled_errors.h"
#include "common/with_cleanup.h"
#include "controls/dialogs.h"
#include "controls/enter_moves_focus.h"
#include "printout/control_sizer.h"
#include "printout/field_label.h"
#include "printout/form_wallpaper.h"
#include "printout/invoice_fields.h"
#include "printout/invoice_layout_file.h"
#include "printout/millimetres.h"
#include "printout/printed_page.h"
#include "printout/printed_invoice.h"
#include "printout/ruler.h"
#include "settings/layout_file_check.h"
#include "settings/settings_file.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orvi::printout {

const QString TfrmInvoicePrintOut::caption = QStringLiteral("Fatura Ön İzleme");

namespace {

const QString noScanMessage = QStringLiteral("Fatura görüntüsü yüklenmemiş!..");

QLabel* readOut(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(40);
    return label;
}

// The button only triggers the action, so a click and the action's shortcut take the same path.
// Auto-default is off because Qt turns it on for push buttons in a dialog, where Enter could then
// press one.
QPushButton* panelButton(const QString& objectName, const QString& caption, QAction* action, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setToolTip(action->toolTip());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

// The window's scrolling surface: the tool panel across its top, rulers, scan and fields. Mouse
// moves over its bare parts give the cursor read-out.
class TfrmInvoicePrintOut::Surface : public QWidget {
public:
    explicit Surface(TfrmInvoicePrintOut& owner) : owner_(owner)
    {
        setObjectName(QStringLiteral("frmInvoicePrintOutSurface"));
        setMinimumSize(scrollRange);
        setMouseTracking(true);
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override { owner_.cursorMovedTo(event->position().toPoint()); }
    void resizeEvent(QResizeEvent*) override
    {
        // The surface can be resized before buildToolPanel has made the panel; panel_ starts as
        // null for this test.
        if (owner_.panel_)
            owner_.panel_->setGeometry(0, 0, width(), toolPanelHeight);
    }

private:
    TfrmInvoicePrintOut& owner_;
};

TfrmInvoicePrintOut::TfrmInvoicePrintOut(settings::SettingsFile& settings, QString applicationTitle, QWidget* parent)
    : QDialog(parent), settings_(settings), applicationTitle_(std::move(applicationTitle)), panel_(nullptr)
{
    setObjectName(QStringLiteral("frmInvoicePrintOut"));
    setWindowTitle(caption);
    setFont(windowFont());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBoxInvoicePrintOut"));
    scroll_->setFrameShape(QFrame::NoFrame);
    surface_ = new Surface(*this);
    scroll_->setWidget(surface_);
    // A resizable widget fills the viewport but does not shrink below its minimum size, so the
    // minimum that placeScan sets decides how far the window scrolls.
    scroll_->setWidgetResizable(true);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("JvStatusBar1"));
    status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll_, 1);
    layout->addWidget(status);

    print_ = new QAction(QStringLiteral("Ya&zdır"), this);
    print_->setObjectName(QStringLiteral("AcYazdir"));
    print_->setToolTip(QStringLiteral("Yazdır"));
    print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    addAction(print_);
    connect(print_, &QAction::triggered, this, guarded([this] { AcYazdirExecute(); }));
    deleteDesign_ = new QAction(QStringLiteral("Fatura Tasarımını Sil"), this);
    deleteDesign_->setObjectName(QStringLiteral("AcFaturaTasarimiSil"));
    deleteDesign_->setToolTip(QStringLiteral("Fatura Tasarımını Siler!..."));
    addAction(deleteDesign_);
    connect(deleteDesign_, &QAction::triggered, this, guarded([this] { AcFaturaTasarimiSilExecute(); }));

    buildToolPanel();

    // The horizontal ruler begins at x 0, above the vertical one, so its zero is set off by 18
    // pixels to meet pageOrigin. The vertical ruler begins at y 125, the page's top, and needs no
    // offset.
    horizontalRuler_ = new Ruler(Qt::Horizontal, QStringLiteral("JvRulerYatay"), surface_);
    horizontalRuler_->setBreadth(horizontalRulerHeight);
    horizontalRuler_->setZeroOffset(verticalRulerWidth);
    horizontalRuler_->move(0, toolPanelHeight);
    verticalRuler_ = new Ruler(Qt::Vertical, QStringLiteral("JvRulerDikey"), surface_);
    verticalRuler_->move(0, toolPanelHeight + horizontalRulerHeight);

    // Made before the fields: a later sibling lies above an earlier one, so the labels stay on top
    // of the scan.
    scan_ = new FormWallpaper(surface_);

    buildFields();
    sizer_ = new ControlSizer(surface_);
    sizer_->resizeStarted = [this](QWidget* target) { resizeStarted(target); };
    sizer_->resizeFinished = [this](QWidget* target) { resizeFinished(target); };

    // Run by hand because the spin boxes got their starting values before their signals were
    // connected. Both calls end in placeScan, which needs the scan and both rulers, so they stand
    // after those.
    paperWidthChanged(paperWidth_->value());
    paperHeightChanged(paperHeight_->value());
    designChanged_ = false;
    controls::installEnterMovesFocus(this);
}

TfrmInvoicePrintOut::~TfrmInvoicePrintOut() = default;

void TfrmInvoicePrintOut::buildToolPanel()
{
    panel_ = new QWidget(surface_);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setGeometry(0, 0, scrollRange.width(), toolPanelHeight);
    panel_->setAutoFillBackground(true);
    QPalette face = panel_->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    panel_->setPalette(face);

    auto* cursorGroup = new QGroupBox(QStringLiteral("Imleç"), panel_);
    cursorGroup->setObjectName(QStringLiteral("GroupBox1"));
    cursorX_ = readOut(QStringLiteral("lblImlecX"), cursorGroup);
    cursorY_ = readOut(QStringLiteral("lblImlecY"), cursorGroup);
    cursorX_->setMinimumWidth(70);
    auto* cursorLayout = new QVBoxLayout(cursorGroup);
    cursorLayout->addWidget(cursorX_);
    cursorLayout->addWidget(cursorY_);

    auto* positionGroup = new QGroupBox(QStringLiteral("Konum ve Özellikler"), panel_);
    positionGroup->setObjectName(QStringLiteral("GroupBox2"));
    left_ = readOut(QStringLiteral("lblSol"), positionGroup);
    top_ = readOut(QStringLiteral("lblUst"), positionGroup);
    width_ = readOut(QStringLiteral("lblGenislik"), positionGroup);
    height_ = readOut(QStringLiteral("lblYukseklik"), positionGroup);
    auto* positionLayout = new QGridLayout(positionGroup);
    positionLayout->addWidget(new QLabel(QStringLiteral("Sol (mm)"), positionGroup), 0, 0);
    positionLayout->addWidget(left_, 0, 1);
    positionLayout->addWidget(new QLabel(QStringLiteral("Üst (mm)"), positionGroup), 0, 2);
    positionLayout->addWidget(top_, 0, 3);
    positionLayout->addWidget(new QLabel(QStringLiteral("Genişlik (mm)"), positionGroup), 1, 0);
    positionLayout->addWidget(width_, 1, 1);
    positionLayout->addWidget(new QLabel(QStringLiteral("Yükseklik (mm)"), positionGroup), 1, 2);
    positionLayout->addWidget(height_, 1, 3);

    auto* paperGroup = new QGroupBox(QStringLiteral("Fatura Ebadı"), panel_);
    paperGroup->setObjectName(QStringLiteral("GroupBox3"));
    paperGroup->setToolTip(QStringLiteral("Fatura ölçülerini buradan ayarlayınız!..."));
    paperWidth_ = new QSpinBox(paperGroup);
    paperWidth_->setObjectName(QStringLiteral("JvSpinEditEn"));
    paperWidth_->setRange(0, 250);
    paperWidth_->setValue(210);
    paperHeight_ = new QSpinBox(paperGroup);
    paperHeight_->setObjectName(QStringLiteral("JvSpinEditBoy"));
    paperHeight_->setRange(0, 300);
    paperHeight_->setValue(270);
    auto* paperLayout = new QGridLayout(paperGroup);
    paperLayout->addWidget(new QLabel(QStringLiteral("En (mm)"), paperGroup), 0, 0);
    paperLayout->addWidget(paperWidth_, 0, 1);
    paperLayout->addWidget(new QLabel(QStringLiteral("Boy (mm)"), paperGroup), 1, 0);
    paperLayout->addWidget(paperHeight_, 1, 1);
    // Connected after setValue, so that the handler does not run while the rulers and the scan are
    // still to be made. The design is marked as changed here and not in paperWidthChanged, which
    // the constructor and FormShow also call.
    connect(paperWidth_, &QSpinBox::valueChanged, this, [this](int mm) {
        paperWidthChanged(mm);
        noteDesignChange();
    });
    connect(paperHeight_, &QSpinBox::valueChanged, this, [this](int mm) {
        paperHeightChanged(mm);
        noteDesignChange();
    });

    showScan_ = new QCheckBox(QStringLiteral("Fatura Görüntüsü"), panel_);
    showScan_->setObjectName(QStringLiteral("CheckBox1"));
    showScan_->setChecked(true);
    connect(showScan_, &QCheckBox::toggled, this, &TfrmInvoicePrintOut::showScan);

    auto* printButton = panelButton(QStringLiteral("BtnYazdir"), print_->text(), print_, panel_);
    auto* deleteButton = panelButton(QStringLiteral("BtnFaturaTasarimiSil"), deleteDesign_->text(), deleteDesign_, panel_);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(showScan_);
    buttons->addWidget(printButton);
    buttons->addWidget(deleteButton);
    auto* layout = new QHBoxLayout(panel_);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(cursorGroup);
    layout->addWidget(positionGroup);
    layout->addWidget(paperGroup);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

void TfrmInvoicePrintOut::buildFields()
{
    for (const InvoiceFieldDef& def : invoiceFields()) {
        auto* label = new FieldLabel(surface_);
        label->setObjectName(def.name.toString());
        label->setText(label->objectName());
        label->setFont(fieldFont(def.face, def.fontPixels));
        label->setAlignment(def.alignment | Qt::AlignTop);
        label->setWordWrap(def.wordWrap);
        // No field is lower than a line of its font, whatever the defaults, the layout file or
        // the grab handles give it: a text is never cut in half.
        label->setMinimumHeight(lineHeight(label->font()));
        // The minimum height wins over a lower default: lblAdet is defined 13 high with a 15-pixel
        // face, so it comes out as high as lineHeight says when that exceeds 13.
        label->setGeometry(def.geometry);
        labels_.emplace_back(label);
    }
}

// ---- fields and state ------------------------------------------------------------------------

QLabel* TfrmInvoicePrintOut::field(const QString& name) const
{
    // labels_ holds QPointers, so a label that has been deleted reads as null and is passed over.
    // The match is exact, case included, and the first one wins.
    for (const QPointer<QLabel>& label : labels_)
        if (label && label->objectName() == name)
            return label;
    return nullptr;
}

std::vector<QLabel*> TfrmInvoicePrintOut::labelsOnWindow() const
{
    std::vector<QLabel*> result;
    for (const QPointer<QLabel>& label : labels_)
        if (label)
            result.push_back(label);
    return result;
}

QWidget* TfrmInvoicePrintOut::selectedField() const { return selected_; }

QWidget* TfrmInvoicePrintOut::surface() const { return surface_; }

// The millimetre conversions in this class use this horizontal resolution for heights as well as
// widths.
int TfrmInvoicePrintOut::pixelsPerInch() const { return logicalDpiX(); }

void TfrmInvoicePrintOut::scrollToTop()
{
    scroll_->horizontalScrollBar()->setValue(0);
    scroll_->verticalScrollBar()->setValue(0);
}

void TfrmInvoicePrintOut::noteDesignChange()
{
    // An edit after the design was erased makes it worth saving again, so the deleted mark is
    // taken back; otherwise done would not ask.
    designChanged_ = true;
    designDeleted_ = false;
}

// ---- showing ---------------------------------------------------------------------------------

void TfrmInvoicePrintOut::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimized window
    // returns. Running FormShow then would load the stored layout over unsaved edits.
    if (!event->spontaneous())
        FormShow();
}

void TfrmInvoicePrintOut::FormShow()
{
    // The stored paper size; the handlers give the rulers their lengths.
    for (QSpinBox* box : {paperWidth_, paperHeight_})
        box->blockSignals(true);
    // With signals blocked, the handlers cannot run between the two values or mark the design as
    // changed. They are called once both are set, and so run even if neither value differs from
    // before. A stored text that is missing or not a number gives 0, which formSize takes as no
    // size.
    paperWidth_->setValue(settings_.value(settings::InvoiceWidthMM, QString()).toInt());
    paperHeight_->setValue(settings_.value(settings::InvoiceHeightMM, QString()).toInt());
    for (QSpinBox* box : {paperWidth_, paperHeight_})
        box->blockSignals(false);
    paperWidthChanged(paperWidth_->value());
    paperHeightChanged(paperHeight_->value());

    const QString image = settings_.value(settings::InvoiceImage, QString());
    designChanged_ = false;
    designDeleted_ = false;
    verticalRuler_->setBreadth(verticalRulerWidth);

    if (image.isEmpty()) {
        showMessage(applicationTitle_, noScanMessage, MessageIcon::None, MessageButtons::Ok, this);
        // Closed once the show is over: a dialog cannot end while it is still being shown.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    attachFieldHandling();
    scan_->loadImage(image);
    placeScan();
    loadLayout();
    designChanged_ = false;
}

void TfrmInvoicePrintOut::paperWidthChanged(int millimetres)
{
    horizontalRuler_->setLengthPixels(MMToPixels(millimetres, pixelsPerInch()));
    placeScan();
}

void TfrmInvoicePrintOut::paperHeightChanged(int millimetres)
{
    verticalRuler_->setLengthPixels(MMToPixels(millimetres, pixelsPerInch()));
    placeScan();
}

// Either side at 0 makes the whole size empty, so 210 by 0 counts as unknown and the callers take
// their own fallback: placeScan the picture's pixels or the scan area, FaturaHazirla
// pageImageSize.
QSize TfrmInvoicePrintOut::formSize() const
{
    const int ppi = pixelsPerInch();
    const QSize size(MMToPixels(paperWidth_->value(), ppi), MMToPixels(paperHeight_->value(), ppi));
    return size.isEmpty() ? QSize() : size;
}

void TfrmInvoicePrintOut::placeScan()
{
    // The scan shows the form at its true size whatever its pixels and stated resolution.
    QSize size = formSize();
    if (size.isEmpty())
        size = scan_->picture().isNull() ? scanArea.size() : scan_->picture().size();
    scan_->setGeometry(QRect(scanArea.topLeft(), size));
    // Scrolling reaches the whole scan with the margin the window keeps around the scan area,
    // and the rulers' ends.
    const QSize margin = scrollRange - QSize(scanArea.right() + 1, scanArea.bottom() + 1);
    // scanArea ends at 813 by 1162, so the margin is 820 - 813 = 7 and 1175 - 1162 = 13. A scan
    // 1000 pixels wide ends at 1024 and asks for a width of 1031, unless the horizontal ruler
    // reaches further.
    const QRect scan = scan_->geometry();
    surface_->setMinimumSize(scrollRange.expandedTo(QSize(scan.right() + 1, scan.bottom() + 1) + margin)
                                 .expandedTo(QSize(horizontalRuler_->geometry().right() + 1,
                                                   verticalRuler_->geometry().bottom() + 1)));
}

void TfrmInvoicePrintOut::showScan(bool shown)
{
    scan_->setVisible(shown);
    scan_->setEnabled(shown);
    // When the call came from the check box, its state already matches. From elsewhere, setChecked
    // sends toggled and so calls this method again with the same value, and that second pass stops
    // at this test.
    if (showScan_->isChecked() != shown)
        showScan_->setChecked(shown);
}

// ---- layout file -----------------------------------------------------------------------------

void TfrmInvoicePrintOut::loadLayout()
{
    // A key the file lacks keeps the designed value, not the one the preview grew.
    applyPreviewGrowth(-1);
    for (const LayoutValue& v : readInvoiceLayout(settings::layoutFilePath())) {
        QLabel* label = field(v.field);
        if (!label)
            continue;
        QRect rect = label->geometry();
        applyLayoutValue(rect, v.property, v.value);
        label->setGeometry(rect);
    }
    // Put back on top of the stored heights: a label designed 17 high and grown by 34 went down to
    // 17, takes 20 from the file and ends at 54.
    applyPreviewGrowth(+1);
    sizer_->attach(selected_);
    designChanged_ = false;
}

int TfrmInvoicePrintOut::designedHeight(const QLabel* label) const
{
    return label->height() - previewGrowth_.value(label->objectName());
}

void TfrmInvoicePrintOut::applyPreviewGrowth(int sign)
{
    for (auto it = previewGrowth_.cbegin(); it != previewGrowth_.cend(); ++it)
        if (QLabel* label = field(it.key()))
            label->resize(label->width(), label->height() + sign * it.value());
}

void TfrmInvoicePrintOut::saveLayout()
{
    // designedHeight keeps one invoice's line breaks out of the design: a label showing 51 with 34
    // of growth is stored as 17.
    writeInvoiceLayout(
        settings::layoutFilePath(),
        [this](const QString& name) {
            const QLabel* label = field(name);
            return label ? QRect(label->pos(), QSize(label->width(), designedHeight(label))) : QRect();
        },
        {.maximized = isMaximized(), .pixelsPerInch = pixelsPerInch(), .normalGeometry = normalGeometry()});
}

// ---- selecting, moving and resizing ----------------------------------------------------------

void TfrmInvoicePrintOut::attachFieldHandling()
{
    // Qt moves a filter that is already installed instead of adding it twice, so repeated calls do
    // not double the handling. Row labels made after one call get the filter at the next, such as
    // the one in FormShow.
    for (QLabel* label : labelsOnWindow())
        label->installEventFilter(this);
}

bool TfrmInvoicePrintOut::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label || label->parentWidget() != surface_)
        return QDialog::eventFilter(watched, event);
    // Returning true keeps the event from the label itself. Any button selects a field, but only
    // the left one drops it at a new place.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        fieldPressed(label, static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            fieldReleased(label, mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        return true;  // the field does not follow the mouse
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TfrmInvoicePrintOut::fieldPressed(QLabel* label, const QPoint& at)
{
    selected_ = label;
    sizer_->attach(label);
    pressPoint_ = at;
    positionAtPress_ = label->pos();
    cursorMovedTo(label->pos() + at);
    updatePositionReadOut();
}

void TfrmInvoicePrintOut::fieldReleased(QLabel* label, const QPoint& at)
{
    if (label != selected_)
        return;
    const int oldTop = positionAtPress_.y();
    // The label stays still during the drag, so both points share one origin: pressed at (5, 4)
    // and released at (25, 4), it moves 20 to the right. The old top was saved first because the
    // boxes taken next already hold the new position.
    label->move(positionAtPress_ + (at - pressPoint_));
    std::vector<FieldBox> all = boxes();
    applyRowRule(all, label->objectName(), oldTop);
    applyBoxes(all);
    sizer_->attach(label);
    // label->pos() already includes the drag and would count it twice, hence the position at the
    // press.
    cursorMovedTo(positionAtPress_ + at);  // where the mouse was let go
    updatePositionReadOut();
    if (at != pressPoint_)
        noteDesignChange();
}

void TfrmInvoicePrintOut::resizeStarted(QWidget* target) { sizeAtResize_ = target->size(); }

void TfrmInvoicePrintOut::resizeFinished(QWidget* target)
{
    updatePositionReadOut();
    // A handle let go where it was grabbed changes nothing, so nothing below moves either.
    if (target->size() == sizeAtResize_)
        return;
    // The target has its new size by now, so comparing with this copy finds just the other labels
    // whose height the rule changed. That is why the target's own growth is dropped by name and
    // theirs in the loop.
    const std::vector<FieldBox> before = boxes();
    std::vector<FieldBox> all = before;
    applyHeightRule(all, target->objectName());
    applyBoxes(all);
    // The heights the user gave are the design now, grown by the preview or not before.
    previewGrowth_.remove(target->objectName());
    // A growth entry left behind would be subtracted from the new height: 60 with an old entry of
    // 34 would be saved as 26.
    for (const FieldBox& box : before)
        if (const QLabel* label = field(box.name); label && label->height() != box.rect.height())
            previewGrowth_.remove(box.name);
    noteDesignChange();
}

std::vector<FieldBox> TfrmInvoicePrintOut::boxes() const
{
    std::vector<FieldBox> result;
    for (QLabel* label : labelsOnWindow())
        result.push_back({label->objectName(), label->geometry()});
    return result;
}

void TfrmInvoicePrintOut::applyBoxes(const std::vector<FieldBox>& all)
{
    for (const FieldBox& box : all)
        if (QLabel* label = field(box.name); label && label->geometry() != box.rect)
            label->setGeometry(box.rect);
}

void TfrmInvoicePrintOut::cursorMovedTo(const QPoint& windowPoint)
{
    // The page starts at (18, 125) on the surface, so a point at (118, 225) is 100 pixels into it
    // both ways, and one left of or above the page has a negative distance.
    const int ppi = pixelsPerInch();
    cursorX_->setText(QStringLiteral("X: %1 mm").arg(PixelsToMM(windowPoint.x() - pageOrigin.x(), ppi)));
    cursorY_->setText(QStringLiteral("Y: %1 mm").arg(PixelsToMM(windowPoint.y() - pageOrigin.y(), ppi)));
}

void TfrmInvoicePrintOut::updatePositionReadOut()
{
    if (!selected_)
        return;
    const int ppi = pixelsPerInch();
    const QRect r = selected_->geometry();
    left_->setText(QString::number(PixelsToMM(r.left() - pageOrigin.x(), ppi)));
    top_->setText(QString::number(PixelsToMM(r.top() - pageOrigin.y(), ppi)));
    width_->setText(QString::number(PixelsToMM(r.width(), ppi)));
    height_->setText(QString::number(PixelsToMM(r.height(), ppi)));
}

// ---- deleting and closing --------------------------------------------------------------------

void TfrmInvoicePrintOut::AcFaturaTasarimiSilExecute()
{
    if (!askYesNo(QStringLiteral("Fatura tasarımını silmek istiyor musunuz?"), this))
        return;
    eraseInvoiceLayout(settings::layoutFilePath());
    designDeleted_ = true;
    // The labels keep their present geometry, and a later loadLayout finds no keys to change it.
    // The built-in rectangles come back when the window is built anew.
    warn(QStringLiteral("Silme işleminin geçerli olabilmesi için programınızı kapatıp açmanız gerekmektedir"),
         MessageIcon::None, this);
}

void TfrmInvoicePrintOut::removeCreatedLabels()
{
    for (const QString& name : std::as_const(createdLabels_))
        if (QLabel* label = field(name)) {
            // The grab handles are taken off before the label they sit on is deleted. The deletion
            // turns its QPointer in labels_ to null, and erase_if drops those entries at the end.
            if (label == selected_)
                sizer_->attach(nullptr);
            delete label;
        }
    createdLabels_.clear();
    std::erase_if(labels_, [](const QPointer<QLabel>& label) { return label.isNull(); });
}

void TfrmInvoicePrintOut::done(int result)
{
    removeCreatedLabels();
    scrollToTop();
    // After a deletion the question is skipped, because saving would write the erased section
    // again.
    if (designChanged_ && !designDeleted_ &&
        askYesNo(QStringLiteral("Fatura tasarımını değiştirdiniz.\r\nDeğişiklikleri kaydetmek istiyor musunuz?"), this))
        saveLayout();
    QDialog::done(result);
}

// ---- preview ---------------------------------------------------------------------------------

void TfrmInvoicePrintOut::AssignDataToLabelsProc(const PrintedInvoice& invoice)
{
    for (QLabel* readOutLabel : {left_, top_, width_, height_, cursorX_, cursorY_})
        readOutLabel->clear();
    showScan_->setChecked(false);
    field(QStringLiteral("lblNOT"))->clear();
    attachFieldHandling();
    previewGrowth_.clear();
    // Stored positions come first, since the place and width of the row templates decide where the
    // created rows go and how their texts wrap.
    loadLayout();

    const auto set = [this](const char* name, const QString& text) { field(QString::fromLatin1(name))->setText(text); };
    set("lblMusteriAdi", invoice.clientName);
    set("lblMusteriAdresi", invoice.clientAddress);
    set("lblMusteriVD", invoice.taxOffice);
    set("lblMusteriVNo", invoice.taxNumber);
    set("lblFaturaTa", invoice.date);
    set("lblYaziyla", invoice.amountInWords);
    set("lblAltToplam", invoice.subtotal);
    set("LblKDV", invoice.tax);
    set("lblGenelToplam", invoice.grandTotal);
    set("lblNOT", invoice.notes);

    QLabel* description = field(QStringLiteral("lbLAciklama"));
    QLabel* quantity = field(QStringLiteral("lblAdet"));
    QLabel* unitPrice = field(QStringLiteral("lblBirimFiyati"));
    QLabel* amount = field(QStringLiteral("lblTutari"));
    const PrintedItem none;
    // An invoice without items fills the row templates from a default item instead of calling
    // front() on an empty list.
    const PrintedItem& first = invoice.items.empty() ? none : invoice.items.front();
    description->setText(first.description);
    quantity->setText(first.quantity);
    unitPrice->setText(first.unitPrice);
    amount->setText(first.amount);
    // The first row grows where its texts need more lines: what the preview shows is what
    // prints, and no line of it prints over the next row.
    const std::array<QLabel*, 4> templates{description, quantity, unitPrice, amount};
    // Heights before fitRow, which gives all four labels one common height: labels of 17 and 13
    // brought to 51 record growths of 34 and 38.
    std::array<int, 4> designed{};
    for (size_t i = 0; i < templates.size(); ++i)
        designed[i] = templates[i]->height();
    // With the templates at y 568 and a fitted height of 51, the second row starts at 568 + 51 + 2
    // = 621; further rows follow without that gap of 2.
    rowTop_ = description->y() + fitRow(templates) + 2;
    for (size_t i = 0; i < templates.size(); ++i)
        if (templates[i]->height() != designed[i])
            previewGrowth_[templates[i]->objectName()] = templates[i]->height() - designed[i];
    for (size_t k = 1; k < invoice.items.size(); ++k) {
        const PrintedItem& item = invoice.items[k];
        const int index = int(k);
        // EtiketOlustur places the labels at the current rowTop_, and the sum is stored only after
        // fitRow has returned, so each row starts where the one before it ended. A second row 34
        // high moves 621 to 655.
        rowTop_ += fitRow({EtiketOlustur(description, index, item.description), EtiketOlustur(quantity, index, item.quantity),
                           EtiketOlustur(unitPrice, index, item.unitPrice), EtiketOlustur(amount, index, item.amount)});
    }

    if (invoice.lastItemIncomplete)
        warn(QStringLiteral("Malın Cinsi ya da Birim Fiyatı Boş"), MessageIcon::None, this);
    else
        scrollToTop();
}

QLabel* TfrmInvoicePrintOut::EtiketOlustur(QLabel* templateField, int index, const QString& text)
{
    QLabel* label = nullptr;
    const QString name = templateField->objectName() + QString::number(index);
    try {
        label = new FieldLabel(surface_);
        label->setObjectName(name);
        label->setMinimumHeight(templateField->minimumHeight());
        // designedHeight leaves out the growth of the first row, so a new row begins at the
        // designed height and fitRow raises it only as far as its own texts need.
        label->setGeometry(templateField->x(), rowTop_, templateField->width(), designedHeight(templateField));
        // Wrapping is on even where the template has it off, as lblAdet does, so a long text adds
        // lines within its column.
        label->setWordWrap(true);
        label->setAlignment(templateField->alignment());
        label->setFont(templateField->font());
        label->setPalette(templateField->palette());
        // A child made while its parent is already visible stays hidden until it is shown.
        label->show();
        label->raise();
        label->setText(text);
        // From here on the label counts as a field: field, boxes and pageTexts all go through
        // labels_.
        labels_.emplace_back(label);
    } catch (...) {
        // A row label that cannot be made is left out; the preview shows the rest.
    }
    createdLabels_ << name;
    return label;
}

// ---- printing --------------------------------------------------------------------------------

QRect TfrmInvoicePrintOut::DortgeniAl(const QLabel* label) const
{
    // Only the origin changes, not the size: lblAdet at (415, 568) on the surface is at (397, 443)
    // on the page.
    return QRect(label->x() - pageOrigin.x(), label->y() - pageOrigin.y(), label->width(), label->height());
}

PageText TfrmInvoicePrintOut::pageTextOf(QLabel* label) const
{
    // fitRow measures with the same record that printing uses, so font, width and wrapping agree
    // between the two.
    return {.rect = DortgeniAl(label),
            .font = label->font(),
            .color = label->palette().color(QPalette::WindowText),
            .text = label->text(),
            .wordWrap = label->wordWrap()};
}

std::vector<PageText> TfrmInvoicePrintOut::pageTexts() const
{
    // The texts come in the order of labels_, the fields before the created rows. The scan is not
    // among them, so it is not handed to the page.
    std::vector<PageText> texts;
    for (QLabel* label : labelsOnWindow())
        texts.push_back(pageTextOf(label));
    return texts;
}

int TfrmInvoicePrintOut::fitRow(const std::array<QLabel*, 4>& row)
{
    // Starts from the labels' own heights, so a row can grow but not shrink: 17 and 13 with a text
    // needing 34 give 34 to all four. Null entries are skipped.
    int height = 0;
    for (QLabel* label : row)
        if (label)
            height = std::max({height, label->height(), textHeight(pageTextOf(label))});
    for (QLabel* label : row)
        if (label)
            label->resize(label->width(), height);
    return height;
}

QImage TfrmInvoicePrintOut::FaturaHazirla()
{
    const QSize size = formSize();
    return renderPage(pageTexts(), size.isEmpty() ? pageImageSize : size);
}

QPrinter& TfrmInvoicePrintOut::printer()
{
    // Made at the first use and kept, so a later print starts with the printer the dialog last
    // chose.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TfrmInvoicePrintOut::useFormPaper()
{
    const int width = paperWidth_->value();
    const int height = paperHeight_->value();
    if (width <= 0 || height <= 0)
        return;  // no form size: the printer's own paper
    // A page size is given upright; a form wider than high lies on its side.
    printer().setPageSize(QPageSize(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Millimeter,
                                    QString(), QPageSize::ExactMatch));
    // A form 250 wide and 200 high becomes a 200 by 250 page turned to landscape; 210 by 270 stays
    // portrait.
    printer().setPageOrientation(width > height ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The designed places are measured from the printable area's corner: the paper's own corner
    // where the printer reaches it (a PDF file does).
    printer().setPageMargins(printer().pageLayout().minimumMargins(), printer().pageLayout().units());
}

void TfrmInvoicePrintOut::AcYazdirExecute()
{
    showScan_->setChecked(true);
    useFormPaper();
    QPrintDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    useFormPaper();  // the form's paper whatever printer the dialog chose
    QPainter painter;
    if (!painter.begin(&printer())) {
        printer().abort();
        return;
    }
    // The text rectangles are in screen pixels, so the screen's resolution goes to printPage with
    // them. Ending the painter is what completes the print job.
    withCleanup(
        [&] {
            scrollToTop();
            printPage(painter, pageTexts(), pixelsPerInch());
        },
        [&] { painter.end(); });
    showScan_->setChecked(true);
}

} // namespace orvi::printout

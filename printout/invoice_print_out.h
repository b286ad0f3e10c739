#pragma once

#include "printout/layout_rules.h"

#include <QDialog>
#include <QPointer>
#include <QHash>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace orvi::settings {
class SettingsFile;
}

namespace orvi::printout {

class ControlSizer;
class FormWallpaper;
class Ruler;
struct PageText;
struct PrintedInvoice;

// The invoice designer (TfrmInvoicePrintOut, "Fatura Ön İzleme"), which is also the print preview.
//
// The scanned invoice form lies behind 14 labels, one per printed value; the user drags and
// resizes them until each sits in its box. Every position is a pixel of the window's scrolling
// surface, which begins with the tool panel (100 pixels) and the horizontal ruler (25): the page
// begins at (18, 125). The surface scrolls over 820 x 1175 pixels; positions never depend on
// the scrolling.
//
//   - Showing the window reads the scan and the paper size from the settings and the layout
//     from InvoiceLayout.ini; without a scan it says so and closes.
//   - A field pressed with any button is selected and gets the eight grab handles; releasing the
//     left button moves it by the distance the mouse travelled (it does not follow the mouse on
//     the way). Fields on the old top of a moved row field follow it (layout_rules.h).
//   - Resizing with the handles makes the fields on the field's top as high as it, and moves
//     what lies lower down (layout_rules.h).
//   - Closing removes the preview's row labels and, when the design changed since it was loaded
//     and was not deleted, asks whether to save it.
//   - As the preview, the labels show the invoice's values, with one created row of labels for
//     every item after the first; a row grows where a text of it needs more lines. "Yazdır"
//     prints the texts, never the scan, as text on the printer's own page of the form's size,
//     each at its field's true place.
//   - Every field is at least one line of its font high; the scan is drawn at the form's size.
class TfrmInvoicePrintOut : public QDialog {
    Q_OBJECT
public:
    // `settings` gives the scan and the paper size; `applicationTitle` is the caption of the
    // window's plain message boxes.
    TfrmInvoicePrintOut(settings::SettingsFile& settings, QString applicationTitle, QWidget* parent = nullptr);
    ~TfrmInvoicePrintOut() override;

    static const QString caption;  // "Fatura Ön İzleme"

    // ---- fields and state
    // A field or a created row label by name; null for any other name.
    QLabel* field(const QString& name) const;
    // The fields and created row labels in the order they were made.
    std::vector<QLabel*> labelsOnWindow() const;
    QWidget* selectedField() const;
    bool designChanged() const { return designChanged_; }
    bool designDeleted() const { return designDeleted_; }
    // The names of the created row labels, in the order they were made.
    const QStringList& createdLabels() const { return createdLabels_; }
    // The window's real pixels per inch (96 at standard scaling): the millimetre read-outs and
    // the printed size go by it.
    int pixelsPerInch() const;
    // The scrolling surface the fields, rulers and scan lie on; its coordinates are the window
    // coordinates of the layout.
    QWidget* surface() const;
    QScrollArea* scrollArea() const { return scroll_; }
    void scrollToTop();

    // ---- layout file
    // Fields take the rectangles the layout file holds; a missing key keeps that value.
    void loadLayout();
    // The 56 keys of the 14 fields and the window placement.
    void saveLayout();

    // ---- preview and printing
    // Fills the preview with the invoice's texts: the layout loaded, the scan hidden, one
    // created row of labels per item after the first. A row is as high as its highest field,
    // and higher where a text of it breaks into more lines than that holds: the rows after it
    // move down, 2 pixels below the first row and right below any other. Warns "Malın Cinsi ya
    // da Birim Fiyatı Boş" when the last item has neither a description nor a unit price (or
    // there is none).
    void AssignDataToLabelsProc(const PrintedInvoice& invoice);
    // One created row label: a copy of the row field `templateField` named after it with the
    // index appended, at the top of the row being made, as high as the template is designed,
    // holding `text`.
    QLabel* EtiketOlustur(QLabel* templateField, int index, const QString& text);
    // The page at the window's pixels: the form's size (789 x 1031 while it has none), white,
    // with every label's text drawn as it prints.
    QImage FaturaHazirla();
    // The label's rectangle on the page (window rectangle less the page origin).
    QRect DortgeniAl(const QLabel* label) const;
    // "Yazdır": the printer dialog on paper of the form's size, then the texts drawn as text on
    // the chosen printer, each at its field's true place from the printable area's corner.
    void AcYazdirExecute();
    // "Fatura Tasarımını Sil": after a Yes, erases the stored layout (the fields stay on the
    // screen until the program starts again).
    void AcFaturaTasarimiSilExecute();
    // The printer the window prints on; it keeps its settings from one print to the next.
    QPrinter& printer();

    // Closing: the created row labels go, the window scrolls to its top and a changed design is
    // offered for saving.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Surface;

    void buildToolPanel();
    void buildFields();
    void FormShow();
    void paperWidthChanged(int millimetres);
    void paperHeightChanged(int millimetres);
    void showScan(bool shown);
    // The form's size (En x Boy) in window pixels; empty while a side is 0.
    QSize formSize() const;
    // The scan over the form's size (its own pixel size while the form has none), and the
    // scrolling surface large enough for it and the rulers.
    void placeScan();
    // Paper of the form's size on the printer, margins as small as the printer allows.
    void useFormPaper();
    // The label's text as the page draws it; every label's.
    PageText pageTextOf(QLabel* label) const;
    std::vector<PageText> pageTexts() const;
    // Makes a row's labels as high as the highest of them or of their texts; gives that height.
    int fitRow(const std::array<QLabel*, 4>& row);
    // A field's height as designed: less what the preview grew it by for its text.
    int designedHeight(const QLabel* label) const;
    // Takes the preview's growth off the fields (sign -1) or puts it back (+1).
    void applyPreviewGrowth(int sign);
    void noteDesignChange();
    void attachFieldHandling();
    void fieldPressed(QLabel* label, const QPoint& at);
    void fieldReleased(QLabel* label, const QPoint& at);
    void resizeStarted(QWidget* target);
    void resizeFinished(QWidget* target);
    void cursorMovedTo(const QPoint& windowPoint);
    void updatePositionReadOut();
    std::vector<FieldBox> boxes() const;
    void applyBoxes(const std::vector<FieldBox>& boxes);
    void removeCreatedLabels();

    settings::SettingsFile& settings_;
    QString applicationTitle_;
    QScrollArea* scroll_;
    Surface* surface_;
    QWidget* panel_;
    QLabel* cursorX_;
    QLabel* cursorY_;
    QLabel* left_;
    QLabel* top_;
    QLabel* width_;
    QLabel* height_;
    QSpinBox* paperWidth_;
    QSpinBox* paperHeight_;
    QCheckBox* showScan_;
    QAction* print_;
    QAction* deleteDesign_;
    Ruler* horizontalRuler_;
    Ruler* verticalRuler_;
    FormWallpaper* scan_;
    ControlSizer* sizer_;
    std::vector<QPointer<QLabel>> labels_;  // fields, then created row labels
    QStringList createdLabels_;
    std::unique_ptr<QPrinter> printer_;

    bool designChanged_ = false;
    bool designDeleted_ = false;
    QPointer<QLabel> selected_;
    QPoint pressPoint_;        // inside the selected field
    QPoint positionAtPress_;   // the selected field's left and top at the press
    QSize sizeAtResize_;
    int rowTop_ = 0;  // of the row of created labels being made
    // Pixels the preview added to fields of the first row so that their texts show whole; never
    // part of the design, so never saved.
    QHash<QString, int> previewGrowth_;
};

} // namespace orvi::printout

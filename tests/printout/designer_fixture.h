#pragma once
// The invoice designer window on the offscreen platform, in a program folder of its own: a
// settings file naming a scanned form (an image with boxes) and the paper size, and the layout
// file beside it. Turkish number settings and the toolkit's Turkish texts are in force.

#include "printout/invoice_print_out.h"
#include "settings/settings_file.h"
#include "tests/support/qt_printing.h"
#include "tests/support/scripted_dialogs.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace orvi::test {

inline const QString printoutTitle = QStringLiteral("ORVI - Ultimate Edition");

// A scanned invoice form: white, with a black box around the default place of every field
// (page pixels, as the scan lies 6 pixels into the page).
QImage scannedInvoiceForm();

// Loads Qt's Turkish texts once for the whole test program (the print dialog's among them).
void useTurkishToolkitTexts();

// The rectangle of the dark pixels (below 128 in every channel) of an image; null when none.
QRect darkPixels(const QImage& image, const QRect& within = QRect());

// Scripts the next print dialog ("PrintDialog1") as a user without a printer answers it: the
// Turkish dialog's "Dosyaya Yazdır (PDF)" with the file path, then "Yazdır".
void answerPrintDialogWithPdf(ScriptedDialogs& dialogs, const QString& path);

// The first page of a PDF file as pixels at `dpi` (pdftoppm, from poppler-utils), kept beside
// it as <pdf without .pdf>.png.
QImage renderPdfPage(const QString& pdf, int dpi);

// The text of a PDF file's first page as poppler reads it back (pdftotext -bbox): the page size
// and every word with its box, in points from the page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfText {
    QSizeF pageSize;
    std::vector<PdfWord> words;
};
PdfText readPdfText(const QString& pdf);

// A text the print-out should hold, in its field's rectangle (points on the page).
struct ExpectedText {
    QString field;
    QRectF rect;
    QString text;
};
// The texts of the window's fields and created row labels that hold one, each in its field's
// rectangle on a page whose printable area begins at `origin` (points).
std::vector<ExpectedText> expectedTexts(const printout::TfrmInvoicePrintOut& window, QPointF origin);
// The words read back from the print, checked against the texts: each text found whole inside
// its field (its words in reading order, broken lines joined), no word outside every field, no
// two words on one another. Returns the words each field holds.
std::map<QString, std::vector<PdfWord>> expectTextsInTheirFields(const PdfText& pdf,
                                                                 const std::vector<ExpectedText>& texts);

class DesignerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the window as the program does; its show logic runs.
    void show();
    QLabel* field(const QString& name) const;
    QRect rectOf(const QString& name) const { return field(name)->geometry(); }
    // A described height of the field raised to a line of its font, as the window keeps it.
    int heightOf(const QString& name, int described) const;
    QRect atLeastALine(const QString& name, QRect described) const;
    QString layoutPath() const;
    // Writes the layout file from "key=value" lines under the section header.
    void writeLayout(const QStringList& lines) const;
    QStringList layoutFileLines() const;

    // Presses the left button on the widget at `from` and lets it go at `to` (its own coordinates).
    static void drag(QWidget* widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton);
    // Selects the field (a click) and drags one of its grab handles by `by`.
    void dragHandle(const QString& field, const QString& handle, QPoint by);
    // A mouse move over the surface at the point, delivered to whatever lies there.
    void moveMouseOver(QPoint surfacePoint);

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<settings::SettingsFile> settings;
    std::unique_ptr<printout::TfrmInvoicePrintOut> window;
    QString scanPath;
};

} // namespace orvi::test

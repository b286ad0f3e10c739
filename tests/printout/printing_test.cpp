// The preview and printing on the real window (offscreen): created row labels, the page image
// with its texts, the true size on the printer, and printing to a PDF file through the Turkish
// print dialog.
#include "printout/invoice_fields.h"
#include "printout/page_image.h"
#include "printout/printed_invoice.h"
#include "tests/printout/designer_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using orvi::MessageAnswer;
using orvi::printout::PrintedInvoice;
using orvi::test::darkPixels;
using orvi::test::DesignerFixture;


PrintedInvoice invoiceWithItems(int count)
{
    PrintedInvoice p;
    p.clientName = QStringLiteral("Yılmaz & Oğulları");
    p.clientAddress = QStringLiteral("Moda Cad. 12 Kadıköy");
    p.taxOffice = QStringLiteral("Kadıköy");
    p.taxNumber = QStringLiteral("1234567890");
    p.date = QStringLiteral("15.03.2024");
    p.amountInWords = QStringLiteral("//ikibinüçyüzkırkbeşTLelliKR//");
    p.subtotal = QStringLiteral("2.345,50 TL");
    p.tax = QStringLiteral("422,19 TL");
    p.grandTotal = QStringLiteral("2.767,69 TL");
    for (int i = 0; i < count; ++i)
        p.items.push_back({.description = QStringLiteral("Kalem %1").arg(i + 1),
                           .quantity = QStringLiteral("12,00"),
                           .unitPrice = QStringLiteral("%1,00").arg(10 * (i + 1)),
                           .amount = QStringLiteral("%1,00").arg(120 * (i + 1))});
    p.lastItemIncomplete = count == 0;
    return p;
}

// An invoice with nothing but one text in one field (and no warning about its items).
PrintedInvoice onlyClientName(const QString& name)
{
    PrintedInvoice p;
    p.clientName = name;
    p.lastItemIncomplete = false;
    return p;
}

class PrintingTest : public DesignerFixture {
protected:
    // Every row field as high as the description, as the designer's height rule leaves them.
    void rowOfOneHeight(int h)
    {
        writeLayout({QStringLiteral("lbLAciklama_Height=%1").arg(h), QStringLiteral("lblAdet_Height=%1").arg(h),
                     QStringLiteral("lblBirimFiyati_Height=%1").arg(h), QStringLiteral("lblTutari_Height=%1").arg(h)});
    }

    QRect pageRectOf(const QString& name) const { return window->DortgeniAl(field(name)); }

    void printToPdf(const QString& path)
    {
        orvi::test::answerPrintDialogWithPdf(dialogs, path);
        window->AcYazdirExecute();
    }
};

// Three items: the second and third rows are created labels at t + h + 2 and t + 2h + 2, copies
// of their templates named with the item's index; closing removes them.
TEST_F(PrintingTest, FurtherItemsGetCreatedRowLabels)
{
    rowOfOneHeight(17);
    window->AssignDataToLabelsProc(invoiceWithItems(3));
    EXPECT_EQ(window->createdLabels(),
              (QStringList{QStringLiteral("lbLAciklama1"), QStringLiteral("lblAdet1"), QStringLiteral("lblBirimFiyati1"),
                           QStringLiteral("lblTutari1"), QStringLiteral("lbLAciklama2"), QStringLiteral("lblAdet2"),
                           QStringLiteral("lblBirimFiyati2"), QStringLiteral("lblTutari2")}));
    const int t = 568, h = 17;
    struct Case {
        const char* name;
        const char* templateName;
        int top;
        const char* text;
    } const cases[] = {
        {"lbLAciklama1", "lbLAciklama", t + h + 2, "Kalem 2"},  {"lblAdet1", "lblAdet", t + h + 2, "12,00"},
        {"lblBirimFiyati1", "lblBirimFiyati", t + h + 2, "20,00"}, {"lblTutari1", "lblTutari", t + h + 2, "240,00"},
        {"lbLAciklama2", "lbLAciklama", t + 2 * h + 2, "Kalem 3"}, {"lblTutari2", "lblTutari", t + 2 * h + 2, "360,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLabel* made = field(QString::fromLatin1(c.name));
        QLabel* from = field(QString::fromLatin1(c.templateName));
        ASSERT_TRUE(made && from);
        EXPECT_EQ(made->geometry(), QRect(from->x(), c.top, from->width(), from->height()));
        EXPECT_EQ(made->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(made->alignment(), from->alignment());
        EXPECT_EQ(made->font(), from->font());
        EXPECT_TRUE(made->wordWrap());
        EXPECT_EQ(made->parentWidget(), window->surface());
    }
    EXPECT_EQ(field(QStringLiteral("lbLAciklama"))->text(), QStringLiteral("Kalem 1"));
    EXPECT_EQ(field(QStringLiteral("lblMusteriAdi"))->text(), QStringLiteral("Yılmaz & Oğulları"));
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("JvFormWallpaper1"))->isVisible())
        << "the preview starts with the scan hidden";

    // Once shown, the created labels are fields like the others: a created row moves together.
    show();
    drag(field(QStringLiteral("lblAdet1")), QPoint(3, 3), QPoint(3, 13));
    EXPECT_EQ(rectOf(QStringLiteral("lbLAciklama1")).top(), t + h + 2 + 10);
    EXPECT_EQ(rectOf(QStringLiteral("lblTutari1")).top(), t + h + 2 + 10);
    EXPECT_EQ(rectOf(QStringLiteral("lbLAciklama2")).top(), t + 2 * h + 2);

    dialogs.message(QStringLiteral("Dikkat"),
                    QStringLiteral("Fatura tasarımını değiştirdiniz.\r\nDeğişiklikleri kaydetmek istiyor musunuz?"),
                    MessageAnswer::Yes);
    window->reject();
    EXPECT_TRUE(window->createdLabels().isEmpty());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblAdet1")), nullptr);
    EXPECT_EQ(window->labelsOnWindow().size(), 14u);
    EXPECT_FALSE(layoutFileLines().join(QLatin1Char('\n')).contains(QStringLiteral("lblAdet1")))
        << "created labels are never stored";
}

// A description that breaks into more lines than its field holds (an order note copied into the
// item can be 200 characters) pushes the rows after it down: on the printed page no line of it
// falls on the next row, and that row's fields stay on one line with its description.
TEST_F(PrintingTest, AWrappedDescriptionPushesTheNextRowsDown)
{
    rowOfOneHeight(17);
    const int t = 568, h = 17;
    const QString note = QStringLiteral("Bu siparişin notu uzun bir nottur; ").repeated(6).left(200);
    // How far down the note reaches when printed alone, from its field's top (the footer fields
    // begin more than 250 pixels lower).
    show();
    PrintedInvoice alone = invoiceWithItems(1);
    alone.items[0].description = note;
    window->AssignDataToLabelsProc(alone);
    const QRect firstRow = pageRectOf(QStringLiteral("lbLAciklama"));
    const int noteDepth = darkPixels(window->FaturaHazirla(), QRect(firstRow.left(), firstRow.top(), firstRow.width(), 250))
                              .bottom() - firstRow.top();
    ASSERT_GT(noteDepth, 4 * h) << "the note wraps onto several lines";
    window->reject();  // nothing was moved: closes without a question

    for (int longItem : {0, 1}) {
        SCOPED_TRACE(longItem);
        show();
        PrintedInvoice p = invoiceWithItems(3);
        p.items[size_t(longItem)].description = note;
        window->AssignDataToLabelsProc(p);
        const QString longName = longItem == 0 ? QStringLiteral("lbLAciklama") : QStringLiteral("lbLAciklama1");
        const QString nextName = longItem == 0 ? QStringLiteral("lbLAciklama1") : QStringLiteral("lbLAciklama2");
        EXPECT_EQ(rectOf(longName).top(), t + longItem * (h + 2)) << "the long row itself stays in its place";
        EXPECT_GT(rectOf(nextName).top(), rectOf(longName).top() + noteDepth) << "the next row starts below the note";
        EXPECT_LT(rectOf(nextName).top(), rectOf(longName).top() + noteDepth + h + 4) << "and right below it";
        const QString index = nextName.right(1);
        for (const char* column : {"lblAdet", "lblBirimFiyati", "lblTutari"})
            EXPECT_EQ(rectOf(QString::fromLatin1(column) + index).top(), rectOf(nextName).top()) << column;
        if (longItem == 0) {  // a row after a short description keeps its distance
            EXPECT_EQ(rectOf(QStringLiteral("lbLAciklama2")).top(), rectOf(nextName).top() + h);
        }
        window->reject();
    }
}

// One item makes no created row; no item (or a last item without description and unit price)
// gives the warning.
TEST_F(PrintingTest, OneItemNoRowAndAnEmptyLastItemWarns)
{
    window->AssignDataToLabelsProc(invoiceWithItems(1));
    EXPECT_TRUE(window->createdLabels().isEmpty());
    EXPECT_TRUE(dialogs.log().isEmpty());

    orvi::printout::TfrmInvoicePrintOut other(*settings, orvi::test::printoutTitle);
    dialogs.message(QStringLiteral("Dikkat"), QStringLiteral("Malın Cinsi ya da Birim Fiyatı Boş"));
    other.AssignDataToLabelsProc(invoiceWithItems(0));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(other.field(QStringLiteral("lbLAciklama"))->text(), QString());
}

// The page image is white, 789 x 1031, with only the texts: each at its field's place less the
// page origin, left-aligned also where the screen aligns right, never the scan.
TEST_F(PrintingTest, PageImageHoldsOnlyTheTextsAtTheirPlaces)
{
    show();
    PrintedInvoice p;
    p.subtotal = QStringLiteral("2.345,50 TL");
    p.lastItemIncomplete = false;
    window->AssignDataToLabelsProc(p);
    const QImage page = window->FaturaHazirla();
    EXPECT_EQ(page.size(), QSize(789, 1031));
    EXPECT_EQ(window->DortgeniAl(field(QStringLiteral("lblAltToplam"))), QRect(629 - 18, 962 - 125, 137, 13));
    const QRect text = darkPixels(page);
    ASSERT_FALSE(text.isNull());
    const QRect field = pageRectOf(QStringLiteral("lblAltToplam"));
    EXPECT_LE(text.left() - field.left(), 2) << "starts at the field's left edge, though the screen aligns it right";
    EXPECT_GE(text.left(), field.left());
    EXPECT_GE(text.top(), field.top());
    EXPECT_LT(text.bottom(), field.top() + 20);
    EXPECT_LT(text.right(), field.left() + field.width()) << "and fits the field";
    // On the screen the same text stands at the right of the field.
    EXPECT_TRUE(window->field(QStringLiteral("lblAltToplam"))->alignment() & Qt::AlignRight);
    EXPECT_EQ(page.pixel(0, 0), qRgb(255, 255, 255));
}

// Every text prints exactly as stored: an "&" is an ampersand, not a mnemonic marker that
// vanishes and underlines the next character.
TEST_F(PrintingTest, AmpersandsPrintAsThemselves)
{
    EXPECT_EQ(window->GrafikUzunlukHesapla(QStringLiteral("&&&&")), window->GrafikUzunlukHesapla(QStringLiteral("aaaa")))
        << "four characters of the fixed-pitch measuring font";
    show();
    // The printed extent of a client name; the face has a fixed pitch, so every character adds
    // one advance.
    auto printed = [this](const QString& name) {
        window->AssignDataToLabelsProc(onlyClientName(name));
        EXPECT_EQ(field(QStringLiteral("lblMusteriAdi"))->text(), name);
        return darkPixels(window->FaturaHazirla());
    };
    const int advance = QFontMetrics(field(QStringLiteral("lblMusteriAdi"))->font()).horizontalAdvance(QLatin1Char('M'));
    EXPECT_NEAR(printed(QStringLiteral("&&&&&&")).width() - printed(QStringLiteral("&&&")).width(), 3 * advance, 2);
    const QRect company = printed(QStringLiteral("Yılmaz & Oğulları"));
    const QRect blanks = printed(QStringLiteral("Yılmaz  Oğulları"));
    EXPECT_NEAR(company.right() - blanks.right(), advance, 2) << "one character more than the two blanks";
    EXPECT_EQ(company.bottom(), blanks.bottom()) << "nothing underlined";
}

// Word breaking goes by the measuring label: a name wider than the field there wraps inside
// the field's width; a shorter one, blanks and all, stays on one line and is never cut.
TEST_F(PrintingTest, LongTextsBreakBetweenWordsByTheMeasuringLabel)
{
    show();
    const QRect name = pageRectOf(QStringLiteral("lblMusteriAdi"));  // 288 pixels wide
    struct Case {
        const char* text;
        bool wraps;
        bool beyondTheField;
    } const cases[] = {
        {"Çok Uzun Adlı Tercüme ve Danışmanlık Hizmetleri Limited Şirketi", true, false},
        {"Alfa Tercüme Ltd", false, false},
        // 40 characters: within the field by the 11-pixel measuring font, wider in its own.
        {"Anadolu Tercüme Danışmanlık Ltd Şti Ank", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        window->AssignDataToLabelsProc(onlyClientName(QString::fromUtf8(c.text)));
        const QRect text = darkPixels(window->FaturaHazirla());
        ASSERT_FALSE(text.isNull());
        EXPECT_EQ(text.height() > 20, c.wraps) << text.height();
        EXPECT_EQ(text.right() >= name.left() + name.width(), c.beyondTheField) << text.right();
        EXPECT_LE(text.left() - name.left(), 2);
    }
}

// The page image covers (image size x printer resolution / window resolution) printer pixels
// from the printable area's corner: 4931 x 6444 at 600 dpi and 96 pixels per inch.
TEST_F(PrintingTest, ThePageImagePrintsAtTrueSize)
{
    using orvi::printout::printedRect;
    EXPECT_EQ(printedRect(QSize(789, 1031), 600, 600, 96), QRect(0, 0, 4931, 6444));
    EXPECT_EQ(printedRect(QSize(789, 1031), 300, 600, 120), QRect(0, 0, 1973, 5155));  // 1972.5 rounds up
    EXPECT_EQ(printedRect(QSize(789, 1031), 96, 96, 96), QRect(0, 0, 789, 1031));

    QImage printerPage(5200, 6700, QImage::Format_RGB32);
    printerPage.setDotsPerMeterX(qRound(600 / 0.0254));
    printerPage.setDotsPerMeterY(qRound(600 / 0.0254));
    printerPage.fill(Qt::white);
    QImage black(789, 1031, QImage::Format_RGB32);
    black.fill(Qt::black);
    {
        QPainter p(&printerPage);
        orvi::printout::drawPageImage(p, black, 96);
    }
    EXPECT_EQ(darkPixels(printerPage), QRect(0, 0, 4931, 6444));
}

// Printing goes through the Turkish print dialog to a PDF file: the page holds the texts at
// their physical places (a field at x mm prints x mm from the printable corner), not the scan;
// after scrolling to the bottom the same page prints again. A cancelled dialog prints nothing.
TEST_F(PrintingTest, PrintsToAPdfFileAtTrueSize)
{
    rowOfOneHeight(17);
    show();
    window->AssignDataToLabelsProc(invoiceWithItems(3));
    window->printer().setResolution(600);
    const QImage page = window->FaturaHazirla();
    const QRect onPage = darkPixels(page);

    const QString first = folder.filePath(QStringLiteral("fatura1.pdf"));
    printToPdf(first);
    ASSERT_TRUE(dialogs.finished());
    ASSERT_TRUE(QFile::exists(first));
    EXPECT_EQ(window->printer().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(window->printer().resolution(), 600);
    EXPECT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked()) << "the scan shows again";

    const int dpi = 192;  // two rendered pixels a window pixel
    const QImage rendered = orvi::test::renderPdfPage(first, dpi);
    ASSERT_FALSE(rendered.isNull());
    const QPointF corner = window->printer().pageLayout().paintRectPoints().topLeft() * (dpi / 72.0);
    const QRect printed = darkPixels(rendered);
    const double scale = double(dpi) / 96;
    EXPECT_NEAR(printed.left(), corner.x() + onPage.left() * scale, 3);
    EXPECT_NEAR(printed.top(), corner.y() + onPage.top() * scale, 3);
    EXPECT_NEAR(printed.width(), onPage.width() * scale, 4);
    EXPECT_NEAR(printed.height(), onPage.height() * scale, 4);

    // The page image travels unchanged: the one picture in the file is it, pixel for pixel.
    const QString extracted = folder.filePath(QStringLiteral("bild"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-png"), first, extracted}), 0);
    EXPECT_EQ(QImage(extracted + QStringLiteral("-000.png")).convertToFormat(QImage::Format_RGB32),
              page.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(QFile::exists(extracted + QStringLiteral("-001.png")));

    window->scrollArea()->verticalScrollBar()->setValue(window->scrollArea()->verticalScrollBar()->maximum());
    window->scrollArea()->horizontalScrollBar()->setValue(window->scrollArea()->horizontalScrollBar()->maximum());
    ASSERT_GT(window->scrollArea()->verticalScrollBar()->value(), 0);
    const QString second = folder.filePath(QStringLiteral("fatura2.pdf"));
    printToPdf(second);
    EXPECT_EQ(orvi::test::renderPdfPage(second, dpi), rendered) << "the same page after scrolling";
    EXPECT_EQ(window->scrollArea()->verticalScrollBar()->value(), 0) << "printing scrolls to the top";

    dialogs.dialog(QStringLiteral("PrintDialog1"), [](QDialog& d) {
        d.reject();
        return d.result();
    });
    const QString cancelled = folder.filePath(QStringLiteral("none.pdf"));
    window->printer().setOutputFileName(cancelled);
    window->AcYazdirExecute();
    EXPECT_FALSE(QFile::exists(cancelled));
}

} // namespace

// The preview and printing on the real window (offscreen): created row labels, the page image
// with its texts, the true size on the printer, and printing to a PDF file through the Turkish
// print dialog.
#include "printout/invoice_fields.h"
#include "printout/printed_page.h"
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
#include <set>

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
    rowOfOneHeight(30);
    window->AssignDataToLabelsProc(invoiceWithItems(3));
    EXPECT_EQ(window->createdLabels(),
              (QStringList{QStringLiteral("lbLAciklama1"), QStringLiteral("lblAdet1"), QStringLiteral("lblBirimFiyati1"),
                           QStringLiteral("lblTutari1"), QStringLiteral("lbLAciklama2"), QStringLiteral("lblAdet2"),
                           QStringLiteral("lblBirimFiyati2"), QStringLiteral("lblTutari2")}));
    const int t = 568, h = 30;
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

// A description that breaks into more lines than its row holds (an order note copied into the
// item can be 200 characters) makes its row as high as its lines, in the preview as on the page;
// the rows after it move down, so that no line of it falls on the next row. The growth is the
// preview's only: a layout saved from it keeps the designed heights.
TEST_F(PrintingTest, AWrappedDescriptionGrowsItsRowAndPushesTheNextRowsDown)
{
    rowOfOneHeight(30);
    const int t = 568, h = 30;
    const QString note = QStringLiteral("Bu siparişin notu uzun bir nottur; ").repeated(6).left(200);
    // How far down the note reaches when printed alone, from its field's top (the footer fields
    // begin more than 250 pixels lower).
    PrintedInvoice alone = invoiceWithItems(1);
    alone.items[0].description = note;
    window->AssignDataToLabelsProc(alone);
    show();
    const QRect firstRow = pageRectOf(QStringLiteral("lbLAciklama"));
    const int noteDepth = darkPixels(window->FaturaHazirla(), QRect(firstRow.left(), firstRow.top(), firstRow.width(), 250))
                              .bottom() - firstRow.top();
    ASSERT_GT(noteDepth, 4 * h) << "the note breaks into several lines";
    EXPECT_GT(rectOf(QStringLiteral("lbLAciklama")).height(), noteDepth) << "the whole note shows in its field";
    window->reject();  // nothing was moved: closes without a question

    for (int longItem : {0, 1}) {
        SCOPED_TRACE(longItem);
        PrintedInvoice p = invoiceWithItems(3);
        p.items[size_t(longItem)].description = note;
        window->AssignDataToLabelsProc(p);
        show();  // the layout is read again; the grown row stays grown
        const QString index = QString::number(longItem == 0 ? 1 : 2);
        const QString longSuffix = longItem == 0 ? QString() : QStringLiteral("1");
        const QRect longRow = rectOf(QStringLiteral("lbLAciklama") + longSuffix);
        EXPECT_EQ(longRow.top(), t + longItem * (h + 2)) << "the long row itself stays in its place";
        EXPECT_GT(longRow.height(), noteDepth) << "and grows to hold the note";
        for (const char* column : {"lblAdet", "lblBirimFiyati", "lblTutari"}) {
            EXPECT_EQ(rectOf(QString::fromLatin1(column) + longSuffix).top(), longRow.top()) << column;
            EXPECT_EQ(rectOf(QString::fromLatin1(column) + longSuffix).height(), longRow.height()) << column;
        }
        const int gap = longItem == 0 ? 2 : 0;  // between the first row and the second only
        const QRect nextRow = rectOf(QStringLiteral("lbLAciklama") + index);
        EXPECT_EQ(nextRow.top(), longRow.top() + longRow.height() + gap) << "the next row starts right below";
        EXPECT_EQ(nextRow.height(), h);
        for (const char* column : {"lblAdet", "lblBirimFiyati", "lblTutari"})
            EXPECT_EQ(rectOf(QString::fromLatin1(column) + index).top(), nextRow.top()) << column;
        if (longItem == 0) {  // a row after a short description keeps its distance
            EXPECT_EQ(rectOf(QStringLiteral("lbLAciklama2")).top(), nextRow.top() + h);
        }
        window->reject();
    }

    // Saved from a preview with a grown first row, the layout keeps the designed heights.
    window->AssignDataToLabelsProc([&] {
        PrintedInvoice p = invoiceWithItems(1);
        p.items[0].description = note;
        return p;
    }());
    show();
    drag(field(QStringLiteral("lblMusteriVNo")), QPoint(3, 3), QPoint(3, 13));
    dialogs.message(QStringLiteral("Dikkat"),
                    QStringLiteral("Fatura tasarımını değiştirdiniz.\r\nDeğişiklikleri kaydetmek istiyor musunuz?"),
                    MessageAnswer::Yes);
    window->reject();
    QStringList saved = layoutFileLines();
    for (const char* key : {"lbLAciklama_Height=30", "lblAdet_Height=30", "lblTutari_Height=30", "lblMusteriVNo_Top=498"})
        EXPECT_TRUE(saved.contains(QString::fromLatin1(key))) << key;

    // A grown row resized with a grab handle: the height the user gave is the design.
    window->AssignDataToLabelsProc([&] {
        PrintedInvoice p = invoiceWithItems(1);
        p.items[0].description = note;
        return p;
    }());
    show();
    const int grown = rectOf(QStringLiteral("lbLAciklama")).height();
    dragHandle(QStringLiteral("lbLAciklama"), QStringLiteral("ghBottomMiddle"), QPoint(0, -10));
    ASSERT_EQ(rectOf(QStringLiteral("lbLAciklama")).height(), grown - 10);
    dialogs.message(QStringLiteral("Dikkat"),
                    QStringLiteral("Fatura tasarımını değiştirdiniz.\r\nDeğişiklikleri kaydetmek istiyor musunuz?"),
                    MessageAnswer::Yes);
    window->reject();
    saved = layoutFileLines();
    for (const char* name : {"lbLAciklama", "lblAdet", "lblTutari"})
        EXPECT_TRUE(saved.contains(QStringLiteral("%1_Height=%2").arg(QString::fromLatin1(name)).arg(grown - 10))) << name;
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

// The page at the window's pixels is white, of the form's size, with only the texts: each at its
// field's place less the page origin, left-aligned also where the screen aligns right, never the
// scan.
TEST_F(PrintingTest, PageImageHoldsOnlyTheTextsAtTheirPlaces)
{
    show();
    PrintedInvoice p;
    p.subtotal = QStringLiteral("2.345,50 TL");
    p.lastItemIncomplete = false;
    window->AssignDataToLabelsProc(p);
    const QImage page = window->FaturaHazirla();
    EXPECT_EQ(page.size(), QSize(794, 1020)) << "210 x 270 mm";
    const int lineHeight = orvi::printout::lineHeight(field(QStringLiteral("lblAltToplam"))->font());
    EXPECT_EQ(window->DortgeniAl(field(QStringLiteral("lblAltToplam"))),
              QRect(629 - 18, 962 - 125, 137, std::max(13, lineHeight)));
    const QRect text = darkPixels(page);
    ASSERT_FALSE(text.isNull());
    const QRect field = pageRectOf(QStringLiteral("lblAltToplam"));
    EXPECT_LE(text.left() - field.left(), 2) << "starts at the field's left edge, though the screen aligns it right";
    EXPECT_GE(text.left(), field.left());
    EXPECT_GE(text.top(), field.top());
    EXPECT_LT(text.bottom(), field.top() + field.height());
    EXPECT_LT(text.right(), field.left() + field.width()) << "and fits the field";
    // On the screen the same text stands at the right of the field.
    EXPECT_TRUE(window->field(QStringLiteral("lblAltToplam"))->alignment() & Qt::AlignRight);
    EXPECT_EQ(page.pixel(0, 0), qRgb(255, 255, 255));
}

// Every text prints exactly as stored: an "&" is an ampersand, not a mnemonic marker that
// vanishes and underlines the next character.
TEST_F(PrintingTest, AmpersandsPrintAsThemselves)
{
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

// A text wider than its field, measured in the field's own font, breaks into lines inside the
// field's width: between words, or inside a word too long for the field by itself; a shorter
// one, blanks and all, stays on one line. A field without word wrap cuts its one line at its
// right edge. No text reaches past its field's right edge into the next column, and lines the
// field's height cannot hold are left out, on the page as in the preview.
TEST_F(PrintingTest, LongTextsBreakOrAreCutInsideTheirField)
{
    writeLayout({QStringLiteral("lblMusteriAdi_Height=80"), QStringLiteral("lbLAciklama_Height=60")});
    show();
    const QString longName = QStringLiteral("Çok Uzun Adlı Tercüme ve Danışmanlık Hizmetleri Limited Şirketi");
    struct Case {
        const char* field;
        QString text;
        int lines;  // 0: cut at the right edge
    } const cases[] = {
        {"lblMusteriAdi", longName, 3},
        {"lblMusteriAdi", QStringLiteral("Alfa Tercüme Ltd"), 1},
        // 39 characters: within the field by an 11-pixel Courier, wider in the field's own.
        {"lblMusteriAdi", QStringLiteral("Anadolu Tercüme Danışmanlık Ltd Şti Ank"), 2},
        {"lbLAciklama", QStringLiteral("Yeminli tercüme, noter onayı ve apostil"), 2},
        {"lbLAciklama", QStringLiteral("Ticaretsicilgazetesiimzasirkülerivefaaliyetbelgesi"), 2},
        {"lblAdet", QStringLiteral("1.234.567,00"), 0},
        // Two lines in a field of one line and a half: the second is left out.
        {"lblMusteriVD", QStringLiteral("Büyük Mükellefler Vergi Dairesi Başkanlığı"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        window->AssignDataToLabelsProc(onlyClientName(QString()));
        QLabel* label = field(QString::fromLatin1(c.field));
        if (QString::fromLatin1(c.field) == u"lblMusteriVD")
            label->resize(label->width(), label->height() * 3 / 2);
        label->setText(c.text);
        const QRect place = pageRectOf(QString::fromLatin1(c.field));
        const orvi::printout::PageText text{.rect = place, .font = label->font(), .color = Qt::black, .text = c.text,
                                            .wordWrap = label->wordWrap()};
        const int line = orvi::printout::lineHeight(label->font());
        const QRect ink = darkPixels(window->FaturaHazirla());
        ASSERT_FALSE(ink.isNull());
        EXPECT_GE(ink.left(), place.left());
        EXPECT_LE(ink.left() - place.left(), 2);
        EXPECT_LE(ink.right(), place.right()) << "nothing past the field's right edge";
        EXPECT_LE(ink.bottom(), place.bottom()) << "nothing below the field";
        EXPECT_GT(ink.bottom(), place.top() + (std::max(c.lines, 1) - 1) * line) << "as many lines as said";
        EXPECT_LT(ink.bottom(), place.top() + std::max(c.lines, 1) * line);
        const std::vector<orvi::printout::PrintedLine> lines = orvi::printout::layOutText(text);
        if (c.lines == 0) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_TRUE(c.text.startsWith(lines.front().text));
            EXPECT_LT(lines.front().text.size(), c.text.size()) << "cut";
        } else {
            QString joined;
            for (const orvi::printout::PrintedLine& l : lines)
                joined += l.text;
            EXPECT_EQ(joined.remove(QLatin1Char(' ')), QString(c.text).remove(QLatin1Char(' '))) << "nothing lost";
        }
        // The preview shows the same lines at the same places (the screen aligns right where
        // the field does).
        if (!(label->alignment() & Qt::AlignRight)) {
            const QImage shown = label->grab().toImage();
            EXPECT_EQ(darkPixels(shown), ink.translated(-place.topLeft())) << "the preview shows what prints";
        }
    }
}

// At a printer's resolution the page is the same page, true to size: the texts' place and extent
// on a 600-dpi device are the window's times 600 / 96.
TEST_F(PrintingTest, ThePagePrintsAtThePrintersResolution)
{
    rowOfOneHeight(30);
    window->AssignDataToLabelsProc(invoiceWithItems(3));
    show();
    const QImage window96 = window->FaturaHazirla();
    const QRect onScreen = darkPixels(window96);

    QImage printerPage(QSize(210, 270) * 600 * 10 / 254, QImage::Format_RGB32);
    printerPage.setDotsPerMeterX(qRound(600 / 0.0254));
    printerPage.setDotsPerMeterY(qRound(600 / 0.0254));
    printerPage.fill(Qt::white);
    {
        QPainter p(&printerPage);
        std::vector<orvi::printout::PageText> texts;
        for (QLabel* label : window->labelsOnWindow())
            texts.push_back({.rect = window->DortgeniAl(label), .font = label->font(),
                             .color = label->palette().color(QPalette::WindowText), .text = label->text(),
                             .wordWrap = label->wordWrap()});
        orvi::printout::printPage(p, texts, 96);
    }
    const QRect printed = darkPixels(printerPage);
    const double scale = 600.0 / 96;
    EXPECT_NEAR(printed.left(), onScreen.left() * scale, 2 * scale);
    EXPECT_NEAR(printed.top(), onScreen.top() * scale, 2 * scale);
    EXPECT_NEAR(printed.right(), onScreen.right() * scale, 2 * scale);
    EXPECT_NEAR(printed.bottom(), onScreen.bottom() * scale, 2 * scale);
}

// Printing goes through the Turkish print dialog to a PDF file on a page of the form's size (En x
// Boy). The page holds the texts as text: poppler reads every value back, each inside its field
// at the field's physical place (a field at x mm prints x mm from the printable corner) and none
// on another; a long description breaks into lines inside its field; there is no picture. After
// scrolling to the bottom the same page prints again. A cancelled dialog prints nothing.
TEST_F(PrintingTest, PrintsToAPdfFileAtTrueSize)
{
    settings->setValues({{orvi::settings::InvoiceWidthMM, QStringLiteral("200")},
                         {orvi::settings::InvoiceHeightMM, QStringLiteral("280")}});
    rowOfOneHeight(17);
    show();
    PrintedInvoice p = invoiceWithItems(3);
    p.items[0].description = QStringLiteral("Bu siparişin notu uzun bir nottur; ").repeated(6).left(200);
    p.notes = QStringLiteral("Havale & EFT");
    window->AssignDataToLabelsProc(p);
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

    const orvi::test::PdfText text = orvi::test::readPdfText(first);
    EXPECT_NEAR(text.pageSize.width(), 200 / 25.4 * 72, 0.5) << "the form's width";
    EXPECT_NEAR(text.pageSize.height(), 280 / 25.4 * 72, 0.5) << "the form's height";
    const QPointF corner = window->printer().pageLayout().paintRectPoints().topLeft();
    const std::vector<orvi::test::ExpectedText> expected = orvi::test::expectedTexts(*window, corner);
    ASSERT_EQ(expected.size(), 10u + 3 * 4) << "every field holds a text";
    auto held = orvi::test::expectTextsInTheirFields(text, expected);
    for (const orvi::test::ExpectedText& e : expected) {
        SCOPED_TRACE(e.field.toStdString());
        const std::vector<orvi::test::PdfWord>& words = held[e.field];
        ASSERT_FALSE(words.empty());
        EXPECT_NEAR(words.front().box.left(), e.rect.left(), 0.5) << "from the field's left edge";
        EXPECT_NEAR(words.front().box.top(), e.rect.top(), 1) << "from the field's top";
    }
    std::set<int> lines;
    for (const orvi::test::PdfWord& w : held[QStringLiteral("lbLAciklama")])
        lines.insert(qRound(w.box.top()));
    EXPECT_GE(lines.size(), 4u) << "the long description breaks into lines inside its field";

    QProcess pictures;
    pictures.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), first});
    ASSERT_TRUE(pictures.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(pictures.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).size(), 2)
        << "a header of two lines and no picture";

    // Rendered at 192 dpi the texts cover twice the window's pixels, from the printable corner.
    const int dpi = 192;
    const QImage rendered = orvi::test::renderPdfPage(first, dpi);
    ASSERT_FALSE(rendered.isNull());
    const QRect printed = darkPixels(rendered);
    const double scale = double(dpi) / 96;
    EXPECT_NEAR(printed.left(), corner.x() * (dpi / 72.0) + onPage.left() * scale, 3);
    EXPECT_NEAR(printed.top(), corner.y() * (dpi / 72.0) + onPage.top() * scale, 3);
    EXPECT_NEAR(printed.width(), onPage.width() * scale, 4);
    EXPECT_NEAR(printed.height(), onPage.height() * scale, 4);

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

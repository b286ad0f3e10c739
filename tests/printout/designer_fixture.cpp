/*
 * Sets the stage for the designer tests and reads prints back for checking. SetUp draws a form,
 * names it in the settings inside a temporary folder and creates the window unshown, so a test can
 * still change the settings or the layout file before show() makes the window read them. The mouse
 * helpers then act on its fields. For prints, a scripted dialog answer names a PDF file, which the
 * poppler tools turn into pixels or into words with boxes, to be compared with rectangles computed
 * from the window's labels.
 */
#include "tests/printout/designer_fixture.h"

#include "common/program_folder.h"
#include "printout/invoice_fields.h"
#include "printout/printed_page.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QFile>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest/QTest>

namespace orvi::test {

QImage scannedInvoiceForm()
{
    QImage form(printout::pageImageSize, QImage::Format_RGB32);
    form.fill(Qt::white);
    QPainter p(&form);
    p.setPen(QPen(Qt::black, 1));
    const QPoint scanOrigin = printout::scanArea.topLeft();
    // Field geometry is in page pixels, so the scan's origin is taken off. The box stands 3 pixels
    // outside the field and leaves its inside white.
    for (const printout::InvoiceFieldDef& f : printout::invoiceFields())
        p.drawRect(f.geometry.translated(-scanOrigin).adjusted(-3, -3, 3, 3));
    return form;
}

void useTurkishToolkitTexts()
{
    // A function-local static runs its initialiser once, so later calls change nothing. The
    // QApplication must exist by the first call, as it becomes the translator's parent.
    static QTranslator* texts = [] {
        auto* t = new QTranslator(qApp);
        // Must come before load(), which looks for the file of the default locale that QLocale()
        // returns.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        if (t->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(t);
        return t;
    }();
    (void)texts;
}

QRect darkPixels(const QImage& image, const QRect& within)
{
    // Clipping to the image keeps pixel() within range; an area wholly outside leaves the loops
    // nothing to visit.
    const QRect area = within.isNull() ? image.rect() : within.intersected(image.rect());
    // right stays -1 until a dark pixel is met, which marks "none" at the end. Dark pixels at
    // (4,7) and (9,5) give left 4, top 5, right 9, bottom 7: a rectangle of 6 x 3, as both corners
    // count.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void answerPrintDialogWithPdf(ScriptedDialogs& dialogs, const QString& path)
{
    // The path is captured by value because the handler runs when the dialog opens, after this
    // function has returned.
    dialogs.dialog(QStringLiteral("PrintDialog1"), [path](QDialog& d) {
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
        EXPECT_NE(printers, nullptr);
        // EXPECT_NE only records the failure, so the null case needs its own way out. ASSERT_NE
        // cannot be used in a lambda that returns a value.
        if (!printers)
            return int(QDialog::Rejected);
        const int pdf = printers->findText(QStringLiteral("Dosyaya Yazdır (PDF)"));
        EXPECT_GE(pdf, 0) << "the Turkish dialog offers a PDF file as a printer";
        printers->setCurrentIndex(pdf);
        auto* file = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        EXPECT_TRUE(file && file->isEnabled());
        if (file)
            file->setText(path);
        // The button is found by its translated text with the mnemonic sign, so
        // useTurkishToolkitTexts() must have taken effect; otherwise nothing is clicked.
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Yazdır"))
                b->click();
        return d.result();
    });
}

QImage renderPdfPage(const QString& pdf, int dpi)
{
    // pdftoppm adds ".png" to the base name itself: "a/fatura.pdf" becomes "a/fatura" and the
    // image "a/fatura.png".
    QString base = pdf;
    if (base.endsWith(QStringLiteral(".pdf")))
        base.chop(4);
    const int status = QProcess::execute(QStringLiteral("pdftoppm"),
                                         {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, base});
    // A tool that cannot be started fails here too, since execute() then returns a negative
    // status.
    EXPECT_EQ(status, 0) << "pdftoppm (poppler-utils) renders the PDF";
    return QImage(base + QStringLiteral(".png"));
}

PdfText readPdfText(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                  QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    EXPECT_EQ(pdftotext.exitCode(), 0) << "pdftotext (poppler-utils) reads the PDF";
    PdfText result;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&](const char* name) { return a.value(QString::fromLatin1(name)).toDouble(); };
        if (xml.name() == u"page") {
            result.pageSize = QSizeF(number("width"), number("height"));
        } else if (xml.name() == u"word") {
            const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            result.words.push_back({xml.readElementText(), box});
        }
    }
    // Empty output also counts as an error, because the document ends too early.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return result;
}

std::vector<ExpectedText> expectedTexts(const printout::TfrmInvoicePrintOut& window, QPointF origin)
{
    // At 96 pixels per inch a pixel is 0.75 points: a field at (641, 568), 125 wide, begins at
    // (480.75, 426) from the origin and is 93.75 wide.
    const double pointsPerPixel = 72.0 / window.pixelsPerInch();
    std::vector<ExpectedText> result;
    for (QLabel* label : window.labelsOnWindow()) {
        if (label->text().trimmed().isEmpty())
            continue;
        const QRectF r(window.DortgeniAl(label));
        result.push_back({label->objectName(),
                          QRectF(origin + r.topLeft() * pointsPerPixel, r.size() * pointsPerPixel), label->text()});
    }
    return result;
}

std::map<QString, std::vector<PdfWord>> expectTextsInTheirFields(const PdfText& pdf,
                                                                 const std::vector<ExpectedText>& texts)
{
    constexpr double tolerance = 0.5;  // points
    std::map<QString, std::vector<PdfWord>> held;
    for (const PdfWord& word : pdf.words) {
        // The whole word box must fit, give or take the tolerance. Where fields overlap, the first
        // match in the order of the texts gets the word.
        const auto in = std::find_if(texts.begin(), texts.end(), [&](const ExpectedText& t) {
            return t.rect.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(word.box);
        });
        if (in == texts.end())
            ADD_FAILURE() << "\"" << word.text.toStdString() << "\" at " << word.box.x() << "," << word.box.y() << " "
                          << word.box.width() << "x" << word.box.height() << " lies outside every field";
        else
            held[in->field].push_back(word);
    }
    for (const ExpectedText& t : texts) {
        // Indexing creates an empty entry for a field without words, so a text that did not print
        // fails the comparison below.
        std::vector<PdfWord>& words = held[t.field];
        // Reading order: by line from the top, then from the left.
        std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
            if (std::abs(a.box.top() - b.box.top()) > 1)
                return a.box.top() < b.box.top();
            return a.box.left() < b.box.left();
        });
        QString read;
        for (const PdfWord& w : words)
            read += w.text;
        QString wanted = t.text;
        // Words come back without the spaces between them, so the wanted text loses all its white
        // space too and line breaks make no difference.
        wanted.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_EQ(read, wanted) << t.field.toStdString() << " prints its whole text inside its field";
    }
    for (size_t i = 0; i < pdf.words.size(); ++i)
        for (size_t j = i + 1; j < pdf.words.size(); ++j) {
            // Both sides must exceed 0.3 points, so boxes that merely touch pass: 5 x 0.2 is
            // accepted, 5 x 0.4 is not.
            const QRectF common = pdf.words[i].box.intersected(pdf.words[j].box);
            EXPECT_FALSE(common.width() > 0.3 && common.height() > 0.3)
                << "\"" << pdf.words[i].text.toStdString() << "\" and \"" << pdf.words[j].text.toStdString()
                << "\" print on one another";
        }
    return held;
}

void DesignerFixture::SetUp()
{
    // A failed ASSERT here skips the test body, but TearDown still runs.
    ASSERT_TRUE(folder.isValid());
    useTurkishToolkitTexts();
    setProgramFolder(folder.path());
    scanPath = folder.filePath(QStringLiteral("fatura.png"));
    ASSERT_TRUE(scannedInvoiceForm().save(scanPath));
    settings = std::make_unique<settings::SettingsFile>(folder.filePath(QStringLiteral("ORVI2021.ini")));
    settings->setValues({{settings::InvoiceImage, scanPath},
                         {settings::InvoiceWidthMM, QStringLiteral("210")},
                         {settings::InvoiceHeightMM, QStringLiteral("270")}});
    window = std::make_unique<printout::TfrmInvoicePrintOut>(*settings, printoutTitle);
}

void DesignerFixture::TearDown()
{
    // The window is null if SetUp stopped early. Hiding avoids reject(), which would raise the
    // saving question for a changed design.
    if (window)
        window->hide();
    window.reset();
    // Cleared once the window is gone, since the temporary folder is deleted with the fixture.
    setProgramFolder(QString());
}

void DesignerFixture::show()
{
    window->show();
    QCoreApplication::processEvents();
}

QLabel* DesignerFixture::field(const QString& name) const
{
    // An unknown name is reported and returned as null; rectOf and heightOf use the result at
    // once, so they need an existing name.
    QLabel* label = window->field(name);
    EXPECT_NE(label, nullptr) << name.toStdString();
    return label;
}

int DesignerFixture::heightOf(const QString& name, int described) const
{
    // With a line of 18 pixels, a described 13 becomes 18 while 33 stays. Tests go through this
    // because line heights depend on the fonts installed.
    return std::max(described, printout::lineHeight(field(name)->font()));
}

QRect DesignerFixture::atLeastALine(const QString& name, QRect described) const
{
    described.setHeight(heightOf(name, described.height()));
    return described;
}

QString DesignerFixture::layoutPath() const { return folder.filePath(QStringLiteral("InvoiceLayout.ini")); }

// Replaces the whole file, and has to be called before show() for the window to load it.
void DesignerFixture::writeLayout(const QStringList& lines) const
{
    QFile file(layoutPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[frmInvoicePrintOut]\n" + lines.join(QLatin1Char('\n')).toUtf8() + "\n");
}

QStringList DesignerFixture::layoutFileLines() const
{
    QFile file(layoutPath());
    // A missing file and an empty one both give an empty list; use QFile::exists to tell them
    // apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

void DesignerFixture::drag(QWidget* widget, QPoint from, QPoint to, Qt::MouseButton button)
{
    // No move event is sent in between, so the release point alone sets the distance: from (5,5)
    // to (8,45) shifts a field by 3 and 40 pixels.
    QTest::mousePress(widget, button, Qt::NoModifier, from);
    QTest::mouseRelease(widget, button, Qt::NoModifier, to);
}

void DesignerFixture::dragHandle(const QString& name, const QString& handle, QPoint by)
{
    // Releasing at the same point selects the field without moving it, which brings up the
    // handles. The point (2,2) is also the centre of a 5 x 5 handle.
    drag(field(name), QPoint(2, 2), QPoint(2, 2));
    auto* grab = window->findChild<QWidget*>(handle);
    ASSERT_NE(grab, nullptr) << handle.toStdString();
    ASSERT_TRUE(grab->isVisible());
    drag(grab, QPoint(2, 2), QPoint(2, 2) + by);
}

void DesignerFixture::moveMouseOver(QPoint surfacePoint)
{
    QWidget* surface = window->surface();
    // childAt passes over hidden widgets and gives null on bare surface, so with the scan hidden
    // the move reaches what lies beneath it.
    QWidget* under = surface->childAt(surfacePoint);
    QWidget* target = under ? under : surface;
    // The event carries the target's own coordinates: (56,163) over a child at (24,131) arrives as
    // (32,32).
    const QPoint local = target->mapFrom(surface, surfacePoint);
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the read-outs can be checked as soon as this returns.
    QApplication::sendEvent(target, &move);
}

} // namespace orvi::test

// The invoice designer on the real window (offscreen): fields, read-outs, the row and height
// rules, the design flags, the closing question and the layout file.
#include "printout/image_file.h"
#include "printout/invoice_fields.h"
#include "printout/ruler.h"
#include "tests/printout/designer_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QDialog>
#include <QSpinBox>
#include <QtTest/QTest>

namespace {

using orvi::MessageAnswer;
using orvi::printout::Ruler;
using orvi::test::DesignerFixture;

class DesignerWindowTest : public DesignerFixture {};

const QString saveQuestion = QStringLiteral("Fatura tasarımını değiştirdiniz.\r\nDeğişiklikleri kaydetmek istiyor musunuz?");
const QString deleteQuestion = QStringLiteral("Fatura tasarımını silmek istiyor musunuz?");
const QString deletedNotice =
    QStringLiteral("Silme işleminin geçerli olabilmesi için programınızı kapatıp açmanız gerekmektedir");

// Each field shows its name at its default place, in its font and alignment; a field described
// lower than a line of its font is a line high.
TEST_F(DesignerWindowTest, FieldsStartAtTheirDefaultPlacesFontsAndAlignment)
{
    show();
    struct Case {
        const char* name;
        QRect rect;
        int fontPixels;
        bool fixedPitch;
        Qt::Alignment horizontal;
        bool wordWrap;
    } const cases[] = {
        {"lblMusteriAdi", {96, 384, 288, 33}, 15, true, Qt::AlignLeft, true},
        {"lblMusteriAdresi", {96, 408, 288, 49}, 15, true, Qt::AlignLeft, true},
        {"lblMusteriVD", {255, 453, 169, 13}, 13, false, Qt::AlignLeft, true},
        {"lblMusteriVNo", {96, 488, 169, 13}, 13, false, Qt::AlignLeft, true},
        {"lblFaturaTa", {641, 384, 113, 13}, 13, false, Qt::AlignLeft, true},
        {"lbLAciklama", {84, 568, 317, 17}, 15, true, Qt::AlignLeft, true},
        {"lblAdet", {415, 568, 57, 13}, 15, true, Qt::AlignLeft, false},
        {"lblBirimFiyati", {503, 568, 105, 13}, 15, true, Qt::AlignRight, true},
        {"lblTutari", {641, 568, 125, 13}, 15, true, Qt::AlignRight, false},
        {"lblNOT", {84, 914, 317, 23}, 11, false, Qt::AlignLeft, true},  // the window's font
        {"lblYaziyla", {167, 954, 305, 47}, 15, true, Qt::AlignLeft, true},
        {"lblAltToplam", {629, 962, 137, 13}, 15, true, Qt::AlignRight, true},
        {"LblKDV", {629, 994, 137, 13}, 15, true, Qt::AlignRight, true},
        {"lblGenelToplam", {629, 1034, 137, 13}, 15, true, Qt::AlignRight, true},
    };
    ASSERT_EQ(window->labelsOnWindow().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLabel* label = field(QString::fromLatin1(c.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), window->surface());
        EXPECT_EQ(label->geometry(), atLeastALine(label->objectName(), c.rect));
        EXPECT_EQ(label->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(label->font().pixelSize(), c.fontPixels);
        // Fixed pitch as it prints: every letter as wide as any other (the face's own flag is not
        // set by every Courier-like face a machine may have, Nimbus Mono PS among them).
        const QFontMetrics metrics(label->font());
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")) == metrics.horizontalAdvance(QStringLiteral("WWWW")),
                  c.fixedPitch);
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, c.horizontal);
        EXPECT_EQ(label->wordWrap(), c.wordWrap);
    }
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fatura Ön İzleme"));
    EXPECT_EQ(window->surface()->minimumSize(), QSize(24 + 794 + 7, 1175)) << "the form's 210 mm and a margin";
    EXPECT_EQ(window->pixelsPerInch(), 96);
}

// Every field is at least one line of its font high, on the screen and at a printer's
// resolution, so that no text is cut in half: the short defaults, a layout file that gives less
// and a grab handle dragged upwards all end at a whole line.
TEST_F(DesignerWindowTest, EveryFieldHoldsALineOfItsFont)
{
    writeLayout({QStringLiteral("LblKDV_Height=5")});
    show();
    dragHandle(QStringLiteral("lblAdet"), QStringLiteral("ghBottomMiddle"), QPoint(0, -10));
    for (QLabel* label : window->labelsOnWindow()) {
        SCOPED_TRACE(label->objectName().toStdString());
        const QFont font = label->font();
        ASSERT_GT(font.pixelSize(), 0);
        EXPECT_GE(label->height(), QFontMetricsF(font).height()) << "on the screen";
        for (int dpi : {300, 600, 1200}) {
            // The same font on a printer: its pixel size at the window's resolution, in points.
            QFont printed = font;
            printed.setPointSizeF(font.pixelSize() * 72.0 / window->pixelsPerInch());
            QImage printer(1, 1, QImage::Format_RGB32);
            printer.setDotsPerMeterX(qRound(dpi / 0.0254));
            printer.setDotsPerMeterY(qRound(dpi / 0.0254));
            EXPECT_GE(label->height() * double(dpi) / window->pixelsPerInch(), QFontMetricsF(printed, &printer).height())
                << dpi << " dpi";
        }
    }
}

// The scan is drawn at the form's size in millimetres (En x Boy at the window's pixels per
// inch), whatever pixel size and resolution its file has; the surface grows so that scrolling
// reaches all of it, and another paper size redraws it. The check box hides it.
TEST_F(DesignerWindowTest, TheScanTakesTheFormsSizeWhateverItsResolution)
{
    struct Case {
        const char* file;
        QSize pixels;
        int dpi;  // 0: the file states no resolution
    } const cases[] = {
        {"a4_150_etiketsiz.png", {1240, 1754}, 0},
        {"a4_150.png", {1240, 1754}, 150},
        {"kucuk_300.png", {100, 80}, 300},
    };
    const QRect form(24, 131, 794, 1020);  // 210 x 270 mm at 96 pixels per inch
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // White, a red block at the top-left corner and a blue one at the bottom-right.
        QImage scan(c.pixels, QImage::Format_RGB32);
        scan.fill(Qt::white);
        const QSize block = c.pixels / 10;
        QPainter(&scan).fillRect(QRect(QPoint(0, 0), block), Qt::red);
        QPainter(&scan).fillRect(QRect(QPoint(c.pixels.width() - block.width(), c.pixels.height() - block.height()), block),
                                 Qt::blue);
        scan.setDotsPerMeterX(c.dpi ? qRound(c.dpi / 0.0254) : 0);
        scan.setDotsPerMeterY(c.dpi ? qRound(c.dpi / 0.0254) : 0);
        const QString path = folder.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(scan.save(path));
        settings->setValue(orvi::settings::InvoiceImage, path);

        orvi::printout::TfrmInvoicePrintOut designer(*settings, orvi::test::printoutTitle);
        designer.show();
        QCoreApplication::processEvents();
        auto* wallpaper = designer.findChild<QWidget*>(QStringLiteral("JvFormWallpaper1"));
        ASSERT_NE(wallpaper, nullptr);
        EXPECT_EQ(wallpaper->geometry(), form);
        const QImage drawn = wallpaper->grab().toImage();
        EXPECT_EQ(drawn.pixelColor(2, 2), QColor(Qt::red));
        EXPECT_EQ(drawn.pixelColor(form.width() - 3, form.height() - 3), QColor(Qt::blue)) << "the whole form is shown";
        EXPECT_EQ(drawn.pixelColor(form.width() / 2, form.height() / 2), QColor(Qt::white)) << "once, not repeated";
        const QSize surface = designer.surface()->minimumSize();
        EXPECT_GT(surface.width(), form.right());
        EXPECT_GT(surface.height(), form.bottom());

        designer.findChild<QSpinBox*>(QStringLiteral("JvSpinEditEn"))->setValue(250);
        designer.findChild<QSpinBox*>(QStringLiteral("JvSpinEditBoy"))->setValue(300);
        EXPECT_EQ(wallpaper->geometry(), QRect(24, 131, 945, 1134));
        EXPECT_GT(designer.surface()->minimumWidth(), 24 + 945 - 1) << "scrolling reaches the wider form";
        EXPECT_GT(designer.surface()->minimumHeight(), 131 + 1134 - 1);
        designer.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
        EXPECT_FALSE(wallpaper->isVisible()) << "the check box hides it";
        dialogs.message(QStringLiteral("Dikkat"), saveQuestion, MessageAnswer::No);
        designer.reject();
    }
}

// A row field dropped 40 pixels lower takes its row along; a footer field standing on the same
// old top stays. A customer field dropped lower moves alone.
TEST_F(DesignerWindowTest, RowRuleMovesTheRowButNeitherCustomerNorFooterFields)
{
    writeLayout({QStringLiteral("lblNOT_Top=568")});
    show();
    drag(field(QStringLiteral("lblAdet")), QPoint(5, 5), QPoint(8, 45));
    EXPECT_EQ(rectOf(QStringLiteral("lblAdet")), QRect(418, 608, 57, heightOf(QStringLiteral("lblAdet"), 13)))
        << "moved by the distance travelled";
    for (const char* follows : {"lbLAciklama", "lblBirimFiyati", "lblTutari"})
        EXPECT_EQ(rectOf(QString::fromLatin1(follows)).top(), 608) << follows;
    EXPECT_EQ(rectOf(QStringLiteral("lbLAciklama")).left(), 84) << "followers keep their left";
    EXPECT_EQ(rectOf(QStringLiteral("lblNOT")).top(), 568) << "a footer field never follows";
    EXPECT_TRUE(window->designChanged());
    EXPECT_EQ(window->selectedField(), field(QStringLiteral("lblAdet")));

    drag(field(QStringLiteral("lblMusteriAdi")), QPoint(5, 5), QPoint(5, 45));
    EXPECT_EQ(rectOf(QStringLiteral("lblMusteriAdi")).top(), 424);
    EXPECT_EQ(rectOf(QStringLiteral("lblFaturaTa")).top(), 384) << "nothing follows a customer field";

    // A release of another button than the left one moves nothing.
    drag(field(QStringLiteral("lblTutari")), QPoint(5, 5), QPoint(5, 45), Qt::RightButton);
    EXPECT_EQ(rectOf(QStringLiteral("lblTutari")).top(), 608);
}

// Pressing and releasing a field or a grab handle where it was grabbed leaves the design as it
// was: closing asks nothing and writes nothing.
TEST_F(DesignerWindowTest, PressAndReleaseWithoutMovingLeavesTheDesignUnchanged)
{
    show();
    drag(field(QStringLiteral("lbLAciklama")), QPoint(10, 4), QPoint(10, 4));
    EXPECT_EQ(rectOf(QStringLiteral("lbLAciklama")), atLeastALine(QStringLiteral("lbLAciklama"), QRect(84, 568, 317, 17)));
    dragHandle(QStringLiteral("lbLAciklama"), QStringLiteral("ghBottomRight"), QPoint(0, 0));
    EXPECT_EQ(rectOf(QStringLiteral("lbLAciklama")), atLeastALine(QStringLiteral("lbLAciklama"), QRect(84, 568, 317, 17)));
    EXPECT_EQ(rectOf(QStringLiteral("lblNOT")).top(), 914) << "nothing below moves";
    EXPECT_FALSE(window->designChanged());
    window->reject();
    EXPECT_TRUE(dialogs.log().isEmpty()) << dialogs.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(layoutPath()));
}

// Resizing lbLAciklama 3 pixels higher makes its row as high and moves lblNOT down by its own
// height; the totals and the words never move, nothing above moves.
TEST_F(DesignerWindowTest, HeightRuleResizesTheRowAndMovesWhatLiesLower)
{
    show();
    const int h = heightOf(QStringLiteral("lbLAciklama"), 17) + 3;
    dragHandle(QStringLiteral("lbLAciklama"), QStringLiteral("ghBottomMiddle"), QPoint(0, 3));
    EXPECT_EQ(rectOf(QStringLiteral("lbLAciklama")), QRect(84, 568, 317, h));
    for (const char* rowField : {"lblAdet", "lblBirimFiyati", "lblTutari"})
        EXPECT_EQ(rectOf(QString::fromLatin1(rowField)).height(), h) << rowField;
    EXPECT_EQ(rectOf(QStringLiteral("lblNOT")), QRect(84, 914 + 23, 317, 23));
    for (const char* fixed : {"lblAltToplam", "LblKDV", "lblGenelToplam", "lblYaziyla"})
        EXPECT_EQ(rectOf(QString::fromLatin1(fixed)).topLeft(),
                  orvi::printout::findInvoiceField(QString::fromLatin1(fixed))->geometry.topLeft())
            << fixed;
    EXPECT_EQ(rectOf(QStringLiteral("lblMusteriVNo")).top(), 488);
    EXPECT_TRUE(window->designChanged());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblYukseklik"))->text(),
              QString::number(qRound(h * 25.4 / 96)));

    // A customer field resized moves nothing, but the fields on its top share its height.
    dragHandle(QStringLiteral("lblMusteriAdi"), QStringLiteral("ghBottomMiddle"), QPoint(0, 10));
    EXPECT_EQ(rectOf(QStringLiteral("lblMusteriAdi")).height(), 43);
    EXPECT_EQ(rectOf(QStringLiteral("lblFaturaTa")).height(), 43);
    EXPECT_EQ(rectOf(QStringLiteral("lblMusteriAdresi")).top(), 408);
    EXPECT_EQ(rectOf(QStringLiteral("lblNOT")).top(), 937);
}

// The eight handles sit centred on the corners and edge midpoints; dragging one past the
// opposite edge turns the bounds over, dragging beyond the surface cuts them to it.
TEST_F(DesignerWindowTest, GrabHandlesFollowTheSelectedFieldAndBoundsStayInOrder)
{
    show();
    drag(field(QStringLiteral("lblTutari")), QPoint(2, 2), QPoint(2, 2));
    // lblTutari: 641, 568, 125 x h
    const int h = heightOf(QStringLiteral("lblTutari"), 13);
    struct Case {
        const char* handle;
        QPoint centre;
    } const cases[] = {
        {"ghTopLeft", {641, 568}},         {"ghTopMiddle", {703, 568}},       {"ghTopRight", {766, 568}},
        {"ghRightMiddle", {766, 568 + h / 2}}, {"ghBottomRight", {766, 568 + h}}, {"ghBottomMiddle", {703, 568 + h}},
        {"ghBottomLeft", {641, 568 + h}},  {"ghLeftMiddle", {641, 568 + h / 2}},
    };
    for (const Case& c : cases) {
        auto* handle = window->findChild<QWidget*>(QString::fromLatin1(c.handle));
        ASSERT_NE(handle, nullptr) << c.handle;
        EXPECT_TRUE(handle->isVisible()) << c.handle;
        EXPECT_EQ(handle->geometry(), QRect(c.centre - QPoint(2, 2), QSize(5, 5))) << c.handle;
    }
    dragHandle(QStringLiteral("lblTutari"), QStringLiteral("ghLeftMiddle"), QPoint(135, 0));
    EXPECT_EQ(rectOf(QStringLiteral("lblTutari")), QRect(766, 568, 10, h)) << "left edge dragged 10 past the right";
    dragHandle(QStringLiteral("lblTutari"), QStringLiteral("ghRightMiddle"), QPoint(500, 0));
    EXPECT_EQ(rectOf(QStringLiteral("lblTutari")).right() + 1, window->surface()->width()) << "cut to the window";
}

// The read-outs in millimetres from the page origin (18, 125) at 96 pixels per inch.
TEST_F(DesignerWindowTest, ReadOutsInMillimetresFromThePageOrigin)
{
    show();
    QLabel* description = field(QStringLiteral("lbLAciklama"));
    auto readOut = [this](const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    struct Case {
        int left;
        const char* mm;
    } const cases[] = {{18, "0"}, {56, "10"}, {17, "0"}};  // 38 pixels are 10.05 mm; left of the origin reads 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        drag(description, QPoint(100, 5), QPoint(100 + c.left - description->x(), 5));
        EXPECT_EQ(description->x(), c.left);
        EXPECT_EQ(readOut("lblSol"), QString::fromLatin1(c.mm));
    }
    EXPECT_EQ(readOut("lblUst"), QStringLiteral("117")) << "568 - 125 = 443 pixels";
    EXPECT_EQ(readOut("lblGenislik"), QStringLiteral("84")) << "317 pixels";
    EXPECT_EQ(readOut("lblYukseklik"), QString::number(qRound(description->height() * 25.4 / 96)));
    EXPECT_EQ(readOut("lblImlecX"), QStringLiteral("X: 26 mm")) << "let go at x = 56 + 61 = 117";

    // Over the scan the cursor read-out stays; outside it, or with the scan hidden, it follows.
    moveMouseOver(QPoint(56, 163));
    EXPECT_EQ(readOut("lblImlecX"), QStringLiteral("X: 26 mm"));
    moveMouseOver(QPoint(816, 1170));
    EXPECT_EQ(readOut("lblImlecX"), QStringLiteral("X: 211 mm"));  // 798 pixels
    EXPECT_EQ(readOut("lblImlecY"), QStringLiteral("Y: 276 mm"));  // 1045 pixels
    window->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
    moveMouseOver(QPoint(56, 163));
    EXPECT_EQ(readOut("lblImlecX"), QStringLiteral("X: 10 mm"));
    EXPECT_EQ(readOut("lblImlecY"), QStringLiteral("Y: 10 mm"));
}

// The paper size comes from the settings and draws the rulers; a change marks the design
// changed. Without stored sizes the spin boxes show 0 and the rulers have no length.
TEST_F(DesignerWindowTest, PaperSizeDrivesTheRulers)
{
    settings->setValues({{orvi::settings::InvoiceWidthMM, QStringLiteral("200")},
                         {orvi::settings::InvoiceHeightMM, QStringLiteral("280")}});
    show();
    auto* width = window->findChild<QSpinBox*>(QStringLiteral("JvSpinEditEn"));
    auto* height = window->findChild<QSpinBox*>(QStringLiteral("JvSpinEditBoy"));
    auto* horizontal = window->findChild<Ruler*>(QStringLiteral("JvRulerYatay"));
    auto* vertical = window->findChild<Ruler*>(QStringLiteral("JvRulerDikey"));
    EXPECT_EQ(width->value(), 200);
    EXPECT_EQ(height->value(), 280);
    EXPECT_EQ(horizontal->lengthPixels(), 756);  // 755.9
    EXPECT_EQ(vertical->lengthPixels(), 1058);   // 1058.3
    EXPECT_EQ(horizontal->geometry(), QRect(0, 100, 18 + 756, 25));
    EXPECT_EQ(vertical->geometry(), QRect(0, 125, 18, 1058));
    EXPECT_FALSE(window->designChanged());
    width->setValue(100);
    EXPECT_EQ(horizontal->lengthPixels(), 378);  // 377.95
    EXPECT_TRUE(window->designChanged());
    EXPECT_EQ(rectOf(QStringLiteral("lblTutari")), atLeastALine(QStringLiteral("lblTutari"), QRect(641, 568, 125, 13)))
        << "the paper moves no field";
    dialogs.message(QStringLiteral("Dikkat"), saveQuestion, MessageAnswer::No);
    window->reject();
    EXPECT_EQ(settings->value(orvi::settings::InvoiceWidthMM), QStringLiteral("200")) << "not stored here";

    orvi::settings::SettingsFile bare(folder.filePath(QStringLiteral("bare.ini")));
    bare.setValue(orvi::settings::InvoiceImage, scanPath);
    orvi::printout::TfrmInvoicePrintOut other(bare, orvi::test::printoutTitle);
    other.show();
    EXPECT_EQ(other.findChild<QSpinBox*>(QStringLiteral("JvSpinEditEn"))->value(), 0);
    EXPECT_EQ(other.findChild<Ruler*>(QStringLiteral("JvRulerYatay"))->lengthPixels(), 0);
    EXPECT_EQ(other.findChild<Ruler*>(QStringLiteral("JvRulerDikey"))->height(), 0);
    other.hide();
}

// A scan that cannot be read is an error for the application-wide handler, named as the
// toolkit's picture errors are.
TEST_F(DesignerWindowTest, AnUnreadableScanIsAnImageError)
{
    QFile text(folder.filePath(QStringLiteral("bozuk.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("bu bir resim değil");
    text.close();
    for (const QString& path : {text.fileName(), folder.filePath(QStringLiteral("yok.png"))}) {
        try {
            orvi::printout::readImageFile(path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const orvi::printout::ImageLoadError& e) {
            EXPECT_STREQ(e.className(), "EInvalidGraphic");
            EXPECT_TRUE(e.message().contains(path));
        }
    }
    EXPECT_EQ(orvi::printout::readImageFile(scanPath).size(), QSize(789, 1031));
}

// Without a scan the window says so and closes at once.
TEST_F(DesignerWindowTest, WithoutAScanTheWindowClosesAtOnce)
{
    settings->setValue(orvi::settings::InvoiceImage, QString());
    dialogs.message(orvi::test::printoutTitle, QStringLiteral("Fatura görüntüsü yüklenmemiş!.."));
    window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.finished());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

// Yes to the closing question writes the 56 keys in their order with their values, then the
// window placement; No writes nothing.
TEST_F(DesignerWindowTest, SavingWritesTheLayoutFileKeyByKey)
{
    show();
    drag(field(QStringLiteral("lblAdet")), QPoint(5, 5), QPoint(15, 45));
    dialogs.message(QStringLiteral("Dikkat"), saveQuestion, MessageAnswer::No);
    window->reject();
    EXPECT_FALSE(QFile::exists(layoutPath())) << "No saves nothing";

    show();  // opened again: the layout is read anew (no file: the fields stay)
    drag(field(QStringLiteral("lblAdet")), QPoint(5, 5), QPoint(5, 45));
    dialogs.message(QStringLiteral("Dikkat"), saveQuestion, MessageAnswer::Yes);
    window->reject();
    QStringList expected = {
        QStringLiteral("[frmInvoicePrintOut]"),
        QStringLiteral("lbLAciklama_Height=17"),   QStringLiteral("lbLAciklama_Left=84"),
        QStringLiteral("lbLAciklama_Top=648"),     QStringLiteral("lbLAciklama_Width=317"),
        QStringLiteral("lblAdet_Height=13"),       QStringLiteral("lblAdet_Left=425"),
        QStringLiteral("lblAdet_Top=648"),         QStringLiteral("lblAdet_Width=57"),
        QStringLiteral("lblAltToplam_Height=13"),  QStringLiteral("lblAltToplam_Left=629"),
        QStringLiteral("lblAltToplam_Top=962"),    QStringLiteral("lblAltToplam_Width=137"),
        QStringLiteral("lblBirimFiyati_Height=13"), QStringLiteral("lblBirimFiyati_Left=503"),
        QStringLiteral("lblBirimFiyati_Top=648"),  QStringLiteral("lblBirimFiyati_Width=105"),
        QStringLiteral("lblFaturaTa_Height=13"),   QStringLiteral("lblFaturaTa_Left=641"),
        QStringLiteral("lblFaturaTa_Top=384"),     QStringLiteral("lblFaturaTa_Width=113"),
        QStringLiteral("lblGenelToplam_Height=13"), QStringLiteral("lblGenelToplam_Left=629"),
        QStringLiteral("lblGenelToplam_Top=1034"), QStringLiteral("lblGenelToplam_Width=137"),
        QStringLiteral("LblKDV_Height=13"),        QStringLiteral("LblKDV_Left=629"),
        QStringLiteral("LblKDV_Top=994"),          QStringLiteral("LblKDV_Width=137"),
        QStringLiteral("lblMusteriAdi_Height=33"), QStringLiteral("lblMusteriAdi_Left=96"),
        QStringLiteral("lblMusteriAdi_Top=384"),   QStringLiteral("lblMusteriAdi_Width=288"),
        QStringLiteral("lblMusteriAdresi_Height=49"), QStringLiteral("lblMusteriAdresi_Left=96"),
        QStringLiteral("lblMusteriAdresi_Top=408"), QStringLiteral("lblMusteriAdresi_Width=288"),
        QStringLiteral("lblMusteriVD_Height=13"),  QStringLiteral("lblMusteriVD_Left=255"),
        QStringLiteral("lblMusteriVD_Top=453"),    QStringLiteral("lblMusteriVD_Width=169"),
        QStringLiteral("lblMusteriVNo_Height=13"), QStringLiteral("lblMusteriVNo_Left=96"),
        QStringLiteral("lblMusteriVNo_Top=488"),   QStringLiteral("lblMusteriVNo_Width=169"),
        QStringLiteral("lblNOT_Height=23"),        QStringLiteral("lblNOT_Left=84"),
        QStringLiteral("lblNOT_Top=914"),          QStringLiteral("lblNOT_Width=317"),
        QStringLiteral("lblTutari_Height=13"),     QStringLiteral("lblTutari_Left=641"),
        QStringLiteral("lblTutari_Top=648"),       QStringLiteral("lblTutari_Width=125"),
        QStringLiteral("lblYaziyla_Height=47"),    QStringLiteral("lblYaziyla_Left=167"),
        QStringLiteral("lblYaziyla_Top=954"),      QStringLiteral("lblYaziyla_Width=305"),
        QStringLiteral("FormVersion=0"),           QStringLiteral("ShowCmd=3"),
        QStringLiteral("Flags=0"),                 QStringLiteral("PixelsPerInch=96"),
        QStringLiteral("MinMaxPos=-1,-1,-1,-1"),
    };
    // Heights as described, raised to a line of the field's font.
    for (QString& line : expected)
        if (const qsizetype at = line.indexOf(QStringLiteral("_Height=")); at > 0)
            line = line.left(at + 8) + QString::number(heightOf(line.left(at), line.mid(at + 8).toInt()));
    const QStringList lines = layoutFileLines();
    ASSERT_EQ(lines.size(), expected.size() + 1);
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("NormPos="))) << lines.last().toStdString();
    EXPECT_EQ(lines.last().count(QLatin1Char(',')), 3);
}

// Loading takes every key the file has; a missing or unreadable key keeps that value, and the
// design counts as unchanged after loading.
TEST_F(DesignerWindowTest, LoadingKeepsTheValueOfEveryMissingKey)
{
    writeLayout({QStringLiteral("lblTutari_Height=21"), QStringLiteral("lblTutari_Left=600"),
                 QStringLiteral("lblTutari_Top=570"), QStringLiteral("lblAdet_Width=abc"),
                 QStringLiteral("LblKDV_Top="), QStringLiteral("lblNOT_Left=90"), QStringLiteral("lblNOT_Top=920"),
                 QStringLiteral("lblNOT_Width=300"), QStringLiteral("lblNOT_Height=30")});
    show();
    EXPECT_EQ(rectOf(QStringLiteral("lblTutari")), atLeastALine(QStringLiteral("lblTutari"), QRect(600, 570, 125, 21)))
        << "no width key: 125 stays";
    EXPECT_EQ(rectOf(QStringLiteral("lblAdet")), atLeastALine(QStringLiteral("lblAdet"), QRect(415, 568, 57, 13)));
    EXPECT_EQ(rectOf(QStringLiteral("LblKDV")), atLeastALine(QStringLiteral("LblKDV"), QRect(629, 994, 137, 13)));
    EXPECT_EQ(rectOf(QStringLiteral("lblNOT")), QRect(90, 920, 300, 30));
    EXPECT_FALSE(window->designChanged());
}

// After deleting the design, closing asks nothing and writes nothing; a change after the
// deletion is offered for saving again.
TEST_F(DesignerWindowTest, DeletingTheDesignErasesTheSectionAndSilencesTheClosingQuestion)
{
    writeLayout({QStringLiteral("lblTutari_Left=600")});
    {
        QFile file(layoutPath());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("[Other]\nKeep=1\n");
    }
    show();
    drag(field(QStringLiteral("lblAdet")), QPoint(5, 5), QPoint(5, 45));
    dialogs.message(QStringLiteral("Dikkat"), deleteQuestion, MessageAnswer::No);
    window->AcFaturaTasarimiSilExecute();
    EXPECT_FALSE(window->designDeleted());

    dialogs.message(QStringLiteral("Dikkat"), deleteQuestion, MessageAnswer::Yes)
        .message(QStringLiteral("Dikkat"), deletedNotice);
    window->findChild<QAction*>(QStringLiteral("AcFaturaTasarimiSil"))->trigger();
    EXPECT_TRUE(window->designDeleted());
    EXPECT_EQ(layoutFileLines(), (QStringList{QStringLiteral("[Other]"), QStringLiteral("Keep=1")}));
    EXPECT_EQ(rectOf(QStringLiteral("lblTutari")).left(), 600) << "the fields stay where they are";
    window->reject();
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(layoutFileLines(), (QStringList{QStringLiteral("[Other]"), QStringLiteral("Keep=1")}));

    show();
    dialogs.message(QStringLiteral("Dikkat"), deleteQuestion, MessageAnswer::Yes)
        .message(QStringLiteral("Dikkat"), deletedNotice);
    window->AcFaturaTasarimiSilExecute();
    drag(field(QStringLiteral("lblAdet")), QPoint(5, 5), QPoint(5, 25));
    EXPECT_FALSE(window->designDeleted());
    dialogs.message(QStringLiteral("Dikkat"), saveQuestion, MessageAnswer::No);
    window->reject();
}

} // namespace

// The print-out module joined to the main window over a test database: AC_Print_Invoice fills
// the preview from the current invoice and prints it to a PDF file; AC_DesignInvoice leads on to
// the setting wizard and the designer; AC_Load_Invoice_Image feeds the wizard's preview.
#include "common/program_folder.h"
#include "invoicing/design_invoice.h"
#include "printout/invoice_fields.h"
#include "printout/invoice_print_out.h"
#include "printout/invoice_print_out_setting_wizard.h"
#include "printout/printout_module.h"
#include "tests/main_window/main_window_fixture.h"
#include "tests/printout/designer_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <set>

namespace {

using orvi::MessageAnswer;
using orvi::printout::TfrmInvoicePrintOut;
using orvi::printout::TfrmInvoicePrintOutSettingWizard;
namespace settings = orvi::settings;

// The wording has to match the message boxes letter for letter. The scripted answers are queued
// under these texts, this one in the wizard test and the layout question both when going back and
// when going on.
const QString designQuestion = QStringLiteral("Fatura tasarımını yapmak ister misiniz?");
const QString layoutQuestion = QStringLiteral("Fatura çıktısı yerleşim düzenini ayarlamak istiyor musunuz?");

// A test that needs an invoice writes it to the database before open(). Dialog handlers are queued
// before the call that brings the dialog up, because that call does not return until the dialog
// has closed.
class PrintInvoiceTest : public orvi::test::MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base part comes first, since the lines below work on its folder, settings and
        // window.
        MainWindowFixture::SetUp();
        orvi::test::useTurkishToolkitTexts();
        // The program folder is global to the process, so TearDown has to set it again after each
        // test.
        orvi::setProgramFolder(folder.path());
        scanPath = folder.filePath(QStringLiteral("fatura.png"));
        // The scan must be on disk before its path is stored. If saving fails, SetUp returns here,
        // the test body is skipped and TearDown runs with printout still null.
        ASSERT_TRUE(orvi::test::scannedInvoiceForm().save(scanPath));
        // The page is 210 x 270 mm, which MMToPixels turns into 794 x 1020 pixels at 96 pixels per
        // inch. The wizard test stores another size over it.
        settings.setValues({{settings::InvoiceImage, scanPath},
                            {settings::InvoiceWidthMM, QStringLiteral("210")},
                            {settings::InvoiceHeightMM, QStringLiteral("270")}});
        // The hooks capture this fixture, and the module is given its window, data module and
        // settings, so it must be gone before they are. Designated initializers have to follow the
        // order in which Hooks declares its members.
        printout = std::make_unique<orvi::printout::PrintoutModule>(
            window, dm, settings,
            orvi::printout::PrintoutModule::Hooks{
                .askToDesign = [this] { return orvi::invoicing::AC_DesignInvoiceExecute(settings, &window); },
                .currencyString =
                    [this] {
                        // The currency is worked out on each call and not captured at set-up, when
                        // no invoice is open yet.
                        invoiceController.SetMoneyFormats();
                        return invoiceController.moneySettings().currency;
                    },
                .applicationTitle = orvi::test::printoutTitle});
    }
    void TearDown() override
    {
        // Done by hand because the member would otherwise live until the fixture's destructor,
        // after the base TearDown has run.
        printout.reset();
        orvi::setProgramFolder(QString());
        MainWindowFixture::TearDown();
    }

    // A client whose name holds an "&", in TL, with `items` items of 12 pages each.
    void seedInvoice(int items)
    {
        // The office comes first: the update below renames client 1, and on an empty table it
        // would change no row without reporting anything.
        seedOffice();
        sql(QStringLiteral("update TBL_CLIENTS set CLI_NAME = 'Yılmaz & Oğulları' where CLIENT_ID = 1"));
        sql(QStringLiteral("insert into TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, "
                           "INV_CUR_SMALL_SYMBOL) values (1, 'Türk Lirası', 'TL', 'KR')"));
        // The totals are fixed and do not add up from the items: three items come to 72018.00,
        // while INV_TOTAL stays 2345.50. A preview that shows 2.345,50 TL therefore reads the
        // stored column and does not sum the rows.
        sql(QStringLiteral("insert into TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_CLI_TAX_OFF, "
                           "INV_CLI_TAX_ID, INV_DATE, INV_CUR_ID_FR, INV_TOTAL, INV_TAX, INV_GRAND_TOTAL, "
                           "INV_GRAND_TOT_IN_WRITING, INV_NOTES) values (1, 1, 'Moda Cad. 12 Kadıköy', 'Kadıköy', "
                           "'1234567890', '2024-03-15', 1, 2345.5, 422.19, 2767.69, "
                           "'//ikibinyediyüzaltmışyediTLaltmışdokuzKR//', 'Havale & EFT')"));
        // Item i costs i * 1000.25 a page and 12 times that in all, so item 3 has 3000.75 and
        // 36009.00. The first arg() fills both %1 marks, the id and the description. With items at
        // 0 the invoice has a head and no rows.
        for (int i = 1; i <= items; ++i)
            sql(QStringLiteral("insert into TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, "
                               "INV_ITEMS_DESCR, INV_ITEMS_QTY, INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, "
                               "INV_ITEMS_TAX_RATE, INV_ITEMS_TAX_TOTAL, INV_ITEMS_GRAND_TOTAL) values "
                               "(%1, 1, 1, 'Tercüme %1', 12, %2, %3, 18, 0, 0)")
                    .arg(i)
                    .arg(i * 1000.25, 0, 'f', 2)
                    .arg(i * 12003.0, 0, 'f', 2));
    }

    QString text(QDialog& d, const char* name) const
    {
        // A missing label fails the test but returns a marker text, so the other fields of a table
        // are still checked and no null pointer is followed. The marker also keeps a missing label
        // apart from an empty one.
        auto* label = d.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QStringLiteral("<none>");
    }

    QString scanPath;
    std::unique_ptr<orvi::printout::PrintoutModule> printout;
};

// The preview shows the current invoice's texts in the number and currency formats, one created
// row per further item; it prints them to a PDF file through the print dialog.
TEST_F(PrintInvoiceTest, PrintInvoiceFillsThePreviewAndPrintsToPdf)
{
    seedInvoice(3);
    open();
    const QString pdf = folder.filePath(QStringLiteral("fatura.pdf"));
    QImage page;
    // The handler is queued here and runs when the action below opens the preview. It fills page
    // by reference, for the comparison with the paper after the window is gone.
    dialogs.dialog(QStringLiteral("frmInvoicePrintOut"), [&](QDialog& d) {
        auto& preview = static_cast<TfrmInvoicePrintOut&>(d);
        EXPECT_EQ(visibleCard(), QStringLiteral("TabSheetInvoiceInvoice"));
        // Object names are compared with case, so spellings such as lbLAciklama and LblKDV must
        // stay as they are. Created labels carry the first row's name plus a number from 1, so the
        // second item is in lbLAciklama1. text() returns the raw string, so a doubled "&" would
        // show up here.
        struct Case {
            const char* field;
            const char* text;
        } const cases[] = {
            {"lblMusteriAdi", "Yılmaz & Oğulları"},  {"lblMusteriAdresi", "Moda Cad. 12 Kadıköy"},
            {"lblMusteriVD", "Kadıköy"},              {"lblMusteriVNo", "1234567890"},
            {"lblFaturaTa", "15.03.2024"},            {"lblYaziyla", "//ikibinyediyüzaltmışyediTLaltmışdokuzKR//"},
            {"lblAltToplam", "2.345,50 TL"},          {"LblKDV", "422,19 TL"},
            {"lblGenelToplam", "2.767,69 TL"},        {"lblNOT", "Havale & EFT"},
            {"lbLAciklama", "Tercüme 1"},             {"lblAdet", "12,00"},
            {"lblBirimFiyati", "1.000,25 TL"},        {"lblTutari", "12.003,00 TL"},
            // Further items in the same format, in the invoice's currency.
            {"lbLAciklama1", "Tercüme 2"},            {"lblAdet1", "12,00"},
            {"lblBirimFiyati1", "2.000,50 TL"},       {"lblTutari1", "24.006,00 TL"},
            {"lbLAciklama2", "Tercüme 3"},            {"lblTutari2", "36.009,00 TL"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(text(d, c.field), QString::fromUtf8(c.text)) << c.field;
        // The first item uses the form's own row. The other two get four labels each, for
        // description, quantity, unit price and amount: 2 * 4 = 8.
        EXPECT_EQ(preview.createdLabels().size(), 8);
        // The resolution must be set before painting on the printer begins, or it may have no
        // effect.
        preview.printer().setResolution(600);
        page = preview.FaturaHazirla();
        // The answer must be waiting before AcYazdirExecute, which brings up the print dialog and
        // blocks on it.
        orvi::test::answerPrintDialogWithPdf(dialogs, pdf);
        preview.AcYazdirExecute();
        d.reject();
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_Print_Invoice"));
    EXPECT_TRUE(dialogs.finished());
    // Filling the preview moves the cursor of the shared items dataset, so whatever reads the
    // current item afterwards gets the last one.
    EXPECT_EQ(dm.dataset(u"IBDataSetInvoiceItemsSlave").value(QStringLiteral("INV_ITEMS_ID")).toLongLong(), 3)
        << "the items stand on the last one";
    EXPECT_EQ(window.findChild<TfrmInvoicePrintOut*>(), nullptr) << "the preview is freed";

    // The printed page carries the texts, at twice the window's pixels when rendered at 192 dpi.
    const QImage printed = orvi::test::renderPdfPage(pdf, 192);
    // A null image has no pixels to measure, so the comparisons below would mean nothing.
    ASSERT_FALSE(printed.isNull());
    // The sizes of the dark areas are compared and not their places, so the paper's margins do not
    // matter. At 192 dpi one window pixel of 1/96 inch becomes two: 700 pixels may print as 1396
    // to 1404. The slack of 4 is about half a millimetre.
    const QRect onPage = orvi::test::darkPixels(page);
    const QRect onPaper = orvi::test::darkPixels(printed);
    EXPECT_NEAR(onPaper.width(), 2 * onPage.width(), 4);
    EXPECT_NEAR(onPaper.height(), 2 * onPage.height(), 4);

    // Opened again, the rows are made afresh from the items.
    dialogs.dialog(QStringLiteral("frmInvoicePrintOut"), [&](QDialog& d) {
        // Still 8 and not 16, so no rows are left over from the first opening. The dataset was
        // left on item 3, so the filling has to go back to the first item by itself.
        EXPECT_EQ(static_cast<TfrmInvoicePrintOut&>(d).createdLabels().size(), 8);
        EXPECT_EQ(text(d, "lbLAciklama2"), QStringLiteral("Tercüme 3"));
        d.reject();
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_Print_Invoice"));
}

// An invoice in euros with a long description and an extra as its second item: every amount on
// the form, in the preview and on paper, is written one way, in the invoice's currency. Printed
// to a PDF file, the page is the form's 210 x 270 mm and poppler reads every value back as text,
// inside its field and none on another; the description breaks into lines inside its field.
TEST_F(PrintInvoiceTest, EveryAmountInTheInvoicesCurrencyAndEveryValueReadsBackFromThePdf)
{
    seedOffice();
    // The text is pasted between single quotes into the insert below, so it must hold no
    // apostrophe. A % followed by a digit would be taken for a mark by the later arg() calls.
    const QString description =
        QStringLiteral("Ticaret sicil gazetesi, imza sirküleri ve faaliyet belgesinin İngilizceye tercümesi; "
                       "yeminli tercüman onaylı, üç nüsha");
    sql(QStringLiteral("insert into TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, "
                       "INV_CUR_SMALL_SYMBOL) values (2, 'Avro', '€', 'Ct')"));
    // Here the totals do follow from the items: 12003 + 45.75 + 75 = 12123.75, 18 per cent of it
    // is 2182.28 rounded, and together they make 14306.03. INV_NOTES is left out, so the notes
    // field prints nothing.
    sql(QStringLiteral("insert into TBL_INVOICE (INVOICE_ID, INV_CLI_ID_FR, INV_CLI_ADDR, INV_CLI_TAX_OFF, "
                       "INV_CLI_TAX_ID, INV_DATE, INV_CUR_ID_FR, INV_TOTAL, INV_TAX, INV_GRAND_TOTAL, "
                       "INV_GRAND_TOT_IN_WRITING) values (1, 1, 'Moda Cad. 12 Kadıköy', 'Kadıköy', '1234567890', "
                       "'2024-03-15', 2, 12123.75, 2182.28, 14306.03, "
                       "'//ondörtbinüçyüzaltı€üçCt//')"));
    // The second item has the same figure as unit price and amount, so on paper only the place
    // tells the two fields apart.
    const struct {
        int id;
        QString description;
        double quantity, unitPrice, amount;
    } items[] = {
        {1, description, 12, 1000.25, 12003},
        {2, QStringLiteral("Noter onayı"), 1, 45.75, 45.75},  // an extra of the order
        {3, QStringLiteral("Apostil"), 3, 25, 75},
    };
    for (const auto& item : items)
        sql(QStringLiteral("insert into TBL_INV_ITEMS (INV_ITEMS_ID, INV_ITEMS_INV_ID_FR, INV_ITEMS_ORD_ID_FR, "
                           "INV_ITEMS_DESCR, INV_ITEMS_QTY, INV_ITEMS_UNIT_PRICE, INV_ITEMS_GRSS_TOT, "
                           "INV_ITEMS_TAX_RATE, INV_ITEMS_TAX_TOTAL, INV_ITEMS_GRAND_TOTAL) values "
                           "(%1, 1, 1, '%2', %3, %4, %5, 18, 0, 0)")
                .arg(item.id)
                .arg(item.description)
                .arg(item.quantity)
                .arg(item.unitPrice, 0, 'f', 2)
                .arg(item.amount, 0, 'f', 2));
    open();

    // Points between groups of three digits, a comma, two decimals, a space and the sign:
    // "14.306,03 €" matches, while "14306,03 €" and "€ 14.306,03" do not.
    const QRegularExpression oneFormat(QStringLiteral("^\\d{1,3}(\\.\\d{3})*,\\d{2} €$"));
    const QStringList amountFields = {QStringLiteral("lblBirimFiyati"), QStringLiteral("lblTutari"),
                                      QStringLiteral("lblAltToplam"), QStringLiteral("LblKDV"),
                                      QStringLiteral("lblGenelToplam")};
    // A field counts as an amount by its exact name or by that name plus a row number.
    // "lblTutari2" leaves "2" and passes; any other ending gives 0 from toInt() and fails, and
    // "lblAdet1" starts with none of the names.
    const auto isAmount = [&](const QString& field) {
        return std::any_of(amountFields.begin(), amountFields.end(), [&](const QString& a) {
            return field == a || (field.startsWith(a) && field.mid(a.size()).toInt() > 0);
        });
    };
    const QString pdf = folder.filePath(QStringLiteral("avro.pdf"));
    std::vector<orvi::test::ExpectedText> expected;
    dialogs.dialog(QStringLiteral("frmInvoicePrintOut"), [&](QDialog& d) {
        auto& preview = static_cast<TfrmInvoicePrintOut&>(d);
        struct Case {
            const char* field;
            const char* text;
        } const cases[] = {
            {"lblBirimFiyati", "1.000,25 €"},  {"lblTutari", "12.003,00 €"},   {"lblBirimFiyati1", "45,75 €"},
            {"lblTutari1", "45,75 €"},         {"lblBirimFiyati2", "25,00 €"}, {"lblTutari2", "75,00 €"},
            {"lblAltToplam", "12.123,75 €"},   {"LblKDV", "2.182,28 €"},      {"lblGenelToplam", "14.306,03 €"},
            {"lblAdet1", "1,00"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(text(d, c.field), QString::fromUtf8(c.text)) << c.field;
        // Goes over the labels themselves, so an amount missing from the table above is held to
        // the same format.
        for (QLabel* label : preview.labelsOnWindow()) {
            if (isAmount(label->objectName())) {
                EXPECT_TRUE(oneFormat.match(label->text()).hasMatch())
                    << label->objectName().toStdString() << ": " << label->text().toStdString();
            }
        }
        orvi::test::answerPrintDialogWithPdf(dialogs, pdf);
        preview.AcYazdirExecute();
        // Taken while the preview still exists, and after printing, so the page layout is the one
        // the job used. The corner of the printable area is in points, 1/72 inch, like the page
        // size checked below.
        expected = orvi::test::expectedTexts(preview, preview.printer().pageLayout().paintRectPoints().topLeft());
        d.reject();
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_Print_Invoice"));
    EXPECT_TRUE(dialogs.finished());

    const orvi::test::PdfText read = orvi::test::readPdfText(pdf);
    // 210 mm are 595.3 points and 270 mm are 765.4. A4 has nearly the same width but is 842 points
    // high, so it is the height that would give away a fallback to A4.
    EXPECT_NEAR(read.pageSize.width(), 210 / 25.4 * 72, 0.5);
    EXPECT_NEAR(read.pageSize.height(), 270 / 25.4 * 72, 0.5);
    // Nine single fields (four of the client, the date, the amount in writing and three totals)
    // and three rows of four make 21.
    ASSERT_EQ(expected.size(), 9u + 3 * 4) << "every field but the notes holds a text";
    auto held = orvi::test::expectTextsInTheirFields(read, expected);
    for (const orvi::test::ExpectedText& e : expected)
        if (isAmount(e.field)) {
            // The PDF is read word by word, so "12.003,00 €" comes as two words and needs its
            // space back before it can match. A field without words joins to an empty text and
            // fails.
            QStringList words;
            for (const orvi::test::PdfWord& w : held[e.field])
                words << w.text;
            EXPECT_TRUE(oneFormat.match(words.join(QLatin1Char(' '))).hasMatch())
                << e.field.toStdString() << " prints " << words.join(QLatin1Char(' ')).toStdString();
        }
    // Words on one line share their top edge, so the number of different tops is the number of
    // lines. Rounding keeps tiny differences from counting as a new line.
    std::set<int> lines;
    for (const orvi::test::PdfWord& w : held[QStringLiteral("lbLAciklama")])
        lines.insert(qRound(w.box.top()));
    EXPECT_GE(lines.size(), 2u) << "the description breaks into lines inside its field";
}

// An invoice without items still opens the preview, after the warning.
TEST_F(PrintInvoiceTest, AnInvoiceWithoutItemsWarnsAndStillOpens)
{
    seedInvoice(0);
    open();
    // Queued in the order they appear: the warning first, then the preview.
    dialogs.message(QStringLiteral("Dikkat"), QStringLiteral("Malın Cinsi ya da Birim Fiyatı Boş"))
        .dialog(QStringLiteral("frmInvoicePrintOut"), [&](QDialog& d) {
            EXPECT_EQ(text(d, "lblMusteriAdi"), QStringLiteral("Yılmaz & Oğulları"));
            // The form's own row is still there and must be blank, not showing a leftover design
            // text.
            EXPECT_EQ(text(d, "lbLAciklama"), QString());
            d.reject();
            return d.result();
        });
    window.executeAction(QStringLiteral("AC_Print_Invoice"));
    EXPECT_TRUE(dialogs.finished());
}

// Without a scan the preview says so and closes; nothing can be printed.
TEST_F(PrintInvoiceTest, WithoutAScanThePreviewCloses)
{
    seedInvoice(1);
    // Replaces the path stored by SetUp before the preview gets to read it.
    settings.setValue(settings::InvoiceImage, QString());
    open();
    dialogs.dialog(QStringLiteral("frmInvoicePrintOut"), [&](QDialog& d) {
        // The preview closes itself from the event loop, so pending events must run before the
        // check. The message queued below comes up during this call, which is why it stands after
        // the dialog. No reject() is needed.
        QCoreApplication::processEvents();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    dialogs.message(orvi::test::printoutTitle, QStringLiteral("Fatura görüntüsü yüklenmemiş!.."));
    window.executeAction(QStringLiteral("AC_Print_Invoice"));
    EXPECT_TRUE(dialogs.finished());
}

// "Fatura Tasarımla" agreed to: the setting wizard with its paper size at 210 x 270 whatever is
// stored, the scan chosen through the window's file dialog, the keys stored when the data page
// is left forwards, and the designer after the layout question.
TEST_F(PrintInvoiceTest, DesignInvoiceLeadsToTheSettingWizardAndTheDesigner)
{
    // With the first key set, the plain question replaces the first-run dialog seen in the next
    // test. 200 x 280 differs from 210 x 270 on purpose: the spin boxes would otherwise not show
    // whether they ignore the stored size.
    settings.setValues({{settings::DontShowInvoiceDialog, QStringLiteral("1")},
                        {settings::InvoiceWidthMM, QStringLiteral("200")},
                        {settings::InvoiceHeightMM, QStringLiteral("280")}});
    open();
    QImage other(300, 200, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    other.fill(Qt::gray);
    const QString otherScan = folder.filePath(QStringLiteral("ikinci.png"));
    ASSERT_TRUE(other.save(otherScan));

    dialogs.message(QStringLiteral("Dikkat"), designQuestion, MessageAnswer::Yes);
    dialogs.dialog(QStringLiteral("frmInvoicePrintOutSettingWizard"), [&](QDialog& d) {
        auto& wizard = static_cast<TfrmInvoicePrintOutSettingWizard&>(d);
        auto* preview = d.findChild<QLabel*>(QStringLiteral("Image1"));
        EXPECT_EQ(preview->pixmap().size(), orvi::printout::pageImageSize) << "the stored scan";
        EXPECT_EQ(d.findChild<QSpinBox*>(QStringLiteral("JvSpinEditEn"))->value(), 210);
        EXPECT_EQ(d.findChild<QSpinBox*>(QStringLiteral("JvSpinEditBoy"))->value(), 270);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Fatura Ayar Sihirbazı"));

        wizard.wizard().next();
        EXPECT_EQ(wizard.wizard().activePage()->objectName(), TfrmInvoicePrintOutSettingWizard::dataPage);
        // Queued before the click, since click() runs the file dialog to its end before returning.
        dialogs.dialog(QStringLiteral("JvOpenDialogMainBrowse"), [&](QDialog& f) {
            static_cast<QFileDialog&>(f).selectFile(otherScan);
            return int(QDialog::Accepted);
        });
        auto* load = d.findChild<QPushButton*>(QStringLiteral("BtnLoadInvoiceImage"));
        // Qt may put an "&" for the shortcut key into a button's text, so it is taken out before
        // comparing.
        EXPECT_EQ(QString(load->text()).remove(QLatin1Char('&')), QStringLiteral("Taranmış Fatura Görüntüsünü Yükle"));
        load->click();
        EXPECT_EQ(preview->pixmap().size(), QSize(300, 200)) << "the chosen scan";
        EXPECT_EQ(settings.value(settings::InvoiceImage), scanPath) << "stored only when the page is left";

        // Back to the welcome page: the question, but nothing stored.
        dialogs.message(QStringLiteral("Dikkat"), layoutQuestion, MessageAnswer::No);
        // Leaving the data page asks the layout question in both directions, so an answer must be
        // queued here too. The stored width staying at 200 shows that going back writes nothing.
        wizard.wizard().back();
        EXPECT_EQ(settings.value(settings::InvoiceWidthMM), QStringLiteral("200"));

        wizard.wizard().next();
        dialogs.message(QStringLiteral("Dikkat"), layoutQuestion, MessageAnswer::Yes)
            .dialog(QStringLiteral("frmInvoicePrintOut"), [&](QDialog& designer) {
                // 210 and not 200 shows that the keys are written before the designer opens.
                EXPECT_EQ(designer.findChild<QSpinBox*>(QStringLiteral("JvSpinEditEn"))->value(), 210)
                    << "the designer reads what was just stored";
                designer.reject();
                return designer.result();
            });
        // The question and the whole designer session happen inside this call. The last page is
        // active once it returns.
        wizard.wizard().next();
        EXPECT_EQ(wizard.wizard().activePage()->objectName(), TfrmInvoicePrintOutSettingWizard::lastPage);
        wizard.wizard().finish();
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_DesignInvoice"));
    EXPECT_TRUE(dialogs.finished());
    EXPECT_EQ(settings.value(settings::InvoiceImage), otherScan);
    EXPECT_EQ(settings.value(settings::InvoiceWidthMM), QStringLiteral("210"));
    EXPECT_EQ(settings.value(settings::InvoiceHeightMM), QStringLiteral("270"));
    EXPECT_EQ(window.findChild<TfrmInvoicePrintOutSettingWizard*>(), nullptr) << "the wizard is freed";
}

// The first-run dialog's "Evet" leads to the wizard too; its "Hayır" leads nowhere. The image
// action run outside the wizard changes no setting.
TEST_F(PrintInvoiceTest, FirstRunQuestionAndTheImageActionOutsideTheWizard)
{
    open();
    dialogs.dialog(QStringLiteral("frmInvoiceSettingQuestionDialog"), [](QDialog& d) {
        // No wizard is queued for this answer, so one that opened anyway would be unexpected.
        d.reject();
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_DesignInvoice"));
    EXPECT_TRUE(dialogs.finished());

    dialogs.dialog(QStringLiteral("frmInvoiceSettingQuestionDialog"), [](QDialog& d) {
        d.accept();
        return d.result();
    });
    dialogs.dialog(QStringLiteral("frmInvoicePrintOutSettingWizard"), [](QDialog& d) {
        static_cast<TfrmInvoicePrintOutSettingWizard&>(d).wizard().cancel();
        return d.result();
    });
    window.executeAction(QStringLiteral("AC_DesignInvoice"));
    EXPECT_TRUE(dialogs.finished());

    dialogs.dialog(QStringLiteral("JvOpenDialogMainBrowse"), [&](QDialog& f) {
        static_cast<QFileDialog&>(f).selectFile(scanPath);
        return int(QDialog::Accepted);
    });
    // The file's whole content is compared, so a change to any key would show, not just to the
    // image path. The lambda closes the file again before the action runs.
    const QString before = QString::fromUtf8([&] {
        QFile file(settings.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    window.executeAction(QStringLiteral("AC_Load_Invoice_Image"));
    // The module remembers the chosen path even though the settings file stays as it was.
    EXPECT_EQ(printout->imagePath(), scanPath);
    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), before);
}

} // namespace

/*
 * Walks the user through choosing a scanned form and a paper size, stores both and offers the
 * designer. Showing the dialog copies the stored image path into the string shared with the caller
 * and previews that file. The data page's exit handler does the storing, so the choices stay in
 * the spin boxes and the shared path until that page is left. The designer takes its scan and
 * paper size from the settings, not from this dialog, so storing has to come first.
 */
#include "printout/invoice_print_out_setting_wizard.h"

#include "controls/dialogs.h"
#include "forms/field_form.h"
#include "printout/image_file.h"
#include "printout/invoice_print_out.h"
#include "settings/settings_file.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvi::printout {

using controls::WizardPage;

// These names identify the pages at run time: leaveDataPage compares the target page's object name
// with lastPage to tell going forward from going back.
const QString TfrmInvoicePrintOutSettingWizard::welcomePage = QStringLiteral("JvWizardWelcomePageInvoicePrintOutSetting");
const QString TfrmInvoicePrintOutSettingWizard::dataPage = QStringLiteral("JvWizardInteriorPageInvoicePrintOutSetting");
const QString TfrmInvoicePrintOutSettingWizard::lastPage = QStringLiteral("JvWizardWelcomePageSonInvoicePrintOutSetting");

TfrmInvoicePrintOutSettingWizard::TfrmInvoicePrintOutSettingWizard(settings::SettingsFile& settings, QString& imagePath,
                                                                   QAction* loadImage, QString applicationTitle,
                                                                   QWidget* parent)
    : controls::WizardDialog(QStringLiteral("frmInvoicePrintOutSettingWizard"), QStringLiteral("Fatura Ayar Sihirbazı"),
                             QStringLiteral("JvWizardInvoicePrintOutSetting"), parent),
      settings_(settings), imagePath_(imagePath), applicationTitle_(std::move(applicationTitle))
{
    controls::Wizard& w = wizard();
    w.addWelcomePage(welcomePage, QStringLiteral("Hoşgeldiniz!"),
                     QStringLiteral("Lütfen bu kısımda fatura görüntüsü yükleyiniz ve fatura ebatlarını ayarlayınız!.."));
    WizardPage* data = w.addInteriorPage(dataPage, QStringLiteral("Fatura görüntüsü ekle!..."),
                                         QStringLiteral("Lütfen fatura görüntüsü ekleyiniz!..."));
    w.addWelcomePage(lastPage, QStringLiteral("İşlem"), QStringLiteral("Tamam!..."));

    QWidget* area = data->content();
    auto* paper = new QGroupBox(QStringLiteral("Fatura Ebadı"), area);
    paper->setObjectName(QStringLiteral("GroupBoxFaturaEbadi"));
    paperWidth_ = new QSpinBox(paper);
    paperWidth_->setObjectName(QStringLiteral("JvSpinEditEn"));
    // The range has to be set before the value: a new QSpinBox stops at 99, so 210 would be cut
    // down to 99.
    paperWidth_->setRange(0, 250);
    paperWidth_->setValue(210);
    paperHeight_ = new QSpinBox(paper);
    paperHeight_->setObjectName(QStringLiteral("JvSpinEditBoy"));
    paperHeight_->setRange(0, 300);
    paperHeight_->setValue(270);
    auto* paperLayout = new QGridLayout(paper);
    paperLayout->addWidget(new QLabel(QStringLiteral("En (mm)"), paper), 0, 0);
    paperLayout->addWidget(paperWidth_, 0, 1);
    paperLayout->addWidget(new QLabel(QStringLiteral("Boy (mm)"), paper), 1, 0);
    paperLayout->addWidget(paperHeight_, 1, 1);

    auto* load = new QPushButton(loadImage ? loadImage->text() : QString(), area);
    load->setObjectName(QStringLiteral("BtnLoadInvoiceImage"));
    // Keeps the Enter key, pressed in a spin box for instance, from triggering the image load.
    load->setAutoDefault(false);
    forms::joinButtonToAction(*load, loadImage);

    preview_ = new QLabel(area);
    preview_->setObjectName(QStringLiteral("Image1"));
    preview_->setFixedSize(348, 320);
    // The picture is stretched to the fixed 348 x 320, so its proportions are not kept.
    preview_->setScaledContents(true);
    preview_->setFrameShape(QFrame::StyledPanel);

    auto* left = new QVBoxLayout;
    left->addWidget(paper);
    left->addWidget(load);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(area);
    layout->addLayout(left, 1);
    layout->addWidget(preview_, 0, Qt::AlignTop | Qt::AlignRight);

    data->setExitHandler([this](WizardPage* toPage) { return leaveDataPage(toPage); });
    resize(553, 432);
}

void TfrmInvoicePrintOutSettingWizard::showEvent(QShowEvent* event)
{
    controls::WizardDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reading the settings again then would overwrite a path chosen since the dialog
    // opened but not yet stored.
    if (event->spontaneous())
        return;
    imagePath_ = settings_.value(settings::InvoiceImage, QString());
    // With no stored path the preview is left as it is, and no file is read.
    if (!imagePath_.isEmpty())
        showImage(imagePath_);
}

void TfrmInvoicePrintOutSettingWizard::showImage(const QString& path)
{
    preview_->setPixmap(QPixmap::fromImage(readImageFile(path)));
}

bool TfrmInvoicePrintOutSettingWizard::leaveDataPage(WizardPage* toPage)
{
    TfrmInvoicePrintOut designer(settings_, applicationTitle_, this);
    // Must precede execDialog, since the designer reads these settings when it is shown. On any
    // other way out, a null target included, nothing is stored and the designer works with the
    // values already there.
    if (toPage && toPage->objectName() == lastPage)
        settings_.setValues({{settings::InvoiceImage, imagePath_},
                             {settings::InvoiceWidthMM, QString::number(paperWidth_->value())},
                             {settings::InvoiceHeightMM, QString::number(paperHeight_->value())}});
    if (askYesNo(QStringLiteral("Fatura çıktısı yerleşim düzenini ayarlamak istiyor musunuz?"), this))
        execDialog(designer);
    // The page change goes ahead whatever the answer was and however the designer was closed.
    return true;
}

} // namespace orvi::printout

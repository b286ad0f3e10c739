#pragma once

#include "controls/wizard.h"

class QAction;
class QLabel;
class QSpinBox;

namespace orvi::settings {
class SettingsFile;
}

namespace orvi::printout {

// The invoice print-out setting wizard (TfrmInvoicePrintOutSettingWizard, "Fatura Ayar
// Sihirbazı"): the scanned invoice form and the paper size, then the designer.
//
//   welcome page -> data page (preview of the scan, paper size, the image-load button) -> last page
//
//   - Showing it takes the image path from InvoiceImage and previews that file.
//   - The paper size always starts at 210 x 270 mm, whatever is stored.
//   - Leaving the data page towards the last page stores InvoiceImage, InvoiceWidthMM and
//     InvoiceHeightMM. In every direction it then asks whether to lay out the print-out; Yes
//     opens the designer window.
class TfrmInvoicePrintOutSettingWizard : public controls::WizardDialog {
    Q_OBJECT
public:
    // `imagePath` is the image path the program holds in memory (shared with the image-load
    // action); `loadImage` is that action (AC_Load_Invoice_Image), run by the page's button.
    // `applicationTitle` is the designer's message caption.
    TfrmInvoicePrintOutSettingWizard(settings::SettingsFile& settings, QString& imagePath, QAction* loadImage,
                                     QString applicationTitle, QWidget* parent = nullptr);

    static const QString welcomePage;  // JvWizardWelcomePageInvoicePrintOutSetting
    static const QString dataPage;     // JvWizardInteriorPageInvoicePrintOutSetting
    static const QString lastPage;     // JvWizardWelcomePageSonInvoicePrintOutSetting

    // Shows the picture file in the preview, stretched to fit (ImageLoadError when unreadable).
    void showImage(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool leaveDataPage(controls::WizardPage* toPage);

    settings::SettingsFile& settings_;
    QString& imagePath_;
    QString applicationTitle_;
    QLabel* preview_;
    QSpinBox* paperWidth_;
    QSpinBox* paperHeight_;
};

} // namespace orvi::printout

#pragma once
// The invoice print-out module: the design entry's way on to the setting wizard and the
// designer (AC_DesignInvoice), the scanned form's image (AC_Load_Invoice_Image) and the
// printing of the current invoice (AC_Print_Invoice). It routes these actions of the main
// window to itself.

#include <QPointer>
#include <QString>
#include <functional>

namespace orvi::forms {
class WindowHost;
}
namespace orvi::settings {
class SettingsFile;
}
namespace orvi::store {
class TORVI_DM;
}

namespace orvi::printout {

class TfrmInvoicePrintOutSettingWizard;

class PrintoutModule {
public:
    // What the module takes from the parts beside it.
    struct Hooks {
        // The design entry's question (first-run dialog or short question): true when the user
        // agreed to design the invoice.
        std::function<bool()> askToDesign;
        // Applies the money settings of the current invoice (SetMoneyFormats) and gives its
        // currency string.
        std::function<QString()> currencyString;
        // Caption of the designer's plain message boxes.
        QString applicationTitle;
    };

    // Routes AC_DesignInvoice, AC_Load_Invoice_Image and AC_Print_Invoice of `host` here.
    PrintoutModule(forms::WindowHost& host, store::TORVI_DM& dm, settings::SettingsFile& settings, Hooks hooks);
    ~PrintoutModule();

    // The question, and after an agreement the setting wizard.
    void AC_DesignInvoiceExecute();
    // The window's file-open dialog; the chosen file becomes the image path held in memory and,
    // while the setting wizard is open, its preview. It reaches the settings only through the
    // wizard.
    void AC_Load_Invoice_ImageExecute();
    // The invoice card forward, the designer filled with the current invoice as its preview.
    void AC_Print_InvoiceExecute();

    const QString& imagePath() const { return imagePath_; }

private:
    forms::WindowHost& host_;
    store::TORVI_DM& dm_;
    settings::SettingsFile& settings_;
    Hooks hooks_;
    QString imagePath_;
    QPointer<TfrmInvoicePrintOutSettingWizard> openWizard_;
};

} // namespace orvi::printout

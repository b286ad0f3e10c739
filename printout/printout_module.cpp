/*
 * Connects three actions of the main window to the invoice print-out dialogs. Designing asks first
 * and then runs the setting wizard, loading an image remembers a path and passes it to a wizard
 * that is open, and printing fills the preview from the current rows. The image path and the
 * pointer to the open wizard are the state the design and load actions share.
 */
#include "printout/printout_module.h"

#include "common/with_cleanup.h"
#include "controls/dialogs.h"
#include "forms/window_host.h"
#include "printout/invoice_print_out.h"
#include "printout/invoice_print_out_setting_wizard.h"
#include "printout/printed_invoice.h"

#include <QFileInfo>

namespace orvi::printout {

PrintoutModule::PrintoutModule(forms::WindowHost& host, store::TORVI_DM& dm, settings::SettingsFile& settings,
                               Hooks hooks)
    : host_(host), dm_(dm), settings_(settings), hooks_(std::move(hooks))
{
    // The handlers capture this, so the module has to outlive any use of the three actions.
    host_.routeAction(QStringLiteral("AC_DesignInvoice"), [this] { AC_DesignInvoiceExecute(); });
    host_.routeAction(QStringLiteral("AC_Load_Invoice_Image"), [this] { AC_Load_Invoice_ImageExecute(); });
    host_.routeAction(QStringLiteral("AC_Print_Invoice"), [this] { AC_Print_InvoiceExecute(); });
}

PrintoutModule::~PrintoutModule() = default;

void PrintoutModule::AC_DesignInvoiceExecute()
{
    // A hook that was not set counts as a refusal.
    if (!hooks_.askToDesign || !hooks_.askToDesign())
        return;
    TfrmInvoicePrintOutSettingWizard wizard(settings_, imagePath_, host_.findAction(QStringLiteral("AC_Load_Invoice_Image")),
                                            hooks_.applicationTitle, host_.window());
    // The wizard is given the load-image action, which can run while execDialog is still waiting;
    // this pointer is how that handler reaches the wizard on the stack.
    openWizard_ = &wizard;
    withCleanup([&] { execDialog(wizard); }, [&] { openWizard_ = nullptr; });
}

void PrintoutModule::AC_Load_Invoice_ImageExecute()
{
    const QString file = host_.chooseFile();
    if (file.isEmpty())
        return;
    // Stored as an absolute path, so a later change of the working directory does not alter which
    // file it means.
    imagePath_ = QFileInfo(file).absoluteFilePath();
    if (openWizard_)
        openWizard_->showImage(imagePath_);
}

void PrintoutModule::AC_Print_InvoiceExecute()
{
    TfrmInvoicePrintOut preview(settings_, hooks_.applicationTitle, host_.window());
    host_.showPage(QStringLiteral("TabSheetMainInvoicing"), QStringLiteral("TabSheetInvoiceInvoice"));
    // Asked for before the rows are read, because the hook also applies the money settings of this
    // invoice.
    const QString currency = hooks_.currencyString ? hooks_.currencyString() : QString();
    preview.AssignDataToLabelsProc(readPrintedInvoice(dm_, currency));
    execDialog(preview);
}

} // namespace orvi::printout

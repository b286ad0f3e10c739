/*
 * Chooses from one stored setting between a yes-or-no question, the full dialog and no question at
 * all, and reports whether the user agreed.
 */
#include "invoicing/design_invoice.h"

#include "controls/dialogs.h"
#include "invoicing/invoice_setting_question_dialog.h"
#include "settings/settings_file.h"

namespace orvi::invoicing {

bool AC_DesignInvoiceExecute(settings::SettingsFile& settings, QWidget* owner)
{
    const std::optional<QString> dontShow = settings.value(settings::DontShowInvoiceDialog);
    if (dontShow == QStringLiteral("1"))
        return askYesNo(QStringLiteral("Fatura tasarımını yapmak ister misiniz?"), owner);
    // Absence is tested first, since the later comparisons read the value; the comparison with "1"
    // above is simply false for an absent one.
    if (!dontShow || dontShow->isEmpty() || *dontShow == QStringLiteral("0")) {
        InvoiceSettingQuestionDialog question(settings, owner);
        return execDialog(question) == QDialog::Accepted;
    }
    return false;
}

} // namespace orvi::invoicing

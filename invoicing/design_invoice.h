#pragma once
// The question of the invoice design entry (action AC_DesignInvoice, "Fatura Tasarımla"). The
// print-out module routes the action (printout/printout_module.h) and asks this first: on an
// agreement it opens its setting wizard, which leads on to the layout designer. The start-up runs
// the action when the layout file is incomplete.

class QWidget;

namespace orvi::settings { class SettingsFile; }

namespace orvi::invoicing {

// By DontShowInvoiceDialog:
//   absent, "" or "0" -> the first-run question dialog;
//   "1"               -> the short question "Fatura tasarımını yapmak ister misiniz?";
//   anything else     -> nothing.
// Returns true when the user agreed to design the invoice.
bool AC_DesignInvoiceExecute(settings::SettingsFile& settings, QWidget* owner);

} // namespace orvi::invoicing

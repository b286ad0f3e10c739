#pragma once
// The design entry of the invoice layout (action AC_DesignInvoice, "Fatura Tasarımla"), run from
// the menu and by the start-up when the layout file is incomplete.

class QWidget;

namespace orvi::settings { class SettingsFile; }

namespace orvi::invoicing {

// By DontShowInvoiceDialog:
//   absent, "" or "0" -> the first-run question dialog;
//   "1"               -> the short question "Fatura tasarımını yapmak ister misiniz?";
//   anything else     -> nothing.
// Returns true when the user agreed to design the invoice. The setting wizard that follows an
// agreement belongs to the invoice designer, which does not exist yet: until then agreeing leads
// no further.
bool AC_DesignInvoiceExecute(settings::SettingsFile& settings, QWidget* owner);

} // namespace orvi::invoicing

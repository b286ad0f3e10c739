#pragma once

#include <QDialog>

class QCheckBox;

namespace orvi::settings { class SettingsFile; }

namespace orvi::invoicing {

// The first-run question of the invoice design (TfrmInvoiceSettingQuestionDialog): reminds the
// user that the server must be installed and the invoice form scanned before invoices can be
// designed, and asks whether to go on. "Evet" closes it accepted, "Hayır" rejected. However it
// closes — either button, Esc or the title bar — it writes DontShowInvoiceDialog: "1" when
// "Bu diyaloğu bir daha gösterme!..." is ticked, else "0".
class InvoiceSettingQuestionDialog : public QDialog {
    Q_OBJECT
public:
    explicit InvoiceSettingQuestionDialog(settings::SettingsFile& settings, QWidget* parent = nullptr);

    void done(int result) override;

private:
    settings::SettingsFile& settings_;
    QCheckBox* dontShowAgain_;
};

} // namespace orvi::invoicing

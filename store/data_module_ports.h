#pragma once
// What the data module asks of the parts of the program built on top of it. Until those parts
// install themselves, the data module uses ports that do nothing.

#include <QString>

namespace orvi::store {

// The window the data module sends the user to when a detail row needs a master first.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;
    // Brings a tab and its card forward (object names) and runs the page-change handler.
    virtual void showPage(const QString& mainPage, const QString& subPage) = 0;
    // Runs an action of the main window by its object name (e.g. AC_AddNewClient).
    virtual void executeAction(const QString& action) = 0;
};

// The questions the data module puts to the person at the keyboard; the user interface answers.
class Questions {
public:
    virtual ~Questions() = default;
    // "Dikkat", Yes/No; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
};

class InvoicingPort {
public:
    virtual ~InvoicingPort() = default;
    virtual void CalculateInvoiceTotals() = 0;
    virtual void SetMoneyFormats() = 0;
};

// Installed until the main window exists: switching pages and running actions do nothing.
class NoMainWindow : public MainWindowPort {
public:
    void showPage(const QString&, const QString&) override {}
    void executeAction(const QString&) override {}
};

// Installed until invoicing exists: there are no totals or money formats to apply.
class NoInvoicing : public InvoicingPort {
public:
    void CalculateInvoiceTotals() override {}
    void SetMoneyFormats() override {}
};

} // namespace orvi::store

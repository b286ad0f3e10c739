#pragma once
// The shape every record wizard shares. A record wizard owns no data: its fields write into the
// current record of a dataset of the data module, the same record the main window's card shows.
//
//   - Pages: a welcome page, data pages whose fields are laid out as on the cards, and the
//     closing page "İşlem" / "Tamam!..." without controls.
//   - A data page may post its dataset when the user moves on to the page after it (Next), and
//     only when the dataset holds unposted changes; moving back never posts. A failing post keeps
//     the wizard on the page and the error goes on to the application's handler.
//   - Finish posts the datasets the wizard names (each only while it inserts or edits) and
//     closes; Cancel cancels them, shows the wizard's cancellation messages ("Dikkat", OK) in
//     order and closes. Closing with the title bar does neither: the pending record stays.
//   - Empty lookup lists run their guards (lookup_guards.h); follow-up wizards are opened through
//     the main window's actions, modally on top of this one.
//   - Fields naming a behaviour do on a data page what they do on the card (field_behaviours.h).

#include "controls/dialogs.h"
#include "controls/wizard.h"
#include "forms/card_catalog.h"

#include <QStringList>
#include <span>
#include <vector>

namespace orvi::forms {
struct BuiltFields;
class LookupGuards;
class WindowHost;
} // namespace orvi::forms
namespace orvi::store {
class TORVI_DM;
}
namespace orvi::data {
class Dataset;
}

namespace orvi::wizards {

// What a record wizard works with: the data module and the main window, whose actions open the
// follow-up wizards and whose field behaviours the wizard's fields share with the cards.
struct WizardContext {
    store::TORVI_DM& dm;
    forms::WindowHost& window;
};

// A page listing the detail rows of the record the wizard added: their grid, the current detail
// row's fields (display only), a button that adds a row through the detail's own wizard (after a
// question, when there is one) and a button that deletes the current row after a question.
struct DetailPageDef {
    QStringView objectName;
    QStringView title;
    QStringView subtitle;
    QStringView dataSource;          // DS... of the detail rows
    QStringView gridName;
    bool gridSelectable = true;      // false: the grid only shows the rows
    std::span<const forms::CardField> fields;
    QStringView note;                // shown in red above the buttons; "" for none
    QStringView addButton;           // object name
    QStringView addText;
    QStringView addHint;
    QStringView addQuestion;         // "" for none
    QStringView addAction;           // AC_... of the detail's wizard
    QStringView deleteButton;
    QStringView deleteText;
    QStringView deleteHint;
    QStringView deleteQuestion;
};

class RecordWizardDialog : public controls::WizardDialog {
    Q_OBJECT
public:
    RecordWizardDialog(const WizardContext& context, const QString& objectName, const QString& caption,
                       const QString& wizardObjectName, QWidget* parent);

    store::TORVI_DM& dm() const { return context_.dm; }
    forms::WindowHost& mainWindow() const { return context_.window; }
    data::Dataset& dataset(QStringView name) const;

protected:
    controls::WizardPage* addWelcomePage(const QString& objectName, const QString& title, const QString& subtitle);
    // A data page with the fields over the data source; its lookups are guarded.
    controls::WizardPage* addDataPage(const QString& objectName, const QString& title, const QString& subtitle,
                                      std::span<const forms::CardField> fields, QStringView dataSource);
    // The fields over the data source in `area` (without a layout yet), as on a data page.
    void addFields(QWidget& area, std::span<const forms::CardField> fields, QStringView dataSource,
                   bool readOnly = false);
    controls::WizardPage* addDetailPage(const DetailPageDef& def);
    // The last page: "İşlem" / "Tamam!...".
    controls::WizardPage* addClosingPage(const QString& objectName);

    // Moving from `page` to the page after it posts the dataset when it holds unposted changes.
    void postWhenMovingOn(controls::WizardPage* page, QStringView dataset);
    // What Finish posts, in order, each when it holds unposted changes; with closeOnFailure the
    // dialog closes also when a post fails.
    void setFinishPosts(std::vector<QStringView> datasets, bool closeOnFailure = false);
    // What Cancel cancels and the messages it shows afterwards, in order.
    void setCancelDrops(std::vector<QStringView> datasets, QStringList messages);

private:
    // Guards the lookups and joins the buttons to their actions (not on display-only fields).
    void joinFields(const forms::BuiltFields& built, bool readOnly);

    WizardContext context_;
    forms::LookupGuards* lookupGuards_;
};

// The add-record actions open a wizard this way: made over `owner`, shown modally, freed when it
// closes (also when an error ends it).
template <class Wizard>
void showRecordWizard(const WizardContext& context, QWidget* owner)
{
    Wizard wizard(context, owner);
    execDialog(wizard);
}

} // namespace orvi::wizards

/*
 * Provides the pages and the Finish and Cancel rules from which the concrete wizards are
 * assembled. Derived constructors add pages, whose fields and grids are bound to data sources of
 * the shared data module, and then name the datasets to post or drop. Names are resolved to
 * dataset pointers while the wizard is being built; the handlers use those pointers later, when
 * the user changes page, finishes or cancels. Errors from a post are not swallowed but passed on
 * by exception.
 */
#include "wizards/record_wizard_dialog.h"

#include "common/unhandled_errors.h"
#include "controls/db_grid.h"
#include "controls/dialogs.h"
#include "data/data_source.h"
#include "data/dataset.h"
#include "forms/field_form.h"
#include "forms/lookup_guards.h"
#include "forms/window_host.h"
#include "store/data_module.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvi::wizards {

// The context is stored by value but holds references, so the data module and the main window must
// outlive the dialog. No page is added here; that is left to the derived constructor.
RecordWizardDialog::RecordWizardDialog(const WizardContext& context, const QString& objectName,
                                       const QString& caption, const QString& wizardObjectName, QWidget* parent)
    : WizardDialog(objectName, caption, wizardObjectName, parent),
      context_(context),
      lookupGuards_(new forms::LookupGuards(context.dm, context.window, *this))
{
    resize(720, 600);
}

data::Dataset& RecordWizardDialog::dataset(QStringView name) const { return context_.dm.dataset(name); }

controls::WizardPage* RecordWizardDialog::addWelcomePage(const QString& objectName, const QString& title,
                                                         const QString& subtitle)
{
    return wizard().addWelcomePage(objectName, title, subtitle);
}

controls::WizardPage* RecordWizardDialog::addDataPage(const QString& objectName, const QString& title,
                                                      const QString& subtitle,
                                                      std::span<const forms::CardField> fieldDefs,
                                                      QStringView dataSource)
{
    controls::WizardPage* page = wizard().addInteriorPage(objectName, title, subtitle);
    auto* layout = new QVBoxLayout(page->content());
    layout->setContentsMargins(0, 0, 0, 0);
    forms::ScrolledFields fields = forms::buildScrolledFields(fieldDefs, &context_.dm.dataSource(dataSource), context_.dm,
                                                              page->content(), false,
                                                              &context_.window.fieldBehaviours());
    // Building the fields only creates the controls; without this step empty lookups would not run
    // their guards and field buttons would have no action.
    joinFields(fields.built, false);
    layout->addWidget(fields.scroll);
    return page;
}

void RecordWizardDialog::addFields(QWidget& area, std::span<const forms::CardField> fields, QStringView dataSource,
                                   bool readOnly)
{
    joinFields(forms::buildFields(fields, &context_.dm.dataSource(dataSource), context_.dm, area, readOnly,
                                  &context_.window.fieldBehaviours()),
               readOnly);
}

// Lookups are watched on display-only fields as well, while buttons are joined only on editable
// ones and only when the field names an action.
void RecordWizardDialog::joinFields(const forms::BuiltFields& built, bool readOnly)
{
    for (const forms::BuiltLookup& lookup : built.lookups)
        lookupGuards_->watch(*lookup.box, lookup.field->guard);
    // Display-only fields keep their buttons disabled too.
    for (const forms::BuiltButton& b : built.buttons)
        if (!readOnly && !b.field->action.isEmpty())
            forms::joinButtonToAction(*b.button, context_.window.findAction(b.field->action.toString()));
}

controls::WizardPage* RecordWizardDialog::addDetailPage(const DetailPageDef& def)
{
    controls::WizardPage* page =
        wizard().addInteriorPage(def.objectName.toString(), def.title.toString(), def.subtitle.toString());
    QWidget* content = page->content();
    auto* layout = new QVBoxLayout(content);
    // The grid and the fields below it share this data source, so the fields follow the grid's
    // current row.
    data::DataSource* rows = &context_.dm.dataSource(def.dataSource);
    controls::DBGrid* grid = forms::gridOver(rows, def.gridName.toString(), content);
    grid->setEnabled(def.gridSelectable);
    grid->setMinimumHeight(110);  // a few rows stay in view above the current row's fields
    layout->addWidget(grid, 1);

    if (!def.note.isEmpty()) {
        auto* note = new QLabel(def.note.toString(), content);
        QPalette red = note->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        note->setPalette(red);
        layout->addWidget(note);
    }
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(def.addText.toString(), content);
    add->setObjectName(def.addButton.toString());
    add->setToolTip(def.addHint.toString());
    auto* remove = new QPushButton(def.deleteText.toString(), content);
    remove->setObjectName(def.deleteButton.toString());
    remove->setToolTip(def.deleteHint.toString());
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // The fields get a fresh widget because addFields expects an area without a layout, and
    // content already has one.
    auto* current = new QWidget(content);
    addFields(*current, def.fields, def.dataSource, true);
    layout->addWidget(current);

    data::Dataset* details = rows->dataset();
    // The lambda keeps its own strings, so it does not depend on def after this method returns. An
    // empty question skips the prompt and runs the action directly.
    connect(add, &QPushButton::clicked, this,
            guarded([this, question = def.addQuestion.toString(), action = def.addAction.toString()] {
                if (question.isEmpty() || askYesNo(question, this))
                    context_.window.executeAction(action);
            }));
    connect(remove, &QPushButton::clicked, this, guarded([this, details, question = def.deleteQuestion.toString()] {
                // The checks run from left to right, so the user is asked only when there is a row
                // to delete.
                if (details->isActive() && !details->isEmpty() && askYesNo(question, this))
                    details->remove();
            }));
    return page;
}

controls::WizardPage* RecordWizardDialog::addClosingPage(const QString& objectName)
{
    return wizard().addWelcomePage(objectName, QStringLiteral("İşlem"), QStringLiteral("Tamam!..."));
}

void RecordWizardDialog::postWhenMovingOn(controls::WizardPage* page, QStringView datasetName)
{
    data::Dataset* d = &dataset(datasetName);
    page->setExitHandler([this, page, d](controls::WizardPage* toPage) {
        // Any later page counts as forward, not just the next one. With the page at position 1,
        // going to 2 posts, and going back to 0 leaves the changes pending.
        const bool forward = wizard().indexOf(toPage) > wizard().indexOf(page);
        if (forward && d->hasUnpostedChanges())
            d->post();  // a failure throws: the page stays
        // Returning true lets the page change go ahead; a refusal comes only from the exception
        // above.
        return true;
    });
}

void RecordWizardDialog::setFinishPosts(std::vector<QStringView> datasets, bool closeOnFailure)
{
    std::vector<data::Dataset*> posted;
    for (QStringView name : datasets)
        posted.push_back(&dataset(name));
    // Datasets are posted in the given order, and the first failure ends the loop, leaving later
    // ones unposted.
    setFinishHandler([this, posted, closeOnFailure] {
        for (data::Dataset* d : posted) {
            if (!d->hasUnpostedChanges())
                continue;
            try {
                d->post();
            } catch (...) {
                // The exception skips the normal closing after this handler, so the dialog must be
                // closed before rethrowing. Without closeOnFailure it stays open for another try.
                if (closeOnFailure)
                    accept();
                throw;
            }
        }
    });
}

void RecordWizardDialog::setCancelDrops(std::vector<QStringView> datasets, QStringList messages)
{
    std::vector<data::Dataset*> dropped;
    for (QStringView name : datasets)
        dropped.push_back(&dataset(name));
    // All records are dropped before the first message appears. Datasets that are not in edit are
    // skipped, and an empty message list shows nothing.
    setCancelHandler([this, dropped, messages] {
        for (data::Dataset* d : dropped)
            if (d->isEditing())
                d->cancel();
        for (const QString& text : messages)
            warn(text, MessageIcon::None, this);
    });
}

} // namespace orvi::wizards

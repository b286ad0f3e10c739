/*
 * Drives the dataset of a data source from a row of tool buttons. setDataSource connects the
 * dataset's signals to updateButtons, which works out anew what is enabled; a click goes through
 * press, which checks that state, runs act and updates the buttons again. act turns the button
 * into a dataset call, for several of them after writing the pending edits of the bound controls.
 * The looks table, the Button enum and the enabled array share one order, so a new button must
 * take the same place in all three.
 */
#include "controls/db_navigator.h"

#include "common/unhandled_errors.h"
#include "controls/dialogs.h"
#include "controls/field_link.h"
#include "data/data_source.h"
#include "data/dataset.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QToolButton>

namespace orvi::controls {
namespace {

using data::Dataset;
using data::DatasetState;

// What one button is called and shows: name is read as Latin-1, glyph and hint as UTF-8.
struct ButtonLook {
    const char* name;
    const char* glyph;
    const char* hint;
};

// In the order of DBNavigator::Button.
const ButtonLook looks[DBNavigator::buttonCount] = {
    {"nbFirst", "|\u25C0", "İlk kayıt"},
    {"nbPrior", "\u25C0", "Önceki kayıt"},
    {"nbNext", "\u25B6", "Sonraki kayıt"},
    {"nbLast", "\u25B6|", "Son kayıt"},
    {"nbInsert", "+", "Kayıt ekle"},
    {"nbDelete", "\u2212", "Kaydı sil"},
    {"nbEdit", "\u25B2", "Kaydı düzenle"},
    {"nbPost", "\u2713", "Kaydet"},
    {"nbCancel", "\u2717", "Düzenlemeyi iptal et"},
    {"nbRefresh", "\u21BB", "Verileri yenile"},
};

} // namespace

const QString DBNavigator::deleteQuestion = QStringLiteral("Delete record?");

DBNavigator::DBNavigator(data::DataSource* source, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < buttonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(looks[i].name));
        b->setText(QString::fromUtf8(looks[i].glyph));
        b->setToolTip(QString::fromUtf8(looks[i].hint));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(25);
        // Button values count from 0 in the order of looks, so the index converts directly: 6 is
        // Edit and finds "nbEdit".
        const auto which = Button(i);
        connect(b, &QToolButton::clicked, this, guarded([this, which] { press(which); }));
        layout->addWidget(b);
        buttons_[size_t(i)] = b;
    }
    layout->addStretch();
    // Comes after the loop because it ends in updateButtons, which uses every entry of buttons_.
    setDataSource(source);
}

data::Dataset* DBNavigator::dataset() const
{
    return source_ ? source_->dataset() : nullptr;
}

void DBNavigator::setDataSource(data::DataSource* source)
{
    // connected_ remembers the dataset whose signals were connected, as source_ may hold another
    // one by now. Without the disconnect the former dataset would go on updating these buttons.
    if (connected_)
        disconnect(connected_, nullptr, this, nullptr);
    source_ = source;
    connected_ = dataset();
    if (Dataset* d = connected_) {
        const auto update = guarded([this] { updateButtons(); });
        connect(d, &Dataset::stateChanged, this, update);
        connect(d, &Dataset::currentRowChanged, this, update);
        connect(d, &Dataset::rowsReset, this, update);
        connect(d, &Dataset::rowInserted, this, update);
        connect(d, &Dataset::rowRemoved, this, update);
    }
    updateButtons();
}

void DBNavigator::updateButtons()
{
    const Dataset* d = dataset();
    const bool active = d && d->isActive();
    const bool editing = active && d->isEditing();
    const int row = active ? d->currentIndex() : -1;
    // The first row is known once it is held, the last once no rows follow those held.
    const bool atFirst = row < 0 || (row == 0 && d->holdsFirstRow());
    // With 50 rows fetched and row 49 current, this is still false until allFetched() confirms
    // that nothing follows. A row of -1 counts as both ends, which turns all four moving buttons
    // off.
    const bool atLast = row < 0 || (row >= d->fetchedCount() - 1 && d->allFetched());
    // d is used only behind active, and editing already includes it, so a null or closed dataset
    // disables all the buttons.
    const bool enabled[buttonCount] = {
        active && !atFirst,                            // first
        active && !atFirst,                            // prior
        active && !atLast,                             // next
        active && !atLast,                             // last
        active && d->canInsert(),                      // insert
        active && d->canDelete() && row >= 0,          // delete
        active && d->canModify() && !editing,          // edit
        editing,                                       // post
        editing,                                       // cancel
        active && !editing,                            // refresh
    };
    for (int i = 0; i < buttonCount; ++i)
        buttons_[size_t(i)]->setEnabled(enabled[i]);
    emit buttonsUpdated();
}

void DBNavigator::showShortcut(Button which, const QKeySequence& keys)
{
    const QString hint = QString::fromUtf8(looks[size_t(which)].hint);
    // Built from the table's hint each time, so a second call replaces the key instead of adding
    // another. F9 on Post gives "Kaydet (F9)"; an empty sequence brings back the bare hint.
    button(which)->setToolTip(keys.isEmpty() ? hint
                                             : hint + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
                                                   QLatin1Char(')'));
}

void DBNavigator::press(Button which)
{
    Dataset* d = dataset();
    // press is public and can be called without a click, so the enabled state is tested here too.
    if (!d || !button(which)->isEnabled())
        return;
    try {
        act(which, *d);
    } catch (...) {
        // A failed action may have changed the dataset's state before it threw, so the buttons are
        // brought up to date first. The exception then goes on and clicked is not emitted.
        updateButtons();
        throw;
    }
    updateButtons();
    emit clicked(which);
}

void DBNavigator::act(Button which, Dataset& d)
{
    switch (which) {
    case Button::First:
        // Text still held in the controls belongs to the current row, so it is written before the
        // move makes them show another one.
        FieldLink::writePendingEdits(d);
        d.first();
        break;
    case Button::Prior:
        FieldLink::writePendingEdits(d);
        d.prior();
        break;
    case Button::Next:
        FieldLink::writePendingEdits(d);
        d.next();
        break;
    case Button::Last:
        FieldLink::writePendingEdits(d);
        d.last();
        break;
    case Button::Insert:
        FieldLink::writePendingEdits(d);
        d.insert();
        break;
    case Button::Delete:
        if (confirmDelete_ && !askYesNo(deleteQuestion, window()))
            return;
        // Pending edits are written in Edit state only. While a row is being inserted they are
        // left out, so text that cannot be converted does not stand in the way of removing it.
        if (d.state() == DatasetState::Edit)
            FieldLink::writePendingEdits(d);
        d.remove();
        break;
    case Button::Edit:
        d.edit();
        break;
    case Button::Post:
        FieldLink::writePendingEdits(d);
        d.post();
        break;
    case Button::Cancel:
        // Nothing is written first: the changes are about to be dropped, and writing could fail on
        // text that is no valid value.
        d.cancel();
        break;
    case Button::Refresh:
        refresh(d);
        break;
    }
}

// Reads the rows again and comes back to the same record: by its key where the dataset has one,
// otherwise to the same position.
void DBNavigator::refresh(Dataset& d)
{
    // Position and key must be read before reopen(), after which the current row may be another
    // one.
    const int row = d.currentIndex();
    const QString keyField = d.generatorField();
    const QVariant key = keyField.isEmpty() ? QVariant() : d.value(keyField);
    d.reopen();
    if (!key.isNull() && d.locate(keyField, key))
        return;
    // Reached when there is no key or its record was not found. Row 7 is set again as 7; for 0 or
    // -1 the dataset stays where reopen() left it.
    if (row > 0)
        d.setCurrentIndex(row);
}

} // namespace orvi::controls

#pragma once

#include "data/data_source.h"
#include "data/dataset.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QKeySequence;
class QToolButton;

namespace orvi::controls {

// The record navigator: ten buttons working on the dataset of the bound data source, which a
// window may change at any time (the main window rebinds it to the card in view). Buttons are
// enabled as the dataset allows: moving while it is open and not at that end, inserting,
// deleting and editing only when the dataset has the statement for it, posting and cancelling
// while it is in edit or insert mode, refreshing while it is browsing. Delete asks first.
// The buttons take no focus, so the control being edited keeps it; before posting, moving,
// inserting or refreshing, the pending edits of the dataset's controls are written.
// Errors of the dataset (a refused post, a required field left empty) are thrown on to the
// application-wide handler; the dataset then stays as it was, in edit mode with the typed values.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    Q_ENUM(Button)
    static constexpr int buttonCount = 10;

    // The question asked before a delete (caption "Dikkat", Yes/No).
    static const QString deleteQuestion;

    explicit DBNavigator(data::DataSource* source = nullptr, QWidget* parent = nullptr);

    void setDataSource(data::DataSource* source);
    data::DataSource* dataSource() const { return source_; }
    data::Dataset* dataset() const;

    // The button's object name is its kind ("nbFirst" ... "nbRefresh"); its hint says in Turkish
    // what it does.
    QToolButton* button(Button which) const { return buttons_[size_t(which)]; }
    void setConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    bool confirmDelete() const { return confirmDelete_; }

    // What pressing the button does (nothing when it is disabled).
    void press(Button which);

    // The key that does what the button does (a shortcut of the window): its hint names it.
    void showShortcut(Button which, const QKeySequence& keys);

signals:
    // After a button's action succeeded.
    void clicked(orvi::controls::DBNavigator::Button which);
    // The buttons were enabled or disabled anew (the dataset, its state or its row changed).
    void buttonsUpdated();

private:
    void act(Button which, data::Dataset& dataset);
    void refresh(data::Dataset& dataset);
    void updateButtons();

    std::array<QToolButton*, buttonCount> buttons_{};
    QPointer<data::DataSource> source_;
    QPointer<data::Dataset> connected_;
    bool confirmDelete_ = true;
};

} // namespace orvi::controls

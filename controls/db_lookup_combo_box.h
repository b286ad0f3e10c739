#pragma once

#include "controls/field_link.h"

#include <QComboBox>
#include <QStringList>

namespace orvi::data {
class DataSource;
class Dataset;
} // namespace orvi::data

namespace orvi::controls {

class LookupListModel;

// Where a lookup combo box takes its entries from: the rows of the list data source, identified
// by the key field and shown by the shown fields (the first is the text of the closed box; more
// than one shows as columns in the open list).
struct LookupList {
    data::DataSource* source = nullptr;
    QString keyField;
    QStringList shownFields;
    // The list dataset moves to the row of the key shown, for a list on the same form that is
    // its detail (the contact persons of the client shown). Otherwise showing a key leaves the
    // list dataset, and the details hanging on it, where they stand.
    bool movesList = false;
};

// A combo box listing the rows of a list dataset.
//
// Bound to a field, it shows the entry whose key the field holds, whenever the bound dataset's
// current row or the field's value changes; a key not among the rows read yet is found by the
// list's index. With LookupList::movesList it also keeps the list dataset on that row (when open
// and browsing); the list stays where it is when no row has the key or the value is empty.
// Choosing an entry moves the list dataset to the chosen row, then writes its key into the field
// (edit() first when the bound dataset is browsing).
//
// Unbound, it shows the list dataset's current row and choosing an entry only moves the list
// dataset there (a list of names to pick from).
class DBLookupComboBox : public QComboBox, protected FieldControl {
    Q_OBJECT
public:
    DBLookupComboBox(data::DataSource* source, const QString& fieldName, const LookupList& list,
                     QWidget* parent = nullptr);
    explicit DBLookupComboBox(const LookupList& list, QWidget* parent = nullptr);

    FieldLink& link() { return link_; }
    bool isBound() const { return bound_; }
    data::Dataset* listDataset() const;
    // The key of the entry shown; null when none is.
    QVariant keyValue() const;
    // Read-only by the window's choice; the bound dataset's state may add to it.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    // The list is about to open (also when it then stays closed because the box is read-only).
    void dropDown();
    // The list was closed again (whether or not an entry was chosen).
    void closedUp();
    // The user chose an entry: the list dataset stands on it and a bound field holds its key.
    void entryChosen();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    void showFieldValue(const QVariant& value) override;
    void writeEdit() override;
    void setEditable(bool editable) override;

private:
    DBLookupComboBox(data::DataSource* source, const QString& fieldName, const LookupList& list, bool bound,
                     QWidget* parent);
    void chosen(int row);
    // Always: the list dataset moves to the key; ForFarKey: only when the list does not hold it
    // yet (the box shows held rows only); Never: a key not held shows nothing.
    enum class ListMove { Never, ForFarKey, Always };
    void showKey(const QVariant& key, ListMove move);
    void showListRow();

    LookupList list_;
    bool bound_;
    LookupListModel* model_ = nullptr;
    FieldLink link_;
    bool editable_ = false;
    bool readOnlyByWindow_ = false;
};

} // namespace orvi::controls

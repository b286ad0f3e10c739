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
};

// A combo box listing the rows of a list dataset.
//
// Bound to a field, it shows the entry whose key the field holds and keeps the list dataset on
// that row: whenever the bound dataset's current row or the field's value changes, the list
// dataset (when open and browsing) moves to the first row with that key; it stays where it is
// when no row has it or the value is empty. A re-read of the bound dataset that leaves its row's
// key as it was does not move the list dataset (another card may have moved it on). Choosing an entry moves the list dataset to the chosen
// row, then writes its key into the field (edit() first when the bound dataset is browsing).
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
    void showKey(const QVariant& key, bool moveList);
    void showListRow();

    LookupList list_;
    bool bound_;
    LookupListModel* model_ = nullptr;
    FieldLink link_;
    bool editable_ = false;
    bool readOnlyByWindow_ = false;
};

} // namespace orvi::controls

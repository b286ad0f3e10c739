#pragma once
// The binding between one data-aware control and one field of a data source's dataset.

#include "data/data_source.h"
#include "data/dataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

namespace orvi::data { struct FieldDef; }

namespace orvi::controls {

// What a data-aware control does for its FieldLink.
class FieldControl {
public:
    virtual ~FieldControl() = default;
    // Shows a value read from the data (null: nothing to show). Never counts as a user edit.
    virtual void showFieldValue(const QVariant& value) = 0;
    // Writes the user's edit that is not written yet through FieldLink::write(). Throws when the
    // edit cannot be stored (orvi::EDBEditError, orvi::EConvertError); the control then keeps the
    // user's text so that nothing typed is lost.
    virtual void writeEdit() = 0;
    // Whether the user may change the value (the dataset can take an edit of this field).
    virtual void setEditable(bool editable) = 0;
};

// Follows the dataset's current row and state for one control:
// - loads the field's value whenever the row, the rows or the field's value change; loading never
//   counts as a user edit and never marks the dataset modified;
// - a user edit first puts the dataset into edit mode (edit() in browse mode; on an empty
//   dataset that starts an insert), then is written into the field, at once or when the control
//   is left (FieldControl::writeEdit); a post or cancel of the row ends a pending edit;
// - the control is editable only while the dataset can take the edit (a dataset without the
//   statement to store it keeps its controls read-only; display-only lookup fields too);
// - the control is disabled while the dataset is closed or no data source is bound. A control the
//   window itself disabled stays disabled: the link only re-enables what it disabled. The link
//   starts doing this when the control is first shown, so a window may disable its display-only
//   fields anywhere in its constructor.
//
// A binding with an empty field name follows the data source's rows without a field (a list that
// moves with the dataset).
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QWidget& widget, FieldControl& control, data::DataSource* source, const QString& fieldName);
    ~FieldLink() override;

    // Connects to the data source's dataset and shows the field's value. The control calls it at
    // the end of its constructor (the link does not call into a half-made control) and after
    // changing how it shows values.
    void refresh();
    void setDataSource(data::DataSource* source);
    data::DataSource* dataSource() const { return source_; }
    data::Dataset* dataset() const;
    void setFieldName(const QString& fieldName);
    const QString& fieldName() const { return fieldName_; }
    // The bound field; null while unbound, before the dataset's fields are known, or when the
    // dataset has no such field.
    const data::FieldDef* field() const;
    // The field's value in the current row; null when there is none.
    QVariant fieldValue() const;
    // Whether the dataset can take an edit of the field now.
    bool canModify() const;

    // ---- for the control ----
    // True while the control is being filled from the data.
    bool isLoading() const { return loading_; }
    // True while the control is filled again on the same row with the same value it showed (its
    // dataset was read again, or announced its row again): nothing the user sees changed, so
    // nothing should move because of it.
    bool isReloadingSameValue() const { return reloadingSameValue_; }
    // A user edit begins: puts the dataset into edit mode when it is browsing. Returns false (and
    // shows the field's value again) when the field cannot be modified. Throws what the dataset
    // throws, after restoring the field's value.
    bool beginEdit();
    // The control holds a user edit that is not written yet.
    void setModified() { modified_ = true; }
    bool isModified() const { return modified_; }
    // Writes a value the user gave into the field, converted to the field's type (beginEdit()
    // first when the dataset is browsing). Throws orvi::EConvertError when it does not convert.
    void write(const QVariant& value);
    // Writes the control's pending user edit now; nothing when there is none. Throws as
    // FieldControl::writeEdit does.
    void writePendingEdit();
    // Drops the pending user edit and shows the field's value again (the Escape key).
    void reset();
    // The control got the focus: reports entered().
    void controlEntered();
    // The control lost the focus to another control of its window: writes the pending edit and
    // reports exited(). When the edit cannot be written the focus goes back to the control, the
    // user's text stays and the error is thrown on (to the application-wide handler).
    void controlLeft(Qt::FocusReason reason);

    // Writes the pending user edits of every control bound to the dataset, in the order the
    // controls were made: what a post needs first. The navigator calls it before it posts, moves,
    // inserts or refreshes; code that posts the dataset itself while one of its fields may still
    // have the focus (a keyboard shortcut, a timer) calls it too. The first failing control gets
    // the focus back and its error is thrown on.
    static void writePendingEdits(data::Dataset& dataset);

signals:
    void entered();
    // The control was left and its value is in the dataset (the toolkit's exit event).
    void exited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void reloadIfChanged();
    void stateChanged();
    void applyAccess();
    void refocusControl();

    QWidget& widget_;
    FieldControl& control_;
    QPointer<data::DataSource> source_;
    QPointer<data::Dataset> connectedDataset_;
    QString fieldName_;
    QVariant loadedValue_;        // what the control shows from the data (or wrote into it)
    int loadedRow_ = -1;          // the dataset's current row when it was loaded
    bool modified_ = false;       // the control holds a user edit not yet written
    bool loading_ = false;
    bool reloadingSameValue_ = false;
    bool writing_ = false;        // the link itself is writing into the field
    bool startingEdit_ = false;   // edit()/insert() started by this control's user edit
    bool shown_ = false;          // the control has been shown: enabling is the link's job now
    bool disabledByLink_ = false;
};

} // namespace orvi::controls

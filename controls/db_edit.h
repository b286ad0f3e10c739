#pragma once

#include "controls/edit_mask.h"
#include "controls/field_link.h"

#include <QLineEdit>

#include <optional>

namespace orvi::data { class DataSource; }

namespace orvi::controls {

// A one-line data-aware edit. Text fields are written into the dataset as the user types, at most
// the field's size in characters. Fields with an edit mask are typed through the mask; numbers,
// dates and times are written when the user leaves the edit (or a post or the navigator asks):
// - a masked text that is incomplete, or a date or time that does not exist, raises
//   orvi::EDBEditError; a number that cannot be read raises orvi::EConvertError. The user's text
//   stays in the edit and the focus goes back to it; Escape gives the stored value back.
// - a masked text left blank stores null.
// Away from the focus numbers show in their field's display format; while editing, plainly.
// Ctrl+Home and Ctrl+End are left to a shortcut of the window when it has one (the first and the
// last record): within one line Home and End do what they would do.
class DBEdit : public QLineEdit, protected FieldControl {
    Q_OBJECT
public:
    DBEdit(data::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    FieldLink& link() { return link_; }
    // Read-only by the window's choice. The dataset's state may make the edit read-only as well;
    // call this on the DBEdit (not through QLineEdit) so that both are kept apart.
    void setReadOnly(bool readOnly);
    bool isReadOnlyByWindow() const { return readOnlyByWindow_; }

protected:
    // Dates and times get the program's masks ("!99/99/0000;1;_", "!90:00;1;_") even when their
    // field has none (the date edit).
    void useDateTimeMasks();

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

    void showFieldValue(const QVariant& value) override;
    void writeEdit() override;
    void setEditable(bool editable) override;

private:
    void userEdited();
    void applyField();
    bool writesAsTyped() const;
    QString textFor(const QVariant& value) const;

    FieldLink link_;
    std::optional<EditMask> mask_;
    QString appliedMask_;          // the field notation the line edit has now
    bool dateTimeMasks_ = false;
    bool readOnlyByWindow_ = false;
    bool editable_ = false;
};

} // namespace orvi::controls

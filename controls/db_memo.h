#pragma once

#include "controls/field_link.h"

#include <QPlainTextEdit>

namespace orvi::data { class DataSource; }

namespace orvi::controls {

// A multi-line data-aware edit for a text field: what the user types is written into the dataset
// at once, at most the field's size in characters. Tab moves on to the next control.
class DBMemo : public QPlainTextEdit, protected FieldControl {
    Q_OBJECT
public:
    DBMemo(data::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    FieldLink& link() { return link_; }
    // Read-only by the window's choice (call it on the DBMemo); the dataset may add to it.
    void setReadOnly(bool readOnly);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void showFieldValue(const QVariant& value) override;
    void writeEdit() override;
    void setEditable(bool editable) override;

private:
    void userEdited();
    int maxLength() const;

    FieldLink link_;
    bool readOnlyByWindow_ = false;
    bool editable_ = false;
};

} // namespace orvi::controls

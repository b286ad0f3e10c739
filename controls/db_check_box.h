#pragma once

#include "controls/field_link.h"

#include <QCheckBox>

namespace orvi::data { class DataSource; }

namespace orvi::controls {

// A data-aware check box over a flag field: checked stores 1, unchecked 0 (the texts "1" and "0"
// in a text field); a value of 1 shows checked, anything else (null included) unchecked. Every
// change of the box that does not come from the data (a click, Space, an assistive technology's
// toggle action) is written into the dataset at once; a box that cannot be changed goes back to
// the field's value.
class DBCheckBox : public QCheckBox, protected FieldControl {
    Q_OBJECT
public:
    DBCheckBox(data::DataSource* source, const QString& fieldName, const QString& text,
               QWidget* parent = nullptr);

    FieldLink& link() { return link_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A check box that cannot be changed keeps its state when clicked.
    void nextCheckState() override;

    void showFieldValue(const QVariant& value) override;
    void writeEdit() override;
    void setEditable(bool editable) override;

private:
    void userToggled();

    FieldLink link_;
    bool editable_ = false;
    bool showing_ = false;   // the box is being set from the field's value
};

} // namespace orvi::controls

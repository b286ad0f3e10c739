#pragma once
// A field of the designer window (the 14 fields and the preview's created row labels): a label
// that shows its text as the page prints it, the same lines and only those its height holds
// whole, aligned as the field is. The preview thus shows no line cut in half and nothing beyond
// the field that the print would leave out.

#include <QLabel>

namespace orvi::printout {

class FieldLabel : public QLabel {
    Q_OBJECT
public:
    explicit FieldLabel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvi::printout

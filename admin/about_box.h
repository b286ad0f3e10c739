#pragma once

#include <QDialog>

namespace orvi::admin {

// The about box (TfrmAboutORVI): the program's title and the computer's physical memory and
// memory load. Its one button closes it with Enter and with Escape.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

// "16.314.424 KB": whole kilobytes with the locale's thousands separators.
QString formatKilobytes(quint64 bytes);
// "37 %".
QString formatLoad(int percent);

} // namespace orvi::admin

#pragma once
// TfrmChooseDateRange: the range of dates a dated report covers, or all its records.

#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;

namespace orvi::reporting {

class TfrmChooseDateRange : public QDialog {
    Q_OBJECT
public:
    explicit TfrmChooseDateRange(QWidget* parent = nullptr);

    void setRange(const QDate& start, const QDate& end);
    QDate startDate() const;
    QDate endDate() const;
    // "Tamamını Raporla": every record, whatever the dates say.
    bool reportAll() const;

private:
    QDateEdit* start_;
    QDateEdit* end_;
    QCheckBox* all_;
};

} // namespace orvi::reporting

/*
 * Builds a small modal form with two date pickers and a check box that makes the dates irrelevant.
 * The caller sets a range, runs the dialog and, when it was accepted, reads the answers back from
 * the widgets, which hold the only copy of them. The check box should be asked first, because the
 * date getters answer whether or not it is ticked.
 */
#include "reporting/choose_date_range_dialog.h"

#include "controls/enter_moves_focus.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace orvi::reporting {
namespace {

QDateEdit* datePicker(const QString& name, QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    // The format is fixed, so the day comes first whatever the system's own date settings are.
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    picker->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    return picker;
}

} // namespace

TfrmChooseDateRange::TfrmChooseDateRange(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChooseDateRange"));
    setWindowTitle(QStringLiteral("Tarih Aralığı Seç"));
    auto* layout = new QGridLayout(this);
    // Qt's tab order follows the order of creation: start date, end date, check box, button.
    // Moving these lines changes the way the focus travels.
    start_ = datePicker(QStringLiteral("DateTimePickerStartDate"), this);
    end_ = datePicker(QStringLiteral("DateTimePickerEndDate"), this);
    auto* startLabel = new QLabel(QStringLiteral("&Başlangıç Tarihi/Saati"), this);
    // The buddy makes the label's underlined letter work: Alt+B goes to the start date, and Alt+A
    // to the end date below.
    startLabel->setBuddy(start_);
    auto* endLabel = new QLabel(QStringLiteral("Bitiş T&arihi/Saati"), this);
    endLabel->setBuddy(end_);
    all_ = new QCheckBox(QStringLiteral("Tamamını Raporla"), this);
    all_->setObjectName(QStringLiteral("ChkBoxReportAll"));
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("BtnTamam"));
    ok->setDefault(true);
    // Accepting goes through this button, while Escape or closing the window leaves the dialog
    // rejected.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // With every record asked for, the dates do not count.
    connect(all_, &QCheckBox::toggled, this, [this](bool all) {
        // Disabling a picker keeps its date, so unticking the box brings the former range back.
        start_->setEnabled(!all);
        end_->setEnabled(!all);
    });
    layout->addWidget(startLabel, 0, 0);
    layout->addWidget(start_, 0, 1);
    layout->addWidget(endLabel, 1, 0);
    layout->addWidget(end_, 1, 1);
    layout->addWidget(all_, 2, 0, 1, 2);
    layout->addWidget(ok, 3, 1, Qt::AlignRight);
    controls::installEnterMovesFocus(this);
}

void TfrmChooseDateRange::setRange(const QDate& start, const QDate& end)
{
    // QDateEdit ignores an invalid date, so a null QDate leaves that picker as it was.
    start_->setDate(start);
    end_->setDate(end);
}

QDate TfrmChooseDateRange::startDate() const { return start_->date(); }

QDate TfrmChooseDateRange::endDate() const { return end_->date(); }

bool TfrmChooseDateRange::reportAll() const { return all_->isChecked(); }

} // namespace orvi::reporting

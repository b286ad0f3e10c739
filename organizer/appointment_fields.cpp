/*
 * Builds the input fields for an appointment's dates, times, alarm and note, and carries the
 * values both ways. showAppointment() fills the widgets from an appointment and writeInto() puts
 * them back; in between, the widgets alone hold the user's edits. Changing the start time, and in
 * one mode the start date, moves the end along, except while setStartEnd() loads values. The alarm
 * advance is kept twice, as text and as the position of the up-down, and both have to agree.
 */
#include "organizer/appointment_fields.h"

#include "organizer/appointment.h"
#include "organizer/up_down.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace orvi::organizer {

namespace {
// The appointment's note column holds 100 characters.
constexpr int descriptionLength = 100;
// With seconds in the format, an end stored as 23:59:59 is shown in full.
const QString timeFormat = QStringLiteral("HH:mm:ss");
} // namespace

AppointmentFields::AppointmentFields(EndDate endDate, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AppointmentFields"));
    const QString dateFormat = QLocale().dateFormat(QLocale::ShortFormat);
    const auto dateEdit = [&](const char* name) {
        auto* e = new QDateEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setCalendarPopup(true);
        e->setDisplayFormat(dateFormat);
        return e;
    };
    const auto timeEdit = [&](const char* name) {
        auto* e = new QTimeEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDisplayFormat(timeFormat);
        return e;
    };
    startDate_ = dateEdit("DateTimePickerStartDate");
    startTime_ = timeEdit("DateTimePickerStartTime");
    endDate_ = dateEdit("DateTimePickerEndDate");
    endTime_ = timeEdit("DateTimePickerEndTime");
    alarmEnabled_ = new QCheckBox(QStringLiteral("&Hatırlatıcı"), this);
    alarmEnabled_->setObjectName(QStringLiteral("CheckBoxAlarmEnabled"));
    advance_ = new QLineEdit(QString::number(defaultAdvance), this);
    advance_->setObjectName(QStringLiteral("EditAlarmAdvance"));
    // The number changes only through the arrows and setAdvance(), so advance() can parse the text
    // without a check.
    advance_->setReadOnly(true);
    advance_->setMaximumWidth(advance_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    upDown_ = new UpDown(QStringLiteral("UpDownAlarmAdvance"), 0, 60, this);
    upDown_->setPosition(defaultAdvance);
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("EditDescription"));
    description_->setMaxLength(descriptionLength);
    alarmSeen_ = new QCheckBox(QStringLiteral("&Görüldü"), this);
    alarmSeen_->setObjectName(QStringLiteral("CheckBoxAlarmSeen"));

    grid_ = new QGridLayout(this);
    const auto label = [&](const QString& caption, QWidget* buddy, int row) {
        auto* l = new QLabel(caption, this);
        // The & letter in the caption works only through the buddy, which receives the focus.
        l->setBuddy(buddy);
        grid_->addWidget(l, row, 0);
    };
    const auto pair = [&](QWidget* a, QWidget* b) {
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        // Adding to the layout makes box the parent of both widgets, which were created as
        // children of this.
        row->addWidget(a);
        row->addWidget(b);
        row->addStretch(1);
        return box;
    };
    label(QStringLiteral("&Başlangıç Tarihi/Saati"), startDate_, 0);
    grid_->addWidget(pair(startDate_, startTime_), 0, 1);
    label(QStringLiteral("Bitiş T&arihi/Saati"), endDate_, 1);
    grid_->addWidget(pair(endDate_, endTime_), 1, 1);
    auto* alarmRow = new QWidget(this);
    auto* alarmLayout = new QHBoxLayout(alarmRow);
    alarmLayout->setContentsMargins(0, 0, 0, 0);
    alarmLayout->addWidget(alarmEnabled_);
    alarmLayout->addSpacing(12);
    alarmLayout->addWidget(advance_);
    alarmLayout->addWidget(upDown_);
    alarmLayout->addWidget(new QLabel(QStringLiteral("dakika önce"), alarmRow));
    alarmLayout->addSpacing(12);
    alarmLayout->addWidget(alarmSeen_);
    alarmLayout->addStretch(1);
    grid_->addWidget(alarmRow, 2, 1);
    label(QStringLiteral("&Tanım:"), description_, 3);
    grid_->addWidget(description_, 3, 1);
    grid_->setColumnStretch(1, 1);

    connect(upDown_, &UpDown::clicked, this, [this](int position) { advance_->setText(QString::number(position)); });
    // A newly set start replaces an end typed before with one 15 minutes later: 09:30 gives 09:45.
    // A start of 23:45 gives 00:00, which Appointment::setStartEnd() stores as 23:59:59.
    connect(startTime_, &QTimeEdit::timeChanged, this, [this](QTime t) { endTime_->setTime(t.addSecs(15 * 60)); });
    // Without this mode the end date stays where the user put it.
    if (endDate == EndDate::FollowsStartDate)
        connect(startDate_, &QDateEdit::dateChanged, this, [this](QDate d) { endDate_->setDate(d); });
}

void AppointmentFields::setStartEnd(const QDateTime& start, const QDateTime& end)
{
    // Keeps the handlers that move the end from running, so that loading 10:00 to 12:00 does not
    // pass through an end of 10:15.
    const QSignalBlocker a(startDate_), b(startTime_);
    startDate_->setDate(start.date());
    startTime_->setTime(start.time());
    endDate_->setDate(end.date());
    endTime_->setTime(end.time());
}

QDateTime AppointmentFields::start() const { return QDateTime(startDate_->date(), startTime_->time()); }

QDateTime AppointmentFields::end() const { return QDateTime(endDate_->date(), endTime_->time()); }

void AppointmentFields::setAdvance(int minutes)
{
    advance_->setText(QString::number(minutes));
    // Without this the next arrow click would count from the old position.
    upDown_->setPosition(minutes);
}

int AppointmentFields::advance() const { return advance_->text().toInt(); }

void AppointmentFields::showAppointment(const Appointment& a)
{
    setStartEnd(a.start(), a.end());
    alarmEnabled_->setChecked(a.alarmEnabled());
    setAdvance(a.alarmAdvance());
    description_->setText(a.description());
}

void AppointmentFields::writeInto(Appointment& a) const
{
    // Comes first because it refuses bad dates by throwing: the appointment then still has its old
    // alarm and note as well. Outside an update bracket each call but the last could post on its
    // own, so the caller opens one beforehand.
    a.setStartEnd(startDate_->date(), startTime_->time(), endDate_->date(), endTime_->time());
    a.setAlarmEnabled(alarmEnabled_->isChecked());
    a.setAlarmAdvance(advance());
    a.setDescription(description_->text());
    a.setAlarmSeen(alarmSeen_->isChecked());
}

} // namespace orvi::organizer

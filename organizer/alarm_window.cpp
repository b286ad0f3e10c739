/*
 * Shows one appointment in a field panel and, once the dialog has closed, either writes the fields
 * back or undoes the display dates. The caller has to call setAppointment() before running the
 * dialog and closeWith() with its result afterwards, since the buttons themselves only end the
 * dialog.
 */
#include "organizer/alarm_window.h"

#include "common/clock.h"
#include "common/with_cleanup.h"
#include "controls/enter_moves_focus.h"
#include "organizer/anniversary_dates.h"
#include "organizer/appointment.h"
#include "organizer/appointment_fields.h"
#include "organizer/organizer_busy.h"
#include "organizer/schedule_names.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvi::organizer {

TfrmAlarmWindow::TfrmAlarmWindow(OrganizerBusy& busy, QWidget* parent) : QDialog(parent), busy_(busy)
{
    setObjectName(QStringLiteral("TfrmAlarmWindow"));
    setWindowTitle(QStringLiteral("Alarm"));
    fields_ = new AppointmentFields(AppointmentFields::EndDate::Independent, this);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields_);
    layout->addLayout(buttons);
    controls::installEnterMovesFocus(this);
    resize(560, 220);
}

void TfrmAlarmWindow::setAppointment(Appointment* appointment)
{
    appointment_ = appointment;
    // Null only lets go of the appointment; the fields keep what they showed.
    if (!appointment)
        return;
    fields_->showAppointment(*appointment);
    fields_->alarmSeen()->setChecked(appointment->alarmSeen());
}

void TfrmAlarmWindow::closeWith(int result)
{
    withCleanup(
        [&] {
            // Without an appointment there is nothing to write or put back, but the cleanup below
            // still applies.
            if (!appointment_)
                return;
            Appointment& a = *appointment_;
            if (result == QDialog::Accepted) {
                a.beginUpdate();
                try {
                    fields_->writeInto(a);
                } catch (...) {
                    // A failed write ends the update bracket here instead of through endUpdate(),
                    // and the error goes on to the caller.
                    a.abandonUpdate();
                    throw;
                }
                a.endUpdate();
            } else {
                if (scheduleOfName(a.scheduleName()) == Schedule::Anniversaries) {
                    // The appointment carries its stored dates at this point, as the alarm handler
                    // set them before showing it. One stored on 12 May 1980 goes back to 12 May
                    // 2024 when today is in 2024.
                    const ShownDates shown = shownDatesInYear(a.startDate(), a.endDate(), today().year());
                    a.setDoNotPostTemporarily(true);
                    withCleanup([&] { a.setStartEnd(shown.start, a.startTime(), shown.end, a.endTime()); },
                                [&] { a.setDoNotPostTemporarily(false); });
                }
                busy_.clear();
            }
        },
        [&] {
            // The appointment is borrowed, not owned, so the pointer is dropped once the result
            // has been dealt with.
            appointment_ = nullptr;
            busy_.clear();
        });
}

} // namespace orvi::organizer

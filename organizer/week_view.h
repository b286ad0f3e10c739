#pragma once
// The week view of one schedule (JvTFWeeksFor...): the week from Monday to Sunday that holds the
// display date, Monday to Wednesday on the left, Thursday and Friday on the right above Saturday
// and Sunday, which share the last row.

#include "organizer/text_schedule_view.h"

namespace orvi::organizer {

class WeekView : public TextScheduleView {
    Q_OBJECT
public:
    WeekView(const QString& objectName, ScheduleManager& manager, QWidget* parent = nullptr);

    // "Pazartesi, 3 Haziran 2024"
    static QString heading(QDate date);

protected:
    std::vector<Cell> cells() const override;
    QDate firstDateFor(QDate displayDate) const override;
    QDate lastDateFor(QDate displayDate) const override;
};

} // namespace orvi::organizer

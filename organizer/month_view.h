#pragma once
// The month view of one schedule (JvTFMonthsFor...): six weeks from the Monday on or before the
// first day of the display date's month, under the weekday names "Pzt" to "Paz". A day's heading
// is "dd/mm/yyyy", the first day of a month "mmm d" (e.g. "Haz 1"); days of the neighbouring
// months are dimmed.

#include "organizer/text_schedule_view.h"

namespace orvi::organizer {

class MonthView : public TextScheduleView {
    Q_OBJECT
public:
    MonthView(const QString& objectName, ScheduleManager& manager, QWidget* parent = nullptr);

    static QString heading(QDate date);
    static QString weekdayName(int dayOfWeek);   // 1 = Monday: "Pzt"

protected:
    std::vector<Cell> cells() const override;
    QDate firstDateFor(QDate displayDate) const override;
    QDate lastDateFor(QDate displayDate) const override;
    void paintAbove(QPainter& painter) const override;

private:
    int namesHeight() const;
};

} // namespace orvi::organizer

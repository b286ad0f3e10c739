#pragma once
// What the week and month views share: days in cells, each with a heading and the appointments
// of the view's schedules as text lines (start time, then the description) with two pixels
// between the lines. No editing in place; the hint of a line is the appointment's description.
// A cell without room for all its lines ends with how many more there are.
//
// The view asks the schedule manager for the days it shows whenever its display date changes,
// and again when the manager has forgotten what it loaded.

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace orvi::organizer {

class Appointment;
class ScheduleManager;

class TextScheduleView : public QWidget {
    Q_OBJECT
public:
    static constexpr int lineSpacing = 2;

    void setScheduleNames(const QStringList& names);
    const QStringList& scheduleNames() const { return scheduleNames_; }
    void setDisplayDate(QDate date);
    QDate displayDate() const { return displayDate_; }
    // The days the view shows now.
    QDate firstShownDate() const;
    QDate lastShownDate() const;
    // The appointments of a shown day, as the view lists them.
    std::vector<Appointment*> appointmentsOn(QDate date) const;
    // The day under a point; invalid when none.
    QDate dateAt(const QPoint& point) const;
    // The text line of an appointment.
    static QString lineText(const Appointment& appointment);

signals:
    void doubleClicked(QDate date);

protected:
    TextScheduleView(const QString& objectName, ScheduleManager& manager, QWidget* parent);

    struct Cell {
        QDate date;
        QRect rect;
        QString heading;
        bool dimmed = false;   // a day of another month
    };
    // The cells for the display date in the widget's present size.
    virtual std::vector<Cell> cells() const = 0;
    // The days shown for a display date.
    virtual QDate firstDateFor(QDate displayDate) const = 0;
    virtual QDate lastDateFor(QDate displayDate) const = 0;
    // Space above the cells (the month view's weekday names).
    virtual void paintAbove(QPainter&) const {}

    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

    ScheduleManager& manager_;

private:
    void requestShownDays();
    Appointment* appointmentAt(const QPoint& point) const;

    QStringList scheduleNames_;
    QDate displayDate_;
};

} // namespace orvi::organizer

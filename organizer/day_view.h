#pragma once
// The day view of one schedule (JvTFDaysFor...): one day in one column, in rows of 30 minutes,
// prime time 08:00 to 17:00 shaded lighter; dates in the short date format and times in the
// short time format. Appointments are drawn over the rows they occupy, side by side where they
// overlap, each with its state pictures.
//
// A click selects a row (dragging or Shift selects several), a click on an appointment selects
// it and its rows; the arrow keys move the selection. A double-click reports itself after the
// selection has followed it.
//
// The view asks the schedule manager for its day whenever it goes to a date, and again when the
// manager has forgotten what it loaded.

#include <QAbstractScrollArea>
#include <QDate>
#include <QTime>

#include <functional>
#include <utility>

class QLabel;

namespace orvi::organizer {

class Appointment;
class ScheduleManager;

class DayView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int minutesPerRow = 30;
    static constexpr int rowCount = 24 * 60 / minutesPerRow;
    static inline const QTime primeTimeStart{8, 0};
    static inline const QTime primeTimeEnd{17, 0};

    DayView(const QString& objectName, ScheduleManager& manager, QWidget* parent = nullptr);

    // A one-day range of the schedule on the date.
    void setSchedule(const QString& name, QDate date);
    const QString& scheduleName() const { return scheduleName_; }
    QDate date() const { return date_; }
    // Runs before the view changes its date (the organizer posts what is modified).
    void setBeforeDateChange(std::function<void()> handler) { beforeDateChange_ = std::move(handler); }
    void goToDate(QDate date);
    void nextDate() { goToDate(date_.addDays(1)); }
    void prevDate() { goToDate(date_.addDays(-1)); }

    // ---- selection
    bool hasValidSelection() const { return selectionFirst_ >= 0; }
    int selectionFirstRow() const { return selectionFirst_; }
    int selectionLastRow() const { return selectionLast_; }
    // The start of the first selected row and the end of the last one (its last second).
    QTime selectionStart() const;
    QTime selectionEnd() const;
    void selectRows(int first, int last);
    void clearSelection();
    Appointment* selectedAppointment() const { return selectedAppointment_; }
    // Selects the appointment and the rows it covers on the view's date.
    void selectAppointment(Appointment& appointment);
    // The row holding the time becomes the top row / the selection.
    void scrollToTime(QTime time);
    void selectTime(QTime time);
    static int rowOfTime(QTime time) { return time.msecsSinceStartOfDay() / (minutesPerRow * 60'000); }
    int rowHeight() const;
    int topRow() const;

    // The appointment drawn at a point of the viewport; null when none is.
    Appointment* appointmentAt(const QPoint& viewportPoint) const;
    int rowAt(int viewportY) const;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Placed {
        Appointment* appointment;
        QRect rect;   // in content coordinates (before scrolling)
    };
    std::vector<Placed> placeAppointments() const;
    // The first and last row the appointment covers on the view's date.
    std::pair<int, int> rowsOn(const Appointment& appointment) const;
    int gutterWidth() const;
    void updateScrollRange();
    void requestDay();
    void updateHeader();
    void forget(Appointment* appointment);
    void applyWantedTopRow();

    ScheduleManager& manager_;
    QString scheduleName_;
    QDate date_;
    std::function<void()> beforeDateChange_;
    QLabel* header_;
    int selectionFirst_ = -1, selectionLast_ = -1, anchorRow_ = -1;
    Appointment* selectedAppointment_ = nullptr;
    // The top row asked for by scrollToTime(), kept until the user scrolls: a view that is not
    // laid out yet scrolls there once it is.
    int wantedTopRow_ = -1;
};

} // namespace orvi::organizer

#pragma once
// Field handlers that post or ask in the middle of a field change (the order total, an invoice
// item's tax rate) keep the organizer's alarm dialog from opening over them: they hold a
// QuietAlarms while they run. The organizer installs the switch it is turned off and on with;
// while none is installed a QuietAlarms does nothing.

namespace orvi::forms {

class AlarmSwitch {
public:
    virtual ~AlarmSwitch() = default;
    virtual void holdOff() = 0;   // pauses nest: off until the last one is let go
    virtual void letGo() = 0;
};

// The switch in use; null for none. The organizer installs itself and removes itself when it ends.
AlarmSwitch* alarmSwitch();
void installAlarmSwitch(AlarmSwitch* alarms);

class QuietAlarms {
public:
    QuietAlarms() : alarms_(alarmSwitch())
    {
        if (alarms_)
            alarms_->holdOff();
    }
    ~QuietAlarms()
    {
        if (alarms_)
            alarms_->letGo();
    }
    QuietAlarms(const QuietAlarms&) = delete;
    QuietAlarms& operator=(const QuietAlarms&) = delete;

private:
    AlarmSwitch* alarms_;
};

} // namespace orvi::forms

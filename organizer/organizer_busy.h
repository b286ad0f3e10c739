#pragma once
// The organizer busy flag: set while an appointment is being posted and while the alarm dialog
// is open. The alarm handler skips an alarm that arrives meanwhile, and a delete refreshes the
// schedules only while it is clear.

namespace orvi::organizer {

class OrganizerBusy {
public:
    bool isSet() const { return set_; }
    void set() { set_ = true; }
    void clear() { set_ = false; }

private:
    bool set_ = false;
};

// Sets the flag for its lifetime and clears it at the end (also when it was set before).
class BusyScope {
public:
    explicit BusyScope(OrganizerBusy& busy) : busy_(busy) { busy_.set(); }
    ~BusyScope() { busy_.clear(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    OrganizerBusy& busy_;
};

} // namespace orvi::organizer

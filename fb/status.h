#pragma once
// Internal to the client layer: turns the OO API's status into our exceptions.

#include "fb/client_library.h"
#include "fb/errors.h"
#include "fb/handles.h"

#include <firebird/Interface.h>

namespace fb::detail {

// Builds the EIBInterBaseError that the status of a failed call describes.
EIBInterBaseError toError(const Firebird::IStatus* status);

// A throwing status for one or more API calls. Use:
//   Status st; attachment->detach(&st.wrapper());   // inside guard(...)
class Status {
public:
    Status() : raw_(master()->getStatus()), wrapper_(raw_.get()) {}
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }

private:
    Owned<Firebird::IStatus> raw_;
    Firebird::ThrowStatusWrapper wrapper_;
};

// Runs f and converts an API failure into EIBInterBaseError.
template <typename F>
auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        throw toError(e.getStatus());
    }
}

} // namespace fb::detail

#pragma once
// What may come instead of an open with the same parameters after a connection was given an
// attachment for later (kept by closeKeepingAttachment, or offered by a login made ahead): each
// of these must let that attachment go on the server too.

#include "fb/connection.h"
#include "tests/support/test_database.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvi::test {

struct WayToLetGo {
    const char* name;
    std::function<void(std::unique_ptr<fb::Connection>&)> next;
    bool opensAnew;   // the connection ends open, on a login of its own
};

inline std::vector<WayToLetGo> waysToLetGo()
{
    return {
        {"other credentials",
         [](auto& c) {
             fb::Credentials other = c->credentials();
             other.charset = QStringLiteral("UTF8");
             c->setCredentials(other);
             c->open();
         },
         true},
        {"other database name",
         [](auto& c) {
             c->setDatabaseName(QStringLiteral("127.0.0.1:") + sharedDatabase().path());
             c->open();
         },
         true},
        {"close", [](auto& c) { c->close(); }, false},
        {"destroyed", [](auto& c) { c.reset(); }, false},
    };
}

} // namespace orvi::test

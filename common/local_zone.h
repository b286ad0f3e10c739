#pragma once
// The machine's time zone, named once for the whole run.
//
// Without TZ in the environment the C library looks at /etc/localtime again at every conversion
// to local time (a file status call each time), and a calendar screen makes tens of thousands of
// them. With the zone named in TZ it is read once. The name is the one /etc/localtime links to
// (Europe/Istanbul for .../zoneinfo/Europe/Istanbul); a set TZ, and a /etc/localtime that is no
// such link, are left as they are. A zone the machine changes while the program runs is seen from
// its next start. Call it first thing in main(), before any thread starts.

namespace orvi {

void nameLocalZoneOnce();

} // namespace orvi

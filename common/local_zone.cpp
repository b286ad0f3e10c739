/*
 * Takes the zone name from the link's target, as the text after "/zoneinfo/", and puts it into TZ.
 */
#include "common/local_zone.h"

#include <QFileInfo>
#include <QString>

#include <ctime>

namespace orvi {

void nameLocalZoneOnce()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    const QString target = QFileInfo(QStringLiteral("/etc/localtime")).symLinkTarget();
    const QLatin1String zoneFolder("/zoneinfo/");
    const qsizetype at = target.indexOf(zoneFolder);
    if (at < 0)
        return;
    qputenv("TZ", target.mid(at + zoneFolder.size()).toLocal8Bit());
    // Makes the C library take up the new TZ at once.
    tzset();
}

} // namespace orvi

/*
 * Checks that nameLocalZoneOnce() fills an unset TZ with the zone name behind the /etc/localtime
 * link without shifting local times, and leaves a TZ that is set alone. Both tests change the
 * environment of the whole process, so each makes a SavedZone first.
 */
#include "common/local_zone.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace orvi {
namespace {

// TZ as it was, given back at the end.
class SavedZone {
public:
    SavedZone()
    {
        if (qEnvironmentVariableIsSet("TZ"))
            saved_ = qgetenv("TZ");
    }
    ~SavedZone()
    {
        if (saved_)
            qputenv("TZ", *saved_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was unset, which is not the same as TZ set to an empty text.
    std::optional<QByteArray> saved_;
};

TEST(LocalZone, NamesTheZoneThatEtcLocaltimeLinksToAndKeepsLocalTimes)
{
    const QString target = QFileInfo(QStringLiteral("/etc/localtime")).symLinkTarget();
    if (!target.contains(QLatin1String("/zoneinfo/")))
        GTEST_SKIP() << "/etc/localtime is no link into a zone folder here";
    SavedZone saved;
    qunsetenv("TZ");
    tzset();
    // One date in each half of the year covers both offsets of a zone with daylight saving.
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 0));
    const QDateTime winter(QDate(2024, 1, 1), QTime(12, 0));
    const qint64 summerSeconds = summer.toSecsSinceEpoch(), winterSeconds = winter.toSecsSinceEpoch();

    nameLocalZoneOnce();
    EXPECT_EQ(QString::fromLocal8Bit(qgetenv("TZ")), target.section(QLatin1String("/zoneinfo/"), 1));
    EXPECT_EQ(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).toSecsSinceEpoch(), summerSeconds);
    EXPECT_EQ(QDateTime(QDate(2024, 1, 1), QTime(12, 0)).toSecsSinceEpoch(), winterSeconds);
}

TEST(LocalZone, ASetZoneIsLeftAsItIs)
{
    SavedZone saved;
    qputenv("TZ", "Asia/Tokyo");
    nameLocalZoneOnce();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("Asia/Tokyo"));
}

} // namespace
} // namespace orvi

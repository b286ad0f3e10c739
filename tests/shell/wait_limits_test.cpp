// The two waiting limits of the settings file: whole seconds from 1 to 600, the defaults
// otherwise.
#include "settings/settings_file.h"
#include "settings/wait_limits.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(WaitLimits, ReadFromTheSettingsFileWithTheirDefaults)
{
    const struct {
        // Each limit falls back on its own: with 601 and 600 the first gives its default 10 while
        // the second is kept as 600.
        const char* file;
        int connect;
        int lockWait;
    } cases[] = {
        {"", 10, 5},
        {"[frmMain]\nConnectTimeout=3\nLockTimeout=12\n", 3, 12},
        {"[frmMain]\nConnectTimeout= 20 \n", 20, 5},
        {"[frmMain]\nConnectTimeout=0\nLockTimeout=-1\n", 10, 5},
        {"[frmMain]\nConnectTimeout=601\nLockTimeout=600\n", 10, 600},
        {"[frmMain]\nConnectTimeout=on saniye\nLockTimeout=2.5\n", 10, 5},
        {"[other]\nConnectTimeout=3\n", 10, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new folder for each case, so no case can read the settings an earlier one left.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ORVI2021.ini"));
        // A case without text creates no file, so the limits are then read from a path where
        // nothing exists.
        if (*c.file) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Leaving this block destroys f, which flushes and closes it before the settings are
            // read below.
            f.write(c.file);
        }
        const orvi::settings::WaitLimits limits = orvi::settings::waitLimits(orvi::settings::SettingsFile(path));
        EXPECT_EQ(limits.connect.count(), c.connect);
        EXPECT_EQ(limits.lockWait.count(), c.lockWait);
    }
}

} // namespace

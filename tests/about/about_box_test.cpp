/*
 * Checks how the about box gets and shows its memory figures. Fixed meminfo text tests the parsing
 * and the Turkish formatting apart from the machine; a second test opens the real dialog and
 * compares its total with what the same functions give for this machine.
 */
#include "admin/about_box.h"
#include "common/system_memory.h"
#include "tests/support/qt_printing.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AboutBox, MemoryFiguresReadAndFormatted)
{
    const orvi::SystemMemory m = orvi::parseMeminfo(QStringLiteral(
        "MemTotal:       16314424 kB\nMemFree:         1000000 kB\nMemAvailable:   12235818 kB\n"));
    EXPECT_EQ(m.totalBytes, 16314424ull * 1024);
    // Load is the share that is not available: 12235818 of 16314424 kB is exactly 75 %, which
    // leaves 25. Counting from MemFree would give about 94.
    EXPECT_EQ(m.loadPercent, 25);
    EXPECT_EQ(orvi::parseMeminfo(QStringLiteral("MemTotal: 1000 kB\nMemAvailable: 1000 kB\n")).loadPercent, 0);

    // The expected dots between thousands belong to the Turkish locale, so it is set before
    // formatting.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(orvi::admin::formatKilobytes(16314424ull * 1024), QStringLiteral("16.314.424 KB"));
    EXPECT_EQ(orvi::admin::formatKilobytes(999ull * 1024), QStringLiteral("999 KB"));
    EXPECT_EQ(orvi::admin::formatLoad(0), QStringLiteral("0 %"));
    EXPECT_EQ(orvi::admin::formatLoad(37), QStringLiteral("37 %"));
}

TEST(AboutBox, ShowsThisMachinesFiguresAndClosesWithEnterOrEscape)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const orvi::SystemMemory m = orvi::readSystemMemory();
    ASSERT_GT(m.totalBytes, 0u);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        orvi::admin::AboutBox box;
        box.show();
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Hakkında"));
        EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("PhysMem"))->text(), orvi::admin::formatKilobytes(m.totalBytes));
        const QString load = box.findChild<QLabel*>(QStringLiteral("FreeRes"))->text();
        // The load can differ between two readings, so just its ending is compared.
        EXPECT_TRUE(load.endsWith(QStringLiteral(" %"))) << load.toStdString();
        EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("OKButton"))->text(), QStringLiteral("TAMAM"));
        QTest::keyClick(&box, key);
        EXPECT_FALSE(box.isVisible());
    }
}

} // namespace

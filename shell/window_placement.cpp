/*
 * Writes the main window's placement to the settings file as text and applies it again from there.
 * Size, position and maximized state are checked separately on the way back, so one bad value does
 * not spoil the others. The list of keys read fixes the indexes of the saved values.
 */
#include "shell/window_placement.h"

#include "settings/settings_file.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace orvi::shell {
namespace {

std::optional<int> toInt(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int number = text->toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

void saveWindowPlacement(settings::SettingsFile& file, const QWidget& window)
{
    const bool maximized = window.isMaximized();
    // A maximized window's geometry() is the filled screen, so the size to return to comes from
    // normalGeometry().
    const QRect normal = maximized ? window.normalGeometry() : window.geometry();
    file.setValues({
        {settings::WindowLeft, QString::number(normal.x())},
        {settings::WindowTop, QString::number(normal.y())},
        {settings::WindowWidth, QString::number(normal.width())},
        {settings::WindowHeight, QString::number(normal.height())},
        {settings::WindowMaximized, maximized ? QStringLiteral("1") : QStringLiteral("0")},
    });
}

void restoreWindowPlacement(const settings::SettingsFile& file, QWidget& window)
{
    const auto saved = file.values({settings::WindowLeft, settings::WindowTop, settings::WindowWidth,
                                        settings::WindowHeight, settings::WindowMaximized});
    const auto left = toInt(saved[0]);
    const auto top = toInt(saved[1]);
    const auto width = toInt(saved[2]);
    const auto height = toInt(saved[3]);

    QRect geometry = window.geometry();
    if (width && height && *width > 0 && *height > 0)
        geometry.setSize(QSize(*width, *height));
    if (left && top) {
        const QRect placed(QPoint(*left, *top), geometry.size());
        // The centre decides: left 1900 with width 800 puts it at x 2299, off a single screen 1920
        // wide, and the window keeps its present position.
        if (QGuiApplication::screenAt(placed.center()) != nullptr)
            geometry = placed;
    }
    window.setGeometry(geometry);

    // A missing or different value matches neither branch and leaves the window state alone.
    if (saved[4] == QStringLiteral("1"))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    else if (saved[4] == QStringLiteral("0"))
        window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
}

} // namespace orvi::shell

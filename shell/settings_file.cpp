/*
 * Reads and writes one section of a settings file and gives special handling to the values that
 * are more than plain text. The SYSDBA password goes through protectSecret() on its way in and
 * unprotectSecret() on its way out. A window's placement is kept as five texts that are parsed and
 * checked again on restore, so a missing or damaged entry costs only the position, size or state
 * it belongs to.
 */
#include "shell/settings_file.h"

#include "common/program_folder.h"
#include "common/secret_protection.h"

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

QString settingsFilePath() { return programFolder() + settingsFileName; }

SettingsFile::SettingsFile(QString path) : section_(std::move(path), settingsSection) {}

std::optional<QString> SettingsFile::sysdbaPassword() const
{
    const auto stored = value(settings::SYSDBAPwd);
    if (!stored)
        return std::nullopt;
    return unprotectSecret(*stored);
}

QString SettingsFile::sysdbaPassword(const QString& defaultWhenAbsent) const
{
    // The default replaces only an absent key; an exception from unprotectSecret() still reaches
    // the caller.
    return sysdbaPassword().value_or(defaultWhenAbsent);
}

void SettingsFile::setSysdbaPassword(const QString& plain) { setValue(settings::SYSDBAPwd, protectSecret(plain)); }

void SettingsFile::saveWindowPlacement(const QWidget& window)
{
    const bool maximized = window.isMaximized();
    // While maximized, geometry() is the screen-filling rectangle; normalGeometry() keeps the one
    // the window returns to.
    const QRect normal = maximized ? window.normalGeometry() : window.geometry();
    section_.setValues({
        {settings::WindowLeft, QString::number(normal.x())},
        {settings::WindowTop, QString::number(normal.y())},
        {settings::WindowWidth, QString::number(normal.width())},
        {settings::WindowHeight, QString::number(normal.height())},
        {settings::WindowMaximized, maximized ? QStringLiteral("1") : QStringLiteral("0")},
    });
}

void SettingsFile::restoreWindowPlacement(QWidget& window) const
{
    // The indexes below follow the order of this key list.
    const auto saved = section_.values({settings::WindowLeft, settings::WindowTop, settings::WindowWidth,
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
        // A window saved at 2500,100 with size 800x600 has its centre at 2899,399; with a single
        // 1920x1080 screen at the origin that is off-screen, so the window takes the saved size
        // but keeps its present position.
        if (QGuiApplication::screenAt(placed.center()) != nullptr)
            geometry = placed;
    }
    window.setGeometry(geometry);

    // An absent or different value leaves the window state as it is.
    if (saved[4] == QStringLiteral("1"))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    else if (saved[4] == QStringLiteral("0"))
        window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
}

} // namespace orvi::shell

#pragma once
// The main window's placement kept in the settings file: position and size of its normal (not
// maximized) frame-less geometry in pixels, and "1" when it was maximized, else "0".

class QWidget;

namespace orvi::settings {
class SettingsFile;
}

namespace orvi::shell {

// Saves the window's position, size and maximized state with one write.
void saveWindowPlacement(settings::SettingsFile& file, const QWidget& window);
// Applies what was saved. Missing or unusable values leave that part of the placement as it is;
// a position that lies on no screen any more is not applied (the size still is).
void restoreWindowPlacement(const settings::SettingsFile& file, QWidget& window);

} // namespace orvi::shell

#pragma once

class QWidget;

namespace orvi::controls {

// Makes Enter (and the keypad's Enter) move the focus to the next control of the window, as
// Tab does, in every control of it, memos included; the key is consumed. Buttons keep Space for
// pressing them. Install once per window or dialog.
void installEnterMovesFocus(QWidget* window);

} // namespace orvi::controls

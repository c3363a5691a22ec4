#pragma once
// Enter presses a push button that has the focus, as it does on Windows; Qt leaves Enter to
// the default button of a dialog, and a window without one ignores it.
class QKeyEvent;
class QPushButton;

namespace qalcor {

// Return or Enter (the number pad's too) without Ctrl, Alt, Meta or Shift.
bool isPlainEnter(const QKeyEvent& event);
// From now on Enter presses `button` while it has the focus.
void letEnterPress(QPushButton& button);

}  // namespace qalcor

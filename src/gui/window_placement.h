#pragma once
// Where a top-level window goes on the screen. The windows ask for 50, 50 (frame
// included); where the screen's available area is too small for that (a high scale
// factor on a small screen), they move just enough to lie wholly on it.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace qalcor {

inline constexpr QPoint kPreferredWindowPosition{50, 50};

// The top-left corner for a frame of `frameSize`: `preferred` where the frame lies within
// `available` there, else moved as little as needed to lie within it. Where the frame is
// larger than `available` in one direction, it starts where `available` starts in that
// direction, so that its title bar and its top left stay on the screen.
QPoint placeWithin(const QRect& available, const QSize& frameSize, const QPoint& preferred);

// Moves the top-level `window` to kPreferredWindowPosition, or as near to it as the
// available area of the screen there (or of the primary screen) allows.
void placeOnScreen(QWidget& window);

}  // namespace qalcor

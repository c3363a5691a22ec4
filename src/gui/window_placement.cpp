#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace qalcor {

namespace {
// One direction: the start as near to `preferred` as lets [start, start + length) lie in
// [first, first + room); `first` where the length exceeds the room.
int placeAlong(int first, int room, int length, int preferred) {
    if (length >= room) return first;
    return std::clamp(preferred, first, first + room - length);
}
}  // namespace

QPoint placeWithin(const QRect& available, const QSize& frameSize, const QPoint& preferred) {
    return {placeAlong(available.x(), available.width(), frameSize.width(), preferred.x()),
            placeAlong(available.y(), available.height(), frameSize.height(), preferred.y())};
}

void placeOnScreen(QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(kPreferredWindowPosition);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return window.move(kPreferredWindowPosition);
    window.move(placeWithin(screen->availableGeometry(), window.frameGeometry().size(),
                            kPreferredWindowPosition));
}

}  // namespace qalcor

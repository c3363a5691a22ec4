/*
 * Swallows mouse-button events on one window for a double-click interval after a dialog closes
 * from a click released on it just before. The event filter records each release's screen position
 * and window. arm() checks that record against the closing dialog and starts armed_ at its spot,
 * and guards() then drops presses, releases and double-clicks near that spot.
 */
#include "click_guard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace qalcor {

ClickGuard::ClickGuard(QWidget& window) : window_(window) {
    qApp->installEventFilter(this);
}

ClickGuard::~ClickGuard() {
    qApp->removeEventFilter(this);
}

void ClickGuard::arm(const QWidget& closing) {
    // A release older than a double-click interval, or on another window, disarms instead.
    if (releasedOn_ == &closing && sinceRelease_.isValid() &&
        sinceRelease_.elapsed() < QApplication::doubleClickInterval()) {
        spot_ = released_;
        armed_.start();
    } else {
        armed_.invalidate();
    }
}

bool ClickGuard::guards(const QWidget* widget, QPointF where) const {
    if (!armed_.isValid() || armed_.elapsed() >= QApplication::doubleClickInterval()) {
        return false;
    }
    const QPointF apart = where - spot_;
    return widget != nullptr && widget->window() == &window_ &&
           apart.manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

bool ClickGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return QObject::eventFilter(watched, event);
    }
    const QPointF where = static_cast<QMouseEvent*>(event)->globalPosition();
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // A dropped event returns before any release is recorded, so it cannot re-arm the guard.
    if (guards(widget, where)) return true;
    if (type == QEvent::MouseButtonRelease) {
        released_ = where;
        releasedOn_ = widget != nullptr ? widget->window() : nullptr;
        sinceRelease_.start();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qalcor

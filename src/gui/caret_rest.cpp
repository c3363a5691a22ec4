/*
 * Stops the application-wide caret blink after a delay without input and restores it on the next
 * input. An application event filter restarts a single-shot timer on each key, mouse-button,
 * wheel, input-method or focus-in event; the timeout calls rest(), which saves the flash time and
 * sets it to 0, and wake() puts the saved time back.
 */
#include "caret_rest.h"

#include <QApplication>
#include <QEvent>

namespace qalcor {

CaretRest::CaretRest(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDefaultDelay);
    connect(&timer_, &QTimer::timeout, this, &CaretRest::rest);
    qApp->installEventFilter(this);
    timer_.start();
}

CaretRest::~CaretRest() {
    // Restores the saved flash time, so the blink does not stay off once this object is gone.
    wake();
}

void CaretRest::setDelay(std::chrono::milliseconds delay) {
    timer_.setInterval(delay);
    if (!resting_) timer_.start();
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::FocusIn:
            wake();
            timer_.start();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void CaretRest::rest() {
    if (resting_) return;
    blinkPeriod_ = QApplication::cursorFlashTime();
    if (blinkPeriod_ <= 0) return;  // the user's caret does not blink anyway
    resting_ = true;
    QApplication::setCursorFlashTime(0);
}

void CaretRest::wake() {
    if (!resting_) return;
    resting_ = false;
    QApplication::setCursorFlashTime(blinkPeriod_);
}

}  // namespace qalcor

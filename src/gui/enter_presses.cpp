/*
 * Makes Enter click a focused push button. letEnterPress() installs a filter owned by the button;
 * the filter turns a plain Return or Enter key press into click() and consumes the event.
 */
#include "enter_presses.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace qalcor {

namespace {
class EnterPresses : public QObject {
  public:
    explicit EnterPresses(QPushButton& button) : QObject(&button), button_(button) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &button_ && event->type() == QEvent::KeyPress &&
            isPlainEnter(*static_cast<QKeyEvent*>(event))) {
            button_.click();
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPushButton& button_;
};
}  // namespace

bool isPlainEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // KeypadModifier is masked out so that the number pad's Enter counts; Shift or any other
    // modifier makes the press not plain.
    return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void letEnterPress(QPushButton& button) {
    button.installEventFilter(new EnterPresses(button));
}

}  // namespace qalcor

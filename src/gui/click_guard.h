#pragma once
// A click on a window where a click closed the dialog above it a moment before: the second
// click of a double-click on the dialog's button, which lands on whatever lies beneath (the
// dialog and the main window both open at 50, 50, and 修改/加入 covers the key "(").
#include <QElapsedTimer>
#include <QObject>
#include <QPointF>

class QWidget;

namespace qalcor {

class ClickGuard : public QObject {
  public:
    // Watches the application's mouse buttons from now on.
    explicit ClickGuard(QWidget& window);
    ~ClickGuard() override;
    // Where the last release of a mouse button was, if it was on `closing` (the dialog that
    // closes) a moment ago, the window's mouse buttons do nothing for one double-click
    // interval.
    void arm(const QWidget& closing);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether a button event at `where` on `widget` (nullptr: no widget) is dropped.
    bool guards(const QWidget* widget, QPointF where) const;

    QWidget& window_;
    QPointF released_;  // the last release, screen coordinates, and the window it was on
    const QObject* releasedOn_ = nullptr;
    QElapsedTimer sinceRelease_;
    QPointF spot_;  // the guarded place, while armed_ runs
    QElapsedTimer armed_;
};

}  // namespace qalcor

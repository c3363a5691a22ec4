#pragma once
// After a while without input the caret stops blinking and stays shown, as GNOME's
// desktops do after ten seconds, so that an idle window wakes the processor for nothing;
// the next key, click or wheel turn brings the blink back. The blink period is Qt's one
// for the whole application, so while the caret rests it is 0 everywhere.
#include <QObject>
#include <QTimer>
#include <chrono>

namespace qalcor {

class CaretRest : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kDefaultDelay{10000};

    explicit CaretRest(QObject* parent = nullptr);
    ~CaretRest() override;
    CaretRest(const CaretRest&) = delete;
    CaretRest& operator=(const CaretRest&) = delete;

    void setDelay(std::chrono::milliseconds delay);
    bool resting() const { return resting_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rest();
    void wake();

    QTimer timer_;
    int blinkPeriod_ = 0;  // what the caret blinks with when not resting
    bool resting_ = false;
};

}  // namespace qalcor

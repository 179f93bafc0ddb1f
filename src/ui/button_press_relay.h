#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>

#include "core/button_events.h"

namespace corvane {

// Brings the button events of the driver threads to the main thread while a window
// listens, for the configuration window's choice of a button by pressing it. Lives on
// the main thread for the whole run. While no one listens, an event costs one relaxed
// load.
class ButtonPressRelay final : public QObject, public ButtonEventObserver {
    Q_OBJECT

  public:
    explicit ButtonPressRelay(QObject* parent = nullptr) : QObject(parent) {}

    // Any thread: queues ButtonEventArrived to the main thread while listening.
    void ButtonEvent(std::uint16_t deviceIndex, std::uint16_t button,
                     EventType type) noexcept override;

    // Main thread: whether ButtonEventArrived is sent.
    void Listen(bool on) { listening_.store(on, std::memory_order_relaxed); }

    // Main thread: whether the user wants buttons chosen by pressing them, kept for the
    // run so that the next configuration window starts as the last one ended.
    bool SelectByPress() const { return selectByPress_; }
    void SetSelectByPress(bool on) { selectByPress_ = on; }

  signals:
    // On the main thread, in the order the events came from each driver thread.
    void ButtonEventArrived(int deviceIndex, int button, corvane::EventType type);

  private:
    std::atomic<bool> listening_{false};
    bool selectByPress_ = false;
};

}  // namespace corvane

#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "core/button_events.h"

namespace corvane {

// Brings the button events of the driver threads to the main thread while a window
// listens, for the configuration window's choice of a button by pressing it. Lives on
// the main thread for the whole run. While no one listens, an event costs one relaxed
// load.
//
// Only the newest press matters to that choice, so events are coalesced: one delivery
// at most waits for the main thread at any time, however fast the drivers send, and it
// brings the newest press (with its release, when that came before the delivery ran).
// A storm of events therefore costs the main thread one call per turn of its event loop
// and no memory beyond one pending press.
class ButtonPressRelay final : public QObject, public ButtonEventObserver {
    Q_OBJECT

  public:
    explicit ButtonPressRelay(QObject* parent = nullptr) : QObject(parent) {}

    // Any thread: keeps the event for the next delivery while listening, and queues a
    // delivery to the main thread unless one is waiting already.
    void ButtonEvent(std::uint16_t deviceIndex, std::uint16_t button,
                     EventType type) noexcept override;

    // Main thread: whether ButtonEventArrived is sent.
    void Listen(bool on) { listening_.store(on, std::memory_order_relaxed); }

    // Main thread: whether the user wants buttons chosen by pressing them, kept for the
    // run so that the next configuration window starts as the last one ended.
    bool SelectByPress() const { return selectByPress_; }
    void SetSelectByPress(bool on) { selectByPress_ = on; }

  signals:
    // On the main thread: the newest press since the last delivery, followed by its
    // release when that came too; or a release alone when no press came since.
    // Repeats are not passed on.
    void ButtonEventArrived(int deviceIndex, int button, corvane::EventType type);

  private:
    // What the next delivery brings.
    struct Pending {
        std::uint16_t deviceIndex = 0;
        std::uint16_t button = 0;
        EventType type = EventType::Pressed;  // a press, or a release alone
        bool released = false;                // a press whose release followed it
    };

    // Folds one event into what is pending; false when it changes nothing.
    static bool Fold(std::optional<Pending>& pending, std::uint16_t deviceIndex,
                     std::uint16_t button, EventType type);
    // Main thread: takes what is pending and sends it.
    void Deliver();

    std::atomic<bool> listening_{false};
    bool selectByPress_ = false;
    std::mutex mutex_;                // guards pending_ and deliveryQueued_
    std::optional<Pending> pending_;  // none when nothing came since the last delivery
    bool deliveryQueued_ = false;     // a call to Deliver waits for the main thread
};

}  // namespace corvane

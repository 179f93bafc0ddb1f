#include "ui/tray/button_press_relay.h"

#include <QMetaObject>

namespace corvane {

void ButtonPressRelay::ButtonEvent(std::uint16_t deviceIndex, std::uint16_t button,
                                   EventType type) noexcept {
    if (!listening_.load(std::memory_order_relaxed)) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        if (!Fold(pending_, deviceIndex, button, type) || deliveryQueued_) {
            return;
        }
        deliveryQueued_ = true;
    }
    // Queued outside the lock: the main thread takes the lock to deliver.
    bool queued = false;
    try {
        queued = QMetaObject::invokeMethod(this, &ButtonPressRelay::Deliver, Qt::QueuedConnection);
    } catch (...) {
    }
    if (!queued) {
        // The window misses this event; its script runs all the same. The next event
        // tries again.
        const std::lock_guard lock(mutex_);
        deliveryQueued_ = false;
    }
}

// A press replaces whatever was pending: the newest press wins. Its release follows it
// when it comes before the delivery, so that a quick press and release still mean the
// button's release on devices that report one. A release of anything else while a press
// is pending would mean nothing after that press, and is dropped; with nothing pending it
// is delivered alone. Repeats never choose anything.
bool ButtonPressRelay::Fold(std::optional<Pending>& pending, std::uint16_t deviceIndex,
                            std::uint16_t button, EventType type) {
    switch (type) {
        case EventType::Pressed:
            pending = Pending{deviceIndex, button, EventType::Pressed, false};
            return true;
        case EventType::Unpressed:
            if (!pending || pending->type == EventType::Unpressed) {
                pending = Pending{deviceIndex, button, EventType::Unpressed, false};
                return true;
            }
            if (pending->deviceIndex == deviceIndex && pending->button == button &&
                !pending->released) {
                pending->released = true;
                return true;
            }
            return false;
        case EventType::Repeated:
            return false;
    }
    return false;
}

void ButtonPressRelay::Deliver() {
    std::optional<Pending> taken;
    {
        const std::lock_guard lock(mutex_);
        taken.swap(pending_);
        deliveryQueued_ = false;
    }
    if (!taken) {
        return;
    }
    emit ButtonEventArrived(taken->deviceIndex, taken->button, taken->type);
    if (taken->released) {
        emit ButtonEventArrived(taken->deviceIndex, taken->button, EventType::Unpressed);
    }
}

}  // namespace corvane

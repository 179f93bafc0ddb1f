#include "ui/button_press_relay.h"

#include <QMetaObject>

namespace corvane {

void ButtonPressRelay::ButtonEvent(std::uint16_t deviceIndex, std::uint16_t button,
                                   EventType type) noexcept {
    if (!listening_.load(std::memory_order_relaxed)) {
        return;
    }
    try {
        QMetaObject::invokeMethod(
            this,
            [this, deviceIndex, button, type] {
                emit ButtonEventArrived(deviceIndex, button, type);
            },
            Qt::QueuedConnection);
    } catch (...) {
        // The window misses this event; its script runs all the same.
    }
}

}  // namespace corvane

// What every system's single instance shares; the claim itself is in
// single_instance_posix.cpp and single_instance_windows.cpp.
#include "ui/single_instance.h"

namespace corvane {

bool SingleInstance::ServeSettingsRequest() {
    if (!onSettings_) {
        return false;
    }
    // Run from the event loop, not from inside the listener: the window is modal, and
    // the later start's request may be gone by the time it closes.
    QMetaObject::invokeMethod(this, onSettings_, Qt::QueuedConnection);
    return true;
}

}  // namespace corvane

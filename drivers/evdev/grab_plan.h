#pragma once

#include <chrono>

namespace corvane::evdev {

// How the device's grab stands when the reader looks again (after each batch of
// events and each filter change).
struct GrabState {
    bool wanted = false;   // a button is filtered, and the clone can be made
    bool grabbed = false;  // the device is grabbed
    bool cloned = false;   // the clone exists
    std::chrono::milliseconds sinceFilterChange{0};
    bool keysDownUnderGrab = false;  // see EventRouter::KeysDownUnderGrab
};

// What to do about the grab now, and when to look again without an event.
struct GrabStep {
    enum class Action { None, Take, GiveBack };
    Action action = Action::None;
    int timeoutMs = -1;  // for poll: -1 waits for the next event
};

// A grab is taken as soon as a button is filtered (the taking itself waits until no
// key is down). It is given back, with the clone removed, once nothing has been
// filtered for `ungrabDelay` (a push sets the flags one by one, so "nothing
// filtered" may last only until the next flag of the same push) and no key pressed
// under the grab is still down: such a key finishes where it was pressed, so the
// grab ends only after each such key's release.
GrabStep PlanGrab(const GrabState& state, std::chrono::milliseconds ungrabDelay);

}  // namespace corvane::evdev

#include "link_status.h"

namespace corvane::lirc {

std::string LinkStatus::Unreachable(const std::string& reason) {
    if (told_ == Told::Waiting) {
        return {};
    }
    told_ = Told::Waiting;
    return "cannot reach " + where_ + " (" + reason + "); waiting for it";
}

std::string LinkStatus::LineArrived() {
    delay_.Reset();
    return Made();
}

std::string LinkStatus::Made() {
    made_ = true;
    if (told_ == Told::Connected) {
        return {};
    }
    told_ = Told::Connected;
    const bool again = everConnected_;
    everConnected_ = true;
    return "connected to " + where_ + (again ? " again" : "");
}

std::string LinkStatus::Ended(const std::string& reason) {
    made_ = false;
    const Told before = told_;
    told_ = Told::Waiting;
    if (before == Told::Connected) {
        return "lost the connection to " + where_ + " (" + reason +
               "); waiting for it to come back";
    }
    if (before == Told::Nothing) {
        return "cannot keep a connection to " + where_ + " (" + reason + "); waiting for it";
    }
    return {};  // still the same outage
}

}  // namespace corvane::lirc

#include "event_router.h"

#include <algorithm>
#include <cstdlib>

#include "button_codes.h"

namespace corvane::evdev {

namespace {

std::string Text(const char* kind, int button) {
    return std::string(kind) + "|" + std::to_string(button);
}

input_event Event(int type, int code, int value) {
    input_event event{};
    event.type = static_cast<__u16>(type);
    event.code = static_cast<__u16>(code);
    event.value = value;
    return event;
}

}  // namespace

void EventRouter::SetFiltered(int button, bool filtered) {
    if (!Listed(button)) {
        return;
    }
    if (filtered) {
        filtered_.insert(button);
    } else {
        filtered_.erase(button);
    }
}

EventRouter::Side EventRouter::SideOfPress(int code, bool grabbed) const {
    if (!grabbed) {
        return Side::System;
    }
    return Withheld(code) ? Side::Corvane : Side::Clone;
}

bool EventRouter::KeysDownUnderGrab() const {
    return std::any_of(down_.begin(), down_.end(),
                       [](const auto& key) { return key.second != Side::System; });
}

void EventRouter::Route(const input_event& event, bool grabbed, RoutedEvents& out) {
    if (event.type == EV_KEY) {
        RouteKey(event, grabbed, out);
        return;
    }
    if (const auto wheel = WheelButton(event)) {
        RouteWheel(event, *wheel, grabbed, out);
        return;
    }
    // A lost-events marker is the reader's business; the clone reports none of its own.
    const bool dropped = event.type == EV_SYN && event.code == SYN_DROPPED;
    if (grabbed && !dropped) {
        out.forClone.push_back(event);
    }
}

void EventRouter::RouteKey(const input_event& event, bool grabbed, RoutedEvents& out) {
    const int code = event.code;
    Side side = SideOfPress(code, grabbed);
    if (event.value == 1) {
        down_[code] = side;
    } else if (const auto pressed = down_.find(code); pressed != down_.end()) {
        side = pressed->second;
        if (event.value == 0) {
            down_.erase(pressed);
        }
    }
    if (side == Side::Clone && grabbed) {
        out.forClone.push_back(event);
    }
    if (Listed(code)) {
        const char* kind = event.value == 1 ? "set" : event.value == 0 ? "unset" : "repeat";
        out.texts.push_back(Text(kind, code));
    }
}

void EventRouter::RouteWheel(const input_event& event, int button, bool grabbed,
                             RoutedEvents& out) {
    if (grabbed && !Withheld(button)) {
        out.forClone.push_back(event);
    }
    if (!Listed(button) || !CountsWheelSteps(event)) {
        return;
    }
    for (int step = 0; step < std::abs(event.value); ++step) {
        out.texts.push_back(Text("set", button));
        out.texts.push_back(Text("unset", button));
    }
}

std::vector<input_event> EventRouter::ReleaseCloneKeys() {
    std::vector<input_event> releases;
    for (auto key = down_.begin(); key != down_.end();) {
        if (key->second == Side::Clone) {
            releases.push_back(Event(EV_KEY, key->first, 0));
            key = down_.erase(key);
        } else {
            ++key;
        }
    }
    if (!releases.empty()) {
        releases.push_back(Event(EV_SYN, SYN_REPORT, 0));
    }
    return releases;
}

std::vector<std::string> EventRouter::ReleaseButtons() {
    std::vector<std::string> texts;
    for (const auto& [code, side] : down_) {
        if (Listed(code)) {
            texts.push_back(Text("unset", code));
        }
    }
    down_.clear();
    return texts;
}

}  // namespace corvane::evdev

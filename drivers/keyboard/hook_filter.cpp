#include "hook_filter.h"

#include "actions/win32/injected_key_marker.h"
#include "button_ids.h"

namespace corvane::keyboard {

bool IsCorvanesOwn(const HookCall& call) {
    return call.injected && call.extraInfo == win32::kCorvaneInjectedKeyMarker;
}

void HookFilter::SetFiltered(std::int32_t button, bool filtered) {
    if (!buttons_.contains(button)) {
        return;
    }
    const std::lock_guard lock(mutex_);
    if (filtered) {
        filtered_.insert(button);
    } else {
        filtered_.erase(button);
    }
    Rebuild();
}

void HookFilter::Rebuild() {
    withhold_.fill(false);
    for (const std::int32_t button : filtered_) {
        if (IsKeyButton(button)) {
            withhold_[static_cast<std::size_t>(button)] = true;
        } else if (const auto key = VirtualKeyOfConsumerUsage(
                       static_cast<std::uint16_t>(button - kConsumerButtonBase))) {
            withhold_[*key] = true;
        }
    }
}

bool HookFilter::Decide(const HookCall& call) {
    if (IsCorvanesOwn(call) || call.virtualKey >= kKeys) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    Side& side = down_[call.virtualKey];
    if (!call.down) {
        const bool withheld = side == Side::Withheld;
        side = Side::Up;
        return withheld;
    }
    if (side == Side::Up) {
        side = withhold_[call.virtualKey] ? Side::Withheld : Side::Passed;
    }
    return side == Side::Withheld;
}

}  // namespace corvane::keyboard

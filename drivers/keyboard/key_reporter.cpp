#include "key_reporter.h"

#include <algorithm>

#include "actions/win32/injected_key_marker.h"
#include "button_ids.h"
#include "hook_filter.h"

namespace corvane::keyboard {

namespace {

constexpr std::uint32_t kShift = 0x10;
constexpr std::uint32_t kControl = 0x11;
constexpr std::uint32_t kMenu = 0x12;
constexpr std::uint32_t kLeftShift = 0xA0;
constexpr std::uint32_t kRightShift = 0xA1;
constexpr std::uint32_t kLeftControl = 0xA2;
constexpr std::uint32_t kRightControl = 0xA3;
constexpr std::uint32_t kLeftMenu = 0xA4;
constexpr std::uint32_t kRightMenu = 0xA5;
constexpr std::uint32_t kRightShiftMakeCode = 0x36;
// Raw Input's virtual key for the parts of a key that have none of their own (the
// first half of Pause, fake shifts).
constexpr std::uint32_t kNoKey = 0xFF;

}  // namespace

std::uint32_t SidedVirtualKey(std::uint32_t virtualKey, std::uint32_t makeCode, bool e0) {
    switch (virtualKey) {
        case kShift:
            return makeCode == kRightShiftMakeCode ? kRightShift : kLeftShift;
        case kControl:
            return e0 ? kRightControl : kLeftControl;
        case kMenu:
            return e0 ? kRightMenu : kLeftMenu;
        default:
            return virtualKey;
    }
}

bool KeyReporter::Arrive(const DeviceArrival& device) {
    if (Matches(choice_, device)) {
        chosen_.insert(device.device);
        return true;
    }
    chosen_.erase(device.device);
    return false;
}

void KeyReporter::Remove(const DeviceRemoval& device, Texts& out) {
    chosen_.erase(device.device);
    consumerHeld_.erase(device.device);
    std::vector<std::int32_t> released;
    for (const auto& [button, source] : held_) {
        if (source == device.device) {
            released.push_back(button);
        }
    }
    for (const std::int32_t button : released) {
        Report(button, false, device.device, out);
    }
}

void KeyReporter::Hook(const HookCall& call, bool withheld, Texts& out) {
    if (IsCorvanesOwn(call)) {
        return;
    }
    Prune(pendingRaw_, call.time);
    Prune(pendingHooks_, call.time);
    if (TakePartner(pendingRaw_, call.virtualKey, call.down)) {
        return;  // its Raw Input came first and decided
    }
    const bool reports = withheld && buttons_.contains(KeyButton(call.virtualKey));
    Add(pendingHooks_, {call.virtualKey, call.down, call.time, reports});
    if (reports) {
        Report(KeyButton(call.virtualKey), call.down, kHookSource, out);
    }
}

void KeyReporter::Raw(const RawKey& key, Texts& out) {
    if (key.extraInfo == win32::kCorvaneInjectedKeyMarker || key.virtualKey == kNoKey ||
        key.virtualKey == 0) {
        return;
    }
    Prune(pendingRaw_, key.time);
    Prune(pendingHooks_, key.time);
    if (const auto hook = TakePartner(pendingHooks_, key.virtualKey, key.down)) {
        if (hook->reported) {
            return;
        }
    } else {
        Add(pendingRaw_, {key.virtualKey, key.down, key.time, false});
    }
    if (Chosen(key.device) && buttons_.contains(KeyButton(key.virtualKey))) {
        Report(KeyButton(key.virtualKey), key.down, key.device, out);
    }
}

void KeyReporter::Consumer(const ConsumerReport& report, Texts& out) {
    if (!Chosen(report.device)) {
        return;
    }
    std::set<std::uint16_t> active(report.usages.begin(), report.usages.end());
    active.erase(0);  // an empty slot of the report
    std::set<std::uint16_t>& previous = consumerHeld_[report.device];
    for (const std::uint16_t usage : previous) {
        if (!active.contains(usage) && buttons_.contains(ConsumerButton(usage))) {
            Report(ConsumerButton(usage), false, report.device, out);
        }
    }
    for (const std::uint16_t usage : active) {
        if (buttons_.contains(ConsumerButton(usage))) {
            Report(ConsumerButton(usage), true, report.device, out);
        }
    }
    previous = std::move(active);
}

void KeyReporter::Report(std::int32_t button, bool down, DeviceHandle source, Texts& out) {
    const std::string id = std::to_string(button);
    const auto held = held_.find(button);
    if (down) {
        if (held != held_.end()) {
            out.push_back("repeat|" + id);
        } else {
            held_.emplace(button, source);
            out.push_back("set|" + id);
        }
    } else if (held != held_.end()) {
        held_.erase(held);
        out.push_back("unset|" + id);
    }
}

std::optional<KeyReporter::Pending> KeyReporter::TakePartner(std::deque<Pending>& pending,
                                                             std::uint32_t virtualKey, bool down) {
    const auto partner = std::find_if(pending.begin(), pending.end(), [&](const Pending& entry) {
        return entry.virtualKey == virtualKey && entry.down == down;
    });
    if (partner == pending.end()) {
        return std::nullopt;
    }
    const Pending taken = *partner;
    pending.erase(partner);
    return taken;
}

void KeyReporter::Add(std::deque<Pending>& pending, const Pending& entry) {
    if (pending.size() == kPendingLimit) {
        pending.pop_front();
    }
    pending.push_back(entry);
}

// Drops the entries older than the pairing window. Time stamps are milliseconds that
// wrap after 49 days, and the two threads may deliver slightly out of order, so the
// age is taken as a signed difference.
void KeyReporter::Prune(std::deque<Pending>& pending, std::uint32_t now) {
    std::erase_if(pending, [now](const Pending& entry) {
        const auto age = static_cast<std::int32_t>(now - entry.time);
        return age > static_cast<std::int32_t>(kPairingWindowMs);
    });
}

}  // namespace corvane::keyboard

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
    Texts texts;
    for (const std::int32_t button : released) {
        Report(button, false, device.device, texts);
    }
    Append(std::move(texts), out);
}

void KeyReporter::Hook(const HookCall& call, bool withheld, Texts& out) {
    if (IsCorvanesOwn(call)) {
        return;
    }
    Prune(pendingRaw_, call.time);
    Prune(pendingHooks_, call.time);
    if (!TakePartner(pendingRaw_, call.virtualKey, call.down)) {
        // Its Raw Input has not come (when it came first, it decided).
        const bool reports = withheld && buttons_.contains(KeyButton(call.virtualKey));
        const std::uint64_t slot = OpenSlot();
        Add(pendingHooks_, {call.virtualKey, call.down, call.time, reports, slot});
        if (reports) {
            Texts texts;
            Report(KeyButton(call.virtualKey), call.down, kHookSource, texts);
            Decide(slot, std::move(texts));
        }
    }
    Flush(out);
}

void KeyReporter::Raw(const RawKey& key, Texts& out) {
    if (key.extraInfo == win32::kCorvaneInjectedKeyMarker || key.virtualKey == kNoKey ||
        key.virtualKey == 0) {
        return;
    }
    Prune(pendingRaw_, key.time);
    Prune(pendingHooks_, key.time);
    const auto hook = TakePartner(pendingHooks_, key.virtualKey, key.down);
    if (!hook) {
        Add(pendingRaw_, {key.virtualKey, key.down, key.time, false, 0});
    }
    Texts texts;
    if ((!hook || !hook->reported) && Chosen(key.device) &&
        buttons_.contains(KeyButton(key.virtualKey))) {
        Report(KeyButton(key.virtualKey), key.down, key.device, texts);
    }
    if (hook && !hook->reported) {
        Decide(hook->slot, std::move(texts));
        Flush(out);
    } else {
        Append(std::move(texts), out);
    }
}

void KeyReporter::Consumer(const ConsumerReport& report, Texts& out) {
    if (!Chosen(report.device)) {
        return;
    }
    std::set<std::uint16_t> active(report.usages.begin(), report.usages.end());
    active.erase(0);  // an empty slot of the report
    std::set<std::uint16_t>& previous = consumerHeld_[report.device];
    Texts texts;
    for (const std::uint16_t usage : previous) {
        if (!active.contains(usage) && buttons_.contains(ConsumerButton(usage))) {
            Report(ConsumerButton(usage), false, report.device, texts);
        }
    }
    for (const std::uint16_t usage : active) {
        if (buttons_.contains(ConsumerButton(usage))) {
            Report(ConsumerButton(usage), true, report.device, texts);
        }
    }
    previous = std::move(active);
    Append(std::move(texts), out);
}

void KeyReporter::Report(std::int32_t button, bool down, DeviceHandle source, Texts& texts) {
    const std::string id = std::to_string(button);
    const auto held = held_.find(button);
    if (down) {
        if (held != held_.end()) {
            texts.push_back("repeat|" + id);
        } else {
            held_.emplace(button, source);
            texts.push_back("set|" + id);
        }
    } else if (held != held_.end()) {
        held_.erase(held);
        texts.push_back("unset|" + id);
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
        if (&pending == &pendingHooks_ && !pending.front().reported) {
            Decide(pending.front().slot, {});
        }
        pending.pop_front();
    }
    pending.push_back(entry);
}

// Time stamps are milliseconds that wrap after 49 days, and the two threads may
// deliver slightly out of order, so the age is taken as a signed difference.
void KeyReporter::Prune(std::deque<Pending>& pending, std::uint32_t now) {
    const bool hooks = &pending == &pendingHooks_;
    std::erase_if(pending, [&](const Pending& entry) {
        const auto age = static_cast<std::int32_t>(now - entry.time);
        const bool stale = age > static_cast<std::int32_t>(kPairingWindowMs);
        if (stale && hooks && !entry.reported) {
            Decide(entry.slot, {});  // its Raw Input is not coming
        }
        return stale;
    });
}

std::uint64_t KeyReporter::OpenSlot() {
    slots_.push_back({nextSlot_, false, {}});
    return nextSlot_++;
}

void KeyReporter::Decide(std::uint64_t slot, Texts texts) {
    if (slots_.empty() || slot < slots_.front().id) {
        return;
    }
    Slot& decided = slots_[static_cast<std::size_t>(slot - slots_.front().id)];
    decided.decided = true;
    decided.texts = std::move(texts);
}

void KeyReporter::Append(Texts texts, Texts& out) {
    if (slots_.empty()) {
        out.insert(out.end(), texts.begin(), texts.end());
        return;
    }
    slots_.push_back({nextSlot_++, true, std::move(texts)});
    Flush(out);
}

void KeyReporter::Flush(Texts& out) {
    while (!slots_.empty() && slots_.front().decided) {
        out.insert(out.end(), slots_.front().texts.begin(), slots_.front().texts.end());
        slots_.pop_front();
    }
}

}  // namespace corvane::keyboard

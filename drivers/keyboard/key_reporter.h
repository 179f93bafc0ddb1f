#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "device_choice.h"
#include "input_records.h"

namespace corvane::keyboard {

// The virtual key of a Raw Input key, told apart as the hook tells it: Raw Input
// writes VK_SHIFT, VK_CONTROL and VK_MENU for both sides of the keyboard, the hook
// VK_LSHIFT, VK_RCONTROL and so on.
std::uint32_t SidedVirtualKey(std::uint32_t virtualKey, std::uint32_t makeCode, bool e0);

// Turns what the Windows layer sees into Corvane's button events ("set|175",
// "repeat|175", "unset|175"), on one thread.
//
// Which device: the devices that arrive are matched against the choice; the keys and
// consumer reports of those that match are the device's buttons, whichever of them
// they come from. A button held on a device that is unplugged is released.
//
// A key reaches the driver twice, through the hook and through Raw Input, in either
// order, and the one may come without the other: Raw Input never sees a key the hook
// withheld on Windows, and the hook misses keys while it is not installed or when
// Windows gave up on it. The two are paired by key and direction, first with first,
// within kPairingWindowMs of their time stamps (older ones lost their partner):
//   - Raw Input tells the device, so a key of a chosen device is reported when its
//     Raw Input arrives, unless its hook call came first and reported it already;
//   - a withheld hook call with no Raw Input before it is reported at once, as the
//     device's button when it is one, since its Raw Input may never come: so a
//     filtered key withheld from another keyboard is reported too when Windows tells
//     its device only after the hook (see the README);
//   - a hook call that went through reports nothing: its Raw Input does.
// Events are reported in the order of their hook calls: a report waits behind the
// hook calls before it whose Raw Input has not come yet (at most the pairing window,
// counted in the time stamps of later events).
// Corvane's own keys (its extra information in the hook call and in Raw Input) are
// never reported.
//
// A press of a button that is already down is reported as a repeat; a release of a
// button that is not down is not reported.
class KeyReporter {
  public:
    static constexpr std::uint32_t kPairingWindowMs = 1000;
    static constexpr std::size_t kPendingLimit = 64;

    using Texts = std::vector<std::string>;

    KeyReporter(DeviceChoice choice, std::set<std::int32_t> buttons)
        : choice_(std::move(choice)), buttons_(std::move(buttons)) {}

    // True when the device is one of the chosen ones.
    bool Arrive(const DeviceArrival& device);
    void Remove(const DeviceRemoval& device, Texts& out);

    // `withheld`: the hook's answer to the call.
    void Hook(const HookCall& call, bool withheld, Texts& out);
    void Raw(const RawKey& key, Texts& out);
    void Consumer(const ConsumerReport& report, Texts& out);

    bool Chosen(DeviceHandle device) const { return chosen_.contains(device); }
    bool AnyChosen() const { return !chosen_.empty(); }

  private:
    // Where a held button was pressed: a device, or the hook for the keys it
    // reported itself.
    static constexpr DeviceHandle kHookSource = ~DeviceHandle{0};

    struct Pending {
        std::uint32_t virtualKey;
        bool down;
        std::uint32_t time;
        bool reported;       // hook calls only: the hook call reported the key itself
        std::uint64_t slot;  // hook calls only: its place in the order of reports
    };
    // A place in the order of reports: a hook call's, filled when it is decided.
    struct Slot {
        std::uint64_t id;
        bool decided;
        Texts texts;
    };

    void Report(std::int32_t button, bool down, DeviceHandle source, Texts& texts);
    // Takes the oldest pending entry of the key and direction out of `pending`: the
    // two threads deliver in order, so a burst of one key pairs call by call.
    static std::optional<Pending> TakePartner(std::deque<Pending>& pending,
                                              std::uint32_t virtualKey, bool down);
    // Adds an entry, deciding the slot of the oldest when there are too many.
    void Add(std::deque<Pending>& pending, const Pending& entry);
    // Drops the entries older than the pairing window, deciding their slots.
    void Prune(std::deque<Pending>& pending, std::uint32_t now);

    std::uint64_t OpenSlot();
    void Decide(std::uint64_t slot, Texts texts);
    // Texts decided now, after those of the slots still open.
    void Append(Texts texts, Texts& out);
    // Hands on the texts of the decided slots at the front.
    void Flush(Texts& out);

    DeviceChoice choice_;
    std::set<std::int32_t> buttons_;
    std::set<DeviceHandle> chosen_;
    std::map<DeviceHandle, std::set<std::uint16_t>> consumerHeld_;  // usages of the last report
    std::map<std::int32_t, DeviceHandle> held_;                     // button -> where pressed
    std::deque<Pending> pendingHooks_;
    std::deque<Pending> pendingRaw_;
    std::deque<Slot> slots_;
    std::uint64_t nextSlot_ = 0;
};

}  // namespace corvane::keyboard

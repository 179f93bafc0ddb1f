#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <set>

#include "input_records.h"

namespace corvane::keyboard {

// Whether a key is Corvane's own: synthesised by Corvane (injected, with Corvane's
// extra information), so never withheld and never reported.
bool IsCorvanesOwn(const HookCall& call);

// The answer of the keyboard hook: the table of virtual keys to withhold, kept from
// the buttons that the profile marks filtered. A keyboard button withholds its own
// virtual key; a consumer button withholds the virtual key that Windows makes of its
// usage (VK_VOLUME_UP for Volume Increment).
//
// The hook runs before Windows tells which keyboard a key comes from, so a filtered
// key is withheld from other programs whatever keyboard it comes from. A key keeps
// its side from press to release: the repeats and the release of a withheld press
// are withheld too, and those of a press that went through go through, whatever the
// filters say in between, so no program sees a release without its press or keeps a
// key down.
//
// Decide runs on the hook's thread, SetFiltered on any other; both hold one lock for
// a table lookup, so the hook answers at once.
class HookFilter {
  public:
    explicit HookFilter(std::set<std::int32_t> buttons) : buttons_(std::move(buttons)) {}

    // Ids the device does not list are ignored.
    void SetFiltered(std::int32_t button, bool filtered);

    // True when the hook withholds the key from other programs.
    bool Decide(const HookCall& call);

  private:
    static constexpr std::size_t kKeys = 256;
    void Rebuild();

    const std::set<std::int32_t> buttons_;
    std::mutex mutex_;
    std::set<std::int32_t> filtered_;
    enum class Side : std::uint8_t { Up, Passed, Withheld };

    std::array<bool, kKeys> withhold_{};  // virtual key -> withheld when pressed
    std::array<Side, kKeys> down_{};      // virtual key -> where its press went
};

}  // namespace corvane::keyboard

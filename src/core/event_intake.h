#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/catalogue.h"
#include "engine/variable_lookup.h"

namespace corvane {

// One button event as a driver library reports it.
struct DriverEvent {
    EventType type;
    std::uint16_t button;  // the number as a 16-bit value: 65548 reports button 12
};

// Reads "set|<n>", "unset|<n>" or "repeat|<n>" (prefixes exact, fields after n
// ignored). Nothing for any other text, or when n is missing, not an integer or -1.
std::optional<DriverEvent> ParseEventText(std::string_view text);

// The flattened script of the button's event in the device's current profile. The
// output is cleared first; false when the device, its current profile or the button
// is not found. No lock is held while the conditions read variables.
bool GetEventActions(const Catalogue& catalogue, const VariableLookup& variables,
                     std::uint16_t deviceIndex, std::uint16_t button, TCVActionArray& output,
                     EventType type);

}  // namespace corvane

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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

// The lines one button event runs, where they stand in the catalogue's snapshot.
struct EventLines {
    ScriptInService script;          // keeps the lines alive and unchanged
    std::vector<std::size_t> lines;  // positions in *script.script, in running order

    const TCVAction& Line(std::size_t position) const { return (*script.script)[position]; }
};

// The lines that the button's event runs in the device's current profile, its
// conditions resolved against variables before any line runs; nothing when the
// device, its current profile or the button is not found. No lock is held while the
// conditions read variables, and a save that replaces the catalogue meanwhile leaves
// the lines as they were found.
std::optional<EventLines> FindEventLines(const Catalogue& catalogue,
                                         const VariableLookup& variables, std::uint16_t deviceIndex,
                                         std::uint16_t button, EventType type);

}  // namespace corvane

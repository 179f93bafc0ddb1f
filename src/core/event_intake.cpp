#include "core/event_intake.h"

#include <array>

#include "engine/flatten.h"
#include "engine/integer.h"
#include "engine/text.h"

namespace corvane {
namespace {

struct EventPrefix {
    std::string_view prefix;
    EventType type;
};

constexpr std::array<EventPrefix, 3> kEventPrefixes{{
    {"set|", EventType::Pressed},
    {"unset|", EventType::Unpressed},
    {"repeat|", EventType::Repeated},
}};

constexpr std::int32_t kNoButton = -1;

}  // namespace

std::optional<DriverEvent> ParseEventText(std::string_view text) {
    for (const EventPrefix& event : kEventPrefixes) {
        if (!StartsWith(text, event.prefix)) {
            continue;
        }
        const std::int32_t number = ParseInteger(FieldAt(text, 1), kNoButton);
        if (number == kNoButton) {
            return std::nullopt;
        }
        return DriverEvent{event.type, static_cast<std::uint16_t>(number)};
    }
    return std::nullopt;
}

std::optional<EventLines> FindEventLines(const Catalogue& catalogue,
                                         const VariableLookup& variables, std::uint16_t deviceIndex,
                                         std::uint16_t button, EventType type) {
    EventLines found;
    if (!catalogue.FindScript(deviceIndex, button, type, found.script)) {
        return std::nullopt;
    }
    found.lines = LinesToRun(*found.script.script, 0, variables);
    return found;
}

}  // namespace corvane

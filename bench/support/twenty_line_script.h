#pragma once

#include <string>

#include "engine/action.h"

namespace corvane::bench {

// A 20-line script, three levels deep, with an if / else-if / else chain at the top:
// the work of one busy button event.
inline TCVActionArray TwentyLineScript() {
    const auto line = [](std::uint8_t kind, std::uint8_t indentation, std::string caption,
                         std::string command) {
        return TCVAction{kind, std::move(caption), std::move(command), indentation,
                         "1616variables.bmp"};
    };
    return {
        line(1, 0, "If mode is tv", "condition-ifif|mode|tv|False"),
        line(0, 1, "Set last to tv", "variable-set|last|tv"),
        line(1, 1, "If channel is 2", "condition-ifif|channel|2|False"),
        line(0, 2, "Increment presses", "variable-increment|presses|1"),
        line(1, 2, "If muted is no", "condition-ifif|muted|no|False"),
        line(0, 3, "Press Ctrl+A", "keyboard|event|65|True|False|False|False|0"),
        line(1, 2, "Else", "condition-ifif|true|true|True"),
        line(0, 3, "Wheel up", "mouse|wheelup"),
        line(0, 1, "Set seen", "variable-set|seen|yes"),
        line(1, 0, "Else if mode is radio", "condition-ifif|mode|radio|True"),
        line(0, 1, "Set last to radio", "variable-set|last|radio"),
        line(1, 0, "Else", "condition-ifif|true|true|True"),
        line(0, 1, "Volume up", "volume|increase|Master|Master|2048"),
        line(0, 0, "Count events", "variable-increment|events|1"),
        line(1, 0, "If app is not player", "condition-ifnot|app|player|False"),
        line(0, 1, "Start player", "execute-program|/usr/bin/player|--fullscreen|/tmp"),
        line(0, 0, "Press F5", "keyboard|event|116|False|False|False|False|0"),
        line(0, 0, "Switch profile", "profile|change|Remote|Films"),
        line(0, 0, "Tell the plug-in", "plugin|osd.so|show|volume"),
        line(0, 0, "Set done", "variable-set|done|yes"),
    };
}

}  // namespace corvane::bench

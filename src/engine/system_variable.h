#pragma once

#include <array>
#include <string>
#include <string_view>

namespace corvane {

// One special variable as the action editor lists it.
struct TCVSystemVariable {
    std::string Name;  // with the leading and trailing "!"
    std::string Description;
    std::string Source;  // "Internal", or the library file name of the plug-in

    friend bool operator==(const TCVSystemVariable&, const TCVSystemVariable&) = default;
};

// The special variables built into the program, computed from the foreground window.
inline constexpr std::string_view kFocusedProcessVariable = "!focused_process!";
inline constexpr std::string_view kFocusedWindowTitleVariable = "!focused_window_title!";
inline constexpr std::string_view kFocusedWindowClassNameVariable = "!focused_window_classname!";

// How the action editor lists them.
inline const std::array<TCVSystemVariable, 3>& BuiltInSpecialVariables() {
    static const std::array<TCVSystemVariable, 3> table{{
        {std::string(kFocusedProcessVariable), "Give the name of the focused process", "Internal"},
        {std::string(kFocusedWindowTitleVariable),
         "Give the name of the title of the focused window", "Internal"},
        {std::string(kFocusedWindowClassNameVariable),
         "Give the name of the class of the focused window", "Internal"},
    }};
    return table;
}

}  // namespace corvane

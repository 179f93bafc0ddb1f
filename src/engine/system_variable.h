#pragma once

#include <array>
#include <string>

namespace corvane {

// One special variable as the action editor lists it.
struct TCVSystemVariable {
    std::string Name;  // with the leading and trailing "!"
    std::string Description;
    std::string Source;  // "Internal", or the library file name of the plug-in

    friend bool operator==(const TCVSystemVariable&, const TCVSystemVariable&) = default;
};

// The special variables built into the program, computed from the foreground window.
inline const std::array<TCVSystemVariable, 3>& BuiltInSpecialVariables() {
    static const std::array<TCVSystemVariable, 3> table{{
        {"!focused_process!", "Give the name of the focused process", "Internal"},
        {"!focused_window_title!", "Give the name of the title of the focused window", "Internal"},
        {"!focused_window_classname!", "Give the name of the class of the focused window",
         "Internal"},
    }};
    return table;
}

}  // namespace corvane

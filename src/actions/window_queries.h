#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// A top-level window of the desktop; 0 is no window.
using WindowHandle = std::uint64_t;

// Questions about the window the user works in, asked afresh on every call. A backend
// without a desktop answers 0 and empty texts.
class WindowQueries {
  public:
    virtual ~WindowQueries() = default;

    // The foreground window, or 0 when there is none.
    virtual WindowHandle CurrentWindow() = 0;
    // Full path of the executable of the process that owns the window; empty when
    // the window or its process cannot be found.
    virtual std::string WindowProcessFileName(WindowHandle window) = 0;
    virtual std::string WindowTitle(WindowHandle window) = 0;
    virtual std::string WindowClassName(WindowHandle window) = 0;
};

}  // namespace corvane

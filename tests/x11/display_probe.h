#pragma once

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace corvane::testing {

// The tests' own view of the display, independent of the backend under test: reads
// what the window manager did to a window and moves the pointer. X errors (a window
// that is gone) are ignored.
class DisplayProbe {
  public:
    DisplayProbe();
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    // Names of the atoms in the window's ATOM-list property (e.g. _NET_WM_STATE).
    std::vector<std::string> AtomNames(unsigned long window, const char* property);
    // The state in the window's WM_STATE (1 normal, 3 iconic), if it has one.
    std::optional<long> WmState(unsigned long window);
    bool WindowExists(unsigned long window);
    // Puts the pointer in the middle of the window.
    void MovePointerInto(unsigned long window);
    // Sets or deletes a 32-bit property of the root window.
    void SetRootProperty(const char* name, const char* type, const std::vector<long>& values);
    void DeleteRootProperty(const char* name);
    unsigned long InternAtom(const char* name);
    // True when some key of the server's current keymap carries the keysym.
    bool KeymapHas(const char* keysymName);

  private:
    ::_XDisplay* display_;
};

}  // namespace corvane::testing

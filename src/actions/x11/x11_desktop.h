#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "actions/process/process_table.h"
#include "actions/system_actions.h"
#include "actions/window_queries.h"
#include "actions/x11/atoms.h"
#include "actions/x11/keymap.h"

namespace corvane {

class Log;

namespace x11 {
class DisplayConnection;
}

// The system actions and window queries of an X11 desktop, through this object's
// own connection to the display: the foreground window and the focused window,
// window commands through the window manager, and keys, buttons and the clipboard
// shortcuts typed through the XTEST extension. Programs and documents are started
// without the display (LaunchProgram), so they work even when it is missing. Each of
// its parts (programs, windows, input) may also serve on its own, beside another
// platform's part: window commands here with keys typed through uinput, say.
//
// Without a display, or on a display without XTEST, or once the display has gone
// away, every window, keyboard and mouse action does nothing and every query
// answers 0 or an empty text; nothing ends the program.
//
// Every member may be called from any thread: the calls that use the display are
// serialised by one mutex (rather than XInitThreads, which would have to run before
// any other Xlib call in the process).
class X11Desktop final : public SystemActions, public WindowQueries {
  public:
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // True while connected to a display with XTEST.
    bool Available() const;

    // The window with the keyboard focus, which on X11 stands for the focused
    // control; 0 when the focus is nowhere or follows the pointer.
    WindowHandle FocusedControl();

    WindowHandle CurrentWindow() override;
    // Full path of the executable of the process named by the window's _NET_WM_PID;
    // the kernel's short name for the process when its executable cannot be read.
    std::string WindowProcessFileName(WindowHandle window) override;
    std::string WindowTitle(WindowHandle window) override;
    std::string WindowClassName(WindowHandle window) override;

    void ExecuteProgram(std::string_view file, std::string_view parameters,
                        std::string_view directory) override;
    void ExecuteCommand(std::string_view command) override;
    void MinimizeCurrentWindow() override;
    void MaximizeCurrentWindow() override;
    // Closes through the window manager, else through WM_DELETE_WINDOW.
    void CloseCurrentWindow() override;
    // Copy, cut and paste become Ctrl+C, Ctrl+X and Ctrl+V typed into the focused
    // window; any other message sends nothing.
    void SendToFocused(std::uint32_t messageId) override;
    void SendKeyboardEvent(std::uint8_t key, bool alt, bool ctrl, bool shift, bool win,
                           std::int32_t choice) override;
    void SendMouseEvent(std::string_view command) override;

  private:
    friend std::unique_ptr<X11Desktop> OpenX11Desktop(const char* displayName);
    friend std::unique_ptr<X11Desktop> OpenX11Desktop(Log& launchLog, const char* displayName);
    X11Desktop(std::unique_ptr<x11::DisplayConnection> connection, Log* launchLog);

    std::mutex mutex_;
    std::unique_ptr<x11::DisplayConnection> connection_;
    x11::Atoms atoms_{};
    x11::Keymap keymap_;
    ProcessTable processes_;
    Log* launchLog_;  // where failed launches are told; null: nowhere
};

// Connects to the named X display (null: $DISPLAY). Always gives a desktop; it is
// inert (see above) when the display cannot be opened or lacks XTEST.
std::unique_ptr<X11Desktop> OpenX11Desktop(const char* displayName = nullptr);
// The same, telling launchLog about every program or document that cannot be opened.
std::unique_ptr<X11Desktop> OpenX11Desktop(Log& launchLog, const char* displayName = nullptr);

}  // namespace corvane

#include "actions/x11/x11_desktop.h"

#include <optional>

#include "actions/key_sequence.h"
#include "actions/process/program_launcher.h"
#include "actions/sendable_messages.h"
#include "actions/x11/display_call.h"
#include "actions/x11/display_connection.h"
#include "actions/x11/foreground_window.h"
#include "actions/x11/input_sender.h"
#include "actions/x11/mouse_buttons.h"
#include "actions/x11/window_commands.h"
#include "actions/x11/window_info.h"

namespace corvane {
namespace {

// The key typed with Ctrl for each clipboard message.
std::optional<std::uint8_t> ShortcutKeyFor(std::uint32_t messageId) {
    switch (messageId) {
        case kMessageCopy:
            return std::uint8_t{'C'};
        case kMessageCut:
            return std::uint8_t{'X'};
        case kMessagePaste:
            return std::uint8_t{'V'};
        default:
            return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<X11Desktop> OpenX11Desktop(const char* displayName) {
    return std::unique_ptr<X11Desktop>(
        new X11Desktop(x11::DisplayConnection::Open(displayName), nullptr));
}

std::unique_ptr<X11Desktop> OpenX11Desktop(Log& launchLog, const char* displayName) {
    return std::unique_ptr<X11Desktop>(
        new X11Desktop(x11::DisplayConnection::Open(displayName), &launchLog));
}

X11Desktop::X11Desktop(std::unique_ptr<x11::DisplayConnection> connection, Log* launchLog)
    : connection_(std::move(connection)), launchLog_(launchLog) {
    x11::DisplayCall call(mutex_, connection_.get());
    if (x11::XDisplay* display = call.display()) {
        atoms_ = x11::Atoms::Intern(display);
    }
}

X11Desktop::~X11Desktop() {
    x11::DisplayCall call(mutex_, connection_.get());
    if (x11::XDisplay* display = call.display()) {
        keymap_.ReturnLoans(display);
    }
}

bool X11Desktop::Available() const {
    return connection_ != nullptr && !connection_->lost();
}

WindowHandle X11Desktop::FocusedControl() {
    x11::DisplayCall call(mutex_, connection_.get());
    x11::XDisplay* display = call.display();
    return display != nullptr ? x11::FindFocusWindow(display) : 0;
}

WindowHandle X11Desktop::CurrentWindow() {
    x11::DisplayCall call(mutex_, connection_.get());
    x11::XDisplay* display = call.display();
    return display != nullptr ? x11::FindForegroundWindow(display, atoms_, call.root()) : 0;
}

std::string X11Desktop::WindowProcessFileName(WindowHandle window) {
    std::optional<std::uint32_t> processId;
    {
        x11::DisplayCall call(mutex_, connection_.get());
        x11::XDisplay* display = call.display();
        if (display == nullptr || window == 0) {
            return {};
        }
        processId = x11::WindowProcessId(display, atoms_, window);
    }
    return processId ? processes_.ProcessName(*processId, true) : std::string{};
}

std::string X11Desktop::WindowTitle(WindowHandle window) {
    x11::DisplayCall call(mutex_, connection_.get());
    x11::XDisplay* display = call.display();
    return display != nullptr && window != 0 ? x11::WindowTitle(display, atoms_, window)
                                             : std::string{};
}

std::string X11Desktop::WindowClassName(WindowHandle window) {
    x11::DisplayCall call(mutex_, connection_.get());
    x11::XDisplay* display = call.display();
    return display != nullptr && window != 0 ? x11::WindowClassName(display, atoms_, window)
                                             : std::string{};
}

void X11Desktop::ExecuteProgram(std::string_view file, std::string_view parameters,
                                std::string_view directory) {
    if (launchLog_ != nullptr) {
        LaunchProgram(file, parameters, directory, *launchLog_);
        return;
    }
    std::string unreported;
    LaunchProgram(file, parameters, directory, unreported);
}

void X11Desktop::ExecuteCommand(std::string_view command) {
    ExecuteProgram(command, {}, {});
}

void X11Desktop::MinimizeCurrentWindow() {
    x11::DisplayCall call(mutex_, connection_.get());
    x11::XDisplay* display = call.display();
    if (display == nullptr) {
        return;
    }
    if (const x11::XWindow window = x11::FindForegroundWindow(display, atoms_, call.root())) {
        x11::MinimizeWindow(display, window);
    }
}

void X11Desktop::MaximizeCurrentWindow() {
    x11::DisplayCall call(mutex_, connection_.get());
    x11::XDisplay* display = call.display();
    if (display == nullptr) {
        return;
    }
    if (const x11::XWindow window = x11::FindForegroundWindow(display, atoms_, call.root())) {
        x11::MaximizeWindow(display, atoms_, call.root(), window);
    }
}

void X11Desktop::CloseCurrentWindow() {
    x11::DisplayCall call(mutex_, connection_.get());
    x11::XDisplay* display = call.display();
    if (display == nullptr) {
        return;
    }
    if (const x11::XWindow window = x11::FindForegroundWindow(display, atoms_, call.root())) {
        x11::CloseWindow(display, atoms_, call.root(), window);
    }
}

void X11Desktop::SendToFocused(std::uint32_t messageId) {
    const std::optional<std::uint8_t> key = ShortcutKeyFor(messageId);
    if (!key) {
        return;
    }
    const std::vector<KeyStroke> strokes =
        KeyboardEventSequence(*key, false, true, false, false,
                              static_cast<std::int32_t>(KeyboardChoice::PressAndRelease));
    x11::DisplayCall call(mutex_, connection_.get());
    x11::XDisplay* display = call.display();
    if (display == nullptr || x11::FindFocusWindow(display) == 0) {
        return;
    }
    if (call.keyboardMappingChanged()) {
        keymap_.Invalidate();
    }
    x11::SendKeyStrokes(display, keymap_, strokes);
    call.EndWithoutWaiting();
}

void X11Desktop::SendKeyboardEvent(std::uint8_t key, bool alt, bool ctrl, bool shift, bool win,
                                   std::int32_t choice) {
    const std::vector<KeyStroke> strokes =
        KeyboardEventSequence(key, alt, ctrl, shift, win, choice);
    if (strokes.empty()) {
        return;
    }
    x11::DisplayCall call(mutex_, connection_.get());
    x11::XDisplay* display = call.display();
    if (display == nullptr) {
        return;
    }
    if (call.keyboardMappingChanged()) {
        keymap_.Invalidate();
    }
    x11::SendKeyStrokes(display, keymap_, strokes);
    call.EndWithoutWaiting();
}

void X11Desktop::SendMouseEvent(std::string_view command) {
    const std::optional<x11::ButtonEvent> event = x11::ButtonEventFor(command);
    if (!event) {
        return;
    }
    x11::DisplayCall call(mutex_, connection_.get());
    if (x11::XDisplay* display = call.display()) {
        x11::SendButtonEvent(display, *event);
        call.EndWithoutWaiting();
    }
}

}  // namespace corvane

#include "app/windows/hidden_window.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/windows/system_message.h"

namespace corvane {
namespace {

// Posted by RequestPush; arms the push timer on the window's thread, since SetTimer
// delivers its ticks to the thread that calls it.
constexpr UINT kPushRequest = WM_APP + 1;
constexpr UINT_PTR kPushTimerId = 1;

std::runtime_error LastError(const char* what) {
    return std::runtime_error(std::string(what) + ": " + SystemErrorText(GetLastError()));
}

}  // namespace

HiddenWindow::HiddenWindow(HINSTANCE instance, Log& log) : instance_(instance), log_(log) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &HiddenWindow::Procedure;
    windowClass.hInstance = instance_;
    windowClass.lpszClassName = kClassName;
    if (RegisterClassExA(&windowClass) == 0) {
        throw LastError("the core window class cannot be registered");
    }
    // Never shown: WS_OVERLAPPED without WS_VISIBLE, at no size. The window stores
    // this object in its user data while it is created (WM_NCCREATE).
    const HWND window = CreateWindowExA(0, kClassName, kTitle, WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                        nullptr, instance_, this);
    if (window == nullptr) {
        const std::runtime_error error = LastError("the core window cannot be made");
        UnregisterClassA(kClassName, instance_);
        throw error;
    }
}

HiddenWindow::~HiddenWindow() {
    if (const HWND window = window_.exchange(nullptr)) {
        // Destroyed without a WM_CLOSE (the program failed before its loop ended): the
        // window is detached first, so that no handler runs and no WM_QUIT is posted
        // for a loop that no longer runs.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    UnregisterClassA(kClassName, instance_);
}

void HiddenWindow::RequestPush() const {
    const HWND window = window_.load();
    if (window == nullptr || PostMessageA(window, kPushRequest, 0, 0) != FALSE) {
        return;
    }
    // A window destroyed meanwhile is the shutdown; anything else (a full message
    // queue) leaves the flags of this change unpushed.
    const DWORD error = GetLastError();
    if (error != ERROR_INVALID_WINDOW_HANDLE) {
        log_.Write("the filter push cannot be asked for: " + SystemErrorText(error));
    }
}

bool HiddenWindow::Requested() {
    const HWND window = window_.load();
    MSG message{};
    return window != nullptr && PeekMessageA(&message, window, WM_CLOSE, WM_CLOSE,
                                             PM_NOREMOVE | PM_QS_POSTMESSAGE) != FALSE;
}

LRESULT CALLBACK HiddenWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* created = static_cast<HiddenWindow*>(creation->lpCreateParams);
        created->window_.store(window);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<HiddenWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        self->window_.store(nullptr);
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->Receive(message, wParam, lParam);
}

LRESULT HiddenWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = window_.load();
    switch (message) {
        case kPushRequest:
            // Arming it again before it fires only restarts it: still one push.
            SetTimer(window, kPushTimerId, USER_TIMER_MINIMUM, nullptr);
            return 0;
        case WM_TIMER:
            if (wParam != kPushTimerId) {
                break;
            }
            // Killed first, so it fires once for each arming.
            KillTimer(window, kPushTimerId);
            Run(handlers_.push, "the filter push");
            return 0;
        case WM_CLOSE:
            KillTimer(window, kPushTimerId);
            Run(handlers_.shutdown, "the shutdown");
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // The process may be ended as soon as this returns.
            if (wParam != FALSE) {
                KillTimer(window, kPushTimerId);
                Run(handlers_.shutdown, "the shutdown");
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A failure must not unwind through the system's window code.
void HiddenWindow::Run(const std::function<void()>& handler, const char* what) noexcept {
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (const std::exception& error) {
        try {
            log_.Write(std::string(what) + " failed: " + error.what());
        } catch (...) {
            // Nowhere left to report to.
        }
    } catch (...) {
        try {
            log_.Write(std::string(what) + " failed");
        } catch (...) {
            // Nowhere left to report to.
        }
    }
}

}  // namespace corvane

#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "core/quit_request.h"
#include "platform/log.h"

namespace corvane {

// The program's hidden core window. It is never shown, but as a top-level window (not
// a message-only one) it receives the end of the session, WM_QUERYENDSESSION and
// WM_ENDSESSION, besides WM_CLOSE; it brings the filter push onto the main thread; and
// it is the owner window of what the program opens for the user. Made, used and
// destroyed on the main thread, whose message loop serves it; only RequestPush may be
// called from any thread.
//
// WM_CLOSE runs the shutdown and destroys the window, which ends the message loop.
// WM_QUERYENDSESSION is answered TRUE; WM_ENDSESSION for an ending session runs the
// shutdown before it returns, as the process may be ended right afterwards.
class HiddenWindow final : public QuitRequest {
  public:
    // The window class, by which other programs (and the tests) find the window.
    static constexpr const char* kClassName = "CorvaneCoreWindow";
    static constexpr const char* kTitle = "CRVN-Core";

    struct Handlers {
        std::function<void()> push;      // the filter push
        std::function<void()> shutdown;  // the orderly shutdown; called again, does nothing
    };

    // Registers the window class and makes the window. Throws std::runtime_error,
    // with the system's reason, when either fails. Problems inside the handlers go to log.
    HiddenWindow(HINSTANCE instance, Log& log);
    ~HiddenWindow() override;

    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    // What the window's messages run. Set before the message loop runs.
    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    // The window, or null once it is destroyed.
    HWND Handle() const { return window_.load(); }

    // Asks for one filter push shortly afterwards, on the window's thread: the message
    // posted here arms a short timer there, whose first tick kills it and runs the
    // push. Requests made before the tick give one push. Any thread.
    void RequestPush() const;

    // Whether a WM_CLOSE waits in the window's queue, which the work that keeps the
    // thread from serving it (a filter push) can stop for. Looks only at posted
    // messages, so no message is handled meanwhile. On the window's thread.
    bool Requested() override;

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
    void Run(const std::function<void()>& handler, const char* what) noexcept;

    HINSTANCE instance_;
    Log& log_;
    Handlers handlers_;
    std::atomic<HWND> window_{nullptr};  // read by RequestPush on any thread
};

}  // namespace corvane

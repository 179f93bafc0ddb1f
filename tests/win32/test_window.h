#pragma once

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvane::win32::testing {

// A message that reached a test window.
struct ReceivedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// A top-level window of this thread with one child control that fills it; the
// procedure of both records the clipboard, close, key and mouse messages that reach
// them. Key and close messages are only recorded: the window neither enters menu
// mode on Alt nor ends anything on WM_DESTROY.
class TestWindow {
  public:
    // title is UTF-8.
    explicit TestWindow(const std::string& title);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND window() const { return window_; }
    HWND control() const { return control_; }

    // Shows the window, brings it to the foreground and gives the control the focus;
    // false when the desktop does not let it come to the foreground.
    bool BringToForeground();

    std::vector<ReceivedMessage> Received() const;
    // The messages received with a number in [first, last].
    std::vector<ReceivedMessage> Received(UINT first, UINT last) const;
    void Forget();

    static constexpr const char* kClassName = "CorvaneTestWindow";
    static constexpr const char* kControlClassName = "CorvaneTestControl";

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Record(UINT message, WPARAM wParam, LPARAM lParam);

    mutable std::mutex mutex_;
    std::vector<ReceivedMessage> received_;
    HWND window_ = nullptr;
    HWND control_ = nullptr;
};

// Handles this thread's messages until done() holds or about ten seconds have gone;
// false when they have gone.
bool PumpMessagesUntil(const std::function<bool()>& done);

// A thread that runs actions as a script runs on a driver's thread, one at a time,
// for as long as it lives (as a driver's thread does, rather than one thread per
// action).
class ScriptThread {
  public:
    ScriptThread();
    ~ScriptThread();
    ScriptThread(const ScriptThread&) = delete;
    ScriptThread& operator=(const ScriptThread&) = delete;

    // Runs action on the script thread while this thread handles the messages that
    // the action sends to its windows; returns when the action has ended.
    void Run(const std::function<void()>& action);

  private:
    void Serve();

    std::mutex mutex_;
    std::condition_variable wake_;
    const std::function<void()>* action_ = nullptr;  // the action to run next, if any
    bool finished_ = false;                          // the last action has ended
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace corvane::win32::testing

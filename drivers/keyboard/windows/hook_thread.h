#pragma once

#include <windows.h>

#include <functional>
#include <future>
#include <string>
#include <thread>

#include "hook_filter.h"

namespace corvane::keyboard::windows {

// The low-level keyboard hook (WH_KEYBOARD_LL) on a thread of its own with its own
// message loop, where Windows calls it. The hook asks the filter, hands the call on
// (forward, which must return at once: it posts to the Raw Input thread) and answers:
// a withheld key goes to no other program. Corvane's own keys are neither withheld
// nor handed on.
class HookThread {
  public:
    using Forward = std::function<void(const HookCall& call, bool withheld)>;

    HookThread(HookFilter& filter, Forward forward)
        : filter_(filter), forward_(std::move(forward)) {}
    ~HookThread() { Stop(); }

    HookThread(const HookThread&) = delete;
    HookThread& operator=(const HookThread&) = delete;

    // Returns once the hook is installed; false with the reason when it cannot be.
    bool Start(std::string& error);
    // Removes the hook and joins the thread.
    void Stop();

  private:
    void Run(std::string& error, std::promise<bool>& started);
    static LRESULT CALLBACK Procedure(int code, WPARAM wParam, LPARAM lParam);
    bool Answer(const KBDLLHOOKSTRUCT& key, WPARAM message);

    HookFilter& filter_;
    Forward forward_;
    std::thread thread_;
    DWORD threadId_ = 0;
};

}  // namespace corvane::keyboard::windows

#include "windows/hook_thread.h"

namespace corvane::keyboard::windows {

namespace {

// The hook of this thread. Windows calls a low-level hook on the thread that
// installed it and gives it no context of its own, so each hook thread keeps its
// HookThread here.
thread_local HookThread* threadHook = nullptr;

}  // namespace

bool HookThread::Start(std::string& error) {
    if (thread_.joinable()) {
        return true;
    }
    std::promise<bool> started;
    std::future<bool> installed = started.get_future();
    thread_ = std::thread([this, &error, &started] { Run(error, started); });
    if (!installed.get()) {
        thread_.join();
        return false;
    }
    return true;
}

void HookThread::Stop() {
    if (!thread_.joinable()) {
        return;
    }
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

void HookThread::Run(std::string& error, std::promise<bool>& started) {
    threadId_ = GetCurrentThreadId();
    MSG message;
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // makes the queue
    threadHook = this;
    HINSTANCE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&HookThread::Procedure), &module);
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, &HookThread::Procedure, module, 0);
    if (hook == nullptr) {
        error = "cannot install the keyboard hook (error " + std::to_string(GetLastError()) +
                "), so filtered buttons are not kept from other programs";
        threadHook = nullptr;
        started.set_value(false);
        return;
    }
    started.set_value(true);
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    UnhookWindowsHookEx(hook);
    threadHook = nullptr;
}

LRESULT CALLBACK HookThread::Procedure(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && threadHook != nullptr &&
        threadHook->Answer(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam), wParam)) {
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool HookThread::Answer(const KBDLLHOOKSTRUCT& key, WPARAM message) {
    HookCall call;
    call.virtualKey = key.vkCode;
    call.scanCode = key.scanCode;
    call.down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    call.injected = (key.flags & LLKHF_INJECTED) != 0;
    call.extraInfo = key.dwExtraInfo;
    call.time = key.time;
    if (IsCorvanesOwn(call)) {
        return false;
    }
    const bool withheld = filter_.Decide(call);
    forward_(call, withheld);
    return withheld;
}

}  // namespace corvane::keyboard::windows

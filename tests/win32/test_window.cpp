#include "win32/test_window.h"

#include <chrono>
#include <utility>

#include "platform/windows/code_page.h"

namespace corvane::win32::testing {
namespace {

bool IsRecorded(UINT message) {
    switch (message) {
        case WM_DESTROY:
        case WM_CLOSE:
        case WM_COPY:
        case WM_CUT:
        case WM_PASTE:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_XBUTTONDOWN:
        case WM_XBUTTONUP:
        case WM_MOUSEWHEEL:
            return true;
        default:
            return false;
    }
}

// Key messages are not passed on, so that Alt does not open the window menu.
bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP || message == WM_SYSCHAR || message == WM_CHAR;
}

void RegisterTestClass(const char* name, WNDPROC procedure) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // the arrow
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);  // fails harmlessly when registered before
}

}  // namespace

TestWindow::TestWindow(const std::string& title) {
    RegisterTestClass(kClassName, &Procedure);
    RegisterTestClass(kControlClassName, &Procedure);
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    window_ = CreateWindowExA(0, kClassName, Utf8ToAnsi(title).c_str(), WS_OVERLAPPEDWINDOW, 100,
                              100, 400, 300, nullptr, nullptr, instance, nullptr);
    RECT client{};
    GetClientRect(window_, &client);
    control_ = CreateWindowExA(0, kControlClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                               client.bottom, window_, nullptr, instance, nullptr);
    for (const HWND recorded : {window_, control_}) {
        SetWindowLongPtrA(recorded, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
}

TestWindow::~TestWindow() {
    for (const HWND recorded : {control_, window_}) {
        if (IsWindow(recorded) != FALSE) {
            SetWindowLongPtrA(recorded, GWLP_USERDATA, 0);
        }
    }
    DestroyWindow(window_);
}

LRESULT CALLBACK TestWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self != nullptr && IsRecorded(message)) {
        self->Record(message, wParam, lParam);
    }
    if (self != nullptr && (message == WM_DESTROY || message == WM_CLOSE || message == WM_COPY ||
                            message == WM_CUT || message == WM_PASTE || IsKeyMessage(message))) {
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void TestWindow::Record(UINT message, WPARAM wParam, LPARAM lParam) {
    const std::lock_guard lock(mutex_);
    received_.push_back({message, wParam, lParam});
}

bool TestWindow::BringToForeground() {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    SetFocus(control_);
    return PumpMessagesUntil(
        [this] { return GetForegroundWindow() == window_ && GetFocus() == control_; });
}

std::vector<ReceivedMessage> TestWindow::Received() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

std::vector<ReceivedMessage> TestWindow::Received(UINT first, UINT last) const {
    std::vector<ReceivedMessage> selected;
    for (const ReceivedMessage& message : Received()) {
        if (message.message >= first && message.message <= last) {
            selected.push_back(message);
        }
    }
    return selected;
}

void TestWindow::Forget() {
    const std::lock_guard lock(mutex_);
    received_.clear();
}

bool PumpMessagesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return true;
}

ScriptThread::ScriptThread() : thread_([this] { Serve(); }) {}

ScriptThread::~ScriptThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ScriptThread::Run(const std::function<void()>& action) {
    {
        const std::lock_guard lock(mutex_);
        action_ = &action;
        finished_ = false;
    }
    wake_.notify_all();
    // Without a deadline: the action must end by itself, or the test hangs.
    while (!PumpMessagesUntil([this] {
        const std::lock_guard lock(mutex_);
        return finished_;
    })) {
    }
}

void ScriptThread::Serve() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || action_ != nullptr; });
        if (action_ == nullptr) {
            return;
        }
        const std::function<void()>* action = std::exchange(action_, nullptr);
        lock.unlock();
        (*action)();
        lock.lock();
        finished_ = true;
    }
}

}  // namespace corvane::win32::testing

// One instance per user and base folder on Windows: a named mutex in the session's own
// namespace, and a hidden message-only window that a later start finds and asks. Both
// are named after the user's security identifier and the base folder, so that another
// user's Corvane, or one run from another folder, is never taken for this one; window
// messages reach only windows of the same desktop, and the system keeps a program of
// lower integrity from sending them to this one.
#include "ui/single_instance.h"

#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QString>
#include <QThread>
#include <algorithm>
#include <string>
#include <vector>

namespace corvane {

// Holds the mutex and the window that later starts ask.
class SingleInstance::Listener {
  public:
    // Takes ownership of mutex.
    Listener(HANDLE mutex, const std::wstring& windowName, SingleInstance& owner);
    ~Listener();

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HANDLE mutex_;
    HWND window_ = nullptr;
    SingleInstance& owner_;
};

namespace {

constexpr wchar_t kWindowClass[] = L"CorvaneInstance";
// A later start's request, and the running instance's answer that it took it and will
// open the window.
constexpr UINT kSettingsRequest = WM_APP + 0x43;
constexpr LRESULT kSettingsAnswer = 0x4352564E;
// Between attempts to reach an instance that holds the mutex but has no window yet.
constexpr std::chrono::milliseconds kRetryPause{100};

// The text of this process's user's security identifier; empty when it cannot be read.
QString UserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    QString text;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
        wchar_t* sid = nullptr;
        if (ConvertSidToStringSidW(user->User.Sid, &sid)) {
            text = QString::fromWCharArray(sid);
            LocalFree(sid);
        }
    }
    CloseHandle(token);
    return text;
}

// The name shared by the mutex and the window: the user and the base folder, hashed.
std::wstring InstanceName(const std::filesystem::path& baseFolder) {
    QString user = UserSid();
    if (user.isEmpty()) {
        wchar_t name[257] = {};
        DWORD length = 257;
        if (GetUserNameW(name, &length)) {
            user = QString::fromWCharArray(name);
        }
    }
    const QByteArray key = QCryptographicHash::hash(
        (user + QChar(u'|') + QString::fromStdWString(baseFolder.wstring()).toLower()).toUtf8(),
        QCryptographicHash::Sha256);
    return L"Corvane-" + QString::fromLatin1(key.toHex().left(32)).toStdWString();
}

// Asks the running instance to open its configuration window; true when it answered
// within patience that it will.
bool AskRunningInstance(const std::wstring& windowName, std::chrono::milliseconds patience) {
    const QDeadlineTimer deadline(patience);
    while (!deadline.hasExpired()) {
        const HWND window = FindWindowExW(HWND_MESSAGE, nullptr, kWindowClass, windowName.c_str());
        if (window == nullptr) {
            // The other instance may hold the mutex but have no window yet.
            QThread::msleep(static_cast<unsigned long>(
                std::min<qint64>(kRetryPause.count(), deadline.remainingTime())));
            continue;
        }
        // A window whose thread hangs answers nothing; the wait ends with patience.
        DWORD_PTR answer = 0;
        const auto waitMs = static_cast<UINT>(std::max<qint64>(1, deadline.remainingTime()));
        if (SendMessageTimeoutW(window, kSettingsRequest, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                waitMs, &answer) == 0) {
            return false;
        }
        return static_cast<LRESULT>(answer) == kSettingsAnswer;
    }
    return false;
}

}  // namespace

InstanceClaim SingleInstance::Claim(const std::filesystem::path& baseFolder,
                                    std::chrono::milliseconds patience) {
    const std::wstring name = InstanceName(baseFolder);
    // "Local\": the namespace of this session; one running instance per session.
    const std::wstring mutexName = L"Local\\" + name;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName.c_str());
    const DWORD error = GetLastError();
    if (mutex == nullptr || error == ERROR_ALREADY_EXISTS) {
        if (mutex != nullptr) {
            CloseHandle(mutex);
        }
        return InstanceClaim{nullptr, AskRunningInstance(name, patience), {}};
    }
    std::unique_ptr<SingleInstance> instance(new SingleInstance);
    instance->listener_ = std::make_unique<Listener>(mutex, name, *instance);
    return InstanceClaim{std::move(instance), false, {}};
}

SingleInstance::Listener::Listener(HANDLE mutex, const std::wstring& windowName,
                                   SingleInstance& owner)
    : mutex_(mutex), owner_(owner) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = module;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);  // fails harmlessly when already registered
    // Message-only: never shown, and found only by FindWindowEx with HWND_MESSAGE.
    window_ = CreateWindowExW(0, kWindowClass, windowName.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                              nullptr, module, nullptr);
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
}

SingleInstance::Listener::~Listener() {
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    CloseHandle(mutex_);
}

LRESULT CALLBACK SingleInstance::Listener::Procedure(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    if (message == kSettingsRequest) {
        auto* listener = reinterpret_cast<Listener*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return listener != nullptr && listener->owner_.ServeSettingsRequest() ? kSettingsAnswer : 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Here, where the listener is complete.
SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

// The mutex and the window are the system's objects of this process, which the system
// removes when the process ends, however it ends: nothing is left to remove early.
void SingleInstance::Release() {}

}  // namespace corvane

#include "windows/raw_input_thread.h"

#include "windows/hid_headers.h"

#include <algorithm>
#include <array>
#include <future>
#include <map>
#include <optional>
#include <string>

#include "key_reporter.h"
#include "windows/device_listing.h"

namespace corvane::keyboard::windows {

namespace {

constexpr wchar_t kClassName[] = L"CorvaneKeyboardDriverRawInput";
// A hook call handed over from the hook thread: wParam the key and flags, lParam the
// time stamp.
constexpr UINT kHookCallMessage = WM_APP + 1;
constexpr WPARAM kDownFlag = 0x10000;
constexpr WPARAM kWithheldFlag = 0x20000;
constexpr WPARAM kInjectedFlag = 0x40000;
constexpr WPARAM kKeyMask = 0xFFFF;

constexpr USHORT kDesktopPage = 0x01;
constexpr USHORT kKeyboardUsage = 0x06;
constexpr USHORT kConsumerPage = 0x0C;
constexpr USHORT kConsumerControl = 0x01;

// The consumer usages active in one report of a consumer-control device; nothing
// when the report is not one of the page's (another report id of the device).
std::optional<std::vector<std::uint16_t>> ConsumerUsages(const std::vector<BYTE>& preparsed,
                                                         BYTE* report, ULONG length) {
    auto* data = reinterpret_cast<PHIDP_PREPARSED_DATA>(const_cast<BYTE*>(preparsed.data()));
    std::array<USAGE, 32> usages{};
    ULONG count = usages.size();
    if (HidP_GetUsages(HidP_Input, kConsumerPage, 0, usages.data(), &count, data,
                       reinterpret_cast<PCHAR>(report), length) != HIDP_STATUS_SUCCESS) {
        return std::nullopt;
    }
    return std::vector<std::uint16_t>(usages.begin(), usages.begin() + count);
}

std::vector<BYTE> PreparsedData(HANDLE device) {
    UINT size = 0;
    if (GetRawInputDeviceInfoW(device, RIDI_PREPARSEDDATA, nullptr, &size) != 0 || size == 0) {
        return {};
    }
    std::vector<BYTE> data(size);
    if (GetRawInputDeviceInfoW(device, RIDI_PREPARSEDDATA, data.data(), &size) ==
        static_cast<UINT>(-1)) {
        return {};
    }
    return data;
}

}  // namespace

bool RawInputThread::Start(std::string& error) {
    if (thread_.joinable()) {
        return true;
    }
    std::promise<bool> started;
    std::future<bool> running = started.get_future();
    thread_ = std::thread([this, &error, &started] {
        threadId_ = GetCurrentThreadId();
        Run(error, started);
    });
    if (!running.get()) {
        thread_.join();
        return false;
    }
    return true;
}

void RawInputThread::Stop() {
    if (!thread_.joinable()) {
        return;
    }
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

void RawInputThread::PostHookCall(const HookCall& call, bool withheld) {
    HWND window = window_.load();
    if (window == nullptr) {
        return;
    }
    const WPARAM packed = (call.virtualKey & kKeyMask) | (call.down ? kDownFlag : 0) |
                          (withheld ? kWithheldFlag : 0) | (call.injected ? kInjectedFlag : 0);
    PostMessageW(window, kHookCallMessage, packed, static_cast<LPARAM>(call.time));
}

void RawInputThread::Run(std::string& error, std::promise<bool>& started) {
    HINSTANCE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&RawInputThread::Procedure), &module);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &RawInputThread::Procedure;
    windowClass.hInstance = module;
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);  // fails harmlessly when a session registered it before
    HWND window =
        CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
    if (window == nullptr) {
        error = "cannot create the Raw Input window (error " + std::to_string(GetLastError()) + ")";
        started.set_value(false);
        return;
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (KeyboardsTakenInThisProcess()) {
        error =
            "another part of this program already reads the keyboards through Raw "
            "Input (another keyboard driver device?); Windows gives them to one reader "
            "per program, so this device is not served";
        DestroyWindow(window);
        started.set_value(false);
        return;
    }
    if (!Register(window, RIDEV_INPUTSINK | RIDEV_DEVNOTIFY) &&
        !Register(window, RIDEV_INPUTSINK)) {
        error = "cannot register for Raw Input of keyboards (error " +
                std::to_string(GetLastError()) + ")";
        DestroyWindow(window);
        started.set_value(false);
        return;
    }
    window_ = window;
    TellPresentDevices();
    started.set_value(true);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    window_ = nullptr;
    Register(nullptr, RIDEV_REMOVE);
    DestroyWindow(window);
    // Hook calls posted after the loop ended go with the window.
}

// Registers keyboards and consumer-control devices with `flags`, for `window`.
bool RawInputThread::Register(HWND window, DWORD flags) {
    std::array<RAWINPUTDEVICE, 2> devices{};
    devices[0] = {kDesktopPage, kKeyboardUsage, flags, window};
    devices[1] = {kConsumerPage, kConsumerControl, flags, window};
    return RegisterRawInputDevices(devices.data(), devices.size(), sizeof(RAWINPUTDEVICE)) != FALSE;
}

// Raw Input registrations belong to the process: registering would take the
// keyboards from a reader already there, and removing ours later would end its.
bool RawInputThread::KeyboardsTakenInThisProcess() {
    UINT count = 0;
    if (GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE)) != 0 || count == 0) {
        return false;
    }
    std::vector<RAWINPUTDEVICE> registered(count);
    if (GetRegisteredRawInputDevices(registered.data(), &count, sizeof(RAWINPUTDEVICE)) ==
        static_cast<UINT>(-1)) {
        return false;
    }
    registered.resize(count);
    return std::any_of(registered.begin(), registered.end(), [](const RAWINPUTDEVICE& device) {
        return (device.usUsagePage == kDesktopPage && device.usUsage == kKeyboardUsage) ||
               (device.usUsagePage == kConsumerPage && device.usUsage == kConsumerControl);
    });
}

void RawInputThread::TellPresentDevices() {
    for (const ListedInputDevice& listed : ListRawInputDevices()) {
        sink_.Arrived(listed.device);
    }
}

LRESULT CALLBACK RawInputThread::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    auto* self = reinterpret_cast<RawInputThread*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
        switch (message) {
            case WM_INPUT:
                self->Input(reinterpret_cast<HRAWINPUT>(lParam),
                            static_cast<DWORD>(GetMessageTime()));
                break;  // DefWindowProc cleans up after WM_INPUT
            case WM_INPUT_DEVICE_CHANGE:
                self->DeviceChange(wParam, reinterpret_cast<HANDLE>(lParam));
                return 0;
            case kHookCallMessage: {
                HookCall call;
                call.virtualKey = static_cast<std::uint32_t>(wParam & kKeyMask);
                call.down = (wParam & kDownFlag) != 0;
                call.injected = (wParam & kInjectedFlag) != 0;
                call.time = static_cast<std::uint32_t>(lParam);
                self->sink_.Hooked(call, (wParam & kWithheldFlag) != 0);
                return 0;
            }
            default:
                break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RawInputThread::Input(HRAWINPUT input, DWORD time) {
    UINT size = 0;
    if (GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) != 0) {
        return;
    }
    buffer_.resize(size);
    if (GetRawInputData(input, RID_INPUT, buffer_.data(), &size, sizeof(RAWINPUTHEADER)) != size) {
        return;
    }
    const auto* raw = reinterpret_cast<const RAWINPUT*>(buffer_.data());
    const auto device = reinterpret_cast<DeviceHandle>(raw->header.hDevice);
    if (raw->header.dwType == RIM_TYPEKEYBOARD) {
        const RAWKEYBOARD& keyboard = raw->data.keyboard;
        RawKey key;
        key.device = device;
        key.makeCode = keyboard.MakeCode;
        key.virtualKey =
            SidedVirtualKey(keyboard.VKey, keyboard.MakeCode, (keyboard.Flags & RI_KEY_E0) != 0);
        key.down = (keyboard.Flags & RI_KEY_BREAK) == 0;
        key.extraInfo = keyboard.ExtraInformation;
        key.time = time;
        sink_.Key(key);
    } else if (raw->header.dwType == RIM_TYPEHID) {
        const RAWHID& hid = raw->data.hid;
        auto preparsed = preparsed_.find(raw->header.hDevice);
        if (preparsed == preparsed_.end()) {
            preparsed =
                preparsed_.emplace(raw->header.hDevice, PreparsedData(raw->header.hDevice)).first;
        }
        if (preparsed->second.empty()) {
            return;
        }
        // dwCount reports of dwSizeHid bytes each, as they came.
        std::vector<BYTE> report(hid.dwSizeHid);
        for (DWORD index = 0; index < hid.dwCount; ++index) {
            std::copy_n(hid.bRawData + static_cast<std::size_t>(index) * hid.dwSizeHid,
                        hid.dwSizeHid, report.begin());
            if (auto usages = ConsumerUsages(preparsed->second, report.data(), hid.dwSizeHid)) {
                sink_.Consumer({device, std::move(*usages)});
            }
        }
    }
}

void RawInputThread::DeviceChange(WPARAM change, HANDLE device) {
    if (change == GIDC_ARRIVAL) {
        preparsed_.erase(device);
        if (const auto listed = DescribeRawInputDevice(device)) {
            sink_.Arrived(listed->device);
        }
    } else if (change == GIDC_REMOVAL) {
        preparsed_.erase(device);
        sink_.Removed({reinterpret_cast<DeviceHandle>(device)});
    }
}

}  // namespace corvane::keyboard::windows

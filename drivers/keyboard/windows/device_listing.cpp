#include "windows/device_listing.h"

#include "windows/hid_headers.h"

#include "device_choice.h"

namespace corvane::keyboard::windows {

namespace {

constexpr USHORT kConsumerPage = 0x0C;
constexpr USHORT kConsumerControl = 0x01;

std::wstring DeviceName(HANDLE device) {
    UINT length = 0;
    if (GetRawInputDeviceInfoW(device, RIDI_DEVICENAME, nullptr, &length) != 0 || length == 0) {
        return {};
    }
    std::wstring name(length, L'\0');
    const UINT copied = GetRawInputDeviceInfoW(device, RIDI_DEVICENAME, name.data(), &length);
    if (copied == static_cast<UINT>(-1)) {
        return {};
    }
    name.resize(wcsnlen(name.c_str(), name.size()));
    return name;
}

// The product string of the device's HID interface, opened without read or write
// access (which Windows grants for keyboards too, as it keeps them to itself).
std::string ProductName(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    wchar_t product[127] = {};  // at most 126 wide characters, as HID allows
    const bool got = HidD_GetProductString(file, product, sizeof product) != FALSE;
    CloseHandle(file);
    return got ? Utf8(product) : std::string();
}

}  // namespace

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            length, nullptr, nullptr);
    }
    return utf8;
}

std::optional<ListedInputDevice> DescribeRawInputDevice(HANDLE device) {
    RID_DEVICE_INFO info{};
    info.cbSize = sizeof info;
    UINT size = sizeof info;
    if (GetRawInputDeviceInfoW(device, RIDI_DEVICEINFO, &info, &size) == static_cast<UINT>(-1)) {
        return std::nullopt;
    }
    ListedInputDevice listed;
    const std::wstring path = DeviceName(device);
    listed.device.device = reinterpret_cast<DeviceHandle>(device);
    listed.device.path = Utf8(path);
    if (info.dwType == RIM_TYPEKEYBOARD) {
        const PathIds ids = IdsOfDevicePath(listed.device.path);
        listed.device.vendor = ids.vendor;
        listed.device.product = ids.product;
    } else if (info.dwType == RIM_TYPEHID && info.hid.usUsagePage == kConsumerPage &&
               info.hid.usUsage == kConsumerControl) {
        listed.consumer = true;
        listed.device.vendor = static_cast<std::uint16_t>(info.hid.dwVendorId);
        listed.device.product = static_cast<std::uint16_t>(info.hid.dwProductId);
    } else {
        return std::nullopt;
    }
    if (!path.empty()) {
        listed.name = ProductName(path);
    }
    return listed;
}

std::vector<ListedInputDevice> ListRawInputDevices() {
    std::vector<RAWINPUTDEVICELIST> handles;
    for (;;) {
        UINT count = 0;
        if (GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) != 0) {
            return {};
        }
        handles.resize(count);
        const UINT got = GetRawInputDeviceList(handles.data(), &count, sizeof(RAWINPUTDEVICELIST));
        if (got != static_cast<UINT>(-1)) {
            handles.resize(got);
            break;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            return {};
        }
        // A device arrived in between: ask again.
    }
    std::vector<ListedInputDevice> devices;
    for (const RAWINPUTDEVICELIST& entry : handles) {
        if (entry.dwType == RIM_TYPEMOUSE) {
            continue;
        }
        if (auto listed = DescribeRawInputDevice(entry.hDevice)) {
            devices.push_back(std::move(*listed));
        }
    }
    return devices;
}

}  // namespace corvane::keyboard::windows

#include "actions/win32/win32_window_queries.h"

#include <windows.h>

#include <array>
#include <vector>

#include "actions/win32/foreground.h"
#include "actions/win32/process_queries.h"
#include "actions/win32/window_handles.h"
#include "platform/windows/code_page.h"

namespace corvane::win32 {
namespace {

// Class names are at most 256 characters.
constexpr std::size_t kClassNameBuffer = 257;

}  // namespace

WindowHandle Win32WindowQueries::CurrentWindow() {
    return ToWindowHandle(win32::CurrentWindow());
}

std::string Win32WindowQueries::WindowProcessFileName(WindowHandle window) {
    return processes_.WindowProcessFileName(ToHwnd(window));
}

std::string Win32WindowQueries::WindowTitle(WindowHandle window) {
    const HWND hwnd = ToHwnd(window);
    if (hwnd == nullptr) {
        return {};
    }
    const int length = GetWindowTextLengthA(hwnd);
    if (length <= 0) {
        return {};
    }
    // The length may be larger than the text, never smaller.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    const int copied = GetWindowTextA(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    if (copied <= 0) {
        return {};
    }
    return AnsiToUtf8(std::string_view(buffer.data(), static_cast<std::size_t>(copied)));
}

std::string Win32WindowQueries::WindowClassName(WindowHandle window) {
    const HWND hwnd = ToHwnd(window);
    if (hwnd == nullptr) {
        return {};
    }
    std::array<char, kClassNameBuffer> buffer{};
    const int copied = GetClassNameA(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    if (copied <= 0) {
        return {};
    }
    return AnsiToUtf8(std::string_view(buffer.data(), static_cast<std::size_t>(copied)));
}

}  // namespace corvane::win32

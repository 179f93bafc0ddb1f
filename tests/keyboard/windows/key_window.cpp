// Started by the keyboard driver's tests: a window of a process of its own that comes
// to the foreground, tells so by creating "<output>.ready", records the virtual keys
// pressed while it has the focus, and on F15 writes them (hexadecimal, one a line) to
// <output> and ends. Ends with 2 when it cannot come to the foreground.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr WPARAM kEndKey = VK_F15;

struct Recording {
    std::vector<WPARAM> keys;
    bool ended = false;
};

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* recording = reinterpret_cast<Recording*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (recording != nullptr && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) {
        recording->keys.push_back(wParam);
        recording->ended = recording->ended || wParam == kEndKey;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool WriteText(const std::string& file, const std::string& text) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    std::fputs(text.c_str(), out);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 1;
    }
    const std::string output = argv[1];
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "CorvaneKeyWindow";
    RegisterClassA(&windowClass);
    HWND window =
        CreateWindowExA(0, windowClass.lpszClassName, "Corvane key window", WS_OVERLAPPEDWINDOW, 10,
                        10, 200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    Recording recording;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&recording));
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message;
    // Comes to the foreground, within a generous limit for a slow first start.
    for (int attempt = 0; GetForegroundWindow() != window || GetFocus() != window; ++attempt) {
        if (attempt == 600) {
            return 2;
        }
        SetForegroundWindow(window);
        SetFocus(window);
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        Sleep(100);
    }
    if (!WriteText(output + ".ready", "ready\n")) {
        return 1;
    }
    while (!recording.ended && GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    std::string keys;
    for (const WPARAM key : recording.keys) {
        char line[16];
        std::snprintf(line, sizeof line, "%x\n", static_cast<unsigned>(key));
        keys += line;
    }
    DestroyWindow(window);
    return WriteText(output, keys) ? 0 : 1;
}

// Started by the keyboard driver's tests: puts a press and a release of each virtual
// key given (hexadecimal) into the system's input stream with SendInput, from a
// process of its own. With --corvane first, the keys carry Corvane's own extra
// information, as the keys Corvane's scripts send do.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "actions/win32/injected_key_marker.h"

int main(int argc, char** argv) {
    ULONG_PTR extraInfo = 0;
    int first = 1;
    if (argc > 1 && std::string(argv[1]) == "--corvane") {
        extraInfo = corvane::win32::kCorvaneInjectedKeyMarker;
        first = 2;
    }
    std::vector<INPUT> inputs;
    for (int index = first; index < argc; ++index) {
        const auto key = static_cast<WORD>(std::strtoul(argv[index], nullptr, 16));
        for (const DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
            input.ki.dwFlags = flags;
            input.ki.dwExtraInfo = extraInfo;
            inputs.push_back(input);
        }
    }
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return sent == inputs.size() ? 0 : 1;
}

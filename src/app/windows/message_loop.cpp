#include "app/windows/message_loop.h"

#include <windows.h>

namespace corvane {

int RunMessageLoop() {
    MSG message{};
    for (;;) {
        const BOOL received = GetMessageA(&message, nullptr, 0, 0);
        if (received == 0) {
            return static_cast<int>(message.wParam);
        }
        if (received == -1) {
            return 1;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace corvane

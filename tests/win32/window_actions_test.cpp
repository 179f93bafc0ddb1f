// Window queries, window commands and clipboard messages against windows of the test
// itself, asked and sent from a script thread as a driver's callback would.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "actions/win32/foreground.h"
#include "actions/win32/process_queries.h"
#include "actions/win32/win32_window_control.h"
#include "actions/win32/win32_window_queries.h"
#include "actions/win32/window_handles.h"
#include "actions/win32/windows_version.h"
#include "platform/windows/code_page.h"
#include "win32/test_window.h"

namespace corvane::win32 {
namespace {

using testing::ReceivedMessage;
using testing::ScriptThread;
using testing::TestWindow;

std::string Lowered(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string OwnExecutable() {
    std::array<char, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), MAX_PATH);
    return AnsiToUtf8(std::string_view(path.data(), length));
}

// The name the process list gives this process: its full path, or where the system
// does not let the process read its own modules (Wine under a user-mode emulator),
// the snapshot's file name.
std::string ExpectedListedExecutable(ProcessQueries& processes) {
    const std::string path = OwnExecutable();
    if (processes.ProcessFileName(GetCurrentProcessId(), true).empty()) {
        return path.substr(path.find_last_of('\\') + 1);
    }
    return path;
}

std::vector<UINT> MessageNumbers(const std::vector<ReceivedMessage>& messages) {
    std::vector<UINT> numbers;
    for (const ReceivedMessage& message : messages) {
        numbers.push_back(message.message);
    }
    return numbers;
}

class ForegroundWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!window_.BringToForeground()) {
            GTEST_SKIP() << "the desktop does not let a test window come to the foreground "
                            "(no display?)";
        }
        window_.Forget();
    }

    TestWindow window_{"Corvane test window \xC3\xA4"};
    ScriptThread script_;
    ProcessQueries processes_{ClassifyWindows(ReportedWindowsVersion())};
    Win32WindowQueries queries_{processes_};
};

TEST_F(ForegroundWindowTest, TellsTitleClassAndExecutableOfTheForegroundWindow) {
    WindowHandle current = 0;
    std::string title;
    std::string className;
    std::string executable;
    script_.Run([&] {
        current = queries_.CurrentWindow();
        title = queries_.WindowTitle(current);
        className = queries_.WindowClassName(current);
        executable = queries_.WindowProcessFileName(current);
    });
    EXPECT_EQ(ToHwnd(current), window_.window());
    if (GetACP() == 1252) {
        EXPECT_EQ(title, "Corvane test window \xC3\xA4");
    } else {
        EXPECT_EQ(title.substr(0, 20), "Corvane test window ");
    }
    EXPECT_EQ(className, TestWindow::kClassName);
    EXPECT_EQ(Lowered(executable), Lowered(ExpectedListedExecutable(processes_)));
}

TEST_F(ForegroundWindowTest, FindsTheFocusedControlFromAnyThread) {
    HWND fromScript = nullptr;
    script_.Run([&] { fromScript = FocusedControl(); });
    EXPECT_EQ(fromScript, window_.control());
    // The foreground window is this thread's own: its own focus, without attaching.
    EXPECT_EQ(FocusedControl(), window_.control());
}

TEST_F(ForegroundWindowTest, MinimisesAndMaximisesTheForegroundWindow) {
    Win32WindowControl control;
    script_.Run([&] { control.MaximizeCurrentWindow(); });
    EXPECT_NE(IsZoomed(window_.window()), FALSE);
    script_.Run([&] { control.MinimizeCurrentWindow(); });
    EXPECT_NE(IsIconic(window_.window()), FALSE);
}

TEST_F(ForegroundWindowTest, ClosesWithWmDestroyAndNeverWmClose) {
    Win32WindowControl control;
    script_.Run([&] { control.CloseCurrentWindow(); });
    // The window's own procedure decides what WM_DESTROY does; this one only records it.
    const std::vector<UINT> received = MessageNumbers(window_.Received());
    EXPECT_EQ(received, std::vector<UINT>{WM_DESTROY});
}

TEST_F(ForegroundWindowTest, SendsOnlyTheClipboardMessagesToTheFocusedControl) {
    struct Case {
        std::uint32_t messageId;
        std::vector<UINT> expected;
    };
    const std::vector<Case> cases{
        {769, {WM_COPY}},
        {768, {WM_CUT}},
        {770, {WM_PASTE}},
        {12, {}},
        {0x10301, {}},  // the executor compares the low 16 bits, this layer the
                        // whole number
        {WM_DESTROY, {}},
    };
    Win32WindowControl control;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.messageId);
        for (const bool fromScriptThread : {true, false}) {
            SCOPED_TRACE(fromScriptThread ? "from a script thread" : "from the window's thread");
            window_.Forget();
            if (fromScriptThread) {
                script_.Run([&] { control.SendToFocused(test.messageId); });
            } else {
                control.SendToFocused(test.messageId);
            }
            const std::vector<ReceivedMessage> received = window_.Received();
            EXPECT_EQ(MessageNumbers(received), test.expected);
            for (const ReceivedMessage& message : received) {
                EXPECT_EQ(message.wParam, 0U);
                EXPECT_EQ(message.lParam, 0);
            }
        }
    }
}

TEST(WindowQueriesTest, AnswersEmptyForWhatIsNotAWindow) {
    ProcessQueries processes(ClassifyWindows(ReportedWindowsVersion()));
    Win32WindowQueries queries(processes);
    HWND destroyed = nullptr;
    {
        TestWindow window("gone");
        destroyed = window.window();
    }
    for (const WindowHandle handle :
         {WindowHandle{0}, ToWindowHandle(destroyed), WindowHandle{0x1234567890ULL}}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(queries.WindowProcessFileName(handle), "");
        EXPECT_EQ(queries.WindowTitle(handle), "");
        EXPECT_EQ(queries.WindowClassName(handle), "");
    }
}

TEST(WindowQueriesTest, ReadsTheWholeTitle) {
    ProcessQueries processes(WindowsClass::Win2000OrLater);
    Win32WindowQueries queries(processes);
    // Longer than the special variable shows, which cuts it itself.
    const std::string title = std::string(300, 'x') + "end";
    TestWindow window(title);
    EXPECT_EQ(queries.WindowTitle(ToWindowHandle(window.window())), title);
    EXPECT_EQ(queries.WindowClassName(ToWindowHandle(window.control())),
              TestWindow::kControlClassName);
}

// A window whose thread stops handling messages must not hold up the script.
TEST(WindowControlTest, GivesUpOnAWindowWhoseThreadDoesNotAnswer) {
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    bool foreground = false;
    std::thread hung([&] {
        TestWindow window("hung");
        foreground = window.BringToForeground();
        SetEvent(ready);
        WaitForSingleObject(release, INFINITE);  // handles no message meanwhile
        testing::PumpMessagesUntil([] { return true; });
    });
    WaitForSingleObject(ready, INFINITE);
    if (foreground) {
        Win32WindowControl control(200);
        control.CloseCurrentWindow();
        control.SendToFocused(WM_COPY);
    }
    SetEvent(release);
    hung.join();
    CloseHandle(ready);
    CloseHandle(release);
    if (!foreground) {
        GTEST_SKIP() << "the desktop does not let a test window come to the foreground";
    }
}

}  // namespace
}  // namespace corvane::win32

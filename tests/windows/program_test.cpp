// corvane.exe from start to end: a temporary base folder laid out like the build tree
// (corvane.exe, Devices\remote\ naming a test driver, Plugins\ with two test
// plug-ins), the driver's own thread sending events whose scripts call a plug-in, and
// the program told to end through its core window. The test libraries log every call
// to one file, which shows the order of start-up and shutdown.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base_folder.h"

namespace corvane {
namespace {

using testing::ButtonXml;
using testing::LogLines;

// How long a step may take before the test gives up on a program that hangs. A guard
// against hanging, not a measure of speed: Wine and loaded machines are slow.
constexpr DWORD kHangGuardMs = 120000;
constexpr DWORD kPollMs = 50;

// The first window of the given class that belongs to the process.
struct WindowSearch {
    DWORD processId;
    const char* className;
    HWND found = nullptr;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM searchAddress) {
    auto* search = reinterpret_cast<WindowSearch*>(searchAddress);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (owner == search->processId && std::string(className) == search->className) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

class ProgramTest : public ::testing::Test {
  protected:
    ProgramTest() {
        std::filesystem::copy_file(TEST_CORVANE_EXE, base.Path() / "corvane.exe");
        base.AddDevice("remote", "Remote", TEST_EXPLICIT_DRIVER);
        base.AddProfile("remote", "0.xml", "A",
                        ButtonXml(1, {{0, 0, "plugin|explicit_plugin.dll|pressed 1"}}) +
                            ButtonXml(2, {{0, 0, "plugin|header_plugin.dll|pressed 2"}}, true));
        base.AddPlugin(TEST_EXPLICIT_PLUGIN, "explicit_plugin.dll");
        base.AddPlugin(TEST_HEADER_PLUGIN, "header_plugin.dll");
    }

    ~ProgramTest() override {
        if (process_.hProcess != nullptr) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process_.hProcess, 99);
                WaitForSingleObject(process_.hProcess, kHangGuardMs);
            }
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }

    // Starts the copy of corvane.exe with the test libraries' log file and the events
    // the driver sends once the program has pushed its first filter flags.
    void StartProgram() {
        SetEnvironmentVariableA("CORVANE_TEST_LOG", logFile.string().c_str());
        SetEnvironmentVariableA("CORVANE_TEST_EVENTS", "set|1;set|2");
        std::wstring commandLine = L"\"" + (base.Path() / "corvane.exe").wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                            nullptr, base.Path().c_str(), &startup, &process_);
        SetEnvironmentVariableA("CORVANE_TEST_LOG", nullptr);
        SetEnvironmentVariableA("CORVANE_TEST_EVENTS", nullptr);
        ASSERT_TRUE(started) << "error " << GetLastError();
    }

    // Waits until the log holds the line, or the program ends, or the guard runs out.
    bool WaitForLine(const std::string& line) const {
        for (DWORD waited = 0; waited < kHangGuardMs; waited += kPollMs) {
            if (Contains(line)) {
                return true;
            }
            if (WaitForSingleObject(process_.hProcess, kPollMs) == WAIT_OBJECT_0) {
                return Contains(line);
            }
        }
        return false;
    }

    bool Contains(const std::string& line) const {
        const std::vector<std::string> lines = LogLines(logFile);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    HWND CoreWindow() const {
        WindowSearch search{process_.dwProcessId, "CorvaneCoreWindow"};
        EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The exit status once the program has ended; STILL_ACTIVE when it hangs.
    DWORD WaitForExit() const {
        WaitForSingleObject(process_.hProcess, kHangGuardMs);
        DWORD status = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }

    // Where the line stands in the log; the log's length when it is missing.
    std::ptrdiff_t Position(const std::string& line) const {
        const std::vector<std::string> lines = LogLines(logFile);
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    }

    // The lines come, each once, in the order given.
    void ExpectInOrder(const std::vector<std::string>& expected) const {
        const std::vector<std::string> lines = LogLines(logFile);
        std::ptrdiff_t previous = -1;
        for (const std::string& line : expected) {
            EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
            const std::ptrdiff_t position = Position(line);
            EXPECT_GT(position, previous) << line << " comes too early";
            previous = position;
        }
    }

    testing::BaseFolder base;
    std::filesystem::path logFile = base.Path() / "calls.log";
    PROCESS_INFORMATION process_{};
};

TEST_F(ProgramTest, RunsScriptsAndShutsDownInOrderOnWmClose) {
    StartProgram();
    ASSERT_TRUE(WaitForLine("header Execute [pressed 2]"))
        << "the driver's events did not reach the plug-ins";
    const HWND window = CoreWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));

    EXPECT_EQ(WaitForExit(), 0U);
    // The plug-ins start before the driver, the first push comes once both have started,
    // and at the end the driver is stopped and unloaded before the plug-ins. The driver
    // sends its events on its own thread as soon as the first flag comes, so the events'
    // scripts may run while the rest of the push is still on its way.
    ExpectInOrder({"plugin Start", "header Start", "driver Initialise_Device 0",
                   "driver Start_Device", "driver Filter_Button 1 0", "plugin Execute [pressed 1]",
                   "header Execute [pressed 2]", "driver Stop_Device", "driver Unloaded",
                   "plugin Stop", "plugin Unloaded"});
    ExpectInOrder({"driver Filter_Button 1 0", "driver Filter_Button 2 1", "driver Stop_Device"});
    ExpectInOrder({"driver Unloaded", "header Stop"});
}

TEST_F(ProgramTest, ShutsDownBeforeAnsweringTheEndOfTheSession) {
    StartProgram();
    ASSERT_TRUE(WaitForLine("header Execute [pressed 2]"));
    const HWND window = CoreWindow();
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(SendMessageA(window, WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_FALSE(Contains("driver Stop_Device")) << "asking is not ending";
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    // Everything is stopped by the time the answer comes: the process may be ended now.
    ExpectInOrder({"driver Stop_Device", "driver Unloaded", "plugin Stop", "plugin Unloaded"});
    ExpectInOrder({"driver Unloaded", "header Stop"});

    // WM_CLOSE afterwards ends the program without stopping anything twice.
    ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
    EXPECT_EQ(WaitForExit(), 0U);
    ExpectInOrder({"driver Stop_Device", "driver Unloaded", "plugin Stop", "plugin Unloaded"});
}

// The demo remote as the zip ships it: its device.xml names pipe.dll, and a line
// written to its pipe, as "echo set^|4 > \\.\pipe\corvane-<user>-demo-remote" writes
// it, runs the script of its button.
TEST_F(ProgramTest, TheDemoRemoteRunsAScriptFromALineOnItsPipe) {
    const std::filesystem::path demo = base.Path() / "Devices" / "demo-remote";
    std::filesystem::create_directories(demo / "profiles");
    std::filesystem::copy_file(TEST_DEMO_REMOTE_XML, demo / "device.xml");
    std::filesystem::copy_file(TEST_PIPE_DLL, demo / "pipe.dll");
    base.AddProfile("demo-remote", "0.xml", "Demo",
                    ButtonXml(4, {{0, 0, "plugin|explicit_plugin.dll|ok pressed"}}));
    StartProgram();

    wchar_t user[257] = {};
    DWORD length = 257;
    ASSERT_TRUE(GetUserNameW(user, &length));
    const std::wstring pipe = std::wstring(L"\\\\.\\pipe\\corvane-") + user + L"-demo-remote";
    HANDLE writer = INVALID_HANDLE_VALUE;
    for (DWORD waited = 0; writer == INVALID_HANDLE_VALUE && waited < kHangGuardMs;
         waited += kPollMs) {
        writer = CreateFileW(pipe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (writer == INVALID_HANDLE_VALUE) {
            Sleep(kPollMs);
        }
    }
    ASSERT_NE(writer, INVALID_HANDLE_VALUE) << "no pipe for the demo remote";
    const char line[] = "set|4 \r\n";  // as cmd's echo writes it
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(writer, line, sizeof line - 1, &written, nullptr));
    CloseHandle(writer);

    EXPECT_TRUE(WaitForLine("plugin Execute [ok pressed]"));
    const HWND window = CoreWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
    EXPECT_EQ(WaitForExit(), 0U);
}

}  // namespace
}  // namespace corvane

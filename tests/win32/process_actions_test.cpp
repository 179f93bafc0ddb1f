// The process list and programs opened through the shell.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "actions/win32/process_naming.h"
#include "actions/win32/process_queries.h"
#include "actions/win32/shell_program_launching.h"
#include "actions/win32/windows_version.h"
#include "platform/log.h"
#include "platform/path_text.h"
#include "platform/windows/code_page.h"
#include "support/temporary_folder.h"
#include "win32/test_window.h"

namespace corvane::win32 {
namespace {

std::string Lowered(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The test program's own executable, in the ANSI code page.
std::string OwnExecutableAnsi() {
    std::array<char, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), MAX_PATH);
    return std::string(path.data(), length);
}

std::string OwnExecutable() {
    return AnsiToUtf8(OwnExecutableAnsi());
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('\\') + 1);
}

std::string CurrentFolderAnsi() {
    std::array<char, MAX_PATH> folder{};
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder.data());
    return std::string(folder.data(), length);
}

const ProcessEntry* FindProcess(const std::vector<ProcessEntry>& list, std::uint32_t id) {
    const auto found = std::ranges::find(list, id, &ProcessEntry::ProcessId);
    return found == list.end() ? nullptr : &*found;
}

// Whether this system lets a process read the main module of a running process; Wine
// under a user-mode emulator (an x86-64 kernel without 32-bit support) does not.
bool CanReadProcessModules() {
    ProcessQueries processes(WindowsClass::Win2000OrLater);
    return !processes.ProcessFileName(GetCurrentProcessId(), true).empty();
}

TEST(ProcessQueriesTest, ListsThisProcessByEveryEnumeration) {
    const bool readable = CanReadProcessModules();
    const std::string path = OwnExecutable();
    const std::string fileName(FileNamePart(path));
    struct Case {
        const char* name;
        WindowsClass windows;
        bool fullPaths;
        // What the list holds for this process; none: it is left out.
        std::optional<std::string> expected;
    };
    // Where modules cannot be read, the snapshot's own name (a file name on NT)
    // stands in on Windows 2000 and later, and the process-id list leaves the
    // process out.
    const std::vector<Case> cases{
        {"snapshot, full paths", WindowsClass::Win2000OrLater, true, readable ? path : fileName},
        {"snapshot, file names", WindowsClass::Win2000OrLater, false, fileName},
        {"process ids on NT 4, full paths", WindowsClass::WinNT4, true,
         readable ? std::optional(path) : std::nullopt},
        {"process ids on NT 3, file names", WindowsClass::WinNT3, false,
         readable ? std::optional(fileName) : std::nullopt},
        {"snapshot names of Windows 98, cut", WindowsClass::Other, false, fileName},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ProcessQueries processes(test.windows);
        const std::optional<std::vector<ProcessEntry>> list =
            processes.ListProcesses(test.fullPaths);
        ASSERT_TRUE(list.has_value());
        const ProcessEntry* self = FindProcess(*list, GetCurrentProcessId());
        if (!test.expected) {
            EXPECT_EQ(self, nullptr);
            continue;
        }
        ASSERT_NE(self, nullptr);
        EXPECT_EQ(Lowered(self->Name), Lowered(*test.expected));
    }
}

TEST(ProcessQueriesTest, NamesProcessZeroWithoutOpeningIt) {
    ProcessQueries processes(WindowsClass::Win2000OrLater);
    const std::optional<std::vector<ProcessEntry>> list = processes.ListProcesses(true);
    ASSERT_TRUE(list.has_value());
    const ProcessEntry* idle = FindProcess(*list, 0);
    if (idle == nullptr) {
        GTEST_SKIP() << "this system's process snapshot has no process 0";
    }
    EXPECT_EQ(idle->Name, "System Idle Process");
}

TEST(ProcessQueriesTest, ReadsTheExecutableOfAProcess) {
    ProcessQueries processes(ClassifyWindows(ReportedWindowsVersion()));
    // Process ids are multiples of 4; this one belongs to no process.
    EXPECT_EQ(processes.ProcessFileName(0xFFFFFFF1U, true), "");
    if (!CanReadProcessModules()) {
        GTEST_SKIP() << "this system does not let a process read the modules of a process";
    }
    EXPECT_EQ(Lowered(processes.ProcessFileName(GetCurrentProcessId(), true)),
              Lowered(OwnExecutable()));
    EXPECT_EQ(Lowered(processes.ProcessFileName(GetCurrentProcessId(), false)),
              Lowered(std::string(FileNamePart(OwnExecutable()))));
}

TEST(ProcessQueriesTest, FindsTheExecutableOfAWindow) {
    ProcessQueries processes(WindowsClass::Win2000OrLater);
    testing::TestWindow window("owned");
    const std::string path = OwnExecutable();
    const std::string expected = CanReadProcessModules() ? path : std::string(FileNamePart(path));
    EXPECT_EQ(Lowered(processes.WindowProcessFileName(window.window())), Lowered(expected));
    EXPECT_EQ(processes.WindowProcessFileName(nullptr), "");
}

// Starts the recording helper through the shell and reads what it recorded.
class ShellLaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        workFolder_ = Utf8ToAnsi(PathText(work_.Path()));
        helper_ = AnsiToUtf8(FolderOf(OwnExecutableAnsi())) + "win32_argv_recorder.exe";
    }

    // What the helper recorded: its current folder and its parameters.
    std::vector<std::string> RunAndRead(const std::function<void()>& launch) {
        const std::string record = workFolder_ + "\\record " + std::to_string(++launches_) + ".txt";
        SetEnvironmentVariableA("CORVANE_ARGV_RECORD", record.c_str());
        launch();
        testing::PumpMessagesUntil(
            [&] { return GetFileAttributesA(record.c_str()) != INVALID_FILE_ATTRIBUTES; });
        std::ifstream in(record, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        in.close();
        DeleteFileA(record.c_str());
        return lines;
    }

    std::ostringstream logText_;
    Log log_{logText_};
    ShellProgramLaunching launcher_{log_, nullptr};
    // A folder of its own, with a space in its name.
    const corvane::testing::TemporaryFolder work_{"corvane launch "};
    std::string workFolder_;  // ANSI
    std::string helper_;      // UTF-8
    int launches_ = 0;
};

TEST_F(ShellLaunchTest, OpensAProgramWithParametersInAFolder) {
    const std::vector<std::string> recorded = RunAndRead([&] {
        launcher_.ExecuteProgram(helper_, "first \"second word\" third", AnsiToUtf8(workFolder_));
    });
    const std::vector<std::string> expected{workFolder_, "first", "second word", "third"};
    ASSERT_EQ(recorded.size(), expected.size()) << logText_.str();
    EXPECT_EQ(Lowered(recorded[0]), Lowered(expected[0]));
    EXPECT_EQ(std::vector(recorded.begin() + 1, recorded.end()),
              std::vector(expected.begin() + 1, expected.end()));
    EXPECT_EQ(logText_.str(), "");
}

TEST_F(ShellLaunchTest, PassesParametersInTheAnsiCodePage) {
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the system's ANSI code page is " << GetACP() << ", not 1252";
    }
    const std::vector<std::string> recorded = RunAndRead([&] {
        launcher_.ExecuteProgram(helper_,
                                 "gr\xC3\xBC\xC3\x9F"
                                 "e",
                                 AnsiToUtf8(workFolder_));
    });
    ASSERT_EQ(recorded.size(), 2U) << logText_.str();
    EXPECT_EQ(recorded[1],
              "gr\xFC\xDF"
              "e");
}

TEST_F(ShellLaunchTest, EmptyParametersAndFolderKeepTheCurrentFolder) {
    for (const bool command : {false, true}) {
        SCOPED_TRACE(command ? "command" : "program with empty texts");
        const std::vector<std::string> recorded = RunAndRead([&] {
            if (command) {
                launcher_.ExecuteCommand(helper_);
            } else {
                launcher_.ExecuteProgram(helper_, "", "");
            }
        });
        ASSERT_EQ(recorded.size(), 1U) << logText_.str();
        EXPECT_EQ(Lowered(recorded[0]), Lowered(CurrentFolderAnsi()));
    }
}

TEST_F(ShellLaunchTest, TellsTheLogWhatCannotBeOpenedButNotItsParameters) {
    const std::string missing = AnsiToUtf8(workFolder_) + "\\missing.exe";
    launcher_.ExecuteProgram(missing, "secret-parameter", "");
    const std::string text = logText_.str();
    EXPECT_NE(text.find("cannot open \"" + missing + "\""), std::string::npos) << text;
    EXPECT_EQ(text.find("secret-parameter"), std::string::npos) << text;
}

TEST_F(ShellLaunchTest, RefusesTextsWithANul) {
    launcher_.ExecuteProgram(helper_, std::string("a\0b", 3), "");
    EXPECT_NE(logText_.str().find("NUL"), std::string::npos) << logText_.str();
}

}  // namespace
}  // namespace corvane::win32

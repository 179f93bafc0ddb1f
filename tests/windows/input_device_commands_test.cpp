// corvane.exe's commands that set up a keyboard or remote control, run as a user runs
// them: from a copy of the program with drivers\keyboard.dll beside it, its output
// redirected to a file. Under Wine, Raw Input lists Wine's one keyboard.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/temporary_folder.h"

namespace corvane {
namespace {

using ::testing::HasSubstr;

// A guard against a program that hangs, not a measure of speed: Wine in the test guest
// is slow to start a program.
constexpr DWORD kHangGuardMs = 180000;

struct CommandRun {
    DWORD status = 0;
    std::string output;  // standard output and standard error together
};

class InputDeviceCommandsTest : public ::testing::Test {
  protected:
    InputDeviceCommandsTest() {
        std::filesystem::copy_file(TEST_CORVANE_DESKTOP_EXE, folder_.Path() / "corvane.exe");
        std::filesystem::create_directories(folder_.Path() / "drivers");
        std::filesystem::copy_file(TEST_KEYBOARD_DLL, folder_.Path() / "drivers" / "keyboard.dll");
    }

    const std::filesystem::path& Folder() const { return folder_.Path(); }

    CommandRun RunCorvane(const std::string& arguments) {
        // A file of its own for each run: Wine may close a handle the ended program
        // inherited only after its process has signalled its end.
        const std::filesystem::path outputFile =
            folder_.Path() / ("output-" + std::to_string(++runs_) + ".txt");
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE output = CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(output, INVALID_HANDLE_VALUE);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output;
        startup.hStdError = output;
        std::wstring commandLine = L"\"" + (folder_.Path() / "corvane.exe").wstring() + L"\" " +
                                   std::filesystem::path(arguments).wstring();
        PROCESS_INFORMATION process{};
        const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                            nullptr, folder_.Path().c_str(), &startup, &process);
        CloseHandle(output);
        CommandRun run;
        if (!started) {
            ADD_FAILURE() << "corvane.exe did not start: error " << GetLastError();
            return run;
        }
        EXPECT_EQ(WaitForSingleObject(process.hProcess, kHangGuardMs), WAIT_OBJECT_0);
        GetExitCodeProcess(process.hProcess, &run.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        std::ifstream in(outputFile, std::ios::binary);
        run.output.assign(std::istreambuf_iterator<char>(in), {});
        return run;
    }

  private:
    testing::TemporaryFolder folder_;
    int runs_ = 0;
};

TEST_F(InputDeviceCommandsTest, ListsAKeyboardAndWritesADeviceForIt) {
    const CommandRun list = RunCorvane("--list-input-devices");
    EXPECT_EQ(list.status, 0u) << list.output;
    std::smatch path;
    ASSERT_TRUE(std::regex_search(list.output, path, std::regex(R"(^(\S.*)\r?\n    name:)")))
        << list.output;
    EXPECT_THAT(list.output, HasSubstr("kind:    keyboard"));

    const CommandRun made = RunCorvane("--new-device \"path=" + path[1].str() + "\" remote");
    EXPECT_EQ(made.status, 0u) << made.output;
    EXPECT_THAT(made.output, HasSubstr("Wrote"));
    const std::filesystem::path device = Folder() / "Devices" / "remote";
    EXPECT_TRUE(std::filesystem::exists(device / "keyboard.dll"));
    std::ifstream in(device / "device.xml", std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), {});
    EXPECT_THAT(xml, HasSubstr("<clientname>keyboard.dll</clientname>"));
    EXPECT_THAT(xml, HasSubstr("<keyboard path="));

    // The folder is taken now.
    const CommandRun again = RunCorvane("--new-device \"path=" + path[1].str() + "\" remote");
    EXPECT_EQ(again.status, 1u);
    EXPECT_THAT(again.output, HasSubstr("exists already"));
}

TEST_F(InputDeviceCommandsTest, RefusesWhatChoosesNoDeviceOrNoFolder) {
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--new-device vendor=zz remote", "not a hexadecimal id"},
        {"--new-device vendor=fffe,product=fffe remote", "no keyboard or consumer-control device"},
        {"--new-device vendor=046d ..\\elsewhere", "is not a folder name"},
        {"--new-device vendor=046d", "usage:"},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunCorvane(c.arguments);
        EXPECT_EQ(run.status, 1u) << c.arguments;
        EXPECT_THAT(run.output, HasSubstr(c.says)) << c.arguments;
    }
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Devices"));
}

}  // namespace
}  // namespace corvane

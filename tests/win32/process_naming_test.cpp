// Which class of Windows the reported version falls in, and how listed processes are
// named in each.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actions/win32/process_naming.h"
#include "actions/win32/windows_version.h"

namespace corvane::win32 {
namespace {

constexpr std::uint32_t kNt = kPlatformWin32Nt;
constexpr std::uint32_t kWin9x = 1;

TEST(ClassifyWindowsTest, DecidesByPlatformAndVersion) {
    struct Case {
        WindowsVersion version;
        WindowsClass expected;
    };
    const std::vector<Case> cases{
        {{kNt, 3, 1}, WindowsClass::WinNT3},
        {{kNt, 3, 5}, WindowsClass::WinNT3},
        {{kNt, 3, 51}, WindowsClass::WinNT3},
        {{kNt, 3, 10}, WindowsClass::Other},
        {{kNt, 3, 0}, WindowsClass::Other},
        {{kNt, 4, 0}, WindowsClass::WinNT4},
        {{kNt, 4, 7}, WindowsClass::WinNT4},
        {{kNt, 5, 0}, WindowsClass::Win2000OrLater},
        {{kNt, 5, 1}, WindowsClass::Win2000OrLater},
        {{kNt, 6, 2}, WindowsClass::Win2000OrLater},
        {{kNt, 10, 0}, WindowsClass::Win2000OrLater},
        {{kNt, 2, 0}, WindowsClass::Other},
        {{kWin9x, 4, 10}, WindowsClass::Other},
        {{kWin9x, 4, 90}, WindowsClass::Other},
        {{0, 5, 0}, WindowsClass::Other},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "platform " << test.version.PlatformId << " version "
                                          << test.version.Major << "." << test.version.Minor);
        EXPECT_EQ(ClassifyWindows(test.version), test.expected);
    }
}

TEST(ClassifyWindowsTest, TheRunningSystemIsWindows2000OrLater) {
    // Wine and every Windows that runs this program report NT 5 or later.
    EXPECT_EQ(ClassifyWindows(ReportedWindowsVersion()), WindowsClass::Win2000OrLater);
}

TEST(FileNamePartTest, CutsAfterTheLastBackslashOrColon) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"C:\\WINDOWS\\EXPLORER.EXE", "EXPLORER.EXE"},
        {"C:NOTEPAD.EXE", "NOTEPAD.EXE"},
        {"notepad.exe", "notepad.exe"},
        {"C:\\Program Files\\", ""},
        {"\\\\server\\share\\tool.exe", "tool.exe"},
        {"", ""},
        {"a:b\\c", "c"},
        {"a\\b:c", "c"},
        {"C:\\Mus\xC3\xA9\\k\xC3\xB6r.exe", "k\xC3\xB6r.exe"},
        {"dir/name.exe", "dir/name.exe"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        EXPECT_EQ(FileNamePart(test.path), test.expected);
    }
}

// Reads names from a table and remembers which processes were opened.
class FakeProcesses {
  public:
    std::vector<std::uint32_t> opened;

    ProcessNameReader Reader() {
        return [this](std::uint32_t id) {
            opened.push_back(id);
            switch (id) {
                case 2:
                    return std::string("C:\\WINNT\\system32\\ntoskrnl.exe");
                case 8:
                    return std::string("C:\\WINNT\\system32\\smss.exe");
                default:
                    return std::string();  // refuses to be opened
            }
        };
    }
};

TEST(NameFromIdListTest, NamesFixedProcessesAndReadsTheOthers) {
    struct Case {
        WindowsClass windows;
        std::uint32_t id;
        const char* expected;
        bool opened;
    };
    const std::vector<Case> cases{
        {WindowsClass::WinNT4, 0, "System Idle Process", false},
        {WindowsClass::WinNT3, 0, "System Idle Process", false},
        {WindowsClass::WinNT4, 2, "System Process", false},
        {WindowsClass::WinNT3, 2, "C:\\WINNT\\system32\\ntoskrnl.exe", true},
        {WindowsClass::WinNT4, 8, "C:\\WINNT\\system32\\smss.exe", true},
        {WindowsClass::WinNT4, 44, "", true},  // left out of the list
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "process " << test.id);
        FakeProcesses processes;
        EXPECT_EQ(NameFromIdList(test.windows, test.id, processes.Reader()), test.expected);
        EXPECT_EQ(processes.opened,
                  test.opened ? std::vector<std::uint32_t>{test.id} : std::vector<std::uint32_t>{});
    }
}

TEST(NameFromSnapshotTest, ReadsOnNtAndTakesTheSnapshotNameElsewhere) {
    struct Case {
        const char* name;
        WindowsClass windows;
        std::uint32_t id;
        const char* exeField;
        bool fullPaths;
        const char* expected;
        bool opened;
    };
    const std::vector<Case> cases{
        {"idle process on NT", WindowsClass::Win2000OrLater, 0, "[System Process]", true,
         "System Idle Process", false},
        {"idle process on 98", WindowsClass::Other, 0, "", false, "System Idle Process", false},
        {"readable process on NT", WindowsClass::Win2000OrLater, 8, "smss.exe", true,
         "C:\\WINNT\\system32\\smss.exe", true},
        {"protected process on NT keeps the snapshot name", WindowsClass::Win2000OrLater, 4,
         "System", true, "System", true},
        {"protected process without any name", WindowsClass::Win2000OrLater, 4, "", false, "",
         true},
        {"98 with full paths", WindowsClass::Other, 8, "C:\\WINDOWS\\EXPLORER.EXE", true,
         "C:\\WINDOWS\\EXPLORER.EXE", false},
        {"98 cut to the file name", WindowsClass::Other, 8, "C:\\WINDOWS\\EXPLORER.EXE", false,
         "EXPLORER.EXE", false},
        {"98 with a drive-relative path", WindowsClass::Other, 8, "C:KERNEL32.DLL", false,
         "KERNEL32.DLL", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FakeProcesses processes;
        EXPECT_EQ(NameFromSnapshot(test.windows, test.id, test.exeField, test.fullPaths,
                                   processes.Reader()),
                  test.expected);
        EXPECT_EQ(processes.opened,
                  test.opened ? std::vector<std::uint32_t>{test.id} : std::vector<std::uint32_t>{});
    }
}

}  // namespace
}  // namespace corvane::win32

#include "actions/process/process_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "support/temporary_folder.h"

namespace corvane {
namespace {

using testing::TemporaryFolder;

TEST(ProcessTableTest, ReadsThisProcessFromProc) {
    const ProcessTable table;
    const auto self = static_cast<std::uint32_t>(::getpid());
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(table.ProcessFileName(self, true), executable.string());
    EXPECT_EQ(table.ProcessFileName(self, false), executable.filename().string());

    const std::optional<std::vector<ProcessEntry>> processes = table.ListProcesses(true);
    ASSERT_TRUE(processes.has_value());
    EXPECT_NE(std::ranges::find(*processes, ProcessEntry{executable.string(), self}),
              processes->end());
}

TEST(ProcessTableTest, NamesEveryProcessAsFarAsItCanBeRead) {
    TemporaryFolder proc;
    std::filesystem::create_directories(proc.Path() / "100");
    std::filesystem::create_symlink("/opt/fake/bin/editor", proc.Path() / "100/exe");
    proc.Write("200/comm", "kworker/0:1\n");  // no executable: the kernel's short name
    std::filesystem::create_directories(proc.Path() / "300");  // nothing readable
    std::filesystem::create_directories(proc.Path() / "self");
    std::filesystem::create_directories(proc.Path() / "12x");
    const ProcessTable table(proc.Path());

    std::optional<std::vector<ProcessEntry>> processes = table.ListProcesses(false);
    ASSERT_TRUE(processes.has_value());
    std::ranges::sort(*processes, {}, &ProcessEntry::ProcessId);
    EXPECT_EQ(*processes,
              (std::vector<ProcessEntry>{{"editor", 100}, {"kworker/0:1", 200}, {"", 300}}));
    EXPECT_EQ(table.ProcessName(100, true), "/opt/fake/bin/editor");
    EXPECT_EQ(table.ProcessFileName(200, true), "");
    EXPECT_EQ(table.ProcessName(400, true), "");
}

TEST(ProcessTableTest, AnUnreadableProcFileSystemGivesNoList) {
    const ProcessTable table("/nonexistent/proc");
    EXPECT_FALSE(table.ListProcesses(true).has_value());
}

}  // namespace
}  // namespace corvane

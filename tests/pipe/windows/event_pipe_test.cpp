// The Windows named pipe of the pipe driver, read by EventPipe: writers one after
// another, refused lines, a name that is taken, Stop at any point, and who may open it.
#include "event_pipe.h"

#include <aclapi.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pipe_test_support.h"
#include "platform/log.h"
#include "platform/path_text.h"

namespace corvane::pipe {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class WindowsEventPipeTest : public ::testing::Test {
  protected:
    void Open() {
        std::string error;
        ASSERT_TRUE(pipe.Open(
            name, [this](std::string_view line) { lines.Add(line); }, error))
            << error;
    }

    // What the log holds once the pipe has stopped reading.
    std::string Logged() {
        pipe.Close();
        return out.str();
    }

    std::string NameText() const { return PathText(std::filesystem::path(name)); }

    std::wstring name = UniquePipeName();
    std::ostringstream out;
    Log log{out};
    Received lines;
    EventPipe pipe{log};
};

// A writer connects, writes and goes; the next one may connect then, waiting while the
// pipe is busy. The last line of a writer ends with it, and each writer's lines are its
// own.
TEST_F(WindowsEventPipeTest, ReadsTheLinesOfOneWriterAfterAnother) {
    Open();
    {
        const PipeWriter first(name);
        ASSERT_TRUE(first.Connected()) << first.Error();
        ASSERT_TRUE(first.Write("set|1\r\nunset|1\r\nrepe"));
    }
    {
        const PipeWriter second(name);
        ASSERT_TRUE(second.Connected()) << second.Error();
        ASSERT_TRUE(second.Write("at|2"));
    }
    EXPECT_THAT(lines.WaitFor(4), UnorderedElementsAre("set|1", "unset|1", "repe", "at|2"));
    EXPECT_EQ(Logged(), "");
}

// Two echo lines of a batch file: each echo opens the pipe once, without waiting, right
// after the last one closed it. Another instance is ready for each of them.
TEST_F(WindowsEventPipeTest, WritersRightAfterOneAnotherFindThePipeReady) {
    Open();
    for (const char* line : {"set|1\r\n", "unset|1\r\n", "set|2\r\n", "unset|2\r\n"}) {
        const PipeWriter echo(name, GENERIC_WRITE, PipeWriter::Busy::ConnectAtOnce);
        ASSERT_TRUE(echo.Connected()) << line << echo.Error();
        ASSERT_TRUE(echo.Write(line));
    }
    EXPECT_THAT(lines.WaitFor(4), UnorderedElementsAre("set|1", "unset|1", "set|2", "unset|2"));
}

// Writers connected at once each have lines of their own, never mixed; one more than
// the pipe has instances finds it busy.
TEST_F(WindowsEventPipeTest, WritersAtOnceKeepTheirLinesWhole) {
    Open();
    std::vector<std::unique_ptr<PipeWriter>> writers;
    for (std::size_t i = 0; i < EventPipe::kInstances; ++i) {
        writers.push_back(
            std::make_unique<PipeWriter>(name, GENERIC_WRITE, PipeWriter::Busy::ConnectAtOnce));
        ASSERT_TRUE(writers.back()->Connected()) << i << ": " << writers.back()->Error();
    }
    const PipeWriter oneMore(name, GENERIC_WRITE, PipeWriter::Busy::ConnectAtOnce);
    EXPECT_FALSE(oneMore.Connected());
    EXPECT_EQ(oneMore.Error(), static_cast<DWORD>(ERROR_PIPE_BUSY));
    ASSERT_TRUE(writers[0]->Write("se"));
    ASSERT_TRUE(writers[1]->Write("unset|"));
    ASSERT_TRUE(writers[0]->Write("t|7\n"));
    ASSERT_TRUE(writers[1]->Write("8\n"));
    ASSERT_TRUE(writers[2]->Write("repeat|9"));
    writers[2].reset();
    EXPECT_THAT(lines.WaitFor(3), UnorderedElementsAre("set|7", "unset|8", "repeat|9"));
}

TEST_F(WindowsEventPipeTest, RefusesALineHoldingANulByteOrOverlongAndReadsTheNext) {
    Open();
    {
        const PipeWriter writer(name);
        ASSERT_TRUE(writer.Connected()) << writer.Error();
        ASSERT_TRUE(writer.Write("set|12\0|x\n"s + std::string(5000, 'x') + "\nset|3\n"));
    }
    EXPECT_THAT(lines.WaitFor(1), ElementsAre("set|3"));
    EXPECT_EQ(Logged(), "corvane: " + NameText() + ": ignored a line holding a NUL byte\n" +
                            "corvane: " + NameText() + ": ignored a line longer than 1024 bytes\n");
}

// Another copy of Corvane with a device folder of the same name, or any program that
// made the pipe first, keeps it: the second one is refused, the first goes on.
TEST_F(WindowsEventPipeTest, ASecondPipeOfTheSameNameIsRefused) {
    Open();
    std::ostringstream otherOut;
    Log otherLog(otherOut);
    EventPipe other(otherLog);
    std::string error;
    EXPECT_FALSE(other.Open(
        name, [](std::string_view) {}, error));
    EXPECT_EQ(error, NameText() +
                         " is in use by another program: another Corvane of this user, run from "
                         "another folder with a device folder of the same name, or a program of "
                         "another user; rename the device folder to use both");
    {
        const PipeWriter writer(name);
        ASSERT_TRUE(writer.Connected()) << writer.Error();
        ASSERT_TRUE(writer.Write("set|5\n"));
    }
    EXPECT_THAT(lines.WaitFor(1), ElementsAre("set|5"));
}

// Close wakes the reader wherever it waits and leaves no thread behind; the pipe is
// gone then, and its name free again.
TEST_F(WindowsEventPipeTest, CloseEndsTheReaderWhileItWaitsForAWriterOrForBytes) {
    const std::size_t threads = ThreadCount();
    Open();
    pipe.Close();
    EXPECT_EQ(ThreadCount(), threads);

    Open();
    const PipeWriter silent(name);
    ASSERT_TRUE(silent.Connected()) << silent.Error();
    ASSERT_TRUE(silent.Write("set|1\n"));
    EXPECT_THAT(lines.WaitFor(1), ElementsAre("set|1"));
    pipe.Close();
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_FALSE(silent.Write("set|2\n"));
}

std::vector<std::uint64_t> TokenUser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    DWORD size = 0;
    GetTokenInformation(token, ::TokenUser, nullptr, 0, &size);
    std::vector<std::uint64_t> storage(size / sizeof(std::uint64_t) + 1);
    if (!GetTokenInformation(token, ::TokenUser, storage.data(), size, &size)) {
        storage.clear();
    }
    CloseHandle(token);
    return storage;
}

// The pipe's owner is the user running Corvane, and its access list admits that user
// and no one else.
TEST_F(WindowsEventPipeTest, AdmitsOnlyTheUserRunningIt) {
    Open();
    const PipeWriter writer(name, GENERIC_WRITE | READ_CONTROL);
    ASSERT_TRUE(writer.Connected()) << writer.Error();
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetSecurityInfo(writer.Handle(), SE_KERNEL_OBJECT,
                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                              nullptr, &dacl, nullptr, &descriptor),
              ERROR_SUCCESS);
    const std::vector<std::uint64_t> user = TokenUser();
    ASSERT_FALSE(user.empty());
    const PSID userSid = reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
    EXPECT_TRUE(owner != nullptr && EqualSid(owner, userSid));
    ASSERT_NE(dacl, nullptr);
    EXPECT_EQ(dacl->AceCount, 1);
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, &ace));
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    EXPECT_TRUE(EqualSid(const_cast<DWORD*>(&allowed->SidStart), userSid));
    LocalFree(descriptor);
}

}  // namespace
}  // namespace corvane::pipe

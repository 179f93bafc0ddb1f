#include "event_pipe.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "support/temporary_folder.h"

namespace corvane::pipe {
namespace {

using ::testing::ElementsAre;
using testing::TemporaryFolder;

// The lines the pipe hands on, as they come from the reader thread.
class Lines {
  public:
    void Add(std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
        changed_.notify_all();
    }
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return lines_.size() >= count; });
        return lines_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

class EventPipeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(pipe.Open(
            path, [this](std::string_view line) { lines.Add(line); }, error))
            << error;
    }

    void Write(std::string_view bytes) const {
        const int writer = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(writer);
    }

    // What the log holds once the pipe has stopped reading.
    std::string Logged() {
        pipe.Close();
        return out.str();
    }

    TemporaryFolder temp;
    std::filesystem::path path = temp.Path() / "events";
    std::ostringstream out;
    Log log{out};
    Lines lines;
    EventPipe pipe{log};
};

// The handler passes each line on as a C string, which would end at the NUL: the
// event before it would run.
TEST_F(EventPipeTest, DropsALineHoldingANulByteAndSaysSo) {
    using namespace std::string_literals;
    Write("set|1\n"s + "set|12\0|x\n"s + "unset|1\n"s);
    EXPECT_THAT(lines.WaitFor(2), ElementsAre("set|1", "unset|1"));
    EXPECT_EQ(Logged(), "corvane: " + path.string() + ": ignored a line holding a NUL byte\n");
}

TEST_F(EventPipeTest, DropsAnOverlongLineAndSaysSo) {
    Write("set|1\r\n" + std::string(5000, 'x') + "\nrepeat|3\n");
    EXPECT_THAT(lines.WaitFor(2), ElementsAre("set|1", "repeat|3"));
    EXPECT_EQ(Logged(), "corvane: " + path.string() + ": ignored a line longer than 1024 bytes\n");
}

}  // namespace
}  // namespace corvane::pipe

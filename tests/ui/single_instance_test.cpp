#include "ui/single_instance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/device_tree.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A base folder, and on POSIX a private runtime folder of the test's own in
// XDG_RUNTIME_DIR for the claims, restored afterwards.
class SingleInstanceTest : public ::testing::Test {
  protected:
    SingleInstanceTest() {
#ifndef _WIN32
        if (const char* value = std::getenv("XDG_RUNTIME_DIR")) {
            previousRuntime_ = value;
        }
        fs::create_directory(runtime_.Base() / "run");
        fs::permissions(runtime_.Base() / "run", fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (runtime_.Base() / "run").c_str(), 1);
#endif
    }
    ~SingleInstanceTest() override {
#ifndef _WIN32
        if (previousRuntime_) {
            setenv("XDG_RUNTIME_DIR", previousRuntime_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
#endif
    }

    // The entries of Corvane's runtime folder.
    std::vector<fs::path> RuntimeEntries() const {
        std::vector<fs::path> entries;
        std::error_code ignored;
        for (const auto& entry :
             fs::directory_iterator(runtime_.Base() / "run" / "corvane", ignored)) {
            entries.push_back(entry.path());
        }
        return entries;
    }

    testing::DeviceTree base_;
    testing::DeviceTree runtime_;
    std::optional<std::string> previousRuntime_;
};

TEST_F(SingleInstanceTest, ASecondStartIsAnsweredByTheRunningInstance) {
    const InstanceClaim first = SingleInstance::Claim(base_.Base());
    ASSERT_NE(first.instance, nullptr);
    int requests = 0;
    first.instance->OnSettingsRequested([&requests] { ++requests; });

    // The second start waits on its own thread while this one runs the event loop.
    std::atomic<bool> done{false};
    InstanceClaim second;
    std::thread secondStart([&] {
        second = SingleInstance::Claim(base_.Base());
        done = true;
    });
    const QDeadlineTimer deadline(20s);
    while ((!done || requests == 0) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    secondStart.join();

    EXPECT_EQ(second.instance, nullptr);
    EXPECT_TRUE(second.otherInstanceAnswered);
    EXPECT_EQ(second.error, "");
    EXPECT_EQ(requests, 1);
}

// A running instance that does not serve its socket (it hangs in its start-up) still
// takes the connection and the request; only its missing answer tells.
TEST_F(SingleInstanceTest, ASecondStartThatGetsNoAnswerSaysSo) {
    const InstanceClaim first = SingleInstance::Claim(base_.Base());
    ASSERT_NE(first.instance, nullptr);
    first.instance->OnSettingsRequested([] {});

    const InstanceClaim second = SingleInstance::Claim(base_.Base(), 300ms);
    EXPECT_EQ(second.instance, nullptr);
    EXPECT_FALSE(second.otherInstanceAnswered);
}

#ifndef _WIN32
using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST_F(SingleInstanceTest, ReleaseAndTheEndOfTheInstanceRemoveTheLockAndTheSocket) {
    InstanceClaim first = SingleInstance::Claim(base_.Base());
    ASSERT_NE(first.instance, nullptr);
    EXPECT_THAT(RuntimeEntries(), SizeIs(2));
    first.instance->Release();
    EXPECT_THAT(RuntimeEntries(), IsEmpty());
    first.instance->Release();  // again: nothing more happens

    // The next start claims at once, although the released instance still exists.
    InstanceClaim second = SingleInstance::Claim(base_.Base(), 0ms);
    ASSERT_NE(second.instance, nullptr);
    EXPECT_THAT(RuntimeEntries(), SizeIs(2));
    first.instance.reset();  // ending after the next start took over removes nothing of it
    EXPECT_THAT(RuntimeEntries(), SizeIs(2));
    second.instance.reset();
    EXPECT_THAT(RuntimeEntries(), IsEmpty());
}

// What an instance that was killed leaves: its lock file, and its socket with no one
// listening. The next start takes both over without a word.
TEST_F(SingleInstanceTest, AStartTakesOverTheFilesOfAnInstanceThatDidNotEndInOrder) {
    std::vector<fs::path> names;
    {
        InstanceClaim first = SingleInstance::Claim(base_.Base());
        ASSERT_NE(first.instance, nullptr);
        names = RuntimeEntries();
    }
    ASSERT_THAT(names, SizeIs(2));
    for (const fs::path& name : names) {
        if (name.extension() == ".lock") {
            // An old lock file naming a process that runs: this one.
            std::ofstream(name) << getpid() << "\ncorvane\n\n";
        } else {
            const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
            ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            close(stale);
        }
    }

    const InstanceClaim claim = SingleInstance::Claim(base_.Base(), 0ms);
    ASSERT_NE(claim.instance, nullptr);
    EXPECT_EQ(claim.error, "");
    claim.instance->OnSettingsRequested([] {});
    // The socket is the new instance's: a later start reaches it.
    std::atomic<bool> done{false};
    InstanceClaim later;
    std::thread laterStart([&] {
        later = SingleInstance::Claim(base_.Base());
        done = true;
    });
    const QDeadlineTimer deadline(20s);
    while (!done && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    laterStart.join();
    EXPECT_TRUE(later.otherInstanceAnswered);
}

TEST_F(SingleInstanceTest, NeverAsksAProcessOfAnotherUser) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can serve a socket as another user";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    std::vector<fs::path> names;
    {
        InstanceClaim first = SingleInstance::Claim(base_.Base());
        ASSERT_NE(first.instance, nullptr);
        names = RuntimeEntries();
    }
    ASSERT_THAT(names, SizeIs(2));
    fs::path lockPath = names[0];
    fs::path socketPath = names[1];
    if (lockPath.extension() != ".lock") {
        std::swap(lockPath, socketPath);
    }
    // The lock is held here; the socket is bound here and listened on by a process
    // of another user, whose credentials a connection then carries.
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setuid(nobody->pw_uid) == 0 && listen(server, 4) == 0) {
            pause();
        }
        _exit(1);
    }
    InstanceClaim claim;
    const QDeadlineTimer deadline(20s);
    while (claim.error.empty() && !deadline.hasExpired()) {
        claim = SingleInstance::Claim(base_.Base(), 1s);  // until the child listens
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(server);
    close(lock);

    EXPECT_EQ(claim.instance, nullptr);
    EXPECT_FALSE(claim.otherInstanceAnswered);
    EXPECT_EQ(claim.error, "refusing to ask the process at " + socketPath.string() +
                               ": it runs as user id " + std::to_string(nobody->pw_uid) +
                               ", not as this user");
}
#endif

}  // namespace
}  // namespace corvane

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "x11/desktop_fixture.h"

extern char** environ;

namespace corvane::testing {
namespace {

// Calls every member of the desktop that uses the display.
void UseEverything(X11Desktop& desktop) {
    desktop.CurrentWindow();
    desktop.FocusedControl();
    desktop.WindowTitle(1);
    desktop.WindowClassName(1);
    desktop.WindowProcessFileName(1);
    desktop.MinimizeCurrentWindow();
    desktop.MaximizeCurrentWindow();
    desktop.CloseCurrentWindow();
    desktop.SendToFocused(769);
    desktop.SendKeyboardEvent('A', true, true, true, true, 0);
    desktop.SendKeyboardEvent(124, false, false, false, false, 0);  // F13, on a spare keycode
    desktop.SendMouseEvent("mouse|leftclickdown");
    desktop.SendMouseEvent("mouse|leftclickup");
}

// Holds the lock that with_desktop.sh takes around each server start: servers
// starting at the same moment contend for one display number, and the loser can take
// the winner's socket file with it.
class ServerStartLock {
  public:
    ServerStartLock() {
        const char* folder = std::getenv("TMPDIR");
        const std::string path =
            std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
            "/corvane-xvfb-start.lock";
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            throw std::runtime_error("cannot open " + path);
        }
        if (::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot lock " + path);
        }
    }
    ~ServerStartLock() { ::close(fd_); }
    ServerStartLock(const ServerStartLock&) = delete;
    ServerStartLock& operator=(const ServerStartLock&) = delete;

  private:
    int fd_ = -1;
};

// An X server of the test's own, so that it can be ended under the desktop's feet.
class PrivateServer {
  public:
    PrivateServer() {
        const ServerStartLock startLock;
        int pipe[2];
        if (::pipe(pipe) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        std::string arguments[] = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp"};
        char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(),
                        arguments[3].data(), arguments[4].data(), nullptr};
        const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        std::string number;
        char c = 0;
        while (failed == 0 && ::read(pipe[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(pipe[0]);
        if (failed != 0 || number.empty()) {
            throw std::runtime_error("cannot start Xvfb");
        }
        name_ = ":" + number;
    }
    ~PrivateServer() { Kill(); }

    const std::string& name() const { return name_; }
    void Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

TEST(BareDesktopServerGoneTest, ActionsDoNothingOnceTheServerHasGone) {
    PrivateServer server;
    const auto desktop = OpenX11Desktop(server.name().c_str());
    ASSERT_TRUE(desktop->Available());
    UseEverything(*desktop);
    server.Kill();
    UseEverything(*desktop);  // must not end the program
    EXPECT_FALSE(desktop->Available());
    EXPECT_EQ(desktop->CurrentWindow(), 0U);
    EXPECT_EQ(desktop->WindowTitle(1), "");
}

TEST(NoXTestDesktopTest, DisplayWithoutXTestGivesAnInertDesktop) {
    ClientProcess client({"--take-focus", "--title", "focused"});
    ASSERT_TRUE(client.WaitUntilFocused());
    const auto desktop = OpenX11Desktop();
    EXPECT_FALSE(desktop->Available());
    EXPECT_EQ(desktop->CurrentWindow(), 0U);
    EXPECT_EQ(desktop->FocusedControl(), 0U);
    EXPECT_EQ(desktop->WindowTitle(client.top()), "");
    EXPECT_EQ(desktop->WindowClassName(client.top()), "");
    EXPECT_EQ(desktop->WindowProcessFileName(client.top()), "");
    UseEverything(*desktop);
    // Nothing was typed or clicked.
    EXPECT_FALSE(client.NextEvent(500ms).has_value());
}

}  // namespace
}  // namespace corvane::testing

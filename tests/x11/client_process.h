#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::testing {

using namespace std::chrono_literals;

// One event line of the test client, e.g. "key press a 4 12345".
struct ClientEvent {
    std::string device;  // "key" or "button"
    bool press = false;
    std::string what;  // keysym name or button number
    unsigned state = 0;
    unsigned long window = 0;
};

// The test client (test_client.cpp) running as a process of its own, with its report
// lines read from a pipe. Ended (SIGTERM) when this object goes.
class ClientProcess {
  public:
    explicit ClientProcess(const std::vector<std::string>& options);
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    pid_t pid() const { return pid_; }
    unsigned long top() const { return top_; }
    unsigned long child() const { return child_; }

    // The next report line, or nothing when none comes within the timeout.
    std::optional<std::string> NextLine(std::chrono::milliseconds timeout = 20s);
    // Skips lines until one starts with prefix; that line, or nothing.
    std::optional<std::string> WaitForLine(std::string_view prefix,
                                           std::chrono::milliseconds timeout = 20s);
    // Waits for "ready" and then for the focus to reach the window that should have
    // it (the child when there is one); false when that does not happen.
    bool WaitUntilFocused(std::chrono::milliseconds timeout = 20s);
    // The next key or button event line, other lines skipped.
    std::optional<ClientEvent> NextEvent(std::chrono::milliseconds timeout = 20s);
    // True when the process ends within the timeout.
    bool WaitForExit(std::chrono::milliseconds timeout = 20s);

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffer_;
    unsigned long top_ = 0;
    unsigned long child_ = 0;
};

// The path of the test client program.
std::string TestClientPath();

// The client's next count events, each as describe gives it, followed by
// " (<device> at <window>)" when it is not an event of the expected device on the
// expected window; fewer when they do not come.
std::vector<std::string> ReadEvents(ClientProcess& client, std::size_t count,
                                    std::string_view device, unsigned long window,
                                    const std::function<std::string(const ClientEvent&)>& describe);

}  // namespace corvane::testing

#include "x11/client_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace corvane::testing {

std::string TestClientPath() {
    return CORVANE_X11_TEST_CLIENT;
}

ClientProcess::ClientProcess(const std::vector<std::string>& options) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> arguments{TestClientPath()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    output_ = pipe[0];
    if (failed != 0) {
        ::close(output_);
        throw std::runtime_error("cannot start the test client");
    }
}

ClientProcess::~ClientProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    ::close(output_);
}

std::optional<std::string> ClientProcess::NextLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd ready{output_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char chunk[4096];
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got <= 0) {
            return std::nullopt;  // the client has ended
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> ClientProcess::WaitForLine(std::string_view prefix,
                                                      std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        std::optional<std::string> line = NextLine(std::max(left, std::chrono::milliseconds(0)));
        if (!line || line->starts_with(prefix)) {
            return line;
        }
    }
}

bool ClientProcess::WaitUntilFocused(std::chrono::milliseconds timeout) {
    const std::optional<std::string> ready = WaitForLine("ready ", timeout);
    if (!ready) {
        return false;
    }
    std::istringstream fields(ready->substr(6));
    fields >> top_ >> child_;
    const std::string focus = "focus " + std::to_string(child_ != 0 ? child_ : top_);
    return WaitForLine(focus, timeout).has_value();
}

std::optional<ClientEvent> ClientProcess::NextEvent(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        std::optional<std::string> line = NextLine(std::max(left, std::chrono::milliseconds(0)));
        if (!line) {
            return std::nullopt;
        }
        if (!line->starts_with("key ") && !line->starts_with("button ")) {
            continue;
        }
        std::istringstream fields(*line);
        ClientEvent event;
        std::string direction;
        fields >> event.device >> direction >> event.what >> event.state >> event.window;
        event.press = direction == "press";
        return event;
    }
}

bool ClientProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

std::vector<std::string> ReadEvents(
    ClientProcess& client, std::size_t count, std::string_view device, unsigned long window,
    const std::function<std::string(const ClientEvent&)>& describe) {
    std::vector<std::string> events;
    while (events.size() < count) {
        const std::optional<ClientEvent> event = client.NextEvent();
        if (!event) {
            break;
        }
        std::string text = describe(*event);
        if (event->device != device || event->window != window) {
            text += " (" + event->device + " at " + std::to_string(event->window) + ")";
        }
        events.push_back(std::move(text));
    }
    return events;
}

}  // namespace corvane::testing

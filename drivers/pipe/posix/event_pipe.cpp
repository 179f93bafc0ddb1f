#include "event_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace corvane::pipe {
namespace {

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::generic_category().message(errno);
}

// A named pipe that only its owner, the user running Corvane, may use.
bool IsOwnPipe(const struct stat& status) {
    return S_ISFIFO(status.st_mode) && status.st_uid == geteuid();
}

bool PrepareEntry(const std::filesystem::path& path, std::string& error) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            error = SystemError("cannot inspect the pipe");
            return false;
        }
        if (mkfifo(path.c_str(), S_IRUSR | S_IWUSR) == 0) {
            return true;
        }
        if (errno != EEXIST || lstat(path.c_str(), &status) != 0) {
            error = SystemError("cannot create the pipe");
            return false;
        }
    }
    if (!IsOwnPipe(status)) {
        error = "refusing to use it: it exists and is not a named pipe owned by this user";
        return false;
    }
    return true;
}

}  // namespace

bool EventPipe::Open(const std::filesystem::path& path, LineHandler handler, std::string& error) {
    Close();
    if (!PrepareEntry(path, error)) {
        return false;
    }
    // Opened for reading and writing so that the pipe never reports an end when the
    // last writer goes; O_NOFOLLOW and the check on the open descriptor close the gap
    // between the check above and the open.
    pipeFd_ = open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (pipeFd_ < 0 || fstat(pipeFd_, &status) != 0 || !IsOwnPipe(status)) {
        error = pipeFd_ < 0 ? SystemError("cannot open the pipe")
                            : "refusing to use it: not a named pipe owned by this user";
        Close();
        return false;
    }
    fchmod(pipeFd_, S_IRUSR | S_IWUSR);

    std::array<int, 2> wake{};
    if (pipe2(wake.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        error = SystemError("cannot create the wake-up pipe");
        Close();
        return false;
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    lines_.emplace(log_, path.string(), std::move(handler));
    reader_ = std::thread(&EventPipe::ReadLoop, this);
    return true;
}

void EventPipe::Close() {
    if (reader_.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const auto written = write(wakeWrite_, &stop, 1);
        reader_.join();
    }
    for (int* fd : {&pipeFd_, &wakeRead_, &wakeWrite_}) {
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    }
    lines_.reset();
}

void EventPipe::ReadLoop() {
    std::array<pollfd, 2> watched{{{pipeFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}}};
    std::array<char, 4096> buffer{};
    while (true) {
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (watched[1].revents != 0) {
            return;
        }
        const ssize_t count = read(pipeFd_, buffer.data(), buffer.size());
        if (count > 0) {
            lines_->Take(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        }
    }
}

}  // namespace corvane::pipe

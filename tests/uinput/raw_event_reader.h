#pragma once

#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace corvane::testing {

// An open event node whose every event is read, SYN_REPORT included, without waiting
// longer than asked.
class RawEventReader {
  public:
    explicit RawEventReader(const std::filesystem::path& node)
        : descriptor_(::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (descriptor_ < 0) {
            throw std::runtime_error("cannot open " + node.string());
        }
    }
    ~RawEventReader() { ::close(descriptor_); }

    RawEventReader(const RawEventReader&) = delete;
    RawEventReader& operator=(const RawEventReader&) = delete;

    // The next event, or nothing when none arrives within wait.
    std::optional<input_event> Next(std::chrono::milliseconds wait) {
        input_event event{};
        if (::read(descriptor_, &event, sizeof event) == sizeof event) {
            return event;
        }
        pollfd ready{descriptor_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(wait.count())) == 1 &&
            ::read(descriptor_, &event, sizeof event) == sizeof event) {
            return event;
        }
        return std::nullopt;
    }

  private:
    int descriptor_;
};

}  // namespace corvane::testing

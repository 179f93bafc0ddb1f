#include "driver_messages.h"

#include <utility>

namespace corvane::drivers {

void DriverMessages::SetPrefix(std::string prefix) {
    const std::lock_guard lock(mutex_);
    prefix_ = std::move(prefix);
}

void DriverMessages::Tell(std::string_view message) {
    std::string line;
    {
        const std::lock_guard lock(mutex_);
        line = prefix_;
    }
    line += message;
    log_.Write(line);
}

void DriverMessages::TellOnce(const std::string& message) {
    {
        const std::lock_guard lock(mutex_);
        if (!told_.insert(message).second) {
            return;
        }
    }
    Tell(message);
}

}  // namespace corvane::drivers

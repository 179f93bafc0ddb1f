#include "event_lines.h"

#include "platform/log.h"

namespace corvane::pipe {

void EventLines::Take(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        if (!discarding_) {
            pending_.append(piece);
            if (pending_.size() > kMaxLineLength) {
                pending_.clear();
                discarding_ = true;
                log_.Write(pipeName_ + ": ignored a line longer than " +
                           std::to_string(kMaxLineLength) + " bytes");
            }
        }
        if (end == std::string_view::npos) {
            return;
        }
        if (!discarding_) {
            TakeLine(pending_);
        }
        pending_.clear();
        discarding_ = false;
        bytes.remove_prefix(end + 1);
    }
}

void EventLines::EndOfWriter() {
    if (!discarding_ && !pending_.empty()) {
        TakeLine(pending_);
    }
    pending_.clear();
    discarding_ = false;
}

void EventLines::TakeLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const std::size_t last = line.find_last_not_of(" \t");
    line = line.substr(0, last == std::string_view::npos ? 0 : last + 1);
    if (line.find('\0') != std::string_view::npos) {
        log_.Write(pipeName_ + ": ignored a line holding a NUL byte");
        return;
    }
    if (line.empty()) {
        return;
    }
    handler_(line);
}

}  // namespace corvane::pipe

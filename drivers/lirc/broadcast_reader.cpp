#include "broadcast_reader.h"

namespace corvane::lirc {

void BroadcastReader::Take(std::string_view piece, const ButtonHandler& onButton) {
    while (!piece.empty()) {
        const std::size_t end = piece.find('\n');
        const std::string_view part = piece.substr(0, end);
        if (!skippingLine_) {
            if (pending_.size() + part.size() > kMaxLineLength) {
                pending_.clear();
                skippingLine_ = true;
            } else {
                pending_.append(part);
            }
        }
        if (end == std::string_view::npos) {
            return;
        }
        ++linesEnded_;
        if (!skippingLine_) {
            TakeLine(pending_, onButton);
        }
        pending_.clear();
        skippingLine_ = false;
        piece.remove_prefix(end + 1);
    }
}

void BroadcastReader::Reset() {
    pending_.clear();
    skippingLine_ = false;
    inReplyBlock_ = false;
    linesEnded_ = 0;
}

void BroadcastReader::TakeLine(std::string_view line, const ButtonHandler& onButton) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    if (inReplyBlock_) {
        inReplyBlock_ = line != "END";
        return;
    }
    if (line == "BEGIN") {
        inReplyBlock_ = true;
        return;
    }
    if (const auto button = ParseButtonLine(line)) {
        onButton(*button);
    }
}

}  // namespace corvane::lirc

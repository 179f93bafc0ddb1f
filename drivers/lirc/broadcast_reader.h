#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "button_line.h"

namespace corvane::lirc {

// Turns the bytes that lircd sends on a client connection into button lines.
//
// The bytes arrive in pieces of any size; lines end with "\n". Besides button lines,
// lircd sends reply blocks, from a line "BEGIN" to a line "END" (the replies to
// commands, and "SIGHUP" when it rereads its configuration); everything inside one
// is skipped. A line longer than any button line is skipped up to its end without
// being kept, and a line that is not a button line is skipped too, so no input can
// make the reader hold more than one line's worth of bytes.
class BroadcastReader {
  public:
    using ButtonHandler = std::function<void(const ButtonLine& line)>;

    // Longer lines are skipped.
    static constexpr std::size_t kMaxLineLength = 1024;

    // Reads one piece of the stream, calling onButton for each complete button line.
    void Take(std::string_view piece, const ButtonHandler& onButton);

    // Forgets the partial line, any open block and the lines seen: for a new
    // connection.
    void Reset();

    // How many lines ended since the last Reset, whatever they held: whether the
    // other end of the connection has said anything complete.
    std::size_t LinesEnded() const { return linesEnded_; }

  private:
    void TakeLine(std::string_view line, const ButtonHandler& onButton);

    std::string pending_;
    bool skippingLine_ = false;
    bool inReplyBlock_ = false;
    std::size_t linesEnded_ = 0;
};

}  // namespace corvane::lirc

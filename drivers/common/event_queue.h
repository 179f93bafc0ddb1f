#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <string>

namespace corvane::drivers {

// The button event texts ("set|4", "repeat|4", "unset|4") waiting to be handed to
// Corvane, in order, with a limit on how many wait. A button is worth nothing
// minutes late, so beyond the limit the oldest presses and repeats give way. A press
// that gives way takes its repeats and its release with it (those still waiting and
// those yet to come), since nobody saw it pressed; a release whose press was handed
// on always stays, so no button is left held. Only releases of such presses can
// stay beyond the limit, at most one per button held.
class EventQueue {
  public:
    explicit EventQueue(std::size_t limit) : limit_(limit) {}

    // Adds one text; the number of texts dropped to keep within the limit (the new
    // one among them when it is the repeat or release of a dropped press).
    std::size_t Push(std::string text);
    // The oldest text, if any.
    std::optional<std::string> Pop();
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    // Forgets everything, presses held included.
    void Clear();

  private:
    enum class Kind { Press, Repeat, Release, Other };
    struct Entry {
        std::string text;
        Kind kind;
        std::string button;
        bool owed;  // a release whose press was queued: it must follow that press
    };

    static Entry Parse(std::string text);
    // Drops the oldest entry that may go; the number dropped with it.
    std::size_t DropOldest();
    // Drops the waiting repeats and release of a dropped press of `button`, from
    // `from` on; mutes those yet to come when its release is not waiting yet.
    std::size_t DropRestOfPress(std::size_t from, const std::string& button);

    std::size_t limit_;
    std::deque<Entry> entries_;
    std::set<std::string> pressed_;  // pressed (waiting or handed on), release not queued
    std::set<std::string> muted_;    // press dropped, release yet to come
};

}  // namespace corvane::drivers

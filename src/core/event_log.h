#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "platform/log.h"
#include "store/device_model.h"

namespace corvane {

// One entry of the event log: a button event with what it ran and what went wrong, or
// a message of the program's log (a driver, plug-in or file that could not be used).
// Recording an event copies only short texts and a few pointers: the script, its
// button, profile and device are read where they stand in the catalogue's snapshot,
// which the record keeps alive, when the record is shown.
struct EventRecord {
    std::uint64_t sequence = 0;  // given by the log, counted from 1
    std::chrono::system_clock::time_point time;
    bool isMessage = false;  // a log message: only time and errors are set
    std::int32_t deviceIndex = -1;
    std::string deviceName;  // set when no script was found
    std::string eventText;
    std::optional<EventType> type;
    ScriptInService script;          // the script found, none when none was
    std::vector<std::size_t> lines;  // its lines to run, in order
    std::size_t linesRun = 0;        // how many of them ran
    std::vector<std::string> errors;
};

// What a record names, read from the snapshot it keeps.
struct EventDescription {
    std::string deviceName;
    std::string buttonCaption;
    std::string profileCaption;
    std::vector<std::string> actions;  // captions of the lines that ran, in order
};
EventDescription Describe(const EventRecord& record);

// The last events and messages, kept in memory for the event log window: a ring of a
// fixed number of records, the oldest overwritten first. Events are recorded only
// while recording is on (a window shows them); messages are always kept, so that the
// window shows what went wrong at start-up. Any thread.
//
// The ring is bounded in bytes as well as in records: a record keeps at most
// kMostTextBytes of its event text, device name and each error, and at most kMostErrors
// errors, so that long texts sent at any rate cannot make it grow without limit. A text
// cut short ends in an ellipsis; the program's log has the whole of a message.
class EventLog final : public LogSink {
  public:
    static constexpr std::size_t kCapacity = 2000;
    static constexpr std::size_t kMostTextBytes = 1024;
    static constexpr std::size_t kMostErrors = 16;

    explicit EventLog(std::size_t capacity = kCapacity);

    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Whether events should be recorded: one relaxed load, so that the event path
    // costs nothing while no one looks.
    bool Recording() const noexcept { return recording_.load(std::memory_order_relaxed); }
    void SetRecording(bool on) noexcept { recording_.store(on, std::memory_order_relaxed); }

    // Keeps the record, its texts cut to the bounds above, giving it the next sequence
    // number; the oldest record goes when the ring is full.
    void Add(EventRecord record);
    // Keeps a message of the program's log as a record of its own.
    void Keep(std::string_view message) noexcept override;

    // The records kept whose sequence number is above `after`, oldest first.
    std::vector<EventRecord> Since(std::uint64_t after) const;
    // The sequence number of the newest record, 0 when none was ever added.
    std::uint64_t LastSequence() const noexcept {
        return lastSequence_.load(std::memory_order_acquire);
    }
    // Forgets every record kept; sequence numbers go on counting.
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<EventRecord> ring_;  // capacity_ slots once full
    std::size_t capacity_;
    std::size_t next_ = 0;  // the slot written next once the ring is full
    std::atomic<std::uint64_t> lastSequence_{0};
    std::atomic<bool> recording_{false};
};

// The lines that show one record, starting with timeText (its time as the reader
// wants it): the event line with device, event text, button, event type and profile
// ("-" for what is not known), then one indented line per action that ran and per
// error. A message is one line per text.
std::vector<std::string> RecordLines(const EventRecord& record, std::string_view timeText);

}  // namespace corvane

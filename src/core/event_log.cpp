#include "core/event_log.h"

#include <algorithm>
#include <string>
#include <utility>

namespace corvane {
namespace {

constexpr std::string_view kSeparator = "  ";
constexpr std::string_view kIndent = "    ";
constexpr std::string_view kNone = "-";

constexpr std::string_view kEllipsis = "\u2026";

void AppendField(std::string& line, std::string_view field) {
    line += kSeparator;
    line += field.empty() ? kNone : field;
}

// Cuts text to at most EventLog::kMostTextBytes bytes, ellipsis included, between two
// UTF-8 characters.
void CutText(std::string& text) {
    if (text.size() <= EventLog::kMostTextBytes) {
        return;
    }
    std::size_t end = EventLog::kMostTextBytes - kEllipsis.size();
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
        --end;  // a continuation byte: the character started before it
    }
    text.resize(end);
    text += kEllipsis;
    text.shrink_to_fit();
}

// Bounds what a record keeps, whoever made it.
void CutRecord(EventRecord& record) {
    CutText(record.eventText);
    CutText(record.deviceName);
    if (record.errors.size() > EventLog::kMostErrors) {
        const std::size_t left = record.errors.size() - (EventLog::kMostErrors - 1);
        record.errors.resize(EventLog::kMostErrors - 1);
        record.errors.push_back(std::to_string(left) + " more errors");
        record.errors.shrink_to_fit();
    }
    for (std::string& error : record.errors) {
        CutText(error);
    }
}

}  // namespace

EventLog::EventLog(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {
    ring_.reserve(capacity_);
}

void EventLog::Add(EventRecord record) {
    CutRecord(record);
    EventRecord replaced;  // released after the lock
    const std::lock_guard lock(mutex_);
    const std::uint64_t sequence = lastSequence_.load(std::memory_order_relaxed) + 1;
    record.sequence = sequence;
    if (ring_.size() < capacity_) {
        ring_.push_back(std::move(record));
    } else {
        replaced = std::exchange(ring_[next_], std::move(record));
        next_ = (next_ + 1) % capacity_;
    }
    lastSequence_.store(sequence, std::memory_order_release);
}

void EventLog::Keep(std::string_view message) noexcept {
    try {
        EventRecord record;
        record.time = std::chrono::system_clock::now();
        record.isMessage = true;
        record.errors.emplace_back(message);
        Add(std::move(record));
    } catch (...) {
        // The message has gone to the program's log already; the window misses it.
    }
}

std::vector<EventRecord> EventLog::Since(std::uint64_t after) const {
    const std::lock_guard lock(mutex_);
    std::vector<EventRecord> records;
    const std::size_t count = ring_.size();
    // Oldest first: once full, the oldest stands in the slot written next.
    const std::size_t first = count < capacity_ ? 0 : next_;
    for (std::size_t i = 0; i < count; ++i) {
        const EventRecord& record = ring_[(first + i) % count];
        if (record.sequence > after) {
            records.push_back(record);
        }
    }
    return records;
}

void EventLog::Clear() {
    std::vector<EventRecord> dropped;  // released after the lock
    const std::lock_guard lock(mutex_);
    dropped.swap(ring_);
    ring_.reserve(capacity_);
    next_ = 0;
}

EventDescription Describe(const EventRecord& record) {
    EventDescription description;
    const ScriptInService& script = record.script;
    if (script.devices == nullptr || script.script == nullptr || record.deviceIndex < 0 ||
        static_cast<std::size_t>(record.deviceIndex) >= script.devices->size()) {
        description.deviceName = record.deviceName;
        return description;
    }
    const TCVDevice& device = (*script.devices)[static_cast<std::size_t>(record.deviceIndex)];
    description.deviceName = device.Name;
    for (const TCVProfile& profile : device.Profiles) {
        for (const TCVFilterDeviceButton& button : profile.Buttons) {
            if (&button.PressedActions == script.script ||
                &button.UnpressedActions == script.script ||
                &button.RepeatedActions == script.script) {
                description.profileCaption = profile.Caption;
                description.buttonCaption = button.Caption;
            }
        }
    }
    for (std::size_t i = 0; i < record.linesRun && i < record.lines.size(); ++i) {
        if (record.lines[i] < script.script->size()) {
            description.actions.emplace_back((*script.script)[record.lines[i]].Caption);
        }
    }
    return description;
}

std::vector<std::string> RecordLines(const EventRecord& record, std::string_view timeText) {
    std::vector<std::string> lines;
    std::string line(timeText);
    if (record.isMessage) {
        for (const std::string& message : record.errors) {
            lines.push_back(line + std::string(kSeparator) + message);
        }
        return lines;
    }
    const EventDescription description = Describe(record);
    AppendField(line, description.deviceName.empty() && record.deviceIndex >= 0
                          ? "device " + std::to_string(record.deviceIndex)
                          : description.deviceName);
    AppendField(line, record.eventText);
    AppendField(line, description.buttonCaption);
    AppendField(line, record.type ? EventTypeText(*record.type) : std::string_view{});
    AppendField(line, description.profileCaption);
    lines.push_back(std::move(line));
    for (const std::string& action : description.actions) {
        lines.push_back(std::string(kIndent) + action);
    }
    for (const std::string& error : record.errors) {
        lines.push_back(std::string(kIndent) + "error: " + error);
    }
    return lines;
}

}  // namespace corvane

#include "event_queue.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace corvane::drivers {

EventQueue::Entry EventQueue::Parse(std::string text) {
    const std::string_view view(text);
    Kind kind = Kind::Other;
    if (view.starts_with("set|")) {
        kind = Kind::Press;
    } else if (view.starts_with("unset|")) {
        kind = Kind::Release;
    } else if (view.starts_with("repeat|")) {
        kind = Kind::Repeat;
    }
    std::string button;
    if (kind != Kind::Other) {
        const std::size_t start = view.find('|') + 1;
        button = std::string(view.substr(start, view.find('|', start) - start));
    }
    return Entry{std::move(text), kind, std::move(button), false};
}

std::size_t EventQueue::Push(std::string text) {
    Entry entry = Parse(std::move(text));
    if (entry.kind == Kind::Press) {
        muted_.erase(entry.button);  // a new press of its own
        pressed_.insert(entry.button);
    } else if (entry.kind == Kind::Repeat && muted_.contains(entry.button)) {
        return 1;
    } else if (entry.kind == Kind::Release) {
        const bool wasPressed = pressed_.erase(entry.button) > 0;
        if (muted_.erase(entry.button) > 0) {
            return 1;
        }
        entry.owed = wasPressed;
    }
    entries_.push_back(std::move(entry));
    std::size_t dropped = 0;
    while (entries_.size() > limit_) {
        const std::size_t count = DropOldest();
        if (count == 0) {
            break;  // only owed releases wait
        }
        dropped += count;
    }
    return dropped;
}

std::size_t EventQueue::DropOldest() {
    const auto oldest = std::find_if(entries_.begin(), entries_.end(), [](const Entry& entry) {
        return !(entry.kind == Kind::Release && entry.owed);
    });
    if (oldest == entries_.end()) {
        return 0;
    }
    const std::size_t index = static_cast<std::size_t>(oldest - entries_.begin());
    const Kind kind = oldest->kind;
    std::string button = std::move(oldest->button);
    entries_.erase(oldest);
    if (kind != Kind::Press) {
        return 1;
    }
    return 1 + DropRestOfPress(index, button);
}

std::size_t EventQueue::DropRestOfPress(std::size_t from, const std::string& button) {
    bool ended = false;
    const auto rest =
        std::remove_if(entries_.begin() + static_cast<std::ptrdiff_t>(from), entries_.end(),
                       [&](const Entry& entry) {
                           if (ended || entry.button != button) {
                               return false;
                           }
                           if (entry.kind == Kind::Press) {
                               ended = true;  // pressed again without a release: that press stays
                               return false;
                           }
                           ended = entry.kind == Kind::Release;
                           return entry.kind == Kind::Repeat || entry.kind == Kind::Release;
                       });
    const auto count = static_cast<std::size_t>(entries_.end() - rest);
    entries_.erase(rest, entries_.end());
    if (!ended) {
        muted_.insert(button);
    }
    return count;
}

std::optional<std::string> EventQueue::Pop() {
    if (entries_.empty()) {
        return std::nullopt;
    }
    std::string text = std::move(entries_.front().text);
    entries_.pop_front();
    return text;
}

void EventQueue::Clear() {
    entries_.clear();
    pressed_.clear();
    muted_.clear();
}

}  // namespace corvane::drivers

#include "engine/variable_store.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

#include "engine/integer.h"

namespace corvane {

VariableStore::VariableStore(CaseFolder folder) : folder_(std::move(folder)) {
    SetLocked("true", "true");
    SetLocked("coucou", "non");
}

std::string VariableStore::Value(std::string_view name) const {
    if (name.empty()) {
        return {};
    }
    const std::string key = folder_.Fold(name);
    std::shared_lock lock(mutex_);
    const Entry* entry = FindLocked(key);
    return entry != nullptr ? entry->value : std::string();
}

bool VariableStore::Contains(std::string_view name) const {
    const std::string key = folder_.Fold(name);
    std::shared_lock lock(mutex_);
    return FindLocked(key) != nullptr;
}

void VariableStore::SetVariable(std::string_view name, std::string_view value) {
    std::unique_lock lock(mutex_);
    SetLocked(name, value);
}

void VariableStore::DestroyVariable(std::string_view name) {
    const std::string key = folder_.Fold(name);
    std::unique_lock lock(mutex_);
    RemoveFirstLocked(key);
}

void VariableStore::IncrementVariable(std::string_view name, std::string_view amountText) {
    const std::string key = folder_.Fold(name);
    const auto amount = static_cast<std::uint32_t>(ParseInteger(amountText, 0));
    std::unique_lock lock(mutex_);
    const Entry* entry = FindLocked(key);
    const auto current =
        static_cast<std::uint32_t>(entry != nullptr ? ParseInteger(entry->value, 0) : 0);
    SetLocked(name, FormatInteger(static_cast<std::int32_t>(current + amount)));
}

std::vector<std::string> VariableStore::Entries() const {
    std::vector<const Entry*> ordered;
    std::shared_lock lock(mutex_);
    for (const auto& [key, list] : entries_) {
        for (const Entry& entry : list) {
            ordered.push_back(&entry);
        }
    }
    std::ranges::sort(ordered, {}, &Entry::order);
    std::vector<std::string> texts;
    texts.reserve(ordered.size());
    for (const Entry* entry : ordered) {
        texts.push_back(entry->name + "=" + entry->value);
    }
    return texts;
}

void VariableStore::SetLocked(std::string_view name, std::string_view value) {
    // An entry's name is the text before its first "=", so a name holding "=" matches
    // no entry: the entry it appends splits there instead.
    const std::size_t equals = name.find('=');
    if (equals != std::string_view::npos) {
        if (!value.empty()) {
            const std::string_view entryName = name.substr(0, equals);
            std::string entryValue(name.substr(equals + 1));
            entryValue.append("=").append(value);
            entries_[folder_.Fold(entryName)].push_back(
                Entry{nextOrder_++, std::string(entryName), std::move(entryValue)});
        }
        return;
    }

    const std::string key = folder_.Fold(name);
    if (value.empty()) {
        RemoveFirstLocked(key);
        return;
    }
    EntryList& list = entries_[key];
    if (list.empty()) {
        list.push_back(Entry{nextOrder_++, std::string(name), std::string(value)});
    } else {
        list.front().name.assign(name);
        list.front().value.assign(value);
    }
}

void VariableStore::RemoveFirstLocked(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return;
    }
    EntryList& list = found->second;
    list.erase(list.begin());
    if (list.empty()) {
        entries_.erase(found);
    }
}

const VariableStore::Entry* VariableStore::FindLocked(const std::string& key) const {
    const auto found = entries_.find(key);
    return found != entries_.end() && !found->second.empty() ? &found->second.front() : nullptr;
}

}  // namespace corvane

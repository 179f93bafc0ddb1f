#include "store/save_record.h"

#include <cstddef>
#include <cstdio>

#include "store/atomic_file.h"
#include "store/paths.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "corvane-save 1";
constexpr std::string_view kReplaced = "replace";
constexpr std::string_view kSetAside = "set-aside";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kTemporarySuffix = ".corvane-tmp";
constexpr std::string_view kOlderTemporarySuffix = ".tmp";

// Control characters, the field separator and "%" itself become "%XX", so that every
// entry is one line of tab-separated fields whatever bytes its names hold.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return false;
        }
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// One name, not a path: nothing a rename could leave the folder by.
bool IsSingleName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
#ifdef _WIN32
    if (name.find_first_of("\\:") != std::string_view::npos) {
        return false;
    }
#endif
    return true;
}

// "<n>.xml", n a position as saving writes it: no sign, no leading zero.
bool IsSavedProfileName(std::string_view name) {
    if (!name.ends_with(kProfileFileExtension)) {
        return false;
    }
    const std::string_view digits = name.substr(0, name.size() - kProfileFileExtension.size());
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos &&
           (digits.size() == 1 || digits.front() != '0');
}

std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

}  // namespace

fs::path SaveRecordFile(const fs::path& devices) {
    return devices / TextPath(kSaveRecordName);
}

fs::path SaveTemporaryFor(const fs::path& file) {
    fs::path temporary = file;
    temporary += TextPath(kTemporarySuffix);
    return temporary;
}

bool IsSaveTemporaryName(std::string_view name) {
    for (const std::string_view suffix : {kTemporarySuffix, kOlderTemporarySuffix}) {
        if (name.ends_with(suffix) &&
            IsSavedProfileName(name.substr(0, name.size() - suffix.size()))) {
            return true;
        }
    }
    return false;
}

std::string SaveRecordText(const SaveRecord& record) {
    std::string text(kHeader);
    text += '\n';
    const auto add = [&text](std::string_view kind, const SaveRecord::Entry& entry) {
        text += kind;
        text += '\t';
        text += Escape(entry.folder);
        text += '\t';
        text += Escape(entry.name);
        text += '\n';
    };
    for (const SaveRecord::Entry& entry : record.replaced) {
        add(kReplaced, entry);
    }
    for (const SaveRecord::Entry& entry : record.setAside) {
        add(kSetAside, entry);
    }
    text += kEnd;
    text += '\n';
    return text;
}

bool ParseSaveRecord(std::string_view text, SaveRecord& record, std::string& failure) {
    record = {};
    if (!text.ends_with('\n')) {
        failure = "the record is cut short";
        return false;
    }
    text.remove_suffix(1);
    const std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.front() != kHeader) {
        failure = "the record does not start with \"" + std::string(kHeader) + "\"";
        return false;
    }
    if (lines.size() < 2 || lines.back() != kEnd) {
        failure = "the record is cut short";
        return false;
    }
    for (std::size_t n = 1; n + 1 < lines.size(); ++n) {
        const std::vector<std::string_view> fields = Split(lines[n], '\t');
        SaveRecord::Entry entry;
        if (fields.size() != 3 || !Unescape(fields[1], entry.folder) ||
            !Unescape(fields[2], entry.name) || !IsSingleName(entry.folder) ||
            !IsSingleName(entry.name)) {
            failure = "line " + std::to_string(n + 1) + " of the record is not an entry";
            return false;
        }
        if (fields[0] == kReplaced && IsSavedProfileName(entry.name)) {
            record.replaced.push_back(std::move(entry));
        } else if (fields[0] == kSetAside && IsProfileFileName(entry.name)) {
            record.setAside.push_back(std::move(entry));
        } else {
            failure = "line " + std::to_string(n + 1) +
                      " of the record names nothing that a save changes";
            return false;
        }
    }
    return true;
}

void WriteSaveRecord(const fs::path& devices, const SaveRecord& record, bool flushToDisk) {
    ReplaceFileAtomically(SaveRecordFile(devices), SaveRecordText(record), flushToDisk);
}

}  // namespace corvane

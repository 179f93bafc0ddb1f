#include "store/written_profile_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "engine/integer.h"
#include "store/text_pool.h"

namespace corvane {
namespace {

using RawText = ProfileReadBuffers::RawText;

// What ends a run of plain bytes: 1 in text and attribute values ("<", "&", and the
// control characters that the writer always writes as references), 2 in attribute
// values only (the quote, tab and line feed).
constexpr std::array<std::uint8_t, 256> StopTable() {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 0x20; ++c) {
        table[static_cast<std::size_t>(c)] = 1;
    }
    table['\t'] = 2;
    table['\n'] = 2;
    table['"'] = 2;
    table['<'] = 1;
    table['&'] = 1;
    return table;
}
constexpr std::array<std::uint8_t, 256> kStop = StopTable();

// The references the writer writes; "&#N;" stands for one ASCII character.
struct Reference {
    std::size_t length = 0;  // 0 when the bytes start with no reference written so
    char character = 0;
};

Reference ReferenceAt(std::string_view bytes) {
    static constexpr std::array<std::pair<std::string_view, char>, 4> kNamed = {
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}}};
    for (const auto& [name, character] : kNamed) {
        if (bytes.starts_with(name)) {
            return {name.size(), character};
        }
    }
    if (!bytes.starts_with("&#")) {
        return {};
    }
    int value = 0;
    std::size_t at = 2;
    for (; at < bytes.size() && at < 5 && bytes[at] >= '0' && bytes[at] <= '9'; ++at) {
        value = value * 10 + (bytes[at] - '0');
    }
    if (at == 2 || at >= bytes.size() || bytes[at] != ';' || value < 1 || value > 127) {
        return {};
    }
    return {at + 1, static_cast<char>(value)};
}

// Whether any of the eight bytes there may end a run of plain bytes: a control
// character, '"', '<' or '&'. Eight bytes are tested at once, since most of a profile
// file is the plain bytes of its texts.
bool MayStop(const char* at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    const auto hasZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    const std::uint64_t control = (word - 0x20 * kOnes) & ~word & kHighs;
    return (control | hasZeroByte(word ^ ('"' * kOnes)) | hasZeroByte(word ^ ('<' * kOnes)) |
            hasZeroByte(word ^ ('&' * kOnes))) != 0;
}

class Scanner {
  public:
    explicit Scanner(std::string_view bytes)
        : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool AtEnd() const { return at_ == end_; }

    bool Take(std::string_view literal) {
        if (static_cast<std::size_t>(end_ - at_) < literal.size() ||
            std::memcmp(at_, literal.data(), literal.size()) != 0) {
            return false;
        }
        at_ += literal.size();
        return true;
    }

    bool Peek(char c) const { return at_ != end_ && *at_ == c; }

    // Plain bytes and references up to the closing quote of an attribute value (taken),
    // or up to the "<" that ends a text (not taken). `limit` is 2 in an attribute value.
    bool Text(std::uint8_t limit, RawText& text) {
        const char* start = at_;
        text.escaped = false;
        for (;;) {
            while (end_ - at_ >= 8 && !MayStop(at_)) {
                at_ += 8;
            }
            while (at_ != end_ && kStop[static_cast<unsigned char>(*at_)] == 0) {
                ++at_;
            }
            if (at_ == end_) {
                return false;
            }
            const char c = *at_;
            if (c == '&') {
                const Reference reference =
                    ReferenceAt(std::string_view(at_, static_cast<std::size_t>(end_ - at_)));
                if (reference.length == 0) {
                    return false;
                }
                at_ += reference.length;
                text.escaped = true;
                continue;
            }
            if (kStop[static_cast<unsigned char>(c)] > limit) {
                ++at_;  // plain in a text: the quote, tab and line feed
                continue;
            }
            text.bytes = std::string_view(start, static_cast<std::size_t>(at_ - start));
            if (limit == 2 && c == '"') {
                ++at_;
                return true;
            }
            return limit == 1 && c == '<';
        }
    }

    bool Attribute(std::string_view start, RawText& value) { return Take(start) && Text(2, value); }

    // An attribute value that is taken as it stands (a number or a keyword).
    bool PlainAttribute(std::string_view start, std::string_view& value) {
        RawText text;
        if (!Attribute(start, text) || text.escaped) {
            return false;
        }
        value = text.bytes;
        return true;
    }

  private:
    const char* at_;
    const char* end_;
};

bool ScanAction(Scanner& scanner, ProfileReadBuffers& buffers) {
    ProfileReadBuffers::Action action;
    std::string_view eventType;
    if (!scanner.PlainAttribute(" eventtype=\"", eventType)) {
        return false;
    }
    if (eventType == "pressed") {
        action.script = 0;
    } else if (eventType == "unpressed") {
        action.script = 1;
    } else if (eventType == "repeat") {
        action.script = 2;
    } else {
        return false;
    }
    if (!scanner.PlainAttribute(" type=\"", action.kind) ||
        !scanner.Attribute(" caption=\"", action.caption) ||
        !scanner.PlainAttribute(" indentation=\"", action.indentation) ||
        !scanner.Attribute(" image=\"", action.image)) {
        return false;
    }
    if (!scanner.Take("/>")) {
        if (!scanner.Take(">") || !scanner.Text(1, action.command) || !scanner.Take("</action>")) {
            return false;
        }
    }
    buffers.actions.push_back(action);
    return true;
}

bool ScanButton(Scanner& scanner, ProfileReadBuffers& buffers) {
    ProfileReadBuffers::Button button;
    RawText caption;
    if (!scanner.PlainAttribute(" id=\"", button.id) ||
        !scanner.Attribute(" caption=\"", caption) ||
        !scanner.Attribute(" filtered=\"", button.filtered)) {
        return false;
    }
    button.firstAction = buffers.actions.size();
    if (!scanner.Take("/>")) {
        if (!scanner.Take(">")) {
            return false;
        }
        while (!scanner.Take("</button>")) {
            if (!scanner.Take("<action") || !ScanAction(scanner, buffers)) {
                return false;
            }
        }
    }
    button.endAction = buffers.actions.size();
    buffers.buttons.push_back(button);
    return true;
}

// Checks the whole document and notes where its texts stand, changing no profile.
bool Scan(std::string_view document, RawText& caption, ProfileReadBuffers& buffers) {
    buffers.buttons.clear();
    buffers.actions.clear();
    Scanner scanner(document);
    if (!scanner.Take("<corvaneconfiguration><profile") ||
        !scanner.Attribute(" caption=\"", caption) || !scanner.Take(">")) {
        return false;
    }
    if (!scanner.Take("<buttons/>")) {
        if (!scanner.Take("<buttons>")) {
            return false;
        }
        while (!scanner.Take("</buttons>")) {
            if (!scanner.Take("<button") || !ScanButton(scanner, buffers)) {
                return false;
            }
        }
    }
    return scanner.Take("</profile></corvaneconfiguration>") && scanner.AtEnd();
}

// The text with its references resolved (checked while scanning).
std::string_view Decoded(const RawText& text, std::string& decoded) {
    if (!text.escaped) {
        return text.bytes;
    }
    decoded.clear();
    const std::string_view bytes = text.bytes;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes[at] != '&') {
            decoded.push_back(bytes[at++]);
            continue;
        }
        const Reference reference = ReferenceAt(bytes.substr(at));
        decoded.push_back(reference.character);
        at += reference.length;
    }
    return decoded;
}

// The low 8 bits of the number as the shared integer conversion reads it. The one to three
// plain digits that the writer puts in every action's "type" and "indentation" are read
// here directly: the conversion's general forms (blanks, signs, hexadecimal) cost more
// than the rest of reading the number, twice per action.
std::uint8_t Low8Bits(std::string_view number) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!number.empty() && number.size() <= 3 && std::all_of(number.begin(), number.end(), digit)) {
        std::uint32_t value = 0;
        for (const char c : number) {
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        return static_cast<std::uint8_t>(value & 0xFFU);
    }
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(ParseInteger(number, 0)) & 0xFFU);
}

// The first position of each button ID in the profile's table, sorted by ID.
std::vector<std::pair<std::int32_t, std::size_t>> FirstPositions(const TCVProfile& profile) {
    std::vector<std::pair<std::int32_t, std::size_t>> positions;
    positions.reserve(profile.Buttons.size());
    for (std::size_t i = 0; i < profile.Buttons.size(); ++i) {
        positions.emplace_back(profile.Buttons[i].ID, i);
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

constexpr std::array<EventType, 3> kEventTypes = {EventType::Pressed, EventType::Unpressed,
                                                  EventType::Repeated};

void ReadButton(const ProfileReadBuffers::Button& scanned, TCVFilterDeviceButton& button,
                TextPool& texts, ProfileReadBuffers& buffers) {
    button.Filtered = Decoded(scanned.filtered, buffers.decoded) == "true";
    std::array<std::size_t, 3> counts{};
    for (std::size_t a = scanned.firstAction; a < scanned.endAction; ++a) {
        ++counts[buffers.actions[a].script];
    }
    for (std::size_t s = 0; s < kEventTypes.size(); ++s) {
        TCVActionArray& script = ScriptFor(button, kEventTypes[s]);
        script.clear();
        script.reserve(counts[s]);
    }
    for (std::size_t a = scanned.firstAction; a < scanned.endAction; ++a) {
        const ProfileReadBuffers::Action& read = buffers.actions[a];
        TCVAction& action = ScriptFor(button, kEventTypes[read.script]).emplace_back();
        action.Kind = Low8Bits(read.kind);
        action.Caption = texts.Text(Decoded(read.caption, buffers.decoded));
        action.Command = texts.Command(Decoded(read.command, buffers.decoded));
        action.Image = texts.Text(Decoded(read.image, buffers.decoded));
        action.Indentation = Low8Bits(read.indentation);
    }
}

}  // namespace

bool ReadWrittenProfile(std::string_view document, TCVProfile& profile, TextPool& texts,
                        ProfileReadBuffers& buffers) {
    RawText caption;
    if (!Scan(document, caption, buffers)) {
        return false;
    }
    profile.Caption = std::string(Decoded(caption, buffers.decoded));
    const std::vector<std::pair<std::int32_t, std::size_t>> positions = FirstPositions(profile);
    for (const ProfileReadBuffers::Button& scanned : buffers.buttons) {
        const std::int32_t id = ParseInteger(scanned.id, 0);
        const auto found = std::lower_bound(positions.begin(), positions.end(),
                                            std::pair<std::int32_t, std::size_t>(id, 0));
        if (found == positions.end() || found->first != id) {
            continue;  // the device does not declare this button
        }
        ReadButton(scanned, profile.Buttons[found->second], texts, buffers);
    }
    return true;
}

}  // namespace corvane

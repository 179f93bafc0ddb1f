#include "store/profile_file.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/integer.h"
#include "store/atomic_file.h"
#include "store/store_error.h"
#include "store/text_pool.h"
#include "store/written_profile_reader.h"
#include "store/xml_input.h"

namespace corvane {
namespace {

using xml::NameIs;

// ---- Writing -------------------------------------------------------------------------

enum class Context { Text, Attribute };

// Which bytes need a reference: 1 in text and attributes, 2 in attributes only.
constexpr std::array<std::uint8_t, 256> EscapeTable() {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 0x20; ++c) {
        table[static_cast<std::size_t>(c)] = 1;
    }
    table['\t'] = 2;
    table['\n'] = 2;
    table['"'] = 2;
    table['&'] = 1;
    table['<'] = 1;
    table['>'] = 1;
    return table;
}
constexpr std::array<std::uint8_t, 256> kEscape = EscapeTable();

void AppendNumber(std::string& out, long long value) {
    std::array<char, 24> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), end);
}

void AppendEscaped(std::string& out, std::string_view text, Context context) {
    const std::uint8_t limit = context == Context::Attribute ? 2 : 1;
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::uint8_t kind = kEscape[byte];
        if (kind == 0 || kind > limit) {
            continue;
        }
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (byte) {
            case '&':
                out.append("&amp;");
                break;
            case '<':
                out.append("&lt;");
                break;
            case '>':
                out.append("&gt;");
                break;
            case '"':
                out.append("&quot;");
                break;
            default:  // control characters, among them tab, line feed, carriage return
                out.append("&#");
                AppendNumber(out, byte);
                out.push_back(';');
                break;
        }
    }
    out.append(text.data() + plain, text.size() - plain);
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out.push_back(' ');
    out.append(name);
    out.append("=\"");
    AppendEscaped(out, value, Context::Attribute);
    out.push_back('"');
}

void AppendNumberAttribute(std::string& out, std::string_view name, long long value) {
    out.push_back(' ');
    out.append(name);
    out.append("=\"");
    AppendNumber(out, value);
    out.push_back('"');
}

void AppendActions(std::string& out, const TCVActionArray& actions, std::string_view eventType) {
    for (const TCVAction& action : actions) {
        out.append("<action");
        AppendAttribute(out, "eventtype", eventType);
        AppendNumberAttribute(out, "type", action.Kind);
        AppendAttribute(out, "caption", action.Caption);
        AppendNumberAttribute(out, "indentation", action.Indentation);
        AppendAttribute(out, "image", action.Image);
        if (action.Command.empty()) {
            out.append("/>");
            continue;
        }
        out.push_back('>');
        AppendEscaped(out, action.Command, Context::Text);
        out.append("</action>");
    }
}

std::size_t EstimatedSize(const TCVProfile& profile) {
    std::size_t size = 128 + profile.Caption.size();
    for (const TCVFilterDeviceButton& button : profile.Buttons) {
        size += 64 + button.Caption.size();
        for (const TCVActionArray* script :
             {&button.PressedActions, &button.UnpressedActions, &button.RepeatedActions}) {
            for (const TCVAction& action : *script) {
                size += 112 + action.Caption.size() + action.Command.size() + action.Image.size();
            }
        }
    }
    return size;
}

// ---- Reading -------------------------------------------------------------------------

// Where each button ID first appears in a profile's table: a profile file is matched to
// the table through it, so that reading costs the same per button however many there
// are. Later buttons with the same ID are never matched.
std::unordered_map<std::int32_t, std::size_t> FirstPositionOfEachId(const TCVProfile& profile) {
    std::unordered_map<std::int32_t, std::size_t> positions;
    positions.reserve(profile.Buttons.size());
    for (std::size_t i = 0; i < profile.Buttons.size(); ++i) {
        positions.try_emplace(profile.Buttons[i].ID, i);
    }
    return positions;
}

struct Reading {
    const std::filesystem::path& file;
    const xml::XmlFile& document;
    TextPool& texts;
    // FirstPositionOfEachId of the profile being read; its table never changes size.
    std::unordered_map<std::int32_t, std::size_t> positions;
    // The scripts of the button being read, by event type. Reused from button to button
    // so that every script of the profile is allocated once, at its final size.
    std::array<TCVActionArray, 3> scripts{};
};

// buttonId, when given, names the button that the element belongs to.
[[noreturn]] void MissingAttribute(const Reading& reading, pugi::xml_node element,
                                   const std::int32_t* buttonId, const char* name) {
    std::string reason = xml::LineOf(reading.file, reading.document, element);
    reason += "element \"";
    reason += element.name();
    reason += '"';
    if (buttonId != nullptr) {
        reason += " (button id ";
        reason += std::to_string(*buttonId);
        reason += ')';
    }
    reason += " has no attribute \"";
    reason += name;
    reason += '"';
    throw StoreError(reading.file, std::move(reason));
}

const char* Required(const Reading& reading, pugi::xml_node element, const char* name,
                     const std::int32_t* buttonId = nullptr) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) {
        MissingAttribute(reading, element, buttonId, name);
    }
    return attribute.value();
}

const char* Required(const Reading& reading, pugi::xml_node element, const char* value,
                     const char* name, const std::int32_t* buttonId) {
    if (value == nullptr) {
        MissingAttribute(reading, element, buttonId, name);
    }
    return value;
}

// The attributes of an "action" element, gathered in one pass; null when absent. As
// with a lookup by name, the first of two equal attributes counts.
struct ActionAttributes {
    const char* eventType = nullptr;
    const char* type = nullptr;
    const char* caption = nullptr;
    const char* indentation = nullptr;
    const char* image = nullptr;

    explicit ActionAttributes(pugi::xml_node element) {
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            const char** slot = nullptr;
            if (NameIs(name, "eventtype")) {
                slot = &eventType;
            } else if (NameIs(name, "type")) {
                slot = &type;
            } else if (NameIs(name, "caption")) {
                slot = &caption;
            } else if (NameIs(name, "indentation")) {
                slot = &indentation;
            } else if (NameIs(name, "image")) {
                slot = &image;
            }
            if (slot != nullptr && *slot == nullptr) {
                *slot = attribute.value();
            }
        }
    }
};

std::uint8_t Low8Bits(std::int32_t value) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFU);
}

constexpr std::array<EventType, 3> kEventTypes = {EventType::Pressed, EventType::Unpressed,
                                                  EventType::Repeated};

// The DOM text of the element, read in place when it is one text node (as written).
SharedCommand CommandText(TextPool& texts, pugi::xml_node element) {
    const pugi::xml_node first = element.first_child();
    if (!first) {
        return {};
    }
    if (!first.next_sibling() &&
        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
        return texts.Command(first.value());
    }
    return texts.Command(xml::ElementText(element));
}

void ReadActions(Reading& reading, pugi::xml_node element, const std::int32_t* buttonId) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (!NameIs(child.name(), "action")) {
            continue;
        }
        const ActionAttributes attributes(child);
        TCVAction action;
        action.Kind =
            Low8Bits(ParseInteger(Required(reading, child, attributes.type, "type", buttonId), 0));
        action.Caption =
            reading.texts.Text(Required(reading, child, attributes.caption, "caption", buttonId));
        action.Command = CommandText(reading.texts, child);
        action.Image = reading.texts.Text(attributes.image != nullptr ? attributes.image : "");
        action.Indentation = Low8Bits(ParseInteger(
            Required(reading, child, attributes.indentation, "indentation", buttonId), 0));
        const char* eventType =
            Required(reading, child, attributes.eventType, "eventtype", buttonId);
        if (NameIs(eventType, "pressed")) {
            reading.scripts[0].push_back(std::move(action));
        } else if (NameIs(eventType, "unpressed")) {
            reading.scripts[1].push_back(std::move(action));
        } else if (NameIs(eventType, "repeat")) {
            reading.scripts[2].push_back(std::move(action));
        }
    }
}

// Moves the scripts read so far into the button.
void StoreScripts(Reading& reading, TCVFilterDeviceButton& button) {
    for (std::size_t i = 0; i < kEventTypes.size(); ++i) {
        TCVActionArray& read = reading.scripts[i];
        ScriptFor(button, kEventTypes[i])
            .assign(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        read.clear();
    }
}

void ReadButton(Reading& reading, pugi::xml_node element, TCVProfile& profile) {
    const std::int32_t id = ParseInteger(Required(reading, element, "id"), 0);
    const auto position = reading.positions.find(id);
    if (position == reading.positions.end()) {
        return;  // the device does not declare this button
    }
    TCVFilterDeviceButton& button = profile.Buttons[position->second];
    button.PressedActions.clear();
    button.RepeatedActions.clear();
    button.UnpressedActions.clear();
    button.Filtered = NameIs(Required(reading, element, "filtered", &id), "true");
    try {
        ReadActions(reading, element, &id);
    } catch (const StoreError&) {
        StoreScripts(reading, button);  // what was read before the error stays
        throw;
    }
    StoreScripts(reading, button);
}

void ReadProfileElement(Reading& reading, pugi::xml_node element, TCVProfile& profile) {
    profile.Caption = Required(reading, element, "caption");
    for (pugi::xml_node buttons = element.first_child(); buttons;
         buttons = buttons.next_sibling()) {
        if (!NameIs(buttons.name(), "buttons")) {
            continue;
        }
        for (pugi::xml_node button = buttons.first_child(); button;
             button = button.next_sibling()) {
            if (NameIs(button.name(), "button")) {
                ReadButton(reading, button, profile);
            }
        }
    }
}

}  // namespace

std::string ProfileDocument(const TCVProfile& profile) {
    std::string out;
    WriteProfileDocument(profile, out);
    return out;
}

void WriteProfileDocument(const TCVProfile& profile, std::string& out) {
    out.clear();
    out.reserve(EstimatedSize(profile));
    out.append("<corvaneconfiguration><profile");
    AppendAttribute(out, "caption", profile.Caption);
    out.push_back('>');
    if (profile.Buttons.empty()) {
        out.append("<buttons/>");
    } else {
        out.append("<buttons>");
        for (const TCVFilterDeviceButton& button : profile.Buttons) {
            out.append("<button");
            AppendNumberAttribute(out, "id", button.ID);
            AppendAttribute(out, "caption", button.Caption);
            AppendAttribute(out, "filtered", button.Filtered ? "true" : "false");
            if (button.PressedActions.empty() && button.UnpressedActions.empty() &&
                button.RepeatedActions.empty()) {
                out.append("/>");
                continue;
            }
            out.push_back('>');
            AppendActions(out, button.PressedActions, "pressed");
            AppendActions(out, button.UnpressedActions, "unpressed");
            AppendActions(out, button.RepeatedActions, "repeat");
            out.append("</button>");
        }
        out.append("</buttons>");
    }
    out.append("</profile></corvaneconfiguration>");
}

void WriteProfileFile(const std::filesystem::path& file, const TCVProfile& profile,
                      bool flushToDisk) {
    ReplaceFileAtomically(file, ProfileDocument(profile), flushToDisk);
}

bool ReadProfileFile(const std::filesystem::path& file, TCVProfile& profile, std::string* failure,
                     TextPool* texts, ProfileReadBuffers* buffers) {
    TextPool ownTexts;
    TextPool& pool = texts != nullptr ? *texts : ownTexts;
    ProfileReadBuffers ownBuffers;
    ProfileReadBuffers& reused = buffers != nullptr ? *buffers : ownBuffers;
    std::string reason;
    if (!xml::ReadXmlFileBytes(file, reused.bytes, reason)) {
        if (failure != nullptr) {
            *failure = std::move(reason);
        }
        return false;
    }
    if (ReadWrittenProfile(reused.bytes, profile, pool, reused)) {
        return true;
    }
    return ReadProfileTree(file, reused.bytes, profile, failure, pool);
}

bool ReadProfileTree(const std::filesystem::path& file, std::string_view bytes, TCVProfile& profile,
                     std::string* failure, TextPool& texts) {
    xml::XmlFile document;
    std::string reason;
    if (!xml::ParseXmlBytes(file, bytes, xml::kProfileParseOptions, document, reason)) {
        if (failure != nullptr) {
            *failure = std::move(reason);
        }
        return false;
    }
    if (!NameIs(document.root.name(), "corvaneconfiguration")) {
        if (failure != nullptr) {
            *failure = "the root element is \"" + std::string(document.root.name()) +
                       "\", not \"corvaneconfiguration\"";
        }
        return false;
    }
    Reading reading{file, document, texts, FirstPositionOfEachId(profile)};
    for (pugi::xml_node child = document.root.first_child(); child; child = child.next_sibling()) {
        if (NameIs(child.name(), "profile")) {
            ReadProfileElement(reading, child, profile);
        }
    }
    return true;
}

}  // namespace corvane

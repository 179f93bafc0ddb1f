#include "engine/text.h"

namespace corvane {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

TextList SplitFields(char separator, std::string_view text) {
    TextList fields;
    SplitFields(separator, text, fields);
    return fields;
}

TextList& SplitFields(char separator, std::string_view text, TextList& target) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            target.emplace_back(text.substr(start));
            return target;
        }
        target.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void FillFields(TextList& fields, std::size_t count) {
    if (fields.size() < count) {
        fields.resize(count);
    }
}

TextList SplitCommand(std::string_view command, std::size_t count) {
    TextList fields = SplitFields(kFieldSeparator, command);
    FillFields(fields, count);
    return fields;
}

std::string_view TextAfterFields(std::string_view text, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t separator = text.find(kFieldSeparator);
        if (separator == std::string_view::npos) {
            return {};
        }
        text.remove_prefix(separator + 1);
    }
    return text;
}

std::string_view FieldAt(std::string_view text, std::size_t index) {
    const std::string_view rest = TextAfterFields(text, index);
    return rest.substr(0, rest.find(kFieldSeparator));
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace corvane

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

}  // namespace corvane

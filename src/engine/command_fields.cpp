#include "engine/command_fields.h"

#include "engine/commands.h"
#include "engine/integer.h"
#include "engine/text.h"

namespace corvane {

CommandFields::CommandFields(std::string_view text, std::size_t keyword)
    : text_(text), keyword_(keyword) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::size_t end = text.find(kFieldSeparator, start);
        fields_[i] = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
}

bool CommandFields::Flag(std::size_t index) const {
    return fields_[index] == commands::kTrue;
}

std::int32_t CommandFields::Integer(std::size_t index) const {
    return ParseInteger(fields_[index], 0);
}

std::optional<std::int32_t> CommandFields::OptionalInteger(std::size_t index) const {
    return ParseOptionalInteger(fields_[index]);
}

std::string CommandFields::Rest(std::size_t count) const {
    return std::string(TextAfterFields(text_, count));
}

CommandWriter& CommandWriter::Field(std::string_view field) {
    if (!first_) {
        text_ += kFieldSeparator;
    }
    text_.append(field);
    first_ = false;
    return *this;
}

CommandWriter& CommandWriter::Flag(bool on) {
    return Field(on ? commands::kTrue : commands::kFalse);
}

CommandWriter& CommandWriter::Integer(std::int32_t value) {
    return Field(FormatInteger(value));
}

CommandWriter& CommandWriter::Amount(const std::optional<std::int32_t>& amount) {
    return Field(amount ? FormatInteger(*amount) : std::string());
}

}  // namespace corvane

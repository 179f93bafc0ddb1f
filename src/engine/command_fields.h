#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// A command text as its family reads it: the first kCount fields as views into the
// text (a missing field is empty, as after splitting and filling up), the whole text,
// and which of the family's keywords the text starts with.
class CommandFields {
  public:
    static constexpr std::size_t kCount = 8;

    CommandFields(std::string_view text, std::size_t keyword);

    std::string_view Whole() const { return text_; }
    // The index, in the family's kKeywords, of the keyword the text starts with.
    std::size_t Keyword() const { return keyword_; }

    std::string_view operator[](std::size_t index) const { return fields_[index]; }
    std::string Text(std::size_t index) const { return std::string(fields_[index]); }
    bool Flag(std::size_t index) const;  // only exactly "True" is on
    std::int32_t Integer(std::size_t index) const;
    std::optional<std::int32_t> OptionalInteger(std::size_t index) const;
    // Everything after the first count fields, separators and empty fields included.
    std::string Rest(std::size_t count) const;

  private:
    std::string_view text_;
    std::size_t keyword_;
    std::array<std::string_view, kCount> fields_{};
};

// Writes a command text field by field, with the separator between fields.
class CommandWriter {
  public:
    CommandWriter& Field(std::string_view field);
    CommandWriter& Flag(bool on);  // "True" or "False"
    CommandWriter& Integer(std::int32_t value);
    CommandWriter& Amount(const std::optional<std::int32_t>& amount);  // empty when none

    std::string Take() && { return std::move(text_); }

  private:
    std::string text_;
    bool first_ = true;
};

}  // namespace corvane

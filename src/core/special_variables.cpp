#include "core/special_variables.h"

#include <filesystem>

#include "engine/system_variable.h"
#include "platform/path_text.h"

namespace corvane {
namespace {

// Window texts are read as if into a buffer of 255 characters with its terminator.
constexpr std::size_t kMaxWindowTextCharacters = 254;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

}  // namespace

std::string FirstCharacters(std::string_view text, std::size_t maxCharacters) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < maxCharacters;
         ++characters) {
        ++end;
        while (end < text.size() && IsContinuationByte(text[end])) {
            ++end;
        }
    }
    return std::string(text.substr(0, end));
}

std::string SpecialVariables::GetSpecialVariableValue(std::string_view name) {
    std::string value = BuiltInValue(name);
    if (value.empty()) {
        plugins_.AnswerSpecialVariable(name, value);
    }
    return value;
}

std::string SpecialVariables::BuiltInValue(std::string_view name) {
    if (name == kFocusedProcessVariable) {
        const std::string path = windows_.WindowProcessFileName(windows_.CurrentWindow());
        return PathText(TextPath(path).filename());
    }
    if (name == kFocusedWindowTitleVariable) {
        return FirstCharacters(windows_.WindowTitle(windows_.CurrentWindow()),
                               kMaxWindowTextCharacters);
    }
    if (name == kFocusedWindowClassNameVariable) {
        return FirstCharacters(windows_.WindowClassName(windows_.CurrentWindow()),
                               kMaxWindowTextCharacters);
    }
    return {};
}

}  // namespace corvane

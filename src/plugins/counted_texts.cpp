#include "plugins/counted_texts.h"

#include <cstdint>
#include <cstring>

namespace corvane {

std::string CopyText(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

std::size_t CountedLength(const char* const* array) {
    if (array == nullptr) {
        return 0;
    }
    // The count sits in front of the elements, outside of what the pointer designates:
    // read its bytes without assuming anything about the plug-in's types.
    std::int32_t count = 0;
    std::memcpy(&count, reinterpret_cast<const unsigned char*>(array) - sizeof count, sizeof count);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::string CountedText(const char* const* array, std::size_t index) {
    const char* text = nullptr;
    std::memcpy(&text, array + index, sizeof text);
    return CopyText(text);
}

}  // namespace corvane

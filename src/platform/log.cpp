#include "platform/log.h"

#include <array>

namespace corvane {

namespace {

constexpr std::string_view kPrefix = "corvane: ";

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
    static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!IsControl(byte)) {
            escaped += c;
            continue;
        }
        switch (c) {
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += "\\x";
                escaped += kHex[byte >> 4U];
                escaped += kHex[byte & 0xfU];
        }
    }
    return escaped;
}

void Log::Write(std::string_view message) {
    const std::string escaped = EscapeControlCharacters(message);
    std::string line(kPrefix);
    line += escaped;
    line += '\n';
    {
        const std::lock_guard lock(mutex_);
        out_ << line << std::flush;
    }
    if (sink_ != nullptr) {
        sink_->Keep(escaped);
    }
}

}  // namespace corvane

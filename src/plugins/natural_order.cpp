#include "plugins/natural_order.h"

#include <cstddef>

namespace corvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

unsigned char FoldAscii(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// The digits of the run starting at text[start], without leading zeros, and the
// position after the run.
std::string_view DigitRun(std::string_view text, std::size_t start, std::size_t& end) {
    end = start;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    std::size_t first = start;
    while (first < end && text[first] == '0') {
        ++first;
    }
    return text.substr(first, end - first);
}

// Negative, zero or positive as a sorts before, with or after b, ignoring the
// differences that NaturalLess settles by plain bytes.
int CompareNaturally(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            // Without leading zeros, the longer run is the larger number; runs of the
            // same length compare digit by digit. No conversion, so no overflow.
            std::size_t afterX = 0;
            std::size_t afterY = 0;
            const std::string_view x = DigitRun(a, i, afterX);
            const std::string_view y = DigitRun(b, j, afterY);
            i = afterX;
            j = afterY;
            if (x.size() != y.size()) {
                return x.size() < y.size() ? -1 : 1;
            }
            if (const int order = x.compare(y); order != 0) {
                return order;
            }
            continue;
        }
        const unsigned char x = FoldAscii(a[i]);
        const unsigned char y = FoldAscii(b[j]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < a.size()) {
        return 1;
    }
    return j < b.size() ? -1 : 0;
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
    const int order = CompareNaturally(a, b);
    return order != 0 ? order < 0 : a < b;
}

}  // namespace corvane

#include "engine/natural_order.h"

#include <algorithm>
#include <cstddef>

namespace corvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Compares two names token by token: a run of digits is one token that sorts where the
// character "0" would and, among digit runs, by value; every other byte is a token of
// its own. Returns <0, 0 or >0.
int CompareTokens(std::string_view left, std::string_view right) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        const bool leftDigit = IsDigit(left[i]);
        const bool rightDigit = IsDigit(right[j]);
        if (leftDigit && rightDigit) {
            std::size_t leftEnd = i;
            while (leftEnd < left.size() && IsDigit(left[leftEnd])) {
                ++leftEnd;
            }
            std::size_t rightEnd = j;
            while (rightEnd < right.size() && IsDigit(right[rightEnd])) {
                ++rightEnd;
            }
            // Leading zeros do not change the value.
            std::size_t leftStart = i;
            while (leftStart + 1 < leftEnd && left[leftStart] == '0') {
                ++leftStart;
            }
            std::size_t rightStart = j;
            while (rightStart + 1 < rightEnd && right[rightStart] == '0') {
                ++rightStart;
            }
            const std::size_t leftLength = leftEnd - leftStart;
            const std::size_t rightLength = rightEnd - rightStart;
            if (leftLength != rightLength) {
                return leftLength < rightLength ? -1 : 1;
            }
            const int digits =
                left.substr(leftStart, leftLength).compare(right.substr(rightStart, rightLength));
            if (digits != 0) {
                return digits;
            }
            i = leftEnd;
            j = rightEnd;
            continue;
        }
        const unsigned char a = leftDigit ? static_cast<unsigned char>('0') : Folded(left[i]);
        const unsigned char b = rightDigit ? static_cast<unsigned char>('0') : Folded(right[j]);
        if (a != b) {
            return a < b ? -1 : 1;
        }
        ++i;
        ++j;
    }
    const bool leftDone = i == left.size();
    const bool rightDone = j == right.size();
    if (leftDone != rightDone) {
        return leftDone ? -1 : 1;
    }
    return 0;
}

}  // namespace

bool NaturalLess(std::string_view left, std::string_view right) {
    const int tokens = CompareTokens(left, right);
    if (tokens != 0) {
        return tokens < 0;
    }
    return left < right;
}

void SortNatural(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
}

}  // namespace corvane

#include <cstring>

#include "store/shared_pool.h"

namespace corvane {

std::uint64_t PoolHash(std::string_view text) {
    constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDULL;
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ text.size();
    const char* at = text.data();
    std::size_t left = text.size();
    while (left >= sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 32;
        at += sizeof word;
        left -= sizeof word;
    }
    // The last bytes go into one word through a register: copying them into a word in
    // memory and reading it back stalls on the store.
    std::uint64_t tail = 0;
    for (std::size_t i = 0; i < left; ++i) {
        tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    }
    hash ^= tail;
    // Every input bit reaches the low bits, which choose the slot.
    hash = (hash ^ (hash >> 33)) * kMultiplier;
    hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53ULL;
    return hash ^ (hash >> 33);
}

}  // namespace corvane

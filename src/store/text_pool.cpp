#include "store/text_pool.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace corvane {
namespace {

// A fast hash of short texts, eight bytes at a time.
std::uint64_t HashOf(std::string_view text) {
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

// How many references a slot takes at once.
constexpr std::uint32_t kCredit = 1024;

}  // namespace

SharedText TextPool::Text(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const std::uint64_t hash = HashOf(text);
    const std::size_t mask = slots_.size() - 1;
    for (auto at = static_cast<std::size_t>(hash & mask);; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.text.empty()) {
            slot.hash = hash;
            slot.text = SharedText(text);
            ++used_;
            return slot.text;
        }
        if (slot.hash == hash && std::string_view(slot.text) == text) {
            if (slot.credit == 0) {
                slot.text.AddReferences(kCredit);
                slot.credit = kCredit;
            }
            --slot.credit;
            return slot.text.CopyCounted();
        }
    }
}

TextPool::~TextPool() {
    for (const Slot& slot : slots_) {
        slot.text.DropReferences(slot.credit);
    }
}

void TextPool::Grow() {
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(256, slots_.size() * 2)));
    const std::size_t mask = slots_.size() - 1;
    for (Slot& slot : old) {
        if (slot.text.empty()) {
            continue;
        }
        auto at = static_cast<std::size_t>(slot.hash & mask);
        while (!slots_[at].text.empty()) {
            at = (at + 1) & mask;
        }
        slots_[at] = std::move(slot);
    }
}

}  // namespace corvane

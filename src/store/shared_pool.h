#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

// A fast hash of short texts, eight bytes at a time.
std::uint64_t PoolHash(std::string_view text);

// The table behind TextPool, for SharedText and SharedCommand alike: each distinct text
// is made once (for a command, read once) and shared by every later copy.
//
// An open-addressed table: looking a text up is most of what loading a script costs
// beyond parsing it, so it is kept to one hash and, mostly, one comparison. A table is
// used on one thread. Copies of its values may go to other threads at any time.
template <class Shared>
class SharedPool {
  public:
    SharedPool() = default;
    SharedPool(const SharedPool&) = delete;
    SharedPool& operator=(const SharedPool&) = delete;
    ~SharedPool() {
        for (const Slot& slot : slots_) {
            slot.value.DropReferences(slot.credit);
        }
    }

    Shared Get(std::string_view text) {
        if (text.empty()) {
            return {};
        }
        if ((used_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        const std::uint64_t hash = PoolHash(text);
        const std::size_t mask = slots_.size() - 1;
        for (auto at = static_cast<std::size_t>(hash & mask);; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.text.empty()) {
                slot.hash = hash;
                slot.value = Shared(text);
                slot.text = slot.value;
                ++used_;
                return slot.value;
            }
            if (slot.hash == hash && slot.text == text) {
                if (slot.credit == 0) {
                    slot.value.AddReferences(kCredit);
                    slot.credit = kCredit;
                }
                --slot.credit;
                return slot.value.CopyCounted();
            }
        }
    }

  private:
    // How many references a slot takes at once.
    static constexpr std::uint32_t kCredit = 1024;

    struct Slot {
        std::uint64_t hash = 0;
        // The value's characters, which its block keeps in place for as long as the
        // slot holds it: comparing a text read with them costs no load of the block
        // itself, which is most of a lookup's time once the catalogue is large.
        std::string_view text;  // empty in a free slot (an empty text is never pooled)
        Shared value;
        // References to the value taken in advance and not yet given to a copy, so that
        // most copies cost no atomic operation. Given back when the table goes.
        std::uint32_t credit = 0;
    };

    void Grow() {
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

    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::size_t used_ = 0;
};

}  // namespace corvane

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/shared_text.h"

namespace corvane {

// The texts read so far while loading, each held once: a text read again is shared
// with its first copy instead of being allocated anew. Captions, commands and icon
// names repeat across buttons and profiles, so a catalogue loaded through one pool
// holds each distinct text once.
//
// A pool is used on one thread. Copies of its texts may go to other threads at any time.
class TextPool {
  public:
    TextPool() = default;
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;
    ~TextPool();

    SharedText Text(std::string_view text);

  private:
    // An open-addressed table: looking a text up is most of what loading a script costs
    // beyond parsing it, so it is kept to one hash and, mostly, one comparison.
    struct Slot {
        std::uint64_t hash = 0;
        SharedText text;  // empty in a free slot (an empty text is never pooled)
        // References to the text taken in advance and not yet given to a copy, so that
        // most copies cost no atomic operation. Given back when the pool goes.
        std::uint32_t credit = 0;
    };
    void Grow();

    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::size_t used_ = 0;
};

}  // namespace corvane

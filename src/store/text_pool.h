#pragma once

#include <string_view>

#include "engine/shared_command.h"
#include "engine/shared_text.h"
#include "store/shared_pool.h"

namespace corvane {

// The texts read so far while loading, each held once: a text read again is shared
// with its first copy instead of being allocated anew. Captions, commands and icon
// names repeat across buttons and profiles, so a catalogue loaded through one pool
// holds each distinct text once, and reads each distinct command once.
//
// A pool is used on one thread. Copies of its texts may go to other threads at any time.
class TextPool {
  public:
    SharedText Text(std::string_view text) { return texts_.Get(text); }
    SharedCommand Command(std::string_view text) { return commands_.Get(text); }

  private:
    SharedPool<SharedText> texts_;
    SharedPool<SharedCommand> commands_;
};

}  // namespace corvane

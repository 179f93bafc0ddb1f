#pragma once

// Reading a profile file in exactly the form that the writer gives it (internal to the
// store). Nearly every profile file was written by this program, so reading that one
// form straight from the bytes, without building a document tree, is most of what
// loading a catalogue costs. Anything else (another order of attributes, a comment,
// whitespace between elements, an entity the writer never writes) is left to the
// general reader, which reads every well-formed profile file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/device_model.h"

namespace corvane {

class TextPool;

// Buffers kept from one profile file to the next while a catalogue loads, so that
// reading a file allocates nothing once the first files were read.
struct ProfileReadBuffers {
    // A text as it stands in the file: escaped when it holds a reference.
    struct RawText {
        std::string_view bytes;
        bool escaped = false;
    };
    struct Action {
        std::uint8_t script = 0;  // index into the event types pressed, unpressed, repeated
        std::string_view kind;
        std::string_view indentation;
        RawText caption;
        RawText image;
        RawText command;
    };
    struct Button {
        std::string_view id;
        RawText filtered;
        std::size_t firstAction = 0;
        std::size_t endAction = 0;
    };

    std::string bytes;    // the file
    std::string decoded;  // one text with its references resolved
    std::vector<Button> buttons;
    std::vector<Action> actions;
};

// Reads the document into the profile, as ReadProfileFile does, when it is exactly in
// the written form; else returns false and leaves the profile as it was. The texts are
// taken from the pool.
bool ReadWrittenProfile(std::string_view document, TCVProfile& profile, TextPool& texts,
                        ProfileReadBuffers& buffers);

}  // namespace corvane

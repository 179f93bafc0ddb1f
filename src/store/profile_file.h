#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store/device_model.h"

namespace corvane {

class TextPool;
struct ProfileReadBuffers;

// The profile file: one profile of a device, its filter flags and its scripts.
//
// The document, exactly: no declaration, no whitespace between elements, UTF-8,
//   <corvaneconfiguration><profile caption="..."><buttons>
//     <button id="12" caption="..." filtered="true|false">
//       <action eventtype="pressed|unpressed|repeat" type="0" caption="..."
//               indentation="0" image="...">command</action> ...
//     </button> ...
//   </buttons></profile></corvaneconfiguration>
// with the actions of a button in the order pressed, unpressed, repeated, and elements
// without content written as "<name .../>". Text escapes "&", "<", ">" and carriage
// return; attribute values also escape '"', tab and line feed, so every text comes back
// exactly as it was written. Other control characters are written as character
// references.
std::string ProfileDocument(const TCVProfile& profile);

// ProfileDocument into `out`, replacing what it held. Saving many profiles through one
// buffer allocates it once instead of once per profile.
void WriteProfileDocument(const TCVProfile& profile, std::string& out);

// Writes ProfileDocument(profile) to the file, replacing it atomically: the document
// goes to "<file>.tmp" in the same folder, is flushed (and, with flushToDisk, synced to
// the disk), then renamed over the file (and, with flushToDisk, the folder is synced); a
// failure before the rename removes the temporary file and leaves the old file as it
// was. Creates no folders. Throws StoreError naming the file and the reason.
void WriteProfileFile(const std::filesystem::path& file, const TCVProfile& profile,
                      bool flushToDisk = true);

// Reads a profile file into a profile whose buttons were seeded from the device's
// template (SeedProfileButtons). Names are compared exactly; buttons are matched by id
// (the first button with that ID); each matched button's scripts are emptied and refilled
// from its "action" elements; "filtered" is true only for exactly "true"; "type" and
// "indentation" keep their low 8 bits; an "eventtype" other than exactly "pressed",
// "unpressed" or "repeat" drops the action; every other node is skipped. Several
// "profile" elements are read in turn into the same profile.
//
// Returns false, leaving the profile unchanged, when the file cannot be read, is not
// well-formed XML, or its root element is not "corvaneconfiguration"; the reason then
// goes to *failure when it is given. Throws StoreError when a required attribute is
// missing ("caption" of "profile", "id" of "button", "filtered" of a matched button,
// "type", "caption", "indentation" or "eventtype" of "action"); what was read before
// stays in the profile.
//
// The texts of the actions are taken from `texts` when it is given, so that a whole
// catalogue read through one pool holds each distinct text once; and the buffers of the
// reading are kept in `buffers` when it is given, so that reading many files allocates
// them once.
bool ReadProfileFile(const std::filesystem::path& file, TCVProfile& profile,
                     std::string* failure = nullptr, TextPool* texts = nullptr,
                     ProfileReadBuffers* buffers = nullptr);

// ReadProfileFile's reading of a file that is not in the written form, on its own: the
// bytes read from `file` (named in failures) parsed into a document tree and read from
// it. Every well-formed profile file is read so.
bool ReadProfileTree(const std::filesystem::path& file, std::string_view bytes, TCVProfile& profile,
                     std::string* failure, TextPool& texts);

}  // namespace corvane

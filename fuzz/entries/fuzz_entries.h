#pragma once

// The fuzz entry functions: each takes one input of any bytes, feeds it to the
// production code that reads such input, checks what must hold for every input, and
// returns 0. A libFuzzer target calls exactly one of them; the replay test calls them
// with the seed corpora and the kept regression inputs. A broken property is reported
// on stderr and aborts, so that both see it as a crash.

#include <cstddef>
#include <cstdint>

namespace corvane::fuzz {

// A device description file: read, then every button picture text read as the
// configuration window reads it. Only the store's own error may come out, with a reason.
int FuzzDeviceDescription(const std::uint8_t* data, std::size_t size);

// A profile file read into a profile seeded from a fixed button template, written with
// the profile writer and read back: the two reads give the same profile, field by field.
int FuzzProfileFile(const std::uint8_t* data, std::size_t size);

// Driver event texts run against a script, as the runtime handles them: the script's
// lines ("<kind> <indentation> <command>" each) up to the first empty line, then one
// event text per line. Every system action goes to a recording fake.
int FuzzEventScript(const std::uint8_t* data, std::size_t size);

// The parameters of a program action split into words: any word list, quoted again,
// splits back into the same list, and a launch plan carries exactly those words.
int FuzzShellWords(const std::uint8_t* data, std::size_t size);

// A button picture text: the numbers of a rectangle text do not depend on the device
// folder in front of it, and a rectangle written back as text reads the same.
int FuzzRectangleText(const std::uint8_t* data, std::size_t size);

// A command string: read into its typed form, written and read again, it reads the
// same and is written the same; running it, and flattening it as a condition, do what
// reading its fields one by one says.
int FuzzCommandText(const std::uint8_t* data, std::size_t size);

}  // namespace corvane::fuzz

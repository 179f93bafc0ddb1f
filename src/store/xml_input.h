#pragma once

// Reading XML files for the device description and profile readers (internal to the
// store). The whole file is parsed before reading starts; declared encodings are
// honoured; no DTD is processed and no entity other than the five predefined ones and
// character references is expanded, so nothing outside the file is ever read.

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane::xml {

struct XmlFile {
    pugi::xml_document document;
    pugi::xml_node root;               // the one top-level element
    bool offsetsAreFileBytes = false;  // node offsets are byte offsets into the file
};

// Parse options: the device description (text around values does not count) and the
// profile file (every text is kept exactly, also when it is only blanks).
inline constexpr unsigned kDeviceParseOptions = pugi::parse_default;
inline constexpr unsigned kProfileParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

// The largest device description or profile file that is read. Real ones hold a few
// hundred kilobytes at most; the parsed tree of a file takes many times its size, so a
// bigger file is refused before it is read rather than allowed to eat the memory.
inline constexpr std::uintmax_t kMaxXmlFileBytes = std::uintmax_t{64} * 1024 * 1024;

// Reads and parses the file. The encoding comes from a byte-order mark (UTF-8, UTF-16,
// UTF-32), else from the declaration (UTF-8, US-ASCII, ISO-8859-1, windows-1252),
// else UTF-8; every text of the tree is UTF-8. Fails, with a reason, when the file
// is larger than maxBytes (told by its size, before anything is read), cannot be read,
// declares another encoding, is not well-formed, or has no or several top-level
// elements.
bool LoadXmlFile(const std::filesystem::path& file, unsigned parseOptions, XmlFile& out,
                 std::string& failure, std::uintmax_t maxBytes = kMaxXmlFileBytes);

// The first step of LoadXmlFile on its own: the file's bytes, as they are, into `bytes`
// (whose memory is reused). Fails as LoadXmlFile does when the file is too large or
// cannot be read.
bool ReadXmlFileBytes(const std::filesystem::path& file, std::string& bytes, std::string& failure,
                      std::uintmax_t maxBytes = kMaxXmlFileBytes);

// The second step of LoadXmlFile on its own: parses the bytes read from the file (named
// in failures) as LoadXmlFile does.
bool ParseXmlBytes(const std::filesystem::path& file, std::string_view bytes, unsigned parseOptions,
                   XmlFile& out, std::string& failure);

// The DOM text of an element: its text and CDATA content and that of its descendants,
// in document order, exactly as parsed (entities resolved, nothing trimmed). Works
// without recursion, however deep the elements are nested.
std::string ElementText(pugi::xml_node element);

// "line N: " for the node when its line can be told, else "".
std::string LineOf(const std::filesystem::path& file, const XmlFile& xml, pugi::xml_node node);

// Compares a node or attribute name exactly. Inline, since the readers compare every
// name they meet with several candidates.
inline bool NameIs(const char* name, const char* expected) {
    while (*name == *expected) {
        if (*name == '\0') {
            return true;
        }
        ++name;
        ++expected;
    }
    return false;
}

}  // namespace corvane::xml

#include "store/xml_input.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/text.h"
#include "platform/file_reading.h"

namespace corvane::xml {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// A buffer from pugixml's allocator, so that the document can take it over.
struct PugiBuffer {
    void* data = nullptr;
    std::size_t size = 0;

    PugiBuffer() = default;
    PugiBuffer(const PugiBuffer&) = delete;
    PugiBuffer& operator=(const PugiBuffer&) = delete;
    ~PugiBuffer() {
        if (data != nullptr) {
            pugi::get_memory_deallocation_function()(data);
        }
    }
    bool Allocate(std::size_t bytes) {
        // One spare byte so that an empty file still gets a buffer.
        data = pugi::get_memory_allocation_function()(bytes + 1);
        size = bytes;
        return data != nullptr;
    }
    char* Chars() const { return static_cast<char*>(data); }
    void* Release() {
        void* released = data;
        data = nullptr;
        return released;
    }
};

// Reads the file into the buffer that allocate(size) gives (null when it cannot). The
// size is checked before anything is allocated, so a huge file costs no memory; a file
// that grows meanwhile is read up to the size told. `got` is the number of bytes read.
template <typename Allocate>
bool ReadWholeFile(const fs::path& file, std::uintmax_t maxBytes, Allocate allocate,
                   std::size_t& got, std::string& failure) {
    errno = 0;
    const FileHandle handle = OpenFileForReading(file);
    if (!handle) {
        failure = errno == EISDIR ? "is a folder, not a file"
                                  : "cannot be opened (" + ErrnoText(errno) + ")";
        return false;
    }
    const long long size = OpenFileSize(handle.get());
    if (size < 0) {
        failure = errno == EISDIR ? "is a folder, not a file"
                                  : "cannot be read (" + ErrnoText(errno) + ")";
        return false;
    }
    // The file is read whole into the caller's buffer: a buffer of the stream's own
    // would cost an allocation per file and a copy of the bytes through it.
    std::setvbuf(handle.get(), nullptr, _IONBF, 0);
    if (static_cast<std::uintmax_t>(size) > maxBytes) {
        failure = "is larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(size) +
                  " bytes) and is not read";
        return false;
    }
    char* data = allocate(static_cast<std::size_t>(size));
    if (data == nullptr) {
        failure = "is too large to be read";
        return false;
    }
    got = std::fread(data, 1, static_cast<std::size_t>(size), handle.get());
    if (got != static_cast<std::size_t>(size) && std::ferror(handle.get()) != 0) {
        failure = "cannot be read (" + ErrnoText(errno) + ")";
        return false;
    }
    return true;
}

bool StartsWithBom(std::string_view bytes) {
    return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFE\xFF") ||
           bytes.starts_with("\xFF\xFE") || bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4));
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The encoding named by an XML declaration written in ASCII bytes at the very start, in
// lower case; empty when there is no declaration or it names no encoding.
std::string DeclaredEncoding(std::string_view bytes) {
    if (!bytes.starts_with("<?xml") || bytes.size() < 6 || !IsXmlSpace(bytes[5])) {
        return {};
    }
    const std::size_t end = bytes.find("?>");
    if (end == std::string_view::npos) {
        return {};
    }
    const std::string_view declaration = bytes.substr(0, end);
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) {
        return {};
    }
    at += std::string_view("encoding").size();
    while (at < declaration.size() && IsXmlSpace(declaration[at])) {
        ++at;
    }
    if (at >= declaration.size() || declaration[at] != '=') {
        return {};
    }
    ++at;
    while (at < declaration.size() && IsXmlSpace(declaration[at])) {
        ++at;
    }
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) {
        return {};
    }
    const char quote = declaration[at];
    const std::size_t close = declaration.find(quote, at + 1);
    if (close == std::string_view::npos) {
        return {};
    }
    std::string name(declaration.substr(at + 1, close - at - 1));
    for (char& c : name) {
        c = LowerAscii(c);
    }
    return name;
}

enum class Decoding { Automatic, Utf8, Latin1, Windows1252, Unsupported };

Decoding ChooseDecoding(std::string_view bytes, std::string& declared) {
    if (StartsWithBom(bytes)) {
        return Decoding::Automatic;  // pugixml follows the byte-order mark
    }
    declared = DeclaredEncoding(bytes);
    if (declared.empty()) {
        return Decoding::Automatic;  // UTF-8, or UTF-16/32 told by the first bytes
    }
    if (declared == "utf-8" || declared == "utf8" || declared == "us-ascii" ||
        declared == "ascii") {
        return Decoding::Utf8;
    }
    if (declared == "iso-8859-1" || declared == "iso8859-1" || declared == "iso_8859-1" ||
        declared == "latin1" || declared == "latin-1" || declared == "l1") {
        return Decoding::Latin1;
    }
    if (declared == "windows-1252" || declared == "cp1252" || declared == "x-cp1252") {
        return Decoding::Windows1252;
    }
    return Decoding::Unsupported;
}

// Code points of the bytes 0x80 to 0x9F in windows-1252; the five unassigned bytes
// stay the C1 control characters of the same value, as browsers decode them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool TranscodeWindows1252(PugiBuffer& buffer) {
    std::string utf8;
    utf8.reserve(buffer.size + buffer.size / 8);
    for (std::size_t i = 0; i < buffer.size; ++i) {
        const auto byte = static_cast<unsigned char>(buffer.Chars()[i]);
        if (byte >= 0x80 && byte < 0xA0) {
            AppendUtf8(utf8, kWindows1252High[byte - 0x80]);
        } else {
            AppendUtf8(utf8, byte);
        }
    }
    PugiBuffer converted;
    if (!converted.Allocate(utf8.size())) {
        return false;
    }
    std::memcpy(converted.data, utf8.data(), utf8.size());
    std::swap(buffer.data, converted.data);
    std::swap(buffer.size, converted.size);
    return true;
}

// Appends the text and CDATA content below the element in document order. The walk
// follows sibling and parent links instead of recursing, so an element nested a
// million deep costs no stack.
void AppendDescendantText(pugi::xml_node element, std::string& text) {
    pugi::xml_node node = element.first_child();
    while (node) {
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            text.append(node.value());
        } else if (type == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (!node.next_sibling()) {
            node = node.parent();
            if (node == element) {
                return;
            }
        }
        node = node.next_sibling();
    }
}

// "line N" for a byte offset into the file, or "" when the file cannot be read again.
// Only used on the way to an error message, so the file is simply read once more.
std::string LineAt(const fs::path& file, std::ptrdiff_t offset) {
    const FileHandle handle = OpenFileForReading(file);
    if (!handle) {
        return {};
    }
    std::size_t line = 1;
    for (std::ptrdiff_t at = 0; at < offset; ++at) {
        const int c = std::fgetc(handle.get());
        if (c == EOF) {
            return {};
        }
        if (c == '\n') {
            ++line;
        }
    }
    return "line " + std::to_string(line);
}

// Parses the bytes of the file in the buffer, which the document takes over.
bool ParseXml(const fs::path& file, PugiBuffer& buffer, unsigned parseOptions, XmlFile& out,
              std::string& failure) {
    std::string declared;
    const Decoding decoding =
        ChooseDecoding(std::string_view(buffer.Chars(), buffer.size), declared);
    pugi::xml_encoding encoding = pugi::encoding_auto;
    switch (decoding) {
        case Decoding::Automatic:
            break;
        case Decoding::Utf8:
            encoding = pugi::encoding_utf8;
            break;
        case Decoding::Latin1:
            encoding = pugi::encoding_latin1;
            break;
        case Decoding::Windows1252:
            if (!TranscodeWindows1252(buffer)) {
                failure = "is too large to be read";
                return false;
            }
            encoding = pugi::encoding_utf8;
            break;
        case Decoding::Unsupported:
            failure = "declares the encoding \"" + declared + "\", which is not supported";
            return false;
    }
    const std::size_t size = buffer.size;
    const pugi::xml_parse_result result =
        out.document.load_buffer_inplace_own(buffer.Release(), size, parseOptions, encoding);
    out.offsetsAreFileBytes =
        result.encoding == pugi::encoding_utf8 && decoding != Decoding::Windows1252;
    if (result.status == pugi::status_no_document_element) {
        failure = "is not an XML document (no element found)";
        return false;
    }
    if (!result) {
        failure = "is not well-formed XML (";
        failure += result.description();
        if (out.offsetsAreFileBytes) {
            if (const std::string line = LineAt(file, result.offset); !line.empty()) {
                failure += ", " + line;
            }
        }
        failure += ')';
        return false;
    }
    out.root = pugi::xml_node();
    for (pugi::xml_node child = out.document.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (out.root) {
            failure = "is not well-formed XML (more than one top-level element)";
            return false;
        }
        out.root = child;
    }
    if (!out.root) {
        failure = "is not an XML document (no element found)";
        return false;
    }
    return true;
}

}  // namespace

bool ReadXmlFileBytes(const fs::path& file, std::string& bytes, std::string& failure,
                      std::uintmax_t maxBytes) {
    std::size_t got = 0;
    const auto allocate = [&bytes](std::size_t size) {
        bytes.resize(size);
        return bytes.data();
    };
    if (!ReadWholeFile(file, maxBytes, allocate, got, failure)) {
        return false;
    }
    bytes.resize(got);
    return true;
}

bool LoadXmlFile(const fs::path& file, unsigned parseOptions, XmlFile& out, std::string& failure,
                 std::uintmax_t maxBytes) {
    PugiBuffer buffer;
    const auto allocate = [&buffer](std::size_t size) {
        return buffer.Allocate(size) ? buffer.Chars() : nullptr;
    };
    if (!ReadWholeFile(file, maxBytes, allocate, buffer.size, failure)) {
        return false;
    }
    return ParseXml(file, buffer, parseOptions, out, failure);
}

bool ParseXmlBytes(const fs::path& file, std::string_view bytes, unsigned parseOptions,
                   XmlFile& out, std::string& failure) {
    PugiBuffer buffer;
    if (!buffer.Allocate(bytes.size())) {
        failure = "is too large to be read";
        return false;
    }
    std::memcpy(buffer.data, bytes.data(), bytes.size());
    return ParseXml(file, buffer, parseOptions, out, failure);
}

std::string ElementText(pugi::xml_node element) {
    const pugi::xml_node first = element.first_child();
    if (!first) {
        return {};
    }
    if (!first.next_sibling() &&
        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
        return first.value();
    }
    std::string text;
    AppendDescendantText(element, text);
    return text;
}

std::string LineOf(const fs::path& file, const XmlFile& xml, pugi::xml_node node) {
    const std::ptrdiff_t offset = node.offset_debug();
    if (!xml.offsetsAreFileBytes || offset < 0) {
        return {};
    }
    const std::string line = LineAt(file, offset);
    return line.empty() ? line : line + ": ";
}

}  // namespace corvane::xml

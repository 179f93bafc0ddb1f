#include "actions/x11/window_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <memory>

#include "actions/x11/atoms.h"

namespace corvane::x11 {
namespace {

// Longest property read, in 32-bit units: 64 KiB of text, 16384 ids.
constexpr long kMaxPropertyLength = 16384;

struct XFreeDeleter {
    void operator()(unsigned char* data) const { XFree(data); }
};
using XData = std::unique_ptr<unsigned char, XFreeDeleter>;

struct Property {
    XData data;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
};

std::optional<Property> ReadProperty(Display* display, Window window, Atom property,
                                     Atom requestedType) {
    if (window == None || property == None) {
        return std::nullopt;
    }
    Property result;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display, window, property, 0, kMaxPropertyLength, False, requestedType,
                           &result.type, &result.format, &result.items, &remaining, &data);
    result.data.reset(data);
    if (status != Success || result.type == None ||
        (requestedType != AnyPropertyType && result.type != requestedType)) {
        return std::nullopt;
    }
    return result;
}

std::string Latin1ToUtf8(const std::string& latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

std::optional<std::string> CompoundTextToUtf8(Display* display, const RawText& text) {
    XTextProperty property{};
    property.value = reinterpret_cast<unsigned char*>(const_cast<char*>(text.bytes.data()));
    property.encoding = text.type;
    property.format = 8;
    property.nitems = text.bytes.size();
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) < Success ||
        list == nullptr) {
        return std::nullopt;
    }
    std::string utf8;
    for (int i = 0; i < count; ++i) {
        utf8 += list[i];
    }
    XFreeStringList(list);
    return utf8;
}

}  // namespace

std::optional<std::vector<XId>> ReadIdList(XDisplay* display, XWindow window, XAtom property,
                                           XAtom type) {
    std::optional<Property> value = ReadProperty(display, window, property, type);
    if (!value || value->format != 32) {
        return std::nullopt;
    }
    // Xlib hands 32-bit items over as an array of long.
    std::vector<XId> ids(value->items);
    std::memcpy(ids.data(), value->data.get(), ids.size() * sizeof(XId));
    return ids;
}

std::optional<XId> ReadId(XDisplay* display, XWindow window, XAtom property, XAtom type) {
    std::optional<std::vector<XId>> ids = ReadIdList(display, window, property, type);
    if (!ids || ids->empty()) {
        return std::nullopt;
    }
    return ids->front();
}

bool HasProperty(XDisplay* display, XWindow window, XAtom property) {
    if (window == None || property == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType,
                                          &type, &format, &items, &remaining, &data);
    const XData owned(data);
    return status == Success && type != None;
}

std::optional<RawText> ReadRawText(XDisplay* display, XWindow window, XAtom property) {
    std::optional<Property> value = ReadProperty(display, window, property, AnyPropertyType);
    if (!value || value->format != 8) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const char*>(value->data.get());
    return RawText{std::string(bytes, value->items), value->type};
}

std::optional<std::string> ReadText(XDisplay* display, const Atoms& atoms, XWindow window,
                                    XAtom property, XAtom type) {
    std::optional<RawText> text = ReadRawText(display, window, property);
    if (!text || (type != None && text->type != type)) {
        return std::nullopt;
    }
    if (text->type == XA_STRING) {
        return Latin1ToUtf8(text->bytes);
    }
    if (text->type == atoms.compoundText && atoms.compoundText != None) {
        if (std::optional<std::string> converted = CompoundTextToUtf8(display, *text)) {
            return converted;
        }
    }
    return std::move(text->bytes);
}

}  // namespace corvane::x11

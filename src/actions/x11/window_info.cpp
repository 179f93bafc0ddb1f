#include "actions/x11/window_info.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "actions/x11/atoms.h"
#include "actions/x11/window_properties.h"

namespace corvane::x11 {

std::string WindowTitle(XDisplay* display, const Atoms& atoms, XWindow window) {
    if (std::optional<std::string> title =
            ReadText(display, atoms, window, atoms.netWmName, atoms.utf8String)) {
        return std::move(*title);
    }
    return ReadText(display, atoms, window, XA_WM_NAME).value_or(std::string{});
}

std::string WindowClassName(XDisplay* display, const Atoms& atoms, XWindow window) {
    // WM_CLASS holds two NUL-terminated texts: the instance name, then the class.
    std::optional<std::string> both = ReadText(display, atoms, window, XA_WM_CLASS);
    if (!both) {
        return {};
    }
    const std::size_t end = both->find('\0');
    if (end == std::string::npos) {
        return {};
    }
    std::string className = both->substr(end + 1);
    className.erase(std::min(className.find('\0'), className.size()));
    return className;
}

std::optional<std::uint32_t> WindowProcessId(XDisplay* display, const Atoms& atoms,
                                             XWindow window) {
    const std::optional<XId> id = ReadId(display, window, atoms.netWmPid, XA_CARDINAL);
    if (!id || *id == 0 || *id > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*id);
}

}  // namespace corvane::x11

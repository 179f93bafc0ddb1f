// A small X client for the desktop tests: one top-level window, optionally with a
// child standing for a text field, that reports on standard output, one line each,
// what reaches it:
//   ready <top> <child>                      mapped (child 0 when there is none)
//   focus <window>                           the keyboard focus came to a window
//   key press|release <keysym> <state> <window>
//   button press|release <number> <state> <window>
//   delete                                   asked to close; it then exits
// Options: --title TEXT (_NET_WM_NAME), --legacy-title BYTES (WM_NAME, type STRING),
// --class NAME (WM_CLASS), --no-pid, --focus-child, --take-focus,
// --override-redirect.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

struct Options {
    const char* title = nullptr;
    const char* legacyTitle = nullptr;
    std::string className = "CorvaneTestClient";
    bool pid = true;
    bool focusChild = false;
    bool takeFocus = false;
    bool overrideRedirect = false;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--title" && hasValue) {
            options.title = argv[++i];
        } else if (option == "--legacy-title" && hasValue) {
            options.legacyTitle = argv[++i];
        } else if (option == "--class" && hasValue) {
            options.className = argv[++i];
        } else if (option == "--no-pid") {
            options.pid = false;
        } else if (option == "--focus-child") {
            options.focusChild = true;
        } else if (option == "--take-focus") {
            options.takeFocus = true;
        } else if (option == "--override-redirect") {
            options.overrideRedirect = true;
        }
    }
    return options;
}

void SetText(Display* display, Window window, Atom property, Atom type, std::string_view text) {
    XChangeProperty(display, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
}

void Report(const char* format, auto... values) {
    std::printf(format, values...);
    std::fflush(stdout);
}

const char* KeysymName(XKeyEvent* event) {
    const char* name = XKeysymToString(XLookupKeysym(event, 0));
    return name != nullptr ? name : "NoSymbol";
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "test client: no display\n");
        return 1;
    }
    const Window root = XDefaultRootWindow(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = options.overrideRedirect ? True : False;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            FocusChangeMask | StructureNotifyMask;
    const Window top =
        XCreateWindow(display, root, 100, 100, 400, 300, 0, CopyFromParent, InputOutput, nullptr,
                      CWOverrideRedirect | CWEventMask, &attributes);
    Window child = None;
    if (options.focusChild) {
        XSetWindowAttributes childAttributes{};
        childAttributes.event_mask = KeyPressMask | KeyReleaseMask | FocusChangeMask;
        child = XCreateWindow(display, top, 20, 20, 200, 30, 0, CopyFromParent, InputOutput,
                              nullptr, CWEventMask, &childAttributes);
        XMapWindow(display, child);
    }

    if (options.title != nullptr) {
        SetText(display, top, XInternAtom(display, "_NET_WM_NAME", False),
                XInternAtom(display, "UTF8_STRING", False), options.title);
    }
    if (options.legacyTitle != nullptr) {
        SetText(display, top, XA_WM_NAME, XA_STRING, options.legacyTitle);
    }
    const std::string classHint = "corvane-test-client" + std::string(1, '\0') + options.className;
    SetText(display, top, XA_WM_CLASS, XA_STRING,
            std::string_view(classHint.data(), classHint.size() + 1));
    if (options.pid) {
        const long pid = ::getpid();
        XChangeProperty(display, top, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, top, &deleteWindow, 1);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display, top, &hints);

    XMapWindow(display, top);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Window focusTarget = child != None ? child : top;
    while (true) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            case MapNotify:
                if (event.xmap.window == top) {
                    if (options.takeFocus) {
                        XSetInputFocus(display, focusTarget, RevertToParent, CurrentTime);
                    }
                    Report("ready %lu %lu\n", top, child);
                }
                break;
            case FocusIn:
                if (event.xfocus.detail == NotifyPointer) {
                    break;
                }
                // A window manager focuses the top-level; the text field takes it over.
                if (event.xfocus.window == top && child != None) {
                    XSetInputFocus(display, child, RevertToParent, CurrentTime);
                }
                Report("focus %lu\n", event.xfocus.window);
                break;
            case KeyPress:
            case KeyRelease:
                Report("key %s %s %u %lu\n", event.type == KeyPress ? "press" : "release",
                       KeysymName(&event.xkey), event.xkey.state, event.xkey.window);
                break;
            case ButtonPress:
            case ButtonRelease:
                Report("button %s %u %u %lu\n", event.type == ButtonPress ? "press" : "release",
                       event.xbutton.button, event.xbutton.state, event.xbutton.window);
                break;
            case MappingNotify:
                XRefreshKeyboardMapping(&event.xmapping);
                break;
            case ClientMessage:
                if (event.xclient.message_type == protocols &&
                    static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
                    Report("delete\n");
                    XDestroyWindow(display, top);
                    XCloseDisplay(display);
                    return 0;
                }
                break;
            default:
                break;
        }
    }
}

#pragma once

#include <memory>

// The window handle type of <windows.h> (HWND is HWND__*), declared here so that
// including this header does not pull in <windows.h>.
struct HWND__;

namespace corvane {

class InputSynthesis;
class Log;
class MixerApi;
class ProgramLaunching;
class WindowControl;
class WindowQueries;

// The system actions of a Windows desktop, through user32, shell32 and winmm:
// programs and documents opened by the shell, commands and clipboard messages to
// the foreground window and its focused control, keys and mouse buttons put into
// the system's input stream, questions about the foreground window, and the
// system's audio mixer devices.
//
// Every part may be called from any thread, also from threads that run no message
// loop. Where the system refuses a call (no interactive desktop, no sound card),
// the action does nothing and the query answers 0 or an empty text.
class Win32Desktop {
  public:
    virtual ~Win32Desktop() = default;

    virtual ProgramLaunching& Programs() = 0;
    virtual WindowControl& Windows() = 0;
    virtual InputSynthesis& Input() = 0;
    virtual WindowQueries& Queries() = 0;
    virtual MixerApi& Mixer() = 0;
};

// The desktop of this session. owner is the program's hidden window, which owns
// whatever the shell shows while it opens a program (an error box, say); it may be
// null. Programs and documents that cannot be opened are told to log (never their
// parameters). The log and the owner window must outlive the desktop.
std::unique_ptr<Win32Desktop> OpenWin32Desktop(Log& log, HWND__* owner);

}  // namespace corvane

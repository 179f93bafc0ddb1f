#include "actions/win32/win32_desktop.h"

#include <windows.h>

#include "actions/win32/input_calls.h"
#include "actions/win32/process_queries.h"
#include "actions/win32/shell_program_launching.h"
#include "actions/win32/win32_input.h"
#include "actions/win32/win32_window_control.h"
#include "actions/win32/win32_window_queries.h"
#include "actions/win32/windows_version.h"
#include "actions/win32/winmm_mixer_api.h"

namespace corvane {
namespace {

class Win32DesktopParts final : public Win32Desktop {
  public:
    Win32DesktopParts(Log& log, HWND owner)
        : programs_(log, owner),
          input_(inputCalls_),
          processes_(win32::ClassifyWindows(win32::ReportedWindowsVersion())),
          queries_(processes_) {}

    ProgramLaunching& Programs() override { return programs_; }
    WindowControl& Windows() override { return windows_; }
    InputSynthesis& Input() override { return input_; }
    WindowQueries& Queries() override { return queries_; }
    MixerApi& Mixer() override { return mixer_; }

  private:
    win32::ShellProgramLaunching programs_;
    win32::Win32WindowControl windows_;
    win32::User32InputCalls inputCalls_;
    win32::Win32Input input_;
    win32::ProcessQueries processes_;
    win32::Win32WindowQueries queries_;
    win32::WinmmMixerApi mixer_;
};

}  // namespace

std::unique_ptr<Win32Desktop> OpenWin32Desktop(Log& log, HWND__* owner) {
    return std::make_unique<Win32DesktopParts>(log, owner);
}

}  // namespace corvane

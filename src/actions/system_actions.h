#pragma once

#include <cstdint>
#include <string_view>

#include "actions/input_synthesis.h"
#include "actions/program_launching.h"
#include "actions/window_control.h"

namespace corvane {

// What actions do to the desktop: programs, the foreground window, the focused control,
// keyboard and mouse. A platform provides each of the three parts on its own (an X11
// desktop may pair its window commands with keys typed through uinput) and
// ComposedSystemActions puts them together. When the platform's services are missing,
// every call does nothing. Calls come from the thread that runs the script, which need
// not be the main thread.
class SystemActions : public ProgramLaunching, public WindowControl, public InputSynthesis {};

// The system actions of three separate parts; each call goes to the part that serves
// it. The parts must outlive this object.
class ComposedSystemActions final : public SystemActions {
  public:
    ComposedSystemActions(ProgramLaunching& programs, WindowControl& windows, InputSynthesis& input)
        : programs_(programs), windows_(windows), input_(input) {}

    void ExecuteProgram(std::string_view file, std::string_view parameters,
                        std::string_view directory) override {
        programs_.ExecuteProgram(file, parameters, directory);
    }
    void ExecuteCommand(std::string_view command) override { programs_.ExecuteCommand(command); }

    void MinimizeCurrentWindow() override { windows_.MinimizeCurrentWindow(); }
    void MaximizeCurrentWindow() override { windows_.MaximizeCurrentWindow(); }
    void CloseCurrentWindow() override { windows_.CloseCurrentWindow(); }
    void SendToFocused(std::uint32_t messageId) override { windows_.SendToFocused(messageId); }

    void SendKeyboardEvent(std::uint8_t key, bool alt, bool ctrl, bool shift, bool win,
                           std::int32_t choice) override {
        input_.SendKeyboardEvent(key, alt, ctrl, shift, win, choice);
    }
    void SendMouseEvent(std::string_view command) override { input_.SendMouseEvent(command); }

  private:
    ProgramLaunching& programs_;
    WindowControl& windows_;
    InputSynthesis& input_;
};

// Volume and mute of the lines of the system's audio mixer. Device and line are names
// of mixer lines; the amount's low 16 bits are used.
class VolumeActions {
  public:
    virtual ~VolumeActions() = default;

    virtual void ToggleMute(std::string_view device, std::string_view line) = 0;
    virtual void IncreaseVolume(std::string_view device, std::string_view line,
                                std::int32_t amount) = 0;
    virtual void DecreaseVolume(std::string_view device, std::string_view line,
                                std::int32_t amount) = 0;
    virtual void SetVolume(std::string_view device, std::string_view line, std::int32_t amount) = 0;
};

}  // namespace corvane

#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

// How a keyboard action sends its key.
enum class KeyboardChoice : std::int32_t {
    PressAndRelease = 0,
    PressOnly = 1,
    ReleaseOnly = 2,
};

// What actions do to the desktop: programs, the foreground window, the focused control,
// keyboard and mouse. A backend for each platform implements it; when the platform's
// services are missing, every call does nothing. Calls come from the thread that runs
// the script, which need not be the main thread.
class SystemActions {
  public:
    virtual ~SystemActions() = default;

    // Opens a program or document with parameters in a working folder; each may be empty.
    virtual void ExecuteProgram(std::string_view file, std::string_view parameters,
                                std::string_view directory) = 0;
    // Opens a program or document without parameters or folder.
    virtual void ExecuteCommand(std::string_view command) = 0;

    virtual void MinimizeCurrentWindow() = 0;
    virtual void MaximizeCurrentWindow() = 0;
    virtual void CloseCurrentWindow() = 0;

    // Sends one of the sendable messages (copy, cut, paste) to the focused control.
    virtual void SendToFocused(std::uint32_t messageId) = 0;

    // Sends a key of the key table with the selected modifiers. choice is a
    // KeyboardChoice value; any other value sends nothing.
    virtual void SendKeyboardEvent(std::uint8_t key, bool alt, bool ctrl, bool shift, bool win,
                                   std::int32_t choice) = 0;
    // Sends the mouse event named by a whole mouse command; other texts send nothing.
    virtual void SendMouseEvent(std::string_view command) = 0;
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

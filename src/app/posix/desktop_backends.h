#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "actions/alsa/alsa_error_route.h"
#include "actions/alsa/alsa_mixer_api.h"
#include "actions/system_actions.h"
#include "actions/uinput/uinput_input.h"
#include "actions/window_queries.h"
#include "actions/x11/x11_desktop.h"

namespace corvane {

class Log;

// What sends the keys and mouse buttons of keyboard and mouse actions: XTEST, which
// reaches the programs of an X display, or a virtual keyboard and mouse through
// uinput, which reaches every program on every desktop and on the console.
enum class InputBackend { XTest, Uinput };

// "xtest" or "uinput"; none for any other text.
std::optional<InputBackend> ParseInputBackend(std::string_view name);

// The command line's choice of input backend.
struct InputOption {
    std::optional<InputBackend> backend;  // none: not given
    std::string error;                    // not empty: the option is wrong, and why
};

// Takes every "--input=<backend>" (and a bare "--input") out of the command line,
// changing argc and argv in place, so that nothing after sees it. The last one counts;
// one with an unknown value is an error even when another follows.
InputOption TakeInputOption(int& argc, char** argv);

// What the choice of input backend depends on.
struct InputSurroundings {
    std::optional<InputBackend> option;      // --input=
    std::optional<std::string> environment;  // CORVANE_INPUT, when set
    bool xtestDisplay = false;               // an X display with XTEST is connected
    bool wayland = false;                    // WAYLAND_DISPLAY is set
};

struct InputChoice {
    InputBackend backend;
    std::string problem;  // not empty: something the user should hear of
};

// The option wins over the environment. Without either, or when the environment names
// no backend (problem then says so), XTEST where an X display with XTEST is connected
// outside a Wayland session, uinput otherwise (Wayland, no display).
InputChoice ChooseInputBackend(const InputSurroundings& surroundings);

// The desktop services of this machine, put together: programs are started and
// windows asked and commanded through the X11 desktop (which answers 0 and empty
// texts without an X display), keys and mouse buttons go through the chosen input
// backend, and volume actions reach ALSA's default mixer, whose complaints go to the
// log.
class DesktopBackends {
  public:
    DesktopBackends(Log& log, std::unique_ptr<X11Desktop> desktop,
                    std::unique_ptr<uinput::UinputInput> uinputInput);

    DesktopBackends(const DesktopBackends&) = delete;
    DesktopBackends& operator=(const DesktopBackends&) = delete;

    SystemActions& System() { return system_; }
    WindowQueries& Windows() { return *desktop_; }
    MixerApi& Mixer() { return mixer_; }

  private:
    AlsaErrorRoute alsaErrors_;  // before the mixer, which may complain
    AlsaMixerApi mixer_;
    std::unique_ptr<X11Desktop> desktop_;
    std::unique_ptr<uinput::UinputInput> uinputInput_;  // null: input through XTEST
    ComposedSystemActions system_;
};

// Connects to the X display ($DISPLAY), routes alsa-lib's messages to log and, when
// the choice falls on it, makes the
// virtual keyboard and mouse. Says once to log what will not work: window commands and
// queries without an X display, an unknown CORVANE_INPUT, XTEST asked for without a
// display that has it, a virtual device that cannot be made.
std::unique_ptr<DesktopBackends> OpenDesktopBackends(std::optional<InputBackend> option, Log& log);

}  // namespace corvane

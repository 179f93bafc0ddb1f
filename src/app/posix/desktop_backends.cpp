#include "app/posix/desktop_backends.h"

#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace corvane {
namespace {

constexpr std::string_view kInputOption = "--input";

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

std::optional<InputBackend> ParseInputBackend(std::string_view name) {
    if (name == "xtest") {
        return InputBackend::XTest;
    }
    if (name == "uinput") {
        return InputBackend::Uinput;
    }
    return std::nullopt;
}

InputOption TakeInputOption(int& argc, char** argv) {
    InputOption option;
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const bool withValue = argument.starts_with(std::string(kInputOption) + "=");
        if (argument != kInputOption && !withValue) {
            argv[kept++] = argv[index];
            continue;
        }
        const std::string_view value =
            withValue ? argument.substr(kInputOption.size() + 1) : std::string_view{};
        if (const std::optional<InputBackend> backend = ParseInputBackend(value)) {
            option.backend = backend;
        } else if (option.error.empty()) {
            option.error =
                "corvane: " + std::string(argument) + ": choose --input=xtest or --input=uinput\n";
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return option;
}

InputChoice ChooseInputBackend(const InputSurroundings& surroundings) {
    if (surroundings.option) {
        return {*surroundings.option, {}};
    }
    std::string problem;
    if (surroundings.environment) {
        if (const auto chosen = ParseInputBackend(*surroundings.environment)) {
            return {*chosen, {}};
        }
        problem = "CORVANE_INPUT=" + *surroundings.environment +
                  " is neither xtest nor uinput; choosing by the desktop";
    }
    const bool xtest = surroundings.xtestDisplay && !surroundings.wayland;
    return {xtest ? InputBackend::XTest : InputBackend::Uinput, std::move(problem)};
}

DesktopBackends::DesktopBackends(Log& log, std::unique_ptr<X11Desktop> desktop,
                                 std::unique_ptr<uinput::UinputInput> uinputInput)
    : alsaErrors_(log),
      mixer_("default", &log),
      desktop_(std::move(desktop)),
      uinputInput_(std::move(uinputInput)),
      system_(*desktop_, *desktop_,
              uinputInput_ != nullptr ? static_cast<InputSynthesis&>(*uinputInput_)
                                      : static_cast<InputSynthesis&>(*desktop_)) {}

std::unique_ptr<DesktopBackends> OpenDesktopBackends(std::optional<InputBackend> option, Log& log) {
    std::unique_ptr<X11Desktop> desktop = OpenX11Desktop(log);
    const std::optional<std::string> display = Environment("DISPLAY");
    if (!desktop->Available()) {
        log.Write((display ? "the X display " + *display + " cannot be opened or lacks XTEST"
                           : std::string("no X display")) +
                  ": window commands, the clipboard messages and the questions about the "
                  "foreground window do nothing");
    }

    const InputChoice choice =
        ChooseInputBackend({option, Environment("CORVANE_INPUT"), desktop->Available(),
                            Environment("WAYLAND_DISPLAY").has_value()});
    if (!choice.problem.empty()) {
        log.Write(choice.problem);
    }
    std::unique_ptr<uinput::UinputInput> uinputInput;
    if (choice.backend == InputBackend::Uinput) {
        uinputInput = uinput::OpenUinputInput(log);
    } else if (!desktop->Available()) {
        log.Write(
            "keyboard and mouse actions go through XTEST as asked, but without an X "
            "display with XTEST they do nothing");
    }
    return std::make_unique<DesktopBackends>(log, std::move(desktop), std::move(uinputInput));
}

}  // namespace corvane

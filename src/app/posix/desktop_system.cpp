// The desktop program's start-up on POSIX systems: the input backend chosen on the
// command line, the commands that answer without starting Corvane, the minimal
// platform without a display, and the X11, uinput and ALSA desktop services.
#include "app/desktop_system.h"

#include <cstdlib>
#include <optional>

#include "app/posix/desktop_backends.h"
#include "app/posix/desktop_commands.h"
#include "app/posix/input_device_commands.h"
#include "platform/program_file.h"

namespace corvane {

struct DesktopSystem::Choices {
    std::optional<InputBackend> input;  // none: --input was not given
};

namespace {

// The services of DesktopBackends, which need nothing more of the tray program.
class PosixSessionDesktop final : public SessionDesktop {
  public:
    explicit PosixSessionDesktop(std::unique_ptr<DesktopBackends> backends)
        : backends_(std::move(backends)) {}

    SystemActions& System() override { return backends_->System(); }
    WindowQueries& Windows() override { return backends_->Windows(); }
    MixerApi& Mixer() override { return backends_->Mixer(); }
    std::function<void(const std::function<void()>&)> OnRunning() override { return {}; }
    QuitRequest* OtherQuitRequest() override { return nullptr; }

  private:
    std::unique_ptr<DesktopBackends> backends_;
};

}  // namespace

DesktopSystem::DesktopSystem(int& argc, char** argv) : choices_(std::make_unique<Choices>()) {
    // --input=xtest|uinput chooses how keys and mouse buttons are sent; Qt never sees it.
    InputOption input = TakeInputOption(argc, argv);
    optionError_ = std::move(input.error);
    choices_->input = input.backend;
}

DesktopSystem::~DesktopSystem() = default;

int DesktopSystem::RunStartUp(Log& /*log*/, const std::function<int()>& startUp) const {
    return startUp();
}

std::optional<std::filesystem::path> DesktopSystem::FindProgramFile(const char* argv0,
                                                                    Log& /*log*/) const {
    return RunningProgramFile(argv0);
}

std::optional<int> DesktopSystem::RunCommand(const std::vector<std::string>& arguments,
                                             const ProgramPlaces& places, std::ostream& out,
                                             std::ostream& errors) const {
    if (const auto status = RunDesktopCommand(
            arguments, {places.programFile, places.user, places.folders}, out, errors)) {
        return status;
    }
    return RunInputDeviceCommand(arguments, places.programFile.parent_path(), places.folders, out,
                                 errors);
}

void DesktopSystem::ChoosePlatform() const {
    // Without any display the program still runs its drivers and scripts, headless, on
    // Qt's minimal platform. Unlike the offscreen one, it has no font database: that one
    // reads the whole fontconfig setup when the application ends, only to free it,
    // which made a headless program take half a second from a quit signal to its end on
    // a slow machine.
    const bool hasDisplay = std::getenv("DISPLAY") != nullptr ||
                            std::getenv("WAYLAND_DISPLAY") != nullptr ||
                            std::getenv("QT_QPA_PLATFORM") != nullptr;
    if (!hasDisplay) {
        setenv("QT_QPA_PLATFORM", "minimal", 1);
    }
}

std::unique_ptr<SessionDesktop> DesktopSystem::OpenSessionDesktop(Log& log) const {
    return std::make_unique<PosixSessionDesktop>(OpenDesktopBackends(choices_->input, log));
}

}  // namespace corvane

// The desktop program's start-up on Windows: no options of its own, the commands that
// set up a keyboard or remote control (input_device_commands.h), and the Win32 desktop
// services with the hidden core window.
//
// Besides "Exit", the program ends in order on WM_CLOSE to its hidden core window (as
// the headless program does), at the end of the session (WM_ENDSESSION to that window,
// which shuts down before it returns), and, when started with a console, on Ctrl+C,
// Ctrl+Break and the closing of the console. Its log goes to standard error, which a
// program started from a console shows when it is redirected.
#include "app/desktop_system.h"

#include <windows.h>

#include <shellapi.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "actions/win32/win32_desktop.h"
#include "app/windows/hidden_window.h"
#include "app/windows/input_device_commands.h"
#include "platform/path_text.h"
#include "platform/program_file.h"

namespace corvane {

struct DesktopSystem::Choices {};

namespace {

// The hidden core window: the owner of what the shell shows while it opens a program,
// and the window that hears of the end of the session and of WM_CLOSE. Qt's event loop
// serves its messages.
class WindowsSessionDesktop final : public SessionDesktop {
  public:
    explicit WindowsSessionDesktop(Log& log)
        : window_(GetModuleHandleW(nullptr), log),
          desktop_(OpenWin32Desktop(log, window_.Handle())),
          system_(desktop_->Programs(), desktop_->Windows(), desktop_->Input()) {}

    SystemActions& System() override { return system_; }
    WindowQueries& Windows() override { return desktop_->Queries(); }
    MixerApi& Mixer() override { return desktop_->Mixer(); }

    std::function<void(const std::function<void()>&)> OnRunning() override {
        return [this](const std::function<void()>& shutdown) {
            // WM_CLOSE and the end of the session shut down before the handler returns,
            // then end the event loop; the filter push has Qt's timer.
            window_.SetHandlers(HiddenWindow::Handlers{[] {},
                                                       [shutdown] {
                                                           shutdown();
                                                           QCoreApplication::quit();
                                                       }});
        };
    }
    // A WM_CLOSE waiting behind a filter push stops it.
    QuitRequest* OtherQuitRequest() override { return &window_; }

  private:
    HiddenWindow window_;
    std::unique_ptr<Win32Desktop> desktop_;
    ComposedSystemActions system_;
};

// The command line's arguments after the program's name, as UTF-8.
std::vector<std::string> WideArguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (wide == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(PathText(std::filesystem::path(wide[i])));
    }
    LocalFree(wide);
    return arguments;
}

bool IsInputDeviceCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() &&
           (arguments[0] == "--list-input-devices" || arguments[0] == "--new-device");
}

// A GUI program has no console: started from one, it writes there, unless its output
// is redirected already ("corvane --list-input-devices > devices.txt"). The console's
// prompt does not wait for a GUI program, so its output may follow the next prompt.
void ShowOutputInParentConsole() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output != nullptr && output != INVALID_HANDLE_VALUE) {
        return;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
}

}  // namespace

DesktopSystem::DesktopSystem(int& /*argc*/, char** /*argv*/)
    : choices_(std::make_unique<Choices>()) {}

DesktopSystem::~DesktopSystem() = default;

int DesktopSystem::RunStartUp(Log& log, const std::function<int()>& startUp) const {
    try {
        return startUp();
    } catch (const std::exception& error) {
        log.Write(std::string("cannot run: ") + error.what());
        return EXIT_FAILURE;
    }
}

std::optional<std::filesystem::path> DesktopSystem::FindProgramFile(const char* argv0,
                                                                    Log& log) const {
    std::filesystem::path file = RunningProgramFile(argv0);
    if (file.parent_path().empty()) {
        log.Write("the folder of corvane.exe cannot be found");
        return std::nullopt;
    }
    return file;
}

std::optional<int> DesktopSystem::RunCommand(const std::vector<std::string>& /*arguments*/,
                                             const ProgramPlaces& places, std::ostream& out,
                                             std::ostream& errors) const {
    // The arguments in the system's own wide form, as UTF-8: argv holds them in the
    // ANSI code page, which cannot hold every folder name.
    const std::vector<std::string> arguments = WideArguments();
    if (!IsInputDeviceCommand(arguments)) {
        return std::nullopt;
    }
    ShowOutputInParentConsole();
    const std::optional<int> status = RunInputDeviceCommand(
        arguments, places.programFile.parent_path(), places.folders, out, errors);
    out.flush();
    errors.flush();
    return status;
}

void DesktopSystem::ChoosePlatform() const {}

std::unique_ptr<SessionDesktop> DesktopSystem::OpenSessionDesktop(Log& log) const {
    return std::make_unique<WindowsSessionDesktop>(log);
}

}  // namespace corvane

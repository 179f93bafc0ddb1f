// The desktop program's start-up on Windows: no options or commands of its own, and
// the Win32 desktop services with the hidden core window.
//
// Besides "Exit", the program ends in order on WM_CLOSE to its hidden core window (as
// the headless program does), at the end of the session (WM_ENDSESSION to that window,
// which shuts down before it returns), and, when started with a console, on Ctrl+C,
// Ctrl+Break and the closing of the console. Its log goes to standard error, which a
// program started from a console shows when it is redirected.
#include "app/desktop_system.h"

#include <windows.h>

#include <QCoreApplication>
#include <cstdlib>
#include <exception>
#include <string>

#include "actions/win32/win32_desktop.h"
#include "app/windows/hidden_window.h"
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
                                             const ProgramPlaces& /*places*/, std::ostream& /*out*/,
                                             std::ostream& /*errors*/) const {
    return std::nullopt;
}

void DesktopSystem::ChoosePlatform() const {}

std::unique_ptr<SessionDesktop> DesktopSystem::OpenSessionDesktop(Log& log) const {
    return std::make_unique<WindowsSessionDesktop>(log);
}

}  // namespace corvane

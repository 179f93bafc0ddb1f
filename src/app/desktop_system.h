#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "actions/mixer/mixer_api.h"
#include "actions/system_actions.h"
#include "actions/window_queries.h"
#include "core/quit_request.h"
#include "platform/configuration_folders.h"
#include "platform/log.h"
#include "platform/user_folders.h"

namespace corvane {

// Where this copy of the program is and which folders it uses, for the commands that
// answer without starting it.
struct ProgramPlaces {
    std::filesystem::path programFile;  // the running executable, full path
    UserFolders user;
    ConfigurationFolders folders;
};

// The desktop services of the session, opened once this instance holds its claim, and
// what the system adds to the run of the tray program. They live until the tray program
// has ended.
class SessionDesktop {
  public:
    virtual ~SessionDesktop() = default;

    virtual SystemActions& System() = 0;
    virtual WindowQueries& Windows() = 0;
    virtual MixerApi& Mixer() = 0;
    // The system's own routes to the end of the program that must finish before they
    // return (TrayProgram::onRunning); empty when there are none.
    virtual std::function<void(const std::function<void()>& shutdown)> OnRunning() = 0;
    // What else asks the program to end while the main thread is busy
    // (TrayProgram::otherQuitRequest); null when nothing does.
    virtual QuitRequest* OtherQuitRequest() = 0;
};

// The steps of the desktop program's start-up that each system takes its own way:
// posix/desktop_system.cpp and windows/desktop_system.cpp. The start-up itself, the
// same on every system, is main.cpp.
class DesktopSystem {
  public:
    // Takes the system's own options out of the command line, changing argc and argv in
    // place, so that nothing after sees them (POSIX: --input=xtest|uinput).
    DesktopSystem(int& argc, char** argv);
    ~DesktopSystem();

    DesktopSystem(const DesktopSystem&) = delete;
    DesktopSystem& operator=(const DesktopSystem&) = delete;

    // Not empty when the system's own options are wrong: why, ending in a newline.
    const std::string& OptionError() const { return optionError_; }

    // Runs startUp, the start-up after the log is made, and gives its exit status. What
    // becomes of an exception that escapes it is the system's: on Windows, whose desktop
    // program has no console of its own to show an abort, it is said on log and the exit
    // status is EXIT_FAILURE; on POSIX systems it ends the program as any exception
    // that nothing catches does, with its text on standard error.
    int RunStartUp(Log& log, const std::function<int()>& startUp) const;

    // The running executable; none, said on log, when its folder cannot be found.
    std::optional<std::filesystem::path> FindProgramFile(const char* argv0, Log& log) const;

    // The commands of the program that answer without starting it (POSIX: --help,
    // --autostart, --list-input-devices, --new-device): the exit status when arguments
    // (without the program name) are one of them; nothing when they are not.
    std::optional<int> RunCommand(const std::vector<std::string>& arguments,
                                  const ProgramPlaces& places, std::ostream& out,
                                  std::ostream& errors) const;

    // Before the application is made: the system's choice of Qt platform (POSIX:
    // without any display the program runs headless, on Qt's minimal platform).
    void ChoosePlatform() const;

    // The desktop services of the session, once this instance holds its claim. Their
    // problems are said on log.
    std::unique_ptr<SessionDesktop> OpenSessionDesktop(Log& log) const;

  private:
    // What the system's own options chose.
    struct Choices;

    std::string optionError_;
    std::unique_ptr<Choices> choices_;
};

}  // namespace corvane

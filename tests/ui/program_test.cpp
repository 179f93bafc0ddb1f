// The corvane program as a user runs it: copied with its folders into a folder of its
// own, started headless, asked again, and ended by SIGTERM.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "core/device_tree.h"
#include "support/thread_timeslices.h"

extern char** environ;

namespace corvane {
namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
  protected:
    ProgramTest() {
        fs::copy_file(CORVANE_PROGRAM, folder / "corvane");
        fs::copy(CORVANE_DATA_FOLDER, folder, fs::copy_options::recursive);
        fs::copy_file(CORVANE_PIPE_DRIVER, folder / "Devices/demo-remote/pipe.so");
        fs::create_directory(runtimeFolder);
        fs::permissions(runtimeFolder, fs::perms::owner_all);
    }
    ~ProgramTest() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Starts the program without a display, on the Qt platform named, or on the one the
    // program chooses itself when none is; its standard error goes to errors when one is
    // named. The test libraries log their calls to callLog.
    pid_t Start(const fs::path& errors = {}, const std::string& platform = "offscreen") const {
        const std::string program = (folder / "corvane").string();
        std::vector<std::string> environment{
            "XDG_RUNTIME_DIR=" + runtimeFolder.string(), "ASAN_OPTIONS=detect_leaks=0",
            "HOME=" + folder.string(), "CORVANE_TEST_PLUGIN_LOG=" + callLog.string()};
        if (!platform.empty()) {
            environment.push_back("QT_QPA_PLATFORM=" + platform);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!errors.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // The exit status, or -1 when the program did not end normally within 20 seconds.
    static int WaitForExit(pid_t pid) {
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }

    bool WaitFor(const fs::path& path) const {
        for (int i = 0; i < 200; ++i) {
            if (fs::exists(path)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool WaitForText(const fs::path& file, const std::string& text) const {
        for (int i = 0; i < 200; ++i) {
            if (Read(file).find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    testing::DeviceTree tree;
    fs::path folder = tree.Base();
    fs::path runtimeFolder = folder / "run";
    fs::path callLog = folder / "calls.log";
    pid_t pid_ = -1;
};

// Headless, on the platform the program chooses without a display and on the offscreen
// one: a press runs, a second start hands over to the running instance (which opens its
// configuration window) and SIGTERM ends the program in order.
TEST_F(ProgramTest, RunsHeadlessOnceAndEndsInOrderOnSigterm) {
    for (const std::string platform : {"", "offscreen"}) {
        SCOPED_TRACE("platform: " + (platform.empty() ? "the program's choice" : platform));
        const fs::path errors = folder / "errors";
        pid_ = Start(errors, platform);
        const fs::path pipe = runtimeFolder / "corvane/demo-remote/events";
        ASSERT_TRUE(WaitFor(pipe)) << "the demo remote's driver never started";
        std::ofstream(pipe) << "set|1\nunset|1\n";

        // A second start hands over to the running instance and ends.
        EXPECT_EQ(WaitForExit(Start({}, platform)), 0);
        EXPECT_EQ(kill(pid_, 0), 0) << "the first instance still runs";

        ASSERT_EQ(kill(pid_, SIGTERM), 0);
        EXPECT_EQ(WaitForExit(pid_), 0);
        pid_ = -1;
        EXPECT_THAT(Read(errors),
                    ::testing::HasSubstr("no display: running without the tray icon"));
        for (const auto& entry : fs::recursive_directory_iterator(runtimeFolder)) {
            EXPECT_NE(entry.path().extension(), ".lock") << "the instance lock was not released";
            EXPECT_NE(entry.path().extension(), ".socket") << "the instance socket was not removed";
        }
        // The driver leaves its pipe behind; its return tells that the next one runs.
        fs::remove(pipe);
    }
}

// Idle, the program sleeps until something happens (a button event, a signal, a click):
// no timer or thread of its own wakes it. Once the start-up and a button press have been
// handled, no thread runs at all for ten seconds.
TEST_F(ProgramTest, NoThreadWakesWhileNothingHappens) {
    pid_ = Start({}, "");  // headless as the program chooses it without a display
    const fs::path pipe = runtimeFolder / "corvane/demo-remote/events";
    ASSERT_TRUE(WaitFor(pipe)) << "the demo remote's driver never started";
    std::ofstream(pipe) << "set|4\nunset|4\n";

    // The work of the start-up and of the press is over once a whole second passes
    // without any thread running; a loaded machine may take a while to get there.
    const std::optional<testing::ThreadTimeslices> quiet =
        testing::WaitUntilQuiet(pid_, std::chrono::seconds(1), 120);
    ASSERT_TRUE(quiet) << "the program never went quiet for a second";

    std::this_thread::sleep_for(std::chrono::seconds(10));
    EXPECT_EQ(testing::ReadThreadTimeslices(pid_), *quiet)
        << "timeslices run by each thread, by thread id";
}

// A driver that never returns from its initialisation holds the start-up before the
// event loop runs. A quit signal still ends the program, and a second start says that
// the running one does not answer instead of handing over to it.
TEST_F(ProgramTest, AQuitSignalEndsAStartUpThatHangsInADriver) {
    fs::copy_file(CORVANE_HANGING_DRIVER, folder / "Devices/demo-remote/pipe.so",
                  fs::copy_options::overwrite_existing);
    pid_ = Start(folder / "first.err");
    ASSERT_TRUE(WaitForText(callLog, "driver Initialise_Device(")) << "the driver was never called";

    EXPECT_EQ(WaitForExit(Start(folder / "second.err")), EXIT_FAILURE);
    EXPECT_THAT(Read(folder / "second.err"), ::testing::HasSubstr("does not answer"));

    ASSERT_EQ(kill(pid_, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(pid_), 128 + SIGTERM);
    pid_ = -1;
    EXPECT_THAT(Read(folder / "first.err"), ::testing::HasSubstr("SIGTERM during start-up"));
}

// Libraries that another user may have put there or changed are not loaded, and the
// log names each and the folder at fault.
TEST_F(ProgramTest, RefusesLibrariesFromFoldersOthersMayWrite) {
    fs::create_directory(folder / "Plugins");
    fs::copy_file(CORVANE_PIPE_DRIVER, folder / "Plugins/any.so");
    fs::permissions(folder / "Plugins", fs::perms::all);
    fs::permissions(folder / "Devices/demo-remote", fs::perms::all);
    const fs::path errors = folder / "errors";
    pid_ = Start(errors);
    EXPECT_TRUE(WaitForText(errors, "plug-in " + (folder / "Plugins/any.so").string() +
                                        " not loaded: " + (folder / "Plugins").string() +
                                        " can be written by every user"))
        << Read(errors);
    // The plug-ins start before the drivers: the driver's line may come a little later.
    EXPECT_TRUE(
        WaitForText(errors, "driver library " + (folder / "Devices/demo-remote/pipe.so").string() +
                                " not loaded: " + (folder / "Devices/demo-remote").string() +
                                " can be written by every user"))
        << Read(errors);
    EXPECT_FALSE(fs::exists(runtimeFolder / "corvane/demo-remote/events"));
}

// A driver whose Stop_Device never returns holds the shutdown. Past the shutdown's
// deadline the program names the driver and ends; a second quit signal during the
// shutdown ends it at once.
TEST_F(ProgramTest, AShutdownThatHangsInADriverEndsPastItsDeadlineOrOnASecondSignal) {
    fs::copy_file(CORVANE_STOP_HANGING_DRIVER, folder / "Devices/demo-remote/pipe.so",
                  fs::copy_options::overwrite_existing);
    const struct {
        const char* name;
        int secondSignal;  // 0: none
        int status;
        const char* says;
    } cases[] = {
        {"past the deadline", 0, EXIT_FAILURE, "pipe.so: its Stop_Device has not returned"},
        {"on a second signal", SIGINT, 128 + SIGINT, "SIGINT during shutdown: ending at once"},
    };
    for (const auto& c : cases) {
        fs::remove(callLog);
        pid_ = Start(folder / "first.err");
        // The first filter push runs in the event loop: from then on a quit signal asks
        // for the orderly end, where before it would end the start-up at once.
        ASSERT_TRUE(WaitForText(callLog, "driver Filter_Button(")) << c.name;
        ASSERT_EQ(kill(pid_, SIGTERM), 0);
        ASSERT_TRUE(WaitForText(callLog, "driver Stop_Device")) << c.name;
        if (c.secondSignal != 0) {
            ASSERT_EQ(kill(pid_, c.secondSignal), 0);
        }
        EXPECT_EQ(WaitForExit(pid_), c.status) << c.name;
        pid_ = -1;
        EXPECT_THAT(Read(folder / "first.err"), ::testing::HasSubstr(c.says)) << c.name;
        if (c.secondSignal == 0) {
            // The end past the deadline skips the destructors, but not the instance's
            // claim, which a later start would otherwise have to take over.
            for (const auto& entry : fs::recursive_directory_iterator(runtimeFolder)) {
                EXPECT_NE(entry.path().extension(), ".lock") << "the instance lock was left";
                EXPECT_NE(entry.path().extension(), ".socket") << "the instance socket was left";
            }
        }
    }
}

}  // namespace
}  // namespace corvane

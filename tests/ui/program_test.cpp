// The corvane program as a user runs it: copied with its folders into a folder of its
// own, started headless, asked again, and ended by SIGTERM.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/device_tree.h"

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

    pid_t Start() const {
        const std::string program = (folder / "corvane").string();
        std::vector<std::string> environment{
            "QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + runtimeFolder.string(),
            "ASAN_OPTIONS=detect_leaks=0", "HOME=" + folder.string()};
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()),
                  0);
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

    testing::DeviceTree tree;
    fs::path folder = tree.Base();
    fs::path runtimeFolder = folder / "run";
    pid_t pid_ = -1;
};

TEST_F(ProgramTest, RunsHeadlessOnceAndEndsInOrderOnSigterm) {
    pid_ = Start();
    const fs::path pipe = folder / "Devices/demo-remote/events";
    ASSERT_TRUE(WaitFor(pipe)) << "the demo remote's driver never started";
    std::ofstream(pipe) << "set|1\nunset|1\n";

    // A second start hands over to the running instance and ends.
    EXPECT_EQ(WaitForExit(Start()), 0);
    EXPECT_EQ(kill(pid_, 0), 0) << "the first instance still runs";

    ASSERT_EQ(kill(pid_, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(pid_), 0);
    pid_ = -1;
    for (const auto& entry : fs::directory_iterator(runtimeFolder)) {
        EXPECT_NE(entry.path().extension(), ".lock") << "the instance lock was not released";
    }
}

}  // namespace
}  // namespace corvane

// Start-up with many devices, over generated trees of 10, 100 and 1,000 device folders.
// Each folder is a copy of the demo remote: its device.xml and profiles, and its own
// copy of the pipe driver, which starts without hardware.
//   BM_ProgramStart  the corvane program, copied with the tree into a folder of its own
//                    and started headless: from its start to the last driver's message
//                    that it reads its pipe, that is, every driver running
//   BM_StartDevices  the runtime alone: from reading the Devices folder to every driver
//                    library started (Runtime::StartDevices)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "support/no_op_services.h"
#include "support/runtime_fakes.h"
#include "support/temporary_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A Devices tree of count copies of the demo remote, "remote-0000" onwards, and a private
// runtime folder for their pipes.
class DemoRemoteTree {
  public:
    explicit DemoRemoteTree(std::int64_t count) {
        const fs::path demo = fs::path(CORVANE_DEMO_REMOTE);
        for (std::int64_t i = 0; i < count; ++i) {
            std::string name = std::to_string(i);
            name.insert(0, 4 - std::min<std::size_t>(4, name.size()), '0');
            const fs::path device = base_.Path() / "Devices" / ("remote-" + name);
            fs::create_directories(device);
            fs::copy(demo, device, fs::copy_options::recursive);
            fs::copy_file(CORVANE_PIPE_DRIVER, device / "pipe.so");
        }
    }

    const fs::path& Base() const { return base_.Path(); }
    const fs::path& RuntimeFolder() const { return runtime_.Path(); }

  private:
    testing::TemporaryFolder base_{"corvane-startup-"};
    testing::TemporaryFolder runtime_{"corvane-startup-run-"};
};

// What the pipe driver says once it reads a device's pipe.
constexpr std::string_view kDriverRunning = "reading button events from ";

// The program, started headless in the tree's base folder with its standard error on a
// pipe, and ended by SIGTERM with the object.
class ProgramRun {
  public:
    explicit ProgramRun(const DemoRemoteTree& tree) {
        std::string program = (tree.Base() / "corvane").string();
        std::vector<std::string> environment{"HOME=" + tree.Base().string(),
                                             "XDG_RUNTIME_DIR=" + tree.RuntimeFolder().string(),
                                             "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        std::vector<char*> argv{program.data(), nullptr};
        std::array<int, 2> errors{};
        if (pipe2(errors.data(), O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(errors[1]);
        errors_ = errors[0];
    }

    ~ProgramRun() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Read on, so that a program that writes while it ends never blocks on its pipe.
            while (ReadSome(-1)) {
            }
            waitpid(pid_, nullptr, 0);
        }
        if (errors_ >= 0) {
            close(errors_);
        }
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Waits until count drivers said they run; false when the program ended first or
    // took more than a minute for a part of it.
    bool WaitForDrivers(std::int64_t count) {
        std::int64_t running = 0;
        std::size_t searched = 0;
        while (running < count) {
            if (!ReadSome(60'000)) {
                return false;
            }
            for (std::size_t found = said_.find(kDriverRunning, searched);
                 found != std::string::npos; found = said_.find(kDriverRunning, searched)) {
                ++running;
                searched = found + kDriverRunning.size();
            }
        }
        return true;
    }

    const std::string& Said() const { return said_; }

  private:
    // Reads what the program wrote; false at its end or past the time limit.
    bool ReadSome(int timeoutMs) {
        pollfd watched{errors_, POLLIN, 0};
        if (errors_ < 0 || poll(&watched, 1, timeoutMs) <= 0) {
            return false;
        }
        std::array<char, 65536> buffer{};
        const ssize_t count = read(errors_, buffer.data(), buffer.size());
        if (count <= 0) {
            return false;
        }
        said_.append(buffer.data(), static_cast<std::size_t>(count));
        return true;
    }

    pid_t pid_ = -1;
    int errors_ = -1;
    std::string said_;
};

void BM_ProgramStart(benchmark::State& state) {
    const DemoRemoteTree tree(state.range(0));
    fs::copy_file(CORVANE_PROGRAM, tree.Base() / "corvane");
    for (auto _ : state) {
        // Its end, in ProgramRun's destructor, is not part of the start.
        const auto begin = Clock::now();
        ProgramRun run(tree);
        if (!run.WaitForDrivers(state.range(0))) {
            state.SkipWithError(
                ("not every driver started: " + run.Said().substr(0, 2000)).c_str());
            break;
        }
        state.SetIterationTime(Seconds(Clock::now() - begin).count());
    }
}
BENCHMARK(BM_ProgramStart)
    ->ArgName("devices")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_StartDevices(benchmark::State& state) {
    const DemoRemoteTree tree(state.range(0));
    // The pipes go into this run's own runtime folder, never the user's.
    setenv("XDG_RUNTIME_DIR", tree.RuntimeFolder().c_str(), 1);

    testing::NoOpServices services;
    testing::NoOpPushTimer pushTimer;
    std::ostringstream messages;
    Log log{messages};
    std::size_t started = 0;
    for (auto _ : state) {
        Runtime runtime{RuntimeServices{tree.Base(), services, services, services, pushTimer, log}};
        const auto begin = Clock::now();
        runtime.StartDevices();
        state.SetIterationTime(Seconds(Clock::now() - begin).count());
        started = 0;
        for (const TCVDeviceDriver& driver : runtime.Drivers()) {
            started += driver.Started ? 1 : 0;
        }
    }
    if (started != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError(("only " + std::to_string(started) +
                             " drivers started: " + messages.str().substr(0, 2000))
                                .c_str());
    }
}
BENCHMARK(BM_StartDevices)
    ->ArgName("devices")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();

// The time from SIGTERM to the end of a running Corvane that has handled button presses.
// Each repetition starts the program headless with the demo remote in a folder of its
// own, sends it presses through the pipe driver, waits until it has gone idle, sends
// SIGTERM and times the signal to the end of the process. The floor beside it is the
// same measure for a process that SIGTERM ends at once (sleep), which is what starting,
// signalling and reaping a process costs on this machine. A virtual keyboard that
// outlives the program (in the test guest) ends the measure with an error.
//
// The program and the pipe driver are those of this build; the environment variables
// CORVANE_EXIT_BENCH_PROGRAM and CORVANE_EXIT_BENCH_PIPE_DRIVER name others, those of
// the sanitizer build say. CORVANE_EXIT_BENCH_PLATFORM names a Qt platform to run on
// instead of the one the program chooses without a display (offscreen, say). In the test guest,
// from the top of the sources:
//
//   CORVANE_VM_GUEST=build-asan/vm-guest tests/vm/run_in_vm build-release/bench/exit_bench
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temporary_folder.h"
#include "support/thread_timeslices.h"

extern char** environ;

namespace corvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? fs::path(value) : fs::path(fallback);
}

// Starts a program with the given environment; standard error goes to errors.
pid_t Spawn(const std::vector<std::string>& arguments, std::vector<std::string> environment,
            const fs::path& errors) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits (up to five minutes: the guest's processor is emulated) until the process has
// not run for a fifth of a second; false when it never went quiet.
bool WaitUntilIdle(pid_t pid) {
    return testing::WaitUntilQuiet(pid, std::chrono::milliseconds(200), 1500).has_value();
}

bool WaitForFile(const fs::path& file, pid_t pid) {
    for (int i = 0; i < 30000; ++i) {
        if (fs::exists(file)) {
            return true;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Sends SIGTERM and waits for the end; the time it took, and whether the process ended
// with the status expected.
std::pair<Clock::duration, bool> TerminateAndReap(pid_t pid, bool expectStatusZero) {
    const Clock::time_point start = Clock::now();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    const Clock::duration took = Clock::now() - start;
    const bool expected = expectStatusZero ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                                           : WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    return {took, expected};
}

// Whether the kernel lists an input device of this name (in the test guest, Corvane's
// virtual keyboard and mouse while it runs).
bool InputDeviceListed(const std::string& name) {
    std::ifstream devices("/proc/bus/input/devices");
    const std::string entry = "N: Name=\"" + name + "\"";
    for (std::string line; std::getline(devices, line);) {
        if (line == entry) {
            return true;
        }
    }
    return false;
}

void BM_CorvaneSigtermToExit(benchmark::State& state) {
    const fs::path program = FromEnvironment("CORVANE_EXIT_BENCH_PROGRAM", CORVANE_PROGRAM);
    const fs::path pipeDriver =
        FromEnvironment("CORVANE_EXIT_BENCH_PIPE_DRIVER", CORVANE_PIPE_DRIVER);
    const fs::path platform = FromEnvironment("CORVANE_EXIT_BENCH_PLATFORM", "");
    for (auto _ : state) {
        const testing::TemporaryFolder folder("corvane-exit-");
        const fs::path& base = folder.Path();
        fs::copy_file(program, base / "corvane");
        fs::copy(fs::path(CORVANE_DATA_FOLDER) / "Devices", base / "Devices",
                 fs::copy_options::recursive);
        fs::copy(fs::path(CORVANE_DATA_FOLDER) / "images", base / "images",
                 fs::copy_options::recursive);
        fs::copy_file(pipeDriver, base / "Devices/demo-remote/pipe.so");
        fs::create_directory(base / "run");
        fs::permissions(base / "run", fs::perms::owner_all);

        // Headless: no display is named.
        std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + (base / "run").string(),
                                             "HOME=" + base.string(),
                                             "ASAN_OPTIONS=detect_leaks=0"};
        if (!platform.empty()) {
            environment.push_back("QT_QPA_PLATFORM=" + platform.string());
        }
        const pid_t pid = Spawn({(base / "corvane").string()}, environment, base / "errors");
        const fs::path pipe = base / "run/corvane/demo-remote/events";
        if (pid < 0 || !WaitForFile(pipe, pid)) {
            state.SkipWithError("the demo remote's driver never started");
            break;
        }
        // Power (variables), OK (a key or the foreground window's question), Up (a
        // key), pressed and released.
        std::ofstream(pipe) << "set|1\nunset|1\nset|4\nunset|4\nset|2\nunset|2\n";
        if (!WaitUntilIdle(pid)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            state.SkipWithError("the program never went idle");
            break;
        }
        const auto [took, expected] = TerminateAndReap(pid, true);
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        if (!expected) {
            state.SkipWithError("SIGTERM did not end the program with status 0");
            break;
        }
        if (InputDeviceListed("Corvane virtual input")) {
            state.SkipWithError("the virtual keyboard outlived the program");
            break;
        }
    }
}
BENCHMARK(BM_CorvaneSigtermToExit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

// The floor: a process that SIGTERM ends at once, started, idle and reaped the same way.
void BM_FloorSigtermToExit(benchmark::State& state) {
    for (auto _ : state) {
        const testing::TemporaryFolder folder("corvane-exit-");
        const pid_t pid = Spawn({"/bin/sleep", "1000"}, {}, folder.Path() / "errors");
        if (pid < 0 || !WaitUntilIdle(pid)) {
            state.SkipWithError("sleep did not start");
            break;
        }
        const auto [took, expected] = TerminateAndReap(pid, false);
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        if (!expected) {
            state.SkipWithError("SIGTERM did not end sleep");
            break;
        }
    }
}
BENCHMARK(BM_FloorSigtermToExit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();

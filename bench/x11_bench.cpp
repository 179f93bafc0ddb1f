// How long a typed key takes to arrive: from the call that types it to the test
// client's report of its KeyPress (so the client's own reporting is included), median
// over 1,000 keys; beside the floor, a bare XTEST press and release on a connection
// of its own with the keycode looked up once, and the same key typed by spawning
// `xdotool key`, the usual way hotkey daemons type keys. Needs an X display; the
// figures are noisy, so interleave repetitions and compare medians, for example (one
// command):
//   tests/support/with_desktop.sh --window-manager none -- build/bench/x11_bench
//       --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// Without xdotool on PATH, only the desktop's own figure and the floor are measured.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "actions/x11/x11_desktop.h"
#include "x11/client_process.h"

extern char** environ;

namespace corvane {
namespace {

using testing::ClientEvent;
using testing::ClientProcess;

constexpr int kKeys = 1000;

double Median(std::vector<double> samples) {
    if (samples.empty()) {
        return 0;
    }
    std::ranges::nth_element(samples, samples.begin() + static_cast<long>(samples.size() / 2));
    return samples[samples.size() / 2];
}

bool WaitForPressOfA(ClientProcess& client) {
    while (const std::optional<ClientEvent> event = client.NextEvent()) {
        if (event->device == "key" && event->press && event->what == "a") {
            return true;
        }
    }
    return false;
}

// Types "a" kKeys times with typeKey, timing each until the client reports it; done
// runs after each key, untimed.
void MeasureKeyLatency(benchmark::State& state, const std::function<pid_t()>& typeKey) {
    ClientProcess client({"--take-focus"});
    if (!client.WaitUntilFocused()) {
        state.SkipWithError("the test client did not get the focus");
        return;
    }
    std::vector<double> samples;
    samples.reserve(kKeys);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t helper = typeKey();
        const bool arrived = WaitForPressOfA(client);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (helper > 0) {
            ::waitpid(helper, nullptr, 0);
        }
        if (!arrived) {
            state.SkipWithError("the key did not arrive");
            break;
        }
        state.SetIterationTime(elapsed.count());
        samples.push_back(elapsed.count());
    }
    state.counters["median_us"] = Median(samples) * 1e6;
}

bool HaveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs an X display: run it through tests/support/with_desktop.sh");
        return false;
    }
    return true;
}

void BM_SendKeyboardEvent(benchmark::State& state) {
    if (!HaveDisplay(state)) {
        return;
    }
    const std::unique_ptr<X11Desktop> desktop = OpenX11Desktop();
    if (!desktop->Available()) {
        state.SkipWithError("the display has no XTEST");
        return;
    }
    MeasureKeyLatency(state, [&] {
        desktop->SendKeyboardEvent('A', false, false, false, false, 0);
        return pid_t{-1};
    });
}

// The floor: what any XTEST sender has to do for one key, and nothing more.
void BM_BareXTestKey(benchmark::State& state) {
    if (!HaveDisplay(state)) {
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (display == nullptr ||
        XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) != True) {
        state.SkipWithError("the display has no XTEST");
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        return;
    }
    const KeyCode keycode = XKeysymToKeycode(display, XK_a);
    MeasureKeyLatency(state, [&] {
        XTestFakeKeyEvent(display, keycode, True, CurrentTime);
        XTestFakeKeyEvent(display, keycode, False, CurrentTime);
        XFlush(display);
        return pid_t{-1};
    });
    XCloseDisplay(display);
}

std::optional<std::string> FindXdotool() {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / "xdotool";
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return std::nullopt;
}

void BM_XdotoolKey(benchmark::State& state) {
    if (!HaveDisplay(state)) {
        return;
    }
    const std::optional<std::string> xdotool = FindXdotool();
    if (!xdotool) {
        state.SkipWithError("xdotool is not installed: only the desktop's figure is measured");
        return;
    }
    std::string arguments[] = {"xdotool", "key", "a"};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), nullptr};
    MeasureKeyLatency(state, [&] {
        pid_t pid = -1;
        return posix_spawn(&pid, xdotool->c_str(), nullptr, nullptr, argv, environ) == 0
                   ? pid
                   : pid_t{-1};
    });
}

BENCHMARK(BM_SendKeyboardEvent)->Iterations(kKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareXTestKey)->Iterations(kKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XdotoolKey)->Iterations(kKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();

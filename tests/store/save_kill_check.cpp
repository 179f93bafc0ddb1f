// Kills saves at random moments and checks what the next start finds.
//
//     build-asan/tests/store/save_kill_check [kills] [folder] [--no-recovery]
//
// A child process saves two configurations of eight devices in turn, without end; the
// parent sends it SIGKILL after a random wait, then does what a start does (finish an
// interrupted save, load the profiles) and checks that it finds the whole of one of the
// two configurations: no device of the other one, no profile of the other one inside a
// device, the right number of profiles, no temporary file and no save record left.
// Prints the counts and exits with 1 when anything was wrong. With --no-recovery the
// interrupted save is not finished, which shows what the check finds without it. Not run by CTest:
// it takes a while and its timing is random.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "store/discovery.h"
#include "store/save.h"
#include "store/save_recovery.h"

namespace {

namespace fs = std::filesystem;
using namespace corvane;

constexpr int kDevices = 8;

std::string DeviceXml(int device) {
    return "<device><information><name>Remote " + std::to_string(device) +
           "</name><manufacturer>Acme</manufacturer><image>remote.jpg</image>"
           "<clientname>driver.so</clientname></information><buttons>"
           "<button caption=\"Play\" id=\"1\" image=\"rectangle|0|0|10|10\"/>"
           "<button caption=\"Stop\" id=\"2\" image=\"rectangle|0|0|10|10\"/>"
           "</buttons></device>";
}

// Configuration `tag`: device d holds profiles captioned "<tag> <d> <n>", as many as
// `counts` gives, each with actions that make its file a few kilobytes long.
TArrayOfCVDevice Configuration(const TArrayOfCVDevice& loaded, char tag,
                               const std::vector<std::size_t>& counts) {
    TArrayOfCVDevice devices = loaded;
    for (std::size_t d = 0; d < devices.size(); ++d) {
        TCVDevice& device = devices[d];
        device.Profiles.clear();
        for (std::size_t n = 0; n < counts[d]; ++n) {
            TCVProfile& profile = AppendEmptyProfile(device);
            SeedProfileButtons(device, profile);
            profile.Caption =
                std::string(1, tag) + " " + std::to_string(d) + " " + std::to_string(n);
            for (int line = 0; line < 40; ++line) {
                profile.Buttons[0].PressedActions.push_back(
                    {0, "Set", "variable-set|" + profile.Caption + "|" + std::to_string(line), 0,
                     ""});
            }
        }
    }
    return devices;
}

struct Tally {
    int whole = 0;
    int mixAcrossDevices = 0;
    int mixInsideDevice = 0;
    int wrongCount = 0;
    int leftovers = 0;
    int finished = 0;  // starts that carried out a save record
    int undone = 0;    // starts that removed the temporaries of a save without a record
};

// 'A' or 'B' when the device holds exactly that configuration's profiles; 'x' for a mix
// of both inside it; 'n' for a wrong number of profiles.
char DeviceState(const TCVDevice& device, const TCVDevice& a, const TCVDevice& b) {
    const auto same = [&device](const TCVDevice& expected) {
        if (device.Profiles.size() != expected.Profiles.size()) {
            return false;
        }
        for (std::size_t n = 0; n < device.Profiles.size(); ++n) {
            if (device.Profiles[n].Caption != expected.Profiles[n].Caption ||
                device.Profiles[n].Buttons[0].PressedActions !=
                    expected.Profiles[n].Buttons[0].PressedActions) {
                return false;
            }
        }
        return true;
    };
    if (same(a)) {
        return 'A';
    }
    if (same(b)) {
        return 'B';
    }
    return device.Profiles.size() == a.Profiles.size() ||
                   device.Profiles.size() == b.Profiles.size()
               ? 'x'
               : 'n';
}

bool HasLeftovers(const fs::path& devices) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(devices)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp") || name.ends_with(".corvane-tmp") ||
            name.starts_with(".corvane-save")) {
            std::printf("left over: %s\n", entry.path().c_str());
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 200;
    const fs::path base = argc > 2 && std::string(argv[2]) != "--no-recovery"
                              ? fs::path(argv[2])
                              : fs::temp_directory_path() / "corvane-save-kill-check";
    const bool recover = std::string(argv[argc - 1]) != "--no-recovery";
    fs::remove_all(base);
    for (int d = 0; d < kDevices; ++d) {
        fs::create_directories(base / "Devices" / ("remote-" + std::to_string(d)));
        std::ofstream(base / "Devices" / ("remote-" + std::to_string(d)) / "device.xml")
            << DeviceXml(d);
    }
    std::ostringstream quiet;
    Log log(quiet);
    const TArrayOfCVDevice loaded = LoadCatalogue(base, log);
    // B has a profile more on some devices and fewer on others, so that saving one after
    // the other sets files aside.
    std::vector<std::size_t> countsA(kDevices, 4);
    std::vector<std::size_t> countsB(kDevices, 4);
    for (int d = 0; d < kDevices; ++d) {
        countsB[static_cast<std::size_t>(d)] = d % 2 == 0 ? 5 : 3;
    }
    const TArrayOfCVDevice a = Configuration(loaded, 'A', countsA);
    const TArrayOfCVDevice b = Configuration(loaded, 'B', countsB);
    WriteEditedProfiles(base, a);

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> wait(0, 40000);  // microseconds
    Tally tally;
    char onDisk = 'A';
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            for (char next = onDisk == 'A' ? 'B' : 'A';; next = next == 'A' ? 'B' : 'A') {
                WriteEditedProfiles(base, next == 'A' ? a : b);
            }
        }
        ::usleep(static_cast<useconds_t>(wait(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        std::ostringstream said;
        Log startLog(said);
        if (recover) {
            FinishInterruptedSave(base, startLog);
        }
        tally.finished += said.str().find("finished a save") != std::string::npos ? 1 : 0;
        tally.undone += said.str().find("removed") != std::string::npos ? 1 : 0;
        const TArrayOfCVDevice found = LoadCatalogue(base, log);
        std::string states;
        for (std::size_t d = 0; d < found.size(); ++d) {
            states += DeviceState(found[d], a[d], b[d]);
        }
        if (HasLeftovers(base / "Devices")) {
            ++tally.leftovers;
        }
        if (states.find('n') != std::string::npos) {
            ++tally.wrongCount;
        } else if (states.find('x') != std::string::npos) {
            ++tally.mixInsideDevice;
        } else if (states.find_first_not_of(states.front()) != std::string::npos) {
            ++tally.mixAcrossDevices;
        } else {
            ++tally.whole;
            onDisk = states.front();
            continue;
        }
        std::printf("kill %d: devices %s\n", kill + 1, states.c_str());
        // Start the next round from a whole configuration.
        WriteEditedProfiles(base, a);
        onDisk = 'A';
    }
    std::printf(
        "%d kills: %d whole, %d mixed across devices, %d mixed inside a device, %d with a wrong "
        "profile count, %d with temporaries or a record left; %d starts finished a save, %d "
        "removed the temporaries of one\n",
        kills, tally.whole, tally.mixAcrossDevices, tally.mixInsideDevice, tally.wrongCount,
        tally.leftovers, tally.finished, tally.undone);
    fs::remove_all(base);
    return tally.whole == kills && tally.leftovers == 0 ? 0 : 1;
}

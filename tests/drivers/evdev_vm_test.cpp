// Corvane with the evdev driver against real kernel devices, in the test guest: a
// uinput keyboard and mouse is the device, the runtime loads evdev.so for it and a
// test plug-in runs the buttons' scripts. What a filtered button does reaches the
// plug-in only; everything else reaches the rest of the system through the clone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "button_codes.h"
#include "core/device_tree.h"
#include "core/runtime.h"
#include "device_description.h"
#include "driver_config.h"
#include "input_device.h"
#include "store/device_file.h"
#include "support/recording_services.h"
#include "support/runtime_fakes.h"
#include "virtual_input.h"

namespace corvane {
namespace {

using std::chrono::milliseconds;
using testing::EventReader;
using testing::VirtualDevice;

constexpr milliseconds kArrives{3000};  // bounds, not measurements
constexpr milliseconds kStaysAway{300};
constexpr const char* kRemoteName = "Corvane test remote";
constexpr const char* kCloneName = "Corvane test remote (Corvane)";

std::string PressedPluginButton(int id, const std::string& text, bool filtered) {
    return "<button id=\"" + std::to_string(id) + "\" caption=\"\" filtered=\"" +
           (filtered ? "true" : "false") +
           "\"><action eventtype=\"pressed\" type=\"0\" caption=\"\" indentation=\"0\">"
           "plugin|plugin_alpha.so|" +
           text + "</action></button>";
}

class EvdevDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::UinputAvailable()) {
            GTEST_SKIP() << "no /dev/uinput: this test runs in the test guest";
        }
        remote.emplace(kRemoteName, std::vector<int>{KEY_VOLUMEUP, KEY_VOLUMEDOWN, KEY_A},
                       std::vector<int>{REL_X, REL_Y});
        const auto folder = tree.Base() / "Devices" / "remote";
        std::filesystem::create_directories(folder / "profiles");
        std::filesystem::copy_file(EVDEV_DRIVER, folder / "evdev.so");
        testing::DeviceTree::Write(
            folder / "device.xml",
            std::string("<device><information><name>Remote</name>"
                        "<clientname>evdev.so</clientname><filtercapable>true</filtercapable>"
                        "<devicetype>PRESSREPEATUNPRESS</devicetype></information>"
                        "<evdev name=\"") +
                kRemoteName +
                "\"/><buttons>"
                "<button caption=\"Volume Up\" id=\"115\" image=\"rectangle|0|0|0|0\"/>"
                "<button caption=\"Volume Down\" id=\"114\" image=\"rectangle|0|0|0|0\"/>"
                "</buttons></device>");
        // Profile A withholds Volume Up, profile B Volume Down, profile C nothing.
        tree.AddProfile("remote", "0.xml", "A",
                        PressedPluginButton(KEY_VOLUMEUP, "up", true) +
                            PressedPluginButton(KEY_VOLUMEDOWN, "down", false));
        tree.AddProfile("remote", "1.xml", "B",
                        PressedPluginButton(KEY_VOLUMEUP, "up", false) +
                            PressedPluginButton(KEY_VOLUMEDOWN, "down", true));
        tree.AddProfile("remote", "2.xml", "C",
                        PressedPluginButton(KEY_VOLUMEUP, "up", false) +
                            PressedPluginButton(KEY_VOLUMEDOWN, "down", false));
        std::filesystem::create_directories(tree.Base() / "Plugins");
        std::filesystem::copy_file(TEST_PLUGIN_ALPHA, tree.Base() / "Plugins/plugin_alpha.so");
        setenv("CORVANE_TEST_PLUGIN_LOG", pluginLog.c_str(), 1);

        runtime.emplace(RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log});
        runtime->StartDevices();
        runtime->StartPlugins();
        PushAndWaitForTheGrab();
    }

    void TearDown() override {
        runtime.reset();
        unsetenv("CORVANE_TEST_PLUGIN_LOG");
    }

    void PushAndWaitForTheGrab() {
        runtime->RunFilterPush();
        WaitForTheGrab();
    }

    // Waits for the clone to appear and the device to be grabbed.
    void WaitForTheGrab() {
        const auto clone = testing::FindEventNodeByName(kCloneName, kArrives);
        ASSERT_TRUE(clone.has_value()) << "no clone appeared; messages: " << messages.str();
        cloneReader.emplace(*clone);
        const auto deadline = std::chrono::steady_clock::now() + kArrives;
        while (!testing::GrabbedByAnother(remote->EventNode())) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the device was not grabbed";
            std::this_thread::sleep_for(milliseconds(10));
        }
    }

    // Whether the clone is removed within the bound.
    bool CloneGone() {
        const auto deadline = std::chrono::steady_clock::now() + kArrives;
        while (testing::FindEventNodeByName(kCloneName, milliseconds(0))) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        return true;
    }

    void Tap(int code) {
        remote->Emit(EV_KEY, code, 1);
        remote->Sync();
        remote->Emit(EV_KEY, code, 0);
        remote->Sync();
    }

    // How often the plug-in was asked to execute `text`, once that count is reached
    // or the bound is over.
    int PluginExecutions(const std::string& text, int expected) {
        const auto deadline = std::chrono::steady_clock::now() + kArrives;
        int count = 0;
        do {
            std::ifstream in(pluginLog);
            count = 0;
            for (std::string line; std::getline(in, line);) {
                count += line == "plugin_alpha.so Execute [" + text + "]" ? 1 : 0;
            }
            if (count >= expected) {
                break;
            }
            std::this_thread::sleep_for(milliseconds(10));
        } while (std::chrono::steady_clock::now() < deadline);
        return count;
    }

    // The key events the clone reports until it is quiet for a moment, as "code:value".
    std::string CloneKeys() {
        std::string seen;
        while (const auto event = cloneReader->Next(kStaysAway)) {
            if (event->type == EV_KEY) {
                seen += std::to_string(event->code) + ":" + std::to_string(event->value) + " ";
            }
        }
        return seen;
    }

    testing::DeviceTree tree;
    std::filesystem::path pluginLog = tree.Base() / "plugin.log";
    std::optional<VirtualDevice> remote;
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream messages;
    Log log{messages};
    std::optional<Runtime> runtime;
    std::optional<EventReader> cloneReader;
};

TEST_F(EvdevDriverTest, FilteredButtonsReachThePluginOnlyAndEverythingElseTheClone) {
    Tap(KEY_VOLUMEUP);
    Tap(KEY_VOLUMEDOWN);
    Tap(KEY_A);
    remote->Emit(EV_REL, REL_X, 7);
    remote->Sync();

    EXPECT_EQ(PluginExecutions("up", 1), 1);
    EXPECT_EQ(PluginExecutions("down", 1), 1);
    std::string keys;
    bool motion = false;
    while (const auto event = cloneReader->Next(kStaysAway)) {
        if (event->type == EV_KEY) {
            keys += std::to_string(event->code) + ":" + std::to_string(event->value) + " ";
        }
        motion = motion || (event->type == EV_REL && event->code == REL_X && event->value == 7);
    }
    EXPECT_EQ(keys, "114:1 114:0 30:1 30:0 ");
    EXPECT_TRUE(motion) << "pointer motion passes through the clone";
}

TEST_F(EvdevDriverTest, AProfileSwitchWhileAKeyIsHeldLeavesItPressedNowhere) {
    remote->Emit(EV_KEY, KEY_VOLUMEDOWN, 1);  // let through by profile A
    remote->Sync();
    EXPECT_EQ(CloneKeys(), "114:1 ");

    runtime->SwitchProfile(0, 1);  // B withholds Volume Down and lets Volume Up through
    runtime->RunFilterPush();
    remote->Emit(EV_KEY, KEY_VOLUMEDOWN, 0);
    remote->Sync();
    EXPECT_EQ(CloneKeys(), "114:0 ") << "released where it was pressed";

    Tap(KEY_VOLUMEDOWN);
    Tap(KEY_VOLUMEUP);
    EXPECT_EQ(CloneKeys(), "115:1 115:0 ");
    EXPECT_EQ(PluginExecutions("down", 2), 2);
    EXPECT_EQ(PluginExecutions("up", 1), 1);
}

// Shift held while a profile switch stops filtering: the clone and the grab stay
// until it is up, so the clone's readers get no release of a key still down and the
// device's own readers no release of a key they never saw pressed.
TEST_F(EvdevDriverTest, WhenFilteringStopsAKeyHeldOnTheCloneFinishesThere) {
    EventReader bystander(remote->EventNode());
    remote->Emit(EV_KEY, KEY_A, 1);
    remote->Sync();
    EXPECT_EQ(CloneKeys(), "30:1 ");

    runtime->SwitchProfile(0, 2);  // C filters nothing
    runtime->RunFilterPush();
    EXPECT_EQ(CloneKeys(), "") << "no release while the key is down";
    EXPECT_TRUE(testing::FindEventNodeByName(kCloneName, milliseconds(0)).has_value())
        << "the clone stays while a key pressed on it is down";
    EXPECT_TRUE(testing::GrabbedByAnother(remote->EventNode()));

    remote->Emit(EV_KEY, KEY_A, 0);
    remote->Sync();
    ASSERT_TRUE(CloneGone()) << "the grab ends once the key is up; messages: " << messages.str();
    EXPECT_FALSE(testing::GrabbedByAnother(remote->EventNode()));
    Tap(KEY_A);
    std::string seen;
    while (const auto event = bystander.Next(kStaysAway)) {
        if (event->type == EV_KEY) {
            seen += std::to_string(event->code) + ":" + std::to_string(event->value) + " ";
        }
    }
    EXPECT_EQ(seen, "30:1 30:0 ") << "the device's readers see the key only once it is given back";
}

TEST_F(EvdevDriverTest, AnUnpluggedDeviceIsTakenUpAgainWhenItComesBack) {
    cloneReader.reset();
    remote.reset();  // unplugged: the driver removes the clone and waits
    ASSERT_TRUE(CloneGone()) << messages.str();

    remote.emplace(kRemoteName, std::vector<int>{KEY_VOLUMEUP, KEY_VOLUMEDOWN, KEY_A},
                   std::vector<int>{REL_X, REL_Y});
    WaitForTheGrab();
    Tap(KEY_VOLUMEUP);
    Tap(KEY_A);
    EXPECT_EQ(PluginExecutions("up", 1), 1);
    EXPECT_EQ(CloneKeys(), "30:1 30:0 ");
}

// The kernel drops what a removed device had queued for its readers, so what Stop
// leaves behind is checked on the device itself: no clone, no grab, and the device's
// events reach other programs directly again.
TEST_F(EvdevDriverTest, StoppingGivesTheDeviceBackToTheSystem) {
    remote->Emit(EV_KEY, KEY_A, 1);
    remote->Sync();
    EXPECT_EQ(CloneKeys(), "30:1 ");

    runtime->StopDrivers();
    EXPECT_TRUE(CloneGone());
    EXPECT_FALSE(testing::GrabbedByAnother(remote->EventNode()));
    EventReader bystander(remote->EventNode());
    remote->Emit(EV_KEY, KEY_A, 0);
    remote->Sync();
    const auto release = bystander.Next(kArrives);
    ASSERT_TRUE(release.has_value());
    EXPECT_EQ(release->code, KEY_A);
    EXPECT_EQ(release->value, 0);
}

// A device.xml written for a device describes every key it declares and its wheel,
// reads back in Corvane, and finds the device again.
TEST(EvdevDeviceDescriptionTest, DescribesTheDeviceForCorvaneAndTheDriver) {
    if (!testing::UinputAvailable()) {
        GTEST_SKIP() << "no /dev/uinput: this test runs in the test guest";
    }
    const VirtualDevice mouse("Corvane test mouse", {BTN_LEFT, BTN_RIGHT, BTN_SIDE},
                              {REL_X, REL_Y, REL_WHEEL});
    int error = 0;
    const auto device = evdev::InputDevice::Open(mouse.EventNode(), error);
    ASSERT_TRUE(device) << std::strerror(error);
    std::string matchError;
    const auto match = evdev::ParseDeviceMatch("name=Corvane test mouse", matchError);
    ASSERT_TRUE(match.has_value()) << matchError;

    testing::DeviceTree tree;
    const auto file = tree.Base() / "device.xml";
    testing::DeviceTree::Write(file, evdev::DeviceDescriptionFor(*device, *match));

    const TCVDevice described = ReadDeviceDescription(file);
    EXPECT_EQ(described.Name, "Corvane test mouse");
    std::vector<std::pair<std::string, int>> buttons;
    for (const auto& button : described.ButtonTemplate) {
        buttons.emplace_back(button.Caption, button.ID);
    }
    EXPECT_EQ(buttons,
              (std::vector<std::pair<std::string, int>>{{"BTN_LEFT", BTN_LEFT},
                                                        {"BTN_RIGHT", BTN_RIGHT},
                                                        {"BTN_SIDE", BTN_SIDE},
                                                        {"Wheel up", evdev::kWheelUp},
                                                        {"Wheel down", evdev::kWheelDown}}));
    const auto config = evdev::ReadDriverConfig(file, matchError);
    ASSERT_TRUE(config.has_value()) << matchError;
    EXPECT_TRUE(evdev::Matches(config->match, device->Identity()));
}

}  // namespace
}  // namespace corvane

// Corvane with a LIRC device from end to end: a real lircd pretends buttons of a
// remote were pressed, the runtime loads lirc.so for the device, and a test plug-in
// runs the buttons' pressed, repeated and released scripts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/device_tree.h"
#include "core/runtime.h"
#include "lirc/lirc_driver_fixture.h"
#include "lirc/lircd_process.h"
#include "support/recording_services.h"
#include "support/runtime_fakes.h"

namespace corvane {
namespace {

using testing::kArrives;

// A profile button whose three scripts hand "<name> pressed", "<name> repeated" and
// "<name> released" to the test plug-in.
std::string PluginButton(int id, const std::string& name) {
    std::string scripts;
    for (const auto& [eventType, what] :
         {std::pair{"pressed", "pressed"}, std::pair{"repeat", "repeated"},
          std::pair{"unpressed", "released"}}) {
        scripts += std::string("<action eventtype=\"") + eventType +
                   "\" type=\"0\" caption=\"\" indentation=\"0\">plugin|plugin_alpha.so|" + name +
                   " " + what + "</action>";
    }
    return "<button id=\"" + std::to_string(id) + "\" caption=\"\" filtered=\"false\">" + scripts +
           "</button>";
}

// What the plug-in was asked to execute, once there are `count` such calls or the
// bound is over.
std::vector<std::string> PluginExecutions(const std::filesystem::path& log, std::size_t count) {
    const std::string prefix = "plugin_alpha.so Execute [";
    const auto deadline = std::chrono::steady_clock::now() + kArrives;
    std::vector<std::string> executed;
    do {
        executed.clear();
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with(prefix) && line.ends_with("]")) {
                executed.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
            }
        }
        if (executed.size() >= count) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return executed;
}

TEST(LircRuntimeTest, ARemotesButtonsRunTheirScriptsInCorvane) {
    if (!testing::LircdProcess::Installed()) {
        GTEST_SKIP() << "lircd and irsend (Debian's package lirc) are not installed";
    }
    testing::DeviceTree tree;
    const testing::CerrRecorder messages;
    testing::LircdProcess lircd(tree.Base());
    std::string failure;
    ASSERT_TRUE(lircd.Start(failure)) << failure;

    const auto folder = tree.Base() / "Devices" / "remote";
    std::filesystem::create_directories(folder / "profiles");
    std::filesystem::copy_file(LIRC_DRIVER, folder / "lirc.so");
    testing::DeviceTree::Write(folder / "device.xml",
                               testing::LircDeviceXml(lircd.Socket(), 60000));
    tree.AddProfile("remote", "0.xml", "Default", PluginButton(4, "ok") + PluginButton(2, "up"));
    std::filesystem::create_directories(tree.Base() / "Plugins");
    std::filesystem::copy_file(TEST_PLUGIN_ALPHA, tree.Base() / "Plugins/plugin_alpha.so");
    const auto pluginLog = tree.Base() / "plugin.log";
    setenv("CORVANE_TEST_PLUGIN_LOG", pluginLog.c_str(), 1);

    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream runtimeMessages;
    Log log{runtimeMessages};
    std::optional<Runtime> runtime;
    runtime.emplace(RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log});
    runtime->StartDevices();
    runtime->StartPlugins();
    runtime->RunFilterPush();
    ASSERT_TRUE(runtime->Drivers().at(0).Started) << runtimeMessages.str() << messages.Text();
    ASSERT_TRUE(testing::WaitForMessage(messages, "connected to lircd")) << messages.Text();

    for (const auto& [button, repeat] :
         {std::pair{"KEY_OK", 0}, std::pair{"KEY_OK", 1}, std::pair{"KEY_UP", 0}}) {
        ASSERT_TRUE(lircd.Simulate(testing::LircLine(button, repeat))) << lircd.Log();
    }
    EXPECT_EQ(PluginExecutions(pluginLog, 4),
              (std::vector<std::string>{"ok pressed", "ok repeated", "ok released", "up pressed"}));

    runtime->Shutdown();
    EXPECT_EQ(runtimeMessages.str(), "") << "the driver stopped and was unloaded";
    runtime.reset();
    unsetenv("CORVANE_TEST_PLUGIN_LOG");
}

}  // namespace
}  // namespace corvane

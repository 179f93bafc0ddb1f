#include "core/runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "device_tree.h"
#include "platform/dynamic_library.h"
#include "store/discovery.h"
#include "support/recording_services.h"
#include "support/runtime_fakes.h"
#include "test_driver_handle.h"

namespace corvane {
namespace {

using testing::ButtonXml;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RuntimeTest : public ::testing::Test {
  protected:
    RuntimeTest() {
        tree.AddDevice("remote", "Remote", TEST_DRIVER_OK);
        tree.AddProfile("remote", "0.xml", "A",
                        ButtonXml(1, "variable-increment|count|1") +
                            ButtonXml(2, "profile|change|Remote|B", true) +
                            ButtonXml(3, "execute-command|fail"));
        tree.AddProfile("remote", "1.xml", "B", ButtonXml(1, "variable-increment|count|10"));
    }

    void Start() {
        driver.emplace(tree.Base() / "Devices/remote/driver.so");
        runtime.StartDevices();
        runtime.StartPlugins();
    }

    testing::DeviceTree tree;
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream errors;
    Log log{errors};
    Runtime runtime{RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log}};
    std::optional<testing::TestDriverHandle> driver;
};

TEST_F(RuntimeTest, StartsDriversSchedulesTheFirstPushAndRunsEvents) {
    Start();
    EXPECT_EQ(driver->Log(), "Initialise_Device(0);Start_Device;");
    ASSERT_EQ(runtime.Drivers().size(), 1U);
    EXPECT_TRUE(runtime.Drivers()[0].Started);
    EXPECT_EQ(pushTimer.starts, 1);

    runtime.RunFilterPush();
    EXPECT_EQ(driver->Log(),
              "Initialise_Device(0);Start_Device;"
              "Filter_Button(1,0);Filter_Button(2,1);Filter_Button(3,0);");

    driver->Send("set|1");
    driver->Send("unset|1");
    driver->Send("set|9");
    driver->Send("bogus");
    EXPECT_EQ(runtime.Variables().Value("count"), "1");
}

TEST_F(RuntimeTest, ProfileSwitchesArePushedOnceWhateverTheirNumber) {
    Start();
    runtime.RunFilterPush();
    driver->ClearLog();

    driver->Send("set|2");  // profile|change|Remote|B
    runtime.SwitchProfile(0, 1);
    EXPECT_EQ(pushTimer.starts, 2) << "two switches before the push give one request";
    runtime.RunFilterPush();
    EXPECT_EQ(driver->Log(), "Filter_Button(1,0);Filter_Button(2,0);Filter_Button(3,0);");

    driver->Send("set|1");
    EXPECT_EQ(runtime.Variables().Value("count"), "10");

    // Indices outside the catalogue schedule nothing and change nothing.
    runtime.SwitchProfile(0, 2);
    runtime.SwitchProfile(1, 0);
    EXPECT_EQ(pushTimer.starts, 2);
    EXPECT_EQ(runtime.CatalogueSnapshot()[0].CurrentProfile, 1);
}

// The profile files are read at start, so the first save writes only what was edited;
// and what that save wrote is what the next one compares with, so an edit taken back is
// written back.
TEST_F(RuntimeTest, TheFirstSaveWritesOnlyTheEditedProfileAndAnUndoneEditIsWrittenBack) {
    const std::filesystem::path profiles = tree.Base() / "Devices/remote/profiles";
    WriteEditedProfiles(tree.Base(), LoadCatalogue(tree.Base(), log), SaveOptions{});
    for (const auto& entry : std::filesystem::directory_iterator(profiles)) {
        std::filesystem::last_write_time(
            entry.path(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    const std::string before = ReadBytes(profiles / "1.xml");
    Start();

    TArrayOfCVDevice editing = runtime.CatalogueSnapshot();
    const TCVProfile original = editing[0].Profiles[1];
    editing[0].Profiles[1].Buttons[0].PressedActions[0].Command = "variable-set|saved|yes";
    EXPECT_EQ(runtime.SaveEditedConfiguration(editing).written,
              std::vector<std::filesystem::path>{profiles / "1.xml"});

    editing[0].Profiles[1] = original;
    EXPECT_EQ(runtime.SaveEditedConfiguration(editing).written,
              std::vector<std::filesystem::path>{profiles / "1.xml"});
    EXPECT_EQ(ReadBytes(profiles / "1.xml"), before);
}

TEST_F(RuntimeTest, SavingPutsTheEditedCopyIntoService) {
    Start();
    runtime.RunFilterPush();
    TArrayOfCVDevice editing = runtime.CatalogueSnapshot();
    editing[0].Profiles[0].Buttons[0].PressedActions[0].Command = "variable-set|saved|yes";
    runtime.SaveEditedConfiguration(editing);
    EXPECT_EQ(pushTimer.starts, 2);
    driver->Send("set|1");
    EXPECT_EQ(runtime.Variables().Value("saved"), "yes");

    // A save that cannot write leaves the catalogue as it was.
    std::filesystem::remove_all(tree.Base() / "Devices/remote/profiles");
    testing::DeviceTree::Write(tree.Base() / "Devices/remote/profiles", "not a folder");
    editing[0].Profiles[0].Buttons[0].PressedActions[0].Command = "variable-set|lost|yes";
    EXPECT_THROW(runtime.SaveEditedConfiguration(editing), StoreError);
    driver->Send("set|1");
    EXPECT_EQ(runtime.Variables().Value("lost"), "");
    EXPECT_EQ(pushTimer.starts, 2);
}

class FailingCommands final : public testing::RecordingServices {
  public:
    void ExecuteCommand(std::string_view) override { throw std::runtime_error("no such thing"); }
};

TEST(RuntimeFailureTest, AFailingActionIsReportedAndNeverReachesTheLibrary) {
    testing::DeviceTree tree;
    tree.AddDevice("remote", "Remote", TEST_DRIVER_OK);
    tree.AddProfile("remote", "0.xml", "A", ButtonXml(3, "execute-command|x"));
    FailingCommands failing;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream errors;
    Log log{errors};
    Runtime runtime{RuntimeServices{tree.Base(), failing, failing, windows, pushTimer, log}};
    runtime.StartDevices();
    const testing::TestDriverHandle driver(tree.Base() / "Devices/remote/driver.so");

    EXPECT_EQ(driver.Send("set|3"), 1);
    EXPECT_THAT(errors.str(), HasSubstr("no such thing"));
}

TEST_F(RuntimeTest, ShutdownStopsTheDriversAndLaterCallsDoNothing) {
    Start();
    runtime.Shutdown();
    EXPECT_THAT(driver->Log(), ::testing::EndsWith("Stop_Device;"));
    EXPECT_TRUE(runtime.Drivers().empty());
    runtime.Shutdown();
    EXPECT_EQ(driver->Send("set|1"), 1) << "a late event is answered and ignored";
}

// A large tree: every device folder's own copy of its library is started once, with the
// catalogue index of its device, in catalogue order; each library's events run its own
// device's script; and every library is stopped at the end.
TEST(RuntimeManyDevicesTest, EveryDeviceStartsRunsItsOwnEventsAndStops) {
    constexpr int kDevices = 200;
    testing::DeviceTree tree;
    std::map<std::string, std::unique_ptr<testing::TestDriverHandle>> drivers;
    for (int i = 0; i < kDevices; ++i) {
        const std::string folder = "remote-" + std::to_string(1000 + i);
        tree.AddDevice(folder, "Remote " + folder, TEST_DRIVER_OK);
        tree.AddProfile(folder, "0.xml", "A", ButtonXml(1, "variable-increment|" + folder + "|1"));
        drivers[folder] = std::make_unique<testing::TestDriverHandle>(tree.Base() / "Devices" /
                                                                      folder / "driver.so");
    }
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream errors;
    Log log{errors};
    Runtime runtime{RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log}};

    runtime.StartDevices();

    const TArrayOfCVDevice catalogue = runtime.CatalogueSnapshot();
    ASSERT_EQ(catalogue.size(), static_cast<std::size_t>(kDevices)) << errors.str();
    ASSERT_EQ(runtime.Drivers().size(), catalogue.size());
    std::set<std::string> folders;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const std::string& folder = catalogue[i].FolderName;
        ASSERT_TRUE(folders.insert(folder).second) << folder << " is listed twice";
        ASSERT_TRUE(drivers.contains(folder)) << folder;
        EXPECT_TRUE(runtime.Drivers()[i].Started) << folder;
        EXPECT_EQ(drivers[folder]->Log(),
                  "Initialise_Device(" + std::to_string(i) + ");Start_Device;");
    }
    for (const auto& [folder, driver] : drivers) {
        EXPECT_EQ(driver->Send("set|1"), 1);
        EXPECT_EQ(runtime.Variables().Value(folder), "1") << folder;
    }

    runtime.Shutdown();

    EXPECT_TRUE(runtime.Drivers().empty());
    for (const auto& [folder, driver] : drivers) {
        EXPECT_THAT(driver->Log(), ::testing::EndsWith("Stop_Device;")) << folder;
    }
}

// An installed copy: the device and its driver come from the installed folder, the
// profiles from the user's, and a save goes to the user's.
TEST_F(RuntimeTest, AnInstalledCopyRunsTheUsersProfilesAndSavesThemInTheUsersFolder) {
    const std::filesystem::path userDevices = tree.Base() / "home/Devices";
    std::filesystem::create_directories(userDevices / "remote/profiles");
    testing::DeviceTree::Write(userDevices / "remote/profiles/0.xml",
                               "<corvaneconfiguration><profile caption=\"Mine\"><buttons>" +
                                   ButtonXml(1, "variable-increment|count|100") +
                                   "</buttons></profile></corvaneconfiguration>");
    ConfigurationFolders folders(tree.Base());
    folders.userDevices = userDevices;
    folders.savedDevices = userDevices;
    const std::filesystem::path installedProfile = tree.Base() / "Devices/remote/profiles/0.xml";
    const std::string installedBytes = [&] {
        std::ifstream in(installedProfile);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();

    Runtime installed{RuntimeServices{folders, recorder, recorder, windows, pushTimer, log}};
    driver.emplace(tree.Base() / "Devices/remote/driver.so");
    installed.StartDevices();
    ASSERT_EQ(installed.Drivers().size(), 1U);
    EXPECT_TRUE(installed.Drivers()[0].Started);
    driver->Send("set|1");
    EXPECT_EQ(installed.Variables().Value("count"), "100");

    TArrayOfCVDevice editing = installed.CatalogueSnapshot();
    editing[0].Profiles[0].Caption = "Mine, edited";
    installed.SaveEditedConfiguration(editing);
    std::ifstream saved(userDevices / "remote/profiles/0.xml");
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(saved), {}),
                HasSubstr("caption=\"Mine, edited\""));
    std::ifstream in(installedProfile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), installedBytes);
    installed.Shutdown();
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The test libraries log their calls to one file, in the order they happen.
class RuntimeWithPluginTest : public ::testing::Test {
  protected:
    RuntimeWithPluginTest() {
        tree.AddDevice("remote", "Remote", TEST_DRIVER_OK);
        tree.AddProfile("remote", "0.xml", "A",
                        "<button id=\"1\" caption=\"\" filtered=\"false\">"
                        "<action eventtype=\"pressed\" type=\"1\" caption=\"\" indentation=\"0\">"
                        "condition-ifif|!LEVEL!|" +
                            plugin +
                            "=!LEVEL!|False</action>"
                            "<action eventtype=\"pressed\" type=\"0\" caption=\"\" "
                            "indentation=\"1\">plugin|" +
                            plugin + "|answered</action></button>");
        std::filesystem::create_directories(tree.Base() / "Plugins");
        std::filesystem::copy_file(TEST_PLUGIN_ALPHA, tree.Base() / "Plugins" / plugin);
#ifdef _WIN32
        _putenv_s("CORVANE_TEST_PLUGIN_LOG", log.string().c_str());
#else
        setenv("CORVANE_TEST_PLUGIN_LOG", log.c_str(), 1);
#endif
    }
    ~RuntimeWithPluginTest() override {
#ifdef _WIN32
        _putenv_s("CORVANE_TEST_PLUGIN_LOG", "");
#else
        unsetenv("CORVANE_TEST_PLUGIN_LOG");
#endif
    }

    // The test plug-in's file name, with the system's library ending.
    const std::string plugin = "plugin_alpha" + std::string(DynamicLibraryEnding());
    testing::DeviceTree tree;
    std::filesystem::path log = tree.Base() / "calls.log";
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream errors;
    Log messages{errors};
};

// Plug-ins start before the drivers, which may report events from their start on,
// and stop after them, once no script can call them any more.
TEST_F(RuntimeWithPluginTest, StartsPluginsBeforeDriversAndStopsThemAfter) {
    {
        Runtime runtime{
            RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, messages}};
        runtime.Start();
        runtime.Shutdown();
    }
    EXPECT_THAT(ReadLines(log),
                ElementsAre(plugin + " Loaded", plugin + " Start", "driver Initialise_Device(0)",
                            "driver Start_Device", "driver Stop_Device", plugin + " Stop",
                            plugin + " Unloaded"));
}

TEST_F(RuntimeWithPluginTest, AnEventSentWhileTheDriverStartsReachesThePlugin) {
    testing::DeviceTree starting;
    starting.AddDevice("remote", "Remote", TEST_DRIVER_EVENT_IN_START);  // sends set|1
    starting.AddProfile("remote", "0.xml", "A", ButtonXml(1, "plugin|" + plugin + "|at start"));
    std::filesystem::create_directories(starting.Base() / "Plugins");
    std::filesystem::copy_file(TEST_PLUGIN_ALPHA, starting.Base() / "Plugins" / plugin);
    {
        Runtime runtime{
            RuntimeServices{starting.Base(), recorder, recorder, windows, pushTimer, messages}};
        runtime.Start();
    }
    EXPECT_THAT(ReadLines(log), ::testing::Contains(plugin + " Execute [at start]"));
}

TEST_F(RuntimeWithPluginTest, ConditionsReadPluginVariablesAndActionsReachThePlugin) {
    Runtime runtime{RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, messages}};
    runtime.StartDevices();
    // An event before the plug-ins are loaded finds none.
    DriverCallback(0, "set|1");
    runtime.StartPlugins();
    DriverCallback(0, "set|1");
    runtime.Shutdown();
    const std::vector<std::string> lines = ReadLines(log);
    EXPECT_EQ(std::ranges::count(lines, plugin + " Execute [answered]"), 1);
    EXPECT_THAT(lines, ::testing::Contains(plugin + " Value [!LEVEL!]"));
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Whether the shutdown's deadline has passed; the test then asks the runtime what has
// not finished, once the library is where the test holds it.
class DeadlinePassed {
  public:
    ShutdownDeadline Deadline() {
        return {std::chrono::milliseconds(1), [this](const std::vector<std::string>&) {
                    const std::lock_guard lock(mutex_);
                    passed_ = true;
                    changed_.notify_all();
                }};
    }
    // True once it passed (a fault: not within a minute).
    bool Wait() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::minutes(1), [this] { return passed_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool passed_ = false;
};

// A device whose pressed button 1 runs command, with its driver library copied from
// driver, and the plug-in that waits.
class RuntimeDeadlineTest : public ::testing::Test {
  protected:
    void Start(const std::filesystem::path& driverLibrary, const std::string& command) {
        tree.AddDevice("remote", "Remote", driverLibrary);
        tree.AddProfile("remote", "0.xml", "A", ButtonXml(1, command));
        std::filesystem::create_directories(tree.Base() / "Plugins");
        std::filesystem::copy_file(TEST_PLUGIN_WAITING, pluginPath);
        runtime.emplace(RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log,
                                        nullptr, nullptr, nullptr, deadline.Deadline()});
        runtime->Start();
        driver.emplace(driverPath);
        std::string error;
        plugin = DynamicLibrary::Open(pluginPath, error);
        ASSERT_NE(plugin, nullptr) << error;
    }
    void CallPlugin(const char* hook) { plugin->Export<void (*)()>(hook)(); }

    testing::DeviceTree tree;
    const std::filesystem::path driverPath = tree.Base() / "Devices/remote/driver.so";
    const std::filesystem::path pluginPath =
        tree.Base() / "Plugins" / ("plugin_waiting" + std::string(DynamicLibraryEnding()));
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream errors;
    Log log{errors};
    DeadlinePassed deadline;
    std::optional<Runtime> runtime;
    std::optional<testing::TestDriverHandle> driver;
    std::unique_ptr<DynamicLibrary> plugin;
};

TEST_F(RuntimeDeadlineTest, ADriverWhoseStopNeverReturnsIsNamedOnceTheDeadlinePassed) {
    Start(TEST_DRIVER_HANGS_IN_STOP, "variable-increment|count|1");
    std::thread shutdown([this] { runtime->Shutdown(); });
    ASSERT_TRUE(deadline.Wait());
    while (driver->Log().find("Stop_Device") == std::string::npos) {
        std::this_thread::yield();
    }
    EXPECT_THAT(runtime->Unfinished(),
                ElementsAre(HasSubstr("driver.so: its Stop_Device has not returned")));

    driver->Release();
    shutdown.join();
    EXPECT_THAT(runtime->Unfinished(), ::testing::IsEmpty());
}

// The driver's thread is in the plug-in, held there; its Stop_Device returns, but the
// shutdown waits for the event's script.
TEST_F(RuntimeDeadlineTest, AScriptHeldInAPluginNamesThePluginAndTheDriver) {
    Start(TEST_DRIVER_OK, "plugin|plugin_waiting" + std::string(DynamicLibraryEnding()) + "|wait");
    std::thread event([this] { driver->Send("set|1"); });
    CallPlugin("test_plugin_wait_until_waiting");
    std::thread shutdown([this] { runtime->Shutdown(); });
    ASSERT_TRUE(deadline.Wait());
    EXPECT_THAT(
        runtime->Unfinished(),
        ::testing::UnorderedElementsAre(
            HasSubstr("driver.so: the script of an event it reported is still running"),
            HasSubstr(pluginPath.filename().string() + ": a call into it has not returned")));

    CallPlugin("test_plugin_release");
    event.join();
    shutdown.join();
    EXPECT_THAT(errors.str(), HasSubstr("driver.so stays loaded until exit: it called Corvane "
                                        "after its Stop_Device returned"));
}

// Says that the program is to end after a number of questions.
class QuitAfter final : public QuitRequest {
  public:
    explicit QuitAfter(int questions) : left_(questions) {}
    bool Requested() override { return left_-- <= 0; }

  private:
    int left_;
};

TEST(RuntimePushTest, AFilterPushStopsOnceTheProgramIsToEnd) {
    testing::DeviceTree tree;
    tree.AddDevice("remote", "Remote", TEST_DRIVER_OK);
    tree.AddProfile("remote", "0.xml", "A",
                    ButtonXml(1, "") + ButtonXml(2, "", true) + ButtonXml(3, ""));
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream errors;
    Log log{errors};
    QuitAfter quit(2);
    Runtime runtime{RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log,
                                    nullptr, nullptr, &quit}};
    runtime.StartDevices();
    const testing::TestDriverHandle driver(tree.Base() / "Devices/remote/driver.so");
    driver.ClearLog();
    runtime.RunFilterPush();
    EXPECT_EQ(driver.Log(), "Filter_Button(1,0);Filter_Button(2,1);");
}

}  // namespace
}  // namespace corvane

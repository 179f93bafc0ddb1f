// The binary contract of driver and plug-in libraries on 32-bit Windows, proven with
// libraries written in C: one driver and one plug-in that spell the conventions out
// with GCC's attributes, and one plug-in written with the headers' macros. They are
// loaded by the real driver host and plug-in host of a Runtime over a temporary base
// folder, and log every call they receive, with its values, to a file.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base_folder.h"
#include "core/runtime.h"
#include "support/recording_services.h"
#include "support/runtime_fakes.h"
#include "support/test_library.h"

namespace corvane {
namespace {

using testing::ButtonXml;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using testing::LogLines;

// Each test library has its exports under the contract's plain names, not the
// decorated names MinGW gives stdcall functions ("_CRVNP_Start@4").
struct ExportCase {
    const char* library;
    std::vector<const char*> names;
    std::vector<const char*> decorated;
};

class ExportNames : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportNames, AreThePlainNamesOfTheContract) {
    const std::unique_ptr<DynamicLibrary> library = testing::LoadTestLibrary(GetParam().library);
    for (const char* name : GetParam().names) {
        EXPECT_NE(library->Symbol(name), nullptr) << name;
    }
    for (const char* name : GetParam().decorated) {
        EXPECT_EQ(library->Symbol(name), nullptr) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TestLibraries, ExportNames,
    ::testing::Values(ExportCase{TEST_EXPLICIT_DRIVER,
                                 {"Initialise_Device", "Start_Device", "Stop_Device",
                                  "Filter_Button"},
                                 {}},
                      ExportCase{TEST_EXPLICIT_PLUGIN,
                                 {"CRVNP_Start", "CRVNP_Stop", "CRVNP_ExecuteAction",
                                  "CRVNP_ChooseAction", "CRVNP_ShowAbout", "CVAP_GetVariableValue"},
                                 {"_CRVNP_Start@4", "CRVNP_Start@4", "_CRVNP_ChooseAction@4"}},
                      ExportCase{TEST_HEADER_PLUGIN,
                                 {"CRVNP_Start", "CRVNP_Stop", "CRVNP_ExecuteAction",
                                  "CRVNP_ChooseAction", "CVAP_GetVariableValue"},
                                 {"_CRVNP_Start@4", "CRVNP_Start@4", "_CRVNP_ChooseAction@4"}}));

class ContractTest : public ::testing::Test {
  protected:
    ContractTest() {
        SetEnvironmentVariableA("CORVANE_TEST_LOG", logFile.string().c_str());
        SetEnvironmentVariableA("CORVANE_TEST_EVENTS", nullptr);
        base.AddDevice("remote", "Remote", TEST_EXPLICIT_DRIVER);
        base.AddProfile("remote", "0.xml", "A",
                        ButtonXml(1, {{0, 0, "variable-increment|count|1"}}) +
                            ButtonXml(2,
                                      {{1, 0, "condition-ifif|!Answer!|yes|False"},
                                       {0, 1, "plugin|explicit_plugin.dll|a||b|"},
                                       {0, 0, "plugin|header_plugin.dll|from the script"}},
                                      true) +
                            ButtonXml(3, {{0, 0, "plugin|EXPLICIT_PLUGIN.dll|wrong letter case"}}));
        base.AddPlugin(TEST_EXPLICIT_PLUGIN, "explicit_plugin.dll");
        base.AddPlugin(TEST_HEADER_PLUGIN, "header_plugin.dll");
    }
    ~ContractTest() override {
        runtime.Shutdown();
        SetEnvironmentVariableA("CORVANE_TEST_LOG", nullptr);
    }

    void Start() {
        runtime.StartDevices();
        runtime.StartPlugins();
        // The driver's test hook, reached through the library the host has loaded.
        driver = GetModuleHandleW((base.Path() / "Devices/remote/driver.dll").c_str());
        ASSERT_NE(driver, nullptr);
        send = reinterpret_cast<unsigned char (*)(const char*)>(
            reinterpret_cast<void*>(GetProcAddress(driver, "test_driver_send")));
        ASSERT_NE(send, nullptr);
    }

    std::vector<std::string> Calls() const { return LogLines(logFile); }

    testing::BaseFolder base;
    std::filesystem::path logFile = base.Path() / "calls.log";
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream errors;
    Log log{errors};
    Runtime runtime{RuntimeServices{base.Path(), recorder, recorder, windows, pushTimer, log}};
    HMODULE driver = nullptr;
    unsigned char (*send)(const char*) = nullptr;
};

TEST_F(ContractTest, DriverCallsAndEventsCarryTheirValuesInRegisters) {
    Start();
    ASSERT_EQ(runtime.Drivers().size(), 1U);
    EXPECT_TRUE(runtime.Drivers()[0].Started);
    // Reached through the 16-bit device index in AX and the text in EDX.
    EXPECT_EQ(send("set|1"), 1);
    EXPECT_EQ(send("set|65537"), 1) << "the button number is used as a 16-bit value";
    EXPECT_EQ(send("unset|1"), 1);
    EXPECT_EQ(send("bogus"), 1);
    EXPECT_EQ(runtime.Variables().Value("count"), "2");
    EXPECT_THAT(Calls(), ElementsAre("driver Initialise_Device 0", "driver Start_Device",
                                     "plugin Start", "header Start"));
}

TEST_F(ContractTest, FilterFlagsReachFilterButtonInButtonOrder) {
    Start();
    EXPECT_EQ(pushTimer.starts, 1);
    runtime.RunFilterPush();
    EXPECT_THAT(Calls(), ElementsAre("driver Initialise_Device 0", "driver Start_Device",
                                     "plugin Start", "header Start", "driver Filter_Button 1 0",
                                     "driver Filter_Button 2 1", "driver Filter_Button 3 0"));
}

TEST_F(ContractTest, PluginsHandOverTheirRecordsAndCountedArrays) {
    Start();
    const auto plugins = runtime.Plugins().Plugins();
    ASSERT_EQ(plugins->size(), 2U);
    const TCVPlugin& explicitPlugin = *plugins->at(0);
    EXPECT_TRUE(explicitPlugin.Started());
    EXPECT_EQ(explicitPlugin.Name(), "Explicit");
    EXPECT_EQ(explicitPlugin.Author(), "Corvane tests");
    EXPECT_EQ(explicitPlugin.Description(), "Calling conventions spelled out");
    EXPECT_EQ(plugins->at(1)->Name(), "Header");

    // Two names and two descriptions from the explicit plug-in's counted arrays, the
    // second description a null pointer; one of each from the header's.
    EXPECT_THAT(
        runtime.Plugins().PluginVariables(),
        ElementsAre(
            TCVSystemVariable{"!Answer!", "The plug-in's answer", "explicit_plugin.dll"},
            TCVSystemVariable{"!Empty!", "", "explicit_plugin.dll"},
            TCVSystemVariable{"!Mood!", "How the header plug-in feels", "header_plugin.dll"}));

    TCVAction chosen;
    ASSERT_TRUE(plugins->at(0)->Choose(chosen));
    EXPECT_EQ(chosen.Command, "plugin|explicit_plugin.dll|chosen|x|");
    EXPECT_EQ(chosen.Caption, "Explicit action");
    EXPECT_EQ(chosen.Image, "explicit.bmp");
}

TEST_F(ContractTest, ScriptsReachPluginActionsAndVariables) {
    Start();
    EXPECT_EQ(send("set|2"), 1);
    EXPECT_EQ(send("set|3"), 1);  // names no plug-in: its file name differs in letter case
    EXPECT_THAT(Calls(), IsSupersetOf({"plugin Value [!Answer!]", "plugin Execute [a||b|]",
                                       "header Execute [from the script]"}));
    const std::vector<std::string> lines = Calls();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("Execute") != std::string::npos;
                            }),
              2);
}

TEST_F(ContractTest, ShutdownStopsAndUnloadsTheDriverFirstAndLeavesTheCountedArraysAlone) {
    Start();
    runtime.Shutdown();
    const std::vector<std::string> lines = Calls();
    const auto driverStop = std::find(lines.begin(), lines.end(), "driver Stop_Device");
    const auto driverUnloaded = std::find(lines.begin(), lines.end(), "driver Unloaded");
    const auto pluginStop = std::find(lines.begin(), lines.end(), "plugin Stop");
    ASSERT_NE(pluginStop, lines.end());
    EXPECT_LT(driverStop, driverUnloaded);
    EXPECT_LT(driverUnloaded, pluginStop);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "header Stop"), lines.end());
    // The reference counts (0x5EED) and counts the host was given, unchanged.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "plugin arrays 24301 2 24301 2"), lines.end());
}

}  // namespace
}  // namespace corvane

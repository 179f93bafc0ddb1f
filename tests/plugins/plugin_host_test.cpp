#include "plugins/plugin_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/executor.h"
#include "engine/variable_store.h"
#include "plugins/plugin_test_folder.h"
#include "support/recording_services.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The variable name alpha declares, as the host keeps it: cut to 255 bytes.
const std::string kLongVariable = "!" + std::string(255, 'v') + "!";

struct PluginState {
    std::string file;
    bool loaded;
    bool started;
    std::string name;
    std::string author;
    std::string description;
    std::vector<std::string> variables;

    friend bool operator==(const PluginState&, const PluginState&) = default;
    friend void PrintTo(const PluginState& s, std::ostream* out) {
        *out << "{" << s.file << (s.loaded ? " loaded" : "") << (s.started ? " started" : "")
             << ", " << s.name << ", " << s.author << ", " << s.description << ", "
             << ::testing::PrintToString(s.variables) << "}";
    }
};

std::vector<PluginState> StatesOf(const TArrayOfCVPlugin& plugins) {
    std::vector<PluginState> states;
    for (const auto& plugin : plugins) {
        states.push_back({plugin->LibraryFileName(), plugin->Loaded(), plugin->Started(),
                          plugin->Name(), plugin->Author(), plugin->Description(),
                          plugin->Variables()});
    }
    return states;
}

std::shared_ptr<TCVPlugin> Find(const PluginHost& host, const std::string& fileName) {
    for (const auto& plugin : *host.Plugins()) {
        if (plugin->LibraryFileName() == fileName) {
            return plugin;
        }
    }
    throw std::logic_error("no plug-in " + fileName);
}

class PluginHostTest : public ::testing::Test {
  protected:
    // A Plugins folder with one plug-in of each kind and entries that are not
    // libraries, loaded as at start-up.
    void LoadEveryKind() {
        folder.AddLibrary(TEST_PLUGIN_ALPHA, "alpha.so");
        folder.AddLibrary(TEST_PLUGIN_BETA, "beta.so");
        folder.AddLibrary(TEST_PLUGIN_REFUSING, "refusing.so");
        folder.AddLibrary(TEST_PLUGIN_START_ONLY, "start_only.so");
        folder.AddLibrary(TEST_PLUGIN_BARE, "bare.so");
        folder.AddFile("broken.so", "not a library");
        folder.AddDirectory("x.so");
        folder.AddFile("notes.txt", "");
        folder.AddLibrary(TEST_PLUGIN_ALPHA, "alpha.so.1");
        host.ClearPluginVariables();
        host.LoadPlugins(folder.Base());
    }

    testing::TemporaryPluginFolder folder;
    testing::PluginCallLog log{folder.Base() / "calls.log"};
    PluginHost host{CaseFolder("C.UTF-8")};
};

TEST_F(PluginHostTest, LoadsAndStartsEveryEntryInNaturalOrder) {
    LoadEveryKind();

    const std::vector<std::string> noVariables;
    EXPECT_THAT(
        StatesOf(*host.Plugins()),
        ElementsAre(PluginState{"alpha.so",
                                true,
                                true,
                                "Alpha",
                                "Corvane tests",
                                "All six exports",
                                {"!level!", "!Shared!", kLongVariable}},
                    PluginState{"bare.so", true, false, "", "", "", noVariables},
                    PluginState{"beta.so",
                                true,
                                true,
                                "Beta",
                                "Corvane tests",
                                "Answers with nothing",
                                {"!SHARED!"}},
                    PluginState{"broken.so", false, false, "", "", "", noVariables},
                    // A refused start leaves the record it filled unread.
                    PluginState{"refusing.so", true, false, "", "", "", noVariables},
                    PluginState{"start_only.so", true, true, "Start only", "", "", noVariables},
                    PluginState{"x.so", false, false, "", "", "", noVariables}));
    EXPECT_THAT(log.TakeNew(),
                ElementsAre("alpha.so Loaded", "alpha.so Start", "bare.so Loaded", "beta.so Loaded",
                            "beta.so Start", "refusing.so Loaded", "refusing.so Start",
                            "start_only.so Loaded", "start_only.so Start"));

    const auto plugins = host.Plugins();
    EXPECT_EQ(plugins->front()->FileName(), folder.PathOf("alpha.so"));
    EXPECT_EQ(plugins->back()->FileName(), folder.PathOf("x.so"));
    EXPECT_EQ(plugins->back()->Handle(), nullptr);
}

// Reading a FIFO waits for a writer, so a plug-in host that opened one would hang.
TEST_F(PluginHostTest, FifoNamedLikeALibraryIsNeverOpened) {
    folder.AddFifo("pipe.so");
    folder.AddLibrary(TEST_PLUGIN_START_ONLY, "start_only.so");
    const std::string fifo = folder.PathOf("pipe.so");
    // The writer's open returns once a reader opens the FIFO: during LoadPlugins only
    // when the host opened it; otherwise when the test releases it below.
    std::atomic<bool> released{false};
    std::atomic<bool> openedByHost{false};
    std::thread writer([&] {
        const int end = open(fifo.c_str(), O_WRONLY);
        openedByHost = !released.load();
        if (end >= 0) {
            close(end);
        }
    });

    host.LoadPlugins(folder.Base());
    released = true;
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    close(reader);

    EXPECT_FALSE(openedByHost.load());
    EXPECT_THAT(StatesOf(*host.Plugins()),
                ElementsAre(PluginState{"pipe.so", false, false, "", "", "", {}},
                            PluginState{"start_only.so", true, true, "Start only", "", "", {}}));
}

TEST_F(PluginHostTest, ListsDeclaredVariablesWithTheDescriptionsThereAre) {
    LoadEveryKind();
    // alpha gives two descriptions for three names, beta an empty list of them; both
    // declare the same name in another letter case.
    EXPECT_THAT(host.PluginVariables(),
                ElementsAre(TCVSystemVariable{"!level!", "Current level", "alpha.so"},
                            TCVSystemVariable{"!Shared!", "Shared by two", "alpha.so"},
                            TCVSystemVariable{kLongVariable, "", "alpha.so"},
                            TCVSystemVariable{"!SHARED!", "", "beta.so"}));

    host.ClearPluginVariables();
    EXPECT_THAT(host.PluginVariables(), IsEmpty());
}

TEST_F(PluginHostTest, UnloadStopsTheStartedPluginsAndUnloadsEveryLibrary) {
    LoadEveryKind();
    log.TakeNew();
    const auto plugins = host.Plugins();

    host.UnloadPlugins();

    // start_only has no CRVNP_Stop; refusing never started. Every library is unloaded.
    EXPECT_THAT(log.TakeNew(), ElementsAre("alpha.so Stop", "alpha.so Unloaded", "bare.so Unloaded",
                                           "beta.so Stop", "beta.so Unloaded",
                                           "refusing.so Unloaded", "start_only.so Unloaded"));
    EXPECT_THAT(*host.Plugins(), IsEmpty());
    for (const auto& plugin : *plugins) {
        EXPECT_FALSE(plugin->Loaded()) << plugin->LibraryFileName();
        EXPECT_FALSE(plugin->Started()) << plugin->LibraryFileName();
        EXPECT_EQ(plugin->Handle(), nullptr) << plugin->LibraryFileName();
    }
    // What the plug-ins gave was copied: it outlives their libraries.
    EXPECT_EQ(plugins->front()->Name(), "Alpha");
    EXPECT_EQ(host.PluginVariables().size(), 4U);

    // Calls reaching an unloaded plug-in do nothing.
    plugins->front()->Execute("late");
    TCVAction action;
    EXPECT_FALSE(plugins->front()->Choose(action));
    EXPECT_THAT(log.TakeNew(), IsEmpty());
}

TEST_F(PluginHostTest, LoadsInNaturalOrderOfFileNames) {
    for (const char* name : {"10.so", "b.so", "2.so", "A.so", "1.so"}) {
        folder.AddLibrary(TEST_PLUGIN_START_ONLY, name);
    }
    host.LoadPlugins(folder.Base());

    EXPECT_THAT(log.TakeNew(), ElementsAre("1.so Loaded", "1.so Start", "2.so Loaded", "2.so Start",
                                           "10.so Loaded", "10.so Start", "A.so Loaded",
                                           "A.so Start", "b.so Loaded", "b.so Start"));
}

TEST_F(PluginHostTest, StartIsTriedAgainBeforeEachActionUntilItSucceeds) {
    folder.AddLibrary(TEST_PLUGIN_LATE, "late.so");
    folder.AddLibrary(TEST_PLUGIN_REFUSING, "refusing.so");
    host.LoadPlugins(folder.Base());
    EXPECT_THAT(log.TakeNew(), ElementsAre("late.so Loaded", "late.so Start", "refusing.so Loaded",
                                           "refusing.so Start"));
    EXPECT_THAT(host.PluginVariables(), IsEmpty());

    host.ExecutePlugin("late.so", "one");
    host.ExecutePlugin("late.so", "two");
    host.ExecutePlugin("refusing.so", "a");
    host.ExecutePlugin("refusing.so", "b");
    EXPECT_THAT(log.TakeNew(),
                ElementsAre("late.so Start", "late.so Execute [one]", "late.so Execute [two]",
                            "refusing.so Start", "refusing.so Execute [a]", "refusing.so Start",
                            "refusing.so Execute [b]"));

    // The late start declares its variable like a start at loading.
    EXPECT_TRUE(Find(host, "late.so")->Started());
    EXPECT_EQ(Find(host, "late.so")->Name(), "Late");
    EXPECT_THAT(host.PluginVariables(), ElementsAre(TCVSystemVariable{"!late!", "", "late.so"}));
    std::string value;
    host.AnswerSpecialVariable("!LATE!", value);
    EXPECT_EQ(value, "late answer");

    // A plug-in that never started answers nothing, shows no about box, and is not
    // stopped; its library is unloaded all the same.
    const auto refusing = Find(host, "refusing.so");
    EXPECT_EQ(refusing->VariableValue("!late!"), "");
    refusing->ShowAbout();
    host.UnloadPlugins();
    EXPECT_THAT(log.TakeNew(), ElementsAre("late.so Value [!LATE!]", "late.so Stop",
                                           "late.so Unloaded", "refusing.so Unloaded"));
}

TEST_F(PluginHostTest, PluginActionsReachThePluginNamedExactly) {
    LoadEveryKind();
    log.TakeNew();
    VariableStore store;
    testing::RecordingServices recorder;
    const ActionExecutor executor{ExecutorServices{store, recorder, recorder, recorder, host}};

    const struct {
        std::string command;
        std::vector<std::string> calls;
    } cases[] = {
        {"plugin|alpha.so|volume up|x", {"alpha.so Execute [volume up|x]"}},
        {"plugin|alpha.so", {"alpha.so Execute []"}},
        {"plugin|alpha.so||a||b|", {"alpha.so Execute [|a||b|]"}},
        {"plugin|beta.so|b", {"beta.so Execute [b]"}},
        // Only an exact file name finds a plug-in.
        {"plugin|Alpha.so|x", {}},
        {"plugin|alpha.SO|x", {}},
        {"plugin|alpha|x", {}},
        {"plugin|alpha.so.1|x", {}},
        {"plugin||x", {}},
        // Entries that are no plug-in, or lack the export, do nothing.
        {"plugin|broken.so|x", {}},
        {"plugin|x.so|x", {}},
        {"plugin|bare.so|x", {}},
        {"plugin|start_only.so|x", {}},
    };
    for (const auto& c : cases) {
        executor.ExecuteAction(TCVAction{kActionKind, "", c.command, 0, ""}, 0);
        EXPECT_THAT(log.TakeNew(), ElementsAreArray(c.calls)) << c.command;
    }
}

TEST_F(PluginHostTest, ChooseTurnsTheRecordIntoAPluginAction) {
    LoadEveryKind();
    log.TakeNew();
    const TCVAction untouched{kConditionKind, "old caption", "old|command", 3, "old.bmp"};
    const struct {
        std::string file;
        bool chosen;
        TCVAction action;
        std::vector<std::string> calls;
    } cases[] = {
        {"alpha.so",
         true,
         {kActionKind, "Alpha action", "plugin|alpha.so|volume up|x", 0, "alpha.bmp"},
         {"alpha.so Choose"}},
        // An empty command still names the plug-in; a null caption is empty.
        {"beta.so", true, {kActionKind, "", "plugin|beta.so|", 0, "beta.bmp"}, {"beta.so Choose"}},
        // Asked although not started; it fills the record and refuses.
        {"refusing.so", false, untouched, {"refusing.so Choose"}},
        {"start_only.so", false, untouched, {}},
        {"bare.so", false, untouched, {}},
        {"broken.so", false, untouched, {}},
    };
    for (const auto& c : cases) {
        TCVAction action = untouched;
        EXPECT_EQ(Find(host, c.file)->Choose(action), c.chosen) << c.file;
        EXPECT_EQ(action, c.action) << c.file;
        EXPECT_THAT(log.TakeNew(), ElementsAreArray(c.calls)) << c.file;
    }
}

TEST_F(PluginHostTest, AboutBoxesOnlyOfStartedPlugins) {
    LoadEveryKind();
    log.TakeNew();
    for (const auto& plugin : *host.Plugins()) {
        plugin->ShowAbout();
    }
    EXPECT_THAT(log.TakeNew(), ElementsAre("alpha.so About", "beta.so About"));
}

TEST_F(PluginHostTest, SpecialVariablesAreAnsweredByEveryPluginThatDeclaresThem) {
    LoadEveryKind();
    log.TakeNew();
    const struct {
        std::string name;
        std::string before;
        std::string value;
        std::vector<std::string> calls;
    } cases[] = {
        {"!level!", "", "alpha.so=!level!", {"alpha.so Value [!level!]"}},
        // Names match without regard to case; the plug-in gets the name as asked.
        {"!LEVEL!", "", "alpha.so=!LEVEL!", {"alpha.so Value [!LEVEL!]"}},
        // Both declare it: beta comes later and decides, although it answers nothing.
        {"!shared!", "", "", {"alpha.so Value [!shared!]", "beta.so Value [!shared!]"}},
        {kLongVariable,
         "",
         "alpha.so=" + kLongVariable,
         {"alpha.so Value [" + kLongVariable + "]"}},
        // The declared name was cut, so its full length is not declared.
        {"!" + std::string(255, 'v') + "cut off here!", "", "", {}},
        // Nobody declares these: the value stays as it was.
        {"!unknown!", "kept", "kept", {}},
        {"level", "kept", "kept", {}},
    };
    for (const auto& c : cases) {
        std::string value = c.before;
        host.AnswerSpecialVariable(c.name, value);
        EXPECT_EQ(value, c.value) << c.name;
        EXPECT_THAT(log.TakeNew(), ElementsAreArray(c.calls)) << c.name;
    }

    // Without CVAP_GetVariableValue a started plug-in answers nothing.
    EXPECT_EQ(Find(host, "start_only.so")->VariableValue("!level!"), "");
}

TEST(PluginTest, LibraryThatIsNotThereFailsEveryOperationQuietly) {
    TCVPlugin plugin("/nonexistent/folder/missing.so", std::make_shared<PluginVariableList>());
    EXPECT_EQ(plugin.LibraryFileName(), "missing.so");
    EXPECT_FALSE(plugin.Load());
    EXPECT_FALSE(plugin.Start());
    plugin.Execute("text");
    TCVAction action;
    EXPECT_FALSE(plugin.Choose(action));
    EXPECT_EQ(plugin.VariableValue("!x!"), "");
    plugin.ShowAbout();
    plugin.Stop();
    plugin.Unload();
    EXPECT_FALSE(plugin.Loaded());
    EXPECT_FALSE(plugin.Started());
}

}  // namespace
}  // namespace corvane

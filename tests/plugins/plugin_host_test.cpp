#include "plugins/plugin_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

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

using testing::Ending;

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
        folder.AddLibrary(TEST_PLUGIN_ALPHA, "alpha" + Ending());
        folder.AddLibrary(TEST_PLUGIN_BETA, "beta" + Ending());
        folder.AddLibrary(TEST_PLUGIN_REFUSING, "refusing" + Ending());
        folder.AddLibrary(TEST_PLUGIN_START_ONLY, "start_only" + Ending());
        folder.AddLibrary(TEST_PLUGIN_BARE, "bare" + Ending());
        folder.AddFile("broken" + Ending(), "not a library");
        folder.AddDirectory("x" + Ending());
        folder.AddFile("notes.txt", "");
        folder.AddLibrary(TEST_PLUGIN_ALPHA, "alpha" + Ending() + ".1");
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
        ElementsAre(
            PluginState{"alpha" + Ending(),
                        true,
                        true,
                        "Alpha",
                        "Corvane tests",
                        "All six exports",
                        {"!level!", "!Shared!", kLongVariable}},
            PluginState{"bare" + Ending(), true, false, "", "", "", noVariables},
            PluginState{"beta" + Ending(),
                        true,
                        true,
                        "Beta",
                        "Corvane tests",
                        "Answers with nothing",
                        {"!SHARED!"}},
            PluginState{"broken" + Ending(), false, false, "", "", "", noVariables},
            // A refused start leaves the record it filled unread.
            PluginState{"refusing" + Ending(), true, false, "", "", "", noVariables},
            PluginState{"start_only" + Ending(), true, true, "Start only", "", "", noVariables},
            PluginState{"x" + Ending(), false, false, "", "", "", noVariables}));
    EXPECT_THAT(log.TakeNew(),
                ElementsAre("alpha" + Ending() + " Loaded", "alpha" + Ending() + " Start",
                            "bare" + Ending() + " Loaded", "beta" + Ending() + " Loaded",
                            "beta" + Ending() + " Start", "refusing" + Ending() + " Loaded",
                            "refusing" + Ending() + " Start", "start_only" + Ending() + " Loaded",
                            "start_only" + Ending() + " Start"));

    const auto plugins = host.Plugins();
    EXPECT_EQ(plugins->front()->FileName(), folder.PathOf("alpha" + Ending()));
    EXPECT_EQ(plugins->back()->FileName(), folder.PathOf("x" + Ending()));
    EXPECT_EQ(plugins->back()->Handle(), nullptr);
}

#ifndef _WIN32  // FIFOs are Linux's
// Reading a FIFO waits for a writer, so a plug-in host that opened one would hang.
TEST_F(PluginHostTest, FifoNamedLikeALibraryIsNeverOpened) {
    folder.AddFifo("pipe" + Ending());
    folder.AddLibrary(TEST_PLUGIN_START_ONLY, "start_only" + Ending());
    const std::string fifo = folder.PathOf("pipe" + Ending());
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
    EXPECT_THAT(
        StatesOf(*host.Plugins()),
        ElementsAre(PluginState{"pipe" + Ending(), false, false, "", "", "", {}},
                    PluginState{"start_only" + Ending(), true, true, "Start only", "", "", {}}));
}
#endif

TEST_F(PluginHostTest, ListsDeclaredVariablesWithTheDescriptionsThereAre) {
    LoadEveryKind();
    // alpha gives two descriptions for three names, beta an empty list of them; both
    // declare the same name in another letter case.
    EXPECT_THAT(host.PluginVariables(),
                ElementsAre(TCVSystemVariable{"!level!", "Current level", "alpha" + Ending()},
                            TCVSystemVariable{"!Shared!", "Shared by two", "alpha" + Ending()},
                            TCVSystemVariable{kLongVariable, "", "alpha" + Ending()},
                            TCVSystemVariable{"!SHARED!", "", "beta" + Ending()}));

    host.ClearPluginVariables();
    EXPECT_THAT(host.PluginVariables(), IsEmpty());
}

TEST_F(PluginHostTest, UnloadStopsTheStartedPluginsAndUnloadsEveryLibrary) {
    LoadEveryKind();
    log.TakeNew();
    const auto plugins = host.Plugins();

    host.UnloadPlugins();

    // start_only has no CRVNP_Stop; refusing never started. Every library is unloaded.
    EXPECT_THAT(log.TakeNew(),
                ElementsAre("alpha" + Ending() + " Stop", "alpha" + Ending() + " Unloaded",
                            "bare" + Ending() + " Unloaded", "beta" + Ending() + " Stop",
                            "beta" + Ending() + " Unloaded", "refusing" + Ending() + " Unloaded",
                            "start_only" + Ending() + " Unloaded"));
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
    for (const std::string& name :
         {"10" + Ending(), "b" + Ending(), "2" + Ending(), "A" + Ending(), "1" + Ending()}) {
        folder.AddLibrary(TEST_PLUGIN_START_ONLY, name);
    }
    host.LoadPlugins(folder.Base());

    EXPECT_THAT(log.TakeNew(), ElementsAre("1" + Ending() + " Loaded", "1" + Ending() + " Start",
                                           "2" + Ending() + " Loaded", "2" + Ending() + " Start",
                                           "10" + Ending() + " Loaded", "10" + Ending() + " Start",
                                           "A" + Ending() + " Loaded", "A" + Ending() + " Start",
                                           "b" + Ending() + " Loaded", "b" + Ending() + " Start"));
}

TEST_F(PluginHostTest, StartIsTriedAgainBeforeEachActionUntilItSucceeds) {
    folder.AddLibrary(TEST_PLUGIN_LATE, "late" + Ending());
    folder.AddLibrary(TEST_PLUGIN_REFUSING, "refusing" + Ending());
    host.LoadPlugins(folder.Base());
    EXPECT_THAT(log.TakeNew(),
                ElementsAre("late" + Ending() + " Loaded", "late" + Ending() + " Start",
                            "refusing" + Ending() + " Loaded", "refusing" + Ending() + " Start"));
    EXPECT_THAT(host.PluginVariables(), IsEmpty());

    host.ExecutePlugin("late" + Ending(), "one");
    host.ExecutePlugin("late" + Ending(), "two");
    host.ExecutePlugin("refusing" + Ending(), "a");
    host.ExecutePlugin("refusing" + Ending(), "b");
    EXPECT_THAT(
        log.TakeNew(),
        ElementsAre("late" + Ending() + " Start", "late" + Ending() + " Execute [one]",
                    "late" + Ending() + " Execute [two]", "refusing" + Ending() + " Start",
                    "refusing" + Ending() + " Execute [a]", "refusing" + Ending() + " Start",
                    "refusing" + Ending() + " Execute [b]"));

    // The late start declares its variable like a start at loading.
    EXPECT_TRUE(Find(host, "late" + Ending())->Started());
    EXPECT_EQ(Find(host, "late" + Ending())->Name(), "Late");
    EXPECT_THAT(host.PluginVariables(),
                ElementsAre(TCVSystemVariable{"!late!", "", "late" + Ending()}));
    std::string value;
    host.AnswerSpecialVariable("!LATE!", value);
    EXPECT_EQ(value, "late answer");

    // A plug-in that never started answers nothing, shows no about box, and is not
    // stopped; its library is unloaded all the same.
    const auto refusing = Find(host, "refusing" + Ending());
    EXPECT_EQ(refusing->VariableValue("!late!"), "");
    refusing->ShowAbout();
    host.UnloadPlugins();
    EXPECT_THAT(log.TakeNew(),
                ElementsAre("late" + Ending() + " Value [!LATE!]", "late" + Ending() + " Stop",
                            "late" + Ending() + " Unloaded", "refusing" + Ending() + " Unloaded"));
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
        {"plugin|alpha" + Ending() + "|volume up|x",
         {"alpha" + Ending() + " Execute [volume up|x]"}},
        {"plugin|alpha" + Ending(), {"alpha" + Ending() + " Execute []"}},
        {"plugin|alpha" + Ending() + "||a||b|", {"alpha" + Ending() + " Execute [|a||b|]"}},
        {"plugin|beta" + Ending() + "|b", {"beta" + Ending() + " Execute [b]"}},
        // Only an exact file name finds a plug-in.
        {"plugin|Alpha" + Ending() + "|x", {}},
        {"plugin|alpha.SO|x", {}},
        {"plugin|alpha|x", {}},
        {"plugin|alpha" + Ending() + ".1|x", {}},
        {"plugin||x", {}},
        // Entries that are no plug-in, or lack the export, do nothing.
        {"plugin|broken" + Ending() + "|x", {}},
        {"plugin|x" + Ending() + "|x", {}},
        {"plugin|bare" + Ending() + "|x", {}},
        {"plugin|start_only" + Ending() + "|x", {}},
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
        {"alpha" + Ending(),
         true,
         {kActionKind, "Alpha action", "plugin|alpha" + Ending() + "|volume up|x", 0, "alpha.bmp"},
         {"alpha" + Ending() + " Choose"}},
        // An empty command still names the plug-in; a null caption is empty.
        {"beta" + Ending(),
         true,
         {kActionKind, "", "plugin|beta" + Ending() + "|", 0, "beta.bmp"},
         {"beta" + Ending() + " Choose"}},
        // Asked although not started; it fills the record and refuses.
        {"refusing" + Ending(), false, untouched, {"refusing" + Ending() + " Choose"}},
        {"start_only" + Ending(), false, untouched, {}},
        {"bare" + Ending(), false, untouched, {}},
        {"broken" + Ending(), false, untouched, {}},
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
    EXPECT_THAT(log.TakeNew(),
                ElementsAre("alpha" + Ending() + " About", "beta" + Ending() + " About"));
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
        {"!level!", "", "alpha" + Ending() + "=!level!", {"alpha" + Ending() + " Value [!level!]"}},
        // Names match without regard to case; the plug-in gets the name as asked.
        {"!LEVEL!", "", "alpha" + Ending() + "=!LEVEL!", {"alpha" + Ending() + " Value [!LEVEL!]"}},
        // Both declare it: beta comes later and decides, although it answers nothing.
        {"!shared!",
         "",
         "",
         {"alpha" + Ending() + " Value [!shared!]", "beta" + Ending() + " Value [!shared!]"}},
        {kLongVariable,
         "",
         ("alpha" + Ending() + "=") + kLongVariable,
         {("alpha" + Ending() + " Value [") + kLongVariable + "]"}},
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
    EXPECT_EQ(Find(host, "start_only" + Ending())->VariableValue("!level!"), "");
}

#ifndef _WIN32  // who may write a folder is told by its mode on Linux only
// A library that another user may have put there or changed is not loaded, so its code
// never runs, and the plug-in tells why.
TEST_F(PluginHostTest, ALibraryInAFolderOthersMayWriteIsRefusedWithTheReason) {
    namespace fs = std::filesystem;
    folder.AddLibrary(TEST_PLUGIN_START_ONLY, "start_only" + Ending());
    fs::permissions(folder.Plugins(), fs::perms::all);
    host.LoadPlugins(folder.Base());
    std::shared_ptr<TCVPlugin> plugin = Find(host, "start_only" + Ending());
    EXPECT_FALSE(plugin->Loaded());
    EXPECT_EQ(plugin->LoadError(), folder.Plugins().string() + " can be written by every user");
    EXPECT_THAT(log.TakeNew(), IsEmpty());

    fs::permissions(folder.Plugins(), fs::perms::others_write | fs::perms::group_write,
                    fs::perm_options::remove);
    host.LoadPlugins(folder.Base());
    plugin = Find(host, "start_only" + Ending());
    EXPECT_TRUE(plugin->Loaded());
    EXPECT_EQ(plugin->LoadError(), "");
}
#endif

TEST(PluginTest, LibraryThatIsNotThereFailsEveryOperationQuietly) {
    TCVPlugin plugin("/nonexistent/folder/missing" + Ending(),
                     std::make_shared<PluginVariableList>());
    EXPECT_EQ(plugin.LibraryFileName(), "missing" + Ending());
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

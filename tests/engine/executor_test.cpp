#include "engine/executor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/recording_services.h"

namespace corvane {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class ExecutorTest : public ::testing::Test {
  protected:
    bool Run(std::string command) {
        return executor.ExecuteAction(TCVAction{kActionKind, "", std::move(command), 0, ""}, 3);
    }

    VariableStore store;
    testing::RecordingServices recorder;
    ActionExecutor executor{ExecutorServices{store, recorder, recorder, recorder, recorder}};
};

TEST_F(ExecutorTest, EmptyCommandIsTheOnlyFalseResult) {
    EXPECT_FALSE(Run(""));
    EXPECT_TRUE(Run("condition-ifif|true|true|True"));
    EXPECT_TRUE(Run("no-such-family|x"));
    EXPECT_THAT(recorder.calls, IsEmpty());
    EXPECT_THAT(store.Entries(), ElementsAreArray({"true=true", "coucou=non"}));
}

TEST_F(ExecutorTest, CallsEachFamilyWithItsArguments) {
    const struct {
        std::string command;
        std::vector<std::string> calls;
    } cases[] = {
        // programs
        {"execute-program|/bin/app|-v x|/tmp", {"ExecuteProgram(/bin/app|-v x|/tmp)"}},
        {"execute-program|/bin/app", {"ExecuteProgram(/bin/app||)"}},
        {"execute-command|xdg-open", {"ExecuteCommand(xdg-open)"}},
        // window
        {"current-window|minimize", {"MinimizeCurrentWindow()"}},
        {"current-window|maximize", {"MaximizeCurrentWindow()"}},
        {"current-window|close", {"CloseCurrentWindow()"}},
        {"current-window|Minimize", {}},
        {"current-window", {}},
        // volume: amounts converted with default 0, low bits left to the mixer
        {"volume|mute|Master|PCM", {"ToggleMute(Master|PCM)"}},
        {"volume|increase|Master|Master|2048", {"IncreaseVolume(Master|Master|2048)"}},
        {"volume|decrease|Master|Line|$800", {"DecreaseVolume(Master|Line|2048)"}},
        {"volume|set|Master|Master|70000", {"SetVolume(Master|Master|70000)"}},
        {"volume|set|Master|Master", {"SetVolume(Master|Master|0)"}},
        {"volume|set|Master|Master|loud", {"SetVolume(Master|Master|0)"}},
        {"volume|louder|Master|Master|1", {}},
        // mouse gets the whole command; the backend matches it exactly
        {"mouse|wheelup", {"SendMouseEvent(mouse|wheelup)"}},
        {"mouse|wheelup|extra", {"SendMouseEvent(mouse|wheelup|extra)"}},
        // keyboard: Ctrl is stored before Alt, the call takes Alt first
        {"keyboard|event|65|True|False|False|False|0", {"SendKeyboardEvent(65|-|ctrl|-|-|0)"}},
        {"keyboard|event|65|False|True|True|True|1", {"SendKeyboardEvent(65|alt|-|shift|win|1)"}},
        {"keyboard|event|264|true|False|False|False|2", {"SendKeyboardEvent(8|-|-|-|-|2)"}},
        {"keyboard|event|18|True|True|True|True|5", {"SendKeyboardEvent(18|alt|ctrl|shift|win|5)"}},
        {"keyboard|event|65", {"SendKeyboardEvent(65|-|-|-|-|0)"}},
        {"keyboard|event|7|False|False|False|False|0", {}},
        {"keyboard|event", {}},
        {"keyboard|press|65", {}},
        // object: only the three sendable messages, by their low 16 bits
        {"object|send-to-focused|769", {"SendToFocused(769)"}},
        {"object|send-to-focused|66305", {"SendToFocused(769)"}},
        {"object|send-to-focused|768", {"SendToFocused(768)"}},
        {"object|send-to-focused|770", {"SendToFocused(770)"}},
        {"object|send-to-focused|12", {}},
        {"object|send-to-focused|copy", {}},
        {"object|send|769", {}},
        // profile
        {"profile|change|Remote|Films", {"ChangeProfile(Remote|Films)"}},
        {"profile|change|Remote", {"ChangeProfile(Remote|)"}},
        {"profile|switch|Remote|Films", {}},
        // plugin: everything after the file name, empty fields included
        {"plugin|x.so|a||b", {"ExecutePlugin(x.so|a||b)"}},
        {"plugin|x.so", {"ExecutePlugin(x.so|)"}},
        {"plugin|x.so|", {"ExecutePlugin(x.so|)"}},
        {"plugin", {"ExecutePlugin(|)"}},
        // family by prefix, keywords tested in order
        {"mousetrap|x", {"SendMouseEvent(mousetrap|x)"}},
        {"execute-programs|a", {"ExecuteProgram(a||)"}},
    };
    for (const auto& c : cases) {
        recorder.calls.clear();
        EXPECT_TRUE(Run(c.command));
        EXPECT_THAT(recorder.calls, ElementsAreArray(c.calls)) << c.command;
    }
}

TEST_F(ExecutorTest, VariableFamiliesChangeTheStore) {
    const struct {
        std::vector<std::string> commands;
        std::vector<std::string> entriesAfterInitial;
    } cases[] = {
        {{"variable-set|Mode|on", "variable-set|MODE|off"}, {"MODE=off"}},
        {{"variable-setting|a|b"}, {"a=b"}},
        {{"variable-set|x|a|b"}, {"x=a"}},
        {{"variable-set|x|1", "variable-set|x|"}, {"x=1"}},
        {{"variable-set||1", "variable-set|y"}, {}},
        {{"variable-set|x|1", "variable-destroy|X"}, {}},
        {{"variable-destroy|missing", "variable-destroy|"}, {}},
        {{"variable-increment|n|1", "variable-increment|n|5"}, {"n=6"}},
        {{"variable-increment|n"}, {"n=0"}},
        {{"variable-increment||1"}, {}},
        {{"variable-set|n|2147483647", "variable-increment|n|1"}, {"n=-2147483648"}},
    };
    for (const auto& c : cases) {
        VariableStore fresh;
        const ActionExecutor run{ExecutorServices{fresh, recorder, recorder, recorder, recorder}};
        for (const std::string& command : c.commands) {
            run.ExecuteAction(TCVAction{kActionKind, "", command, 0, ""}, 0);
        }
        std::vector<std::string> expected{"true=true", "coucou=non"};
        expected.insert(expected.end(), c.entriesAfterInitial.begin(), c.entriesAfterInitial.end());
        EXPECT_THAT(fresh.Entries(), ElementsAreArray(expected)) << c.commands.front();
    }
    EXPECT_THAT(recorder.calls, IsEmpty());
}

TEST_F(ExecutorTest, DestroyingTrueIsAllowed) {
    Run("variable-destroy|true");
    EXPECT_EQ(store.Value("true"), "");
}

}  // namespace
}  // namespace corvane

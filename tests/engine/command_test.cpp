#include "engine/command.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/shared_command.h"

namespace corvane {
namespace {

using Variable = VariableCommand::Operation;
using Program = ProgramCommand::Operation;
using Window = WindowCommand::Operation;
using Volume = VolumeCommand::Operation;
using Test = ConditionCommand::Test;

struct Case {
    const char* text;
    Command parsed;
    // What FormatCommand writes for it; null when it writes the text back unchanged.
    const char* formatted = nullptr;
};

// Every family with the fields it keeps, including missing fields, flags other than
// "True", numbers that are not numbers, texts recognised by prefix only and fields
// beyond those a reader reads.
const Case kCases[] = {
    // variables
    {"variable-set|Mode|on", VariableCommand{Variable::Set, "Mode", "on", {}}},
    {"variable-set|x|a|b", VariableCommand{Variable::Set, "x", "a", {}}, "variable-set|x|a"},
    {"variable-set|y", VariableCommand{Variable::Set, "y", "", {}}, "variable-set|y|"},
    {"variable-setting|a|b", VariableCommand{Variable::Set, "a", "b", {}}, "variable-set|a|b"},
    {"variable-destroy|x", VariableCommand{Variable::Destroy, "x", "", {}}},
    {"variable-destroy", VariableCommand{Variable::Destroy, "", "", {}}, "variable-destroy|"},
    {"variable-increment|n|-5", VariableCommand{Variable::Increment, "n", "", -5}},
    {"variable-increment|n|$10", VariableCommand{Variable::Increment, "n", "", 16},
     "variable-increment|n|16"},
    {"variable-increment|n|many", VariableCommand{Variable::Increment, "n", "", std::nullopt},
     "variable-increment|n|"},
    {"variable-increment|n", VariableCommand{Variable::Increment, "n", "", std::nullopt},
     "variable-increment|n|"},
    // conditions: the flag is field 3, the else ending the end of the whole text
    {"condition-ifif|t|1|False", ConditionCommand{Test::Equal, "t", "1", false, false}},
    {"condition-ifif|t|1|True", ConditionCommand{Test::Equal, "t", "1", true, true}},
    {"condition-ifif|true|true|True", ConditionCommand{Test::Equal, "true", "true", true, true}},
    {"condition-ifnot|t|1|True", ConditionCommand{Test::Different, "t", "1", true, true}},
    {"condition-ifnot|||False", ConditionCommand{Test::Different, "", "", false, false}},
    {"condition-ifif|t|1|true", ConditionCommand{Test::Equal, "t", "1", false, false},
     "condition-ifif|t|1|False"},
    {"condition-ifif|t|1", ConditionCommand{Test::Equal, "t", "1", false, false},
     "condition-ifif|t|1|False"},
    {"condition-ifif|t|True", ConditionCommand{Test::Equal, "t", "True", false, true},
     "condition-ifif|t|True|False|True"},
    {"condition-ifif|t|1|False|True", ConditionCommand{Test::Equal, "t", "1", false, true}},
    {"condition-ifif|t|1|True|x", ConditionCommand{Test::Equal, "t", "1", true, false},
     "condition-ifif|t|1|True|"},
    // programs
    {"execute-program|/bin/app|-v x|/tmp",
     ProgramCommand{Program::Program, "/bin/app", "-v x", "/tmp"}},
    {"execute-program|/bin/app", ProgramCommand{Program::Program, "/bin/app", "", ""},
     "execute-program|/bin/app||"},
    {"execute-programs|a", ProgramCommand{Program::Program, "a", "", ""}, "execute-program|a||"},
    {"execute-command|xdg-open", ProgramCommand{Program::Command, "xdg-open", "", ""}},
    {"execute-command|a|b", ProgramCommand{Program::Command, "a", "", ""}, "execute-command|a"},
    // windows
    {"current-window|minimize", WindowCommand{Window::Minimize}},
    {"current-window|maximize", WindowCommand{Window::Maximize}},
    {"current-window|close", WindowCommand{Window::Close}},
    {"current-window|Minimize", WindowCommand{Window::Other}, "current-window"},
    {"current-window", WindowCommand{Window::Other}},
    // volume
    {"volume|mute|Master|PCM", VolumeCommand{Volume::Mute, "Master", "PCM", std::nullopt}},
    {"volume|mute|Master|PCM|5", VolumeCommand{Volume::Mute, "Master", "PCM", std::nullopt},
     "volume|mute|Master|PCM"},
    {"volume|increase|Master|Line|2048", VolumeCommand{Volume::Increase, "Master", "Line", 2048}},
    {"volume|decrease|Master|Line|-3", VolumeCommand{Volume::Decrease, "Master", "Line", -3}},
    {"volume|set|Master|Master", VolumeCommand{Volume::Set, "Master", "Master", std::nullopt},
     "volume|set|Master|Master|"},
    {"volume|set|M|L|loud", VolumeCommand{Volume::Set, "M", "L", std::nullopt}, "volume|set|M|L|"},
    {"volume|louder|Master|Master|1", VolumeCommand{}, "volume"},
    // mouse: the whole text, whatever follows the keyword
    {"mouse|wheelup", MouseCommand{"mouse|wheelup"}},
    {"mouse|wheelup|extra", MouseCommand{"mouse|wheelup|extra"}},
    {"mousex", MouseCommand{"mousex"}},
    // keyboard: only exactly "True" is on
    {"keyboard|event|65|True|False|False|False|0",
     KeyboardCommand{true, 65, true, false, false, false, 0}},
    {"keyboard|event|18|False|True|True|True|2",
     KeyboardCommand{true, 18, false, true, true, true, 2}},
    {"keyboard|event|264|true|TRUE|False|x|1",
     KeyboardCommand{true, 264, false, false, false, false, 1},
     "keyboard|event|264|False|False|False|False|1"},
    {"keyboard|event|A", KeyboardCommand{true, 0, false, false, false, false, 0},
     "keyboard|event|0|False|False|False|False|0"},
    {"keyboard|press|65", KeyboardCommand{}, "keyboard"},
    // object
    {"object|send-to-focused|769", ObjectCommand{true, 769}},
    {"object|send-to-focused|copy", ObjectCommand{true, 0}, "object|send-to-focused|0"},
    {"object|send|769", ObjectCommand{}, "object"},
    // profile
    {"profile|change|Remote|Films", ProfileCommand{true, "Remote", "Films"}},
    {"profile|change|Remote", ProfileCommand{true, "Remote", ""}, "profile|change|Remote|"},
    {"profile|switch|Remote|Films", ProfileCommand{}, "profile"},
    // plug-in: everything after the file name, empty fields included
    {"plugin|x.so|a||b", PluginCommand{"x.so", "a||b"}},
    {"plugin|x.so|a|", PluginCommand{"x.so", "a|"}},
    {"plugin|x.so|", PluginCommand{"x.so", ""}},
    {"plugin|x.so", PluginCommand{"x.so", ""}, "plugin|x.so|"},
    {"plugin", PluginCommand{"", ""}, "plugin||"},
    // no family
    {"", UnknownCommand{}},
    {"no-such-family|x", UnknownCommand{}, ""},
    {"Variable-set|a|b", UnknownCommand{}, ""},
    {"|variable-set|a|b", UnknownCommand{}, ""},
};

TEST(CommandTest, ParsesEveryFamilyAndFormatsItBack) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const Command parsed = ParseCommand(c.text);
        EXPECT_EQ(parsed, c.parsed);
        const std::string formatted = FormatCommand(parsed);
        EXPECT_EQ(formatted, c.formatted != nullptr ? c.formatted : c.text);
        EXPECT_EQ(ParseCommand(formatted), parsed) << "formatted: " << formatted;
    }
}

TEST(SharedCommandTest, KeepsTheTextAndReadsItOnce) {
    const SharedCommand original = "variable-setting|a|b|c";
    EXPECT_EQ(original, "variable-setting|a|b|c");
    EXPECT_EQ(original.Parsed(), Command(VariableCommand{Variable::Set, "a", "b", {}}));
    const SharedCommand copy = original;
    EXPECT_TRUE(copy.SharesWith(original));
    EXPECT_EQ(&copy.Parsed(), &original.Parsed()) << "a copy runs the same typed command";

    const SharedCommand empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.Parsed(), Command(UnknownCommand{}));
    EXPECT_EQ(SharedCommand(""), empty);
}

TEST(SharedCommandTest, CopiesMayBeMadeOnSeveralThreadsAtOnce) {
    const SharedCommand command = "keyboard|event|65|True|False|False|False|0";
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&command] {
            for (int i = 0; i < 1000; ++i) {
                const std::vector<SharedCommand> copies(4, command);
                ASSERT_EQ(std::get<KeyboardCommand>(copies.back().Parsed()).keyCode, 65);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace
}  // namespace corvane

// Every option of every page of the action editor, built through its controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/action_editor_harness.h"

namespace corvane {
namespace {

using testing::Editor;
using testing::EditorServices;

struct BuildCase {
    std::string name;
    std::function<void(Editor&)> steps;
    std::string description;  // shown in the description box
    bool valid;
    TCVAction action;  // the dialog action afterwards
};

BuildCase Built(std::string name, std::function<void(Editor&)> steps, std::string description,
                std::string command, std::uint8_t kind, std::string image, bool valid = true) {
    return {std::move(name), std::move(steps), description, valid,
            TCVAction{kind, description, std::move(command), 0, std::move(image)}};
}

// What opening a new action builds: an empty test on the Conditions page.
TCVAction OpeningBuild(std::string image) {
    return {kConditionKind, "if '' equals ''", "condition-ifif|||False", 0, std::move(image)};
}

std::vector<BuildCase> BuildCases() {
    std::vector<BuildCase> cases{
        // Conditions.
        Built(
            "test equal",
            [](Editor& e) {
                e.Type("leConditionVarName", "mode");
                e.Type("leConditionVarValue", "tv");
            },
            "if 'mode' equals 'tv'", "condition-ifif|mode|tv|False", kConditionKind,
            "1616condition.bmp"),
        Built(
            "test equal with else",
            [](Editor& e) {
                e.Type("leConditionVarName", "mode");
                e.Type("leConditionVarValue", "tv");
                e.Click("cbConditionIncludeElse");
            },
            "else if 'mode' equals 'tv'", "condition-ifif|mode|tv|True", kConditionKind,
            "1616condition.bmp"),
        Built(
            "test different",
            [](Editor& e) {
                e.Type("leConditionVarName", "!focused_process!");
                e.Type("leConditionVarValue", "vlc");
                e.Pick("cbConditionTestEqualsOrNot", 1);
            },
            "if '!focused_process!' does not equal 'vlc'",
            "condition-ifnot|!focused_process!|vlc|False", kConditionKind, "1616condition.bmp"),
        Built(
            "test different with else",
            [](Editor& e) {
                e.Pick("cbConditionTestEqualsOrNot", 1);
                e.Click("cbConditionIncludeElse");
                e.Type("leConditionVarName", "a");
                e.Type("leConditionVarValue", "b");
            },
            "else if 'a' does not equal 'b'", "condition-ifnot|a|b|True", kConditionKind,
            "1616condition.bmp"),
        Built(
            "test without a value", [](Editor& e) { e.Type("leConditionVarName", "mode"); },
            "if 'mode' equals ''", "condition-ifif|mode||False", kConditionKind,
            "1616condition.bmp", false),
        Built(
            "test of true for true with else is the plain else",
            [](Editor& e) {
                e.Type("leConditionVarName", "true");
                e.Type("leConditionVarValue", "true");
                e.Click("cbConditionIncludeElse");
            },
            "else if 'true' equals 'true'", "condition-ifif|true|true|True", kConditionKind,
            "1616condition.bmp"),
        Built(
            "simple else", [](Editor& e) { e.Click("rbConditionSimpleElse"); }, "Else",
            "condition-ifif|true|true|True", kConditionKind, "1616condition.bmp"),

        // Variables.
        Built(
            "set",
            [](Editor& e) {
                e.ChooseNode("Variables");
                e.Type("leVariableSetName", "x");
                e.Type("leVariableSetValue", "1");
            },
            "Set variable 'x' to value '1'", "variable-set|x|1", kActionKind, "1616variables.bmp"),
        Built(
            "set without a value",
            [](Editor& e) {
                e.ChooseNode("Variables");
                e.Type("leVariableSetName", "x");
            },
            "Set variable 'x' to value ''", "variable-set|x|", kActionKind, "1616variables.bmp",
            false),
        Built(
            "destroy",
            [](Editor& e) {
                e.ChooseNode("Variables");
                e.Click("rbVariableDestroy");
                e.Type("leVariableDestroyName", "x");
            },
            "Destroy variable 'x'", "variable-destroy|x", kActionKind, "1616variables.bmp"),
        Built(
            "destroy without a name",
            [](Editor& e) {
                e.ChooseNode("Variables");
                e.Click("rbVariableDestroy");
            },
            "Destroy variable ''", "variable-destroy|", kActionKind, "1616variables.bmp", false),
        Built(
            "increment by minus five",
            [](Editor& e) {
                e.ChooseNode("Variables");
                e.Click("rbVariableIncrement");
                e.Type("leVariableIncrementName", "count");
                e.Spin("seVariableIncrementValue", -5);
            },
            "Add '-5' to variable 'count'", "variable-increment|count|-5", kActionKind,
            "1616variables.bmp"),
        Built(
            "increment without a name",
            [](Editor& e) {
                e.ChooseNode("Variables");
                e.Click("rbVariableIncrement");
            },
            "Add '1' to variable ''", "variable-increment||1", kActionKind, "1616variables.bmp",
            false),

        // Volume.
        Built(
            "toggle mute", [](Editor& e) { e.ChooseNode("Volume"); },
            "Mute/Unmute Volume Master/Master", "volume|mute|Master|Master", kActionKind,
            "1616sound.bmp"),
        Built(
            "increase",
            [](Editor& e) {
                e.ChooseNode("Volume");
                e.Click("rbVolumeIncrease");
            },
            "Increase Volume \"Master/Master\" by 2048", "volume|increase|Master|Master|2048",
            kActionKind, "1616sound.bmp"),
        Built(
            "decrease a source line",
            [](Editor& e) {
                e.ChooseNode("Volume");
                e.Pick("cbVolumeLineList", 1);
                e.Click("rbVolumeDecrease");
                e.Slide("tbVolumeHowMuch", 4096);
            },
            "Decrease Volume \"Master/PCM\" by 4096", "volume|decrease|Master|PCM|4096",
            kActionKind, "1616sound.bmp"),
        Built(
            "set a line of the second destination",
            [](Editor& e) {
                e.ChooseNode("Volume");
                e.Pick("cbVolumeDeviceList", 1);
                e.Pick("cbVolumeLineList", 1);
                e.Click("rbVolumeSet");
                e.Slide("tbVolumeHowMuch", 30000);
            },
            "Set Volume \"Capture/Mic\" to value 30000", "volume|set|Capture|Mic|30000",
            kActionKind, "1616sound.bmp"),

        // Keyboard.
        Built(
            "alt key pressed with ctrl",
            [](Editor& e) {
                e.ChooseNode("Keyboard");
                e.Pick("cbKeyboardKeys", 99);
                e.Click("cbKeyboardModifierCtrl");
                e.ClickItem("rgKeyboardActionChoice", 1);
            },
            "Keyboard event - Alt Key", "keyboard|event|18|True|False|False|False|1", kActionKind,
            "1616keyboard.bmp"),
        Built(
            "letter released with alt, shift and win",
            [](Editor& e) {
                e.ChooseNode("Keyboard");
                e.Pick("cbKeyboardKeys", 29);
                e.Click("cbKeyboardModifierAlt");
                e.Click("cbKeyboardModifierShift");
                e.Click("cbKeyboardModifierWin");
                e.ClickItem("rgKeyboardActionChoice", 2);
            },
            "Keyboard event - A key [VK_A]", "keyboard|event|65|False|True|True|True|2",
            kActionKind, "1616keyboard.bmp"),
        Built(
            "F24 pressed and released",
            [](Editor& e) {
                e.ChooseNode("Keyboard");
                e.Pick("cbKeyboardKeys", 97);
            },
            "Keyboard event - F24 key [VK_F24]", "keyboard|event|135|False|False|False|False|0",
            kActionKind, "1616keyboard.bmp"),
        {"no key chosen: only the icon changes", [](Editor& e) { e.ChooseNode("Keyboard"); }, "",
         false, OpeningBuild("1616keyboard.bmp")},

        // Execute.
        Built(
            "program alone",
            [](Editor& e) {
                e.ChooseNode("Execute");
                e.Type("leExecuteExternalProgram", "/usr/bin/xterm");
            },
            "Execute \"/usr/bin/xterm\" with no parameters in the current folder",
            "execute-program|/usr/bin/xterm||", kActionKind, "1616run.bmp"),
        Built(
            "program with parameters in a folder",
            [](Editor& e) {
                e.ChooseNode("Execute");
                e.Type("leExecuteExternalProgram", "vlc");
                e.Type("leExecuteExternalProgramParameters", "--fullscreen");
                e.Type("leExecuteExternalProgramDirectory", "/tmp");
            },
            "Execute \"vlc\" with parameter \"--fullscreen\" in folder \"/tmp\"",
            "execute-program|vlc|--fullscreen|/tmp", kActionKind, "1616run.bmp"),
        Built(
            "no program", [](Editor& e) { e.ChooseNode("Execute"); },
            "Execute \"\" with no parameters in the current folder", "execute-program|||",
            kActionKind, "1616run.bmp", false),
        Built(
            "command",
            [](Editor& e) {
                e.ChooseNode("Execute");
                e.Click("rbExecuteCommand");
                e.Type("leExecuteCommandCommand", "https://example.org");
            },
            "Execute \"https://example.org\"", "execute-command|https://example.org", kActionKind,
            "1616run.bmp"),

        // Window.
        Built(
            "minimize", [](Editor& e) { e.ChooseNode("Window"); }, "Minimize Current Window",
            "current-window|minimize", kActionKind, "1616window.bmp"),
        Built(
            "maximize",
            [](Editor& e) {
                e.ChooseNode("Window");
                e.Click("rbCurrentWindowMaximize");
            },
            "Maximize Current Window", "current-window|maximize", kActionKind, "1616window.bmp"),
        Built(
            "close",
            [](Editor& e) {
                e.ChooseNode("Window");
                e.Click("rbCurrentWindowClose");
            },
            "Close Current Window", "current-window|close", kActionKind, "1616window.bmp"),

        // Profiles.
        Built(
            "picked profile, made in the window and not yet saved",
            [](Editor& e) {
                e.ChooseNode("Profiles");
                e.Pick("cbProfileChangeDevice", 0);
                e.Pick("cbProfileChoice", 2);
            },
            "Activate profile \"Not yet saved\" of device \"Remote\"",
            "profile|change|Remote|Not yet saved", kActionKind, "1616profiles.bmp"),
        Built(
            "typed names of no device",
            [](Editor& e) {
                e.ChooseNode("Profiles");
                e.Type("cbProfileChangeDevice", "Lamp");
                e.Type("cbProfileChoice", "Evening");
            },
            "Activate profile \"Evening\" of device \"Lamp\"", "profile|change|Lamp|Evening",
            kActionKind, "1616profiles.bmp"),
        Built(
            "no profile", [](Editor& e) { e.ChooseNode("Profiles"); },
            "Activate profile \"\" of device \"\"", "profile|change||", kActionKind,
            "1616profiles.bmp", false),

        // Plugins: nothing of the action is touched.
        {"plugins page", [](Editor& e) { e.ChooseNode("Plugins"); }, "", false,
         OpeningBuild("1616condition.bmp")},
    };

    const char* const mouseItems[] = {
        "Left click down",   "Left click up",   "Right click down", "Right click up",
        "Middle click down", "Middle click up", "Wheel up",         "Wheel down",
        "XButton 1 down",    "XButton 1 up",    "XButton 2 down",   "XButton 2 up",
    };
    const char* const mouseCommands[] = {
        "mouse|leftclickdown", "mouse|leftclickup",     "mouse|rightclickdown",
        "mouse|rightclickup",  "mouse|middleclickdown", "mouse|middleclickup",
        "mouse|wheelup",       "mouse|wheeldown",       "mouse|xbutton1down",
        "mouse|xbutton1up",    "mouse|xbutton2down",    "mouse|xbutton2up",
    };
    for (int item = 0; item < 12; ++item) {
        cases.push_back(Built(
            std::string("mouse ") + mouseItems[item],
            [item](Editor& e) {
                e.ChooseNode("Mouse");
                e.ClickItem("rgMouse", item);
            },
            std::string("Mouse - ") + mouseItems[item], mouseCommands[item], kActionKind,
            "1616mouse.bmp"));
    }
    return cases;
}

TEST(ActionEditorBuild, EveryOptionOfEveryPage) {
    for (const BuildCase& test : BuildCases()) {
        SCOPED_TRACE(test.name);
        EditorServices services;
        Editor editor(services.Services());
        editor.Show();
        test.steps(editor);

        EXPECT_EQ(editor.Description().toStdString(), test.description);
        EXPECT_EQ(editor.OkEnabled(), test.valid);
        EXPECT_EQ(editor.Enabled("leActionDescr"), test.valid);
        EXPECT_EQ(editor.Action(), test.action);
    }
}

}  // namespace
}  // namespace corvane

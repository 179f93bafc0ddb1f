// Reading commands back into the action editor's controls, and Modify without edits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "ui/action_editor/factory.h"
#include "ui/action_editor_harness.h"

namespace corvane {
namespace {

using testing::Editor;
using testing::EditorServices;

bool Checked(const Editor& e, const QString& name) {
    return e.Find<QAbstractButton>(name).isChecked();
}
int Index(const Editor& e, const QString& list) {
    return e.Find<QComboBox>(list).currentIndex();
}
int ItemIndex(const Editor& e, const QString& group) {
    return e.Find<RadioGroup>(group).ItemIndex();
}
int Position(const Editor& e) {
    return e.Find<QSlider>("tbVolumeHowMuch").value();
}
QString ComboText(const Editor& e, const QString& box) {
    return e.Find<QComboBox>(box).currentText();
}

struct ReadCase {
    std::string command;
    QString page;
    std::function<void(const Editor&)> check;
};

// One command of every family, read back and then rebuilt from the controls.
std::vector<ReadCase> RoundTrips() {
    return {
        {"variable-set|x|1", "TSVariables",
         [](const Editor& e) {
             EXPECT_TRUE(Checked(e, "rbVariableSetValue"));
             EXPECT_EQ(e.Text("leVariableSetName"), "x");
             EXPECT_EQ(e.Text("leVariableSetValue"), "1");
         }},
        {"variable-destroy|x", "TSVariables",
         [](const Editor& e) {
             EXPECT_TRUE(Checked(e, "rbVariableDestroy"));
             EXPECT_EQ(e.Text("leVariableDestroyName"), "x");
             EXPECT_FALSE(e.Enabled("leVariableSetName"));
         }},
        {"variable-increment|count|-5", "TSVariables",
         [](const Editor& e) {
             EXPECT_TRUE(Checked(e, "rbVariableIncrement"));
             EXPECT_EQ(e.Text("leVariableIncrementName"), "count");
             EXPECT_EQ(e.Find<QSpinBox>("seVariableIncrementValue").value(), -5);
         }},
        {"condition-ifif|mode|tv|True", "TSConditions",
         [](const Editor& e) {
             EXPECT_TRUE(Checked(e, "rbConditionCheckValue"));
             EXPECT_EQ(e.Text("leConditionVarName"), "mode");
             EXPECT_EQ(e.Text("leConditionVarValue"), "tv");
             EXPECT_TRUE(Checked(e, "cbConditionIncludeElse"));
             EXPECT_EQ(Index(e, "cbConditionTestEqualsOrNot"), 0);
         }},
        {"condition-ifnot|mode|tv|False", "TSConditions",
         [](const Editor& e) {
             EXPECT_FALSE(Checked(e, "cbConditionIncludeElse"));
             EXPECT_EQ(Index(e, "cbConditionTestEqualsOrNot"), 1);
         }},
        {"condition-ifif|true|true|True", "TSConditions",
         [](const Editor& e) {
             EXPECT_TRUE(Checked(e, "rbConditionSimpleElse"));
             EXPECT_EQ(e.Text("leConditionVarName"), "");
         }},
        {"execute-program|vlc|--fullscreen|/tmp", "TSExecute",
         [](const Editor& e) {
             EXPECT_TRUE(Checked(e, "rbExecuteExternalProgram"));
             EXPECT_EQ(e.Text("leExecuteExternalProgram"), "vlc");
             EXPECT_EQ(e.Text("leExecuteExternalProgramParameters"), "--fullscreen");
             EXPECT_EQ(e.Text("leExecuteExternalProgramDirectory"), "/tmp");
         }},
        {"execute-command|https://example.org", "TSExecute",
         [](const Editor& e) {
             EXPECT_TRUE(Checked(e, "rbExecuteCommand"));
             EXPECT_EQ(e.Text("leExecuteCommandCommand"), "https://example.org");
         }},
        {"current-window|maximize", "TSWindow",
         [](const Editor& e) { EXPECT_TRUE(Checked(e, "rbCurrentWindowMaximize")); }},
        {"current-window|close", "TSWindow",
         [](const Editor& e) { EXPECT_TRUE(Checked(e, "rbCurrentWindowClose")); }},
        {"volume|mute|Capture|Mic", "TSVolume",
         [](const Editor& e) {
             EXPECT_TRUE(Checked(e, "rbVolumeMute"));
             EXPECT_EQ(Index(e, "cbVolumeDeviceList"), 1);
             EXPECT_EQ(e.Find<QComboBox>("cbVolumeLineList").count(), 2);
             EXPECT_EQ(Index(e, "cbVolumeLineList"), 1);
         }},
        {"volume|increase|Master|Line In|4096", "TSVolume",
         [](const Editor& e) {
             EXPECT_TRUE(Checked(e, "rbVolumeIncrease"));
             EXPECT_EQ(Index(e, "cbVolumeLineList"), 2);
             EXPECT_EQ(Position(e), 4096);
         }},
        {"volume|decrease|Master|Master|1024", "TSVolume",
         [](const Editor& e) { EXPECT_TRUE(Checked(e, "rbVolumeDecrease")); }},
        {"volume|set|Master|PCM|30000", "TSVolume",
         [](const Editor& e) {
             EXPECT_TRUE(Checked(e, "rbVolumeSet"));
             EXPECT_EQ(Position(e), 30000);
         }},
        {"keyboard|event|18|True|False|True|False|2", "TSKeyboard",
         [](const Editor& e) {
             EXPECT_EQ(Index(e, "cbKeyboardKeys"), 99);
             EXPECT_TRUE(Checked(e, "cbKeyboardModifierCtrl"));
             EXPECT_FALSE(Checked(e, "cbKeyboardModifierAlt"));
             EXPECT_TRUE(Checked(e, "cbKeyboardModifierShift"));
             EXPECT_FALSE(Checked(e, "cbKeyboardModifierWin"));
             EXPECT_EQ(ItemIndex(e, "rgKeyboardActionChoice"), 2);
         }},
        {"mouse|wheeldown", "TSMouse",
         [](const Editor& e) { EXPECT_EQ(ItemIndex(e, "rgMouse"), 7); }},
        {"profile|change|Remote|Films", "TSProfiles",
         [](const Editor& e) {
             EXPECT_EQ(ComboText(e, "cbProfileChangeDevice"), "Remote");
             EXPECT_EQ(ComboText(e, "cbProfileChoice"), "Films");
             EXPECT_EQ(e.Find<QComboBox>("cbProfileChoice").count(), 3);
         }},
        {"plugin|alpha.so|volume up|x", "TSPlugins", [](const Editor&) {}},
    };
}

TEST(ActionEditorRead, EveryFamilyShowsItsPageAndRebuildsTheSameCommand) {
    for (const ReadCase& test : RoundTrips()) {
        SCOPED_TRACE(test.command);
        EditorServices services;
        const TCVAction original{kActionKind, "caption", test.command, 2, "icon.bmp"};
        Editor editor(services.Services(), original);
        EXPECT_EQ(editor.ActivePage(), test.page);
        test.check(editor);

        editor.Show();
        EXPECT_EQ(editor.Action(), original) << "showing builds nothing";
        EXPECT_EQ(editor.Description(), "");
        EXPECT_TRUE(editor.OkEnabled());

        editor.Dialog().BuildAction();
        EXPECT_EQ(editor.Action().Command, test.command);
        EXPECT_EQ(editor.Action().Indentation, 2);
    }
}

// Fields that do not fit their controls, and commands the editor cannot show.
TEST(ActionEditorRead, FieldsThatDoNotFitLeaveTheirControlsAsTheyWere) {
    const std::vector<ReadCase> cases{
        {"volume|increase|Master|Master|500", "TSVolume",
         [](const Editor& e) { EXPECT_EQ(Position(e), 1024) << "kept within the scale"; }},
        {"volume|increase|Master|Gone|loud", "TSVolume",
         [](const Editor& e) {
             EXPECT_EQ(Index(e, "cbVolumeLineList"), 0);
             EXPECT_EQ(Position(e), 2048);
         }},
        {"volume|mute|Gone|PCM", "TSVolume",
         [](const Editor& e) {
             EXPECT_EQ(Index(e, "cbVolumeDeviceList"), -1);
             EXPECT_EQ(e.Find<QComboBox>("cbVolumeLineList").itemText(1), "PCM");
         }},
        {"volume|louder|Master", "TSVolume",
         [](const Editor& e) {
             EXPECT_TRUE(Checked(e, "rbVolumeMute"));
             EXPECT_EQ(Index(e, "cbVolumeDeviceList"), 0);
         }},
        {"variable-increment|count|many", "TSVariables",
         [](const Editor& e) {
             EXPECT_EQ(e.Find<QSpinBox>("seVariableIncrementValue").value(), 1);
         }},
        {"variable-setting|a|b", "TSVariables",
         [](const Editor& e) { EXPECT_EQ(e.Text("leVariableSetName"), "a"); }},
        {"keyboard|event|264", "TSKeyboard",
         [](const Editor& e) {
             EXPECT_EQ(Index(e, "cbKeyboardKeys"), 0) << "the low 8 bits: backspace";
             EXPECT_EQ(ItemIndex(e, "rgKeyboardActionChoice"), 0);
         }},
        {"keyboard|event|7|true|x|True|False|9", "TSKeyboard",
         [](const Editor& e) {
             EXPECT_EQ(Index(e, "cbKeyboardKeys"), -1);
             EXPECT_FALSE(Checked(e, "cbKeyboardModifierCtrl"));
             EXPECT_TRUE(Checked(e, "cbKeyboardModifierShift"));
             EXPECT_EQ(ItemIndex(e, "rgKeyboardActionChoice"), 0);
         }},
        {"keyboard|press|65", "TSKeyboard",
         [](const Editor& e) { EXPECT_EQ(Index(e, "cbKeyboardKeys"), -1); }},
        {"mouse|wheelup|x", "TSMouse",
         [](const Editor& e) { EXPECT_EQ(ItemIndex(e, "rgMouse"), 0); }},
        {"current-window|hide", "TSWindow",
         [](const Editor& e) { EXPECT_TRUE(Checked(e, "rbCurrentWindowMinimize")); }},
        {"profile|switch|Remote|Films", "TSProfiles",
         [](const Editor& e) { EXPECT_EQ(ComboText(e, "cbProfileChangeDevice"), ""); }},
        {"profile|change|Lamp|Evening", "TSProfiles",
         [](const Editor& e) {
             EXPECT_EQ(ComboText(e, "cbProfileChangeDevice"), "Lamp");
             EXPECT_EQ(ComboText(e, "cbProfileChoice"), "Evening");
             EXPECT_EQ(e.Find<QComboBox>("cbProfileChoice").count(), 0);
         }},
    };
    for (const ReadCase& test : cases) {
        SCOPED_TRACE(test.command);
        EditorServices services;
        Editor editor(services.Services(), TCVAction{kActionKind, "", test.command, 0, ""});
        EXPECT_EQ(editor.ActivePage(), test.page);
        test.check(editor);
    }
}

TEST(ActionEditorRead, ACommandOfNoPageOpensLikeANewAction) {
    EditorServices services;
    Editor editor(services.Services(),
                  TCVAction{kActionKind, "Copy", "object|send-to-focused|769", 0, ""});
    EXPECT_EQ(editor.Find<QTreeWidget>("tvNavigationTreeView").currentItem(), nullptr);
    editor.Show();
    EXPECT_EQ(editor.ActivePage(), "TSConditions");
    EXPECT_EQ(editor.Action().Command, "condition-ifif|||False");
    EXPECT_FALSE(editor.OkEnabled());
}

// Runs the editor's Edit with a hand on its buttons once the dialog is up.
bool EditAndPress(ActionEditor& editor, TCVAction& action, bool modify, const QString& button) {
    QTimer::singleShot(0, [button] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QAbstractButton*>(button)->click();
    });
    return editor.Edit(action, modify);
}

TEST(ActionEditorModify, OkWithoutEditsReturnsTheActionExactlyAsItCame) {
    const std::vector<TCVAction> actions{
        {kActionKind, "Louder", "volume|increase|Master|Gone|500", 4, "custom.bmp"},
        {kConditionKind, "my test", "condition-ifif|a|b|True|more", 2, "x.bmp"},
        {9, "inert", "mouse|wheelup|extra", 1, ""},
        {kActionKind, "k", "keyboard|event|7|True|True|True|True|9", 0, "k.bmp"},
        {kActionKind, "p", "plugin|gone.so|abc", 3, "p.bmp"},
        {kActionKind, "to a device no more", "profile|change|Gone|Gone", 0, ""},
        {kActionKind, "Set", "variable-set|x|1", 255, ""},
    };
    for (const TCVAction& original : actions) {
        SCOPED_TRACE(original.Command);
        EditorServices services;
        const std::unique_ptr<ActionEditor> editor = MakeActionEditor(services.Services(), nullptr);
        TCVAction action = original;
        EXPECT_TRUE(EditAndPress(*editor, action, true, "bOK"));
        EXPECT_EQ(action, original);

        EXPECT_FALSE(EditAndPress(*editor, action, true, "bCancel"));
        EXPECT_EQ(action, original);
    }
}

TEST(ActionEditorModify, OkAfterAnEditReturnsTheBuiltActionWithItsIndentation) {
    EditorServices services;
    const std::unique_ptr<ActionEditor> editor = MakeActionEditor(services.Services(), nullptr);
    TCVAction action{kActionKind, "Set", "variable-set|x|1", 3, "old.bmp"};
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* value = dialog->findChild<QLineEdit*>("leVariableSetValue");
        value->setText("2");
        dialog->findChild<QAbstractButton*>("bOK")->click();
    });
    EXPECT_TRUE(editor->Edit(action, true));
    EXPECT_EQ(action, (TCVAction{kActionKind, "Set variable 'x' to value '2'", "variable-set|x|2",
                                 3, "1616variables.bmp"}));
}

}  // namespace
}  // namespace corvane

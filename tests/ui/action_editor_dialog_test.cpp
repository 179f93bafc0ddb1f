// The action editor dialog: its form, navigation, enabling rules, lists and plug-ins.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QRadioButton>
#include <QToolTip>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/action_editor/action_build.h"
#include "ui/action_editor_harness.h"
#include "ui/widgets/separator_guard.h"

namespace corvane {
namespace {

using testing::Editor;
using testing::EditorServices;

std::vector<QString> Column(const QTreeWidget& list, int column) {
    std::vector<QString> texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        texts.push_back(list.topLevelItem(row)->text(column));
    }
    return texts;
}

TEST(ActionEditorForm, NodesPagesAndTitles) {
    EditorServices services;
    Editor editor(services.Services());
    EXPECT_EQ(editor.Dialog().windowTitle(), "Add an action");
    EXPECT_EQ(editor.Dialog().size(), QSize(597, 407));

    // Tree order, depth first, with the image index that names each node's page.
    auto& tree = editor.Find<QTreeWidget>("tvNavigationTreeView");
    std::vector<std::pair<QString, int>> nodes;
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
        nodes.emplace_back((*it)->text(0), (*it)->data(0, Qt::UserRole).toInt());
        EXPECT_FALSE((*it)->icon(0).isNull()) << (*it)->text(0).toStdString();
    }
    const std::vector<std::pair<QString, int>> expected{
        {"Conditions", 0}, {"Variables", 1}, {"Profiles", 10}, {"Actions", 8}, {"Volume", 2},
        {"Keyboard", 3},   {"Mouse", 9},     {"Execute", 4},   {"Window", 5},  {"Plugins", 11},
    };
    EXPECT_EQ(nodes, expected);
    EXPECT_EQ(editor.Node("Volume")->parent(), editor.Node("Actions"));
    EXPECT_TRUE(editor.Node("Actions")->isExpanded());

    const auto& pages = editor.Find<QStackedWidget>("pcMainPageControl");
    std::vector<QString> pageNames;
    for (int index = 0; index < pages.count(); ++index) {
        pageNames.push_back(pages.widget(index)->objectName());
    }
    EXPECT_EQ(pageNames, (std::vector<QString>{"TSConditions", "TSVariables", "TSVolume",
                                               "TSKeyboard", "TSExecute", "TSWindow", "TSMouse",
                                               "TSProfiles", "TSPlugins"}));

    editor.Show();
    const std::vector<std::tuple<QString, QString, QString>> choices{
        {"Variables", "TSVariables", " Variables"},
        {"Profiles", "TSProfiles", " "},
        {"Actions", "TSProfiles", " "},  // a group node changes nothing
        {"Volume", "TSVolume", " Volume"},
        {"Keyboard", "TSKeyboard", " Keyboard"},
        {"Mouse", "TSMouse", " Mouse"},
        {"Execute", "TSExecute", " Execute an external program or command"},
        {"Window", "TSWindow", " Window Management"},
        {"Plugins", "TSPlugins", " Actions from plugins"},
        {"Conditions", "TSConditions", " Conditions"},
    };
    for (const auto& [node, page, title] : choices) {
        editor.ChooseNode(node);
        EXPECT_EQ(editor.ActivePage(), page) << node.toStdString();
        EXPECT_EQ(editor.Find<QLabel>("lTitle").text(), title) << node.toStdString();
    }
}

TEST(ActionEditorForm, CaptionsItemsAndInitialStates) {
    EditorServices services;
    Editor editor(services.Services());
    const std::vector<std::pair<QString, QString>> captions{
        {"rbConditionCheckValue", "Test for Variable value"},
        {"leConditionVarNameLabel", "Variable"},
        {"leConditionVarValueLabel", "Value"},
        {"cbConditionIncludeElse", "Include 'else'"},
        {"lConditionSpecialVariables", "Special Variables (double click to copy)"},
        {"rbConditionSimpleElse", "Simple Else"},
        {"rbVariableSetValue", "Set the value of a variable"},
        {"leVariableSetNameLabel", "Variable Name"},
        {"leVariableSetValueLabel", "Variable Value"},
        {"rbVariableDestroy", "Destroy a variable"},
        {"rbVariableIncrement", "Increment a variable"},
        {"lVariableIncrementValueLabel", "Increment Value"},
        {"lVariableIncrementComment", "Use negative values to decrement"},
        {"lVolumeMixerDevice", "Mixer device :"},
        {"lVolumeMixerLine", "Mixer line :"},
        {"rbVolumeMute", "Toggle mute"},
        {"lVolumeHowMuch", "How Much"},
        {"lVolumeMathOperation", "+/-"},
        {"lKeyboardKey", "Key :"},
        {"lKeyboardModifiers", "Modifiers :"},
        {"cbKeyboardModifierWin", "Win"},
        {"rbExecuteExternalProgram", "Execute an external program"},
        {"leExecuteExternalProgramLabel", "Program:"},
        {"bExecuteProgramBrowse", "Browse..."},
        {"leExecuteExternalProgramDirectoryLabel", "Directory:"},
        {"leExecuteCommandCommandLabel", "Command:"},
        {"rbCurrentWindowClose", "Close Current Window"},
        {"rbChangeProfile", "Change Profile"},
        {"lProfileChangeDevice", "Device:"},
        {"lProfileChangeProfile", "Profile:"},
        {"bPluginGet", "Get the action from this plugin..."},
        {"bPluginAbout", "About this plugin..."},
        {"leActionDescrLabel", "Action Description:"},
        {"bOK", "Ok"},
        {"bCancel", "Cancel"},
    };
    for (const auto& [name, caption] : captions) {
        QWidget& widget = editor.Find(name);
        const QString text = qobject_cast<QLabel*>(&widget) != nullptr
                                 ? qobject_cast<QLabel*>(&widget)->text()
                                 : qobject_cast<QAbstractButton*>(&widget)->text();
        EXPECT_EQ(text, caption) << name.toStdString();
    }

    for (const char* chosen :
         {"rbConditionCheckValue", "rbVariableSetValue", "rbVolumeMute", "rbExecuteExternalProgram",
          "rbCurrentWindowMinimize", "rbChangeProfile"}) {
        EXPECT_TRUE(editor.Find<QRadioButton>(chosen).isChecked()) << chosen;
    }
    EXPECT_EQ(editor.Find<QComboBox>("cbConditionTestEqualsOrNot").currentText(), "is equal to");
    EXPECT_EQ(editor.Find<QComboBox>("cbConditionTestEqualsOrNot").itemText(1),
              "is different from");
    const auto& spin = editor.Find<QSpinBox>("seVariableIncrementValue");
    EXPECT_EQ(std::tuple(spin.minimum(), spin.maximum(), spin.value()),
              std::tuple(-99999999, 99999999, 1));
    const auto& slider = editor.Find<QSlider>("tbVolumeHowMuch");
    EXPECT_EQ(std::tuple(slider.minimum(), slider.maximum(), slider.tickInterval(),
                         slider.singleStep(), slider.pageStep(), slider.value()),
              std::tuple(1024, 8192, 1024, 1024, 5000, 2048));
    const auto& keys = editor.Find<QComboBox>("cbKeyboardKeys");
    EXPECT_EQ(keys.count(), 100);
    EXPECT_EQ(keys.currentIndex(), -1);
    EXPECT_EQ(keys.itemText(99), "Alt Key");
    const auto& choice = editor.Find<RadioGroup>("rgKeyboardActionChoice");
    EXPECT_EQ(choice.title(), "Action");
    EXPECT_EQ(choice.Item(2).text(), "UnPress");
    EXPECT_EQ(choice.ItemIndex(), 0);
    const auto& mouse = editor.Find<RadioGroup>("rgMouse");
    EXPECT_EQ(mouse.Count(), 12);
    EXPECT_EQ(mouse.Item(11).text(), "XButton 2 up");
    EXPECT_EQ(mouse.ItemIndex(), 0);
    EXPECT_TRUE(editor.Find<QComboBox>("cbProfileChangeDevice").isEditable());
    EXPECT_FALSE(editor.Find<QComboBox>("cbVolumeLineList").isEditable());
    EXPECT_TRUE(editor.Find<QLineEdit>("leActionDescr").isReadOnly());
    EXPECT_TRUE(editor.Find<QPushButton>("bOK").isDefault());

    const auto& plugins = editor.Find<QTreeWidget>("lvPluginListView");
    EXPECT_EQ(plugins.headerItem()->text(3), "FileName");
    EXPECT_EQ(plugins.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(editor.Find<QTreeWidget>("lvSpecialVariables").headerItem()->text(2), "Source");
}

// Every column but the last is as wide as its widest text; the last one takes the room
// the list has left as the dialog grows; each cell's tool tip holds its whole text.
TEST(ActionEditorForm, ReportListsFitTheirColumnsToTheirTexts) {
    EditorServices services;
    services.LoadAlpha();
    Editor editor(services.Services());
    editor.Show();
    const std::vector<std::pair<QString, QString>> lists = {
        {"Conditions", "lvSpecialVariables"},
        {"Plugins", "lvPluginListView"},
    };
    for (const auto& [node, name] : lists) {
        SCOPED_TRACE(name.toStdString());
        editor.ChooseNode(node);
        auto& list = editor.Find<QTreeWidget>(name);
        ASSERT_GT(list.topLevelItemCount(), 0);
        const int last = list.columnCount() - 1;
        for (const QSize size : {QSize(597, 407), QSize(1400, 700)}) {
            editor.Dialog().resize(size);
            QApplication::processEvents();
            for (int row = 0; row < list.topLevelItemCount(); ++row) {
                const QTreeWidgetItem& item = *list.topLevelItem(row);
                for (int column = 0; column <= last; ++column) {
                    EXPECT_EQ(item.toolTip(column), item.text(column));
                    if (column < last) {
                        EXPECT_GT(list.columnWidth(column),
                                  list.fontMetrics().horizontalAdvance(item.text(column)))
                            << item.text(column).toStdString();
                    }
                }
            }
        }
        // The last column reaches at least the right edge of the list.
        const QHeaderView& header = *list.header();
        EXPECT_GE(header.sectionViewportPosition(last) + header.sectionSize(last),
                  list.viewport()->width());
        for (int column = 0; column <= last; ++column) {
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << column;
        }
        editor.Dialog().resize(597, 407);
    }
}

// A description too long for its box shows its beginning, where it says what the action
// does.
TEST(ActionEditorForm, ALongDescriptionShowsItsBeginning) {
    EditorServices services;
    Editor editor(services.Services());
    editor.Show();
    editor.ChooseNode("Execute");
    auto& description = editor.Find<QLineEdit>("leActionDescr");
    for (const QString& program :
         {QString("/usr/local/lib/corvane/a/long/way/down/to/the/program/corvane"),
          QString("/opt/corvane")}) {
        editor.Type("leExecuteExternalProgram", program);
        ASSERT_TRUE(editor.Description().startsWith("Execute \"" + program + "\""));
        EXPECT_EQ(description.cursorPosition(), 0);
    }
}

// On the Variables and Execute pages every box starts at the same left edge, whichever
// option it belongs to.
TEST(ActionEditorForm, TheBoxesOfAPageShareOneLeftEdge) {
    EditorServices services;
    Editor editor(services.Services());
    editor.Show();
    const std::vector<std::pair<QString, std::vector<QString>>> pages = {
        {"Variables",
         {"leVariableSetName", "leVariableSetValue", "leVariableDestroyName",
          "leVariableIncrementName", "seVariableIncrementValue"}},
        {"Execute",
         {"leExecuteExternalProgram", "leExecuteExternalProgramParameters",
          "leExecuteExternalProgramDirectory", "leExecuteCommandCommand"}},
    };
    for (const auto& [node, boxes] : pages) {
        SCOPED_TRACE(node.toStdString());
        editor.ChooseNode(node);
        QApplication::processEvents();
        const auto left = [&](const QString& name) {
            return editor.Find(name).mapTo(&editor.Dialog(), QPoint(0, 0)).x();
        };
        for (const QString& box : boxes) {
            EXPECT_EQ(left(box), left(boxes.front())) << box.toStdString();
        }
    }
}

TEST(ActionEditorForm, ANewActionOpensOnTheConditionsPageWithOkDisabled) {
    EditorServices services;
    Editor editor(services.Services());
    EXPECT_FALSE(editor.Dialog().Shown());
    editor.Show();
    EXPECT_TRUE(editor.Dialog().Shown());
    EXPECT_EQ(editor.ActivePage(), "TSConditions");
    EXPECT_EQ(editor.Find<QLabel>("lTitle").text(), " Conditions");
    EXPECT_EQ(editor.Text("leConditionVarName"), "");
    EXPECT_FALSE(editor.OkEnabled());
    EXPECT_EQ(editor.Node("Conditions"),
              editor.Find<QTreeWidget>("tvNavigationTreeView").currentItem());
}

TEST(ActionEditorForm, TheLayoutHoldsAtItsSizeAndWithABiggerFont) {
    EditorServices services;
    Editor editor(services.Services());
    editor.Show();
    const QSize needed = editor.Dialog().minimumSizeHint();
    EXPECT_LE(needed.width(), 597);
    EXPECT_LE(needed.height(), 407);

    QFont bigger = editor.Dialog().font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.6);
    editor.Dialog().setFont(bigger);
    QApplication::processEvents();
    const QSize grown = editor.Dialog().minimumSizeHint();
    EXPECT_GT(grown.height(), needed.height());
    EXPECT_GE(editor.Dialog().height(), grown.height());
    EXPECT_GE(editor.Dialog().width(), grown.width());
}

// Which controls each option enables.
TEST(ActionEditorForm, EnablingFollowsTheChosenOption) {
    struct Rule {
        QString option;
        std::vector<QString> enabled;
        std::vector<QString> disabled;
    };
    const std::vector<QString> set{"leVariableSetName", "leVariableSetValue",
                                   "leVariableSetNameLabel"};
    const std::vector<QString> increment{"leVariableIncrementName", "seVariableIncrementValue",
                                         "lVariableIncrementValueLabel",
                                         "lVariableIncrementComment"};
    const std::vector<QString> test{"leConditionVarName",         "leConditionVarValue",
                                    "cbConditionTestEqualsOrNot", "cbConditionIncludeElse",
                                    "lvSpecialVariables",         "lConditionSpecialVariables"};
    const std::vector<QString> program{
        "leExecuteExternalProgram", "leExecuteExternalProgramParameters",
        "leExecuteExternalProgramDirectory", "bExecuteProgramBrowse"};
    const std::vector<QString> amount{"tbVolumeHowMuch", "lVolumeHowMuch", "lVolumeMathOperation"};
    const auto join = [](std::vector<QString> a, const std::vector<QString>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Rule> rules{
        {"rbVariableDestroy", {"leVariableDestroyName"}, join(set, increment)},
        {"rbVariableIncrement", increment, join(set, {"leVariableDestroyName"})},
        {"rbVariableSetValue", set, join(increment, {"leVariableDestroyName"})},
        {"rbConditionSimpleElse", {}, test},
        {"rbConditionCheckValue", test, {}},
        {"rbExecuteCommand", {"leExecuteCommandCommand"}, program},
        {"rbExecuteExternalProgram", program, {"leExecuteCommandCommand"}},
        {"rbVolumeIncrease", amount, {}},
        {"rbVolumeMute", {}, amount},
        {"rbVolumeSet", amount, {}},
    };
    EditorServices services;
    Editor editor(services.Services());
    editor.Show();
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.option.toStdString());
        editor.Click(rule.option);
        for (const QString& name : rule.enabled) {
            EXPECT_TRUE(editor.Enabled(name)) << name.toStdString();
        }
        for (const QString& name : rule.disabled) {
            EXPECT_FALSE(editor.Enabled(name)) << name.toStdString();
        }
    }
}

TEST(ActionEditorForm, TheTrackBarMovesIntoTheScaleOfTheVolumeChoice) {
    struct Move {
        QString from;
        int position;
        QString to;
        int expected;
        QString operation;
        std::tuple<int, int, int, int, int> scale;  // minimum, maximum, tick, line, page
    };
    const std::tuple steps{1024, 8192, 1024, 1024, 5000};
    const std::tuple levels{0, 65535, 8192, 8192, 10000};
    const std::vector<Move> moves{
        {"rbVolumeSet", 30000, "rbVolumeIncrease", 8192, "+/-", steps},
        {"rbVolumeSet", 500, "rbVolumeDecrease", 1024, "+/-", steps},
        {"rbVolumeSet", 4000, "rbVolumeIncrease", 4000, "+/-", steps},
        {"rbVolumeIncrease", 2048, "rbVolumeSet", 2048, "=", levels},
        {"rbVolumeSet", 30000, "rbVolumeMute", 30000, "=", levels},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE((move.from + " > " + move.to).toStdString());
        EditorServices services;
        Editor editor(services.Services());
        editor.Show();
        editor.ChooseNode("Volume");
        editor.Click(move.from);
        editor.Slide("tbVolumeHowMuch", move.position);
        editor.Click(move.to);
        const auto& bar = editor.Find<QSlider>("tbVolumeHowMuch");
        EXPECT_EQ(bar.value(), move.expected);
        EXPECT_EQ(std::tuple(bar.minimum(), bar.maximum(), bar.tickInterval(), bar.singleStep(),
                             bar.pageStep()),
                  move.scale);
        EXPECT_EQ(editor.Find<QLabel>("lVolumeMathOperation").text(), move.operation);
    }

    EditorServices services;
    Editor editor(services.Services());
    editor.Show();
    editor.ChooseNode("Volume");
    editor.Click("rbVolumeSet");
    editor.Slide("tbVolumeHowMuch", 30000);
    editor.Click("rbVolumeIncrease");
    EXPECT_EQ(editor.Description(), "Increase Volume \"Master/Master\" by 8192");
}

TEST(ActionEditorForm, TheProfilesPageOffersTheProfilesOfTheTypedDevice) {
    EditorServices services;
    Editor editor(services.Services());
    editor.Show();
    editor.ChooseNode("Profiles");
    const auto& devices = editor.Find<QComboBox>("cbProfileChangeDevice");
    const auto& profiles = editor.Find<QComboBox>("cbProfileChoice");
    EXPECT_EQ(devices.count(), 2);
    EXPECT_EQ(devices.currentText(), "");
    EXPECT_EQ(profiles.count(), 0);

    editor.Type("cbProfileChangeDevice", "Remot");
    EXPECT_EQ(profiles.count(), 0);
    editor.Type("cbProfileChangeDevice", "Remote");
    ASSERT_EQ(profiles.count(), 3);
    EXPECT_EQ(profiles.itemText(2), "Not yet saved");
    editor.Type("cbProfileChangeDevice", "remote");
    EXPECT_EQ(profiles.count(), 0) << "device names are compared with their letter case";

    editor.Pick("cbProfileChangeDevice", 1);
    ASSERT_EQ(profiles.count(), 1);
    editor.Type("cbProfileChoice", "Typed");
    EXPECT_EQ(editor.Description(), "Activate profile \"Typed\" of device \"Keyboard\"");
    EXPECT_TRUE(editor.OkEnabled());
    editor.Type("cbProfileChangeDevice", "Lamp");
    EXPECT_EQ(profiles.currentText(), "") << "another device empties the profile box";
    EXPECT_FALSE(editor.OkEnabled());
}

TEST(ActionEditorPlugins, SpecialVariablesListThePluginsRowsAfterTheBuiltInOnes) {
    EditorServices services;
    services.LoadAlpha();
    Editor editor(services.Services());
    const auto& list = editor.Find<QTreeWidget>("lvSpecialVariables");
    std::vector<TCVSystemVariable> rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        rows.push_back({item->text(0).toStdString(), item->text(1).toStdString(),
                        item->text(2).toStdString()});
    }
    std::vector<TCVSystemVariable> expected(BuiltInSpecialVariables().begin(),
                                            BuiltInSpecialVariables().end());
    const std::vector<TCVSystemVariable> declared = services.plugins.PluginVariables();
    expected.insert(expected.end(), declared.begin(), declared.end());
    EXPECT_EQ(rows, expected);
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[3], (TCVSystemVariable{"!level!", "Current level", "alpha.so"}));

    editor.Show();
    QTreeWidgetItem* level = list.topLevelItem(3);
    editor.Find<QTreeWidget>("lvSpecialVariables").setCurrentItem(level);
    emit editor.Find<QTreeWidget>("lvSpecialVariables").itemDoubleClicked(level, 0);
    EXPECT_EQ(editor.Text("leConditionVarName"), "!level!");
    EXPECT_EQ(editor.Description(), "if '!level!' equals ''");
}

// An installed copy lists the plug-ins of the installed folder and the user's, a user's
// plug-in in place of the installed one of its name.
TEST(ActionEditorPlugins, TheListTakesAUsersPluginInPlaceOfTheInstalledOne) {
    EditorServices services;
    testing::TemporaryPluginFolder user;
    services.folder.AddFile("alpha.so", "not a library");
    services.folder.AddFile("zeta.so", "not a library");
    user.AddLibrary(TEST_PLUGIN_ALPHA, "alpha.so");
    ConfigurationFolders folders(services.folder.Base());
    folders.userPlugins = user.Plugins();
    services.plugins.LoadPlugins(folders);
    Editor editor(services.Services());
    editor.Show();
    editor.ChooseNode("Plugins");
    const auto& list = editor.Find<QTreeWidget>("lvPluginListView");
    EXPECT_EQ(Column(list, 0), (std::vector<QString>{"Alpha", ""}));
    EXPECT_EQ(Column(list, 3), (std::vector<QString>{"alpha.so", "zeta.so"}));
}

TEST(ActionEditorPlugins, GetTakesThePluginsActionAndKeepsTheLinesIndentation) {
    EditorServices services;
    services.LoadAlpha();
    testing::PluginCallLog log(services.folder.Base() / "calls.log");
    Editor editor(services.Services(), TCVAction{kActionKind, "old", "mouse|wheelup", 2, "m.bmp"});
    editor.Show();
    editor.ChooseNode("Plugins");
    auto& list = editor.Find<QTreeWidget>("lvPluginListView");
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(Column(list, 0), std::vector<QString>{"Alpha"});
    EXPECT_EQ(Column(list, 2), std::vector<QString>{"Corvane tests"});
    EXPECT_EQ(Column(list, 3), std::vector<QString>{"alpha.so"});
    EXPECT_FALSE(editor.Enabled("bPluginGet"));
    EXPECT_FALSE(editor.Enabled("bPluginAbout"));
    EXPECT_FALSE(editor.OkEnabled());

    list.setCurrentItem(list.topLevelItem(0));
    ASSERT_TRUE(editor.Enabled("bPluginGet"));
    editor.Click("bPluginAbout");
    editor.Click("bPluginGet");
    EXPECT_EQ(log.TakeNew(), (std::vector<std::string>{"alpha.so About", "alpha.so Choose"}));
    EXPECT_EQ(editor.Action(), (TCVAction{kActionKind, "Alpha action",
                                          "plugin|alpha.so|volume up|x", 2, "alpha.bmp"}));
    EXPECT_EQ(editor.Description(), "Alpha action");
    EXPECT_EQ(editor.Find<QLineEdit>("leActionDescr").cursorPosition(), 0);
    EXPECT_TRUE(editor.Enabled("leActionDescr"));
    EXPECT_TRUE(editor.OkEnabled());

    // A double click on a row gets its action, one on the list's empty area nothing.
    const auto doubleClick = [&list](QPoint point) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, point);
    };
    QApplication::processEvents();
    const QPoint row = list.visualItemRect(list.topLevelItem(0)).center();
    const QPoint empty(row.x(), list.viewport()->height() - 2);
    ASSERT_EQ(list.itemAt(empty), nullptr);
    doubleClick(row);
    EXPECT_EQ(log.TakeNew(), std::vector<std::string>{"alpha.so Choose"});
    doubleClick(empty);
    EXPECT_TRUE(log.TakeNew().empty());
}

TEST(ActionEditorVolume, ASystemWithoutAMixerDeviceDisablesTheVolumePage) {
    for (const bool noDevice : {true, false}) {
        SCOPED_TRACE(noDevice ? "no mixer device" : "a mixer without destinations");
        EditorServices services;
        if (noDevice) {
            services.mixer.Devices = 0;
        } else {
            services.mixer.Destinations.clear();
        }
        Editor editor(services.Services());
        editor.Show();
        EXPECT_FALSE(editor.Enabled("TSVolume"));
        editor.ChooseNode("Volume");
        EXPECT_EQ(editor.ActivePage(), "TSVolume");
        EXPECT_EQ(editor.Description(), "");
        EXPECT_FALSE(editor.OkEnabled());
        EXPECT_EQ(editor.Action().Image, "1616sound.bmp");
    }
}

// Commands have no escape: the boxes refuse "|", and a "|" that reaches a box another
// way makes the build invalid and says why.
TEST(ActionEditorSeparator, BoxesRefuseTheFieldSeparator) {
    EditorServices services;
    Editor editor(services.Services());
    editor.Show();
    editor.ChooseNode("Variables");
    editor.Type("leVariableSetName", "a|b");
    EXPECT_EQ(editor.Text("leVariableSetName"), "ab");
    EXPECT_EQ(QToolTip::text(), SeparatorRefusedText());

    auto& value = editor.Find<QLineEdit>("leVariableSetValue");
    value.insert("x|y");  // as a paste does
    EXPECT_EQ(value.text(), "");
    editor.ChooseNode("Profiles");
    editor.Type("cbProfileChoice", "p|q");
    EXPECT_EQ(editor.Find<QComboBox>("cbProfileChoice").currentText(), "pq");
}

TEST(ActionEditorSeparator, ASeparatorFromAListOrFileMakesTheBuildInvalid) {
    EditorServices services;
    services.devices[1].Name = "Left|Right";
    Editor editor(services.Services());
    editor.Show();
    editor.ChooseNode("Profiles");
    EXPECT_EQ(editor.Action().Command, "profile|change||");
    editor.Pick("cbProfileChangeDevice", 1);
    editor.Pick("cbProfileChoice", 0);
    EXPECT_EQ(editor.Description(), QString::fromStdString(SeparatorProblem("Device")));
    EXPECT_FALSE(editor.OkEnabled());
    EXPECT_EQ(editor.Action().Command, "profile|change||") << "no command is written";

    // Browse puts the chosen file's full path into the program box.
    const std::filesystem::path program = services.folder.Base() / "run|me";
    std::ofstream(program) << "#!/bin/sh\n";
    editor.ChooseNode("Execute");
    editor.Click("bExecuteProgramBrowse");
    auto& dialog = editor.Find<QFileDialog>("odMainOpenDialog");
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Executables (*.*) (*)", "All (*)"}));
    emit dialog.fileSelected(QString::fromStdString(program.string()));
    dialog.close();
    EXPECT_EQ(editor.Text("leExecuteExternalProgram").toStdString(), program.string());
    EXPECT_EQ(editor.Description(), QString::fromStdString(SeparatorProblem("Program")));
    EXPECT_FALSE(editor.OkEnabled());
}

}  // namespace
}  // namespace corvane

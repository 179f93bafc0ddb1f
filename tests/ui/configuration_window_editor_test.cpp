// The configuration window with the real action editor dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "configuration_window_fixture.h"
#include "mixer/fake_mixer_api.h"
#include "ui/action_editor/dialog.h"
#include "ui/action_editor/factory.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;

class ConfigurationWindowWithEditor : public testing::ConfigurationWindowTest {
  protected:
    ConfigurationWindowWithEditor() {
        actionEditor = [this](QWidget* parent) {
            return MakeActionEditor({runtime.Plugins(), mixer, editing}, parent);
        };
    }

    // Runs steps on the editor dialog once it is shown modally, then presses its OK.
    static void WhenEditorShown(std::function<void(TFAddAction&)> steps) {
        QTimer::singleShot(0, [steps = std::move(steps)] {
            auto* dialog = qobject_cast<TFAddAction*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            steps(*dialog);
            dialog->findChild<QAbstractButton*>("bOK")->click();
        });
    }

    static void Type(TFAddAction& dialog, const char* edit, const QString& text) {
        auto* line = dialog.findChild<QLineEdit*>(edit);
        ASSERT_NE(line, nullptr) << edit;
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
    }

    testing::FakeMixerApi mixer;
};

TEST_F(ConfigurationWindowWithEditor, AddsAndModifiesALineThroughTheDialog) {
    AddRemoteAndKeyboard();
    Open();
    ChooseButton(0, 0, 1);  // "Power unpressed"

    WhenEditorShown([](TFAddAction& dialog) {
        auto* navigation = dialog.findChild<QTreeWidget*>("tvNavigationTreeView");
        ASSERT_NE(navigation, nullptr);
        const auto nodes =
            navigation->findItems("Variables", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(nodes.size(), 1);
        navigation->setCurrentItem(nodes.first());
        Type(dialog, "leVariableSetName", "x");
        Type(dialog, "leVariableSetValue", "1");
    });
    Click("bAddAction");
    TCVActionArray& script = editing[0].Profiles[0].Buttons[0].UnpressedActions;
    ASSERT_EQ(script.size(), 1U);
    EXPECT_EQ(script[0], (TCVAction{kActionKind, "Set variable 'x' to value '1'",
                                    "variable-set|x|1", 0, "1616variables.bmp"}));
    EXPECT_THAT(Lines(), ElementsAre(" Set variable 'x' to value '1'"));
    EXPECT_FALSE(Find<QTreeWidget>("lvActions")->topLevelItem(0)->icon(0).isNull());

    // OK without touching anything gives the line back as it was, indentation included.
    script[0].Indentation = 2;
    Choose("cbButtonChoice", 1);
    SelectLine(0);
    const TCVAction before = script[0];
    WhenEditorShown([](TFAddAction&) {});
    Click("bModifyAction");
    EXPECT_EQ(script[0], before);
    EXPECT_TRUE(window->Modified());
}

}  // namespace
}  // namespace corvane

// The event log window and the choice of a button by pressing it, driven through the
// real widgets offscreen, with events sent by the test driver library from a thread of
// its own, as a driver sends them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/device_tree.h"
#include "core/event_log.h"
#include "core/runtime.h"
#include "core/test_driver_handle.h"
#include "support/recording_services.h"
#include "support/runtime_fakes.h"
#include "ui/configuration_window/configuration_window.h"
#include "ui/tray/button_press_relay.h"
#include "ui/tray/core_form.h"
#include "ui/tray/event_log_window.h"
#include "ui/tray/qt_push_timer.h"
#include "ui/widgets/action_image_list.h"

namespace corvane {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string PressedAction(const std::string& caption, const std::string& command) {
    return "<action eventtype=\"pressed\" type=\"0\" caption=\"" + caption +
           "\" indentation=\"0\">" + command + "</action>";
}

std::string ButtonWith(int id, const std::string& actions) {
    return "<button id=\"" + std::to_string(id) + "\" caption=\"\" filtered=\"false\">" + actions +
           "</button>";
}

// Devices run by copies of the test driver library, a real runtime with an event log
// and the relay of button events, and the configuration window on an editing copy.
class EventWindowsTest : public ::testing::Test {
  protected:
    // A device whose buttons are One (1), Two (2) and Three (3), of the given type.
    void AddDevice(const std::string& folder, const std::string& name,
                   const std::string& deviceType = "PRESSANDUNPRESS") {
        tree.AddDevice(folder, name, TEST_DRIVER_OK);
        testing::DeviceTree::Write(
            tree.Base() / "Devices" / folder / "device.xml",
            "<device><information><name>" + name + "</name><devicetype>" + deviceType +
                "</devicetype><clientname>driver.so</clientname></information><buttons>"
                "<button caption=\"One\" id=\"1\" image=\"rectangle|0|0|1|1\"/>"
                "<button caption=\"Two\" id=\"2\" image=\"rectangle|0|0|1|1\"/>"
                "<button caption=\"Three\" id=\"3\" image=\"rectangle|0|0|1|1\"/>"
                "</buttons></device>");
    }

    void Start() {
        runtime.StartDevices();
        for (const TCVDevice& device : runtime.CatalogueSnapshot()) {
            drivers.push_back(std::make_unique<testing::TestDriverHandle>(device.ClientName));
        }
    }

    void OpenWindow() {
        window.reset();
        editing = runtime.CatalogueSnapshot();
        window = std::make_unique<TFMain>(
            editing, TFMain::Services{runtime, &images, nullptr, "https://example.org",
                                      &buttonPresses, [this] { OpenLog(); }});
        window->show();
        QApplication::processEvents();
    }

    void OpenLog() {
        std::vector<std::string> names;
        for (const TCVDevice& device : runtime.CatalogueSnapshot()) {
            names.push_back(device.Name);
        }
        logWindow = std::make_unique<TFEventLog>(eventLog, names);
        logWindow->show();
    }

    // Sends an event from a thread of the library's own and lets the main thread take
    // what was queued to it.
    void SendFromDriverThread(std::size_t device, const char* text) {
        drivers[device]->SendFromThreads(text, 1, 1);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30) {
            QApplication::processEvents();
        }
    }

    template <typename Widget = QWidget>
    Widget* Find(QWidget& parent, const char* name) const {
        auto* widget = parent.findChild<Widget*>(name);
        if (widget == nullptr) {
            ADD_FAILURE() << "no control named " << name;
            throw std::runtime_error(name);
        }
        return widget;
    }

    void Choose(const char* comboName, int index) const {
        auto* combo = Find<QComboBox>(*window, comboName);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    std::string ChosenItem() const {
        return Find<QComboBox>(*window, "cbButtonChoice")->currentText().toStdString();
    }

    std::string LogText() const {
        logWindow->Refresh();
        return Find<QPlainTextEdit>(*logWindow, "mmLog")->toPlainText().toStdString();
    }

    testing::DeviceTree tree;
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream errors;
    EventLog eventLog;
    Log log{errors, &eventLog};
    ButtonPressRelay buttonPresses;
    Runtime runtime{RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log,
                                    &eventLog, &buttonPresses}};
    std::vector<std::unique_ptr<testing::TestDriverHandle>> drivers;
    TCVActionImageList images{CORVANE_IMAGES_FOLDER};
    TArrayOfCVDevice editing;
    std::unique_ptr<TFMain> window;
    std::unique_ptr<TFEventLog> logWindow;
};

TEST_F(EventWindowsTest, APressChoosesItsButtonOnlyWhenAskedAndOnlyOnTheDeviceShown) {
    AddDevice("a-remote", "Remote");
    AddDevice("b-other", "Other");
    tree.AddProfile("a-remote", "0.xml", "Films",
                    ButtonWith(2, PressedAction("Count", "variable-increment|count|1")));
    Start();
    OpenWindow();
    auto* selectByPress = Find<QCheckBox>(*window, "cbSelectByPress");
    EXPECT_EQ(selectByPress->text(), "Select a button by pressing it");
    EXPECT_FALSE(selectByPress->isChecked());
    Choose("cbDeviceChoice", 0);
    Choose("cbProfiles", 0);

    SendFromDriverThread(0, "set|2");
    EXPECT_EQ(ChosenItem(), "") << "unticked, a press chooses nothing";

    selectByPress->click();
    SendFromDriverThread(0, "set|2");
    EXPECT_EQ(ChosenItem(), "Two pressed");
    EXPECT_EQ(window->ChosenEntry(), (TCVButtonIDAndType{2, EventType::Pressed}));
    const auto* actions = Find<QTreeWidget>(*window, "lvActions");
    ASSERT_EQ(actions->topLevelItemCount(), 1);
    EXPECT_EQ(actions->topLevelItem(0)->text(0).toStdString(), " Count");
    EXPECT_EQ(runtime.Variables().Value("count"), "2") << "the script runs as ever";

    SendFromDriverThread(0, "unset|3");
    SendFromDriverThread(1, "set|1");
    EXPECT_EQ(ChosenItem(), "Two pressed")
        << "a release of this device type and a press on another device choose nothing";

    // The choice is kept for the next window of the run.
    OpenWindow();
    EXPECT_TRUE(Find<QCheckBox>(*window, "cbSelectByPress")->isChecked());
    window.reset();
    SendFromDriverThread(0, "set|1");  // no window listens: nothing is queued to one
}

TEST_F(EventWindowsTest, OnADeviceThatReportsAllThreeAReleaseRightAfterItsPressChoosesIt) {
    AddDevice("remote", "Remote", "PRESSREPEATUNPRESS");
    Start();
    buttonPresses.SetSelectByPress(true);
    OpenWindow();
    Choose("cbDeviceChoice", 0);
    Choose("cbProfiles", 0);

    struct Step {
        const char* event;
        const char* chosen;
    };
    const Step steps[] = {
        {"set|1", "One pressed"},     {"repeat|1", "One pressed"},  {"unset|1", "One unpressed"},
        {"set|1", "One pressed"},     {"set|2", "Two pressed"},     {"unset|1", "Two pressed"},
        {"unset|2", "Two unpressed"}, {"unset|2", "Two unpressed"},
    };
    for (const Step& step : steps) {
        SendFromDriverThread(0, step.event);
        EXPECT_EQ(ChosenItem(), step.chosen) << "after " << step.event;
    }
}

TEST_F(EventWindowsTest, TheLogShowsEventsTheirLinesAndErrorsAndTheStartUpMessages) {
    AddDevice("a-remote", "Remote");
    tree.AddProfile("a-remote", "0.xml", "Films",
                    ButtonWith(1, PressedAction("Count", "variable-increment|count|1") +
                                      PressedAction("Mode", "variable-set|mode|tv")));
    // A device whose driver library is no library: its failure is a start-up message.
    AddDevice("b-broken", "Broken");
    testing::DeviceTree::Write(tree.Base() / "Devices/b-broken/driver.so", "not a library");
    runtime.StartDevices();
    drivers.push_back(
        std::make_unique<testing::TestDriverHandle>(tree.Base() / "Devices/a-remote/driver.so"));
    OpenWindow();

    SendFromDriverThread(0, "set|1");
    EXPECT_EQ(eventLog.LastSequence(), 1U) << "nothing but the message while no log is open";

    Find<QAbstractButton>(*window, "bLog")->click();
    ASSERT_NE(logWindow, nullptr);
    EXPECT_EQ(logWindow->windowTitle(), "Event Log");
    EXPECT_THAT(LogText(), HasSubstr("b-broken/driver.so not loaded"));

    SendFromDriverThread(0, "set|1");
    SendFromDriverThread(0, "set|7");
    SendFromDriverThread(0, "bogus");
    const std::string text = LogText();
    EXPECT_THAT(text, HasSubstr("  Remote  set|1  One  pressed  Films\n    Count\n    Mode\n"));
    EXPECT_THAT(text, HasSubstr("  Remote  set|7  -  pressed  -\n"
                                "    error: no button 7 in the current profile\n"));
    EXPECT_THAT(text, HasSubstr("  Remote  bogus  -  -  -\n    error: event text not understood"));

    // Closed, the log records no events.
    logWindow.reset();
    const std::uint64_t last = eventLog.LastSequence();
    SendFromDriverThread(0, "set|1");
    EXPECT_EQ(eventLog.LastSequence(), last);
}

TEST_F(EventWindowsTest, TheLogIsFilteredPausedClearedAndCopied) {
    AddDevice("a-remote", "Remote");
    AddDevice("b-keys", "Keys");
    Start();
    OpenLog();
    SendFromDriverThread(0, "set|1");
    SendFromDriverThread(1, "set|2");

    auto* filter = Find<QComboBox>(*logWindow, "cbDeviceFilter");
    ASSERT_EQ(filter->count(), 3);
    EXPECT_EQ(filter->itemText(0), "All devices");
    filter->setCurrentIndex(2);
    EXPECT_THAT(LogText(), HasSubstr("Keys  set|2"));
    EXPECT_THAT(LogText(), Not(HasSubstr("Remote")));
    filter->setCurrentIndex(0);
    EXPECT_THAT(LogText(), HasSubstr("Remote  set|1"));

    auto* pause = Find<QAbstractButton>(*logWindow, "bPause");
    pause->click();
    SendFromDriverThread(0, "set|3");
    EXPECT_THAT(LogText(), Not(HasSubstr("set|3")));
    pause->click();
    EXPECT_THAT(LogText(), HasSubstr("set|3"));

    Find<QAbstractButton>(*logWindow, "bCopy")->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), LogText());

    Find<QAbstractButton>(*logWindow, "bClear")->click();
    EXPECT_EQ(LogText(), "");
    SendFromDriverThread(1, "unset|2");
    EXPECT_THAT(LogText(), HasSubstr("Keys  unset|2  Two  unpressed"));
}

TEST_F(EventWindowsTest, TheLogFollowsTheEndUnlessTheUserScrolledUp) {
    AddDevice("remote", "Remote");
    Start();
    OpenLog();
    for (int i = 0; i < 100; ++i) {
        drivers[0]->Send("set|1");
    }
    LogText();
    QScrollBar* scroll = Find<QPlainTextEdit>(*logWindow, "mmLog")->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    EXPECT_EQ(scroll->value(), scroll->maximum());

    drivers[0]->Send("set|2");
    LogText();
    EXPECT_EQ(scroll->value(), scroll->maximum()) << "at the end, it follows";

    scroll->setValue(0);
    drivers[0]->Send("set|3");
    LogText();
    EXPECT_EQ(scroll->value(), 0) << "scrolled up, it stays";
}

// Lines come and go for as long as the window is open, whatever their length: the view
// keeps no history of them and a bounded number of lines, each cut to a sane length.
TEST(EventLogWindowTest, KeepsNoUndoHistoryAndABoundedNumberOfCutLines) {
    EventLog eventLog;
    TFEventLog window(eventLog, {});
    auto* view = window.findChild<QPlainTextEdit*>("mmLog");
    ASSERT_NE(view, nullptr);
    const std::string longText(16 * 1024, 'x');
    constexpr int kRounds = 9;  // more lines than the view keeps
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < EventLog::kCapacity; ++i) {
            eventLog.Keep(longText);
        }
        window.Refresh();
    }

    const QTextDocument& document = *view->document();
    EXPECT_FALSE(document.isUndoRedoEnabled());
    EXPECT_EQ(document.availableUndoSteps(), 0);
    EXPECT_GT(view->maximumBlockCount(), 0);
    EXPECT_EQ(document.blockCount(), view->maximumBlockCount());
    EXPECT_LT(document.blockCount(), kRounds * static_cast<int>(EventLog::kCapacity));

    qsizetype longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        longest = std::max(longest, block.text().size());
    }
    EXPECT_LE(longest, 512);
    const QString last = document.lastBlock().text();
    EXPECT_TRUE(last.contains(QStringLiteral("  xxxx"))) << last.toStdString();
    EXPECT_TRUE(last.endsWith(QChar(0x2026))) << "a cut line says so";
}

// The core form keeps one event log window for the run, whichever configuration window
// asked for it, and the log records events only while it is open.
TEST(CoreFormEventLogTest, OpensOneEventLogWindowThatRecordsWhileOpen) {
    testing::DeviceTree tree;
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    QtPushTimer pushTimer;
    std::ostringstream errors;
    EventLog eventLog;
    Log log{errors, &eventLog};
    Runtime runtime{
        RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log, &eventLog}};
    TTFCore core(
        runtime, pushTimer,
        TTFCore::Settings{tree.Base() / "images", "https://example.org",
                          [](TArrayOfCVDevice&) { return std::make_unique<QDialog>(); }, &eventLog},
        log);
    const auto logWindows = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            count += widget->objectName() == "TFEventLog" && widget->isVisible() ? 1 : 0;
        }
        return count;
    };

    core.ShowEventLog();
    core.ShowEventLog();
    EXPECT_EQ(logWindows(), 1);
    EXPECT_TRUE(eventLog.Recording());

    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "TFEventLog") {
            widget->close();
        }
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(logWindows(), 0);
    EXPECT_FALSE(eventLog.Recording());
}

}  // namespace
}  // namespace corvane

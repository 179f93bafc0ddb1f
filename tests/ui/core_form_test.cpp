#include "ui/tray/core_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <sstream>

#include "core/device_tree.h"
#include "core/test_driver_handle.h"
#include "support/recording_services.h"
#include "support/runtime_fakes.h"

namespace corvane {
namespace {

using testing::ButtonXml;
using ::testing::ElementsAre;

std::vector<std::string> Describe(const QMenu& menu) {
    std::vector<std::string> items;
    for (const QAction* action : menu.actions()) {
        std::string item = action->isSeparator() ? "-" : action->text().toStdString();
        if (!action->statusTip().isEmpty()) {
            item += " [" + action->statusTip().toStdString() + "]";
        }
        if (action->isChecked()) {
            item += " *";
        }
        items.push_back(item);
        if (action->menu() != nullptr) {
            for (const std::string& sub : Describe(*action->menu())) {
                items.push_back("  " + sub);
            }
        }
    }
    return items;
}

class CoreFormTest : public ::testing::Test {
  protected:
    std::unique_ptr<TTFCore> MakeCore() {
        auto core = std::make_unique<TTFCore>(
            runtime, pushTimer,
            TTFCore::Settings{tree.Base() / "images", "https://example.org",
                              [this](TArrayOfCVDevice& editing) {
                                  ++windowsOpened;
                                  editingSeen = editing;
                                  auto dialog = std::make_unique<QDialog>();
                                  lastWindow = dialog.get();
                                  if (closeWindowsAtOnce) {
                                      QMetaObject::invokeMethod(dialog.get(), &QDialog::accept,
                                                                Qt::QueuedConnection);
                                  }
                                  return dialog;
                              }},
            log);
        core->FormCreate();
        return core;
    }

    // Lets the push timer fire.
    static void ProcessEventsFor(int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    testing::DeviceTree tree;
    testing::RecordingServices recorder;
    testing::FixedWindow windows;
    QtPushTimer pushTimer;
    std::ostringstream errors;
    Log log{errors};
    Runtime runtime{RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log}};
    int windowsOpened = 0;
    TArrayOfCVDevice editingSeen;
    bool closeWindowsAtOnce = true;  // each window closes as soon as events run
    QPointer<QDialog> lastWindow;
};

// Without a display (the minimal or offscreen platform of a headless start) no tray
// can ever appear: the icon is not shown, nothing waits for a tray, and the log says why.
TEST_F(CoreFormTest, WithoutADisplayThereIsNoTrayIcon) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    const auto core = MakeCore();
    EXPECT_FALSE(core->TrayIcon().isVisible());
    EXPECT_THAT(errors.str(), ::testing::HasSubstr("no display: running without the tray icon"));
    EXPECT_THAT(errors.str(), ::testing::Not(::testing::HasSubstr("until one appears")));
}

TEST_F(CoreFormTest, TrayMenuListsEveryProfileOfEveryDevice) {
    tree.AddDevice("a-remote", "Remote", TEST_DRIVER_OK);
    tree.AddProfile("a-remote", "0.xml", "Films", "");
    tree.AddProfile("a-remote", "1.xml", "Music", "");
    tree.AddProfile("a-remote", "2.xml", "Games", "");
    tree.AddDevice("b-keyboard", "Keyboard", TEST_DRIVER_NO_FILTER);
    runtime.SwitchProfile(0, 1);  // nothing loaded yet: ignored
    const auto core = MakeCore();
    runtime.SwitchProfile(0, 1);
    core->BuildProfileMenu();

    EXPECT_THAT(Describe(core->TrayMenu()),
                ElementsAre("Device Settings...", "About...", "-", "Current Profiles", "  Remote",
                            "    Films [0|0]", "    Music [0|1] *", "    Games [0|2]", "  Keyboard",
                            "    Default [1|0] *", "-", "Exit"));
    EXPECT_EQ(core->TrayMenu().defaultAction()->objectName(), "miDeviceSettings");
    EXPECT_TRUE(core->TrayMenu().defaultAction()->font().bold());
    EXPECT_EQ(core->TrayIcon().toolTip(), "Corvane");
}

TEST_F(CoreFormTest, WithoutDevicesCurrentProfilesIsDisabledAndSettingsStillOpen) {
    const auto core = MakeCore();
    const QMenu* profiles = core->TrayMenu().findChild<QMenu*>("miDevices");
    ASSERT_NE(profiles, nullptr);
    EXPECT_FALSE(profiles->isEnabled());
    EXPECT_TRUE(profiles->actions().isEmpty());

    core->TrayMenu().defaultAction()->trigger();
    EXPECT_EQ(windowsOpened, 1);
    EXPECT_TRUE(editingSeen.empty());
}

TEST_F(CoreFormTest, ChoosingAProfileSwitchesItAndPushesItsFlagsOnce) {
    const std::filesystem::path device = tree.AddDevice("remote", "Remote", TEST_DRIVER_OK);
    tree.AddProfile("remote", "0.xml", "A", "");
    tree.AddProfile("remote", "1.xml", "B", ButtonXml(2, "", true));
    const testing::TestDriverHandle driver((device / "driver.so").c_str());
    const auto core = MakeCore();
    ProcessEventsFor(50);
    driver.ClearLog();

    QMenu* profiles = core->TrayMenu().findChild<QMenu*>("miDevices");
    profiles->actions().at(0)->menu()->actions().at(1)->trigger();
    ProcessEventsFor(50);
    EXPECT_EQ(runtime.CatalogueSnapshot()[0].CurrentProfile, 1);
    EXPECT_EQ(driver.Log(), "Filter_Button(1,0);Filter_Button(2,1);Filter_Button(3,0);");

    // Opening the menu again shows the new check mark.
    core->BuildProfileMenu();
    EXPECT_TRUE(profiles->actions().at(0)->menu()->actions().at(1)->isChecked());
}

TEST_F(CoreFormTest, SettingsWorkOnACopyAndTheMenuFollowsTheSavedProfiles) {
    tree.AddDevice("remote", "Remote", TEST_DRIVER_OK);
    tree.AddProfile("remote", "0.xml", "A", "");
    const auto core = MakeCore();
    core->miDeviceSettingsClick();
    ASSERT_EQ(editingSeen.size(), 1U);
    EXPECT_EQ(editingSeen[0].Profiles[0].Caption, "A");

    TArrayOfCVDevice edited = runtime.CatalogueSnapshot();
    edited[0].Profiles[0].Caption = "Renamed";
    runtime.SaveEditedConfiguration(edited);
    core->BuildProfileMenu();
    EXPECT_THAT(Describe(*core->TrayMenu().findChild<QMenu*>("miDevices")),
                ElementsAre("Remote", "  Renamed [0|0] *"));
}

TEST_F(CoreFormTest, TheTrayStaysUsableWhileTheConfigurationWindowIsOpen) {
    tree.AddDevice("remote", "Remote", TEST_DRIVER_OK);
    tree.AddProfile("remote", "0.xml", "A", "");
    tree.AddProfile("remote", "1.xml", "B", "");
    closeWindowsAtOnce = false;
    const auto core = MakeCore();
    // Closes the window once events run: the window must not hold the tray in a loop of
    // its own until then.
    QTimer::singleShot(0, [this] {
        if (lastWindow) {
            lastWindow->reject();
        }
    });
    core->TrayMenu().defaultAction()->trigger();
    ASSERT_NE(lastWindow, nullptr) << "the window was closed before the tray came back";
    EXPECT_TRUE(lastWindow->isVisible());
    EXPECT_FALSE(lastWindow->isModal());

    // The tray goes on: profile switches, and Device Settings and a double click bring
    // the open window forward instead of opening another.
    QMenu* profiles = core->TrayMenu().findChild<QMenu*>("miDevices");
    profiles->actions().at(0)->menu()->actions().at(1)->trigger();
    EXPECT_EQ(runtime.CatalogueSnapshot()[0].CurrentProfile, 1);
    core->TrayMenu().defaultAction()->trigger();
    emit core->TrayIcon().activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(windowsOpened, 1);
    EXPECT_TRUE(lastWindow->isVisible());

    // Closing the window releases it and rebuilds the menu from what was saved.
    TArrayOfCVDevice edited = runtime.CatalogueSnapshot();
    edited[0].Profiles[0].Caption = "Renamed";
    runtime.SaveEditedConfiguration(edited);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(lastWindow, nullptr);
    EXPECT_THAT(Describe(*profiles), ElementsAre("Remote", "  Renamed [0|0]", "  B [0|1] *"));

    // A new opening makes a new window; it goes with the core form at exit.
    core->TrayMenu().defaultAction()->trigger();
    EXPECT_EQ(windowsOpened, 2);
    ASSERT_NE(lastWindow, nullptr);
    EXPECT_TRUE(lastWindow->isVisible());
}

TEST_F(CoreFormTest, TheCoreFormTakesAnOpenWindowWithIt) {
    closeWindowsAtOnce = false;
    auto core = MakeCore();
    QTimer::singleShot(0, core.get(), [this] {
        if (lastWindow) {
            lastWindow->reject();  // only ever runs when the window blocks the tray
        }
    });
    core->miDeviceSettingsClick();
    ASSERT_NE(lastWindow, nullptr);
    core.reset();
    EXPECT_EQ(lastWindow, nullptr);
}

}  // namespace
}  // namespace corvane

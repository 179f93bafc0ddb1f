// The saving of the configuration window while a save takes long: the window stays
// responsive, refuses a second save and closing, and shows the result once it ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "configuration_window_fixture.h"
#include "store/store_error.h"
#include "ui/configuration_window/saving.h"

namespace corvane {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The saving of a bare window over the runtime's catalogue, with a save that waits
// until the test lets it end.
class SlowSave : public testing::ConfigurationWindowTest {
  protected:
    void SetUp() override {
        AddRemoteAndKeyboard();
        runtime.StartDevices();
        editing = runtime.CatalogueSnapshot();
        selection.Reset();
        dialog.show();
        QApplication::processEvents();
    }

    // A save that counts itself, waits until the test releases it, then ends with
    // `outcome`.
    ConfigurationSaving::SaveFunction Save(std::function<SaveSummary()> outcome) {
        return [this, outcome = std::move(outcome)](const TArrayOfCVDevice& devices,
                                                    const std::vector<bool>& /*keep*/) {
            ++saves;
            seen = devices.size();
            release.get_future().wait();
            return outcome();
        };
    }

    // Clicks the button; `during` runs on the window's event loop while the save runs,
    // then the save is released.
    void ClickWhileSaving(QPushButton& button, const std::function<void()>& during) {
        QTimer::singleShot(0, &dialog, [this, during] {
            during();
            release.set_value();
        });
        button.click();
    }

    QMessageBox* ShownBox(const char* name) const {
        for (auto* box : dialog.findChildren<QMessageBox*>(name)) {
            if (box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }

    QDialog dialog;
    QPushButton ok{"OK", &dialog};
    QPushButton apply{"Apply", &dialog};
    EditingSelection selection{editing};
    std::promise<void> release;
    std::atomic<int> saves{0};
    std::atomic<std::size_t> seen{0};
};

TEST_F(SlowSave, ASecondOkWhileSavingDoesNothingAndTheWindowClosesOnceSaved) {
    ConfigurationSaving saving(runtime, selection, ok, apply, dialog,
                               Save([] { return SaveSummary{}; }));
    ClickWhileSaving(ok, [&] {
        EXPECT_TRUE(saving.IsSaving());
        EXPECT_FALSE(ok.isEnabled());
        EXPECT_EQ(apply.text(), "Saving...");
        ok.click();
        apply.click();
        dialog.close();  // as the title bar's close button does
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(seen, 2U);
    EXPECT_FALSE(saving.IsSaving());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(apply.text(), "Apply");
    EXPECT_FALSE(saving.HasUnsavedChanges());
}

TEST_F(SlowSave, AFailureIsShownOnceTheSaveEndsAndTheWindowStaysAsItWas) {
    ConfigurationSaving saving(runtime, selection, ok, apply, dialog, Save([]() -> SaveSummary {
                                   throw StoreError("/somewhere/profiles/0.xml",
                                                    "cannot be written (No space left on device)");
                               }));
    bool applied = false;
    QObject::connect(&saving, &ConfigurationSaving::Applied, [&] { applied = true; });
    saving.Reset();
    editing[0].Profiles[0].Caption = "Edited";
    ClickWhileSaving(apply, [&] { EXPECT_EQ(ShownBox("SaveError"), nullptr); });
    QMessageBox* box = ShownBox("SaveError");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(),
              "The configuration could not be saved.\n/somewhere/profiles/0.xml: cannot be "
              "written (No space left on device)");
    EXPECT_FALSE(applied);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(apply.isEnabled());
    EXPECT_EQ(apply.text(), "Apply");
    EXPECT_TRUE(saving.HasUnsavedChanges());
}

// The tray or a script switches a device's profile while the save runs: the switch stays
// in service once the saved devices replace the catalogue, unless the window chose that
// device's profile itself, in which case its choice counts.
TEST_F(SlowSave, AProfileSwitchedWhileSavingStaysUnlessTheWindowChoseOne) {
    for (const bool chosenHere : {false, true}) {
        SCOPED_TRACE(chosenHere ? "chosen in the window" : "not chosen in the window");
        runtime.SwitchProfile(0, 0);
        editing = runtime.CatalogueSnapshot();
        selection.Reset();
        if (chosenHere) {
            ASSERT_TRUE(selection.ChooseDevice(0));
            editing[0].CurrentProfile = 1;
            selection.MarkProfileSetHere();
        }
        std::promise<void> released;
        ConfigurationSaving saving(
            runtime, selection, ok, apply, dialog,
            [&](const TArrayOfCVDevice& devices, const std::vector<bool>& keep) {
                released.get_future().wait();
                return runtime.SaveEditedConfiguration(devices, keep);
            });
        QTimer::singleShot(0, &dialog, [&] {
            runtime.SwitchProfile(0, 2);  // as the tray menu does, on the main thread
            released.set_value();
        });
        apply.click();
        EXPECT_EQ(runtime.CatalogueSnapshot()[0].CurrentProfile, chosenHere ? 1 : 2);
    }
}

// A profile file that could not be read at start: the window tells of it when it opens,
// and OK after an edit of another profile keeps the file byte for byte and says so.
class UnreadProfileWindow : public testing::ConfigurationWindowTest {
  protected:
    QMessageBox* ShownBox(const char* name) const {
        for (auto* box : window->findChildren<QMessageBox*>(name)) {
            if (box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }
};

TEST_F(UnreadProfileWindow, TheWindowTellsOfTheFileAndOkKeepsItByteForByte) {
    AddRemoteAndKeyboard();
    const std::filesystem::path file = tree.Base() / "Devices" / "a-remote" / "profiles" / "1.xml";
    const std::string cut = "<corvaneconfiguration><profile caption=\"Music\"><buttons><butt";
    testing::DeviceTree::Write(file, cut);
    Open();
    QMessageBox* unread = ShownBox("UnreadProfiles");
    ASSERT_NE(unread, nullptr);
    EXPECT_THAT(unread->text().toStdString(), HasSubstr("\nRemote, profile 2: " + file.string()));
    EXPECT_THAT(unread->text().toStdString(), Not(HasSubstr("profile 1:")));
    unread->close();

    editing[0].Profiles[0].Caption = "Films, edited";
    Click("bOk");
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              cut);
    EXPECT_EQ(runtime.CatalogueSnapshot()[0].Profiles[0].Caption, "Films, edited");
    QMessageBox* warnings = ShownBox("SaveWarnings");
    ASSERT_NE(warnings, nullptr);
    EXPECT_THAT(warnings->text().toStdString(), HasSubstr(file.string()));
    EXPECT_THAT(warnings->text().toStdString(), HasSubstr("kept as it is"));
}

}  // namespace
}  // namespace corvane

#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMessageBox>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/device_tree.h"
#include "core/runtime.h"
#include "support/recording_services.h"
#include "support/runtime_fakes.h"
#include "ui/configuration_window/configuration_window.h"
#include "ui/widgets/action_image_list.h"

namespace corvane::testing {

// An action editor whose answer the test decides.
class ScriptedActionEditor final : public ActionEditor {
  public:
    using Answer = std::function<bool(TCVAction& action, bool modify)>;
    explicit ScriptedActionEditor(Answer answer) : answer_(std::move(answer)) {}
    bool Edit(TCVAction& action, bool modify) override { return answer_(action, modify); }

  private:
    Answer answer_;
};

// Writes pictures of one colour for the device folders.
inline void WritePicture(const std::filesystem::path& file, QSize size, QColor colour,
                         const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), format)) << file;
}

// A Devices tree, a real runtime over it, and the configuration window on an editing
// copy of its catalogue, driven through the controls' object names.
class ConfigurationWindowTest : public ::testing::Test {
  protected:
    // A device folder with device.xml holding the given information and button elements.
    std::filesystem::path AddDevice(const std::string& folder, const std::string& information,
                                    const std::string& buttons) {
        const std::filesystem::path device = tree.Base() / "Devices" / folder;
        std::filesystem::create_directories(device / "profiles");
        DeviceTree::Write(device / "device.xml", "<device><information>" + information +
                                                     "</information><buttons>" + buttons +
                                                     "</buttons></device>");
        return device;
    }

    static std::string Button(const std::string& caption, int id, const std::string& image) {
        return "<button caption=\"" + caption + "\" id=\"" + std::to_string(id) + "\" image=\"" +
               image + "\"/>";
    }

    // "Acme - Remote" (pressed and unpressed, filter capable, a 100 x 200 bitmap) with
    // the profiles "Films", "Music" and "Films" again, and "Keys - Keyboard" (pressed
    // only, not filter capable, no picture) with its "Default" profile.
    void AddRemoteAndKeyboard() {
        const auto remote = AddDevice(
            "a-remote",
            "<name>Remote</name><manufacturer>Acme</manufacturer><image>remote.bmp</image>"
            "<filtercapable>true</filtercapable>",
            Button("Power", 1, "rectangle|10|20|30|40") + Button("Mute", 2, "mute.png") +
                Button("Vol", 3, "rectangle|10|20|30") + Button("Off", 4, "rectangle|1|2|0|9"));
        WritePicture(remote / "remote.bmp", QSize(100, 200), Qt::blue, "BMP");
        WritePicture(remote / "mute.png", QSize(40, 60), Qt::green, "PNG");
        tree.AddProfile("a-remote", "0.xml", "Films", "");
        tree.AddProfile("a-remote", "1.xml", "Music", "");
        tree.AddProfile("a-remote", "2.xml", "Films", "");
        AddDevice("b-keyboard",
                  "<name>Keyboard</name><manufacturer>Keys</manufacturer>"
                  "<devicetype>PRESSONLY</devicetype>",
                  Button("F1", 10, "rectangle|0|0|5|5") + Button("F2", 11, "rectangle|0|0|5|5"));
    }

    void Open() {
        runtime.StartDevices();
        runtime.RunFilterPush();  // the start-up push, so that a save schedules another
        ShowWindow();
    }

    // A new window on a new editing copy of the running catalogue, as the tray opens it.
    void ShowWindow() {
        window.reset();
        editing = runtime.CatalogueSnapshot();
        window = std::make_unique<TFMain>(editing, TFMain::Services{runtime, &images, actionEditor,
                                                                    "https://example.org/devices"});
        window->show();
        QApplication::processEvents();
    }

    // The message box of that name that the window shows, null when none is shown.
    QMessageBox* ShownBox(const char* name) const {
        for (auto* box : window->findChildren<QMessageBox*>(name)) {
            if (box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }

    template <typename Widget = QWidget>
    Widget* Find(const char* name) const {
        auto* widget = window->findChild<Widget*>(name);
        if (widget == nullptr) {
            ADD_FAILURE() << "no control named " << name;
            throw std::runtime_error(name);
        }
        return widget;
    }

    // Picks an item as the user does.
    void Choose(const char* comboName, int index) const {
        auto* combo = Find<QComboBox>(comboName);
        ASSERT_TRUE(combo->isEnabled()) << comboName;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    void Click(const char* buttonName) const { Find<QAbstractButton>(buttonName)->click(); }

    // Device, then profile, then button item.
    void ChooseButton(int device, int profile, int item) const {
        Choose("cbDeviceChoice", device);
        Choose("cbProfiles", profile);
        Choose("cbButtonChoice", item);
    }

    std::vector<std::string> Items(const char* comboName) const {
        std::vector<std::string> items;
        const auto* combo = Find<QComboBox>(comboName);
        for (int i = 0; i < combo->count(); ++i) {
            items.push_back(combo->itemText(i).toStdString());
        }
        return items;
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const auto* list = Find<QTreeWidget>("lvActions");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            lines.push_back(list->topLevelItem(i)->text(0).toStdString());
        }
        return lines;
    }

    void SelectLine(int line) const {
        auto* list = Find<QTreeWidget>("lvActions");
        list->setCurrentItem(list->topLevelItem(line));
    }

    int SelectedLine() const {
        const auto* list = Find<QTreeWidget>("lvActions");
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
    }

    DeviceTree tree;
    RecordingServices recorder;
    FixedWindow windows;
    CountingPushTimer pushTimer;
    std::ostringstream errors;
    Log log{errors};
    Runtime runtime{RuntimeServices{tree.Base(), recorder, recorder, windows, pushTimer, log}};
    TCVActionImageList images{CORVANE_IMAGES_FOLDER};
    TArrayOfCVDevice editing;
    std::unique_ptr<TFMain> window;

    // The editor the window opens: by default one that answers with editorAnswer.
    ActionEditorFactory actionEditor = [this](QWidget*) {
        return std::make_unique<ScriptedActionEditor>([this](TCVAction& action, bool modify) {
            ++editorsOpened;
            editorSawModify = modify;
            editorSaw = action;
            return editorAnswer(action, modify);
        });
    };
    ScriptedActionEditor::Answer editorAnswer = [](TCVAction&, bool) { return false; };
    int editorsOpened = 0;
    bool editorSawModify = false;
    TCVAction editorSaw;
};

}  // namespace corvane::testing

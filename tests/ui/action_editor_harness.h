#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "mixer/fake_mixer_api.h"
#include "plugins/plugin_host.h"
#include "plugins/plugin_test_folder.h"
#include "store/device_model.h"
#include "ui/action_editor/dialog.h"
#include "ui/widgets/radio_group.h"

namespace corvane::testing {

// A mixer with two destinations: "Master" with the sources "PCM" and "Line In", and
// "Capture" with "Mic".
inline FakeMixerApi TwoDestinationMixer() {
    FakeMixerApi mixer;
    mixer.Destinations = {
        {FakeLine{"Master", 2, {}}, {FakeLine{"PCM", 2, {}}, FakeLine{"Line In", 2, {}}}},
        {FakeLine{"Capture", 2, {}}, {FakeLine{"Mic", 1, {}}}},
    };
    return mixer;
}

// An editing copy with two devices; "Remote" has a profile added in the window.
inline TArrayOfCVDevice TwoDevices() {
    TArrayOfCVDevice devices(2);
    devices[0].Name = "Remote";
    devices[0].Profiles = {TCVProfile{"Default", {}}, TCVProfile{"Films", {}},
                           TCVProfile{"Not yet saved", {}}};
    devices[1].Name = "Keyboard";
    devices[1].Profiles = {TCVProfile{"Main", {}}};
    return devices;
}

// One action editor dialog, driven by the object names of its controls as a user
// would: clicks, typed keys and picks in lists.
class Editor {
  public:
    explicit Editor(ActionEditorServices services,
                    const std::optional<TCVAction>& modified = std::nullopt)
        : dialog_(std::make_unique<TFAddAction>(services)) {
        if (modified) {
            dialog_->DialogAction() = *modified;
            dialog_->ReadCommand();
        }
    }

    TFAddAction& Dialog() { return *dialog_; }
    const TCVAction& Action() const { return dialog_->DialogAction(); }

    void Show() { dialog_->show(); }

    template <typename Widget = QWidget>
    Widget& Find(const QString& name) const {
        auto* widget = dialog_->findChild<Widget*>(name);
        if (widget == nullptr) {
            throw std::runtime_error("no control " + name.toStdString());
        }
        return *widget;
    }

    QTreeWidgetItem* Node(const QString& caption) const {
        const QList<QTreeWidgetItem*> found =
            Find<QTreeWidget>("tvNavigationTreeView")
                .findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.size() != 1) {
            throw std::runtime_error("no node " + caption.toStdString());
        }
        return found.first();
    }
    void ChooseNode(const QString& caption) {
        Find<QTreeWidget>("tvNavigationTreeView").setCurrentItem(Node(caption));
    }
    QString ActivePage() const {
        return Find<QStackedWidget>("pcMainPageControl").currentWidget()->objectName();
    }

    void Click(const QString& name) { Find<QAbstractButton>(name).click(); }
    void ClickItem(const QString& group, int index) { Find<RadioGroup>(group).Item(index).click(); }
    // Replaces the text of a line edit, or of the edit of a drop-down box, key by key.
    void Type(const QString& name, const QString& text) {
        QWidget& widget = Find(name);
        auto* edit = qobject_cast<QLineEdit*>(&widget);
        if (edit == nullptr) {
            edit = qobject_cast<QComboBox*>(&widget)->lineEdit();
        }
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void Pick(const QString& list, int index) { Find<QComboBox>(list).setCurrentIndex(index); }
    void Slide(const QString& name, int position) { Find<QSlider>(name).setValue(position); }
    void Spin(const QString& name, int value) { Find<QSpinBox>(name).setValue(value); }

    QString Text(const QString& edit) const { return Find<QLineEdit>(edit).text(); }
    bool Enabled(const QString& name) const { return Find(name).isEnabled(); }
    QString Description() const { return Text("leActionDescr"); }
    bool OkEnabled() const { return Enabled("bOK"); }

  private:
    std::unique_ptr<TFAddAction> dialog_;
};

// The services of the tests: the mixer and devices above and a plug-in host that has
// loaded nothing, or alpha when asked.
class EditorServices {
  public:
    EditorServices() : mixer(TwoDestinationMixer()), devices(TwoDevices()) {}

    void LoadAlpha() {
        folder.AddLibrary(TEST_PLUGIN_ALPHA, "alpha.so");
        plugins.LoadPlugins(folder.Base());
    }

    ActionEditorServices Services() { return {plugins, mixer, devices}; }

    TemporaryPluginFolder folder;
    PluginHost plugins;
    FakeMixerApi mixer;
    TArrayOfCVDevice devices;
};

}  // namespace corvane::testing

#pragma once

#include <QDialog>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/button_events.h"
#include "core/runtime.h"
#include "ui/action_editor/action_editor.h"
#include "ui/configuration_window/geometry.h"
#include "ui/configuration_window/lists.h"
#include "ui/configuration_window/picture.h"
#include "ui/configuration_window/selection.h"
#include "ui/widgets/action_image_list.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvane {

class ButtonChoice;
class ButtonPictureArea;
class ButtonPressRelay;
class ConfigurationSaving;
class ProfileOperations;
class ScriptEditor;

// The configuration window: the user picks a device, one of its profiles and a button
// with an event type, edits that script and the button's filter flag, and manages the
// device's profiles. All edits go to the editing copy; "OK" and "Apply" save it and put
// it into service, "Cancel" drops what was changed since the last "Apply" once the user
// has agreed to lose it.
//
// The window builds and lays out its controls, enables them as the state allows, and
// coordinates the parts that drive them: the choice of device, profile and button
// (ButtonChoice), the editing of the chosen script (ScriptEditor), the profile
// operations (ProfileOperations) and the saving (ConfigurationSaving).
class TFMain final : public QDialog {
    Q_OBJECT

  public:
    struct Services {
        Runtime& runtime;                  // saves the editing copy and puts it in service
        TCVActionImageList* actionImages;  // icons of the action lines; none when null
        ActionEditorFactory actionEditor;  // opens the dialog that composes a line
        QString webPage;                   // the maker's page, offered without devices
        // The button events of the drivers, for choosing a button by pressing it; the
        // check box does nothing when null.
        ButtonPressRelay* buttonPresses = nullptr;
        // Opens the event log window ("Log..."); the button is disabled when empty.
        std::function<void()> openEventLog = {};
    };

    TFMain(TArrayOfCVDevice& editingCopy, Services services, QWidget* parent = nullptr);
    ~TFMain() override;

    // The device chosen in cbDeviceChoice, -1 when none.
    std::int32_t CurrentDevice() const { return selection_.CurrentDevice(); }
    // What the selected item of cbButtonChoice stands for; button ID -1 when none.
    const TCVButtonIDAndType& ChosenEntry() const { return selection_.ChosenEntry(); }
    // Set by every edit of a script or filter flag, cleared by a save.
    bool Modified() const { return modified_; }
    // The frame shown on the picture, in picture pixels; all 0 for none.
    ButtonRectangle ButtonRect() const;
    // Whether the profiles of the editing copy differ from what was last saved, or
    // from what the window opened with. Which profile is chosen does not count.
    bool HasUnsavedChanges() const;

    // Cancel, Esc and the close box: closes at once when nothing is unsaved; otherwise
    // asks whether to discard the changes first, and stays open when the user says no.
    void reject() override;

  private:
    void BuildControls();
    void LayOutControls();
    void MakeParts();
    void ConnectHandlers();
    void FormCreate();

    void ChoiceChanged();
    void UpdateControlStates();
    void lNoDevicesClick();
    void cbSelectByPressClick(bool checked);
    void ButtonEventArrived(int deviceIndex, int button, EventType type);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Services services_;
    EditingSelection selection_;
    bool modified_ = false;
    QPointer<QMessageBox> discardQuestion_;  // asked on closing with unsaved changes
    PressSelection pressSelection_;          // which button a press on a device means

    QLabel* lNoDevices_;
    QComboBox* cbDeviceChoice_;
    ButtonPictureArea* pName_;
    QLabel* lProfiles_;
    QComboBox* cbProfiles_;
    QPushButton* bProfileAdd_;
    QPushButton* bProfileRename_;
    QPushButton* bProfileDuplicate_;
    QPushButton* bProfileRemove_;
    QLabel* lButtons_;
    QComboBox* cbButtonChoice_;
    QCheckBox* cbSelectByPress_;
    QLabel* lActions_;
    QTreeWidget* lvActions_;
    QPushButton* bAddAction_;
    QPushButton* bModifyAction_;
    QPushButton* bRemoveAction_;
    QPushButton* bUnindent_;
    QPushButton* bIndent_;
    QPushButton* bActionUp_;
    QPushButton* bActionDown_;
    QCheckBox* cbFilterButton_;
    QPushButton* bLog_;
    QPushButton* bOk_;
    QPushButton* bApply_;
    QPushButton* bCancel_;

    // Made after the controls, and destroyed before them: the controls' last signals
    // reach none of the parts.
    std::unique_ptr<ButtonChoice> choice_;
    std::unique_ptr<ScriptEditor> script_;
    std::unique_ptr<ProfileOperations> profiles_;
    std::unique_ptr<ConfigurationSaving> saving_;
};

}  // namespace corvane

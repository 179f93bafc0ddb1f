#pragma once

#include <QDialog>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "ui/action_editor.h"
#include "ui/action_image_list.h"
#include "ui/configuration_window_geometry.h"
#include "ui/configuration_window_lists.h"
#include "ui/configuration_window_picture.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvane {

class ButtonPictureArea;

// The configuration window: the user picks a device, one of its profiles and a button
// with an event type, edits that script and the button's filter flag, and manages the
// device's profiles. All edits go to the editing copy; "OK" and "Apply" save it and put
// it into service, "Cancel" drops what was changed since the last "Apply" once the user
// has agreed to lose it.
class TFMain final : public QDialog {
    Q_OBJECT

  public:
    struct Services {
        Runtime& runtime;                  // saves the editing copy and puts it in service
        TCVActionImageList* actionImages;  // icons of the action lines; none when null
        ActionEditorFactory actionEditor;  // opens the dialog that composes a line
        QString webPage;                   // the maker's page, offered without devices
    };

    TFMain(TArrayOfCVDevice& editingCopy, Services services, QWidget* parent = nullptr);
    ~TFMain() override;

    // The device chosen in cbDeviceChoice, -1 when none.
    std::int32_t CurrentDevice() const { return currentDevice_; }
    // What the selected item of cbButtonChoice stands for; button ID -1 when none.
    const TCVButtonIDAndType& ChosenEntry() const { return chosen_; }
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
    void ConnectHandlers();
    void FormCreate();

    void cbDeviceChoiceChange(int index);
    void SelectDevice(std::int32_t index);
    void cbProfilesChange(int index);
    void FillButtonList(std::int32_t profile);
    void cbButtonChoiceChange(int index);
    void ShowButtonPicture(const std::string& image);
    const LoadedPicture& PictureFor(const std::string& file);
    void RefreshActionList();
    void UpdateControlStates();

    void bProfileAddClick();
    void NewProfile();
    void ChooseLastProfile();
    void bProfileDuplicateClick();
    void bProfileRemoveClick();
    void bProfileRenameClick();
    void cbFilterButtonClick(bool checked);

    void bAddActionClick();
    void bModifyActionClick();
    void lvActionsDblClick(QTreeWidgetItem* line);
    void bRemoveActionClick();
    void bIndentClick();
    void bUnindentClick();
    void bActionUpClick();
    void bActionDownClick();
    bool RunActionEditor(TCVAction& action, bool modify);
    void ScriptEdited(int lineToSelect);

    void bOkClick();
    void bApplyClick();
    std::optional<SaveSummary> SaveEditedConfiguration();
    void KeepRunningProfiles();
    QMessageBox* ShowSaveWarnings(const std::vector<std::string>& warnings);
    void lNoDevicesClick();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowError(const QString& name, const QString& text);

    TCVDevice* Device();
    TCVFilterDeviceButton* ChosenButton();
    TCVActionArray* ChosenScript();
    int SelectedLine() const;

    TArrayOfCVDevice& editingCopy_;
    Services services_;

    std::int32_t currentDevice_ = -1;
    TCVButtonIDAndType chosen_;
    std::vector<TCVButtonIDAndType> buttonEntries_;  // one per item of cbButtonChoice
    bool modified_ = false;
    TArrayOfCVDevice saved_;  // the editing copy as at opening or at the last save
    // Per device of the editing copy: whether its current profile was set here.
    std::vector<bool> profileSetHere_;
    QIcon noIcon_;  // keeps the text of a line without icon in the text column
    QPointer<QMessageBox> discardQuestion_;  // asked on closing with unsaved changes
    std::string shownPictureFile_;           // the picture file last loaded, with its result
    LoadedPicture shownPicture_;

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
    QPushButton* bOk_;
    QPushButton* bApply_;
    QPushButton* bCancel_;
};

}  // namespace corvane

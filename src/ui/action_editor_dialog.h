#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "engine/action.h"
#include "plugins/plugin_host.h"
#include "ui/action_build.h"
#include "ui/action_editor_services.h"
#include "ui/labeled_edit.h"
#include "ui/radio_group.h"

namespace corvane {

// The action editor dialog: a navigation tree chooses a page, each page composes one
// family of actions, and the dialog action follows every change of the controls.
//
// Life: created for one Add or Modify (the lists are filled, building is off); for
// Modify the caller puts the action into DialogAction() and runs ReadCommand(); the
// first show turns building on; OK sets the result flag to 1 and closes.
class TFAddAction final : public QDialog {
    Q_OBJECT

  public:
    explicit TFAddAction(ActionEditorServices services, QWidget* parent = nullptr);
    ~TFAddAction() override;

    // The action being edited and returned.
    TCVAction& DialogAction() { return action_; }
    const TCVAction& DialogAction() const { return action_; }
    // Building is on once the dialog has been shown.
    bool Shown() const { return shown_; }
    // 1 when the dialog was closed with OK, otherwise 0.
    int ResultFlag() const { return tag_; }

    // Shows the page of the dialog action's command and puts its fields into that
    // page's controls. Meant to run before the dialog is shown, so nothing is built
    // and OK returns the action as it came in until the user changes something.
    void ReadCommand();
    // Makes the dialog action, the description and the OK state from the active page.
    // Does nothing before the dialog has been shown.
    void BuildAction();
    // Selects the navigation node of page, which makes the page active.
    void ShowPage(QWidget* page);
    // Enables the controls of the chosen options and sets the track bar's scale.
    void UpdatePageControls();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // A page with the image index it shares with its navigation node, and its title.
    struct Page {
        QWidget* widget;
        int imageIndex;
        QString hint;
    };

    // Construction of the form and of each page.
    void CreateForm();
    QWidget* CreateNavigationTree();
    QWidget* CreatePanel1();
    QWidget* CreatePanel2();
    QWidget* CreateConditionsPage();
    QWidget* CreateVariablesPage();
    QWidget* CreateVolumePage();
    QWidget* CreateKeyboardPage();
    QWidget* CreateExecutePage();
    QWidget* CreateWindowPage();
    QWidget* CreateMousePage();
    QWidget* CreateProfilesPage();
    QWidget* CreatePluginsPage();
    QWidget* AddPage(QWidget* widget, const char* name, int imageIndex, const QString& hint);
    void ConnectEvents();

    // Filling of the lists at creation and on changes.
    void FormCreate();
    void FillSpecialVariables();
    void FillMixerDevices();
    void FillMixerLines();
    void FillKeys();
    void FillProfileDevices();
    void FillDeviceProfiles();
    void FillPlugins();

    void FormShow();
    void NodeChoice(QTreeWidgetItem* node);
    QTreeWidgetItem* FindNode(int imageIndex) const;
    const Page* FindPage(int imageIndex) const;

    // Handlers.
    void ChoiceClicked();
    void lvSpecialVariablesDblClick();
    void bExecuteProgramBrowseClick();
    void bPluginGetClick();
    void bPluginAboutClick();
    void bOKClick();
    std::shared_ptr<TCVPlugin> SelectedPlugin() const;
    void ShowDescription(const QString& description);

    // Building, one function per page.
    ActionBuild BuildConditions() const;
    ActionBuild BuildVariables() const;
    ActionBuild BuildVolume() const;
    ActionBuild BuildKeyboard() const;
    ActionBuild BuildExecute() const;
    ActionBuild BuildWindow() const;
    ActionBuild BuildMouse() const;
    ActionBuild BuildProfiles() const;

    // Reading back, one function per family with page-specific fields.
    void ReadCondition(bool different);
    void ReadWindow();
    void ReadVolume();
    void ReadKeyboard();
    void ReadMouse();
    void ReadProfile();
    // Chooses an option as a click on it does, before the dialog builds.
    void Choose(QRadioButton& option);
    void SetScale(int minimum, int maximum, int tick, int step, int page);

    ActionEditorServices services_;
    TCVAction action_;
    bool shown_ = false;
    int tag_ = 0;
    std::shared_ptr<const TArrayOfCVPlugin> plugins_;  // the rows of lvPluginListView

    QList<QIcon> ilMainImageList_;
    std::vector<Page> pages_;

    QTreeWidget* tvNavigationTreeView_ = nullptr;
    QLabel* lTitle_ = nullptr;
    QStackedWidget* pcMainPageControl_ = nullptr;
    QWidget* TSConditions_ = nullptr;
    QWidget* TSVariables_ = nullptr;
    QWidget* TSVolume_ = nullptr;
    QWidget* TSKeyboard_ = nullptr;
    QWidget* TSExecute_ = nullptr;
    QWidget* TSWindow_ = nullptr;
    QWidget* TSMouse_ = nullptr;
    QWidget* TSProfiles_ = nullptr;
    QWidget* TSPlugins_ = nullptr;
    LabeledEdit* leActionDescr_ = nullptr;
    QPushButton* bOK_ = nullptr;
    QPushButton* bCancel_ = nullptr;
    QFileDialog* odMainOpenDialog_ = nullptr;

    QRadioButton* rbConditionCheckValue_ = nullptr;
    LabeledEdit* leConditionVarName_ = nullptr;
    QComboBox* cbConditionTestEqualsOrNot_ = nullptr;
    LabeledEdit* leConditionVarValue_ = nullptr;
    QCheckBox* cbConditionIncludeElse_ = nullptr;
    QLabel* lConditionSpecialVariables_ = nullptr;
    QTreeWidget* lvSpecialVariables_ = nullptr;
    QRadioButton* rbConditionSimpleElse_ = nullptr;

    QRadioButton* rbVariableSetValue_ = nullptr;
    LabeledEdit* leVariableSetName_ = nullptr;
    LabeledEdit* leVariableSetValue_ = nullptr;
    QRadioButton* rbVariableDestroy_ = nullptr;
    LabeledEdit* leVariableDestroyName_ = nullptr;
    QRadioButton* rbVariableIncrement_ = nullptr;
    LabeledEdit* leVariableIncrementName_ = nullptr;
    QLabel* lVariableIncrementValueLabel_ = nullptr;
    QSpinBox* seVariableIncrementValue_ = nullptr;
    QLabel* lVariableIncrementComment_ = nullptr;

    QLabel* lVolumeMixerDevice_ = nullptr;
    QComboBox* cbVolumeDeviceList_ = nullptr;
    QLabel* lVolumeMixerLine_ = nullptr;
    QComboBox* cbVolumeLineList_ = nullptr;
    QRadioButton* rbVolumeMute_ = nullptr;
    QRadioButton* rbVolumeIncrease_ = nullptr;
    QRadioButton* rbVolumeDecrease_ = nullptr;
    QRadioButton* rbVolumeSet_ = nullptr;
    QLabel* lVolumeHowMuch_ = nullptr;
    QLabel* lVolumeMathOperation_ = nullptr;
    QSlider* tbVolumeHowMuch_ = nullptr;

    QLabel* lKeyboardKey_ = nullptr;
    QComboBox* cbKeyboardKeys_ = nullptr;
    QLabel* lKeyboardModifiers_ = nullptr;
    QCheckBox* cbKeyboardModifierCtrl_ = nullptr;
    QCheckBox* cbKeyboardModifierAlt_ = nullptr;
    QCheckBox* cbKeyboardModifierShift_ = nullptr;
    QCheckBox* cbKeyboardModifierWin_ = nullptr;
    RadioGroup* rgKeyboardActionChoice_ = nullptr;

    QRadioButton* rbExecuteExternalProgram_ = nullptr;
    LabeledEdit* leExecuteExternalProgram_ = nullptr;
    QPushButton* bExecuteProgramBrowse_ = nullptr;
    LabeledEdit* leExecuteExternalProgramParameters_ = nullptr;
    LabeledEdit* leExecuteExternalProgramDirectory_ = nullptr;
    QRadioButton* rbExecuteCommand_ = nullptr;
    LabeledEdit* leExecuteCommandCommand_ = nullptr;

    QRadioButton* rbCurrentWindowMinimize_ = nullptr;
    QRadioButton* rbCurrentWindowMaximize_ = nullptr;
    QRadioButton* rbCurrentWindowClose_ = nullptr;

    RadioGroup* rgMouse_ = nullptr;

    QRadioButton* rbChangeProfile_ = nullptr;
    QLabel* lProfileChangeDevice_ = nullptr;
    QComboBox* cbProfileChangeDevice_ = nullptr;
    QLabel* lProfileChangeProfile_ = nullptr;
    QComboBox* cbProfileChoice_ = nullptr;

    QPushButton* bPluginGet_ = nullptr;
    QPushButton* bPluginAbout_ = nullptr;
    QTreeWidget* lvPluginListView_ = nullptr;
};

}  // namespace corvane

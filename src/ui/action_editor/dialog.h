#pragma once

#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <vector>

#include "engine/action.h"
#include "ui/action_editor/page.h"
#include "ui/action_editor/services.h"
#include "ui/widgets/labeled_edit.h"

namespace corvane {

class ConditionsPage;
class ExecutePage;
class KeyboardPage;
class MousePage;
class PluginsPage;
class ProfilesPage;
class VariablesPage;
class VolumePage;
class WindowPage;

// The action editor dialog: a navigation tree chooses a page, each page composes one
// family of actions, and the dialog action follows every change of the controls. The
// dialog holds the navigation, the description and OK/Cancel; the pages hold their
// controls and what is made of them.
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
    // Enables the controls of the chosen options on every page.
    void UpdatePageControls();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // A page with the image index it shares with its navigation node, and its title.
    struct Page {
        ActionEditorPage* widget;
        int imageIndex;
        QString hint;
    };

    // Construction of the form.
    void CreateForm();
    QWidget* CreateNavigationTree();
    QWidget* CreatePanel1();
    QWidget* CreatePanel2();
    template <typename PageClass>
    PageClass* AddPage(PageClass* page, const char* name, int imageIndex, const QString& hint);
    void ConnectEvents();
    void FormCreate();

    // Navigation.
    void FormShow();
    void NodeChoice(QTreeWidgetItem* node);
    QTreeWidgetItem* FindNode(int imageIndex) const;
    const Page* FindPage(int imageIndex) const;

    // Reactions.
    void ChoiceClicked();
    void PluginActionChosen(TCVAction chosen);
    void bOKClick();
    void ShowDescription(const QString& description);

    ActionEditorServices services_;
    TCVAction action_;
    bool shown_ = false;
    int tag_ = 0;

    QList<QIcon> ilMainImageList_;
    std::vector<Page> pages_;  // in the order of the page control

    QTreeWidget* tvNavigationTreeView_ = nullptr;
    QLabel* lTitle_ = nullptr;
    QStackedWidget* pcMainPageControl_ = nullptr;
    ConditionsPage* TSConditions_ = nullptr;
    VariablesPage* TSVariables_ = nullptr;
    VolumePage* TSVolume_ = nullptr;
    KeyboardPage* TSKeyboard_ = nullptr;
    ExecutePage* TSExecute_ = nullptr;
    WindowPage* TSWindow_ = nullptr;
    MousePage* TSMouse_ = nullptr;
    ProfilesPage* TSProfiles_ = nullptr;
    PluginsPage* TSPlugins_ = nullptr;
    LabeledEdit* leActionDescr_ = nullptr;
    QPushButton* bOK_ = nullptr;
    QPushButton* bCancel_ = nullptr;
};

}  // namespace corvane

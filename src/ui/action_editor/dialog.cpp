#include "ui/action_editor/dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "ui/action_editor/conditions_page.h"
#include "ui/action_editor/execute_page.h"
#include "ui/action_editor/keyboard_page.h"
#include "ui/action_editor/mouse_page.h"
#include "ui/action_editor/plugins_page.h"
#include "ui/action_editor/profiles_page.h"
#include "ui/action_editor/variables_page.h"
#include "ui/action_editor/volume_page.h"
#include "ui/action_editor/window_page.h"
#include "ui/widgets/navigation_icons.h"

namespace corvane {
namespace {

constexpr int kDialogWidth = 597;
constexpr int kDialogHeight = 407;
constexpr int kTreeWidth = 185;
constexpr int kTreeIndentation = 19;
constexpr int kImageIndexRole = Qt::UserRole;

// Image indexes that pair the navigation nodes with their pages.
constexpr int kConditionsImage = 0;
constexpr int kVariablesImage = 1;
constexpr int kVolumeImage = 2;
constexpr int kKeyboardImage = 3;
constexpr int kExecuteImage = 4;
constexpr int kWindowImage = 5;
constexpr int kActionsImage = 8;
constexpr int kMouseImage = 9;
constexpr int kProfilesImage = 10;
constexpr int kPluginsImage = 11;

}  // namespace

TFAddAction::TFAddAction(ActionEditorServices services, QWidget* parent)
    : QDialog(parent), services_(services), ilMainImageList_(DrawNavigationIcons()) {
    CreateForm();
    ConnectEvents();
    FormCreate();
}

TFAddAction::~TFAddAction() = default;

void TFAddAction::CreateForm() {
    setObjectName("TFAddAction");
    setWindowTitle("Add an action");

    // The tree comes first, so that it is first in the tab order.
    QWidget* tree = CreateNavigationTree();
    QWidget* panel1 = CreatePanel1();
    QWidget* panel2 = CreatePanel2();

    auto* top = new QHBoxLayout;
    top->addWidget(tree);
    top->addWidget(panel1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(panel2);

    resize(kDialogWidth, kDialogHeight);
    // Centred on the screen, over its parent or not.
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    if (screen != nullptr) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

QWidget* TFAddAction::CreateNavigationTree() {
    tvNavigationTreeView_ = new QTreeWidget(this);
    tvNavigationTreeView_->setObjectName("tvNavigationTreeView");
    tvNavigationTreeView_->setFixedWidth(kTreeWidth);
    tvNavigationTreeView_->setHeaderHidden(true);
    tvNavigationTreeView_->setColumnCount(1);
    tvNavigationTreeView_->setIndentation(kTreeIndentation);
    tvNavigationTreeView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvNavigationTreeView_->setSelectionMode(QAbstractItemView::SingleSelection);
    tvNavigationTreeView_->setIconSize(QSize(16, 16));

    const auto node = [this](QTreeWidgetItem* item, const QString& caption, int imageIndex) {
        item->setText(0, caption);
        item->setData(0, kImageIndexRole, imageIndex);
        item->setIcon(0, ilMainImageList_.value(imageIndex));
        return item;
    };
    node(new QTreeWidgetItem(tvNavigationTreeView_), "Conditions", kConditionsImage);
    node(new QTreeWidgetItem(tvNavigationTreeView_), "Variables", kVariablesImage);
    node(new QTreeWidgetItem(tvNavigationTreeView_), "Profiles", kProfilesImage);
    QTreeWidgetItem* actions =
        node(new QTreeWidgetItem(tvNavigationTreeView_), "Actions", kActionsImage);
    node(new QTreeWidgetItem(actions), "Volume", kVolumeImage);
    node(new QTreeWidgetItem(actions), "Keyboard", kKeyboardImage);
    node(new QTreeWidgetItem(actions), "Mouse", kMouseImage);
    node(new QTreeWidgetItem(actions), "Execute", kExecuteImage);
    node(new QTreeWidgetItem(actions), "Window", kWindowImage);
    node(new QTreeWidgetItem(actions), "Plugins", kPluginsImage);
    return tvNavigationTreeView_;
}

QWidget* TFAddAction::CreatePanel1() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");

    lTitle_ = new QLabel(panel);
    lTitle_->setObjectName("lTitle");
    QFont bold = font();
    bold.setBold(true);
    if (bold.pixelSize() > 0) {
        bold.setPixelSize(bold.pixelSize() * 13 / 11);
    } else {
        bold.setPointSizeF(bold.pointSizeF() * 13 / 11);
    }
    lTitle_->setFont(bold);

    // The tabs are never shown: only the tree switches pages.
    pcMainPageControl_ = new QStackedWidget(panel);
    pcMainPageControl_->setObjectName("pcMainPageControl");
    TSConditions_ = AddPage(new ConditionsPage(services_.plugins, this), "TSConditions",
                            kConditionsImage, "Conditions");
    TSVariables_ = AddPage(new VariablesPage(this), "TSVariables", kVariablesImage, "Variables");
    TSVolume_ = AddPage(new VolumePage(services_.mixer, this), "TSVolume", kVolumeImage, "Volume");
    TSKeyboard_ = AddPage(new KeyboardPage(this), "TSKeyboard", kKeyboardImage, "Keyboard");
    TSExecute_ = AddPage(new ExecutePage(this), "TSExecute", kExecuteImage,
                         "Execute an external program or command");
    TSWindow_ = AddPage(new WindowPage(this), "TSWindow", kWindowImage, "Window Management");
    TSMouse_ = AddPage(new MousePage(this), "TSMouse", kMouseImage, "Mouse");
    TSProfiles_ =
        AddPage(new ProfilesPage(services_.devices, this), "TSProfiles", kProfilesImage, "");
    TSPlugins_ = AddPage(new PluginsPage(services_.plugins, this), "TSPlugins", kPluginsImage,
                         "Actions from plugins");

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lTitle_);
    layout->addWidget(pcMainPageControl_, 1);
    return panel;
}

template <typename PageClass>
PageClass* TFAddAction::AddPage(PageClass* page, const char* name, int imageIndex,
                                const QString& hint) {
    page->setObjectName(name);
    pcMainPageControl_->addWidget(page);
    pages_.push_back(Page{page, imageIndex, hint});
    return page;
}

QWidget* TFAddAction::CreatePanel2() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel2");
    leActionDescr_ = new LabeledEdit("leActionDescr", "Action Description:", panel);
    leActionDescr_->setReadOnly(true);
    bOK_ = new QPushButton("Ok", panel);
    bOK_->setObjectName("bOK");
    bOK_->setDefault(true);
    bCancel_ = new QPushButton("Cancel", panel);
    bCancel_->setObjectName("bCancel");

    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&leActionDescr_->EditLabel(), 0, 0);
    layout->addWidget(leActionDescr_, 1, 0);
    layout->addWidget(bOK_, 1, 1);
    layout->addWidget(bCancel_, 1, 2);
    layout->setColumnStretch(0, 1);
    return panel;
}

// Every page's signals are connected before the pages fill their lists, so that the
// fills that rebuild do so through the dialog.
void TFAddAction::ConnectEvents() {
    connect(tvNavigationTreeView_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { NodeChoice(current); });
    connect(pcMainPageControl_, &QStackedWidget::currentChanged, this, [this] { BuildAction(); });
    for (const Page& page : pages_) {
        connect(page.widget, &ActionEditorPage::ChoiceChanged, this, &TFAddAction::ChoiceClicked);
        connect(page.widget, &ActionEditorPage::Edited, this, [this] { BuildAction(); });
    }
    connect(TSPlugins_, &PluginsPage::ActionChosen, this, &TFAddAction::PluginActionChosen);
    connect(bOK_, &QPushButton::clicked, this, &TFAddAction::bOKClick);
    connect(bCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFAddAction::FormCreate() {
    shown_ = false;
    tvNavigationTreeView_->expandAll();
    for (const Page& page : pages_) {
        page.widget->Fill();
    }
    UpdatePageControls();
}

void TFAddAction::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        FormShow();
    }
}

// The show itself builds nothing. A new action has no node yet: the first one is
// selected as the tree takes the focus, which opens and builds the Conditions page.
// For Modify, the node of the action's page is already selected and nothing is built
// until the user changes something.
void TFAddAction::FormShow() {
    BuildAction();
    shown_ = true;
    if (tvNavigationTreeView_->currentItem() == nullptr) {
        tvNavigationTreeView_->setCurrentItem(tvNavigationTreeView_->topLevelItem(0));
    }
    tvNavigationTreeView_->setFocus();
}

void TFAddAction::NodeChoice(QTreeWidgetItem* node) {
    if (node == nullptr) {
        return;
    }
    const Page* page = FindPage(node->data(0, kImageIndexRole).toInt());
    if (page == nullptr) {
        return;  // a group node
    }
    pcMainPageControl_->setCurrentWidget(page->widget);
    lTitle_->setText(" " + page->hint);
    BuildAction();
}

const TFAddAction::Page* TFAddAction::FindPage(int imageIndex) const {
    const auto found = std::ranges::find(pages_, imageIndex, &Page::imageIndex);
    return found != pages_.end() ? &*found : nullptr;
}

QTreeWidgetItem* TFAddAction::FindNode(int imageIndex) const {
    std::vector<QTreeWidgetItem*> pending;
    for (int index = tvNavigationTreeView_->topLevelItemCount() - 1; index >= 0; --index) {
        pending.push_back(tvNavigationTreeView_->topLevelItem(index));
    }
    while (!pending.empty()) {
        QTreeWidgetItem* node = pending.back();
        pending.pop_back();
        if (node->data(0, kImageIndexRole).toInt() == imageIndex) {
            return node;
        }
        for (int index = node->childCount() - 1; index >= 0; --index) {
            pending.push_back(node->child(index));
        }
    }
    return nullptr;
}

void TFAddAction::ShowPage(QWidget* page) {
    const auto found = std::ranges::find(pages_, page, &Page::widget);
    if (found == pages_.end()) {
        return;
    }
    if (QTreeWidgetItem* node = FindNode(found->imageIndex)) {
        tvNavigationTreeView_->setCurrentItem(node);
    }
    pcMainPageControl_->setCurrentWidget(page);
}

// The page of the command's family shows it; a command of no page's family (an object
// command, a text of no family) shows nothing.
void TFAddAction::ReadCommand() {
    const SharedCommand& command = action_.Command;
    if (command.empty()) {
        return;
    }
    for (ActionEditorPage* page : std::initializer_list<ActionEditorPage*>{
             TSVariables_, TSConditions_, TSExecute_, TSWindow_, TSVolume_, TSKeyboard_, TSMouse_,
             TSProfiles_, TSPlugins_}) {
        if (page->Reads(command)) {
            ShowPage(page);
            page->Read(command);
            return;
        }
    }
}

void TFAddAction::BuildAction() {
    if (!shown_) {
        return;
    }
    const auto* page = static_cast<const ActionEditorPage*>(pcMainPageControl_->currentWidget());
    const ActionBuild build = page->Build();
    if (!build.Image.empty()) {
        action_.Image = build.Image;
    }
    if (build.SetsAction) {
        action_.Kind = build.Kind;
        action_.Caption = build.Description;
        action_.Command = build.Command;
    }
    ShowDescription(QString::fromStdString(build.Description));
    leActionDescr_->setEnabled(build.Valid);
    bOK_->setEnabled(build.Valid);
}

void TFAddAction::ChoiceClicked() {
    UpdatePageControls();
    BuildAction();
}

void TFAddAction::UpdatePageControls() {
    for (const Page& page : pages_) {
        page.widget->UpdateControls();
    }
}

// The plug-in's action replaces the dialog action, except for its place in the script:
// a modified line keeps its indentation, so that it stays under its condition.
void TFAddAction::PluginActionChosen(TCVAction chosen) {
    chosen.Indentation = action_.Indentation;
    action_ = std::move(chosen);
    leActionDescr_->setEnabled(true);
    ShowDescription(QString::fromStdString(action_.Caption));
    bOK_->setEnabled(true);
}

// A long description shows its beginning, where it says what the action does.
void TFAddAction::ShowDescription(const QString& description) {
    leActionDescr_->setText(description);
    leActionDescr_->setCursorPosition(0);
}

void TFAddAction::bOKClick() {
    tag_ = 1;
    accept();
}

}  // namespace corvane

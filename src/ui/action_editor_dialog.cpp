#include "ui/action_editor_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "actions/keyboard_keys.h"
#include "actions/mixer/mixer_line_names.h"
#include "engine/system_variable.h"
#include "ui/navigation_icons.h"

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

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

// A row of a report list; each cell's tool tip holds its whole text.
void AddRow(QTreeWidget& list, const QStringList& columns) {
    auto* row = new QTreeWidgetItem(&list, columns);
    for (int column = 0; column < columns.size(); ++column) {
        row->setToolTip(column, columns[column]);
    }
}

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

    odMainOpenDialog_ = new QFileDialog(this);
    odMainOpenDialog_->setObjectName("odMainOpenDialog");
    odMainOpenDialog_->setFileMode(QFileDialog::ExistingFile);
    odMainOpenDialog_->setAcceptMode(QFileDialog::AcceptOpen);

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
    TSConditions_ = AddPage(CreateConditionsPage(), "TSConditions", kConditionsImage, "Conditions");
    TSVariables_ = AddPage(CreateVariablesPage(), "TSVariables", kVariablesImage, "Variables");
    TSVolume_ = AddPage(CreateVolumePage(), "TSVolume", kVolumeImage, "Volume");
    TSKeyboard_ = AddPage(CreateKeyboardPage(), "TSKeyboard", kKeyboardImage, "Keyboard");
    TSExecute_ = AddPage(CreateExecutePage(), "TSExecute", kExecuteImage,
                         "Execute an external program or command");
    TSWindow_ = AddPage(CreateWindowPage(), "TSWindow", kWindowImage, "Window Management");
    TSMouse_ = AddPage(CreateMousePage(), "TSMouse", kMouseImage, "Mouse");
    TSProfiles_ = AddPage(CreateProfilesPage(), "TSProfiles", kProfilesImage, "");
    TSPlugins_ = AddPage(CreatePluginsPage(), "TSPlugins", kPluginsImage, "Actions from plugins");

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lTitle_);
    layout->addWidget(pcMainPageControl_, 1);
    return panel;
}

QWidget* TFAddAction::AddPage(QWidget* widget, const char* name, int imageIndex,
                              const QString& hint) {
    widget->setObjectName(name);
    pcMainPageControl_->addWidget(widget);
    pages_.push_back(Page{widget, imageIndex, hint});
    return widget;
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

void TFAddAction::FormCreate() {
    shown_ = false;
    tvNavigationTreeView_->expandAll();
    FillSpecialVariables();
    FillMixerDevices();
    FillKeys();
    FillProfileDevices();
    FillPlugins();
    UpdatePageControls();
}

void TFAddAction::FillSpecialVariables() {
    lvSpecialVariables_->clear();
    const auto addRow = [this](const TCVSystemVariable& row) {
        AddRow(*lvSpecialVariables_,
               {ToQString(row.Name), ToQString(row.Description), ToQString(row.Source)});
    };
    std::ranges::for_each(BuiltInSpecialVariables(), addRow);
    std::ranges::for_each(services_.plugins.PluginVariables(), addRow);
}

void TFAddAction::FillMixerDevices() {
    const std::vector<MixerDestinationNames> destinations = ReadMixerLineNames(services_.mixer);
    {
        const QSignalBlocker quiet(cbVolumeDeviceList_);
        cbVolumeDeviceList_->clear();
        for (const MixerDestinationNames& destination : destinations) {
            cbVolumeDeviceList_->addItem(ToQString(destination.Name));
        }
        if (cbVolumeDeviceList_->count() == 0) {
            TSVolume_->setEnabled(false);
            return;
        }
        cbVolumeDeviceList_->setCurrentIndex(0);
    }
    FillMixerLines();
}

void TFAddAction::FillMixerLines() {
    const std::vector<MixerDestinationNames> destinations = ReadMixerLineNames(services_.mixer);
    {
        const QSignalBlocker quiet(cbVolumeLineList_);
        cbVolumeLineList_->clear();
        const int chosen = cbVolumeDeviceList_->currentIndex();
        if (chosen >= 0 && static_cast<std::size_t>(chosen) < destinations.size()) {
            const MixerDestinationNames& destination =
                destinations[static_cast<std::size_t>(chosen)];
            cbVolumeLineList_->addItem(ToQString(destination.Name));
            for (const std::string& source : destination.Sources) {
                cbVolumeLineList_->addItem(ToQString(source));
            }
        }
        const bool any = cbVolumeLineList_->count() > 0;
        cbVolumeLineList_->setEnabled(any);
        if (any) {
            cbVolumeLineList_->setCurrentIndex(0);
        }
    }
    UpdatePageControls();
    BuildAction();
}

void TFAddAction::FillKeys() {
    const QSignalBlocker quiet(cbKeyboardKeys_);
    cbKeyboardKeys_->clear();
    for (const TKeybKey& key : KeyboardKeys) {
        cbKeyboardKeys_->addItem(
            QString::fromUtf8(key.Caption.data(), static_cast<qsizetype>(key.Caption.size())));
    }
    cbKeyboardKeys_->setCurrentIndex(-1);
}

void TFAddAction::FillProfileDevices() {
    {
        const QSignalBlocker quiet(cbProfileChangeDevice_);
        cbProfileChangeDevice_->clear();
        for (const TCVDevice& device : services_.devices) {
            cbProfileChangeDevice_->addItem(ToQString(device.Name));
        }
        cbProfileChangeDevice_->setCurrentIndex(-1);
        cbProfileChangeDevice_->setEditText(QString());
    }
    FillDeviceProfiles();
}

void TFAddAction::FillDeviceProfiles() {
    {
        const QSignalBlocker quiet(cbProfileChoice_);
        cbProfileChoice_->clear();
        const std::string name = cbProfileChangeDevice_->currentText().toStdString();
        const auto device = std::ranges::find(services_.devices, name, &TCVDevice::Name);
        if (device != services_.devices.end()) {
            for (const TCVProfile& profile : device->Profiles) {
                cbProfileChoice_->addItem(ToQString(profile.Caption));
            }
        }
        cbProfileChoice_->setCurrentIndex(-1);
        cbProfileChoice_->setEditText(QString());
    }
    UpdatePageControls();
    BuildAction();
}

void TFAddAction::FillPlugins() {
    lvPluginListView_->clear();
    plugins_ = services_.plugins.Plugins();
    for (const std::shared_ptr<TCVPlugin>& plugin : *plugins_) {
        AddRow(*lvPluginListView_,
               {ToQString(plugin->Name()), ToQString(plugin->Description()),
                ToQString(plugin->Author()), ToQString(plugin->LibraryFileName())});
    }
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

}  // namespace corvane

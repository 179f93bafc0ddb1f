#include "ui/configuration_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>

#include "store/paths.h"
#include "ui/configuration_window_picture_area.h"
#include "ui/web_page.h"

namespace corvane {
namespace {

constexpr QSize kClientSize(738, 544);
constexpr QSize kPictureAreaSize(249, 385);
constexpr int kActionColumnWidth = 335;
constexpr int kActionFontPixels = 12;
constexpr QSize kActionIconSize(16, 16);
constexpr std::uint8_t kDeepestIndentation = 255;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

template <typename Widget, typename... Arguments>
Widget* Named(const char* name, QWidget* parent, Arguments&&... arguments) {
    auto* widget = new Widget(std::forward<Arguments>(arguments)..., parent);
    widget->setObjectName(name);
    return widget;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = Named<QPushButton>(name, parent, caption);
    button->setAutoDefault(false);
    return button;
}

// A transparent icon for lines whose icon is missing: every line then starts its text
// in the same column, which the indentation needs.
QIcon NoIcon() {
    QPixmap blank(kActionIconSize);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

// A fixed-pitch font, so that the indentation of action lines lines up.
QFont ActionListFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Courier New"), font.family()});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(kActionFontPixels);
    return font;
}

}  // namespace

TFMain::TFMain(TArrayOfCVDevice& editingCopy, Services services, QWidget* parent)
    : QDialog(parent),
      editingCopy_(editingCopy),
      services_(std::move(services)),
      noIcon_(NoIcon()) {
    setObjectName("TFMain");
    setWindowTitle("Corvane - Configuration");
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    BuildControls();
    LayOutControls();
    ConnectHandlers();
    FormCreate();
}

TFMain::~TFMain() {
    // The list is destroyed after this object's own part; it must not call back.
    disconnect(lvActions_, nullptr, this, nullptr);
}

ButtonRectangle TFMain::ButtonRect() const {
    return pName_->Frame();
}

void TFMain::BuildControls() {
    lNoDevices_ = Named<QLabel>("lNoDevices", this,
                                "You don't have any devices installed. Please go to " +
                                    services_.webPage + " to get some.");
    QFont bold = lNoDevices_->font();
    bold.setBold(true);
    lNoDevices_->setFont(bold);
    lNoDevices_->setCursor(Qt::PointingHandCursor);
    lNoDevices_->setWordWrap(true);
    lNoDevices_->setMargin(4);
    lNoDevices_->setAutoFillBackground(true);
    QPalette orange = lNoDevices_->palette();
    orange.setColor(QPalette::Window, QColor(250, 177, 80));
    lNoDevices_->setPalette(orange);
    lNoDevices_->hide();
    lNoDevices_->installEventFilter(this);

    cbDeviceChoice_ = Named<QComboBox>("cbDeviceChoice", this);
    pName_ = new ButtonPictureArea(this);
    pName_->setFixedSize(kPictureAreaSize);

    lProfiles_ = Named<QLabel>("lProfiles", this, "Profile:");
    cbProfiles_ = Named<QComboBox>("cbProfiles", this);
    lProfiles_->setBuddy(cbProfiles_);
    bProfileAdd_ = Button("bProfileAdd", "Add...", this);
    bProfileRename_ = Button("bProfileRename", "Rename...", this);
    bProfileDuplicate_ = Button("bProfileDuplicate", "Duplicate...", this);
    bProfileRemove_ = Button("bProfileRemove", "Remove...", this);

    lButtons_ = Named<QLabel>("lButtons", this, "Buttons");
    cbButtonChoice_ = Named<QComboBox>("cbButtonChoice", this);
    lButtons_->setBuddy(cbButtonChoice_);

    lActions_ = Named<QLabel>("lActions", this, "Actions:");
    lvActions_ = Named<QTreeWidget>("lvActions", this);
    lActions_->setBuddy(lvActions_);
    lvActions_->setColumnCount(1);
    lvActions_->setHeaderHidden(true);
    lvActions_->setRootIsDecorated(false);
    lvActions_->setIndentation(0);
    lvActions_->setUniformRowHeights(true);
    lvActions_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvActions_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvActions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvActions_->setIconSize(kActionIconSize);
    lvActions_->setFont(ActionListFont());
    // One column, 335 pixels wide or the width of the list when that is more.
    lvActions_->header()->setMinimumSectionSize(kActionColumnWidth);
    lvActions_->setColumnWidth(0, kActionColumnWidth);

    bAddAction_ = Button("bAddAction", "Add...", this);
    bModifyAction_ = Button("bModifyAction", "Modify...", this);
    bRemoveAction_ = Button("bRemoveAction", "Remove...", this);
    bUnindent_ = Button("bUnindent", "Unindent", this);
    bIndent_ = Button("bIndent", "Indent", this);
    bActionUp_ = Button("bActionUp", "Up", this);
    bActionDown_ = Button("bActionDown", "Down", this);

    cbFilterButton_ = Named<QCheckBox>("cbFilterButton", this,
                                       "Prevent this button events from going to the next "
                                       "softwares");

    bOk_ = Named<QPushButton>("bOk", this, "OK");
    bOk_->setDefault(true);
    bApply_ = Button("bApply", "Apply", this);
    bCancel_ = Button("bCancel", "Cancel", this);
}

void TFMain::LayOutControls() {
    auto* profileChoice = new QHBoxLayout;
    profileChoice->addWidget(lProfiles_);
    profileChoice->addWidget(cbProfiles_, 1);

    auto* profileOperations = new QHBoxLayout;
    profileOperations->addStretch();
    for (QPushButton* button :
         {bProfileAdd_, bProfileRename_, bProfileDuplicate_, bProfileRemove_}) {
        profileOperations->addWidget(button);
    }

    auto* buttonChoice = new QHBoxLayout;
    buttonChoice->addWidget(lButtons_);
    buttonChoice->addWidget(cbButtonChoice_, 1);

    auto* actionOperations = new QVBoxLayout;
    for (QPushButton* button : {bAddAction_, bModifyAction_, bRemoveAction_, bUnindent_, bIndent_,
                                bActionUp_, bActionDown_}) {
        actionOperations->addWidget(button);
    }
    actionOperations->addStretch();

    auto* actions = new QHBoxLayout;
    actions->addWidget(lvActions_, 1);
    actions->addLayout(actionOperations);

    auto* editing = new QVBoxLayout;
    editing->addLayout(profileChoice);
    editing->addLayout(profileOperations);
    editing->addSpacing(8);
    editing->addLayout(buttonChoice);
    editing->addSpacing(8);
    editing->addWidget(lActions_);
    editing->addLayout(actions, 1);
    editing->addWidget(cbFilterButton_);

    auto* body = new QHBoxLayout;
    body->addWidget(pName_, 0, Qt::AlignTop);
    body->addLayout(editing, 1);

    auto* commit = new QHBoxLayout;
    commit->addStretch();
    commit->addWidget(bOk_);
    commit->addWidget(bApply_);
    commit->addWidget(bCancel_);

    auto* window = new QVBoxLayout(this);
    window->addWidget(lNoDevices_);
    window->addWidget(cbDeviceChoice_);
    window->addLayout(body, 1);
    window->addLayout(commit);

    resize(kClientSize.expandedTo(minimumSizeHint()));
}

void TFMain::ConnectHandlers() {
    connect(cbDeviceChoice_, &QComboBox::activated, this, &TFMain::cbDeviceChoiceChange);
    connect(cbProfiles_, &QComboBox::activated, this, &TFMain::cbProfilesChange);
    connect(cbButtonChoice_, &QComboBox::activated, this, &TFMain::cbButtonChoiceChange);
    connect(lvActions_, &QTreeWidget::itemSelectionChanged, this, &TFMain::UpdateControlStates);
    connect(lvActions_, &QTreeWidget::itemDoubleClicked, this, &TFMain::lvActionsDblClick);
    connect(cbFilterButton_, &QCheckBox::clicked, this, &TFMain::cbFilterButtonClick);

    connect(bProfileAdd_, &QPushButton::clicked, this, &TFMain::bProfileAddClick);
    connect(bProfileRename_, &QPushButton::clicked, this, &TFMain::bProfileRenameClick);
    connect(bProfileDuplicate_, &QPushButton::clicked, this, &TFMain::bProfileDuplicateClick);
    connect(bProfileRemove_, &QPushButton::clicked, this, &TFMain::bProfileRemoveClick);

    connect(bAddAction_, &QPushButton::clicked, this, &TFMain::bAddActionClick);
    connect(bModifyAction_, &QPushButton::clicked, this, &TFMain::bModifyActionClick);
    connect(bRemoveAction_, &QPushButton::clicked, this, &TFMain::bRemoveActionClick);
    connect(bIndent_, &QPushButton::clicked, this, &TFMain::bIndentClick);
    connect(bUnindent_, &QPushButton::clicked, this, &TFMain::bUnindentClick);
    connect(bActionUp_, &QPushButton::clicked, this, &TFMain::bActionUpClick);
    connect(bActionDown_, &QPushButton::clicked, this, &TFMain::bActionDownClick);

    connect(bOk_, &QPushButton::clicked, this, &TFMain::bOkClick);
    connect(bApply_, &QPushButton::clicked, this, &TFMain::bApplyClick);
    connect(bCancel_, &QPushButton::clicked, this, &TFMain::reject);
}

void TFMain::FormCreate() {
    cbDeviceChoice_->clear();
    for (const TCVDevice& device : editingCopy_) {
        cbDeviceChoice_->addItem(Text(device.Manufacturer + " - " + device.Name));
    }
    cbDeviceChoice_->setCurrentIndex(-1);
    currentDevice_ = -1;
    chosen_ = {};
    modified_ = false;
    saved_ = editingCopy_;
    profileSetHere_.assign(editingCopy_.size(), false);
    UpdateControlStates();
    lNoDevices_->setVisible(editingCopy_.empty());
}

// Device choice: the picture, the device's profiles, and empty button and action lists.
void TFMain::cbDeviceChoiceChange(int index) {
    SelectDevice(index);
}

void TFMain::SelectDevice(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= editingCopy_.size()) {
        return;
    }
    currentDevice_ = index;
    // The button list is emptied, so nothing is chosen any more: no script of another
    // device or profile stays listed.
    chosen_ = {};
    buttonEntries_.clear();
    cbButtonChoice_->clear();
    cbProfiles_->clear();
    for (const TCVProfile& profile : Device()->Profiles) {
        cbProfiles_->addItem(Text(profile.Caption));
    }
    cbProfiles_->setCurrentIndex(-1);
    RefreshActionList();
    UpdateControlStates();
    ShowButtonPicture(Device()->Image);
}

// Profile choice: the profile becomes the device's current one and its buttons are
// listed; the button chosen before stays chosen.
void TFMain::cbProfilesChange(int index) {
    if (Device() == nullptr || index < 0) {
        return;
    }
    const bool hadButton = cbButtonChoice_->currentIndex() >= 0;
    const QString rememberedText = cbButtonChoice_->currentText();
    const TCVButtonIDAndType previous = chosen_;
    FillButtonList(index);

    // Items are matched by text, letter case ignored; among equal texts the item of the
    // same button and event type wins, so that the list and the script shown agree.
    int reselected = -1;
    for (int item = 0; hadButton && item < cbButtonChoice_->count(); ++item) {
        if (cbButtonChoice_->itemText(item).compare(rememberedText, Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (reselected < 0) {
            reselected = item;
        }
        if (buttonEntries_[static_cast<std::size_t>(item)] == previous) {
            reselected = item;
            break;
        }
    }
    cbButtonChoice_->setCurrentIndex(reselected);
    chosen_ = reselected >= 0 ? buttonEntries_[static_cast<std::size_t>(reselected)]
                              : TCVButtonIDAndType{};
    RefreshActionList();
    UpdateControlStates();
    const TCVFilterDeviceButton* button = ChosenButton();
    ShowButtonPicture(button != nullptr ? button->Image : Device()->Image);
}

void TFMain::FillButtonList(std::int32_t profile) {
    TCVDevice& device = *Device();
    if (profile < 0 || static_cast<std::size_t>(profile) >= device.Profiles.size()) {
        return;
    }
    cbButtonChoice_->clear();
    buttonEntries_.clear();
    for (ButtonListItem& item :
         ButtonListItems(device.DeviceType, device.Profiles[static_cast<std::size_t>(profile)])) {
        cbButtonChoice_->addItem(Text(item.text));
        buttonEntries_.push_back(item.entry);
    }
    cbButtonChoice_->setCurrentIndex(-1);
    device.CurrentProfile = profile;
    profileSetHere_[static_cast<std::size_t>(currentDevice_)] = true;
}

void TFMain::cbButtonChoiceChange(int index) {
    if (Device() == nullptr) {
        return;
    }
    chosen_ = index >= 0 && static_cast<std::size_t>(index) < buttonEntries_.size()
                  ? buttonEntries_[static_cast<std::size_t>(index)]
                  : TCVButtonIDAndType{};
    const TCVFilterDeviceButton* button = ChosenButton();
    ShowButtonPicture(button != nullptr ? button->Image : Device()->Image);
    RefreshActionList();
    UpdateControlStates();
}

// image is a picture file, or the device folder followed by a rectangle text that
// frames the button on the device picture.
void TFMain::ShowButtonPicture(const std::string& image) {
    const ButtonPictureText text = ReadButtonPictureText(image);
    const LoadedPicture& picture = PictureFor(text.isRectangle ? Device()->Image : image);
    // Without a picture there is nothing to frame.
    pName_->Show(picture.image, picture.image.isNull() ? ButtonRectangle{} : text.rectangle);
}

// Loads a picture unless it is the one shown already, so that choosing the buttons of
// one device neither reads its picture again nor repeats a report about it. A picture
// that cannot be shown is reported; the area is then left empty and the choice goes on.
const LoadedPicture& TFMain::PictureFor(const std::string& file) {
    if (file == shownPictureFile_) {
        return shownPicture_;
    }
    shownPictureFile_ = file;
    // A device whose description names no picture has its bare folder, or nothing, here.
    shownPicture_ = FileNamePart(file).empty() ? LoadedPicture{} : LoadPicture(TextPath(file));
    if (!shownPicture_.error.isEmpty()) {
        ShowError("PictureError", shownPicture_.error);
    }
    return shownPicture_;
}

void TFMain::RefreshActionList() {
    lvActions_->clear();
    const TCVFilterDeviceButton* button = ChosenButton();
    if (button == nullptr) {
        return;
    }
    for (const TCVAction& action : ScriptFor(*button, chosen_.Type)) {
        auto* line = new QTreeWidgetItem(lvActions_, {Text(ActionLineText(action))});
        const int icon = services_.actionImages != nullptr
                             ? services_.actionImages->IndexOfImage(action.Image)
                             : -1;
        line->setIcon(0, icon >= 0 ? QIcon(services_.actionImages->Images().at(icon)) : noIcon_);
    }
    cbFilterButton_->setChecked(button->Filtered);
}

void TFMain::UpdateControlStates() {
    const TCVDevice* device = Device();
    const bool deviceChosen = device != nullptr;
    const bool profileSelected = deviceChosen && cbProfiles_->currentIndex() >= 0;
    const bool buttonsShown = deviceChosen && device->CurrentProfile != -1;
    const bool buttonSelected = cbButtonChoice_->currentIndex() >= 0;
    const bool actionsShown = buttonsShown && buttonSelected;
    const int line = SelectedLine();
    const bool lineSelected = deviceChosen && line >= 0;
    const int lastLine = lvActions_->topLevelItemCount() - 1;

    lProfiles_->setEnabled(deviceChosen);
    cbProfiles_->setEnabled(deviceChosen);
    bProfileAdd_->setEnabled(deviceChosen);
    for (QWidget* control : {bProfileDuplicate_, bProfileRemove_, bProfileRename_}) {
        control->setEnabled(profileSelected);
    }
    lButtons_->setEnabled(buttonsShown);
    cbButtonChoice_->setEnabled(buttonsShown);
    lActions_->setEnabled(actionsShown);
    lvActions_->setEnabled(actionsShown);
    cbFilterButton_->setEnabled(actionsShown && device->FilterCapable);
    bAddAction_->setEnabled(deviceChosen && buttonSelected);
    bModifyAction_->setEnabled(lineSelected);
    bRemoveAction_->setEnabled(lineSelected);
    bIndent_->setEnabled(lineSelected);
    bActionUp_->setEnabled(lineSelected && line > 0);
    bActionDown_->setEnabled(lineSelected && line < lastLine);
    const TCVActionArray* script = lineSelected ? ChosenScript() : nullptr;
    bUnindent_->setEnabled(script != nullptr && static_cast<std::size_t>(line) < script->size() &&
                           (*script)[static_cast<std::size_t>(line)].Indentation != 0);
    bApply_->setEnabled(modified_);
}

// Profile operations. They change the editing copy like every other edit but leave the
// modified flag alone.

void TFMain::bProfileAddClick() {
    if (Device() == nullptr) {
        return;
    }
    NewProfile();
    ChooseLastProfile();
}

void TFMain::NewProfile() {
    TCVDevice& device = *Device();
    TCVProfile& profile = AppendEmptyProfile(device);
    profile.Caption = "New Profile";
    SeedProfileButtons(device, profile);
}

void TFMain::bProfileDuplicateClick() {
    const int selected = cbProfiles_->currentIndex();
    if (Device() == nullptr || selected < 0) {
        return;
    }
    TCVDevice& device = *Device();
    TCVProfile& copy = AppendEmptyProfile(device);
    CopyProfile(device.Profiles[static_cast<std::size_t>(selected)], copy);
    ChooseLastProfile();
}

// After Add and Duplicate: the new profile, the last one, is chosen as the user chooses
// a profile, so that its buttons are listed at once and the button chosen before stays
// chosen.
void TFMain::ChooseLastProfile() {
    const int last = static_cast<int>(Device()->Profiles.size()) - 1;
    cbProfiles_->clear();
    for (const TCVProfile& profile : Device()->Profiles) {
        cbProfiles_->addItem(Text(profile.Caption));
    }
    cbProfiles_->setCurrentIndex(last);
    cbProfilesChange(last);
}

void TFMain::bProfileRemoveClick() {
    const int selected = cbProfiles_->currentIndex();
    if (Device() == nullptr || selected < 0) {
        return;
    }
    TCVDevice& device = *Device();
    device.Profiles.erase(device.Profiles.begin() + selected);
    // The current profile stays the same profile when it is still there, and becomes
    // the first one when it was the one removed.
    profileSetHere_[static_cast<std::size_t>(currentDevice_)] = true;
    if (device.CurrentProfile > selected) {
        --device.CurrentProfile;
    } else if (device.CurrentProfile == selected) {
        device.CurrentProfile = 0;
    }
    if (device.Profiles.empty()) {
        NewProfile();
    }
    ClampCurrentProfile(device);
    SelectDevice(currentDevice_);
}

void TFMain::bProfileRenameClick() {
    const int selected = cbProfiles_->currentIndex();
    if (Device() == nullptr || selected < 0) {
        return;
    }
    std::string& caption = Device()->Profiles[static_cast<std::size_t>(selected)].Caption;
    QInputDialog input(this);
    input.setObjectName("NewNameInput");
    input.setWindowModality(Qt::WindowModal);
    input.setWindowTitle("New Name");
    input.setLabelText("Enter a new name");
    input.setTextValue(Text(caption));
    const QString name = input.exec() == QDialog::Accepted ? input.textValue() : Text(caption);
    if (name.isEmpty()) {
        return;
    }
    caption = name.toStdString();
    SelectDevice(currentDevice_);
    cbProfiles_->setCurrentIndex(selected);
    UpdateControlStates();
}

void TFMain::cbFilterButtonClick(bool checked) {
    TCVFilterDeviceButton* button = ChosenButton();
    if (button == nullptr) {
        return;
    }
    button->Filtered = checked;
    modified_ = true;
    UpdateControlStates();
}

// Action list editing: each operation acts on the chosen script and does nothing when
// its line is missing.

void TFMain::bAddActionClick() {
    if (Device() == nullptr || cbButtonChoice_->currentIndex() < 0) {
        return;
    }
    TCVAction action;
    if (RunActionEditor(action, false)) {
        if (TCVActionArray* script = ChosenScript()) {
            script->push_back(std::move(action));
        }
    }
    ScriptEdited(-1);
}

void TFMain::bModifyActionClick() {
    const int line = SelectedLine();
    const TCVActionArray* script = ChosenScript();
    if (line < 0 || script == nullptr || static_cast<std::size_t>(line) >= script->size()) {
        return;
    }
    TCVAction action = (*script)[static_cast<std::size_t>(line)];
    if (RunActionEditor(action, true)) {
        // Found again: nothing else runs while the dialog is open, but the script is
        // only ever reached through the chosen entry.
        TCVActionArray* edited = ChosenScript();
        if (edited != nullptr && static_cast<std::size_t>(line) < edited->size()) {
            (*edited)[static_cast<std::size_t>(line)] = std::move(action);
        }
    }
    ScriptEdited(-1);
}

void TFMain::lvActionsDblClick(QTreeWidgetItem* line) {
    if (line == nullptr) {
        return;
    }
    lvActions_->setCurrentItem(line);
    bModifyActionClick();
}

void TFMain::bRemoveActionClick() {
    const int line = SelectedLine();
    TCVActionArray* script = ChosenScript();
    if (line < 0 || script == nullptr || static_cast<std::size_t>(line) >= script->size()) {
        return;
    }
    script->erase(script->begin() + line);
    ScriptEdited(-1);
}

void TFMain::bIndentClick() {
    const int line = SelectedLine();
    TCVActionArray* script = ChosenScript();
    if (line < 0 || script == nullptr || static_cast<std::size_t>(line) >= script->size()) {
        return;
    }
    TCVAction& action = (*script)[static_cast<std::size_t>(line)];
    if (action.Indentation == kDeepestIndentation) {
        return;  // the deepest level there is: nothing changes
    }
    ++action.Indentation;
    ScriptEdited(line);
}

void TFMain::bUnindentClick() {
    const int line = SelectedLine();
    TCVActionArray* script = ChosenScript();
    if (line < 0 || script == nullptr || static_cast<std::size_t>(line) >= script->size()) {
        return;
    }
    TCVAction& action = (*script)[static_cast<std::size_t>(line)];
    if (action.Indentation == 0) {
        return;
    }
    --action.Indentation;
    ScriptEdited(line);
}

void TFMain::bActionUpClick() {
    const int line = SelectedLine();
    TCVActionArray* script = ChosenScript();
    if (line <= 0 || script == nullptr || static_cast<std::size_t>(line) >= script->size()) {
        return;
    }
    std::swap((*script)[static_cast<std::size_t>(line)],
              (*script)[static_cast<std::size_t>(line - 1)]);
    ScriptEdited(line - 1);
}

void TFMain::bActionDownClick() {
    const int line = SelectedLine();
    TCVActionArray* script = ChosenScript();
    if (line < 0 || script == nullptr || static_cast<std::size_t>(line) + 1 >= script->size()) {
        return;
    }
    std::swap((*script)[static_cast<std::size_t>(line)],
              (*script)[static_cast<std::size_t>(line + 1)]);
    ScriptEdited(line + 1);
}

bool TFMain::RunActionEditor(TCVAction& action, bool modify) {
    if (!services_.actionEditor) {
        return false;
    }
    try {
        const std::unique_ptr<ActionEditor> editor = services_.actionEditor(this);
        return editor != nullptr && editor->Edit(action, modify);
    } catch (const std::exception& error) {
        ShowError("ActionEditorError", QString::fromStdString(error.what()));
        return false;
    }
}

// After an edit: the window holds unsaved changes, and the list shows the script again,
// with lineToSelect selected and focused (none when -1).
void TFMain::ScriptEdited(int lineToSelect) {
    modified_ = true;
    RefreshActionList();
    if (QTreeWidgetItem* line = lvActions_->topLevelItem(lineToSelect)) {
        lvActions_->setCurrentItem(line);
        lvActions_->setFocus();
    }
    UpdateControlStates();
}

// Saves and closes; when the save met problems, the window closes once the user has
// read them.
void TFMain::bOkClick() {
    const std::optional<SaveSummary> summary = SaveEditedConfiguration();
    if (!summary) {
        return;
    }
    if (QMessageBox* warnings = ShowSaveWarnings(summary->warnings)) {
        connect(warnings, &QMessageBox::finished, this, &TFMain::accept);
    } else {
        accept();
    }
}

void TFMain::bApplyClick() {
    if (const std::optional<SaveSummary> summary = SaveEditedConfiguration()) {
        modified_ = false;
        UpdateControlStates();
        ShowSaveWarnings(summary->warnings);
    }
}

// A save that fails is reported with the file and the reason; the window stays open
// with its edits, and nothing of them is in service.
std::optional<SaveSummary> TFMain::SaveEditedConfiguration() {
    KeepRunningProfiles();
    try {
        SaveSummary summary = services_.runtime.SaveEditedConfiguration(editingCopy_);
        saved_ = editingCopy_;
        return summary;
    } catch (const std::exception& error) {
        ShowError("SaveError", QStringLiteral("The configuration could not be saved.\n%1")
                                   .arg(QString::fromStdString(error.what())));
        return std::nullopt;
    }
}

// The tray and the scripts go on switching profiles while the window is open. A device
// whose profile was not chosen here keeps the one it runs with, rather than going back
// to the one it ran with when the window opened.
void TFMain::KeepRunningProfiles() {
    const TArrayOfCVDevice running = services_.runtime.CatalogueSnapshot();
    for (std::size_t index = 0; index < editingCopy_.size() && index < running.size(); ++index) {
        TCVDevice& edited = editingCopy_[index];
        const TCVDevice& runningDevice = running[index];
        if (!profileSetHere_[index] && runningDevice.FolderName == edited.FolderName &&
            runningDevice.Profiles.size() == edited.Profiles.size()) {
            edited.CurrentProfile = runningDevice.CurrentProfile;
        }
    }
}

// The problems that did not stop a save, in one box; null when there were none.
QMessageBox* TFMain::ShowSaveWarnings(const std::vector<std::string>& warnings) {
    if (warnings.empty()) {
        return nullptr;
    }
    QString text = QStringLiteral("The configuration was saved, but:");
    for (const std::string& warning : warnings) {
        text += "\n" + Text(warning);
    }
    auto* box = new QMessageBox(QMessageBox::Warning, "Corvane", text, QMessageBox::Ok, this);
    box->setObjectName("SaveWarnings");
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

bool TFMain::HasUnsavedChanges() const {
    return !std::ranges::equal(editingCopy_, saved_,
                               [](const TCVDevice& edited, const TCVDevice& saved) {
                                   return edited.Profiles == saved.Profiles;
                               });
}

void TFMain::reject() {
    if (!HasUnsavedChanges()) {
        QDialog::reject();
        return;
    }
    if (discardQuestion_) {
        discardQuestion_->raise();
        return;
    }
    auto* question = new QMessageBox(QMessageBox::Question, "Corvane",
                                     "Discard the changes that have not been saved?",
                                     QMessageBox::Discard | QMessageBox::Cancel, this);
    question->setObjectName("DiscardChanges");
    question->setDefaultButton(QMessageBox::Cancel);
    question->setEscapeButton(QMessageBox::Cancel);
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QMessageBox::finished, this, [this, question] {
        discardQuestion_ = nullptr;
        if (question->standardButton(question->clickedButton()) == QMessageBox::Discard) {
            QDialog::reject();
        }
    });
    discardQuestion_ = question;
    question->open();
}

void TFMain::lNoDevicesClick() {
    OpenWebPage(services_.webPage, *this);
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lNoDevices_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lNoDevicesClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Shows an error without waiting for it to be read, so that the operation that met it
// completes.
void TFMain::ShowError(const QString& name, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Critical, "Corvane", text, QMessageBox::Ok, this);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

TCVDevice* TFMain::Device() {
    if (currentDevice_ < 0 || static_cast<std::size_t>(currentDevice_) >= editingCopy_.size()) {
        return nullptr;
    }
    return &editingCopy_[static_cast<std::size_t>(currentDevice_)];
}

TCVFilterDeviceButton* TFMain::ChosenButton() {
    TCVDevice* device = Device();
    return device != nullptr ? FindChosenButton(*device, chosen_) : nullptr;
}

TCVActionArray* TFMain::ChosenScript() {
    TCVFilterDeviceButton* button = ChosenButton();
    return button != nullptr ? &ScriptFor(*button, chosen_.Type) : nullptr;
}

int TFMain::SelectedLine() const {
    const QList<QTreeWidgetItem*> selected = lvActions_->selectedItems();
    return selected.isEmpty() ? -1 : lvActions_->indexOfTopLevelItem(selected.first());
}

}  // namespace corvane

#include "ui/configuration_window/configuration_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "ui/configuration_window/choice.h"
#include "ui/configuration_window/picture_area.h"
#include "ui/configuration_window/profiles.h"
#include "ui/configuration_window/saving.h"
#include "ui/configuration_window/script.h"
#include "ui/tray/button_press_relay.h"
#include "ui/tray/web_page.h"

namespace corvane {
namespace {

constexpr QSize kClientSize(738, 544);
constexpr QSize kPictureAreaSize(249, 385);
constexpr int kActionColumnWidth = 335;
constexpr int kActionFontPixels = 12;
constexpr QSize kActionIconSize(16, 16);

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
    : QDialog(parent), services_(std::move(services)), selection_(editingCopy) {
    setObjectName("TFMain");
    setWindowTitle("Corvane - Configuration");
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    BuildControls();
    LayOutControls();
    MakeParts();
    ConnectHandlers();
    FormCreate();
}

TFMain::~TFMain() {
    if (services_.buttonPresses != nullptr) {
        services_.buttonPresses->Listen(false);
    }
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
    cbSelectByPress_ = Named<QCheckBox>("cbSelectByPress", this, "Select a button by pressing it");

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

    bLog_ = Button("bLog", "Log...", this);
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
    editing->addWidget(cbSelectByPress_);
    editing->addSpacing(8);
    editing->addWidget(lActions_);
    editing->addLayout(actions, 1);
    editing->addWidget(cbFilterButton_);

    auto* body = new QHBoxLayout;
    body->addWidget(pName_, 0, Qt::AlignTop);
    body->addLayout(editing, 1);

    auto* commit = new QHBoxLayout;
    commit->addWidget(bLog_);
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

void TFMain::MakeParts() {
    choice_ = std::make_unique<ButtonChoice>(selection_, *cbDeviceChoice_, *cbProfiles_,
                                             *cbButtonChoice_, *pName_, *this);
    script_ = std::make_unique<ScriptEditor>(
        selection_,
        ScriptEditor::Controls{*lvActions_, *bAddAction_, *bModifyAction_, *bRemoveAction_,
                               *bUnindent_, *bIndent_, *bActionUp_, *bActionDown_, *cbFilterButton_,
                               *cbButtonChoice_},
        services_.actionEditor, services_.actionImages, *this);
    profiles_ = std::make_unique<ProfileOperations>(
        selection_, *choice_, *cbProfiles_,
        ProfileOperations::Buttons{*bProfileAdd_, *bProfileRename_, *bProfileDuplicate_,
                                   *bProfileRemove_},
        *this);
    saving_ = std::make_unique<ConfigurationSaving>(services_.runtime, selection_, *bOk_, *bApply_,
                                                    *this);
}

void TFMain::ConnectHandlers() {
    connect(choice_.get(), &ButtonChoice::ChoiceChanged, this, &TFMain::ChoiceChanged);
    connect(script_.get(), &ScriptEditor::ScriptChanged, this, [this] { modified_ = true; });
    connect(script_.get(), &ScriptEditor::StateChanged, this, &TFMain::UpdateControlStates);
    connect(profiles_.get(), &ProfileOperations::ProfileRenamed, this,
            &TFMain::UpdateControlStates);
    connect(saving_.get(), &ConfigurationSaving::Applied, this, [this] {
        modified_ = false;
        UpdateControlStates();
    });
    connect(bCancel_, &QPushButton::clicked, this, &TFMain::reject);
    connect(cbSelectByPress_, &QCheckBox::clicked, this, &TFMain::cbSelectByPressClick);
    if (services_.buttonPresses != nullptr) {
        connect(services_.buttonPresses, &ButtonPressRelay::ButtonEventArrived, this,
                &TFMain::ButtonEventArrived);
    }
    connect(bLog_, &QPushButton::clicked, this, [this] {
        if (services_.openEventLog) {
            services_.openEventLog();
        }
    });
}

void TFMain::FormCreate() {
    choice_->FillDevices();
    selection_.Reset();
    modified_ = false;
    saving_->Reset();
    UpdateControlStates();
    lNoDevices_->setVisible(selection_.EditingCopy().empty());
    // Ticked as the user left it in the window before, within this run.
    const bool selectByPress =
        services_.buttonPresses != nullptr && services_.buttonPresses->SelectByPress();
    cbSelectByPress_->setChecked(selectByPress);
    cbSelectByPressClick(selectByPress);
    bLog_->setEnabled(static_cast<bool>(services_.openEventLog));
}

void TFMain::cbSelectByPressClick(bool checked) {
    if (services_.buttonPresses != nullptr) {
        services_.buttonPresses->SetSelectByPress(checked);
        services_.buttonPresses->Listen(checked);
    }
}

// A button event of a driver, brought to this thread: a press of a button of the device
// shown chooses that button's item as the user would. Ignored while a dialog of the
// window is open, so that the script it edits cannot change under it.
void TFMain::ButtonEventArrived(int deviceIndex, int button, EventType type) {
    if (!cbSelectByPress_->isChecked() || deviceIndex < 0 ||
        static_cast<std::size_t>(deviceIndex) >= selection_.EditingCopy().size()) {
        return;
    }
    const TCVDevice& device = selection_.EditingCopy()[static_cast<std::size_t>(deviceIndex)];
    const std::optional<PressedButton> chosen =
        pressSelection_.Choose(device.DeviceType, static_cast<std::uint16_t>(deviceIndex),
                               static_cast<std::uint16_t>(button), type);
    const QWidget* modal = QApplication::activeModalWidget();
    if (!chosen || deviceIndex != selection_.CurrentDevice() ||
        (modal != nullptr && modal != this)) {
        return;
    }
    choice_->ChooseEntry(TCVButtonIDAndType{chosen->button, chosen->type});
}

// A new choice lists the chosen script, or none.
void TFMain::ChoiceChanged() {
    script_->RefreshActionList();
    UpdateControlStates();
}

void TFMain::UpdateControlStates() {
    const TCVDevice* device = std::as_const(selection_).Device();
    const bool deviceChosen = device != nullptr;
    const bool profileSelected = deviceChosen && cbProfiles_->currentIndex() >= 0;
    const bool buttonsShown = deviceChosen && device->CurrentProfile != -1;
    const bool buttonSelected = cbButtonChoice_->currentIndex() >= 0;
    const bool actionsShown = buttonsShown && buttonSelected;
    const int line = script_->SelectedLine();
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
    const TCVActionArray* script =
        lineSelected ? std::as_const(selection_).ChosenScript() : nullptr;
    bUnindent_->setEnabled(script != nullptr && static_cast<std::size_t>(line) < script->size() &&
                           (*script)[static_cast<std::size_t>(line)].Indentation != 0);
    bApply_->setEnabled(modified_);
}

bool TFMain::HasUnsavedChanges() const {
    return saving_->HasUnsavedChanges();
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

}  // namespace corvane

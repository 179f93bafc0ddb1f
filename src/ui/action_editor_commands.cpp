// The two directions between the action editor's controls and command strings:
// building the dialog action from the active page, and reading a command back into
// the controls of its page.
#include <QSignalBlocker>

#include "actions/keyboard_keys.h"
#include "actions/mouse_commands.h"
#include "engine/commands.h"
#include "engine/integer.h"
#include "engine/text.h"
#include "ui/action_editor_dialog.h"

namespace corvane {
namespace {

std::string Utf8(const QString& text) {
    return text.toStdString();
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A box's caption as the user reads it, without the colon that ends some captions.
std::string CaptionOf(const QLabel& label) {
    QString caption = label.text().trimmed();
    while (caption.endsWith(':')) {
        caption.chop(1);
        caption = caption.trimmed();
    }
    return Utf8(caption);
}

ActionBuild ImageOnly(std::string_view image) {
    ActionBuild build;
    build.Image = std::string(image);
    return build;
}

// The selected item's text, absent when nothing is selected.
std::optional<std::string> SelectedText(const QComboBox& list) {
    if (list.currentIndex() < 0) {
        return std::nullopt;
    }
    return Utf8(list.currentText());
}

}  // namespace

void TFAddAction::BuildAction() {
    if (!shown_) {
        return;
    }
    const QWidget* page = pcMainPageControl_->currentWidget();
    ActionBuild build;
    if (page == TSConditions_) {
        build = BuildConditions();
    } else if (page == TSVariables_) {
        build = BuildVariables();
    } else if (page == TSVolume_) {
        build = BuildVolume();
    } else if (page == TSKeyboard_) {
        build = BuildKeyboard();
    } else if (page == TSExecute_) {
        build = BuildExecute();
    } else if (page == TSWindow_) {
        build = BuildWindow();
    } else if (page == TSMouse_) {
        build = BuildMouse();
    } else if (page == TSProfiles_) {
        build = BuildProfiles();
    } else {
        build = BuildPluginsPage();
    }

    if (!build.Image.empty()) {
        action_.Image = build.Image;
    }
    if (build.SetsAction) {
        action_.Kind = build.Kind;
        action_.Caption = build.Description;
        action_.Command = build.Command;
    }
    ShowDescription(FromUtf8(build.Description));
    leActionDescr_->setEnabled(build.Valid);
    bOK_->setEnabled(build.Valid);
}

ActionBuild TFAddAction::BuildConditions() const {
    if (rbConditionSimpleElse_->isChecked()) {
        return BuildSimpleElse();
    }
    if (!rbConditionCheckValue_->isChecked()) {
        return ImageOnly(kConditionIcon);
    }
    const std::string name = Utf8(leConditionVarName_->text());
    const std::string value = Utf8(leConditionVarValue_->text());
    const Comparison comparison = cbConditionTestEqualsOrNot_->currentIndex() == 1
                                      ? Comparison::Different
                                      : Comparison::Equal;
    return RefuseSeparators(
        BuildVariableTest(comparison, name, value, cbConditionIncludeElse_->isChecked()),
        {{CaptionOf(leConditionVarName_->EditLabel()), name},
         {CaptionOf(leConditionVarValue_->EditLabel()), value}});
}

ActionBuild TFAddAction::BuildVariables() const {
    if (rbVariableSetValue_->isChecked()) {
        const std::string name = Utf8(leVariableSetName_->text());
        const std::string value = Utf8(leVariableSetValue_->text());
        return RefuseSeparators(BuildVariableSet(name, value),
                                {{CaptionOf(leVariableSetName_->EditLabel()), name},
                                 {CaptionOf(leVariableSetValue_->EditLabel()), value}});
    }
    if (rbVariableDestroy_->isChecked()) {
        const std::string name = Utf8(leVariableDestroyName_->text());
        return RefuseSeparators(BuildVariableDestroy(name),
                                {{CaptionOf(leVariableDestroyName_->EditLabel()), name}});
    }
    if (rbVariableIncrement_->isChecked()) {
        const std::string name = Utf8(leVariableIncrementName_->text());
        return RefuseSeparators(BuildVariableIncrement(name, seVariableIncrementValue_->value()),
                                {{CaptionOf(leVariableIncrementName_->EditLabel()), name}});
    }
    return ImageOnly(kVariablesIcon);
}

ActionBuild TFAddAction::BuildVolume() const {
    VolumeChoice choice = VolumeChoice::Mute;
    if (rbVolumeIncrease_->isChecked()) {
        choice = VolumeChoice::Increase;
    } else if (rbVolumeDecrease_->isChecked()) {
        choice = VolumeChoice::Decrease;
    } else if (rbVolumeSet_->isChecked()) {
        choice = VolumeChoice::Set;
    } else if (!rbVolumeMute_->isChecked()) {
        return ImageOnly(kSoundIcon);
    }
    const std::optional<std::string> device = SelectedText(*cbVolumeDeviceList_);
    const std::optional<std::string> line = SelectedText(*cbVolumeLineList_);
    const ActionBuild build = corvane::BuildVolume(choice, device, line, tbVolumeHowMuch_->value());
    return RefuseSeparators(build, {{CaptionOf(*lVolumeMixerDevice_), device.value_or("")},
                                    {CaptionOf(*lVolumeMixerLine_), line.value_or("")}});
}

ActionBuild TFAddAction::BuildKeyboard() const {
    const int row = cbKeyboardKeys_->currentIndex();
    const KeyboardModifiers modifiers{
        .Ctrl = cbKeyboardModifierCtrl_->isChecked(),
        .Alt = cbKeyboardModifierAlt_->isChecked(),
        .Shift = cbKeyboardModifierShift_->isChecked(),
        .Win = cbKeyboardModifierWin_->isChecked(),
    };
    return BuildKeyboardEvent(
        row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt,
        modifiers, rgKeyboardActionChoice_->ItemIndex());
}

ActionBuild TFAddAction::BuildExecute() const {
    if (rbExecuteExternalProgram_->isChecked()) {
        const std::string program = Utf8(leExecuteExternalProgram_->text());
        const std::string parameters = Utf8(leExecuteExternalProgramParameters_->text());
        const std::string folder = Utf8(leExecuteExternalProgramDirectory_->text());
        return RefuseSeparators(
            BuildExecuteProgram(program, parameters, folder),
            {{CaptionOf(leExecuteExternalProgram_->EditLabel()), program},
             {CaptionOf(leExecuteExternalProgramParameters_->EditLabel()), parameters},
             {CaptionOf(leExecuteExternalProgramDirectory_->EditLabel()), folder}});
    }
    if (rbExecuteCommand_->isChecked()) {
        const std::string command = Utf8(leExecuteCommandCommand_->text());
        return RefuseSeparators(BuildExecuteCommand(command),
                                {{CaptionOf(leExecuteCommandCommand_->EditLabel()), command}});
    }
    return ImageOnly(kRunIcon);
}

ActionBuild TFAddAction::BuildWindow() const {
    const std::pair<QRadioButton*, std::string_view> options[] = {
        {rbCurrentWindowMinimize_, commands::kMinimize},
        {rbCurrentWindowMaximize_, commands::kMaximize},
        {rbCurrentWindowClose_, commands::kClose},
    };
    for (const auto& [option, operation] : options) {
        if (option->isChecked()) {
            return BuildWindowOperation(Utf8(option->text()), operation);
        }
    }
    return ImageOnly(kWindowIcon);
}

ActionBuild TFAddAction::BuildMouse() const {
    const int item = rgMouse_->ItemIndex();
    if (item < 0) {
        return corvane::BuildMouse(std::nullopt, "");
    }
    return corvane::BuildMouse(static_cast<std::size_t>(item), Utf8(rgMouse_->Item(item).text()));
}

ActionBuild TFAddAction::BuildProfiles() const {
    const std::string device = Utf8(cbProfileChangeDevice_->currentText());
    const std::string profile = Utf8(cbProfileChoice_->currentText());
    return RefuseSeparators(BuildProfileChange(device, profile),
                            {{CaptionOf(*lProfileChangeDevice_), device},
                             {CaptionOf(*lProfileChangeProfile_), profile}});
}

void TFAddAction::Choose(QRadioButton& option) {
    option.setChecked(true);
    UpdatePageControls();
    BuildAction();
}

// The families are recognised by prefix, in this order; the first that matches decides.
void TFAddAction::ReadCommand() {
    const std::string& command = action_.Command;
    if (command.empty()) {
        return;
    }
    using namespace commands;
    if (StartsWith(command, kVariableSet)) {
        ShowPage(TSVariables_);
        const TextList fields = SplitCommand(command, 3);
        Choose(*rbVariableSetValue_);
        leVariableSetName_->setText(FromUtf8(fields[1]));
        leVariableSetValue_->setText(FromUtf8(fields[2]));
    } else if (StartsWith(command, kVariableDestroy)) {
        ShowPage(TSVariables_);
        const TextList fields = SplitCommand(command, 2);
        Choose(*rbVariableDestroy_);
        leVariableDestroyName_->setText(FromUtf8(fields[1]));
    } else if (StartsWith(command, kVariableIncrement)) {
        ShowPage(TSVariables_);
        const TextList fields = SplitCommand(command, 3);
        Choose(*rbVariableIncrement_);
        leVariableIncrementName_->setText(FromUtf8(fields[1]));
        seVariableIncrementValue_->setValue(ParseInteger(fields[2], 1));
    } else if (StartsWith(command, kConditionIfIf)) {
        ReadCondition(false);
    } else if (StartsWith(command, kConditionIfNot)) {
        ReadCondition(true);
    } else if (StartsWith(command, kExecuteProgram)) {
        ShowPage(TSExecute_);
        const TextList fields = SplitCommand(command, 4);
        Choose(*rbExecuteExternalProgram_);
        leExecuteExternalProgram_->setText(FromUtf8(fields[1]));
        leExecuteExternalProgramParameters_->setText(FromUtf8(fields[2]));
        leExecuteExternalProgramDirectory_->setText(FromUtf8(fields[3]));
    } else if (StartsWith(command, kExecuteCommand)) {
        ShowPage(TSExecute_);
        const TextList fields = SplitCommand(command, 2);
        Choose(*rbExecuteCommand_);
        leExecuteCommandCommand_->setText(FromUtf8(fields[1]));
    } else if (StartsWith(command, kCurrentWindow)) {
        ReadWindow();
    } else if (StartsWith(command, kVolume)) {
        ReadVolume();
    } else if (StartsWith(command, kKeyboard)) {
        ReadKeyboard();
    } else if (StartsWith(command, kMouse)) {
        ReadMouse();
    } else if (StartsWith(command, kProfile)) {
        ReadProfile();
    } else if (StartsWith(command, kPlugin)) {
        ShowPage(TSPlugins_);
    }
}

void TFAddAction::ReadCondition(bool different) {
    ShowPage(TSConditions_);
    const TextList fields = SplitCommand(action_.Command, 4);
    if (!different && action_.Command == commands::kPlainElse) {
        Choose(*rbConditionSimpleElse_);
        return;
    }
    Choose(*rbConditionCheckValue_);
    leConditionVarName_->setText(FromUtf8(fields[1]));
    leConditionVarValue_->setText(FromUtf8(fields[2]));
    cbConditionIncludeElse_->setChecked(fields[3] == commands::kTrue);
    cbConditionTestEqualsOrNot_->setCurrentIndex(different ? 1 : 0);
}

void TFAddAction::ReadWindow() {
    ShowPage(TSWindow_);
    const TextList fields = SplitCommand(action_.Command, 2);
    if (fields[1] == commands::kMinimize) {
        Choose(*rbCurrentWindowMinimize_);
    } else if (fields[1] == commands::kMaximize) {
        Choose(*rbCurrentWindowMaximize_);
    } else if (fields[1] == commands::kClose) {
        Choose(*rbCurrentWindowClose_);
    }
}

// The option comes first, so that the track bar has its scale before the amount is
// placed on it; the track bar keeps the amount within that scale.
void TFAddAction::ReadVolume() {
    ShowPage(TSVolume_);
    TextList fields = SplitCommand(action_.Command, 2);
    const std::pair<std::string_view, QRadioButton*> options[] = {
        {commands::kIncrease, rbVolumeIncrease_},
        {commands::kDecrease, rbVolumeDecrease_},
        {commands::kMute, rbVolumeMute_},
        {commands::kSet, rbVolumeSet_},
    };
    const auto option = std::ranges::find(options, std::string_view(fields[1]),
                                          &std::pair<std::string_view, QRadioButton*>::first);
    if (option == std::end(options)) {
        return;
    }
    const bool mute = option->second == rbVolumeMute_;
    FillFields(fields, mute ? 4 : 5);
    Choose(*option->second);

    int device = -1;
    {
        const QSignalBlocker quiet(cbVolumeDeviceList_);
        cbVolumeDeviceList_->setCurrentIndex(-1);
        device = cbVolumeDeviceList_->findText(FromUtf8(fields[2]));
        cbVolumeDeviceList_->setCurrentIndex(device);
    }
    if (device >= 0) {
        FillMixerLines();
    }
    const int line = cbVolumeLineList_->findText(FromUtf8(fields[3]));
    if (line >= 0) {
        cbVolumeLineList_->setCurrentIndex(line);
    }
    if (!mute) {
        tbVolumeHowMuch_->setValue(ParseInteger(fields[4], 2048));
    }
}

void TFAddAction::ReadKeyboard() {
    ShowPage(TSKeyboard_);
    TextList fields = SplitCommand(action_.Command, 2);
    if (fields[1] != commands::kKeyboardEvent) {
        return;
    }
    FillFields(fields, 8);
    if (const TKeybKey* key = FindKeyboardKey(ParseInteger(fields[2], 0))) {
        const auto row = static_cast<int>(key - KeyboardKeys.data());
        if (row < cbKeyboardKeys_->count()) {
            cbKeyboardKeys_->setCurrentIndex(row);
        }
    }
    cbKeyboardModifierCtrl_->setChecked(fields[3] == commands::kTrue);
    cbKeyboardModifierAlt_->setChecked(fields[4] == commands::kTrue);
    cbKeyboardModifierShift_->setChecked(fields[5] == commands::kTrue);
    cbKeyboardModifierWin_->setChecked(fields[6] == commands::kTrue);
    // A choice the group does not have leaves the group as it is.
    rgKeyboardActionChoice_->SetItemIndex(ParseInteger(fields[7], 0));
}

void TFAddAction::ReadMouse() {
    ShowPage(TSMouse_);
    if (const std::optional<std::size_t> item = FindMouseCommand(action_.Command)) {
        rgMouse_->SetItemIndex(static_cast<int>(*item));
    }
}

// The device is set first: its change lists the device's profiles and empties the
// profile box, which then receives its text.
void TFAddAction::ReadProfile() {
    ShowPage(TSProfiles_);
    const TextList fields = SplitCommand(action_.Command, 4);
    if (fields[1] != commands::kChangeProfile) {
        return;
    }
    Choose(*rbChangeProfile_);
    cbProfileChangeDevice_->setEditText(FromUtf8(fields[2]));
    cbProfileChoice_->setEditText(FromUtf8(fields[3]));
}

}  // namespace corvane

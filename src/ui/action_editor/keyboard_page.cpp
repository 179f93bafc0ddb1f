#include "ui/action_editor/keyboard_page.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <variant>

#include "actions/keyboard_keys.h"
#include "engine/command.h"
#include "ui/action_editor/controls.h"

namespace corvane {

KeyboardPage::KeyboardPage(QWidget* parent) : ActionEditorPage(parent) {
    lKeyboardKey_ = Label("lKeyboardKey", "Key :", this);
    cbKeyboardKeys_ = DropDownList("cbKeyboardKeys", this);
    // The longest captions do not decide the page's width; the open list shows them whole.
    cbKeyboardKeys_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbKeyboardKeys_->setMinimumContentsLength(20);
    cbKeyboardKeys_->view()->setTextElideMode(Qt::ElideNone);
    lKeyboardModifiers_ = Label("lKeyboardModifiers", "Modifiers :", this);
    const auto modifier = [this](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(name);
        return box;
    };
    cbKeyboardModifierCtrl_ = modifier("cbKeyboardModifierCtrl", "Ctrl");
    cbKeyboardModifierAlt_ = modifier("cbKeyboardModifierAlt", "Alt");
    cbKeyboardModifierShift_ = modifier("cbKeyboardModifierShift", "Shift");
    cbKeyboardModifierWin_ = modifier("cbKeyboardModifierWin", "Win");
    rgKeyboardActionChoice_ = new RadioGroup("rgKeyboardActionChoice", "Action",
                                             {"Press and Unpress", "Press", "UnPress"}, 1, this);
    rgKeyboardActionChoice_->SetItemIndex(0);

    auto* modifiers = new QHBoxLayout;
    for (QCheckBox* box : {cbKeyboardModifierCtrl_, cbKeyboardModifierAlt_,
                           cbKeyboardModifierShift_, cbKeyboardModifierWin_}) {
        modifiers->addWidget(box);
    }
    modifiers->addStretch(1);
    auto* rows = new QGridLayout;
    rows->addWidget(lKeyboardKey_, 0, 0);
    rows->addWidget(cbKeyboardKeys_, 0, 1);
    rows->addWidget(lKeyboardModifiers_, 1, 0);
    rows->addLayout(modifiers, 1, 1);
    rows->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(rgKeyboardActionChoice_);
    layout->addStretch(1);

    ReportChoices();
    connect(cbKeyboardKeys_, &QComboBox::currentIndexChanged, this,
            [this] { emit ChoiceChanged(); });
}

void KeyboardPage::Fill() {
    const QSignalBlocker quiet(cbKeyboardKeys_);
    cbKeyboardKeys_->clear();
    for (const TKeybKey& key : KeyboardKeys) {
        cbKeyboardKeys_->addItem(
            QString::fromUtf8(key.Caption.data(), static_cast<qsizetype>(key.Caption.size())));
    }
    cbKeyboardKeys_->setCurrentIndex(-1);
}

ActionBuild KeyboardPage::Build() const {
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

bool KeyboardPage::Reads(const SharedCommand& command) const {
    return std::holds_alternative<KeyboardCommand>(command.Parsed());
}

void KeyboardPage::Read(const SharedCommand& command) {
    const auto& keyboard = std::get<KeyboardCommand>(command.Parsed());
    if (!keyboard.isEvent) {
        return;
    }
    if (const TKeybKey* key = FindKeyboardKey(keyboard.keyCode)) {
        const auto row = static_cast<int>(key - KeyboardKeys.data());
        if (row < cbKeyboardKeys_->count()) {
            cbKeyboardKeys_->setCurrentIndex(row);
        }
    }
    cbKeyboardModifierCtrl_->setChecked(keyboard.ctrl);
    cbKeyboardModifierAlt_->setChecked(keyboard.alt);
    cbKeyboardModifierShift_->setChecked(keyboard.shift);
    cbKeyboardModifierWin_->setChecked(keyboard.win);
    // A choice the group does not have leaves the group as it is.
    rgKeyboardActionChoice_->SetItemIndex(keyboard.mode);
}

}  // namespace corvane

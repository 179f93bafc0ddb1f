#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "ui/action_editor/page.h"
#include "ui/widgets/radio_group.h"

namespace corvane {

// The Keyboard page: a key with its modifiers, pressed and released, pressed, or
// released.
class KeyboardPage final : public ActionEditorPage {
    Q_OBJECT

  public:
    explicit KeyboardPage(QWidget* parent);

    void Fill() override;
    ActionBuild Build() const override;
    bool Reads(const SharedCommand& command) const override;
    void Read(const SharedCommand& command) override;

  private:
    QLabel* lKeyboardKey_;
    QComboBox* cbKeyboardKeys_;
    QLabel* lKeyboardModifiers_;
    QCheckBox* cbKeyboardModifierCtrl_;
    QCheckBox* cbKeyboardModifierAlt_;
    QCheckBox* cbKeyboardModifierShift_;
    QCheckBox* cbKeyboardModifierWin_;
    RadioGroup* rgKeyboardActionChoice_;
};

}  // namespace corvane

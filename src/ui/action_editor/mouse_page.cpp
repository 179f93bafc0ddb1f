#include "ui/action_editor/mouse_page.h"

#include <QVBoxLayout>
#include <variant>

#include "actions/mouse_commands.h"
#include "engine/command.h"
#include "ui/action_editor/controls.h"

namespace corvane {

MousePage::MousePage(QWidget* parent) : ActionEditorPage(parent) {
    rgMouse_ =
        new RadioGroup("rgMouse", "Mouse",
                       {"Left click down", "Left click up", "Right click down", "Right click up",
                        "Middle click down", "Middle click up", "Wheel up", "Wheel down",
                        "XButton 1 down", "XButton 1 up", "XButton 2 down", "XButton 2 up"},
                       2, this);
    rgMouse_->SetItemIndex(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgMouse_);
    layout->addStretch(1);

    ReportChoices();
}

ActionBuild MousePage::Build() const {
    const int item = rgMouse_->ItemIndex();
    if (item < 0) {
        return BuildMouse(std::nullopt, "");
    }
    return BuildMouse(static_cast<std::size_t>(item), Utf8(rgMouse_->Item(item).text()));
}

bool MousePage::Reads(const SharedCommand& command) const {
    return std::holds_alternative<MouseCommand>(command.Parsed());
}

void MousePage::Read(const SharedCommand& command) {
    const auto& mouse = std::get<MouseCommand>(command.Parsed());
    if (const std::optional<std::size_t> item = FindMouseCommand(mouse.text)) {
        rgMouse_->SetItemIndex(static_cast<int>(*item));
    }
}

}  // namespace corvane

#include "ui/action_editor/window_page.h"

#include <QButtonGroup>
#include <QVBoxLayout>
#include <utility>
#include <variant>

#include "engine/command.h"
#include "ui/action_editor/controls.h"

namespace corvane {

WindowPage::WindowPage(QWidget* parent) : ActionEditorPage(parent) {
    auto* group = new QButtonGroup(this);
    rbCurrentWindowMinimize_ =
        Option("rbCurrentWindowMinimize", "Minimize Current Window", *group, this);
    rbCurrentWindowMaximize_ =
        Option("rbCurrentWindowMaximize", "Maximize Current Window", *group, this);
    rbCurrentWindowClose_ = Option("rbCurrentWindowClose", "Close Current Window", *group, this);
    rbCurrentWindowMinimize_->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbCurrentWindowMinimize_);
    layout->addWidget(rbCurrentWindowMaximize_);
    layout->addWidget(rbCurrentWindowClose_);
    layout->addStretch(1);

    ReportChoices();
}

ActionBuild WindowPage::Build() const {
    const std::pair<QRadioButton*, WindowCommand::Operation> options[] = {
        {rbCurrentWindowMinimize_, WindowCommand::Operation::Minimize},
        {rbCurrentWindowMaximize_, WindowCommand::Operation::Maximize},
        {rbCurrentWindowClose_, WindowCommand::Operation::Close},
    };
    for (const auto& [option, operation] : options) {
        if (option->isChecked()) {
            return BuildWindowOperation(Utf8(option->text()), operation);
        }
    }
    return ImageOnly(kWindowIcon);
}

bool WindowPage::Reads(const SharedCommand& command) const {
    return std::holds_alternative<WindowCommand>(command.Parsed());
}

void WindowPage::Read(const SharedCommand& command) {
    switch (std::get<WindowCommand>(command.Parsed()).operation) {
        case WindowCommand::Operation::Minimize:
            Choose(*rbCurrentWindowMinimize_);
            break;
        case WindowCommand::Operation::Maximize:
            Choose(*rbCurrentWindowMaximize_);
            break;
        case WindowCommand::Operation::Close:
            Choose(*rbCurrentWindowClose_);
            break;
        case WindowCommand::Operation::Other:
            break;
    }
}

}  // namespace corvane

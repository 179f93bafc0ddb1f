#include "ui/action_editor/window_page.h"

#include <QButtonGroup>
#include <QVBoxLayout>
#include <utility>

#include "engine/commands.h"
#include "engine/text.h"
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

bool WindowPage::Reads(const std::string& command) const {
    return StartsWith(command, commands::kCurrentWindow);
}

void WindowPage::Read(const std::string& command) {
    const TextList fields = SplitCommand(command, 2);
    if (fields[1] == commands::kMinimize) {
        Choose(*rbCurrentWindowMinimize_);
    } else if (fields[1] == commands::kMaximize) {
        Choose(*rbCurrentWindowMaximize_);
    } else if (fields[1] == commands::kClose) {
        Choose(*rbCurrentWindowClose_);
    }
}

}  // namespace corvane

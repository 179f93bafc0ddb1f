#include "ui/action_editor/page.h"

#include <QAbstractButton>
#include <QCheckBox>

namespace corvane {

ActionEditorPage::ActionEditorPage(QWidget* parent) : QWidget(parent) {}

void ActionEditorPage::Choose(QRadioButton& option) {
    option.setChecked(true);
    emit ChoiceChanged();
}

void ActionEditorPage::ReportChoices() {
    for (QAbstractButton* choice : findChildren<QAbstractButton*>()) {
        if (qobject_cast<QRadioButton*>(choice) != nullptr ||
            qobject_cast<QCheckBox*>(choice) != nullptr) {
            connect(choice, &QAbstractButton::clicked, this, [this] { emit ChoiceChanged(); });
        }
    }
}

ActionBuild ActionEditorPage::ImageOnly(std::string_view image) {
    ActionBuild build;
    build.Image = std::string(image);
    return build;
}

}  // namespace corvane

#include "ui/action_editor/variables_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QVBoxLayout>
#include <initializer_list>
#include <variant>

#include "engine/command.h"
#include "ui/action_editor/controls.h"

namespace corvane {

VariablesPage::VariablesPage(QWidget* parent) : ActionEditorPage(parent) {
    auto* group = new QButtonGroup(this);
    rbVariableSetValue_ = Option("rbVariableSetValue", "Set the value of a variable", *group, this);
    leVariableSetName_ = CommandEdit("leVariableSetName", "Variable Name", this);
    leVariableSetValue_ = CommandEdit("leVariableSetValue", "Variable Value", this);
    rbVariableDestroy_ = Option("rbVariableDestroy", "Destroy a variable", *group, this);
    leVariableDestroyName_ = CommandEdit("leVariableDestroyName", "Variable Name", this);
    rbVariableIncrement_ = Option("rbVariableIncrement", "Increment a variable", *group, this);
    leVariableIncrementName_ = CommandEdit("leVariableIncrementName", "Variable Name", this);
    lVariableIncrementValueLabel_ = Label("lVariableIncrementValueLabel", "Increment Value", this);
    seVariableIncrementValue_ = new QSpinBox(this);
    seVariableIncrementValue_->setObjectName("seVariableIncrementValue");
    seVariableIncrementValue_->setRange(-99999999, 99999999);
    seVariableIncrementValue_->setValue(1);
    lVariableIncrementValueLabel_->setBuddy(seVariableIncrementValue_);
    lVariableIncrementComment_ =
        Label("lVariableIncrementComment", "Use negative values to decrement", this);
    QFont italic = lVariableIncrementComment_->font();
    italic.setItalic(true);
    lVariableIncrementComment_->setFont(italic);
    rbVariableSetValue_->setChecked(true);

    QGridLayout* grid = OptionGrid();
    AddOptionRow(*grid, 0, rbVariableSetValue_);
    AddBoxRow(*grid, 1, leVariableSetName_);
    AddBoxRow(*grid, 2, leVariableSetValue_);
    AddOptionRow(*grid, 3, rbVariableDestroy_);
    AddBoxRow(*grid, 4, leVariableDestroyName_);
    AddOptionRow(*grid, 5, rbVariableIncrement_);
    AddBoxRow(*grid, 6, leVariableIncrementName_);
    grid->addWidget(lVariableIncrementValueLabel_, 7, kCaptionColumn);
    grid->addWidget(seVariableIncrementValue_, 7, kBoxColumn, Qt::AlignLeft);
    grid->addWidget(lVariableIncrementComment_, 8, kCaptionColumn, 1, -1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);

    ReportChoices();
    for (LabeledEdit* edit : {leVariableSetName_, leVariableSetValue_, leVariableDestroyName_,
                              leVariableIncrementName_}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { emit Edited(); });
    }
    connect(seVariableIncrementValue_, &QSpinBox::valueChanged, this, [this] { emit Edited(); });
}

void VariablesPage::UpdateControls() {
    const bool setValue = rbVariableSetValue_->isChecked();
    leVariableSetName_->setEnabled(setValue);
    leVariableSetValue_->setEnabled(setValue);
    leVariableDestroyName_->setEnabled(rbVariableDestroy_->isChecked());
    const bool increment = rbVariableIncrement_->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{leVariableIncrementName_, lVariableIncrementValueLabel_,
                                         seVariableIncrementValue_, lVariableIncrementComment_}) {
        control->setEnabled(increment);
    }
}

ActionBuild VariablesPage::Build() const {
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

bool VariablesPage::Reads(const SharedCommand& command) const {
    return std::holds_alternative<VariableCommand>(command.Parsed());
}

void VariablesPage::Read(const SharedCommand& command) {
    const auto& variable = std::get<VariableCommand>(command.Parsed());
    switch (variable.operation) {
        case VariableCommand::Operation::Set:
            Choose(*rbVariableSetValue_);
            leVariableSetName_->setText(FromUtf8(variable.name));
            leVariableSetValue_->setText(FromUtf8(variable.value));
            break;
        case VariableCommand::Operation::Destroy:
            Choose(*rbVariableDestroy_);
            leVariableDestroyName_->setText(FromUtf8(variable.name));
            break;
        case VariableCommand::Operation::Increment:
            // An amount that is not a number shows the box's first value.
            Choose(*rbVariableIncrement_);
            leVariableIncrementName_->setText(FromUtf8(variable.name));
            seVariableIncrementValue_->setValue(variable.amount.value_or(1));
            break;
    }
}

}  // namespace corvane

#include "ui/action_editor/conditions_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <variant>

#include "engine/command.h"
#include "engine/commands.h"
#include "engine/system_variable.h"
#include "ui/action_editor/controls.h"

namespace corvane {

ConditionsPage::ConditionsPage(PluginHost& plugins, QWidget* parent)
    : ActionEditorPage(parent), plugins_(plugins) {
    auto* group = new QButtonGroup(this);
    rbConditionCheckValue_ =
        Option("rbConditionCheckValue", "Test for Variable value", *group, this);
    leConditionVarName_ = CommandEdit("leConditionVarName", "Variable", this);
    cbConditionTestEqualsOrNot_ = DropDownList("cbConditionTestEqualsOrNot", this);
    cbConditionTestEqualsOrNot_->addItems({"is equal to", "is different from"});
    cbConditionTestEqualsOrNot_->setCurrentIndex(0);
    leConditionVarValue_ = CommandEdit("leConditionVarValue", "Value", this);
    cbConditionIncludeElse_ = new QCheckBox("Include 'else'", this);
    cbConditionIncludeElse_->setObjectName("cbConditionIncludeElse");
    lConditionSpecialVariables_ =
        Label("lConditionSpecialVariables", "Special Variables (double click to copy)", this);
    lvSpecialVariables_ = ReportList("lvSpecialVariables", {"Name", "Description", "Source"}, this);
    rbConditionSimpleElse_ = Option("rbConditionSimpleElse", "Simple Else", *group, this);
    rbConditionCheckValue_->setChecked(true);

    QGridLayout* rows = OptionRows();
    AddEditRow(*rows, 0, leConditionVarName_);
    rows->addWidget(cbConditionTestEqualsOrNot_, 1, 1, Qt::AlignLeft);
    AddEditRow(*rows, 2, leConditionVarValue_);
    rows->addWidget(cbConditionIncludeElse_, 3, 1);
    auto* list = new QVBoxLayout;
    list->setContentsMargins(kOptionIndent, 0, 0, 0);
    list->addWidget(lConditionSpecialVariables_);
    list->addWidget(lvSpecialVariables_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbConditionCheckValue_);
    layout->addLayout(rows);
    layout->addLayout(list, 1);
    layout->addWidget(rbConditionSimpleElse_);

    ReportChoices();
    for (LabeledEdit* edit : {leConditionVarName_, leConditionVarValue_}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { emit Edited(); });
    }
    connect(cbConditionTestEqualsOrNot_, &QComboBox::currentIndexChanged, this,
            [this] { emit Edited(); });
    connect(lvSpecialVariables_, &QTreeWidget::itemDoubleClicked, this,
            &ConditionsPage::lvSpecialVariablesDblClick);
}

void ConditionsPage::Fill() {
    lvSpecialVariables_->clear();
    const auto addRow = [this](const TCVSystemVariable& row) {
        AddRow(*lvSpecialVariables_,
               {FromUtf8(row.Name), FromUtf8(row.Description), FromUtf8(row.Source)});
    };
    std::ranges::for_each(BuiltInSpecialVariables(), addRow);
    std::ranges::for_each(plugins_.PluginVariables(), addRow);
}

void ConditionsPage::UpdateControls() {
    const bool test = rbConditionCheckValue_->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{
             leConditionVarName_, leConditionVarValue_, cbConditionTestEqualsOrNot_,
             cbConditionIncludeElse_, lvSpecialVariables_, lConditionSpecialVariables_}) {
        control->setEnabled(test);
    }
}

ActionBuild ConditionsPage::Build() const {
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

bool ConditionsPage::Reads(const SharedCommand& command) const {
    return std::holds_alternative<ConditionCommand>(command.Parsed());
}

// Only the plain else's exact text is shown as "Simple Else".
void ConditionsPage::Read(const SharedCommand& command) {
    if (command == commands::kPlainElse) {
        Choose(*rbConditionSimpleElse_);
        return;
    }
    const auto& condition = std::get<ConditionCommand>(command.Parsed());
    Choose(*rbConditionCheckValue_);
    leConditionVarName_->setText(FromUtf8(condition.name));
    leConditionVarValue_->setText(FromUtf8(condition.value));
    cbConditionIncludeElse_->setChecked(condition.elseFlag);
    cbConditionTestEqualsOrNot_->setCurrentIndex(
        condition.test == ConditionCommand::Test::Different ? 1 : 0);
}

void ConditionsPage::lvSpecialVariablesDblClick() {
    const QList<QTreeWidgetItem*> selected = lvSpecialVariables_->selectedItems();
    if (!selected.isEmpty()) {
        leConditionVarName_->setText(selected.first()->text(0));
    }
}

}  // namespace corvane

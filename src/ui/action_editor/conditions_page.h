#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include "plugins/plugin_host.h"
#include "ui/action_editor/page.h"
#include "ui/widgets/labeled_edit.h"

namespace corvane {

// The Conditions page: a test of a variable's value, with or without an "else", or a
// plain "else". The special variables, built in and declared by plug-ins, are listed
// for copying into the variable box.
class ConditionsPage final : public ActionEditorPage {
    Q_OBJECT

  public:
    ConditionsPage(PluginHost& plugins, QWidget* parent);

    void Fill() override;
    void UpdateControls() override;
    ActionBuild Build() const override;
    bool Reads(const SharedCommand& command) const override;
    void Read(const SharedCommand& command) override;

  private:
    void lvSpecialVariablesDblClick();

    PluginHost& plugins_;

    QRadioButton* rbConditionCheckValue_;
    LabeledEdit* leConditionVarName_;
    QComboBox* cbConditionTestEqualsOrNot_;
    LabeledEdit* leConditionVarValue_;
    QCheckBox* cbConditionIncludeElse_;
    QLabel* lConditionSpecialVariables_;
    QTreeWidget* lvSpecialVariables_;
    QRadioButton* rbConditionSimpleElse_;
};

}  // namespace corvane

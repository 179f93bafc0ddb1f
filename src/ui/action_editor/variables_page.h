#pragma once

#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "ui/action_editor/page.h"
#include "ui/widgets/labeled_edit.h"

namespace corvane {

// The Variables page: set a variable's value, destroy a variable, or add to its value.
class VariablesPage final : public ActionEditorPage {
    Q_OBJECT

  public:
    explicit VariablesPage(QWidget* parent);

    void UpdateControls() override;
    ActionBuild Build() const override;
    bool Reads(const SharedCommand& command) const override;
    void Read(const SharedCommand& command) override;

  private:
    QRadioButton* rbVariableSetValue_;
    LabeledEdit* leVariableSetName_;
    LabeledEdit* leVariableSetValue_;
    QRadioButton* rbVariableDestroy_;
    LabeledEdit* leVariableDestroyName_;
    QRadioButton* rbVariableIncrement_;
    LabeledEdit* leVariableIncrementName_;
    QLabel* lVariableIncrementValueLabel_;
    QSpinBox* seVariableIncrementValue_;
    QLabel* lVariableIncrementComment_;
};

}  // namespace corvane

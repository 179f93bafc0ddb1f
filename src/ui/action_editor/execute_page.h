#pragma once

#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>

#include "ui/action_editor/page.h"
#include "ui/widgets/labeled_edit.h"

namespace corvane {

// The Execute page: a program with its parameters and working folder, which Browse
// picks from the files, or a command line.
class ExecutePage final : public ActionEditorPage {
    Q_OBJECT

  public:
    explicit ExecutePage(QWidget* parent);

    void UpdateControls() override;
    ActionBuild Build() const override;
    bool Reads(const SharedCommand& command) const override;
    void Read(const SharedCommand& command) override;

  private:
    void bExecuteProgramBrowseClick();

    QRadioButton* rbExecuteExternalProgram_;
    LabeledEdit* leExecuteExternalProgram_;
    QPushButton* bExecuteProgramBrowse_;
    LabeledEdit* leExecuteExternalProgramParameters_;
    LabeledEdit* leExecuteExternalProgramDirectory_;
    QRadioButton* rbExecuteCommand_;
    LabeledEdit* leExecuteCommandCommand_;
    QFileDialog* odMainOpenDialog_;
};

}  // namespace corvane

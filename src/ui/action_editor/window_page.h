#pragma once

#include <QRadioButton>

#include "ui/action_editor/page.h"

namespace corvane {

// The Window page: minimise, maximise or close the foreground window.
class WindowPage final : public ActionEditorPage {
    Q_OBJECT

  public:
    explicit WindowPage(QWidget* parent);

    ActionBuild Build() const override;
    bool Reads(const SharedCommand& command) const override;
    void Read(const SharedCommand& command) override;

  private:
    QRadioButton* rbCurrentWindowMinimize_;
    QRadioButton* rbCurrentWindowMaximize_;
    QRadioButton* rbCurrentWindowClose_;
};

}  // namespace corvane

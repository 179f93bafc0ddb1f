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
    bool Reads(const std::string& command) const override;
    void Read(const std::string& command) override;

  private:
    QRadioButton* rbCurrentWindowMinimize_;
    QRadioButton* rbCurrentWindowMaximize_;
    QRadioButton* rbCurrentWindowClose_;
};

}  // namespace corvane

#pragma once

#include "ui/action_editor/page.h"
#include "ui/widgets/radio_group.h"

namespace corvane {

// The Mouse page: a button going down or up, or a turn of the wheel.
class MousePage final : public ActionEditorPage {
    Q_OBJECT

  public:
    explicit MousePage(QWidget* parent);

    ActionBuild Build() const override;
    bool Reads(const std::string& command) const override;
    void Read(const std::string& command) override;

  private:
    RadioGroup* rgMouse_;
};

}  // namespace corvane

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
    bool Reads(const SharedCommand& command) const override;
    void Read(const SharedCommand& command) override;

  private:
    RadioGroup* rgMouse_;
};

}  // namespace corvane

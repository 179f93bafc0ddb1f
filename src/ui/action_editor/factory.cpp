#include "ui/action_editor/factory.h"

#include <QPointer>

#include "ui/action_editor/dialog.h"

namespace corvane {
namespace {

// Runs one action editor dialog per edit.
class ModalActionEditor final : public ActionEditor {
  public:
    ModalActionEditor(ActionEditorServices services, QWidget* parent)
        : services_(services), parent_(parent) {}

    bool Edit(TCVAction& action, bool modify) override {
        TFAddAction dialog(services_, parent_);
        // Modal to the window that opened it only: the tray and the program's other
        // windows stay usable.
        if (parent_ != nullptr) {
            dialog.setWindowModality(Qt::WindowModal);
        }
        dialog.DialogAction() = action;
        if (modify) {
            dialog.ReadCommand();
        }
        dialog.exec();
        if (dialog.ResultFlag() != 1) {
            return false;
        }
        action = dialog.DialogAction();
        return true;
    }

  private:
    ActionEditorServices services_;
    QPointer<QWidget> parent_;
};

}  // namespace

std::unique_ptr<ActionEditor> MakeActionEditor(ActionEditorServices services, QWidget* parent) {
    return std::make_unique<ModalActionEditor>(services, parent);
}

}  // namespace corvane

#pragma once

#include <QWidget>
#include <memory>

#include "ui/action_editor/action_editor.h"
#include "ui/action_editor/services.h"

namespace corvane {

// The action editor of a configuration window: every Edit shows a new action editor
// dialog over parent. services must outlive the editor.
std::unique_ptr<ActionEditor> MakeActionEditor(ActionEditorServices services, QWidget* parent);

}  // namespace corvane

#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "engine/action.h"

namespace corvane {

// The dialog that composes one action line. The configuration window opens a new one
// for every Add and Modify.
class ActionEditor {
  public:
    virtual ~ActionEditor() = default;

    // Shows the dialog modally on action: for a new action every field is empty,
    // Kind 0 and Indentation 0; for Modify it is a copy of the selected line, read back
    // into the controls first. True when the dialog was closed with OK; action then
    // holds the result. Otherwise action is unchanged.
    virtual bool Edit(TCVAction& action, bool modify) = 0;
};

// Creates the action editor for a configuration window.
using ActionEditorFactory = std::function<std::unique_ptr<ActionEditor>(QWidget* parent)>;

}  // namespace corvane

#pragma once

#include <mutex>
#include <vector>

#include "engine/system_variable.h"

namespace corvane {

// The special variables that started plug-ins declare, as the action editor lists
// them: one row per declared name, in the order the plug-ins started. Plug-ins append
// from whichever thread starts them while the editor reads, so every operation takes
// the list's own lock and Rows returns a copy.
class PluginVariableList {
  public:
    // Appends the rows of one plug-in's start in one step: a reader sees all or none.
    void Append(std::vector<TCVSystemVariable> rows);
    void Clear();
    std::vector<TCVSystemVariable> Rows() const;

  private:
    mutable std::mutex mutex_;
    std::vector<TCVSystemVariable> rows_;
};

}  // namespace corvane

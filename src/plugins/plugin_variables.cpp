#include "plugins/plugin_variables.h"

#include <iterator>

namespace corvane {

void PluginVariableList::Append(std::vector<TCVSystemVariable> rows) {
    const std::lock_guard lock(mutex_);
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
}

void PluginVariableList::Clear() {
    const std::lock_guard lock(mutex_);
    rows_.clear();
}

std::vector<TCVSystemVariable> PluginVariableList::Rows() const {
    const std::lock_guard lock(mutex_);
    return rows_;
}

}  // namespace corvane

#pragma once

#include <string>
#include <string_view>

#include "actions/window_queries.h"
#include "engine/variable_lookup.h"
#include "plugins/plugin_host.h"

namespace corvane {

// Computes special variables when a condition reads them: the three built-in names
// describe the foreground window; a name that is not built in, or whose built-in value
// is empty, is then asked of the plug-ins that declared it.
class SpecialVariables final : public SpecialVariableSource {
  public:
    SpecialVariables(WindowQueries& windows, const PluginHost& plugins)
        : windows_(windows), plugins_(plugins) {}

    std::string GetSpecialVariableValue(std::string_view name) override;

  private:
    std::string BuiltInValue(std::string_view name);

    WindowQueries& windows_;
    const PluginHost& plugins_;
};

// The first maxCharacters UTF-8 characters of text (a character is never split).
std::string FirstCharacters(std::string_view text, std::size_t maxCharacters);

}  // namespace corvane

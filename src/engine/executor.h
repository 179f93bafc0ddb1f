#pragma once

#include <cstdint>
#include <string_view>

#include "actions/system_actions.h"
#include "engine/action.h"
#include "engine/variable_store.h"

namespace corvane {

// Switches a device's current profile from a "profile|change" action.
class ProfileSwitching {
  public:
    virtual ~ProfileSwitching() = default;
    // Makes the first profile captioned profileCaption of the first device named
    // deviceName (both compared exactly) the device's current one and pushes the
    // filter flags again, even when it already was current. Nothing when either is
    // not found.
    virtual void ChangeProfile(std::string_view deviceName, std::string_view profileCaption) = 0;
};

// Hands a "plugin" action's text to a plug-in.
class PluginExecution {
  public:
    virtual ~PluginExecution() = default;
    // Calls Execute of the first plug-in whose library file name (without folder)
    // equals fileName exactly; nothing when there is none.
    virtual void ExecutePlugin(std::string_view fileName, std::string_view text) = 0;
};

// Everything the executor reaches outside itself.
struct ExecutorServices {
    VariableStore& variables;
    SystemActions& system;
    VolumeActions& volume;
    ProfileSwitching& profiles;
    PluginExecution& plugins;
};

// Carries out action lines: runs the typed form of the line's command, read when the
// line's command text was made, through the service that does the work. Only Command
// is read.
class ActionExecutor {
  public:
    explicit ActionExecutor(ExecutorServices services) : services_(services) {}

    // False only for an empty command; true whether or not anything was done.
    // deviceIndex is the device whose event runs the line; no family uses it.
    bool ExecuteAction(const TCVAction& line, std::uint16_t deviceIndex) const;

  private:
    ExecutorServices services_;
};

}  // namespace corvane

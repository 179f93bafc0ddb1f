#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/case_folder.h"
#include "engine/executor.h"
#include "engine/system_variable.h"
#include "platform/configuration_folders.h"
#include "plugins/plugin.h"
#include "plugins/plugin_variables.h"

namespace corvane {

// The plug-in list: the plug-ins in the order they were found.
using TArrayOfCVPlugin = std::vector<std::shared_ptr<TCVPlugin>>;

// Owns the plug-ins for the whole run and the list of the special variables they
// declare, and makes the calls that scripts and the action editor need.
//
// The plug-in list is published as a whole: readers get an immutable snapshot, which
// keeps its plug-ins alive however the list changes meanwhile, and a list being
// loaded is seen only when complete (until then the previous one, at start-up the
// empty one). Each plug-in serialises the calls into its library (see TCVPlugin).
//
// Threads:
//   - main thread: LoadPlugins, UnloadPlugins, ClearPluginVariables, and through
//     Plugins() the action editor's Choose and ShowAbout;
//   - any thread, also while the main thread loads or unloads: ExecutePlugin and
//     AnswerSpecialVariable (the script's thread, on which a driver library reported
//     the event), Plugins() and PluginVariables().
class PluginHost final : public PluginExecution {
  public:
    explicit PluginHost(CaseFolder folder = CaseFolder());
    // Stops and unloads the plug-ins that UnloadPlugins has not.
    ~PluginHost() override;

    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Replaces the list with every entry of the Plugins folders (the installed one
    // and, for an installed copy, the user's, whose entries replace installed ones of
    // the same name; see ListPluginLibraries) whose name has the system's library
    // ending (HasDynamicLibraryEnding: ".so", ".dll"), of any kind, in natural name
    // order, each loaded and then started. An entry that is not a loadable library
    // stays in the list, not loaded. Meant to be called once; the plug-ins of a list
    // it replaces are first unloaded as by UnloadPlugins.
    void LoadPlugins(const ConfigurationFolders& folders);
    // In list order, stops each started plug-in and unloads each loaded one, each in
    // one step (TCVPlugin::Retire); the list is then empty, and plug-ins still held by
    // other threads do nothing more. The plug-in variables list is left as it is.
    void UnloadPlugins();

    // Empties the plug-in variables list (at start-up, before LoadPlugins).
    void ClearPluginVariables();
    // The special variables the started plug-ins declared, in the order of their
    // starts, each named "!" + name + "!" with its description and, as Source, the
    // library file name.
    std::vector<TCVSystemVariable> PluginVariables() const;

    // The current plug-in list.
    std::shared_ptr<const TArrayOfCVPlugin> Plugins() const;

    // Execute of the first plug-in whose library file name (without folder) equals
    // fileName exactly, letter case included; nothing when there is none.
    void ExecutePlugin(std::string_view fileName, std::string_view text) override;

    // Answers the special variable name (full name, with both "!") from the plug-ins:
    // each plug-in that declared it, compared without regard to letter case, is asked
    // in list order, and each answer replaces value, so the last one decides even when
    // empty. value is unchanged when no plug-in declared the name.
    void AnswerSpecialVariable(std::string_view name, std::string& value) const;

    // The plug-ins that a call made here has not returned from yet (an action, a
    // special variable, or at shutdown their stop and unloading), one text each,
    // naming the library. Any thread; never waits for a call into a plug-in.
    std::vector<std::string> Unfinished() const;

  private:
    // Counts a call made here into a plug-in for as long as it runs.
    class RunningCall;

    void Publish(std::shared_ptr<const TArrayOfCVPlugin> plugins);

    const CaseFolder folder_;
    const std::shared_ptr<PluginVariableList> variables_;
    mutable std::mutex listMutex_;  // guards the pointer plugins_, not the list it holds
    std::shared_ptr<const TArrayOfCVPlugin> plugins_;
    mutable std::mutex runningMutex_;                          // guards running_
    mutable std::map<std::string, int, std::less<>> running_;  // calls running, by path
};

}  // namespace corvane

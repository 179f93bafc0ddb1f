#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/case_folder.h"
#include "platform/dynamic_library.h"
#include "plugins/plugin_variables.h"

namespace corvane {

// One plug-in library in the Plugins folder, from loading to unloading.
//
// States: not loaded (the library could not be loaded, and stays so), loaded (not
// started: its start failed or it was stopped) and started. A loaded plug-in that is
// not started is asked to start again before each of its actions. Retired (at
// shutdown) ends them all: the plug-in is stopped and unloaded in one step, and is
// never loaded or started again.
//
// Every export is looked up by name at each call; a missing one makes the operation
// do nothing. Whatever a plug-in hands back is copied before the call returns.
//
// Threads: every member may be called from any thread. Calls into the library, and
// the state changes they bring, are serialised by one lock per plug-in, so the library
// never sees two calls at once. The lock is recursive: a call that comes back on the
// thread already inside the library (a dialog's nested event loop delivering a
// button event) goes through instead of waiting for itself. The state readers (Name,
// Started, AnswersFor...) take a second, short lock and never wait for a call into
// the library to finish.
//
// Failures raised in this class (running out of memory) leave the plug-in in a
// consistent state; none is raised while the library's code is running.
class TCVPlugin {
  public:
    // fileName is the library's full path. A start adds the declared special variables
    // to variables; names are compared under folder's case rules.
    TCVPlugin(std::string fileName, std::shared_ptr<PluginVariableList> variables,
              CaseFolder folder = CaseFolder());
    // Unloads the library when it is still loaded, without stopping the plug-in.
    virtual ~TCVPlugin();

    TCVPlugin(const TCVPlugin&) = delete;
    TCVPlugin& operator=(const TCVPlugin&) = delete;

    // The loaded library; null when not loaded.
    const DynamicLibrary* Handle() const;
    bool Loaded() const;
    // Why Load refused the library: another user may have put it there or changed it
    // (CheckTrustedPath, with the folder it was found in as the base folder). Empty
    // when it was not refused, also when the loader could not load it.
    std::string LoadError() const;
    // The plug-in's start succeeded and it has not been stopped or unloaded since.
    bool Started() const;
    // The library's full path.
    const std::string& FileName() const { return fileName_; }
    // FileName without its folder: what "plugin" commands name the plug-in by.
    const std::string& LibraryFileName() const { return libraryFileName_; }
    // Texts the plug-in gave at its start; empty until then.
    std::string Name() const;
    std::string Author() const;
    std::string Description() const;
    // Full names ("!" + name + "!") of the special variables the plug-in declared at
    // its starts, in declaration order.
    std::vector<std::string> Variables() const;
    // Whether Variables holds name, compared without regard to letter case.
    bool AnswersFor(std::string_view name) const;

    // Loads the library; true when it is loaded.
    bool Load();
    // Calls CRVNP_Start and takes over its record: the three texts, and the declared
    // variables, each name cut to 255 bytes, added to Variables and to the plug-in
    // variables list. Started afterwards.
    bool Start();
    // Starts the plug-in when it is not started, then calls CRVNP_ExecuteAction with
    // text, even when that start failed.
    void Execute(std::string_view text);
    // The plug-in's value of the special variable name (its full name, with both
    // "!"); empty when the plug-in is not started or gives none.
    std::string VariableValue(std::string_view name);
    // Asks the plug-in for an action, started or not. When it gives one, action
    // becomes that action with the command "plugin|" + LibraryFileName() + "|" + the
    // plug-in's command text, and the result is true; otherwise action is unchanged.
    bool Choose(TCVAction& action);
    // Shows the plug-in's about box, when started.
    void ShowAbout();
    // Calls CRVNP_Stop, when started; the plug-in is then no longer started. Without
    // that export it stays started until it is unloaded.
    void Stop();
    // Frees the library, when loaded. A plug-in without its library is not started.
    void Unload();
    // Stop, then Unload, with no call of another thread between them, and from then on
    // every call does nothing: a script thread that still holds the plug-in cannot
    // start it again, and so cannot leave the library unloaded while started.
    void Retire();

  private:
    // The export name of the loaded library as a function of type Function, or null.
    // Only called while holding callMutex_.
    template <typename Function>
    Function Export(const char* name) const;
    void SetStarted(bool started);

    const std::string fileName_;
    const std::string libraryFileName_;
    const std::shared_ptr<PluginVariableList> pluginVariables_;
    const CaseFolder folder_;

    // Held for every operation that may call into the library or change the state.
    std::recursive_mutex callMutex_;
    // Held to read the state from outside an operation and, with callMutex_, to change
    // it. Code holding callMutex_ reads the state without it.
    mutable std::mutex stateMutex_;

    std::unique_ptr<DynamicLibrary> handle_;
    bool loaded_ = false;
    std::string loadError_;
    bool started_ = false;
    bool retired_ = false;  // read and written only while holding callMutex_
    std::string name_;
    std::string author_;
    std::string description_;
    std::vector<std::string> variables_;
    std::vector<std::string> foldedVariables_;  // variables_ under folder_'s case rules
};

}  // namespace corvane

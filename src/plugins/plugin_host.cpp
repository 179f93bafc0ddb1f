#include "plugins/plugin_host.h"

#include <utility>

#include "plugins/plugin_folder.h"

namespace corvane {

class PluginHost::RunningCall {
  public:
    RunningCall(const PluginHost& host, const TCVPlugin& plugin)
        : host_(host), fileName_(plugin.FileName()) {
        const std::lock_guard lock(host_.runningMutex_);
        ++host_.running_[fileName_];
    }
    ~RunningCall() {
        const std::lock_guard lock(host_.runningMutex_);
        const auto entry = host_.running_.find(fileName_);
        if (--entry->second == 0) {
            host_.running_.erase(entry);
        }
    }
    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;

  private:
    const PluginHost& host_;
    const std::string& fileName_;  // the plug-in's, which the caller holds meanwhile
};

PluginHost::PluginHost(CaseFolder folder)
    : folder_(std::move(folder)),
      variables_(std::make_shared<PluginVariableList>()),
      plugins_(std::make_shared<const TArrayOfCVPlugin>()) {}

PluginHost::~PluginHost() {
    UnloadPlugins();
}

void PluginHost::Publish(std::shared_ptr<const TArrayOfCVPlugin> plugins) {
    std::shared_ptr<const TArrayOfCVPlugin> previous;
    {
        const std::lock_guard lock(listMutex_);
        previous = std::exchange(plugins_, std::move(plugins));
    }
    // The previous list is released here, outside the lock: when this was its last
    // reference, its plug-ins unload their libraries now.
}

std::shared_ptr<const TArrayOfCVPlugin> PluginHost::Plugins() const {
    const std::lock_guard lock(listMutex_);
    return plugins_;
}

void PluginHost::LoadPlugins(const ConfigurationFolders& folders) {
    UnloadPlugins();
    auto plugins = std::make_shared<TArrayOfCVPlugin>();
    for (std::string& fileName : ListPluginLibraries(folders.PluginFolders())) {
        plugins->push_back(std::make_shared<TCVPlugin>(std::move(fileName), variables_, folder_));
        TCVPlugin& plugin = *plugins->back();
        plugin.Load();
        plugin.Start();
    }
    Publish(std::move(plugins));
}

void PluginHost::UnloadPlugins() {
    const std::shared_ptr<const TArrayOfCVPlugin> plugins = Plugins();
    Publish(std::make_shared<const TArrayOfCVPlugin>());
    // Script threads may still hold the previous list and call its plug-ins; each is
    // stopped and unloaded in one step that none of their calls can split.
    for (const std::shared_ptr<TCVPlugin>& plugin : *plugins) {
        const RunningCall running(*this, *plugin);
        plugin->Retire();
    }
}

void PluginHost::ClearPluginVariables() {
    variables_->Clear();
}

std::vector<TCVSystemVariable> PluginHost::PluginVariables() const {
    return variables_->Rows();
}

void PluginHost::ExecutePlugin(std::string_view fileName, std::string_view text) {
    const std::shared_ptr<const TArrayOfCVPlugin> plugins = Plugins();
    for (const std::shared_ptr<TCVPlugin>& plugin : *plugins) {
        if (plugin->LibraryFileName() == fileName) {
            const RunningCall running(*this, *plugin);
            plugin->Execute(text);
            return;
        }
    }
}

void PluginHost::AnswerSpecialVariable(std::string_view name, std::string& value) const {
    const std::shared_ptr<const TArrayOfCVPlugin> plugins = Plugins();
    for (const std::shared_ptr<TCVPlugin>& plugin : *plugins) {
        if (plugin->AnswersFor(name)) {
            const RunningCall running(*this, *plugin);
            value = plugin->VariableValue(name);
        }
    }
}

std::vector<std::string> PluginHost::Unfinished() const {
    std::vector<std::string> unfinished;
    const std::lock_guard lock(runningMutex_);
    for (const auto& [fileName, calls] : running_) {
        unfinished.push_back("plug-in " + fileName + ": a call into it has not returned");
    }
    return unfinished;
}

}  // namespace corvane

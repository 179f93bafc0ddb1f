#include "plugins/plugin_host.h"

#include <utility>

#include "plugins/plugin_folder.h"

namespace corvane {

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
            plugin->Execute(text);
            return;
        }
    }
}

void PluginHost::AnswerSpecialVariable(std::string_view name, std::string& value) const {
    const std::shared_ptr<const TArrayOfCVPlugin> plugins = Plugins();
    for (const std::shared_ptr<TCVPlugin>& plugin : *plugins) {
        if (plugin->AnswersFor(name)) {
            value = plugin->VariableValue(name);
        }
    }
}

}  // namespace corvane

#include "plugins/plugin.h"

#include <corvane/plugin.h>

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <utility>

#include "engine/command.h"
#include "engine/system_variable.h"
#include "engine/text.h"
#include "platform/path_text.h"
#include "platform/trusted_path.h"
#include "plugins/counted_texts.h"

namespace corvane {
namespace {

// Declared variable names longer than this are cut to it.
constexpr std::size_t kMaxVariableNameBytes = 255;

// The last part of the path, after whichever separators the system has.
std::string FileNameWithoutFolder(const std::string& path) {
    return PathText(TextPath(path).filename());
}

std::string SpecialVariableName(std::string name) {
    if (name.size() > kMaxVariableNameBytes) {
        name.resize(kMaxVariableNameBytes);
    }
    return "!" + name + "!";
}

template <typename T>
void AppendMoved(std::vector<T>& target, std::vector<T>& source) {
    target.insert(target.end(), std::make_move_iterator(source.begin()),
                  std::make_move_iterator(source.end()));
}

}  // namespace

TCVPlugin::TCVPlugin(std::string fileName, std::shared_ptr<PluginVariableList> variables,
                     CaseFolder folder)
    : fileName_(std::move(fileName)),
      libraryFileName_(FileNameWithoutFolder(fileName_)),
      pluginVariables_(std::move(variables)),
      folder_(std::move(folder)) {}

TCVPlugin::~TCVPlugin() {
    Unload();
}

const DynamicLibrary* TCVPlugin::Handle() const {
    const std::lock_guard lock(stateMutex_);
    return handle_.get();
}

bool TCVPlugin::Loaded() const {
    const std::lock_guard lock(stateMutex_);
    return loaded_;
}

std::string TCVPlugin::LoadError() const {
    const std::lock_guard lock(stateMutex_);
    return loadError_;
}

bool TCVPlugin::Started() const {
    const std::lock_guard lock(stateMutex_);
    return started_;
}

std::string TCVPlugin::Name() const {
    const std::lock_guard lock(stateMutex_);
    return name_;
}

std::string TCVPlugin::Author() const {
    const std::lock_guard lock(stateMutex_);
    return author_;
}

std::string TCVPlugin::Description() const {
    const std::lock_guard lock(stateMutex_);
    return description_;
}

std::vector<std::string> TCVPlugin::Variables() const {
    const std::lock_guard lock(stateMutex_);
    return variables_;
}

bool TCVPlugin::AnswersFor(std::string_view name) const {
    const std::string folded = folder_.Fold(name);
    const std::lock_guard lock(stateMutex_);
    for (const std::string& variable : foldedVariables_) {
        if (variable == folded) {
            return true;
        }
    }
    return false;
}

template <typename Function>
Function TCVPlugin::Export(const char* name) const {
    return handle_ != nullptr ? handle_->Export<Function>(name) : nullptr;
}

void TCVPlugin::SetStarted(bool started) {
    const std::lock_guard lock(stateMutex_);
    started_ = started;
}

bool TCVPlugin::Load() {
    const std::lock_guard call(callMutex_);
    if (retired_) {
        return false;
    }
    if (handle_ != nullptr) {
        return true;
    }
    // A library that another user may have put there or changed is not loaded: its
    // code would run as this user.
    const std::filesystem::path path = TextPath(fileName_);
    if (std::string refused = CheckTrustedPath(path, path.parent_path()); !refused.empty()) {
        const std::lock_guard lock(stateMutex_);
        loadError_ = std::move(refused);
        return false;
    }
    // A library that cannot be loaded is left out without a word, like any other
    // plug-in failure; the loader's message is not needed.
    std::string ignored;
    std::unique_ptr<DynamicLibrary> library = DynamicLibrary::Open(path, ignored);
    const std::lock_guard lock(stateMutex_);
    loadError_.clear();
    handle_ = std::move(library);
    loaded_ = handle_ != nullptr;
    return loaded_;
}

bool TCVPlugin::Start() {
    const std::lock_guard call(callMutex_);
    if (retired_) {
        return false;
    }
    SetStarted(false);
    const auto start = Export<CRVNP_StartFn>(CORVANE_EXPORT_CRVNP_START);
    if (start == nullptr) {
        return false;
    }
    // Null fields read as empty texts, should the plug-in leave any unset.
    TCRVNP_StartRecord record{};
    if (start(&record) == 0) {
        return false;
    }

    // Copy everything out of the plug-in's memory before changing any state.
    std::string name = CopyText(record.Name);
    std::string author = CopyText(record.Author);
    std::string description = CopyText(record.Description);
    // Descriptions have their own count: a list that is missing or shorter than the
    // names leaves the remaining variables without a description, instead of being
    // read past its end.
    const std::size_t count = CountedLength(record.VariableNames);
    const std::size_t describedCount = CountedLength(record.VariableDescriptions);
    std::vector<std::string> variables;
    std::vector<std::string> foldedVariables;
    std::vector<TCVSystemVariable> rows;
    for (std::size_t i = 0; i < count; ++i) {
        std::string fullName = SpecialVariableName(CountedText(record.VariableNames, i));
        foldedVariables.push_back(folder_.Fold(fullName));
        rows.push_back(TCVSystemVariable{
            fullName,
            i < describedCount ? CountedText(record.VariableDescriptions, i) : std::string(),
            libraryFileName_});
        variables.push_back(std::move(fullName));
    }

    {
        const std::lock_guard lock(stateMutex_);
        variables_.reserve(variables_.size() + variables.size());
        foldedVariables_.reserve(foldedVariables_.size() + foldedVariables.size());
        pluginVariables_->Append(std::move(rows));
        // Nothing below allocates, so the state changes all at once.
        name_ = std::move(name);
        author_ = std::move(author);
        description_ = std::move(description);
        AppendMoved(variables_, variables);
        AppendMoved(foldedVariables_, foldedVariables);
        started_ = true;
    }
    return true;
}

void TCVPlugin::Execute(std::string_view text) {
    const std::string argument(text);
    const std::lock_guard call(callMutex_);
    if (retired_) {
        return;
    }
    if (!started_) {
        Start();
    }
    if (const auto execute = Export<CRVNP_ExecuteActionFn>(CORVANE_EXPORT_CRVNP_EXECUTE_ACTION)) {
        execute(argument.c_str());
    }
}

std::string TCVPlugin::VariableValue(std::string_view name) {
    const std::string argument(name);
    const std::lock_guard call(callMutex_);
    if (!started_) {
        return {};
    }
    const auto value = Export<CVAP_GetVariableValueFn>(CORVANE_EXPORT_CVAP_GET_VARIABLE_VALUE);
    return value != nullptr ? CopyText(value(argument.c_str())) : std::string();
}

bool TCVPlugin::Choose(TCVAction& action) {
    const std::lock_guard call(callMutex_);
    const auto choose = Export<CRVNP_ChooseActionFn>(CORVANE_EXPORT_CRVNP_CHOOSE_ACTION);
    if (choose == nullptr) {
        return false;
    }
    TChooseActionRecord record{};
    if (choose(&record) == 0) {
        return false;
    }
    TCVAction chosen;
    chosen.Kind = kActionKind;
    chosen.Caption = CopyText(record.Caption);
    chosen.Command = FormatCommand(PluginCommand{libraryFileName_, CopyText(record.Command)});
    chosen.Indentation = 0;
    chosen.Image = CopyText(record.Image);
    action = std::move(chosen);
    return true;
}

void TCVPlugin::ShowAbout() {
    const std::lock_guard call(callMutex_);
    if (!started_) {
        return;
    }
    if (const auto showAbout = Export<CRVNP_ShowAboutFn>(CORVANE_EXPORT_CRVNP_SHOW_ABOUT)) {
        showAbout();
    }
}

void TCVPlugin::Stop() {
    const std::lock_guard call(callMutex_);
    if (!started_) {
        return;
    }
    if (const auto stop = Export<CRVNP_StopFn>(CORVANE_EXPORT_CRVNP_STOP)) {
        stop();
        SetStarted(false);
    }
}

void TCVPlugin::Unload() {
    const std::lock_guard call(callMutex_);
    if (handle_ == nullptr) {
        return;
    }
    std::unique_ptr<DynamicLibrary> library;
    {
        const std::lock_guard lock(stateMutex_);
        library = std::move(handle_);
        loaded_ = false;
        started_ = false;
    }
    // Closed outside the state lock: code the library runs while it is unloaded may
    // still ask for the state.
    library.reset();
}

void TCVPlugin::Retire() {
    const std::lock_guard call(callMutex_);
    // Set first: a call that CRVNP_Stop makes come back on this thread (a nested event
    // loop delivering a button event) goes through the recursive lock, and must find
    // the plug-in retired instead of starting it again.
    retired_ = true;
    Stop();
    Unload();
}

}  // namespace corvane

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "actions/system_actions.h"
#include "engine/executor.h"

namespace corvane::testing {

// Records every call the executor makes outside the variable store, one text per
// call, such as "ExecuteProgram(a|b|c)" or "SendKeyboardEvent(65|alt|-|-|-|0)".
class RecordingServices : public SystemActions,
                          public VolumeActions,
                          public ProfileSwitching,
                          public PluginExecution {
  public:
    std::vector<std::string> calls;

    void ExecuteProgram(std::string_view file, std::string_view parameters,
                        std::string_view directory) override {
        Record("ExecuteProgram", {file, parameters, directory});
    }
    void ExecuteCommand(std::string_view command) override { Record("ExecuteCommand", {command}); }
    void MinimizeCurrentWindow() override { Record("MinimizeCurrentWindow", {}); }
    void MaximizeCurrentWindow() override { Record("MaximizeCurrentWindow", {}); }
    void CloseCurrentWindow() override { Record("CloseCurrentWindow", {}); }
    void SendToFocused(std::uint32_t messageId) override {
        Record("SendToFocused", {std::to_string(messageId)});
    }
    void SendKeyboardEvent(std::uint8_t key, bool alt, bool ctrl, bool shift, bool win,
                           std::int32_t choice) override {
        Record("SendKeyboardEvent",
               {std::to_string(key), alt ? "alt" : "-", ctrl ? "ctrl" : "-", shift ? "shift" : "-",
                win ? "win" : "-", std::to_string(choice)});
    }
    void SendMouseEvent(std::string_view command) override { Record("SendMouseEvent", {command}); }

    void ToggleMute(std::string_view device, std::string_view line) override {
        Record("ToggleMute", {device, line});
    }
    void IncreaseVolume(std::string_view device, std::string_view line,
                        std::int32_t amount) override {
        Record("IncreaseVolume", {device, line, std::to_string(amount)});
    }
    void DecreaseVolume(std::string_view device, std::string_view line,
                        std::int32_t amount) override {
        Record("DecreaseVolume", {device, line, std::to_string(amount)});
    }
    void SetVolume(std::string_view device, std::string_view line, std::int32_t amount) override {
        Record("SetVolume", {device, line, std::to_string(amount)});
    }

    void ChangeProfile(std::string_view deviceName, std::string_view profileCaption) override {
        Record("ChangeProfile", {deviceName, profileCaption});
    }
    void ExecutePlugin(std::string_view fileName, std::string_view text) override {
        Record("ExecutePlugin", {fileName, text});
    }

  private:
    void Record(std::string_view operation, std::vector<std::string_view> arguments) {
        std::string call(operation);
        call += '(';
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            call.append(i > 0 ? "|" : "").append(arguments[i]);
        }
        call += ')';
        calls.push_back(std::move(call));
    }
};

}  // namespace corvane::testing

#pragma once

#include "actions/system_actions.h"
#include "actions/window_queries.h"
#include "engine/executor.h"

namespace corvane::testing {

// Services that do nothing, so that a benchmark measures Corvane's own work.
class NoOpServices final : public SystemActions,
                           public VolumeActions,
                           public WindowQueries,
                           public ProfileSwitching,
                           public PluginExecution {
  public:
    void ExecuteProgram(std::string_view, std::string_view, std::string_view) override {}
    void ExecuteCommand(std::string_view) override {}
    void MinimizeCurrentWindow() override {}
    void MaximizeCurrentWindow() override {}
    void CloseCurrentWindow() override {}
    void SendToFocused(std::uint32_t) override {}
    void SendKeyboardEvent(std::uint8_t, bool, bool, bool, bool, std::int32_t) override {}
    void SendMouseEvent(std::string_view) override {}
    void ToggleMute(std::string_view, std::string_view) override {}
    void IncreaseVolume(std::string_view, std::string_view, std::int32_t) override {}
    void DecreaseVolume(std::string_view, std::string_view, std::int32_t) override {}
    void SetVolume(std::string_view, std::string_view, std::int32_t) override {}
    WindowHandle CurrentWindow() override { return 0; }
    std::string WindowProcessFileName(WindowHandle) override { return {}; }
    std::string WindowTitle(WindowHandle) override { return {}; }
    std::string WindowClassName(WindowHandle) override { return {}; }
    void ChangeProfile(std::string_view, std::string_view) override {}
    void ExecutePlugin(std::string_view, std::string_view) override {}
};

}  // namespace corvane::testing

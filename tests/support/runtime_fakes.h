#pragma once

#include <atomic>
#include <string>

#include "actions/window_queries.h"
#include "core/push_timer.h"

namespace corvane::testing {

// A push timer that only counts its starts; the test fires it by calling
// Runtime::RunFilterPush.
class CountingPushTimer final : public PushTimer {
  public:
    std::atomic<int> starts{0};
    void Start() override { ++starts; }
};

// A push timer that does nothing, where nothing needs the filter push.
class NoOpPushTimer final : public PushTimer {
  public:
    void Start() override {}
};

// A desktop with one fixed foreground window, or none.
class FixedWindow final : public WindowQueries {
  public:
    WindowHandle window = 0;
    std::string processPath;
    std::string title;
    std::string className;

    WindowHandle CurrentWindow() override { return window; }
    std::string WindowProcessFileName(WindowHandle w) override {
        return w == window && w != 0 ? processPath : "";
    }
    std::string WindowTitle(WindowHandle w) override { return w == window && w != 0 ? title : ""; }
    std::string WindowClassName(WindowHandle w) override {
        return w == window && w != 0 ? className : "";
    }
};

}  // namespace corvane::testing

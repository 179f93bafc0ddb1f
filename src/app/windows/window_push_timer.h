#pragma once

#include "app/windows/hidden_window.h"
#include "core/push_timer.h"

namespace corvane {

// The filter-push timer of the Windows program: each start posts a request to the
// core window, whose thread arms a short timer and runs the push when it fires.
class WindowPushTimer final : public PushTimer {
  public:
    // window must outlive this object.
    explicit WindowPushTimer(const HiddenWindow& window) : window_(window) {}

    void Start() override { window_.RequestPush(); }

  private:
    const HiddenWindow& window_;
};

}  // namespace corvane

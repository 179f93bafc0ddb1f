#pragma once

#include "app/windows/hidden_window.h"
#include "core/push_timer.h"

namespace corvane {

// The push timer of the headless Windows program's message loop (message_loop.h),
// which runs without Qt: each start posts a request to the core window, whose thread
// arms a short timer and runs the push when it fires.
class MessageLoopPushTimer final : public PushTimer {
  public:
    // window must outlive this object.
    explicit MessageLoopPushTimer(const HiddenWindow& window) : window_(window) {}

    void Start() override { window_.RequestPush(); }

  private:
    const HiddenWindow& window_;
};

}  // namespace corvane

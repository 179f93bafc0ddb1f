#pragma once

namespace corvane {

// The main loop's side of the filter push. Start may be called from any thread; the
// main loop then calls Runtime::RunFilterPush once, shortly afterwards, on the main
// thread. Starting it again before it fires gives a single push.
class PushTimer {
  public:
    virtual ~PushTimer() = default;
    virtual void Start() = 0;
};

}  // namespace corvane

#pragma once

namespace corvane {

// The main loop's side of the filter push. Start may be called from any thread; the
// main loop then calls Runtime::RunFilterPush once, shortly afterwards, on the main
// thread. Starting it again before it fires gives a single push.
//
// Each main loop has its implementation, named after the loop that runs the push:
// QtPushTimer (ui/tray/qt_push_timer.h) for the desktop program's Qt event loop, and
// MessageLoopPushTimer (app/windows/message_loop_push_timer.h) for the message loop of
// the headless Windows program, which has no Qt.
class PushTimer {
  public:
    virtual ~PushTimer() = default;
    virtual void Start() = 0;
};

}  // namespace corvane

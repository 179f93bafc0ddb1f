#pragma once

#include "actions/x11/xlib_names.h"

namespace corvane::x11 {

// Keeps X errors and a broken connection of one display from ending the program
// while it lives. Xlib's error handlers are process-wide and call exit() by
// default; every trap shares one pair of handlers, installed while at least one
// trap lives in the process and then restored to the ones found before. An error
// of a display that has a trap on the current thread is recorded in that trap; an
// error of any other display goes to the handler that was installed before, as if
// no trap were there. A broken connection of a trapped display is left to that
// display's exit handler (DisplayConnection marks it lost).
//
// The owner must let the server answer every request made under the trap (Sync)
// before the trap ends, so that no late error reaches a handler that exits; unless
// the display is read only under traps, whose next one then takes the late error.
class ErrorTrap {
  public:
    explicit ErrorTrap(XDisplay* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits until the server has handled every request made so far; true when none
    // of the requests made since the trap began (or since the last Sync) failed.
    bool Sync();

    XDisplay* display() const { return display_; }
    ErrorTrap* outer() const { return outer_; }
    void Record(int errorCode) { errorCode_ = errorCode; }

  private:
    XDisplay* display_;
    ErrorTrap* outer_;  // the trap that was innermost on this thread before this one
    int errorCode_ = 0;
};

}  // namespace corvane::x11

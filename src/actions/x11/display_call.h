#pragma once

#include <mutex>
#include <optional>

#include "actions/x11/display_connection.h"
#include "actions/x11/error_trap.h"

namespace corvane::x11 {

// One use of a display connection by one thread: holds the connection's lock, keeps
// X errors from ending the program (ErrorTrap), and first reads the events that the
// server sent unasked since the last use, so they do not pile up. When the call
// ends, it waits until the server has handled every request made during it, unless
// told it need not (EndWithoutWaiting).
// display() is null when there is no connection or it has been lost; the caller
// then does nothing.
class DisplayCall {
  public:
    DisplayCall(std::mutex& mutex, DisplayConnection* connection);
    ~DisplayCall();
    DisplayCall(const DisplayCall&) = delete;
    DisplayCall& operator=(const DisplayCall&) = delete;

    XDisplay* display() const;
    XWindow root() const { return connection_->root(); }
    // True when the server's keyboard mapping changed since the last use.
    bool keyboardMappingChanged() const { return keyboardMappingChanged_; }

    // Ends the call by sending its requests without waiting for the server to handle
    // them: for calls that only type keys or press buttons, where that round trip
    // would be most of the time an action takes, and whose requests have no reply.
    // No error is lost to a handler that exits: the connection is read only during a
    // call, so an error the server reports late is taken by the next call's trap (and
    // by the one that closes the connection), and it is ignored there as it would be
    // here.
    void EndWithoutWaiting() { waitAtEnd_ = false; }

  private:
    void ReadPendingEvents();

    std::lock_guard<std::mutex> lock_;
    DisplayConnection* connection_;
    std::optional<ErrorTrap> trap_;
    bool keyboardMappingChanged_ = false;
    bool waitAtEnd_ = true;
};

}  // namespace corvane::x11

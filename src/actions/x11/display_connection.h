#pragma once

#include <atomic>
#include <memory>

#include "actions/x11/xlib_names.h"

namespace corvane::x11 {

// This program's own connection to an X server with the XTEST extension. Closing it
// ends the connection. When the server goes away, the connection is marked lost
// instead of ending the program, and every later use of it does nothing.
// Not synchronised: its owner serialises every use.
class DisplayConnection {
  public:
    // Connects to the named display (null: $DISPLAY). Nothing when there is no such
    // display or it lacks XTEST.
    static std::unique_ptr<DisplayConnection> Open(const char* displayName);

    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    XDisplay* display() const { return display_; }
    XWindow root() const { return root_; }
    bool lost() const { return lost_.load(); }

  private:
    explicit DisplayConnection(XDisplay* display);
    static void OnConnectionLost(XDisplay* display, void* connection);

    XDisplay* display_;
    XWindow root_;
    std::atomic<bool> lost_{false};
};

}  // namespace corvane::x11

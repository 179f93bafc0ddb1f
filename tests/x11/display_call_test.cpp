// GoogleTest comes first: Xlib's macros (Bool, None, Status) break its headers. The
// comment below keeps the two apart when includes are sorted.
#include <gtest/gtest.h>
// Xlib, after GoogleTest.
#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <mutex>

#include "actions/x11/display_call.h"
#include "actions/x11/display_connection.h"

namespace corvane::testing {
namespace {

// Xlib's error handler takes no context, so the count of errors that reach the
// handler outside the traps lives in this file.
int errorsOutsideTraps = 0;

int CountError(Display* /*display*/, XErrorEvent* /*event*/) {
    ++errorsOutsideTraps;
    return 0;
}

// Installs CountError as the program's own handler, the one a trap hands on to and
// the one that would end the program by default.
class OutsideHandler {
  public:
    OutsideHandler() : previous_(XSetErrorHandler(CountError)) { errorsOutsideTraps = 0; }
    ~OutsideHandler() { XSetErrorHandler(previous_); }
    OutsideHandler(const OutsideHandler&) = delete;
    OutsideHandler& operator=(const OutsideHandler&) = delete;

  private:
    XErrorHandler previous_;
};

// Asks the server to map a window that no longer exists: BadWindow, which the server
// reports only after the request has been sent.
void RequestAFailure(x11::XDisplay* display) {
    const Window gone =
        XCreateSimpleWindow(display, XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XMapWindow(display, gone);
}

TEST(DisplayCallTest, AnErrorReportedAfterACallThatDidNotWaitNeverReachesTheOutsideHandler) {
    struct Case {
        const char* name;
        // What uses the connection after the call that did not wait.
        std::function<void(std::mutex&, std::unique_ptr<x11::DisplayConnection>&)> next;
    };
    const Case cases[] = {
        {"a call that waits",
         [](std::mutex& mutex, std::unique_ptr<x11::DisplayConnection>& connection) {
             const x11::DisplayCall call(mutex, connection.get());
         }},
        {"another call that does not wait, then the closing",
         [](std::mutex& mutex, std::unique_ptr<x11::DisplayConnection>& connection) {
             {
                 x11::DisplayCall call(mutex, connection.get());
                 call.EndWithoutWaiting();
             }
             connection.reset();
         }},
        {"the closing of the connection",
         [](std::mutex& /*mutex*/, std::unique_ptr<x11::DisplayConnection>& connection) {
             connection.reset();
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const OutsideHandler handler;
        std::mutex mutex;
        std::unique_ptr<x11::DisplayConnection> connection = x11::DisplayConnection::Open(nullptr);
        ASSERT_NE(connection, nullptr) << "run through with_desktop.sh";
        {
            x11::DisplayCall call(mutex, connection.get());
            ASSERT_NE(call.display(), nullptr);
            RequestAFailure(call.display());
            call.EndWithoutWaiting();
        }
        test.next(mutex, connection);
        if (connection) {
            EXPECT_FALSE(connection->lost());
            connection.reset();
        }
        EXPECT_EQ(errorsOutsideTraps, 0);
    }
}

}  // namespace
}  // namespace corvane::testing

#pragma once

#include <QObject>
#include <memory>

#include "core/quit_request.h"

namespace corvane {

// Turns the system's requests to quit a program that runs in a terminal into an
// orderly quit of the event loop, so the program shuts down as "Exit" does: SIGTERM,
// SIGINT and SIGHUP on POSIX systems (quit_on_signals_posix.cpp); Ctrl+C, Ctrl+Break
// and the closing of the console on Windows (quit_on_signals_windows.cpp), where the
// console's handler waits until this object is destroyed, since the system ends the
// process as soon as the handler returns. Until the event loop is about to run,
// nothing would serve such a quit (a driver library may hang in its start), so until
// DeferToEventLoop a quit request ends the program at once, with a line on standard
// error. So does a second request, once one is on its way to the event loop or the
// shutdown has begun: the shutdown may hang in a library, and the user asking again
// means it. One instance per process.
//
// As a QuitRequest it tells whether a request has come, so that long work on the main
// thread, which keeps the event loop from serving it, can stop early.
class QuitOnSignals final : public QObject, public QuitRequest {
    Q_OBJECT

  public:
    QuitOnSignals();
    ~QuitOnSignals() override;

    // From now on a quit request quits the event loop. Call right before running it:
    // a request that comes in between is served as soon as the loop runs.
    void DeferToEventLoop();
    // The shutdown begins, from whatever route: from now on a quit request ends the
    // program at once.
    void ShutdownBegins();

    // Whether a quit request has come since DeferToEventLoop. Any thread.
    bool Requested() override;

  private:
    // What brings a request from the system's handler to the event loop.
    class Route;
    std::unique_ptr<Route> route_;
};

}  // namespace corvane

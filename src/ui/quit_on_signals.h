#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace corvane {

// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit of the event loop, so the
// program shuts down as "Exit" does. Until the event loop is about to run, nothing
// would serve such a quit (a driver library may hang in its start), so until
// DeferToEventLoop a quit signal ends the program at once, with a line on standard
// error and the exit status 128 + the signal's number. One instance per process.
class QuitOnSignals final : public QObject {
    Q_OBJECT

  public:
    QuitOnSignals();
    ~QuitOnSignals() override;

    // From now on a quit signal quits the event loop. Call right before running it:
    // a signal that comes in between is served as soon as the loop runs.
    void DeferToEventLoop();

  private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace corvane

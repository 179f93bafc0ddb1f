#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace corvane {

// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit of the event loop, so the
// program shuts down as "Exit" does. One instance per process.
class QuitOnSignals final : public QObject {
    Q_OBJECT

  public:
    QuitOnSignals();
    ~QuitOnSignals() override;

  private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace corvane

#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "core/push_timer.h"

namespace corvane {

// The push timer of Qt's event loop: a 1 ms single-shot timer on the main thread.
// Start may be called from any thread; the push runs when the timer fires.
class QtPushTimer final : public QObject, public PushTimer {
    Q_OBJECT

  public:
    explicit QtPushTimer(QObject* parent = nullptr);

    // What runs when the timer fires.
    void SetTask(std::function<void()> task) { task_ = std::move(task); }

    void Start() override;
    bool IsActive() const { return timer_.isActive(); }

  private:
    QTimer timer_;
    std::function<void()> task_;
};

}  // namespace corvane

#include "ui/tray/sync_timer.h"

#include <QThread>

namespace corvane {

SyncTimer::SyncTimer(QObject* parent) : QObject(parent) {
    timer_.setObjectName("SyncTimer");
    timer_.setInterval(1);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (task_) {
            task_();
        }
    });
}

void SyncTimer::Start() {
    if (QThread::currentThread() == thread()) {
        timer_.start();
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { timer_.start(); }, Qt::QueuedConnection);
}

}  // namespace corvane

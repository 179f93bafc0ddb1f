#include "ui/tray/qt_push_timer.h"

#include <QThread>

namespace corvane {

QtPushTimer::QtPushTimer(QObject* parent) : QObject(parent) {
    timer_.setObjectName("PushTimer");
    timer_.setInterval(1);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (task_) {
            task_();
        }
    });
}

void QtPushTimer::Start() {
    if (QThread::currentThread() == thread()) {
        timer_.start();
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { timer_.start(); }, Qt::QueuedConnection);
}

}  // namespace corvane

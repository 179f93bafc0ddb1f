#include "core/shutdown_deadline.h"

#include <cstdlib>
#include <exception>
#include <utility>

#include "platform/process_end.h"

namespace corvane {

ShutdownDeadline EndProcessPastDeadline(Log& log, std::function<void()> beforeEnd,
                                        std::chrono::milliseconds limit) {
    return ShutdownDeadline{limit, [&log, beforeEnd = std::move(beforeEnd),
                                    limit](const std::vector<std::string>& unfinished) {
                                try {
                                    log.Write("the shutdown did not finish within " +
                                              std::to_string(limit.count()) +
                                              " ms; ending without waiting for:");
                                    for (const std::string& what : unfinished) {
                                        log.Write("  " + what);
                                    }
                                    if (beforeEnd) {
                                        beforeEnd();
                                    }
                                } catch (...) {
                                    // The end below matters more than the report.
                                }
                                EndProcessNow(EXIT_FAILURE);
                            }};
}

ShutdownWatch::ShutdownWatch(ShutdownDeadline deadline,
                             std::function<std::vector<std::string>()> unfinished) {
    if (!deadline.expired) {
        return;
    }
    watch_ =
        std::thread([this, deadline = std::move(deadline), unfinished = std::move(unfinished)] {
            {
                std::unique_lock lock(mutex_);
                if (finishedChanged_.wait_for(lock, deadline.limit, [this] { return finished_; })) {
                    return;  // finished in time
                }
            }
            try {
                deadline.expired(unfinished ? unfinished() : std::vector<std::string>{});
            } catch (...) {
                // Out of memory naming what did not finish; the shutdown goes on waiting.
            }
        });
}

ShutdownWatch::~ShutdownWatch() {
    if (!watch_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishedChanged_.notify_all();
    watch_.join();
}

}  // namespace corvane

#include "core/shutdown_deadline.h"

#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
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
    watch_ = std::jthread([deadline = std::move(deadline),
                           unfinished = std::move(unfinished)](std::stop_token finished) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        if (wake.wait_for(lock, finished, deadline.limit,
                          [&finished] { return finished.stop_requested(); })) {
            return;  // finished in time
        }
        lock.unlock();
        try {
            deadline.expired(unfinished ? unfinished() : std::vector<std::string>{});
        } catch (...) {
            // Out of memory naming what did not finish; the shutdown goes on waiting.
        }
    });
}

ShutdownWatch::~ShutdownWatch() {
    if (watch_.joinable()) {
        watch_.request_stop();
        watch_.join();
    }
}

}  // namespace corvane

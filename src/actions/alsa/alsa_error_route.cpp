#include "actions/alsa/alsa_error_route.h"

#include <alsa/asoundlib.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "platform/log.h"

namespace corvane {
namespace {

// The one route alsa-lib's handler reaches, guarded so that a route is never
// destroyed while the handler uses it on another thread.
struct InstalledRoute {
    std::mutex mutex;
    AlsaErrorRoute* route = nullptr;
};

InstalledRoute& Installed() {
    static InstalledRoute installed;
    return installed;
}

// The newest catch of the calling thread, for the same reason: the handler is given
// no user data, and a message belongs to the thread whose call gave it.
AlsaMessageCatch*& CatchOfThisThread() {
    thread_local AlsaMessageCatch* caught = nullptr;
    return caught;
}

// alsa-lib's error handler: the same text its default handler prints, for the log.
__attribute__((format(printf, 5, 6))) void HandleAlsaError(const char* file, int line,
                                                           const char* function, int error,
                                                           const char* format, ...) {
    // Nothing may escape into alsa-lib's C code; a message that cannot be logged is lost.
    try {
        InstalledRoute& installed = Installed();
        const std::lock_guard lock(installed.mutex);
        if (installed.route == nullptr) {
            return;
        }
        const std::string place = std::string(file != nullptr ? file : "?") + ":" +
                                  std::to_string(line) + ":(" +
                                  (function != nullptr ? function : "?") + ")";
        std::array<char, 512> text{};
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(text.data(), text.size(), format, arguments);
        va_end(arguments);
        std::string said = text.data();
        if (error != 0) {
            said += ": ";
            said += snd_strerror(error);
        }
        std::string cause = place + " " + std::to_string(error);
        std::string message = "alsa-lib " + place + " " + said;
        if (AlsaMessageCatch* caught = CatchOfThisThread()) {
            caught->Keep(std::move(cause), std::move(said), std::move(message));
            return;
        }
        installed.route->Report(cause, message);
    } catch (...) {
    }
}

}  // namespace

AlsaErrorRoute::AlsaErrorRoute(Log& log) : log_(log) {
    InstalledRoute& installed = Installed();
    const std::lock_guard lock(installed.mutex);
    installed.route = this;
    snd_lib_error_set_handler(HandleAlsaError);
}

AlsaErrorRoute::~AlsaErrorRoute() {
    InstalledRoute& installed = Installed();
    const std::lock_guard lock(installed.mutex);
    if (installed.route == this) {
        snd_lib_error_set_handler(nullptr);
        installed.route = nullptr;
    }
}

void AlsaErrorRoute::Report(const std::string& cause, const std::string& message) {
    {
        const std::lock_guard lock(mutex_);
        if (!reported_.insert(cause).second) {
            return;
        }
    }
    log_.Write(message);
}

AlsaMessageCatch::AlsaMessageCatch() : outer_(CatchOfThisThread()) {
    CatchOfThisThread() = this;
}

AlsaMessageCatch::~AlsaMessageCatch() {
    CatchOfThisThread() = outer_;
}

void AlsaMessageCatch::Keep(std::string cause, std::string text, std::string message) {
    if (first_.empty()) {
        first_ = std::move(text);
    }
    if (kept_.size() < kMostKept) {
        kept_.push_back({std::move(cause), std::move(message)});
    }
}

void AlsaMessageCatch::PassOn() {
    std::vector<Kept> kept;
    kept.swap(kept_);
    first_.clear();
    InstalledRoute& installed = Installed();
    const std::lock_guard lock(installed.mutex);
    if (installed.route == nullptr) {
        return;
    }
    for (const Kept& message : kept) {
        installed.route->Report(message.cause, message.message);
    }
}

}  // namespace corvane

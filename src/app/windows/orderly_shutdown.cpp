#include "app/windows/orderly_shutdown.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/windows/system_message.h"

namespace corvane {

OrderlyShutdown::OrderlyShutdown(std::function<void()> steps)
    : steps_(std::move(steps)), finished_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    if (finished_ == nullptr) {
        throw std::runtime_error("the shutdown event cannot be made: " +
                                 SystemErrorText(GetLastError()));
    }
}

OrderlyShutdown::~OrderlyShutdown() {
    CloseHandle(finished_);
}

void OrderlyShutdown::Run() {
    if (started_.exchange(true)) {
        return;
    }
    struct MarkFinished {
        HANDLE event;
        ~MarkFinished() { SetEvent(event); }
    } markFinished{finished_};
    if (steps_) {
        steps_();
    }
}

void OrderlyShutdown::WaitUntilFinished() const {
    WaitForSingleObject(finished_, INFINITE);
}

}  // namespace corvane

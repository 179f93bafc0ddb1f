#pragma once

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/dynamic_library.h"

namespace corvane::testing {

// The test's own reference to a test driver library: keeps it loaded while the host
// loads and unloads it, and reaches its test hooks.
class TestDriverHandle {
  public:
    explicit TestDriverHandle(const std::filesystem::path& path) {
        std::string error;
        library_ = DynamicLibrary::Open(path, error);
        if (!library_) {
            throw std::runtime_error("the test driver cannot be loaded: " + error);
        }
        Call<void (*)()>("test_driver_clear_log")();
    }

    // The calls recorded so far; the library's threads may be recording meanwhile.
    std::string Log() const {
        std::string log(kLogBytes, '\0');
        Call<void (*)(char*, std::size_t)>("test_driver_copy_log")(log.data(), log.size());
        log.resize(std::strlen(log.c_str()));
        return log;
    }
    void ClearLog() const { Call<void (*)()>("test_driver_clear_log")(); }
    // Sends an event through the library's callback; the callback's answer.
    int Send(const char* text) const {
        return Call<unsigned char (*)(const char*)>("test_driver_send")(text);
    }
    void SendFromThreads(const char* text, int count, int threads) const {
        Call<void (*)(const char*, int, int)>("test_driver_send_from_threads")(text, count,
                                                                               threads);
    }

    // The events the library's own thread has sent, and the end of that thread.
    long EventsSent() const { return Call<long (*)()>("test_driver_events_sent")(); }
    void StopSending() const { Call<void (*)()>("test_driver_stop_sending")(); }
    // Lets a Stop_Device that waits (driver_hangs_in_stop) return.
    void Release() const { Call<void (*)()>("test_driver_release")(); }

  private:
    static constexpr std::size_t kLogBytes = 65536;  // the size of the library's log

    template <typename Function>
    Function Call(const char* name) const {
        const auto function = library_->Export<Function>(name);
        if (function == nullptr) {
            throw std::runtime_error(std::string("the test driver has no ") + name);
        }
        return function;
    }
    std::unique_ptr<DynamicLibrary> library_;
};

}  // namespace corvane::testing

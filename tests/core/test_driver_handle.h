#pragma once

#include <dlfcn.h>

#include <string>

namespace corvane::testing {

// The test's own reference to a test driver library: keeps it loaded while the host
// loads and unloads it, and reaches its test hooks.
class TestDriverHandle {
  public:
    explicit TestDriverHandle(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        Call<void (*)()>("test_driver_clear_log")();
    }
    ~TestDriverHandle() {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }
    TestDriverHandle(const TestDriverHandle&) = delete;
    TestDriverHandle& operator=(const TestDriverHandle&) = delete;

    std::string Log() const { return Call<const char* (*)()>("test_driver_log")(); }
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

  private:
    template <typename Function>
    Function Call(const char* name) const {
        return reinterpret_cast<Function>(dlsym(handle_, name));
    }
    void* handle_;
};

}  // namespace corvane::testing

#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "device_watcher.h"
#include "driver_config.h"
#include "event_dispatcher.h"
#include "event_router.h"
#include "input_device.h"

namespace corvane::evdev {

// What a session reaches outside itself.
struct SessionServices {
    // Hands one button event text to Corvane; called from the session's own thread.
    std::function<void(const std::string& text)> send;
    // Tells the user something, once per distinct message when `once` is set.
    std::function<void(const std::string& message, bool once)> tell;
};

// Serves one device from Start to Stop on two threads of its own: the reader waits
// for the device (and for it to come back when unplugged), reads its events, grabs
// it while a button is filtered (and until the keys pressed under the grab are up,
// see PlanGrab) and hands everything else on to the clone; the
// dispatcher runs Corvane's callback for the button events in the order they
// happened, so a long script never holds up the pointer or the other keys.
class DriverSession {
  public:
    DriverSession(DriverConfig config, SessionServices services)
        : config_(std::move(config)),
          router_(config_.buttons),
          services_(std::move(services)),
          dispatcher_(services_.send,
                      [this](const std::string& message) { services_.tell(message, false); }) {}
    ~DriverSession() { Stop(); }

    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // Starts the threads and returns at once; the device need not be there yet.
    bool Start(std::string& error);
    // Ends both threads: gives the grab back and removes the clone, leaving no key
    // down on it. No callback runs after Stop returns; events not yet handed to
    // Corvane are dropped.
    void Stop();

    // Any thread; takes effect on the reader thread before it reads on.
    void SetFiltered(int button, bool filtered);

  private:
    // Reader thread.
    void ReadLoop();
    void ApplyFilters();
    void Scan();
    void ReadDevice();
    // Takes or gives back the grab as the filters and the keys down ask (PlanGrab);
    // the poll timeout (ms, -1 for none) after which to ask again.
    int UpdateGrab();
    void TryGrab();
    void ReleaseGrab();
    void LoseDevice();

    void Queue(std::vector<std::string> texts) { dispatcher_.Queue(texts); }

    DriverConfig config_;
    EventRouter router_;
    SessionServices services_;

    std::unique_ptr<DeviceWatcher> watcher_;
    std::unique_ptr<InputDevice> device_;
    std::unique_ptr<CloneDevice> clone_;
    bool grabbed_ = false;
    bool cloneRefused_ = false;
    std::chrono::steady_clock::time_point lastFilterChange_;
    static constexpr std::chrono::milliseconds kUngrabDelay{50};

    int wake_ = -1;  // eventfd: a filter change or Stop
    std::mutex controlMutex_;
    std::map<int, bool> pendingFilters_;
    bool stopping_ = false;

    drivers::EventDispatcher dispatcher_;
    std::thread reader_;
};

}  // namespace corvane::evdev

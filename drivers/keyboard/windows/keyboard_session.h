#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver_config.h"
#include "event_dispatcher.h"
#include "hook_filter.h"
#include "key_reporter.h"
#include "windows/hook_thread.h"
#include "windows/input_sink.h"
#include "windows/raw_input_thread.h"

namespace corvane::keyboard::windows {

// What a session reaches outside itself.
struct SessionServices {
    // Hands one button event text to Corvane; called from the dispatcher's thread.
    std::function<void(const std::string& text)> send;
    // Tells the user something.
    std::function<void(const std::string& message)> tell;
};

// Serves one device from Start to Stop on three threads of its own: Raw Input (which
// device, which key; the reporter runs there), the keyboard hook (withholds the
// filtered keys) and the dispatcher (runs Corvane's callback, so that a long script
// holds up neither the hook nor Raw Input).
class KeyboardSession final : private InputSink {
  public:
    KeyboardSession(const DriverConfig& config, SessionServices services);
    ~KeyboardSession() override { Stop(); }

    KeyboardSession(const KeyboardSession&) = delete;
    KeyboardSession& operator=(const KeyboardSession&) = delete;

    bool Start(std::string& error);
    // No thread and no hook are left when it returns, and no callback runs.
    void Stop();
    // Any thread; the hook withholds from its next press on.
    void SetFiltered(int button, bool filtered) { filter_.SetFiltered(button, filtered); }

  private:
    void Arrived(const DeviceArrival& device) override;
    void Removed(const DeviceRemoval& device) override;
    void Key(const RawKey& key) override;
    void Consumer(const ConsumerReport& report) override;
    void Hooked(const HookCall& call, bool withheld) override;
    void Queue(std::vector<std::string>& texts) { dispatcher_.Queue(texts); }

    DeviceChoice choice_;
    SessionServices services_;
    HookFilter filter_;
    KeyReporter reporter_;  // Raw Input thread only
    drivers::EventDispatcher dispatcher_;
    RawInputThread rawInput_{*this};
    HookThread hook_;
};

}  // namespace corvane::keyboard::windows

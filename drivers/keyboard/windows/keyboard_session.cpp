#include "windows/keyboard_session.h"

namespace corvane::keyboard::windows {

KeyboardSession::KeyboardSession(const DriverConfig& config, SessionServices services)
    : choice_(config.choice),
      services_(std::move(services)),
      filter_(config.buttons),
      reporter_(config.choice, config.buttons),
      dispatcher_(services_.send, services_.tell),
      hook_(filter_, [this](const HookCall& call, bool withheld) {
          rawInput_.PostHookCall(call, withheld);
      }) {}

bool KeyboardSession::Start(std::string& error) {
    dispatcher_.Start();
    if (!rawInput_.Start(error)) {
        dispatcher_.Stop();
        return false;
    }
    std::string hookError;
    if (!hook_.Start(hookError)) {
        services_.tell(hookError);  // the buttons are still reported
    }
    return true;
}

void KeyboardSession::Stop() {
    hook_.Stop();
    rawInput_.Stop();
    dispatcher_.Stop();
}

void KeyboardSession::Arrived(const DeviceArrival& device) {
    const bool wasChosen = reporter_.Chosen(device.device);
    if (reporter_.Arrive(device) && !wasChosen) {
        services_.tell("serving " + device.path);
    }
}

void KeyboardSession::Removed(const DeviceRemoval& device) {
    const bool wasChosen = reporter_.Chosen(device.device);
    std::vector<std::string> texts;
    reporter_.Remove(device, texts);
    Queue(texts);
    if (wasChosen && !reporter_.AnyChosen()) {
        services_.tell("the device went away; waiting for a device with " +
                       DescribeChoice(choice_));
    }
}

void KeyboardSession::Key(const RawKey& key) {
    std::vector<std::string> texts;
    reporter_.Raw(key, texts);
    Queue(texts);
}

void KeyboardSession::Consumer(const ConsumerReport& report) {
    std::vector<std::string> texts;
    reporter_.Consumer(report, texts);
    Queue(texts);
}

void KeyboardSession::Hooked(const HookCall& call, bool withheld) {
    std::vector<std::string> texts;
    reporter_.Hook(call, withheld, texts);
    Queue(texts);
}

}  // namespace corvane::keyboard::windows

#include "actions/uinput/uinput_input.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "actions/key_sequence.h"
#include "actions/mouse_events.h"
#include "actions/uinput/kernel_keys.h"
#include "actions/uinput/kernel_mouse.h"
#include "actions/uinput/uinput_device.h"
#include "platform/log.h"

namespace corvane::uinput {
namespace {

constexpr std::string_view kAccessAdvice =
    "keyboard and mouse actions do nothing. The udev rule 70-corvane-uinput.rules that "
    "comes with Corvane (data/udev/ in its sources, lib/corvane/udev/ where it is "
    "installed) gives the group \"input\" the use of /dev/uinput: copy it to "
    "/etc/udev/rules.d/, run sudo udevadm control --reload && sudo udevadm trigger, "
    "and add your user to that group (sudo usermod -aG input $USER, then log in again)";

}  // namespace

UinputInput::UinputInput(std::unique_ptr<KernelEventWriter> device, Log& log)
    : device_(std::move(device)), log_(log) {}

UinputInput::~UinputInput() {
    ReleaseHeldKeys();
}

void UinputInput::SendKeyboardEvent(std::uint8_t key, bool alt, bool ctrl, bool shift, bool win,
                                    std::int32_t choice) {
    std::vector<KernelEvent> steps;
    for (const KeyStroke& stroke : KeyboardEventSequence(key, alt, ctrl, shift, win, choice)) {
        const std::optional<std::uint16_t> code = KernelKeyFor(stroke.key);
        if (!code) {
            return;  // never a modifier without its key
        }
        steps.push_back({EV_KEY, *code, stroke.down ? 1 : 0});
    }
    if (!steps.empty()) {
        const std::lock_guard lock(mutex_);
        SendSteps(steps);
    }
}

void UinputInput::SendMouseEvent(std::string_view command) {
    if (const std::optional<MouseEvent> event = MouseEventFor(command)) {
        const std::lock_guard lock(mutex_);
        SendSteps({KernelEventFor(*event)});
    }
}

void UinputInput::ReleaseHeldKeys() {
    const std::lock_guard lock(mutex_);
    std::vector<KernelEvent> steps;
    for (auto code = held_.rbegin(); code != held_.rend(); ++code) {
        steps.push_back({EV_KEY, *code, 0});
    }
    if (!steps.empty()) {
        SendSteps(steps);
    }
}

void UinputInput::SendSteps(const std::vector<KernelEvent>& steps) {
    if (device_ == nullptr) {
        return;
    }
    std::vector<KernelEvent> events;
    events.reserve(steps.size() * 2);
    for (const KernelEvent& step : steps) {
        events.push_back(step);
        events.push_back({EV_SYN, SYN_REPORT, 0});
    }
    if (const int failure = device_->Write(events)) {
        if (!writeFailureTold_) {
            writeFailureTold_ = true;
            log_.Write(std::string("cannot send keys and mouse buttons through the virtual "
                                   "input device: ") +
                       std::strerror(failure));
        }
        return;
    }
    for (const KernelEvent& step : steps) {
        if (step.type != EV_KEY) {
            continue;
        }
        const auto found = std::ranges::find(held_, step.code);
        if (step.value != 0 && found == held_.end()) {
            held_.push_back(step.code);
        } else if (step.value == 0 && found != held_.end()) {
            held_.erase(found);
        }
    }
}

std::unique_ptr<UinputInput> OpenUinputInput(Log& log, const std::filesystem::path& node) {
    std::vector<std::uint16_t> keys = DeclaredKeyboardKeys();
    for (const std::uint16_t button : DeclaredMouseButtons()) {
        keys.push_back(button);
    }
    const auto axes = DeclaredRelativeAxes();
    std::string error;
    std::unique_ptr<UinputDevice> device =
        UinputDevice::Create(node, DeviceShape{std::string(kVirtualInputName), keys, axes}, error);
    if (device == nullptr) {
        log.Write("cannot make the virtual keyboard and mouse (" + error + "); " +
                  std::string(kAccessAdvice));
    }
    return std::make_unique<UinputInput>(std::move(device), log);
}

}  // namespace corvane::uinput

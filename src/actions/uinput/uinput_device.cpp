#include "actions/uinput/uinput_device.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace corvane::uinput {
namespace {

// Declares what the device sends and creates it; the errno of the first refusal, or 0.
int SetUp(int descriptor, const DeviceShape& shape, std::string& step) {
    const auto control = [descriptor, &step](const char* name, unsigned long request,
                                             auto argument) {
        if (::ioctl(descriptor, request, argument) == 0) {
            return 0;
        }
        step = name;
        return errno;
    };
    if (int failure = control("UI_SET_EVBIT", UI_SET_EVBIT, EV_KEY)) {
        return failure;
    }
    for (const std::uint16_t key : shape.keys) {
        if (int failure = control("UI_SET_KEYBIT", UI_SET_KEYBIT, int{key})) {
            return failure;
        }
    }
    if (!shape.relativeAxes.empty()) {
        if (int failure = control("UI_SET_EVBIT", UI_SET_EVBIT, EV_REL)) {
            return failure;
        }
        for (const std::uint16_t axis : shape.relativeAxes) {
            if (int failure = control("UI_SET_RELBIT", UI_SET_RELBIT, int{axis})) {
                return failure;
            }
        }
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    setup.id.version = 1;
    const std::size_t length = std::min(shape.name.size(), sizeof(setup.name) - 1);
    std::memcpy(setup.name, shape.name.data(), length);
    if (int failure = control("UI_DEV_SETUP", UI_DEV_SETUP, &setup)) {
        return failure;
    }
    return control("UI_DEV_CREATE", UI_DEV_CREATE, 0);
}

}  // namespace

std::unique_ptr<UinputDevice> UinputDevice::Create(const std::filesystem::path& node,
                                                   const DeviceShape& shape, std::string& error) {
    const int descriptor = ::open(node.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = node.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::string step;
    if (const int failure = SetUp(descriptor, shape, step)) {
        error = node.string() + ": " + step + ": " + std::strerror(failure);
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<UinputDevice>(new UinputDevice(descriptor));
}

UinputDevice::~UinputDevice() {
    ::ioctl(descriptor_, UI_DEV_DESTROY);
    ::close(descriptor_);
}

int UinputDevice::Write(std::span<const KernelEvent> events) {
    std::vector<input_event> kernelEvents(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        kernelEvents[i].type = events[i].type;
        kernelEvents[i].code = events[i].code;
        kernelEvents[i].value = events[i].value;
    }
    const auto* bytes = reinterpret_cast<const char*>(kernelEvents.data());
    std::size_t left = kernelEvents.size() * sizeof(input_event);
    while (left > 0) {
        const ssize_t written = ::write(descriptor_, bytes, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return EIO;
        }
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace corvane::uinput

#include "virtual_input.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace corvane::testing {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// sysfs lists the device's event handler as an entry "eventN" of its folder; devtmpfs
// makes the node a few milliseconds after the device is created.
std::filesystem::path FindEventNode(const std::string& sysname) {
    const std::filesystem::path folder =
        std::filesystem::path("/sys/devices/virtual/input") / sysname;
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            const std::filesystem::path node = std::filesystem::path("/dev/input") / name;
            if (name.starts_with("event") && std::filesystem::exists(node, error)) {
                return node;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("no event node appeared for " + sysname);
}

}  // namespace

std::optional<std::filesystem::path> FindEventNodeByName(const std::string& name,
                                                         std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    do {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/sys/class/input", error)) {
            const std::string node = entry.path().filename().string();
            if (!node.starts_with("event")) {
                continue;
            }
            std::ifstream file(entry.path() / "device" / "name");
            std::string found;
            std::getline(file, found);
            if (found == name && std::filesystem::exists("/dev/input/" + node, error)) {
                return std::filesystem::path("/dev/input") / node;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool GrabbedByAnother(const std::filesystem::path& node) {
    const int descriptor = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool busy = ::ioctl(descriptor, EVIOCGRAB, 1) < 0 && errno == EBUSY;
    if (!busy) {
        ::ioctl(descriptor, EVIOCGRAB, 0);
    }
    ::close(descriptor);
    return busy;
}

bool UinputAvailable() {
    return ::access("/dev/uinput", W_OK) == 0;
}

VirtualDevice::VirtualDevice(const std::string& name, const std::vector<int>& keyCodes,
                             const std::vector<int>& relativeAxes) {
    descriptor_ = ::open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) {
        Fail("/dev/uinput");
    }
    if (::ioctl(descriptor_, UI_SET_EVBIT, EV_KEY) < 0 ||
        ::ioctl(descriptor_, UI_SET_EVBIT, EV_SYN) < 0) {
        Fail("UI_SET_EVBIT");
    }
    for (const int code : keyCodes) {
        if (::ioctl(descriptor_, UI_SET_KEYBIT, code) < 0) {
            Fail("UI_SET_KEYBIT " + std::to_string(code));
        }
    }
    if (!relativeAxes.empty() && ::ioctl(descriptor_, UI_SET_EVBIT, EV_REL) < 0) {
        Fail("UI_SET_EVBIT EV_REL");
    }
    for (const int axis : relativeAxes) {
        if (::ioctl(descriptor_, UI_SET_RELBIT, axis) < 0) {
            Fail("UI_SET_RELBIT " + std::to_string(axis));
        }
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    setup.id.vendor = 0x1209;
    setup.id.product = 0x0001;
    name.copy(setup.name, sizeof setup.name - 1);
    if (::ioctl(descriptor_, UI_DEV_SETUP, &setup) < 0 || ::ioctl(descriptor_, UI_DEV_CREATE) < 0) {
        Fail("creating " + name);
    }
    std::array<char, 64> sysname{};
    if (::ioctl(descriptor_, UI_GET_SYSNAME(sysname.size()), sysname.data()) < 0) {
        Fail("UI_GET_SYSNAME");
    }
    eventNode_ = FindEventNode(sysname.data());
}

VirtualDevice::~VirtualDevice() {
    if (descriptor_ >= 0) {
        ::ioctl(descriptor_, UI_DEV_DESTROY);
        ::close(descriptor_);
    }
}

void VirtualDevice::Emit(int type, int code, int value) {
    input_event event{};
    event.type = static_cast<__u16>(type);
    event.code = static_cast<__u16>(code);
    event.value = value;
    if (::write(descriptor_, &event, sizeof event) != static_cast<ssize_t>(sizeof event)) {
        Fail("writing an event");
    }
}

void VirtualDevice::EmitAll(std::span<const input_event> events) {
    if (::write(descriptor_, events.data(), events.size_bytes()) !=
        static_cast<ssize_t>(events.size_bytes())) {
        Fail("writing events");
    }
}

EventReader::EventReader(const std::filesystem::path& node) {
    descriptor_ = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) {
        Fail(node.string());
    }
}

EventReader::~EventReader() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool EventReader::Grab() {
    return ::ioctl(descriptor_, EVIOCGRAB, 1) == 0;
}

std::optional<input_event> EventReader::Next(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        input_event event{};
        const ssize_t got = ::read(descriptor_, &event, sizeof event);
        if (got == static_cast<ssize_t>(sizeof event)) {
            if (event.type == EV_SYN && event.code == SYN_REPORT) {
                continue;
            }
            return event;
        }
        if (got < 0 && errno == ENODEV) {
            return std::nullopt;  // the device is gone, and with it what it had queued
        }
        if (got < 0 && errno != EAGAIN && errno != EINTR) {
            Fail("reading an event");
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd ready{descriptor_, POLLIN, 0};
        ::poll(&ready, 1, static_cast<int>(left.count()));
    }
}

}  // namespace corvane::testing

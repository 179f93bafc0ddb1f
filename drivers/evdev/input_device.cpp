#include "input_device.h"

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <system_error>

namespace corvane::evdev {

namespace {

DeviceIdentity IdentityOf(const std::filesystem::path& node, const libevdev* device) {
    DeviceIdentity identity;
    identity.node = node;
    const char* name = libevdev_get_name(device);
    const char* phys = libevdev_get_phys(device);
    identity.name = name != nullptr ? name : "";
    identity.phys = phys != nullptr ? phys : "";
    identity.bustype = static_cast<std::uint16_t>(libevdev_get_id_bustype(device));
    identity.vendor = static_cast<std::uint16_t>(libevdev_get_id_vendor(device));
    identity.product = static_cast<std::uint16_t>(libevdev_get_id_product(device));
    return identity;
}

// The number in "event12", or nothing for other names.
std::optional<int> EventNumber(const std::string& name) {
    if (!name.starts_with("event")) {
        return std::nullopt;
    }
    int number = 0;
    const char* first = name.data() + 5;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (first == last || error != std::errc() || end != last) {
        return std::nullopt;
    }
    return number;
}

std::vector<std::filesystem::path> LinksTo(const std::filesystem::path& node,
                                           const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> links;
    for (const char* kind : {"by-id", "by-path"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder / kind, error)) {
            std::error_code ignored;
            if (std::filesystem::equivalent(entry.path(), node, ignored)) {
                links.push_back(entry.path());
            }
        }
    }
    std::sort(links.begin(), links.end());
    return links;
}

}  // namespace

bool IsCorvanesOwn(const DeviceIdentity& identity) {
    return identity.name.ends_with(kCloneSuffix) || identity.name == "Corvane virtual input";
}

std::unique_ptr<InputDevice> InputDevice::Open(const std::filesystem::path& node, int& error) {
    const int descriptor = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = errno;
        return nullptr;
    }
    libevdev* device = nullptr;
    if (const int result = libevdev_new_from_fd(descriptor, &device); result < 0) {
        error = -result;
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<InputDevice>(
        new InputDevice(descriptor, device, IdentityOf(node, device)));
}

InputDevice::~InputDevice() {
    libevdev_free(device_);
    ::close(descriptor_);
}

InputDevice::Read InputDevice::Next(input_event& event) {
    for (;;) {
        const unsigned flags = syncing_ ? LIBEVDEV_READ_FLAG_SYNC : LIBEVDEV_READ_FLAG_NORMAL;
        const int result = libevdev_next_event(device_, flags, &event);
        if (result == LIBEVDEV_READ_STATUS_SUCCESS) {
            return Read::Event;
        }
        if (result == LIBEVDEV_READ_STATUS_SYNC) {
            // The kernel dropped events; libevdev hands out what changed meanwhile.
            syncing_ = true;
            return Read::Event;
        }
        if (result == -EAGAIN && syncing_) {
            syncing_ = false;
            continue;
        }
        if (result == -EAGAIN || result == -EINTR) {
            return Read::Empty;
        }
        return Read::Gone;  // -ENODEV when unplugged, or another read error
    }
}

bool InputDevice::Grab(bool take) {
    return libevdev_grab(device_, take ? LIBEVDEV_GRAB : LIBEVDEV_UNGRAB) == 0;
}

bool InputDevice::AnyKeyDown() const {
    std::array<unsigned char, KEY_MAX / CHAR_BIT + 1> keys{};
    if (::ioctl(descriptor_, EVIOCGKEY(keys.size()), keys.data()) < 0) {
        return false;
    }
    return std::any_of(keys.begin(), keys.end(), [](unsigned char bits) { return bits != 0; });
}

std::vector<int> InputDevice::KeyCodes() const {
    std::vector<int> codes;
    for (unsigned code = 0; code <= KEY_MAX; ++code) {
        if (libevdev_has_event_code(device_, EV_KEY, code) != 0) {
            codes.push_back(static_cast<int>(code));
        }
    }
    return codes;
}

bool InputDevice::HasRelative(int code) const {
    return libevdev_has_event_code(device_, EV_REL, static_cast<unsigned>(code)) != 0;
}

std::unique_ptr<CloneDevice> CloneDevice::Create(const InputDevice& source, int& error) {
    // A second view of the device serves as the clone's template, so the reading
    // view keeps the device's own name and capabilities.
    libevdev* shape = nullptr;
    if (const int result = libevdev_new_from_fd(source.Descriptor(), &shape); result < 0) {
        error = -result;
        return nullptr;
    }
    libevdev_set_name(shape, (source.Identity().name + kCloneSuffix).c_str());
    libevdev_disable_event_type(shape, EV_REP);
    libevdev_uinput* device = nullptr;
    const int result =
        libevdev_uinput_create_from_device(shape, LIBEVDEV_UINPUT_OPEN_MANAGED, &device);
    libevdev_free(shape);
    if (result < 0) {
        error = -result;
        return nullptr;
    }
    return std::unique_ptr<CloneDevice>(new CloneDevice(device));
}

CloneDevice::~CloneDevice() {
    libevdev_uinput_destroy(device_);
}

void CloneDevice::Emit(const std::vector<input_event>& events) {
    if (events.empty()) {
        return;
    }
    const auto size = static_cast<ssize_t>(events.size() * sizeof(input_event));
    // A failed write loses this frame for the other programs only; the next one
    // is written afresh.
    [[maybe_unused]] const ssize_t written =
        ::write(libevdev_uinput_get_fd(device_), events.data(), static_cast<size_t>(size));
}

std::vector<ListedDevice> ListInputDevices(const std::filesystem::path& folder) {
    std::vector<std::pair<int, std::filesystem::path>> nodes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (const auto number = EventNumber(entry.path().filename().string())) {
            nodes.emplace_back(*number, entry.path());
        }
    }
    std::sort(nodes.begin(), nodes.end());
    std::vector<ListedDevice> devices;
    for (const auto& [number, node] : nodes) {
        ListedDevice listed;
        listed.identity.node = node;
        if (const auto device = InputDevice::Open(node, listed.openError)) {
            listed.identity = device->Identity();
        }
        listed.links = LinksTo(node, folder);
        devices.push_back(std::move(listed));
    }
    return devices;
}

}  // namespace corvane::evdev

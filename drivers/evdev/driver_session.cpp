#include "driver_session.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "grab_plan.h"

namespace corvane::evdev {

namespace {

constexpr std::string_view kPermissionAdvice =
    "add your user to the group \"input\" (sudo usermod -aG input $USER, then log in "
    "again); the udev rule 70-corvane-uinput.rules that comes with Corvane gives that "
    "group /dev/uinput too";

}  // namespace

bool DriverSession::Start(std::string& error) {
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0) {
        error = std::string("no eventfd: ") + std::strerror(errno);
        return false;
    }
    dispatcher_.Start();
    reader_ = std::thread([this] { ReadLoop(); });
    return true;
}

void DriverSession::Stop() {
    if (reader_.joinable()) {
        {
            const std::lock_guard lock(controlMutex_);
            stopping_ = true;
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
        reader_.join();
    }
    dispatcher_.Stop();
    if (wake_ >= 0) {
        ::close(wake_);
        wake_ = -1;
    }
}

void DriverSession::SetFiltered(int button, bool filtered) {
    {
        const std::lock_guard lock(controlMutex_);
        pendingFilters_[button] = filtered;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

void DriverSession::ReadLoop() {
    watcher_ = std::make_unique<DeviceWatcher>();
    Scan();
    for (;;) {
        ApplyFilters();
        const int timeout = UpdateGrab();
        std::array<pollfd, 3> waits{};
        waits[0] = {wake_, POLLIN, 0};
        waits[1] = {watcher_->Descriptor(), POLLIN, 0};
        waits[2] = {device_ ? device_->Descriptor() : -1, POLLIN, 0};
        if (::poll(waits.data(), waits.size(), timeout) < 0 && errno != EINTR) {
            break;
        }
        if ((waits[0].revents & POLLIN) != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(wake_, &count, sizeof count);
            const std::lock_guard lock(controlMutex_);
            if (stopping_) {
                break;
            }
        }
        if ((waits[1].revents & POLLIN) != 0 && watcher_->Drain() && !device_) {
            Scan();
        }
        if (device_ && waits[2].revents != 0) {
            ReadDevice();
        }
    }
    if (grabbed_) {
        ReleaseGrab();
    }
    clone_.reset();
    device_.reset();
    watcher_.reset();
}

void DriverSession::ApplyFilters() {
    std::map<int, bool> changes;
    {
        const std::lock_guard lock(controlMutex_);
        changes.swap(pendingFilters_);
    }
    if (changes.empty()) {
        return;
    }
    for (const auto& [button, filtered] : changes) {
        router_.SetFiltered(button, filtered);
    }
    lastFilterChange_ = std::chrono::steady_clock::now();
    cloneRefused_ = false;  // a new push tries again, e.g. after permissions were fixed
}

void DriverSession::Scan() {
    int refused = 0;
    for (const ListedDevice& listed : ListInputDevices()) {
        if (listed.openError == EACCES || listed.openError == EPERM) {
            ++refused;
            continue;
        }
        if (listed.openError != 0 || IsCorvanesOwn(listed.identity) ||
            !Matches(config_.match, listed.identity)) {
            continue;
        }
        int error = 0;
        device_ = InputDevice::Open(listed.identity.node, error);
        if (device_) {
            services_.tell(
                "serving " + listed.identity.node.string() + " (" + listed.identity.name + ")",
                false);
            return;
        }
    }
    if (refused > 0) {
        services_.tell(std::to_string(refused) +
                           " input devices cannot be opened (permission denied), and the "
                           "device may be among them: " +
                           std::string(kPermissionAdvice),
                       true);
    }
    services_.tell("waiting for an input device that matches " + DescribeMatch(config_.match),
                   true);
}

// Events are handed on a frame at a time (up to SYN_REPORT): the clone gets the
// frame in one write, and only then is the dispatcher woken for the frame's button
// events, so Corvane's work never comes between a frame and its copy.
void DriverSession::ReadDevice() {
    RoutedEvents frame;
    const auto handOn = [this, &frame] {
        if (clone_ && !frame.forClone.empty()) {
            clone_->Emit(frame.forClone);
        }
        frame.forClone.clear();
        Queue(std::move(frame.texts));
        frame.texts.clear();
    };
    input_event event{};
    for (;;) {
        switch (device_->Next(event)) {
            case InputDevice::Read::Empty:
                handOn();
                return;
            case InputDevice::Read::Gone:
                handOn();
                LoseDevice();
                return;
            case InputDevice::Read::Event:
                router_.Route(event, grabbed_, frame);
                if (event.type == EV_SYN && event.code == SYN_REPORT) {
                    handOn();
                }
                break;
        }
    }
}

int DriverSession::UpdateGrab() {
    if (!device_) {
        return -1;
    }
    GrabState state;
    state.wanted = router_.AnyFiltered() && !cloneRefused_;
    state.grabbed = grabbed_;
    state.cloned = clone_ != nullptr;
    state.sinceFilterChange = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - lastFilterChange_);
    state.keysDownUnderGrab = router_.KeysDownUnderGrab();
    const GrabStep step = PlanGrab(state, kUngrabDelay);
    switch (step.action) {
        case GrabStep::Action::Take:
            TryGrab();
            break;
        case GrabStep::Action::GiveBack:
            if (grabbed_) {
                ReleaseGrab();
            }
            clone_.reset();
            break;
        case GrabStep::Action::None:
            break;
    }
    return step.timeoutMs;
}

// A grab taken while a key is down would keep that key's release from the programs
// that saw it pressed. So the grab waits until every key is up (it is tried again
// after each batch of events), and is given back at once if a key went down while it
// was being taken.
void DriverSession::TryGrab() {
    if (device_->AnyKeyDown()) {
        return;
    }
    if (!clone_) {
        int error = 0;
        clone_ = CloneDevice::Create(*device_, error);
        if (!clone_) {
            cloneRefused_ = true;
            services_.tell("cannot create the pass-through device through /dev/uinput (" +
                               std::string(std::strerror(error)) +
                               "), so filtered buttons are not kept from other programs" +
                               (error == EACCES ? ": " + std::string(kPermissionAdvice) : ""),
                           true);
            return;
        }
    }
    if (!device_->Grab(true)) {
        return;
    }
    if (device_->AnyKeyDown()) {
        device_->Grab(false);
        return;
    }
    grabbed_ = true;
}

void DriverSession::ReleaseGrab() {
    clone_->Emit(router_.ReleaseCloneKeys());
    device_->Grab(false);
    clone_.reset();
    grabbed_ = false;
}

void DriverSession::LoseDevice() {
    if (clone_) {
        clone_->Emit(router_.ReleaseCloneKeys());
        clone_.reset();
    }
    grabbed_ = false;
    Queue(router_.ReleaseButtons());
    services_.tell(device_->Identity().node.string() + " went away; waiting for it to come back",
                   false);
    device_.reset();
    Scan();  // it may already be back under another node
}

}  // namespace corvane::evdev

#include "device_watcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>

namespace corvane::evdev {

DeviceWatcher::DeviceWatcher(std::filesystem::path folder) : folder_(std::move(folder)) {
    descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor_ < 0) {
        return;
    }
    ::inotify_add_watch(descriptor_, folder_.parent_path().c_str(), IN_CREATE | IN_MOVED_TO);
    WatchFolder();
}

DeviceWatcher::~DeviceWatcher() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void DeviceWatcher::WatchFolder() {
    if (folderWatch_ < 0) {
        folderWatch_ =
            ::inotify_add_watch(descriptor_, folder_.c_str(), IN_CREATE | IN_ATTRIB | IN_MOVED_TO);
    }
}

bool DeviceWatcher::Drain() {
    if (descriptor_ < 0) {
        return false;
    }
    bool changed = false;
    alignas(inotify_event) std::array<char, 4096> buffer{};
    while (::read(descriptor_, buffer.data(), buffer.size()) > 0) {
        changed = true;
    }
    if (changed) {
        WatchFolder();  // the folder may just have been created
    }
    return changed;
}

}  // namespace corvane::evdev

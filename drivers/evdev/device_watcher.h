#pragma once

#include <filesystem>

namespace corvane::evdev {

// Tells, through a descriptor to poll, that event nodes may have appeared in
// /dev/input or changed their permissions (inotify; no polling loop). When the folder
// does not exist yet, its parent is watched until it does.
class DeviceWatcher {
  public:
    explicit DeviceWatcher(std::filesystem::path folder = "/dev/input");
    ~DeviceWatcher();

    DeviceWatcher(const DeviceWatcher&) = delete;
    DeviceWatcher& operator=(const DeviceWatcher&) = delete;

    // -1 when inotify is not available.
    int Descriptor() const { return descriptor_; }

    // Reads what arrived; true when something may have changed.
    bool Drain();

  private:
    void WatchFolder();

    std::filesystem::path folder_;
    int descriptor_ = -1;
    int folderWatch_ = -1;
};

}  // namespace corvane::evdev

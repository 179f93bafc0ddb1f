#pragma once

#ifdef _WIN32

namespace corvane {

// A reader/writer lock over Windows' slim reader/writer lock. MinGW's
// std::shared_mutex sits on winpthreads' rwlock, which under contention has let two
// writers in at once. Meets the standard's SharedMutex requirements, so
// std::unique_lock and std::shared_lock take it.
class SharedMutex {
  public:
    SharedMutex() noexcept = default;
    SharedMutex(const SharedMutex&) = delete;
    SharedMutex& operator=(const SharedMutex&) = delete;

    void lock() noexcept;
    bool try_lock() noexcept;
    void unlock() noexcept;

    void lock_shared() noexcept;
    bool try_lock_shared() noexcept;
    void unlock_shared() noexcept;

  private:
    // The SRWLOCK itself: one pointer, all zero when unlocked (SRWLOCK_INIT).
    void* state_ = nullptr;
};

}  // namespace corvane

#else

#include <shared_mutex>

namespace corvane {

using SharedMutex = std::shared_mutex;

}  // namespace corvane

#endif

#include "platform/shared_mutex.h"

#include <windows.h>

namespace corvane {
namespace {

static_assert(sizeof(SRWLOCK) == sizeof(void*));

SRWLOCK* Lock(void*& state) {
    return reinterpret_cast<SRWLOCK*>(&state);
}

}  // namespace

void SharedMutex::lock() noexcept {
    AcquireSRWLockExclusive(Lock(state_));
}

bool SharedMutex::try_lock() noexcept {
    return TryAcquireSRWLockExclusive(Lock(state_)) != 0;
}

void SharedMutex::unlock() noexcept {
    ReleaseSRWLockExclusive(Lock(state_));
}

void SharedMutex::lock_shared() noexcept {
    AcquireSRWLockShared(Lock(state_));
}

bool SharedMutex::try_lock_shared() noexcept {
    return TryAcquireSRWLockShared(Lock(state_)) != 0;
}

void SharedMutex::unlock_shared() noexcept {
    ReleaseSRWLockShared(Lock(state_));
}

}  // namespace corvane

#include "pipe_test_support.h"

#include <tlhelp32.h>

#include <atomic>
#include <chrono>

namespace corvane::pipe {

void Received::Add(std::string_view text) {
    std::lock_guard lock(mutex_);
    texts_.emplace_back(text);
    changed_.notify_all();
}

std::vector<std::string> Received::WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    // Wine processes in the emulated guest can be slow: a wide bound, never reached
    // when the lines arrive.
    changed_.wait_for(lock, std::chrono::seconds(60), [&] { return texts_.size() >= count; });
    return texts_;
}

std::wstring UniquePipeName() {
    static std::atomic<int> next{0};
    return L"\\\\.\\pipe\\corvane-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(next++);
}

PipeWriter::PipeWriter(const std::wstring& name, DWORD access, Busy busy) {
    // While the reader serves as many writers as it has instances, the pipe is busy.
    for (int attempt = 0; attempt < 100; ++attempt) {
        handle_ = CreateFileW(name.c_str(), access, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (handle_ != INVALID_HANDLE_VALUE) {
            return;
        }
        error_ = GetLastError();
        if (error_ != ERROR_PIPE_BUSY || busy == Busy::ConnectAtOnce) {
            return;
        }
        WaitNamedPipeW(name.c_str(), 1000);
    }
}

PipeWriter::~PipeWriter() {
    if (handle_ != INVALID_HANDLE_VALUE) {
        CloseHandle(handle_);
    }
}

bool PipeWriter::Write(std::string_view bytes) const {
    DWORD written = 0;
    return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::size_t ThreadCount() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    std::size_t count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL found = Thread32First(snapshot, &entry); found;
         found = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) {
            ++count;
        }
    }
    CloseHandle(snapshot);
    return count;
}

}  // namespace corvane::pipe

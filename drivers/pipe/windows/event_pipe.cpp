#include "event_pipe.h"

#include <array>

#include "owner_only_security.h"
#include "platform/log.h"
#include "platform/path_text.h"
#include "platform/windows/system_message.h"

namespace corvane::pipe {
namespace {

constexpr DWORD kBufferSize = 4096;

std::string Failure(const char* what, DWORD code) {
    return std::string(what) + ": " + SystemErrorText(code);
}

}  // namespace

bool EventPipe::Open(const std::wstring& name, LineHandler handler, std::string& error) {
    Close();
    const std::unique_ptr<OwnerOnlySecurity> security = OwnerOnlySecurity::ForCurrentUser(error);
    if (!security) {
        return false;
    }
    name_ = PathText(std::filesystem::path(name));
    pipe_ = CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
        kBufferSize, 0, security->Attributes());
    if (pipe_ == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        error = code == ERROR_ACCESS_DENIED || code == ERROR_PIPE_BUSY
                    ? name_ +
                          " is in use by another program: another Corvane of this user, run from "
                          "another folder with a device folder of the same name, or a program of "
                          "another user; rename the device folder to use both"
                    : name_ + ": " + Failure("cannot create the pipe", code);
        Close();
        return false;
    }
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ioDone_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stop_ == nullptr || ioDone_ == nullptr) {
        error = Failure("cannot create the pipe's events", GetLastError());
        Close();
        return false;
    }
    lines_.emplace(log_, name_, std::move(handler));
    reader_ = std::thread(&EventPipe::ReadLoop, this);
    return true;
}

void EventPipe::Close() {
    if (reader_.joinable()) {
        SetEvent(stop_);
        reader_.join();
    }
    for (HANDLE* handle : {&stop_, &ioDone_}) {
        if (*handle != nullptr) {
            CloseHandle(*handle);
            *handle = nullptr;
        }
    }
    if (pipe_ != INVALID_HANDLE_VALUE) {
        CloseHandle(pipe_);
        pipe_ = INVALID_HANDLE_VALUE;
    }
    lines_.reset();
}

void EventPipe::ReadLoop() {
    std::array<char, kBufferSize> buffer{};
    while (true) {
        const Outcome connected = AwaitWriter();
        if (connected == Outcome::Stopped || connected == Outcome::Failed) {
            return;
        }
        Outcome read = Outcome::Done;
        while (connected == Outcome::Done && read == Outcome::Done) {
            DWORD count = 0;
            read = Read(buffer.data(), kBufferSize, count);
            if (read == Outcome::Done) {
                lines_->Take(std::string_view(buffer.data(), count));
            }
        }
        if (read == Outcome::Stopped) {
            return;
        }
        lines_->EndOfWriter();
        DisconnectNamedPipe(pipe_);
    }
}

EventPipe::Outcome EventPipe::AwaitWriter() {
    OVERLAPPED operation{};
    operation.hEvent = ioDone_;
    ResetEvent(ioDone_);
    if (ConnectNamedPipe(pipe_, &operation)) {
        return Outcome::Done;
    }
    switch (const DWORD code = GetLastError()) {
        case ERROR_PIPE_CONNECTED:
            return Outcome::Done;
        case ERROR_NO_DATA:
            return Outcome::WriterGone;  // it came and went before it was seen
        case ERROR_IO_PENDING: {
            DWORD ignored = 0;
            return Finish(operation, ignored);
        }
        default:
            log_.Write(name_ + ": " + Failure("stopped waiting for writers", code));
            return Outcome::Failed;
    }
}

EventPipe::Outcome EventPipe::Read(char* buffer, DWORD size, DWORD& count) {
    OVERLAPPED operation{};
    operation.hEvent = ioDone_;
    ResetEvent(ioDone_);
    // Done at once or later, the operation signals ioDone_, and Finish waits for it.
    if (!ReadFile(pipe_, buffer, size, nullptr, &operation) && GetLastError() != ERROR_IO_PENDING) {
        return Outcome::WriterGone;  // ERROR_BROKEN_PIPE: the writer closed its end
    }
    return Finish(operation, count);
}

// Waits for a started overlapped operation, or for Close, which cancels it and waits
// for its end: the operation must not outlive the buffer it writes to.
EventPipe::Outcome EventPipe::Finish(OVERLAPPED& operation, DWORD& count) {
    const std::array<HANDLE, 2> waited{stop_, ioDone_};
    const DWORD woken =
        WaitForMultipleObjects(static_cast<DWORD>(waited.size()), waited.data(), FALSE, INFINITE);
    if (woken != WAIT_OBJECT_0 + 1) {
        CancelIoEx(pipe_, &operation);
        GetOverlappedResult(pipe_, &operation, &count, TRUE);
        return Outcome::Stopped;
    }
    if (!GetOverlappedResult(pipe_, &operation, &count, FALSE)) {
        return Outcome::WriterGone;
    }
    return Outcome::Done;
}

}  // namespace corvane::pipe

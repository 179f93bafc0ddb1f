#include "event_pipe.h"

#include "owner_only_security.h"
#include "platform/log.h"
#include "platform/path_text.h"
#include "platform/windows/system_message.h"

namespace corvane::pipe {
namespace {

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
    for (std::size_t i = 0; i < kInstances; ++i) {
        auto instance = std::make_unique<Instance>();
        // Only the first one may make the name; the others join it.
        const DWORD first = i == 0 ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0;
        instance->pipe = CreateNamedPipeW(
            name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | first,
            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
            static_cast<DWORD>(kInstances), 0, kBufferSize, 0, security->Attributes());
        if (instance->pipe == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            error = i == 0 && (code == ERROR_ACCESS_DENIED || code == ERROR_PIPE_BUSY)
                        ? name_ +
                              " is in use by another program: another Corvane of this user, run "
                              "from another folder with a device folder of the same name, or a "
                              "program of another user; rename the device folder to use both"
                        : name_ + ": " + Failure("cannot create the pipe", code);
            instances_.push_back(std::move(instance));
            Close();
            return false;
        }
        instance->done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        instance->operation.hEvent = instance->done;
        instances_.push_back(std::move(instance));
        if (instances_.back()->done == nullptr) {
            error = name_ + ": " + Failure("cannot create the pipe's events", GetLastError());
            Close();
            return false;
        }
    }
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stop_ == nullptr) {
        error = name_ + ": " + Failure("cannot create the pipe's events", GetLastError());
        Close();
        return false;
    }
    handler_ = std::move(handler);
    reader_ = std::thread(&EventPipe::ReadLoop, this);
    return true;
}

void EventPipe::Close() {
    if (reader_.joinable()) {
        SetEvent(stop_);
        reader_.join();
    }
    if (stop_ != nullptr) {
        CloseHandle(stop_);
        stop_ = nullptr;
    }
    for (const std::unique_ptr<Instance>& instance : instances_) {
        if (instance->done != nullptr) {
            CloseHandle(instance->done);
        }
        if (instance->pipe != INVALID_HANDLE_VALUE) {
            CloseHandle(instance->pipe);
        }
    }
    instances_.clear();
    handler_ = nullptr;
}

void EventPipe::ReadLoop() {
    std::vector<HANDLE> waited{stop_};  // first, so that Close wins over any writer
    for (const std::unique_ptr<Instance>& instance : instances_) {
        waited.push_back(instance->done);
        Advance(*instance, false);
    }
    while (true) {
        bool serving = false;
        for (const std::unique_ptr<Instance>& instance : instances_) {
            serving = serving || instance->state != Instance::State::Failed;
        }
        if (!serving) {
            return;
        }
        const DWORD woken = WaitForMultipleObjects(static_cast<DWORD>(waited.size()), waited.data(),
                                                   FALSE, INFINITE);
        if (woken <= WAIT_OBJECT_0 || woken >= WAIT_OBJECT_0 + waited.size()) {
            break;  // Close, or the wait failed
        }
        Completed(*instances_[woken - WAIT_OBJECT_0 - 1]);
    }
    // The operations still under way must not outlive their buffers.
    for (const std::unique_ptr<Instance>& instance : instances_) {
        if (instance->state != Instance::State::Failed) {
            CancelIoEx(instance->pipe, &instance->operation);
            DWORD ignored = 0;
            GetOverlappedResult(instance->pipe, &instance->operation, &ignored, TRUE);
        }
    }
}

// The operation an instance waited for has ended.
void EventPipe::Completed(Instance& instance) {
    DWORD count = 0;
    const bool succeeded =
        GetOverlappedResult(instance.pipe, &instance.operation, &count, FALSE) != 0;
    if (instance.state == Instance::State::Connecting) {
        if (succeeded) {
            instance.lines.emplace(log_, name_, handler_);
        } else {
            DisconnectNamedPipe(instance.pipe);  // the writer went before it was served
        }
        Advance(instance, succeeded);
        return;
    }
    if (!succeeded) {  // ERROR_BROKEN_PIPE: the writer closed its end
        EndWriter(instance);
        Advance(instance, false);
        return;
    }
    instance.lines->Take(std::string_view(instance.buffer.data(), count));
    Advance(instance, true);
}

void EventPipe::EndWriter(Instance& instance) {
    instance.lines->EndOfWriter();
    instance.lines.reset();
    DisconnectNamedPipe(instance.pipe);
}

// Starts the instance's next operation: a read while a writer is connected, else the
// wait for the next writer. Whether done at once or later, the operation sets the
// instance's event, and Completed takes its result.
void EventPipe::Advance(Instance& instance, bool writerConnected) {
    while (true) {
        ResetEvent(instance.done);
        instance.operation = OVERLAPPED{};
        instance.operation.hEvent = instance.done;
        if (writerConnected) {
            if (ReadFile(instance.pipe, instance.buffer.data(), kBufferSize, nullptr,
                         &instance.operation) ||
                GetLastError() == ERROR_IO_PENDING) {
                instance.state = Instance::State::Reading;
                return;
            }
            EndWriter(instance);
            writerConnected = false;
            continue;
        }
        // Overlapped, ConnectNamedPipe answers zero and tells in the error what it did.
        const DWORD code = ConnectNamedPipe(instance.pipe, &instance.operation)
                               ? ERROR_PIPE_CONNECTED
                               : GetLastError();
        switch (code) {
            case ERROR_IO_PENDING:
                instance.state = Instance::State::Connecting;
                return;
            case ERROR_PIPE_CONNECTED:  // it came before the wait began
            case ERROR_NO_DATA:         // it came, wrote and went before: its bytes wait
                instance.lines.emplace(log_, name_, handler_);
                writerConnected = true;
                continue;
            default:
                log_.Write(name_ + ": " + Failure("stopped waiting for writers", code));
                instance.state = Instance::State::Failed;
                return;
        }
    }
}

}  // namespace corvane::pipe

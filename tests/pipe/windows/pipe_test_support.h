#pragma once

#include <windows.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::pipe {

// The lines or events handed on from a reader thread, in order.
class Received {
  public:
    void Add(std::string_view text);
    // What arrived once there are count of them, or after a generous bound.
    std::vector<std::string> WaitFor(std::size_t count);

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> texts_;
};

// A pipe name no other test or program uses: \\.\pipe\corvane-test-<process>-<n>.
std::wstring UniquePipeName();

// One writer of a pipe, as a script or cmd's `echo ... > \\.\pipe\...` is: it connects
// when made and closes its end when it goes. Like a careful script it waits while the
// pipe is busy; cmd's echo does not (ConnectAtOnce).
class PipeWriter {
  public:
    enum class Busy { Wait, ConnectAtOnce };
    explicit PipeWriter(const std::wstring& name, DWORD access = GENERIC_WRITE,
                        Busy busy = Busy::Wait);
    ~PipeWriter();
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;

    bool Connected() const { return handle_ != INVALID_HANDLE_VALUE; }
    DWORD Error() const { return error_; }  // why it is not connected
    HANDLE Handle() const { return handle_; }
    bool Write(std::string_view bytes) const;

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD error_ = 0;
};

// The threads of this process, for telling that a reader has ended.
std::size_t ThreadCount();

}  // namespace corvane::pipe

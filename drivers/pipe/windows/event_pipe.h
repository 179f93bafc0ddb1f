#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <thread>

#include "event_lines.h"

namespace corvane {
class Log;
}

namespace corvane::pipe {

// Reads lines from a named pipe of this process's own making on a thread of its own
// and hands each complete line to a handler. The pipe admits only the user running
// Corvane (OwnerOnlySecurity), no client from another machine, and one writer at a
// time: a writer connects, writes lines and closes its end, then the next one may
// connect (a writer that comes meanwhile finds the pipe busy and may wait for it
// with WaitNamedPipeW). A writer's last line ends with its end.
//
// The pipe is made as the first instance of its name: when the name is taken (by
// another copy of Corvane, or by any other program, of this or another user), Open
// refuses it instead of sharing the name.
//
// Lines are cut and checked by EventLines. Reading is overlapped, so Close ends the
// reader at once, also while it waits for a writer or for a writer's next bytes.
class EventPipe {
  public:
    using LineHandler = EventLines::LineHandler;

    explicit EventPipe(Log& log) : log_(log) {}
    ~EventPipe() { Close(); }
    EventPipe(const EventPipe&) = delete;
    EventPipe& operator=(const EventPipe&) = delete;

    // Creates the pipe `name` (\\.\pipe\...) and starts reading. False, with the
    // reason in error, when the pipe cannot be made.
    bool Open(const std::wstring& name, LineHandler handler, std::string& error);

    // Stops the reader and waits for it: no handler call runs after this returns.
    void Close();

  private:
    enum class Outcome { Done, WriterGone, Stopped, Failed };

    void ReadLoop();
    Outcome AwaitWriter();
    Outcome Read(char* buffer, DWORD size, DWORD& count);
    Outcome Finish(OVERLAPPED& operation, DWORD& count);

    Log& log_;
    std::string name_;
    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    HANDLE stop_ = nullptr;            // set by Close: the reader ends
    HANDLE ioDone_ = nullptr;          // set when an overlapped operation completes
    std::optional<EventLines> lines_;  // while open
    std::thread reader_;
};

}  // namespace corvane::pipe

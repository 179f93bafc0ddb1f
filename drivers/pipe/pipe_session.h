#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "driver_messages.h"

namespace corvane::pipe {

// Reads the pipe of one device from Start to Stop and sends each line as an event.
// Where the pipe is and who may write to it is each system's own (posix/ and
// windows/pipe_session.cpp); the lines are read alike (EventLines).
class PipeSession {
  public:
    PipeSession(std::filesystem::path deviceFolder,
                std::function<void(const std::string& text)> send,
                drivers::DriverMessages& messages);
    ~PipeSession();
    PipeSession(const PipeSession&) = delete;
    PipeSession& operator=(const PipeSession&) = delete;

    // Makes the device's pipe and starts reading it, telling where it is. False, with
    // the reason in error, when it cannot.
    bool Start(std::string& error);

    // Stops reading and waits for the reader: no event is sent after this returns.
    void Stop();

  private:
    struct State;  // the system's pipe and what it holds while started
    std::filesystem::path deviceFolder_;
    std::function<void(const std::string& text)> send_;
    drivers::DriverMessages& messages_;
    std::unique_ptr<State> state_;
};

}  // namespace corvane::pipe

#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace corvane::testing {

// A real lircd, serving a test remote on a private socket in a folder of the test's,
// without any receiver and with simulated presses allowed:
//
//   lircd --nodaemon --driver=file --device=/dev/null --allow-simulate ...
//
// The remote is "corvane-test" with the buttons KEY_VOLUMEUP, KEY_VOLUMEDOWN, KEY_OK
// and KEY_UP. The machine's own LIRC options and socket are left alone.
class LircdProcess {
  public:
    // Whether lircd and irsend are installed (Debian's package "lirc").
    static bool Installed();

    explicit LircdProcess(std::filesystem::path folder);
    ~LircdProcess() { Stop(); }
    LircdProcess(const LircdProcess&) = delete;
    LircdProcess& operator=(const LircdProcess&) = delete;

    const std::filesystem::path& Socket() const { return socket_; }
    // Makes lircd, from its next Start, listen on TCP as well, on 127.0.0.1 at the port
    // (lircd --listen).
    void ListenOnLoopback(std::uint16_t port) { listenPort_ = port; }

    // Starts lircd and waits until it takes clients; false, with what it wrote, when
    // it does not within a generous bound.
    bool Start(std::string& failure);
    // Ends lircd (SIGTERM) and waits for it; its clients' connections end.
    void Stop();
    // Makes lircd reread its configuration, which it tells every client.
    void Hangup() const;

    // Makes lircd broadcast the line "<code> <repeat> <button> <remote>" to its
    // clients through irsend SIMULATE; true once irsend reports success, by which
    // time lircd has sent the line to every client.
    bool Simulate(const std::string& line) const;

    // What lircd wrote to its log.
    std::string Log() const;

  private:
    std::filesystem::path folder_;
    std::filesystem::path socket_;
    pid_t pid_ = -1;
    std::uint16_t listenPort_ = 0;  // 0: no TCP
};

}  // namespace corvane::testing

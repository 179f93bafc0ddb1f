#include "lirc/lircd_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace corvane::testing {
namespace {

using std::chrono::milliseconds;

constexpr std::chrono::seconds kGenerousBound{20};

constexpr const char* kRemoteDefinition = R"(begin remote
  name  corvane-test
  bits  16
  flags SPACE_ENC|CONST_LENGTH
  eps   30
  aeps  100
  header 9000 4500
  one   560 1690
  zero  560 560
  ptrail 560
  gap   108000
  begin codes
    KEY_VOLUMEUP   0x0001
    KEY_VOLUMEDOWN 0x0002
    KEY_OK         0x0003
    KEY_UP         0x0004
  end codes
end remote
)";

// Runs a program with its output appended to `output`; its process id, or -1.
pid_t Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// Waits for the process to end, within the bound; its wait status, or -1 when it
// did not end (it is then killed).
int WaitForExit(pid_t pid, std::chrono::steady_clock::duration bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return status;
}

bool TakesClients(const std::filesystem::path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return connected;
}

}  // namespace

bool LircdProcess::Installed() {
    return access(LIRCD_PROGRAM, X_OK) == 0 && access(IRSEND_PROGRAM, X_OK) == 0;
}

LircdProcess::LircdProcess(std::filesystem::path folder)
    : folder_(std::move(folder)), socket_(folder_ / "lircd") {
    std::ofstream(folder_ / "remote.conf") << kRemoteDefinition;
    // An options file of its own, so that the machine's LIRC set-up plays no part.
    std::ofstream(folder_ / "lirc_options.conf") << "[lircd]\n";
}

bool LircdProcess::Start(std::string& failure) {
    Stop();
    std::vector<std::string> arguments = {
        LIRCD_PROGRAM,
        "--nodaemon",
        "--options-file=" + (folder_ / "lirc_options.conf").string(),
        "--driver=file",
        "--device=/dev/null",
        "--allow-simulate",
        "--output=" + socket_.string(),
        "--pidfile=" + (folder_ / "lircd.pid").string(),
        "--logfile=" + (folder_ / "lircd.log").string()};
    if (listenPort_ != 0) {
        arguments.push_back("--listen=127.0.0.1:" + std::to_string(listenPort_));
    }
    arguments.push_back((folder_ / "remote.conf").string());
    pid_ = Spawn(arguments, folder_ / "lircd.out");
    const auto deadline = std::chrono::steady_clock::now() + kGenerousBound;
    while (pid_ > 0 && !TakesClients(socket_)) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            Stop();
            break;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    if (pid_ < 0) {
        std::ifstream out(folder_ / "lircd.out");
        std::stringstream text;
        text << out.rdbuf();
        failure = "lircd did not start: " + text.str() + Log();
        return false;
    }
    return true;
}

void LircdProcess::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        WaitForExit(pid_, kGenerousBound);
        pid_ = -1;
    }
}

void LircdProcess::Hangup() const {
    if (pid_ > 0) {
        kill(pid_, SIGHUP);
    }
}

bool LircdProcess::Simulate(const std::string& line) const {
    const pid_t irsend =
        Spawn({IRSEND_PROGRAM, "-d", socket_.string(), "SIMULATE", line}, folder_ / "irsend.out");
    if (irsend < 0) {
        return false;
    }
    const int status = WaitForExit(irsend, kGenerousBound);
    return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string LircdProcess::Log() const {
    std::ifstream log(folder_ / "lircd.log");
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

}  // namespace corvane::testing

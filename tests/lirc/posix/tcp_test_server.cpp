#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "lirc/lirc_driver_fixture.h"
#include "lirc/tcp_test_server.h"

namespace corvane::testing {
namespace {

std::string Reason() {
    return std::generic_category().message(errno);
}

class PosixTcpServer : public TcpTestServer {
  public:
    PosixTcpServer(int listening, int family, std::string address)
        : listening_(listening), family_(family), address_(std::move(address)) {}
    ~PosixTcpServer() override {
        Hangup();
        for (const int filler : fillers_) {
            close(filler);
        }
        close(listening_);
    }

    std::uint16_t Port() const override {
        sockaddr_storage bound{};
        socklen_t length = sizeof bound;
        getsockname(listening_, reinterpret_cast<sockaddr*>(&bound), &length);
        return ntohs(family_ == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                         : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    }

    bool Accept() override {
        pollfd wait{listening_, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(kArrives.count() * 1000)) != 1) {
            return false;
        }
        Hangup();
        client_ = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        return client_ >= 0;
    }

    bool Send(const std::string& bytes) override {
        return send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }

    void Hangup() override {
        if (client_ >= 0) {
            close(client_);
            client_ = -1;
        }
    }

    int FillQueue() override {
        // Connects until one stays pending: the queue is full then.
        for (int count = 0; count < 64; ++count) {
            const int fd = socket(family_, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            const std::vector<unsigned char> address = Address();
            fillers_.push_back(fd);
            if (connect(fd, reinterpret_cast<const sockaddr*>(address.data()),
                        static_cast<socklen_t>(address.size())) == 0) {
                continue;
            }
            pollfd wait{fd, POLLOUT, 0};
            if (errno != EINPROGRESS || poll(&wait, 1, 500) == 0) {
                return count;
            }
        }
        return -1;
    }

  private:
    std::vector<unsigned char> Address() const {
        std::vector<unsigned char> bytes;
        if (family_ == AF_INET6) {
            sockaddr_in6 address{};
            address.sin6_family = AF_INET6;
            address.sin6_port = htons(Port());
            inet_pton(AF_INET6, address_.c_str(), &address.sin6_addr);
            bytes.resize(sizeof address);
            std::memcpy(bytes.data(), &address, sizeof address);
        } else {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(Port());
            inet_pton(AF_INET, address_.c_str(), &address.sin_addr);
            bytes.resize(sizeof address);
            std::memcpy(bytes.data(), &address, sizeof address);
        }
        return bytes;
    }

    int listening_;
    int family_;
    std::string address_;
    int client_ = -1;
    std::vector<int> fillers_;
};

}  // namespace

std::unique_ptr<TcpTestServer> TcpTestServer::Listen(const std::string& address, std::uint16_t port,
                                                     std::string& error) {
    const bool ipv6 = address.find(':') != std::string::npos;
    const int family = ipv6 ? AF_INET6 : AF_INET;
    const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = "socket: " + Reason();
        return nullptr;
    }
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    int bound = -1;
    if (ipv6) {
        sockaddr_in6 where{};
        where.sin6_family = AF_INET6;
        where.sin6_port = htons(port);
        inet_pton(AF_INET6, address.c_str(), &where.sin6_addr);
        bound = bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where);
    } else {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        inet_pton(AF_INET, address.c_str(), &where.sin_addr);
        bound = bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where);
    }
    // The smallest queue, so that FillQueue fills it with few clients.
    if (bound != 0 || listen(fd, 0) != 0) {
        error = "cannot listen on " + address + ": " + Reason();
        close(fd);
        return nullptr;
    }
    return std::make_unique<PosixTcpServer>(fd, family, address);
}

int ThreadCount() {
    DIR* tasks = opendir("/proc/self/task");
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        count += entry->d_name[0] != '.' ? 1 : 0;
    }
    closedir(tasks);
    return count;
}

}  // namespace corvane::testing

#include <memory>
#include <system_error>

#include "posix/fd_connection.h"
#include "posix/socket_links.h"
#include "posix/unix_socket.h"
#include "posix/wake_event.h"

namespace corvane::lirc {
namespace {

class UnixSocketLink : public LircdLink {
  public:
    UnixSocketLink(std::filesystem::path socket, std::unique_ptr<WakeEvent> wake)
        : socket_(std::move(socket)), wake_(std::move(wake)) {}

    std::string Where() const override { return "lircd at " + socket_.string(); }

    Attempt Connect() override {
        int error = 0;
        const int fd = ConnectToLircd(socket_, error);
        if (fd < 0) {
            return {nullptr, false, std::generic_category().message(error)};
        }
        return {std::make_unique<FdConnection>(fd, wake_->Descriptor()), false, {}};
    }

    bool WaitForStop(std::chrono::milliseconds delay) override { return wake_->WaitFor(delay); }
    void RequestStop() override { wake_->Raise(); }

  private:
    std::filesystem::path socket_;
    std::unique_ptr<WakeEvent> wake_;
};

}  // namespace

std::unique_ptr<LircdLink> MakeUnixSocketLink(const std::filesystem::path& socket,
                                              std::string& error) {
    std::unique_ptr<WakeEvent> wake = WakeEvent::Create(error);
    if (!wake) {
        return nullptr;
    }
    return std::make_unique<UnixSocketLink>(socket, std::move(wake));
}

}  // namespace corvane::lirc

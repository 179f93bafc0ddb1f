#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace corvane {

class SingleInstance;

// What a start learns from claiming its base folder.
struct InstanceClaim {
    // This process's claim; null when another instance runs.
    std::unique_ptr<SingleInstance> instance;
    // When another instance runs: whether it confirmed, in time, that it will open its
    // configuration window. It does not while it hangs in its start-up.
    bool otherInstanceAnswered = false;
};

// One running Corvane per user and base folder. The first instance holds a lock file
// and listens on a local socket that only its user may reach; a later start asks it to
// open "Device Settings..." instead of starting again, and waits for its answer.
class SingleInstance final : public QObject {
    Q_OBJECT

  public:
    // How long a later start waits for the running instance to answer.
    static constexpr std::chrono::milliseconds kDefaultPatience{5000};

    static InstanceClaim Claim(const std::filesystem::path& baseFolder,
                               std::chrono::milliseconds patience = kDefaultPatience);

    // Called, on the main thread, each time a later start asks for the window.
    void OnSettingsRequested(std::function<void()> handler) { onSettings_ = std::move(handler); }

  private:
    SingleInstance(std::unique_ptr<QLockFile> lock, const QString& socketName);
    void ReadRequest(QLocalSocket* client);

    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    std::function<void()> onSettings_;
};

}  // namespace corvane

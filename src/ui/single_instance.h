#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

namespace corvane {

// One running Corvane per user and base folder. The first instance holds a lock file
// and listens on a local socket that only its user may reach; a later start asks it to
// open "Device Settings..." instead of starting again.
class SingleInstance final : public QObject {
    Q_OBJECT

  public:
    // This process's claim, or null when another instance runs; that instance has then
    // been asked to open the configuration window.
    static std::unique_ptr<SingleInstance> Claim(const std::filesystem::path& baseFolder);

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

#pragma once

#include <QObject>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace corvane {

class SingleInstance;

// What a start learns from claiming its base folder.
struct InstanceClaim {
    // This process's claim; null when another instance runs.
    std::unique_ptr<SingleInstance> instance;
    // When another instance runs: whether it confirmed, in time, that it will open its
    // configuration window. It does not while it hangs in its start-up.
    bool otherInstanceAnswered = false;
    // Why the claim could not even be tried, or the running instance not be asked (no
    // private folder for the claim, a socket served by another user); empty otherwise.
    std::string error;
};

// One running Corvane per user and base folder. The first instance holds a claim that
// only its user's later starts can see and listens for them; a later start asks it to
// open "Device Settings..." instead of starting again, and waits for its answer. How
// the claim is held and reached is each system's own (single_instance_posix.cpp,
// single_instance_windows.cpp).
class SingleInstance final : public QObject {
    Q_OBJECT

  public:
    // How long a later start waits for the running instance to answer.
    static constexpr std::chrono::milliseconds kDefaultPatience{5000};

    static InstanceClaim Claim(const std::filesystem::path& baseFolder,
                               std::chrono::milliseconds patience = kDefaultPatience);

    // Releases the claim (Release).
    ~SingleInstance() override;

    // Gives up the claim for good: the files that made it are removed, so that nothing
    // of this instance is left for the next start. For an end of the program that skips
    // the destructors (a fast exit after a deadline); the destructor does the same.
    // Any thread, more than once; on POSIX it only removes files and closes a
    // descriptor, without touching Qt objects. Later starts can then claim at once.
    void Release();

    // Called, on the main thread, each time a later start asks for the window.
    void OnSettingsRequested(std::function<void()> handler) { onSettings_ = std::move(handler); }

  private:
    // The system's claim and the listener for later starts.
    class Listener;

    SingleInstance();

    // A later start asked for the window, on the main thread. True when a handler
    // takes the request; it runs from the event loop, not from inside the listener.
    bool ServeSettingsRequest();

    std::function<void()> onSettings_;
    std::unique_ptr<Listener> listener_;  // last: it reaches this object while it lives
};

}  // namespace corvane

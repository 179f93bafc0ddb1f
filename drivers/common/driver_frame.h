#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "corvane/driver.h"
#include "driver_messages.h"
#include "library_folder.h"

namespace corvane::drivers {

// What the frame lends a driver, for reading its device.xml and for its session.
struct DriverServices {
    // The device's folder, which holds device.xml.
    std::filesystem::path folder;
    // Hands one button event text to Corvane's callback with the device's index. Any
    // thread; the callback runs the button's script before it returns.
    std::function<void(const std::string& text)> send;
    DriverMessages& messages;
};

// What a driver library defines for DriverFrame:
//
//   kName               its name in messages ("lirc driver")
//   kNamesDeviceFolder  whether messages name the device folder too: "lirc driver (remote): "
//   Config              what it reads when it is initialised
//   ReadConfig(services, error)
//                       the Config, or nothing with the reason when it cannot serve the
//                       device (warnings about a device it can serve it tells itself)
//   Open(config, services)
//                       a new Session, not yet started
//   Session             serves the device from Start(error) to Stop(); Start returns false
//                       with the reason when it cannot; after Stop returns, no callback
//                       runs. An optional SetFiltered(button, filtered) receives the
//                       filter flags while it is started.
template <typename Driver>
concept DriverDefinition = requires(const DriverServices& services,
                                    const typename Driver::Config& config,
                                    typename Driver::Session& session, std::string& error) {
    { Driver::kName } -> std::convertible_to<std::string_view>;
    { Driver::kNamesDeviceFolder } -> std::convertible_to<bool>;
    { Driver::ReadConfig(services, error) } -> std::same_as<std::optional<typename Driver::Config>>;
    { Driver::Open(config, services) } -> std::same_as<std::unique_ptr<typename Driver::Session>>;
    { session.Start(error) } -> std::same_as<bool>;
    session.Stop();
};

// The four exports of a driver library over one session, as Corvane calls them (see
// corvane/driver.h): Initialise reads the device's configuration, Start opens and
// starts a session, Filter hands the flags to the started session, Stop ends it.
// Calls out of that order are answered safely: a second Start keeps the session that
// runs, Start without a successful Initialise fails, Stop and Filter without a
// session do nothing. Messages go to `out` with the driver's prefix.
template <DriverDefinition Driver>
class DriverFrame {
  public:
    explicit DriverFrame(std::ostream& out) : messages_(out) {}

    DriverFrame(const DriverFrame&) = delete;
    DriverFrame& operator=(const DriverFrame&) = delete;

    // Once, before Start; `folder` is the device's folder, where the library lies.
    std::uint8_t Initialise(std::int32_t deviceIndex, CorvaneEventCallback callback,
                            std::filesystem::path folder) {
        deviceIndex_ = deviceIndex;
        callback_ = callback;
        services_.folder = std::move(folder);
        messages_.SetPrefix(Prefix(services_.folder));
        std::string error;
        config_ = Driver::ReadConfig(services_, error);
        if (!config_) {
            messages_.Tell(error);
            return 0;
        }
        return callback != nullptr ? 1 : 0;
    }

    std::uint8_t Start() {
        if (session_) {
            return 1;
        }
        if (!config_ || callback_ == nullptr) {
            return 0;
        }
        session_ = Driver::Open(*config_, services_);
        std::string error;
        if (!session_->Start(error)) {
            messages_.Tell(error);
            session_.reset();
            return 0;
        }
        return 1;
    }

    std::uint8_t Stop() {
        if (session_) {
            session_->Stop();
            session_.reset();
        }
        return 1;
    }

    std::uint8_t Filter(std::int32_t buttonId, std::uint8_t filtered) {
        if constexpr (requires(typename Driver::Session & session) {
                          session.SetFiltered(buttonId, filtered != 0);
                      }) {
            if (session_) {
                session_->SetFiltered(buttonId, filtered != 0);
            }
        }
        return 1;
    }

  private:
    static std::string Prefix(const std::filesystem::path& folder) {
        std::string prefix(Driver::kName);
        if (Driver::kNamesDeviceFolder) {
            prefix += " (" + folder.filename().string() + ")";
        }
        return prefix + ": ";
    }

    void Send(const std::string& text) const {
        callback_(static_cast<std::uint16_t>(deviceIndex_), text.c_str());
    }

    DriverMessages messages_;
    std::int32_t deviceIndex_ = 0;
    CorvaneEventCallback callback_ = nullptr;
    DriverServices services_{{}, [this](const std::string& text) { Send(text); }, messages_};
    std::optional<typename Driver::Config> config_;
    std::unique_ptr<typename Driver::Session> session_;  // while started
};

}  // namespace corvane::drivers

// Defines the four exports of a driver library over one DriverFrame<Driver>, in one
// source file of the library. The exports carry no context, so the frame is kept for
// as long as the library is loaded; it reports to standard error, and the device's
// folder is the one the library was loaded from.
#define CORVANE_DRIVER_EXPORTS(Driver)                                                             \
    namespace {                                                                                    \
    ::corvane::drivers::DriverFrame<Driver>& CorvaneDriverFrame() {                                \
        static ::corvane::drivers::DriverFrame<Driver> frame(std::cerr);                           \
        return frame;                                                                              \
    }                                                                                              \
    }                                                                                              \
    extern "C" {                                                                                   \
    CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Initialise_Device(std::int32_t deviceIndex,        \
                                                                  CorvaneEventCallback callback) { \
        return CorvaneDriverFrame().Initialise(                                                    \
            deviceIndex, callback,                                                                 \
            ::corvane::drivers::LibraryFolderOf(                                                   \
                reinterpret_cast<const void*>(&Initialise_Device)));                               \
    }                                                                                              \
    CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Start_Device(void) {                               \
        return CorvaneDriverFrame().Start();                                                       \
    }                                                                                              \
    CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Stop_Device(void) {                                \
        return CorvaneDriverFrame().Stop();                                                        \
    }                                                                                              \
    CORVANE_EXPORT std::uint8_t CORVANE_REGCALL Filter_Button(std::int32_t buttonId,               \
                                                              std::uint8_t filtered) {             \
        return CorvaneDriverFrame().Filter(buttonId, filtered);                                    \
    }                                                                                              \
    }                                                                                              \
    static_assert(true, "the exports end here")

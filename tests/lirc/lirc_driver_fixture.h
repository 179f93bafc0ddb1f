#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "lirc/cerr_recorder.h"

namespace corvane::testing {

// How long a test waits for something that should happen: a bound, not a measurement.
inline constexpr std::chrono::seconds kArrives{20};

// A device.xml for the LIRC driver: lircd where the attributes say (socket="..." or
// host="..." port="..."), remote "corvane-test", and the buttons 2 KEY_UP, 4 KEY_OK,
// 8 KEY_VOLUMEUP and 9 KEY_VOLUMEDOWN.
inline std::string LircDeviceXmlAt(const std::string& where, int releaseTimeoutMs) {
    return "<device><information><name>Test remote</name><clientname>lirc.so</clientname>"
           "<filtercapable>false</filtercapable><devicetype>PRESSREPEATUNPRESS</devicetype>"
           "</information><lirc remote=\"corvane-test\" " +
           where + " releasetimeout=\"" + std::to_string(releaseTimeoutMs) +
           "\"/><buttons>"
           "<button caption=\"Up\" id=\"2\" image=\"rectangle|0|0|1|1\" lirc=\"KEY_UP\"/>"
           "<button caption=\"OK\" id=\"4\" image=\"rectangle|0|0|1|1\" lirc=\"KEY_OK\"/>"
           "<button caption=\"Vol+\" id=\"8\" image=\"rectangle|0|0|1|1\" lirc=\"KEY_VOLUMEUP\"/>"
           "<button caption=\"Vol-\" id=\"9\" image=\"rectangle|0|0|1|1\" "
           "lirc=\"KEY_VOLUMEDOWN\"/>"
           "</buttons></device>";
}

// The same with lircd at a Unix socket.
inline std::string LircDeviceXml(const std::filesystem::path& socket, int releaseTimeoutMs) {
    return LircDeviceXmlAt("socket=\"" + socket.string() + "\"", releaseTimeoutMs);
}

// A button line as lircd broadcasts it.
inline std::string LircLine(const std::string& button, int repeat,
                            const std::string& remote = "corvane-test") {
    char count[8];
    std::snprintf(count, sizeof count, "%02x", repeat);
    return "0000000000000001 " + std::string(count) + " " + button + " " + remote;
}

// Whether the recorded standard error came to hold `text` within the bound.
inline bool WaitForMessage(const CerrRecorder& messages, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + kArrives;
    while (messages.Text().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace corvane::testing

// lirc.dll as Corvane loads it on Windows, a copy in a device folder, against a
// stand-in LIRC server of the test on the loopback address.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "corvane/driver.h"
#include "lirc/lirc_driver_fixture.h"
#include "lirc/tcp_test_server.h"
#include "platform/dynamic_library.h"
#include "support/temporary_folder.h"

namespace corvane::lirc {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::kArrives;
using testing::LircLine;
using testing::TcpTestServer;
using testing::TemporaryFolder;

// The events the driver sends; its callback carries no context, so they are kept here.
struct ReceivedEvents {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> texts;
};

ReceivedEvents& Received() {
    static ReceivedEvents received;
    return received;
}

std::uint8_t CORVANE_REGCALL RecordEvent(std::uint16_t, const char* text) {
    ReceivedEvents& received = Received();
    const std::lock_guard lock(received.mutex);
    received.texts.emplace_back(text);
    received.changed.notify_all();
    return 1;
}

std::vector<std::string> WaitForEvents(std::size_t count) {
    ReceivedEvents& received = Received();
    std::unique_lock lock(received.mutex);
    received.changed.wait_for(lock, kArrives, [&] { return received.texts.size() >= count; });
    return received.texts;
}

TEST(LircDllTest, ButtonsArriveThroughTheExportsAndStopLeavesNoThread) {
    std::string error;
    auto server = TcpTestServer::Listen("127.0.0.1", 0, error);
    ASSERT_TRUE(server) << error;
    const std::uint16_t port = server->Port();
    const TemporaryFolder temp;
    const fs::path folder = temp.Path() / "Devices" / "remote";
    fs::create_directories(folder);
    fs::copy_file(LIRC_DLL, folder / "lirc.dll");
    std::ofstream(folder / "device.xml") << testing::LircDeviceXmlAt(
        "host=\"127.0.0.1\" port=\"" + std::to_string(port) + "\"", 60000);
    const int threadsBefore = testing::ThreadCount();
    const auto library = DynamicLibrary::Open(folder / "lirc.dll", error);
    ASSERT_TRUE(library) << error;
    const auto initialise =
        library->Export<CorvaneInitialiseDeviceFn>(CORVANE_EXPORT_INITIALISE_DEVICE);
    const auto start = library->Export<CorvaneStartDeviceFn>(CORVANE_EXPORT_START_DEVICE);
    const auto stop = library->Export<CorvaneStopDeviceFn>(CORVANE_EXPORT_STOP_DEVICE);
    ASSERT_TRUE(initialise && start && stop);
    ASSERT_EQ(initialise(3, RecordEvent), 1);
    ASSERT_EQ(start(), 1);

    ASSERT_TRUE(server->Accept());
    ASSERT_TRUE(server->Send(LircLine("KEY_OK", 0) + "\n" + LircLine("KEY_OK", 1) + "\n"));
    ASSERT_THAT(WaitForEvents(2), ElementsAre("set|4", "repeat|4"));
    server.reset();  // the server goes away and comes back
    ASSERT_THAT(WaitForEvents(3), ElementsAre("set|4", "repeat|4", "unset|4"));
    server = TcpTestServer::Listen("127.0.0.1", port, error);
    ASSERT_TRUE(server) << error;
    ASSERT_TRUE(server->Accept());
    ASSERT_TRUE(server->Send(LircLine("KEY_UP", 0) + "\n"));
    EXPECT_THAT(WaitForEvents(4), ElementsAre("set|4", "repeat|4", "unset|4", "set|2"));

    EXPECT_EQ(stop(), 1);
    EXPECT_EQ(testing::ThreadCount(), threadsBefore);
}

}  // namespace
}  // namespace corvane::lirc

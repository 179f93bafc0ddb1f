// The LIRC driver as Corvane loads it, a copy in a device folder, against a real
// lircd that pretends buttons were pressed, and against a fake lircd for what a real
// one never sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "corvane/driver.h"
#include "lirc/lirc_driver_fixture.h"
#include "lirc/lircd_process.h"
#include "lirc/tcp_test_server.h"
#include "platform/dynamic_library.h"
#include "support/temporary_folder.h"

namespace corvane::lirc {
namespace {

namespace fs = std::filesystem;
using testing::CerrRecorder;
using ::testing::ElementsAre;
using testing::kArrives;
using testing::LircDeviceXml;
using testing::LircLine;
using testing::TemporaryFolder;
using testing::WaitForMessage;

constexpr std::uint16_t kDeviceIndex = 5;
constexpr int kNoTimeoutRelease = 60000;  // longer than any test: releases come from lines

// The events the driver sends; its callback carries no context, so they are kept here.
struct ReceivedEvents {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> texts;
    int wrongIndex = 0;
};

ReceivedEvents& Received() {
    static ReceivedEvents received;
    return received;
}

std::uint8_t CORVANE_REGCALL RecordEvent(std::uint16_t deviceIndex, const char* text) {
    ReceivedEvents& received = Received();
    const std::lock_guard lock(received.mutex);
    received.texts.emplace_back(text);
    received.wrongIndex += deviceIndex != kDeviceIndex ? 1 : 0;
    received.changed.notify_all();
    return 1;
}

// The events received once there are `count` of them, or when the bound is over.
std::vector<std::string> WaitForEvents(std::size_t count) {
    ReceivedEvents& received = Received();
    std::unique_lock lock(received.mutex);
    received.changed.wait_for(lock, kArrives, [&] { return received.texts.size() >= count; });
    return received.texts;
}

// A copy of the driver in Devices/remote/ of the folder, loaded, with the device.xml.
class LoadedLircDriver {
  public:
    LoadedLircDriver(const fs::path& base, const std::string& deviceXml)
        : folder_(base / "Devices/remote") {
        {
            const std::lock_guard lock(Received().mutex);
            Received().texts.clear();
            Received().wrongIndex = 0;
        }
        fs::create_directories(folder_);
        fs::copy_file(LIRC_DRIVER, folder_ / "lirc.so");
        std::ofstream(folder_ / "device.xml") << deviceXml;
        std::string ignored;  // a driver that does not load fails in Initialise
        library_ = DynamicLibrary::Open(folder_ / "lirc.so", ignored);
    }
    ~LoadedLircDriver() {
        if (started_) {
            Stop();
        }
    }
    LoadedLircDriver(const LoadedLircDriver&) = delete;
    LoadedLircDriver& operator=(const LoadedLircDriver&) = delete;

    const fs::path& folder() const { return folder_; }

    bool Initialise() const {
        return library_ != nullptr &&
               Export<CorvaneInitialiseDeviceFn>(CORVANE_EXPORT_INITIALISE_DEVICE)(
                   kDeviceIndex, RecordEvent) != 0;
    }
    // Initialise_Device and Start_Device.
    bool Start() {
        started_ = Initialise() && Export<CorvaneStartDeviceFn>(CORVANE_EXPORT_START_DEVICE)() != 0;
        return started_;
    }
    bool Stop() {
        started_ = false;
        return Export<CorvaneStopDeviceFn>(CORVANE_EXPORT_STOP_DEVICE)() != 0;
    }
    bool Filter(int id, bool filtered) const {
        return Export<CorvaneFilterButtonFn>(CORVANE_EXPORT_FILTER_BUTTON)(id, filtered ? 1 : 0) !=
               0;
    }

  private:
    template <typename Function>
    Function Export(const char* name) const {
        return library_->Export<Function>(name);
    }

    fs::path folder_;
    std::unique_ptr<DynamicLibrary> library_;
    bool started_ = false;
};

class LircDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::LircdProcess::Installed()) {
            GTEST_SKIP() << "lircd and irsend (Debian's package lirc) are not installed";
        }
    }

    std::string Connected() const { return "connected to lircd at " + lircd.Socket().string(); }
    void Press(const std::string& button, int repeat,
               const std::string& remote = "corvane-test") const {
        ASSERT_TRUE(lircd.Simulate(LircLine(button, repeat, remote))) << lircd.Log();
    }

    TemporaryFolder temp;
    CerrRecorder messages;
    testing::LircdProcess lircd{temp.Path()};
};

TEST_F(LircDriverTest, PressesRepeatsAndOtherButtonsReachCorvaneInOrder) {
    std::string failure;
    ASSERT_TRUE(lircd.Start(failure)) << failure;
    LoadedLircDriver driver(temp.Path(), LircDeviceXml(lircd.Socket(), kNoTimeoutRelease));
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(WaitForMessage(messages, Connected())) << messages.Text();

    Press("KEY_OK", 0);
    Press("KEY_OK", 1);
    EXPECT_TRUE(driver.Filter(4, true)) << "accepted, though lircd cannot withhold it";
    Press("KEY_OK", 2);
    Press("KEY_UP", 0);                    // releases OK at once
    Press("KEY_OK", 0, "another-remote");  // not this device's remote: nothing at all
    Press("KEY_UP", 1);
    Press("KEY_MENU", 0);  // not one of the device's buttons: only releases UP
    lircd.Hangup();        // lircd tells its clients in a reply block
    Press("KEY_VOLUMEDOWN", 0);
    Press("KEY_VOLUMEDOWN", 1);

    EXPECT_THAT(WaitForEvents(9), ElementsAre("set|4", "repeat|4", "repeat|4", "unset|4", "set|2",
                                              "repeat|2", "unset|2", "set|9", "repeat|9"));
    EXPECT_TRUE(driver.Stop());
    EXPECT_EQ(Received().wrongIndex, 0);
}

TEST_F(LircDriverTest, AButtonCountsAsReleasedWhenItsRepeatsStop) {
    std::string failure;
    ASSERT_TRUE(lircd.Start(failure)) << failure;
    LoadedLircDriver driver(temp.Path(), LircDeviceXml(lircd.Socket(), 200));
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(WaitForMessage(messages, Connected())) << messages.Text();

    Press("KEY_VOLUMEUP", 0);
    EXPECT_THAT(WaitForEvents(2), ElementsAre("set|8", "unset|8"));
}

TEST_F(LircDriverTest, ReconnectsWhenLircdComesBackAndTellsEachChangeOnce) {
    std::string failure;
    ASSERT_TRUE(lircd.Start(failure)) << failure;
    LoadedLircDriver driver(temp.Path(), LircDeviceXml(lircd.Socket(), kNoTimeoutRelease));
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(WaitForMessage(messages, Connected())) << messages.Text();
    Press("KEY_OK", 0);
    ASSERT_THAT(WaitForEvents(1), ElementsAre("set|4"));

    lircd.Stop();
    // The held button is released at once: no repeat of it can come any more.
    EXPECT_THAT(WaitForEvents(2), ElementsAre("set|4", "unset|4"));
    ASSERT_TRUE(WaitForMessage(messages, "lost the connection")) << messages.Text();
    // Several attempts fail meanwhile, and none of them is told.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(lircd.Start(failure)) << failure;
    ASSERT_TRUE(WaitForMessage(messages, Connected() + " again")) << messages.Text();
    Press("KEY_UP", 0);
    EXPECT_THAT(WaitForEvents(3), ElementsAre("set|4", "unset|4", "set|2"));

    const std::string prefix = "corvane: lirc driver (remote): ";
    EXPECT_EQ(messages.Text(), prefix + Connected() + "\n" + prefix +
                                   "lost the connection to lircd at " + lircd.Socket().string() +
                                   " (lircd closed it); waiting for it to come back\n" + prefix +
                                   Connected() + " again\n");
}

TEST_F(LircDriverTest, StartsBeforeLircdAndConnectsWhenItComes) {
    LoadedLircDriver driver(temp.Path(), LircDeviceXml(lircd.Socket(), kNoTimeoutRelease));
    ASSERT_TRUE(driver.Start());
    const std::string prefix = "corvane: lirc driver (remote): ";
    ASSERT_TRUE(WaitForMessage(messages, "waiting for it")) << messages.Text();
    std::string failure;
    ASSERT_TRUE(lircd.Start(failure)) << failure;
    ASSERT_TRUE(WaitForMessage(messages, Connected())) << messages.Text();
    Press("KEY_OK", 0);
    EXPECT_THAT(WaitForEvents(1), ElementsAre("set|4"));
    EXPECT_EQ(messages.Text(), prefix + "cannot reach lircd at " + lircd.Socket().string() +
                                   " (No such file or directory); waiting for it\n" + prefix +
                                   Connected() + "\n");
}

// lircd listening on TCP (--listen) as it would on a small computer by the TV, the
// driver connecting to it by address rather than socket.
TEST_F(LircDriverTest, OverTcpPressesArriveAndLircdIsTakenUpAgainWhenItComesBack) {
    std::string failure;
    std::uint16_t port = 0;
    {
        // A port that was free a moment ago.
        const auto probe = testing::TcpTestServer::Listen("127.0.0.1", 0, failure);
        ASSERT_TRUE(probe) << failure;
        port = probe->Port();
    }
    lircd.ListenOnLoopback(port);
    ASSERT_TRUE(lircd.Start(failure)) << failure;
    LoadedLircDriver driver(temp.Path(), testing::LircDeviceXmlAt("host=\"127.0.0.1\" port=\"" +
                                                                      std::to_string(port) + "\"",
                                                                  kNoTimeoutRelease));
    ASSERT_TRUE(driver.Start());
    const std::string where = "lircd at 127.0.0.1:" + std::to_string(port);
    ASSERT_TRUE(WaitForMessage(messages, "connected to " + where + "\n")) << messages.Text();

    Press("KEY_OK", 0);
    Press("KEY_OK", 1);
    Press("KEY_UP", 0);
    ASSERT_THAT(WaitForEvents(4), ElementsAre("set|4", "repeat|4", "unset|4", "set|2"));

    lircd.Stop();
    EXPECT_THAT(WaitForEvents(5), ElementsAre("set|4", "repeat|4", "unset|4", "set|2", "unset|2"));
    ASSERT_TRUE(WaitForMessage(messages, "lost the connection to " + where)) << messages.Text();
    ASSERT_TRUE(lircd.Start(failure)) << failure;
    ASSERT_TRUE(WaitForMessage(messages, "connected to " + where + " again")) << messages.Text();
    Press("KEY_VOLUMEDOWN", 0);
    EXPECT_THAT(WaitForEvents(6),
                ElementsAre("set|4", "repeat|4", "unset|4", "set|2", "unset|2", "set|9"));
    EXPECT_TRUE(driver.Stop());
}

// A server socket that stands in for lircd and writes what a test gives it.
class FakeLircd {
  public:
    explicit FakeLircd(const fs::path& socket) {
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        bound_ =
            bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            listen(listening_, 4) == 0;
    }
    ~FakeLircd() {
        Hangup();
        close(listening_);
    }
    FakeLircd(const FakeLircd&) = delete;
    FakeLircd& operator=(const FakeLircd&) = delete;

    // Whether a client connected within the bound.
    bool Accept() {
        pollfd wait{listening_, POLLIN, 0};
        if (!bound_ || poll(&wait, 1, static_cast<int>(kArrives.count() * 1000)) != 1) {
            return false;
        }
        client_ = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        return client_ >= 0;
    }
    // Accepts every client that comes within `window` and closes it at once; how
    // many came.
    int AcceptAndCloseFor(std::chrono::milliseconds window) const {
        const auto end = std::chrono::steady_clock::now() + window;
        int count = 0;
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            pollfd wait{listening_, POLLIN, 0};
            if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) != 1) {
                return count;
            }
            const int client = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                close(client);
                ++count;
            }
        }
    }
    bool Send(const std::string& bytes) const {
        return write(client_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    void Hangup() {
        if (client_ >= 0) {
            close(client_);
            client_ = -1;
        }
    }

  private:
    int listening_ = -1;
    int client_ = -1;
    bool bound_ = false;
};

TEST(LircDriverFakeLircdTest, SkipsAllButTheRemotesButtonLinesAndReleasesWhenLircdGoes) {
    const TemporaryFolder temp;
    const CerrRecorder messages;
    FakeLircd fake(temp.Path() / "fake-lircd");
    LoadedLircDriver driver(temp.Path(), LircDeviceXml(temp.Path() / "fake-lircd", 60000));
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(fake.Accept());

    const std::string ok = "0000000000000003 00 KEY_OK corvane-test\n";
    ASSERT_TRUE(fake.Send("BEGIN\nLIST corvane-test\nSUCCESS\nDATA\n1\n" + ok + "END\n"));
    ASSERT_TRUE(fake.Send(std::string(3000, 'x')));
    ASSERT_TRUE(fake.Send(std::string(3000, 'y') + " " + ok));  // the end of one overlong line
    ASSERT_TRUE(fake.Send("garbage\n0000000000000003 00 KEY_OK\n\n"));
    ASSERT_TRUE(fake.Send(std::string("0000000000000003 00 KEY_\0OK corvane-test\n", 41)));
    ASSERT_TRUE(fake.Send("0000000000000003 00 KEY_OK Corvane-test\n"));
    // A repeat whose press came before the driver connected starts a press.
    ASSERT_TRUE(fake.Send("0000000000000003 05 KEY_OK corvane-test\n0000000000000003 06 KE"));
    ASSERT_TRUE(fake.Send("Y_OK corvane-test\n"));
    ASSERT_THAT(WaitForEvents(2), ElementsAre("set|4", "repeat|4"));

    fake.Hangup();
    EXPECT_THAT(WaitForEvents(3), ElementsAre("set|4", "repeat|4", "unset|4"));
    EXPECT_TRUE(WaitForMessage(messages, "(lircd closed it); waiting for it to come back"));
    EXPECT_TRUE(driver.Stop());
}

TEST(LircDriverFakeLircdTest, APeerThatClosesAtOnceIsTriedEverMoreSlowlyAndToldOnce) {
    const TemporaryFolder temp;
    const CerrRecorder messages;
    const fs::path socket = temp.Path() / "fake-lircd";
    FakeLircd fake(socket);
    LoadedLircDriver driver(temp.Path(), LircDeviceXml(socket, 60000));
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(fake.Accept());
    fake.Hangup();
    // The attempts come after 0.1, 0.3, 0.7 and 1.5 s at the earliest, however long
    // the test machine takes.
    const int attempts = fake.AcceptAndCloseFor(std::chrono::milliseconds(1500));
    EXPECT_GE(attempts, 1);
    EXPECT_LE(attempts, 4);

    // Once it keeps the connection and speaks, it counts as connected.
    ASSERT_TRUE(fake.Accept());
    ASSERT_TRUE(fake.Send("0000000000000003 00 KEY_OK corvane-test\n"));
    EXPECT_THAT(WaitForEvents(1), ElementsAre("set|4"));
    const std::string prefix = "corvane: lirc driver (remote): ";
    const std::string where = "lircd at " + socket.string();
    ASSERT_TRUE(WaitForMessage(messages, "connected to " + where)) << messages.Text();
    EXPECT_EQ(messages.Text(), prefix + "cannot keep a connection to " + where +
                                   " (lircd closed it); waiting for it\n" + prefix +
                                   "connected to " + where + "\n");
    EXPECT_TRUE(driver.Stop());
}

TEST(LircDriverLibraryTest, ADeviceItCannotServeIsNotInitialisedAndTheReasonIsTold) {
    const TemporaryFolder temp;
    std::string text;
    {
        const CerrRecorder messages;
        const LoadedLircDriver driver(temp.Path(),
                                      "<device><lirc releasetimeout=\"soon\"/><buttons/></device>");
        EXPECT_FALSE(driver.Initialise());
        text = messages.Text();
    }
    EXPECT_EQ(text, "corvane: lirc driver (remote): " +
                        (temp.Path() / "Devices/remote/device.xml").string() +
                        ": the release timeout \"soon\" is not a number of milliseconds from 1 "
                        "to 60000\n");
}

}  // namespace
}  // namespace corvane::lirc

// The LIRC driver's session over TCP, on Linux and on Windows, against a stand-in LIRC
// server of the test on the loopback address.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "driver_config.h"
#include "lirc/lirc_driver_fixture.h"
#include "lirc/tcp_test_server.h"
#include "lirc_session.h"
#include "tcp_timing.h"

namespace corvane::lirc {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::kArrives;
using testing::LircLine;
using ::testing::Not;
using testing::TcpTestServer;

constexpr std::chrono::milliseconds kNoTimeoutRelease{60000};

// What the session hands out: events and messages, waited for up to the bound.
class Recorder {
  public:
    SessionServices Services() {
        return {[this](const std::string& text) { Add(events_, text); },
                [this](const std::string& text) { Add(messages_, text); }};
    }
    std::vector<std::string> WaitForEvents(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kArrives, [&] { return events_.size() >= count; });
        return events_;
    }
    bool WaitForMessage(const std::string& part) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kArrives, [&] {
            for (const std::string& message : messages_) {
                if (message.find(part) != std::string::npos) {
                    return true;
                }
            }
            return false;
        });
    }
    std::vector<std::string> Messages() {
        const std::lock_guard lock(mutex_);
        return messages_;
    }

  private:
    void Add(std::vector<std::string>& to, const std::string& text) {
        const std::lock_guard lock(mutex_);
        to.push_back(text);
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::vector<std::string> messages_;
};

DriverConfig TcpConfig(const std::string& host, std::uint16_t port,
                       std::chrono::milliseconds releaseTimeout = kNoTimeoutRelease) {
    DriverConfig config;
    config.remote = "corvane-test";
    config.tcp = TcpAddress{host, port};
    config.releaseTimeout = releaseTimeout;
    config.buttons = {{"KEY_UP", 2}, {"KEY_OK", 4}, {"KEY_VOLUMEUP", 8}};
    return config;
}

// Each test runs on IPv4 and on IPv6 loopback; IPv6 is skipped where the machine has none.
class LircTcpSessionTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        std::string error;
        server = TcpTestServer::Listen(GetParam(), 0, error);
        if (!server) {
            GTEST_SKIP() << error;
        }
        port = server->Port();
    }

    std::string Where() const {
        return "lircd at " + DescribeTcpAddress(TcpAddress{GetParam(), port});
    }
    void Send(const std::string& bytes) const { ASSERT_TRUE(server->Send(bytes)); }
    // Whether the session connected to the server; what it told otherwise.
    ::testing::AssertionResult Accepted() {
        if (server->Accept()) {
            return ::testing::AssertionSuccess();
        }
        std::string told;
        for (const std::string& message : recorder.Messages()) {
            told += "\n" + message;
        }
        return ::testing::AssertionFailure() << "no connection; the session told:" << told;
    }

    std::unique_ptr<TcpTestServer> server;
    std::uint16_t port = 0;  // the server's, also while it is away
    Recorder recorder;
};

INSTANTIATE_TEST_SUITE_P(Loopback, LircTcpSessionTest, ::testing::Values("127.0.0.1", "::1"),
                         [](const auto& param) {
                             return std::string(param.param) == "::1" ? "IPv6" : "IPv4";
                         });

TEST_P(LircTcpSessionTest, PressesRepeatsAndReleasesArriveWhateverTheLinesPieces) {
    LircSession session(TcpConfig(GetParam(), port), recorder.Services());
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    ASSERT_TRUE(Accepted());

    Send(LircLine("KEY_OK", 0) + "\n");
    const std::string repeat = LircLine("KEY_OK", 1) + "\n";
    Send(repeat.substr(0, 10));  // one line in three pieces
    Send(repeat.substr(10, 15));
    Send(repeat.substr(25));
    // Over-long lines are skipped whole, however they are cut.
    Send(std::string(3000, 'x'));
    Send(std::string(3000, 'y') + " " + LircLine("KEY_OK", 2) + "\n");
    Send(LircLine("KEY_UP", 0) + "\n" + LircLine("KEY_UP", 0, "another-remote") + "\n");
    Send(LircLine("KEY_MENU", 0) + "\r\n");  // no button of the device: releases UP
    EXPECT_THAT(recorder.WaitForEvents(5),
                ElementsAre("set|4", "repeat|4", "unset|4", "set|2", "unset|2"));
    ASSERT_TRUE(recorder.WaitForMessage("connected to " + Where()));
    session.Stop();
}

TEST_P(LircTcpSessionTest, AButtonIsReleasedWhenItsRepeatsStop) {
    LircSession session(TcpConfig(GetParam(), port, std::chrono::milliseconds(100)),
                        recorder.Services());
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    ASSERT_TRUE(Accepted());
    Send(LircLine("KEY_VOLUMEUP", 0) + "\n");
    EXPECT_THAT(recorder.WaitForEvents(2), ElementsAre("set|8", "unset|8"));
}

TEST_P(LircTcpSessionTest, AServerThatGoesAwayAndComesBackIsTakenUpAgain) {
    LircSession session(TcpConfig(GetParam(), port), recorder.Services());
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    ASSERT_TRUE(Accepted());
    Send(LircLine("KEY_OK", 0) + "\n");
    ASSERT_THAT(recorder.WaitForEvents(1), ElementsAre("set|4"));

    server.reset();  // the held button is released at once: no repeat can come
    EXPECT_THAT(recorder.WaitForEvents(2), ElementsAre("set|4", "unset|4"));
    ASSERT_TRUE(recorder.WaitForMessage("lost the connection to " + Where() +
                                        " (lircd closed it); waiting for it to come back"));

    server = TcpTestServer::Listen(GetParam(), port, error);
    ASSERT_TRUE(server) << error;
    ASSERT_TRUE(Accepted());
    Send(LircLine("KEY_UP", 0) + "\n");
    EXPECT_THAT(recorder.WaitForEvents(3), ElementsAre("set|4", "unset|4", "set|2"));
    EXPECT_TRUE(recorder.WaitForMessage("connected to " + Where() + " again"));
    session.Stop();
    EXPECT_THAT(recorder.Messages(),
                ElementsAre("connected to " + Where(), HasSubstr("lost the connection"),
                            "connected to " + Where() + " again"));
}

TEST_P(LircTcpSessionTest, NobodyListeningIsToldOnceAndTriedAgain) {
    server.reset();
    LircSession session(TcpConfig(GetParam(), port), recorder.Services());
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    ASSERT_TRUE(recorder.WaitForMessage("cannot reach " + Where() + " ("));
    server = TcpTestServer::Listen(GetParam(), port, error);
    ASSERT_TRUE(server) << error;
    ASSERT_TRUE(Accepted());
    Send(LircLine("KEY_OK", 0) + "\n");
    EXPECT_THAT(recorder.WaitForEvents(1), ElementsAre("set|4"));
    EXPECT_TRUE(recorder.WaitForMessage("connected to " + Where()));
}

// A connect the server never answers (its queue is full) is given up at Stop, long
// before it would time out, and no thread of the session is left.
TEST_P(LircTcpSessionTest, StopEndsAConnectThatHangsAndLeavesNoThread) {
    if (server->FillQueue() < 0) {
        GTEST_SKIP() << "the server's queue of new connections does not fill";
    }
    const int threadsBefore = testing::ThreadCount();
    auto session = std::make_unique<LircSession>(TcpConfig(GetParam(), port), recorder.Services());
    std::string error;
    ASSERT_TRUE(session->Start(error)) << error;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // into the connect
    const auto stopping = std::chrono::steady_clock::now();
    session->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping,
              kConnectTimeout - std::chrono::seconds(1));
    EXPECT_THAT(recorder.Messages(), Not(::testing::Contains(HasSubstr("no answer"))));
    session.reset();
    EXPECT_EQ(testing::ThreadCount(), threadsBefore);
}

TEST(LircTcpSessionNameTest, AHostThatDoesNotResolveIsToldAsUnreachable) {
    Recorder recorder;
    LircSession session(TcpConfig("no-such-host.invalid", 8765), recorder.Services());
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    EXPECT_TRUE(recorder.WaitForMessage("cannot reach lircd at no-such-host.invalid:8765 ("));
    session.Stop();
}

}  // namespace
}  // namespace corvane::lirc

#include "driver_frame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "device_xml.h"
#include "quoted.h"
#include "support/temporary_folder.h"

namespace corvane::drivers {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the fake reads from <fake start="ok"/>: whether its session's start succeeds.
struct FakeConfig {
    bool startFails = false;
};

// Tells each call it gets, so a test reads them all in the frame's output; sends
// "set|1" from inside Start, as a driver may.
class FakeSession {
  public:
    FakeSession(const FakeConfig& config, const DriverServices& services)
        : config_(config), services_(services) {}

    bool Start(std::string& error) {
        if (config_.startFails) {
            error = "the fake device is unplugged";
            return false;
        }
        services_.messages.Tell("started");
        services_.send("set|1");
        return true;
    }
    void Stop() { services_.messages.Tell("stopped"); }
    void SetFiltered(int button, bool filtered) {
        services_.messages.Tell("filter " + std::to_string(button) + (filtered ? " on" : " off"));
    }

  private:
    FakeConfig config_;
    DriverServices services_;
};

struct FakeDriver {
    static constexpr const char* kName = "fake driver";
    static constexpr bool kNamesDeviceFolder = true;
    using Config = FakeConfig;
    using Session = FakeSession;

    static std::optional<Config> ReadConfig(const DriverServices& services, std::string& error) {
        const auto read = [](const DeviceXml& xml, Config& config, std::string& reason) {
            const std::string start = xml.Element().attribute("start").value();
            if (start != "ok" && start != "fail") {
                reason = "the start \"" + start + "\" is neither \"ok\" nor \"fail\"";
                return false;
            }
            config.startFails = start == "fail";
            return true;
        };
        return ReadDeviceXml<Config>(services.folder / "device.xml",
                                     {"fake", "no element \"fake\""}, read, error);
    }

    static std::unique_ptr<Session> Open(const Config& config, const DriverServices& services) {
        return std::make_unique<Session>(config, services);
    }
};

// The same session without filtering, and messages that do not name the folder.
class UnfilteredSession {
  public:
    UnfilteredSession(const FakeConfig& /*config*/, const DriverServices& services)
        : messages_(services.messages) {}
    bool Start(std::string& /*error*/) { return true; }
    void Stop() { messages_.Tell("stopped"); }

  private:
    DriverMessages& messages_;
};

struct UnfilteredDriver : FakeDriver {
    static constexpr const char* kName = "plain driver";
    static constexpr bool kNamesDeviceFolder = false;
    using Session = UnfilteredSession;

    static std::unique_ptr<Session> Open(const Config& config, const DriverServices& services) {
        return std::make_unique<Session>(config, services);
    }
};

// The events the frame hands on; its callback carries no context, so they are kept here.
std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

std::uint8_t CORVANE_REGCALL RecordEvent(std::uint16_t deviceIndex, const char* text) {
    Received().push_back(std::to_string(deviceIndex) + ":" + text);
    return 1;
}

// A device folder "remote" with the given device.xml, and the frame's output.
class DriverFrameTest : public ::testing::Test {
  protected:
    void SetUp() override { Received().clear(); }

    std::filesystem::path Device(const std::string& fakeElement) const {
        temp.Write("remote/device.xml", "<device>" + fakeElement + "</device>");
        return temp.Path() / "remote";
    }
    // The lines written so far, without Corvane's prefix.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line.substr(line.starts_with("corvane: ") ? 9 : 0));
        }
        return lines;
    }

    testing::TemporaryFolder temp;
    std::ostringstream out;
};

TEST_F(DriverFrameTest, RunsOneSessionFromStartToStopAndHandsItTheFlags) {
    DriverFrame<FakeDriver> frame(out);
    ASSERT_EQ(frame.Initialise(7, RecordEvent, Device("<fake start=\"ok\"/>")), 1);
    EXPECT_EQ(frame.Start(), 1);
    EXPECT_EQ(frame.Start(), 1) << "the second start keeps the session that runs";
    EXPECT_EQ(frame.Filter(4, 1), 1);
    EXPECT_EQ(frame.Filter(70000, 0), 1);
    EXPECT_EQ(frame.Stop(), 1);
    EXPECT_EQ(frame.Stop(), 1);
    EXPECT_EQ(frame.Filter(4, 0), 1);

    EXPECT_THAT(
        Lines(),
        ElementsAre("fake driver (remote): started", "fake driver (remote): filter 4 on",
                    "fake driver (remote): filter 70000 off", "fake driver (remote): stopped"));
    EXPECT_THAT(Received(), ElementsAre("7:set|1"));
}

TEST_F(DriverFrameTest, CallsOutOfOrderChangeNothing) {
    DriverFrame<FakeDriver> frame(out);
    EXPECT_EQ(frame.Start(), 0) << "not initialised";
    EXPECT_EQ(frame.Stop(), 1);
    EXPECT_EQ(frame.Filter(4, 1), 1);
    ASSERT_EQ(frame.Initialise(2, RecordEvent, Device("<fake start=\"ok\"/>")), 1);
    EXPECT_EQ(frame.Stop(), 1) << "initialised, not started";
    EXPECT_EQ(frame.Filter(4, 1), 1) << "before the start: there is no session to filter";
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_EQ(frame.Start(), 1);
    EXPECT_THAT(Lines(), ElementsAre("fake driver (remote): started"));
}

TEST_F(DriverFrameTest, WithoutACallbackItIsNotInitialisedAndNeverStarts) {
    DriverFrame<FakeDriver> frame(out);
    EXPECT_EQ(frame.Initialise(2, nullptr, Device("<fake start=\"ok\"/>")), 0);
    EXPECT_EQ(frame.Start(), 0);
    EXPECT_THAT(Lines(), IsEmpty());
}

// A device it cannot serve is told once, as "<file>: <reason>", and never started.
TEST_F(DriverFrameTest, ADeviceItCannotServeIsToldAndNotInitialised) {
    struct Case {
        const char* what;
        std::optional<std::string> fakeElement;  // nothing: no device.xml
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing file", std::nullopt, "File was not found"},
        {"broken XML", "<fake start=\"ok\">", "Start-end tags mismatch"},
        {"missing element", "<other/>", "no element \"fake\""},
        {"bad value", "<fake start=\"soon\"/>",
         "the start \"soon\" is neither \"ok\" nor \"fail\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::TemporaryFolder folder;
        std::filesystem::create_directory(folder.Path() / "remote");
        if (c.fakeElement) {
            folder.Write("remote/device.xml", "<device>" + *c.fakeElement + "</device>");
        }
        std::ostringstream told;
        DriverFrame<FakeDriver> frame(told);
        EXPECT_EQ(frame.Initialise(2, RecordEvent, folder.Path() / "remote"), 0);
        EXPECT_EQ(frame.Start(), 0);
        EXPECT_EQ(frame.Stop(), 1);
        EXPECT_EQ(told.str(), "corvane: fake driver (remote): " +
                                  (folder.Path() / "remote/device.xml").string() + ": " + c.reason +
                                  "\n");
    }
}

TEST_F(DriverFrameTest, AFailedStartIsToldAndLeavesNoSessionToStop) {
    DriverFrame<FakeDriver> frame(out);
    ASSERT_EQ(frame.Initialise(2, RecordEvent, Device("<fake start=\"fail\"/>")), 1);
    EXPECT_EQ(frame.Start(), 0);
    EXPECT_EQ(frame.Filter(4, 1), 1);
    EXPECT_EQ(frame.Stop(), 1);
    EXPECT_THAT(Lines(), ElementsAre("fake driver (remote): the fake device is unplugged"));
    EXPECT_THAT(Received(), IsEmpty());
}

TEST_F(DriverFrameTest, ASessionWithoutFiltersTakesTheFlagsAsNothing) {
    DriverFrame<UnfilteredDriver> frame(out);
    ASSERT_EQ(frame.Initialise(2, RecordEvent, Device("<fake start=\"ok\"/>")), 1);
    ASSERT_EQ(frame.Start(), 1);
    EXPECT_EQ(frame.Filter(4, 1), 1);
    EXPECT_EQ(frame.Stop(), 1);
    EXPECT_THAT(Lines(), ElementsAre("plain driver: stopped"));
}

TEST(DriverMessagesTest, TellsWithThePrefixOnceWhenAskedAndEscapesControlCharacters) {
    std::ostringstream out;
    DriverMessages messages(out);
    messages.SetPrefix("x driver (a): ");
    messages.Tell("one");
    messages.TellOnce("two");
    messages.TellOnce("two");
    messages.Tell("two");
    messages.Tell("line\nforged");
    messages.Plain().Write("plain");
    EXPECT_EQ(out.str(),
              "corvane: x driver (a): one\ncorvane: x driver (a): two\n"
              "corvane: x driver (a): two\ncorvane: x driver (a): line\\nforged\ncorvane: plain\n");
}

TEST(QuotedTest, PutsTheTextInDoubleQuotesAsItIs) {
    EXPECT_EQ(Quoted(""), "\"\"");
    EXPECT_EQ(Quoted("KEY A"), "\"KEY A\"");
    EXPECT_EQ(Quoted("say \"hi\""), "\"say \"hi\"\"");
}

}  // namespace
}  // namespace corvane::drivers

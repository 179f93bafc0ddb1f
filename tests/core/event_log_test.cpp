#include "core/event_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/button_events.h"
#include "core/runtime.h"
#include "device_tree.h"
#include "platform/dynamic_library.h"
#include "support/recording_services.h"
#include "support/runtime_fakes.h"
#include "test_driver_handle.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::uint64_t> Sequences(const std::vector<EventRecord>& records) {
    std::vector<std::uint64_t> sequences;
    for (const EventRecord& record : records) {
        sequences.push_back(record.sequence);
    }
    return sequences;
}

TEST(EventLogTest, KeepsTheNewestRecordsOldestFirst) {
    EventLog log(3);
    for (int i = 0; i < 5; ++i) {
        log.Add(EventRecord{});
    }
    EXPECT_THAT(Sequences(log.Since(0)), ElementsAre(3, 4, 5));
    EXPECT_THAT(Sequences(log.Since(4)), ElementsAre(5));
    EXPECT_EQ(log.LastSequence(), 5U);

    log.Clear();
    EXPECT_THAT(log.Since(0), IsEmpty());
    log.Add(EventRecord{});
    EXPECT_THAT(Sequences(log.Since(0)), ElementsAre(6)) << "numbers go on after a clear";
}

// Long texts sent at any rate must not make the ring grow without limit.
TEST(EventLogTest, CutsLongTextsSoThatEachRecordIsBoundedInBytes) {
    const std::string ellipsis = "\u2026";
    const std::size_t most = EventLog::kMostTextBytes;
    std::string accents;
    while (accents.size() < 2 * most) {
        accents += "\u00e9";  // two bytes each
    }
    struct Case {
        const char* what;
        std::string text;
        std::string kept;
    };
    const std::vector<Case> cases{
        {"short", "set|1", "set|1"},
        {"just fits", std::string(most, 'x'), std::string(most, 'x')},
        {"one byte too long", std::string(most + 1, 'x'),
         std::string(most - ellipsis.size(), 'x') + ellipsis},
        {"16 KB", std::string(16 * 1024, 'x'), std::string(most - ellipsis.size(), 'x') + ellipsis},
        // Cut between two characters, never inside one.
        {"two-byte characters", accents,
         accents.substr(0, (most - ellipsis.size()) / 2 * 2) + ellipsis},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EventLog events;
        EventRecord record;
        record.eventText = test.text;
        record.deviceName = test.text;
        record.errors = {test.text};
        events.Add(std::move(record));
        events.Keep(test.text);
        const std::vector<EventRecord> kept = events.Since(0);
        ASSERT_EQ(kept.size(), 2U);
        EXPECT_EQ(kept[0].eventText, test.kept);
        EXPECT_EQ(kept[0].deviceName, test.kept);
        EXPECT_THAT(kept[0].errors, ElementsAre(test.kept));
        EXPECT_THAT(kept[1].errors, ElementsAre(test.kept)) << "a message of the log";
    }
}

TEST(EventLogTest, KeepsABoundedNumberOfErrorsPerRecordAndSaysHowManyMoreThereWere) {
    EventLog events;
    EventRecord record;
    for (std::size_t i = 0; i < EventLog::kMostErrors + 9; ++i) {
        record.errors.push_back("error " + std::to_string(i));
    }
    events.Add(std::move(record));
    const std::vector<std::string> errors = events.Since(0).at(0).errors;
    ASSERT_EQ(errors.size(), EventLog::kMostErrors);
    EXPECT_EQ(errors[EventLog::kMostErrors - 2],
              "error " + std::to_string(EventLog::kMostErrors - 2));
    EXPECT_EQ(errors.back(), "10 more errors");
}

TEST(EventLogTest, KeepsTheMessagesOfTheProgramsLogWhetherRecordingOrNot) {
    EventLog events;
    std::ostringstream out;
    Log log(out, &events);
    log.Write("the driver library x.so did not load:\nnot found");
    EXPECT_EQ(out.str(), "corvane: the driver library x.so did not load:\\nnot found\n");
    const std::vector<EventRecord> kept = events.Since(0);
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_TRUE(kept[0].isMessage);
    EXPECT_THAT(RecordLines(kept[0], "12:00:00.000"),
                ElementsAre("12:00:00.000  the driver library x.so did not load:\\nnot found"));
}

TEST(EventLogTest, ShowsARecordAsAnEventLineWithItsActionsAndErrorsIndented) {
    TCVDevice device;
    device.Name = "Remote";
    TCVProfile profile;
    profile.Caption = "Films";
    TCVFilterDeviceButton power;
    power.Caption = "Power";
    for (const char* caption : {"Count", "Skipped", "Launch", "Never"}) {
        TCVAction action;
        action.Caption = caption;
        power.PressedActions.push_back(action);
    }
    profile.Buttons.push_back(power);
    device.Profiles.push_back(profile);
    auto devices = std::make_shared<TArrayOfCVDevice>();
    devices->push_back(device);

    EventRecord record;
    record.deviceIndex = 0;
    record.eventText = "set|1";
    record.type = EventType::Pressed;
    record.script = {devices, &(*devices)[0].Profiles[0].Buttons[0].PressedActions};
    record.lines = {0, 2, 3};  // a condition left "Skipped" out
    record.linesRun = 2;       // "Launch" failed
    record.errors = {"action \"Launch\" failed: no such thing"};
    EXPECT_THAT(RecordLines(record, "09:08:07.006"),
                ElementsAre("09:08:07.006  Remote  set|1  Power  pressed  Films", "    Count",
                            "    Launch", "    error: action \"Launch\" failed: no such thing"));

    EventRecord unknown;
    unknown.deviceIndex = 4;
    unknown.eventText = "bogus";
    unknown.errors = {"event text not understood"};
    EXPECT_THAT(RecordLines(unknown, "t"),
                ElementsAre("t  device 4  bogus  -  -  -", "    error: event text not understood"));
}

class ThrowingCommands final : public testing::RecordingServices {
  public:
    void ExecuteCommand(std::string_view) override { throw std::runtime_error("no such thing"); }
};

std::string Action(const std::string& caption, const std::string& command) {
    return "<action eventtype=\"pressed\" type=\"0\" caption=\"" + caption +
           "\" indentation=\"0\">" + command + "</action>";
}

class ObservedEvents final : public ButtonEventObserver {
  public:
    void ButtonEvent(std::uint16_t deviceIndex, std::uint16_t button,
                     EventType type) noexcept override {
        const std::lock_guard lock(mutex);
        seen.push_back({deviceIndex, button, type});
    }
    struct Seen {
        std::uint16_t device;
        std::uint16_t button;
        EventType type;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::mutex mutex;  // driver threads report at once
    std::vector<Seen> seen;
};

// A device "Remote" (buttons One, Two, Three) whose profile "Films" counts and then
// fails on button 1, through the test driver library.
class RuntimeEventLogTest : public ::testing::Test {
  protected:
    RuntimeEventLogTest() {
        tree.AddDevice("remote", "Remote", TEST_DRIVER_OK);
        tree.AddProfile("remote", "0.xml", "Films",
                        "<button id=\"1\" caption=\"\" filtered=\"false\">" +
                            Action("Count", "variable-increment|count|1") +
                            Action("Launch", "execute-command|x") +
                            Action("Never", "variable-set|never|1") + "</button>");
        runtime.StartDevices();
        driver.emplace(tree.Base() / "Devices/remote/driver.so");
    }

    testing::DeviceTree tree;
    ThrowingCommands services;
    testing::FixedWindow windows;
    testing::CountingPushTimer pushTimer;
    std::ostringstream errors;
    EventLog eventLog;
    Log log{errors, &eventLog};
    ObservedEvents observed;
    Runtime runtime{RuntimeServices{tree.Base(), services, services, windows, pushTimer, log,
                                    &eventLog, &observed}};
    std::optional<testing::TestDriverHandle> driver;
};

TEST_F(RuntimeEventLogTest, RecordsNothingWhileRecordingIsOff) {
    driver->Send("set|1");
    for (const EventRecord& record : eventLog.Since(0)) {
        EXPECT_TRUE(record.isMessage) << "only the log's messages are kept";
    }
    EXPECT_EQ(runtime.Variables().Value("count"), "1") << "the event ran all the same";
}

TEST_F(RuntimeEventLogTest, RecordsEachEventWithTheLinesThatRanAndItsErrors) {
    eventLog.SetRecording(true);
    const std::uint64_t before = eventLog.LastSequence();
    driver->Send("set|1");
    driver->Send("repeat|2");
    driver->Send("set|9");
    driver->Send("press|1");

    std::vector<EventRecord> events;
    for (EventRecord& record : eventLog.Since(before)) {
        if (!record.isMessage) {
            events.push_back(std::move(record));
        }
    }
    ASSERT_EQ(events.size(), 4U);
    const EventRecord& ran = events[0];
    const EventDescription described = Describe(ran);
    EXPECT_EQ(ran.deviceIndex, 0);
    EXPECT_EQ(described.deviceName, "Remote");
    EXPECT_EQ(ran.eventText, "set|1");
    EXPECT_EQ(described.buttonCaption, "One");
    EXPECT_EQ(ran.type, EventType::Pressed);
    EXPECT_EQ(described.profileCaption, "Films");
    EXPECT_THAT(described.actions, ElementsAre("Count", "Launch")) << "the failure ends the event";
    EXPECT_THAT(ran.errors, ElementsAre("action \"Launch\" failed: no such thing"));

    EXPECT_EQ(Describe(events[1]).buttonCaption, "Two");
    EXPECT_EQ(events[1].type, EventType::Repeated);
    EXPECT_THAT(Describe(events[1]).actions, IsEmpty());
    EXPECT_THAT(events[1].errors, IsEmpty());

    EXPECT_EQ(Describe(events[2]).deviceName, "Remote");
    EXPECT_THAT(events[2].errors, ElementsAre("no button 9 in the current profile"));
    EXPECT_EQ(events[3].eventText, "press|1");
    EXPECT_THAT(events[3].errors, ElementsAre("event text not understood"));

    // The failure still goes to the program's log, and so to the window as a message.
    EXPECT_THAT(errors.str(), ::testing::HasSubstr("no such thing"));
}

TEST_F(RuntimeEventLogTest, KeepsThePlugInsThatAreOfNoUseAsMessages) {
    std::filesystem::create_directories(tree.Base() / "Plugins");
    const std::string broken = "broken" + std::string(DynamicLibraryEnding());
    testing::DeviceTree::Write(tree.Base() / "Plugins" / broken, "not a library");
    runtime.StartPlugins();
    const std::vector<EventRecord> kept = eventLog.Since(0);
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(kept.back().isMessage);
    EXPECT_THAT(kept.back().errors,
                ElementsAre(::testing::AllOf(::testing::StartsWith("plug-in "),
                                             ::testing::EndsWith(broken + " not loaded"))));
}

TEST_F(RuntimeEventLogTest, TellsTheObserverOfEveryUnderstoodEventBeforeItRuns) {
    driver->Send("set|1");
    driver->Send("unset|9");
    driver->Send("bogus");
    EXPECT_THAT(observed.seen, ElementsAre(ObservedEvents::Seen{0, 1, EventType::Pressed},
                                           ObservedEvents::Seen{0, 9, EventType::Unpressed}));
}

TEST_F(RuntimeEventLogTest, RecordsEventsFromManyThreadsWithoutLosingAny) {
    eventLog.SetRecording(true);
    const std::uint64_t before = eventLog.LastSequence();
    driver->SendFromThreads("repeat|1", 200, 4);
    EXPECT_EQ(eventLog.Since(before).size(), 800U);
}

// Which button-list entry each event chooses, fed in order.
struct PressCase {
    const char* name;
    TCVDeviceType type;
    std::vector<std::pair<std::uint16_t, EventType>> events;  // button, type
    std::vector<std::optional<PressedButton>> chosen;         // one per event
};

class PressSelectionTest : public ::testing::TestWithParam<PressCase> {};

constexpr auto kPressed = EventType::Pressed;
constexpr auto kUnpressed = EventType::Unpressed;
constexpr auto kRepeated = EventType::Repeated;

TEST_P(PressSelectionTest, ChoosesWhatTheUserMeant) {
    PressSelection selection;
    std::vector<std::optional<PressedButton>> chosen;
    for (const auto& [button, type] : GetParam().events) {
        chosen.push_back(selection.Choose(GetParam().type, 0, button, type));
    }
    EXPECT_EQ(chosen, GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PressSelectionTest,
    ::testing::Values(PressCase{"PressChoosesPressed",
                                TCVDeviceType::PressAndUnpress,
                                {{5, kPressed}, {5, kUnpressed}},
                                {PressedButton{5, kPressed}, std::nullopt}},
                      PressCase{
                          "ReleaseAfterItsPressChoosesUnpressed",
                          TCVDeviceType::PressRepeatUnpress,
                          {{5, kPressed}, {5, kRepeated}, {5, kUnpressed}},
                          {PressedButton{5, kPressed}, std::nullopt, PressedButton{5, kUnpressed}}},
                      PressCase{"AnotherPressInBetweenKeepsTheRelease",
                                TCVDeviceType::PressRepeatUnpress,
                                {{5, kPressed}, {6, kPressed}, {5, kUnpressed}, {6, kUnpressed}},
                                {PressedButton{5, kPressed}, PressedButton{6, kPressed},
                                 std::nullopt, PressedButton{6, kUnpressed}}},
                      PressCase{"ReleaseWithoutAPressIsNothing",
                                TCVDeviceType::PressRepeatUnpress,
                                {{5, kUnpressed}, {5, kPressed}, {5, kUnpressed}, {5, kUnpressed}},
                                {std::nullopt, PressedButton{5, kPressed},
                                 PressedButton{5, kUnpressed}, std::nullopt}},
                      PressCase{"RepeatsChooseNothing",
                                TCVDeviceType::PressAndRepeat,
                                {{7, kRepeated}},
                                {std::nullopt}}),
    [](const ::testing::TestParamInfo<PressCase>& param) { return param.param.name; });

TEST(PressSelectionDevicesTest, EachDeviceHasItsOwnLastPress) {
    PressSelection selection;
    constexpr auto kType = TCVDeviceType::PressRepeatUnpress;
    selection.Choose(kType, 0, 5, kPressed);
    selection.Choose(kType, 1, 6, kPressed);
    EXPECT_EQ(selection.Choose(kType, 0, 5, kUnpressed), (PressedButton{5, kUnpressed}));
}

}  // namespace
}  // namespace corvane

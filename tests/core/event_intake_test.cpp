#include "core/event_intake.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EventIntakeTest, ReadsTheThreeEventTexts) {
    const struct {
        std::string_view text;
        int type;  // -1: ignored
        int button;
    } cases[] = {
        {"set|12", 0, 12},    {"unset|12", 1, 12}, {"repeat|12", 2, 12}, {"set|12|x", 0, 12},
        {"set|65548", 0, 12}, {"set|$1F", 0, 31},  {"set| 7", 0, 7},     {"set|65535", 0, 65535},
        {"set|-2", 0, 65534}, {"set|", -1, 0},     {"set|abc", -1, 0},   {"set|-1", -1, 0},
        {"set|12 ", -1, 0},   {"SET|12", -1, 0},   {"press|12", -1, 0},  {"set", -1, 0},
        {"", -1, 0},          {"unset12", -1, 0},
    };
    for (const auto& c : cases) {
        const auto event = ParseEventText(c.text);
        if (c.type < 0) {
            EXPECT_FALSE(event.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(event.has_value()) << c.text;
        EXPECT_EQ(static_cast<int>(event->type), c.type) << c.text;
        EXPECT_EQ(event->button, c.button) << c.text;
    }
}

std::vector<std::string> CaptionsOf(const EventLines& found) {
    std::vector<std::string> captions;
    for (const std::size_t line : found.lines) {
        captions.push_back(found.Line(line).Caption);
    }
    return captions;
}

// Button 5 presses "<version> tv" when the variable mode is "tv", else "<version> other".
TCVDevice DeviceWithScriptOnButton5(const std::string& version) {
    TCVDevice device;
    AppendTemplateButton(device).ID = 5;
    TCVProfile& profile = AppendEmptyProfile(device);
    SeedProfileButtons(device, profile);
    profile.Buttons[0].PressedActions = {
        {1, "", "condition-ifif|mode|tv|False", 0, ""},
        {0, version + " tv", "variable-set|a|1", 1, ""},
        {1, "", "condition-ifif|true|true|True", 0, ""},
        {0, version + " other", "variable-set|a|2", 1, ""},
    };
    profile.Buttons[0].UnpressedActions = {{0, "released", "variable-set|a|3", 0, ""}};
    return device;
}

TEST(EventIntakeTest, FindsTheLinesTheEventRunsWhereTheyStand) {
    Catalogue catalogue({DeviceWithScriptOnButton5("old")});
    VariableStore store;
    NoSpecialVariables special;
    const VariableLookup lookup(store, special);

    const auto find = [&](std::uint16_t device, std::uint16_t button, EventType type) {
        return FindEventLines(catalogue, lookup, device, button, type);
    };
    auto found = find(0, 5, EventType::Pressed);
    ASSERT_TRUE(found.has_value());
    EXPECT_THAT(CaptionsOf(*found), ElementsAre("old other"));

    store.SetVariable("mode", "tv");
    const auto held = find(0, 5, EventType::Pressed);
    ASSERT_TRUE(held.has_value());
    EXPECT_THAT(CaptionsOf(*held), ElementsAre("old tv"));
    EXPECT_THAT(CaptionsOf(find(0, 5, EventType::Unpressed).value()), ElementsAre("released"));
    EXPECT_THAT(CaptionsOf(find(0, 5, EventType::Repeated).value()), IsEmpty());

    // Lines found before a save replaced the catalogue stay as they were found.
    catalogue.Replace({DeviceWithScriptOnButton5("new")});
    EXPECT_THAT(CaptionsOf(find(0, 5, EventType::Pressed).value()), ElementsAre("new tv"));
    store.SetVariable("mode", "radio");
    EXPECT_THAT(CaptionsOf(*held), ElementsAre("old tv"));

    // Nothing for a button, device or profile that is not there.
    EXPECT_FALSE(find(0, 6, EventType::Pressed).has_value());
    EXPECT_FALSE(find(1, 5, EventType::Pressed).has_value());
    TCVDevice withoutProfiles;
    AppendTemplateButton(withoutProfiles).ID = 5;
    catalogue.Replace({withoutProfiles});
    EXPECT_FALSE(find(0, 5, EventType::Pressed).has_value());
}

}  // namespace
}  // namespace corvane

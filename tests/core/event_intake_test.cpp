#include "core/event_intake.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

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

TEST(EventIntakeTest, FlattensTheScriptOfTheButton) {
    TCVDevice device;
    AppendTemplateButton(device).ID = 5;
    TCVProfile& profile = AppendEmptyProfile(device);
    SeedProfileButtons(device, profile);
    profile.Buttons[0].PressedActions = {
        {1, "", "condition-ifif|mode|tv|False", 0, ""},
        {0, "tv", "variable-set|a|1", 1, ""},
        {1, "", "condition-ifif|true|true|True", 0, ""},
        {0, "other", "variable-set|a|2", 1, ""},
    };
    const Catalogue catalogue({device});
    VariableStore store;
    NoSpecialVariables special;
    const VariableLookup lookup(store, special);

    TCVActionArray actions{{}};
    ASSERT_TRUE(GetEventActions(catalogue, lookup, 0, 5, actions, EventType::Pressed));
    ASSERT_EQ(actions.size(), 1U);
    EXPECT_EQ(actions[0].Caption, "other");

    store.SetVariable("mode", "tv");
    ASSERT_TRUE(GetEventActions(catalogue, lookup, 0, 5, actions, EventType::Pressed));
    EXPECT_EQ(actions.at(0).Caption, "tv");

    EXPECT_TRUE(GetEventActions(catalogue, lookup, 0, 5, actions, EventType::Repeated));
    EXPECT_TRUE(actions.empty());
    actions.resize(1);
    EXPECT_FALSE(GetEventActions(catalogue, lookup, 0, 6, actions, EventType::Pressed));
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(GetEventActions(catalogue, lookup, 1, 5, actions, EventType::Pressed));
}

}  // namespace
}  // namespace corvane

#include "core/catalogue.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A device with buttons 1, 2 and 3 (2 filtered in the second profile) and two
// profiles, "A" and "B"; every script is one line naming profile, button and event.
TCVDevice MakeDevice(std::string name) {
    TCVDevice device;
    device.Name = std::move(name);
    for (const std::int32_t id : {1, 2, 3, 70000}) {
        AppendTemplateButton(device).ID = id;
    }
    for (const char* caption : {"A", "B"}) {
        TCVProfile& profile = AppendEmptyProfile(device);
        SeedProfileButtons(device, profile);
        profile.Caption = caption;
        for (TCVFilterDeviceButton& button : profile.Buttons) {
            const std::string id = std::to_string(button.ID);
            button.PressedActions.push_back({0, "", std::string(caption) + id + "pressed", 0, ""});
            button.RepeatedActions.push_back(
                {0, "", std::string(caption) + id + "repeated", 0, ""});
            button.UnpressedActions.push_back(
                {0, "", std::string(caption) + id + "unpressed", 0, ""});
        }
    }
    device.Profiles[1].Buttons[1].Filtered = true;
    return device;
}

std::string ScriptText(const Catalogue& catalogue, std::uint16_t device, std::uint16_t button,
                       EventType type) {
    ScriptInService found;
    if (!catalogue.FindScript(device, button, type, found)) {
        return "(none)";
    }
    return found.script->empty() ? "" : found.script->front().Command;
}

TEST(CatalogueTest, FindsTheScriptOfTheCurrentProfile) {
    Catalogue catalogue({MakeDevice("Remote")});
    EXPECT_EQ(ScriptText(catalogue, 0, 2, EventType::Pressed), "A2pressed");
    EXPECT_EQ(ScriptText(catalogue, 0, 2, EventType::Unpressed), "A2unpressed");
    EXPECT_EQ(ScriptText(catalogue, 0, 2, EventType::Repeated), "A2repeated");
    EXPECT_EQ(ScriptText(catalogue, 0, 9, EventType::Pressed), "(none)");
    EXPECT_EQ(ScriptText(catalogue, 1, 1, EventType::Pressed), "(none)");
    // 70000 does not fit 16 bits and never matches, not even as 4464.
    EXPECT_EQ(ScriptText(catalogue, 0, 4464, EventType::Pressed), "(none)");

    ASSERT_TRUE(catalogue.SwitchProfile(0, 1));
    EXPECT_EQ(ScriptText(catalogue, 0, 2, EventType::Pressed), "B2pressed");
}

TEST(CatalogueTest, SwitchesOnlyToProfilesThatExist) {
    Catalogue catalogue({MakeDevice("Remote"), MakeDevice("Remote")});
    EXPECT_FALSE(catalogue.SwitchProfile(0, 2));
    EXPECT_FALSE(catalogue.SwitchProfile(0, -1));
    EXPECT_FALSE(catalogue.SwitchProfile(2, 0));
    EXPECT_EQ(catalogue.Snapshot()[0].CurrentProfile, 0);

    // The first device of that name; captions compare exactly.
    EXPECT_FALSE(catalogue.SwitchProfileByName("Remote", "b"));
    EXPECT_FALSE(catalogue.SwitchProfileByName("remote", "B"));
    EXPECT_TRUE(catalogue.SwitchProfileByName("Remote", "B"));
    EXPECT_EQ(catalogue.Snapshot()[0].CurrentProfile, 1);
    EXPECT_EQ(catalogue.Snapshot()[1].CurrentProfile, 0);

    TCVDevice noProfiles;
    catalogue.Replace({noProfiles});
    EXPECT_EQ(ScriptText(catalogue, 0, 1, EventType::Pressed), "(none)");
    EXPECT_TRUE(catalogue.CurrentFilters(0).empty());
}

TEST(CatalogueTest, AScriptInServiceOutlivesAReplacement) {
    Catalogue catalogue({MakeDevice("Remote")});
    catalogue.SwitchProfile(0, 1);
    ScriptInService found;
    ASSERT_TRUE(catalogue.FindScript(0, 1, EventType::Pressed, found));
    catalogue.Replace({});
    EXPECT_EQ(found.script->front().Command, "B1pressed");
    EXPECT_EQ(ScriptText(catalogue, 0, 1, EventType::Pressed), "(none)");

    // A replacement brings its own current profiles; snapshots report them.
    TCVDevice device = MakeDevice("Remote");
    device.CurrentProfile = 1;
    catalogue.Replace({device});
    EXPECT_EQ(ScriptText(catalogue, 0, 1, EventType::Pressed), "B1pressed");
    catalogue.SwitchProfile(0, 0);
    EXPECT_EQ(catalogue.Snapshot()[0].CurrentProfile, 0);
}

TEST(CatalogueTest, FiltersFollowTheCurrentProfileInButtonOrder) {
    Catalogue catalogue({MakeDevice("Remote")});
    catalogue.SwitchProfile(0, 1);
    const std::vector<ButtonFilter> filters = catalogue.CurrentFilters(0);
    ASSERT_EQ(filters.size(), 4U);
    EXPECT_EQ(filters[0].id, 1);
    EXPECT_FALSE(filters[0].filtered);
    EXPECT_EQ(filters[1].id, 2);
    EXPECT_TRUE(filters[1].filtered);
    EXPECT_FALSE(filters[2].filtered);
}

}  // namespace
}  // namespace corvane

#include "store/device_model.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TCVDevice SampleDevice() {
    TCVDevice device;
    device.Name = "Remote";
    TCVFilterDeviceButton& button = AppendTemplateButton(device);
    button.Caption = "Play";
    button.ID = 12;
    SeedProfileButtons(device, AppendEmptyProfile(device));
    device.Profiles[0].Caption = "Default";
    device.Profiles[0].Buttons[0].PressedActions.push_back({0, "Set", "variable-set|a|1", 0, ""});
    return device;
}

TEST(DeviceModelTest, CopiesAreIndependentOfTheirSource) {
    const TArrayOfCVDevice source{SampleDevice(), TCVDevice{}};
    TArrayOfCVDevice copy;
    CopyDeviceArray(source, copy);
    ASSERT_EQ(copy, source);

    copy[0].Profiles[0].Buttons[0].PressedActions.push_back({});
    copy[0].Profiles[0].Caption = "Renamed";
    copy[0].CurrentProfile = 3;
    EXPECT_EQ(source[0], SampleDevice());
    EXPECT_TRUE(source[1].Profiles.empty());

    CopyDeviceArray({}, copy);
    EXPECT_TRUE(copy.empty());
}

TEST(DeviceModelTest, SeededProfilesMatchTheTemplateWithEmptyScripts) {
    TCVDevice device = SampleDevice();
    device.ButtonTemplate[0].PressedActions.push_back({});  // never carried into profiles
    TCVProfile profile;
    profile.Buttons.resize(5);
    SeedProfileButtons(device, profile);
    ASSERT_EQ(profile.Buttons.size(), 1U);
    EXPECT_EQ(profile.Buttons[0].ID, 12);
    EXPECT_EQ(profile.Buttons[0].Caption, "Play");
    EXPECT_TRUE(profile.Buttons[0].PressedActions.empty());
}

TEST(DeviceModelTest, ScriptsAreSelectedByEventType) {
    TCVFilterDeviceButton button;
    EXPECT_EQ(&ScriptFor(button, EventType::Pressed), &button.PressedActions);
    EXPECT_EQ(&ScriptFor(button, EventType::Unpressed), &button.UnpressedActions);
    EXPECT_EQ(&ScriptFor(button, EventType::Repeated), &button.RepeatedActions);
}

TEST(DeviceModelTest, CurrentProfileIsClampedIntoRange) {
    TCVDevice device = SampleDevice();
    for (const std::int32_t index : {-4, 0, 1, 9}) {
        device.CurrentProfile = index;
        ClampCurrentProfile(device);
        EXPECT_EQ(device.CurrentProfile, 0) << index;
    }
}

}  // namespace
}  // namespace corvane

#include "device_setup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "button_ids.h"
#include "driver_config.h"
#include "support/temporary_folder.h"

namespace corvane::keyboard {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(KeyboardDeviceSetupTest, ReadsAChoiceFromItsText) {
    std::string error;
    const auto choice = ParseDeviceChoiceText("vendor=046D, product=0xc52b", error);
    ASSERT_TRUE(choice) << error;
    EXPECT_EQ(choice->vendor, 0x046D);
    EXPECT_EQ(choice->product, 0xC52B);
    EXPECT_FALSE(choice->path);

    // A path comes last and keeps its commas.
    const auto byPath =
        ParseDeviceChoiceText("vendor=1784,path=HID\\VID_1784&PID_0008\\a,b", error);
    ASSERT_TRUE(byPath) << error;
    EXPECT_EQ(byPath->path, NormaliseDevicePath("HID\\VID_1784&PID_0008\\a,b"));
}

TEST(KeyboardDeviceSetupTest, RefusesTextsThatChooseNoDevice) {
    for (const char* text :
         {"", "vendor=", "vendor=12345", "product=zz", "name=remote", "046d", "path="}) {
        std::string error;
        EXPECT_FALSE(ParseDeviceChoiceText(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// What --new-device writes is read back by the driver as the same device and buttons.
TEST(KeyboardDeviceSetupTest, TheDriverReadsBackTheDescriptionItWrote) {
    const DeviceChoice choice{0x1784, 0x0008, NormaliseDevicePath("HID\\VID_1784&PID_0008\\7&1")};
    const testing::TemporaryFolder folder;
    for (const bool consumer : {false, true}) {
        const std::string text = DeviceDescriptionFor("MCE <remote> & co", consumer, choice);
        EXPECT_THAT(text, HasSubstr("<clientname>keyboard.dll</clientname>"));
        EXPECT_THAT(text, HasSubstr("MCE &lt;remote&gt; &amp; co"));
        std::string error;
        const auto config = ReadDriverConfig(folder.Write("device.xml", text), error);
        ASSERT_TRUE(config) << error;
        EXPECT_EQ(config->choice.vendor, choice.vendor);
        EXPECT_EQ(config->choice.product, choice.product);
        EXPECT_EQ(config->choice.path, choice.path);
        if (consumer) {
            EXPECT_THAT(config->buttons, Contains(ConsumerButton(0xCD)));  // Play/Pause
            EXPECT_THAT(config->buttons, Not(Contains(KeyButton(0xB3))));
        } else {
            EXPECT_THAT(config->buttons, Contains(KeyButton(0xB3)));
            EXPECT_THAT(config->buttons, Contains(KeyButton(0x87)));  // F24
        }
    }
}

}  // namespace
}  // namespace corvane::keyboard

#include "driver_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/temporary_folder.h"

namespace corvane::keyboard {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string DeviceXml(const std::string& element) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><device>" + element +
           "<buttons>"
           "<button id=\"175\"/><button id=\"$B3\"/><button id=\"0x100E9\"/>"
           "<button id=\"65741\"/><button id=\"0\"/><button id=\"255\"/><button id=\"65536\"/>"
           "<button id=\"131072\"/><button id=\"x\"/></buttons></device>";
}

TEST(KeyboardConfigTest, ReadsTheChoiceAndTheButtonsOfThisDriver) {
    const testing::TemporaryFolder folder;
    const auto file = folder.Write(
        "device.xml",
        DeviceXml("<keyboard vendor=\"046D\" product=\"0xc52b\" "
                  "path=\"\\\\?\\HID#VID_046D&amp;PID_C52B&amp;MI_01#7&amp;2a&amp;0&amp;0001#"
                  "{4d1e55b2-f16f-11cf-88cb-001111000030}\"/>"));
    std::string error;
    const auto config = ReadDriverConfig(file, error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->choice.vendor, 0x046D);
    EXPECT_EQ(config->choice.product, 0xC52B);
    EXPECT_EQ(config->choice.path, "HID\\VID_046D&PID_C52B&MI_01\\7&2A&0&0001");
    // Virtual keys 1..254 and consumer usages above 0x10000; the rest is no button.
    EXPECT_THAT(config->buttons, ElementsAre(0xAF, 0xB3, 0x100CD, 0x100E9));
}

TEST(KeyboardConfigTest, RefusesAChoiceItCannotServe) {
    struct Case {
        const char* element;
        const char* reason;
    };
    const Case cases[] = {
        {"", "no element \"keyboard\""},
        {"<keyboard/>", "names no device"},
        {"<keyboard name=\"Remote\"/>", "names no device"},
        {"<keyboard vendor=\"46d0a\"/>", "\"46d0a\" is not a hexadecimal vendor id"},
        {"<keyboard vendor=\"046d\" product=\"remote\"/>", "is not a hexadecimal product id"},
        {"<keyboard path=\"\"/>", "empty path"},
    };
    for (const Case& c : cases) {
        const testing::TemporaryFolder folder;
        const auto file = folder.Write("device.xml", DeviceXml(c.element));
        std::string error;
        EXPECT_FALSE(ReadDriverConfig(file, error)) << c.element;
        EXPECT_THAT(error, HasSubstr(c.reason)) << c.element;
        EXPECT_THAT(error, HasSubstr(file.string())) << c.element;
    }
}

}  // namespace
}  // namespace corvane::keyboard

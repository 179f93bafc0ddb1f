#include "device_match.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "driver_config.h"
#include "support/temporary_folder.h"

namespace corvane::evdev {
namespace {

DeviceIdentity Receiver() {
    return {"/dev/input/event7",
            "Logitech USB Receiver",
            "usb-0000:00:14.0-2/input0",
            3,
            0x046d,
            0xc52b};
}

TEST(EvdevMatchTest, EveryGivenPartMustMatch) {
    struct Case {
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"name=Logitech USB Receiver", true},
        {"vendor=046d,product=c52b", true},
        {"vendor=0x046D,product=C52B", true},
        {"vendor=046d,product=c52c", false},
        {"name=Logitech USB Receiver,phys=usb-0000:00:14.0-2/input0", true},
        {"name=Logitech USB Receiver,phys=usb-0000:00:14.0-3/input0", false},
        {"name=Logitech", false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto match = ParseDeviceMatch(c.text, error);
        ASSERT_TRUE(match.has_value()) << c.text << ": " << error;
        EXPECT_EQ(Matches(*match, Receiver()), c.matches) << c.text;
        EXPECT_EQ(ParseDeviceMatch(DescribeMatch(*match), error).has_value(), true) << c.text;
    }
}

TEST(EvdevMatchTest, ALinkMatchesTheNodeItLeadsTo) {
    const testing::TemporaryFolder temp("corvane-evdev-match-");
    const std::filesystem::path& folder = temp.Path();
    std::filesystem::create_directories(folder / "by-id");
    std::ofstream(folder / "event3") << "";
    std::ofstream(folder / "event4") << "";
    std::filesystem::create_symlink("../event3", folder / "by-id" / "usb-Remote-event-kbd");

    std::string error;
    const auto match =
        ParseDeviceMatch((folder / "by-id" / "usb-Remote-event-kbd").string(), error);
    ASSERT_TRUE(match.has_value()) << error;
    DeviceIdentity device = Receiver();
    device.node = folder / "event3";
    EXPECT_TRUE(Matches(*match, device));
    device.node = folder / "event4";
    EXPECT_FALSE(Matches(*match, device)) << "an identical device on another port";
}

TEST(EvdevMatchTest, BadMatchTextsAreRefusedWithAReason) {
    for (const char* text : {"", "vendor=12345", "vendor=xyz", "colour=red", "name"}) {
        std::string error;
        EXPECT_FALSE(ParseDeviceMatch(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(EvdevMatchTest, DeviceDescriptionGivesTheMatchAndTheButtons) {
    const testing::TemporaryFolder temp("corvane-evdev-device-");
    const std::filesystem::path file = temp.Path() / "device.xml";
    std::ofstream(file) << R"(<device><information><clientname>evdev.so</clientname></information>
        <evdev vendor="046d" product="c52b" colour="ignored"/>
        <buttons><button caption="Volume Up" id="115" image="rectangle|0|0|0|0"/>
        <button caption="Wheel Up" id="4096" image="rectangle|0|0|0|0"/>
        <button caption="Hex" id="0x113" image="rectangle|0|0|0|0"/>
        <button caption="Bad" id="many" image="rectangle|0|0|0|0"/></buttons></device>)";
    std::string error;
    const auto config = ReadDriverConfig(file, error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_EQ(config->match.vendor, 0x046d);
    EXPECT_EQ(config->match.product, 0xc52b);
    EXPECT_EQ(config->buttons, (std::set<int>{115, 275, 4096}));

    std::ofstream(file) << "<device><buttons/></device>";
    EXPECT_FALSE(ReadDriverConfig(file, error).has_value());
    EXPECT_NE(error.find("no element \"evdev\""), std::string::npos) << error;
}

}  // namespace
}  // namespace corvane::evdev

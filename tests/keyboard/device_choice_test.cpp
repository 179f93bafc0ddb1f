#include "device_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::keyboard {
namespace {

constexpr const char* kRawInputName =
    "\\\\?\\HID#VID_046D&PID_C52B&MI_01&Col02#7&2a3e1b2&0&0001#"
    "{4d1e55b2-f16f-11cf-88cb-001111000030}";
constexpr const char* kInstancePath = "HID\\VID_046D&PID_C52B&MI_01&COL02\\7&2A3E1B2&0&0001";

TEST(DevicePathTest, TheRawInputNameAndTheInstancePathAreOnePath) {
    EXPECT_EQ(NormaliseDevicePath(kRawInputName), kInstancePath);
    EXPECT_EQ(NormaliseDevicePath(kInstancePath), kInstancePath);
    EXPECT_EQ(NormaliseDevicePath("hid\\vid_046d&pid_c52b&mi_01&col02\\7&2a3e1b2&0&0001"),
              kInstancePath);
}

TEST(DevicePathTest, ReadsVendorAndProductFromThePath) {
    struct Case {
        const char* path;
        std::uint16_t vendor;
        std::uint16_t product;
    };
    const Case cases[] = {
        {kRawInputName, 0x046D, 0xC52B},
        {"\\\\?\\HID#{00001124-0000-1000-8000-00805f9b34fb}_VID&0002046d_PID&b342&Col01#"
         "8&1f2d3c4b&0&0000#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}",
         0x046D, 0xB342},  // Bluetooth: the vendor id after its two-digit source
        {"\\\\?\\ACPI#PNP0303#4&1d401fb5&0#{884b96c3-56ef-11d1-bc8c-00a0c91405dd}", 0, 0},
        {"\\\\?\\HID#VID_12&PID_ZZZZ#1", 0, 0},  // too short, not hexadecimal
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const PathIds ids = IdsOfDevicePath(c.path);
        EXPECT_EQ(ids.vendor, c.vendor) << c.path;
        EXPECT_EQ(ids.product, c.product) << c.path;
    }
}

TEST(DeviceChoiceTest, EveryPartGivenMustMatch) {
    const DeviceArrival receiver{7, 0x046D, 0xC52B, kRawInputName};
    const DeviceArrival keyboard{8, 0x046D, 0xC31C, "\\\\?\\HID#VID_046D&PID_C31C#1#{x}"};
    DeviceChoice vendorOnly;
    vendorOnly.vendor = 0x046D;
    DeviceChoice both = vendorOnly;
    both.product = 0xC52B;
    DeviceChoice byPath = both;
    byPath.path = NormaliseDevicePath(kInstancePath);
    DeviceChoice otherPath = both;
    otherPath.path = NormaliseDevicePath("HID\\VID_046D&PID_C52B&MI_00\\7&2A3E1B2&0&0000");

    EXPECT_TRUE(Matches(vendorOnly, receiver));
    EXPECT_TRUE(Matches(vendorOnly, keyboard));
    EXPECT_TRUE(Matches(both, receiver));
    EXPECT_FALSE(Matches(both, keyboard));
    EXPECT_TRUE(Matches(byPath, receiver));
    EXPECT_FALSE(Matches(otherPath, receiver));
}

TEST(DeviceChoiceTest, HexIdsReadAndWrite) {
    EXPECT_EQ(ParseHexId("046d"), 0x046D);
    EXPECT_EQ(ParseHexId("0xC52B"), 0xC52B);
    EXPECT_EQ(ParseHexId("0"), 0);
    for (const char* bad : {"", "0x", "12345", "g0", "-1", "12 "}) {
        EXPECT_FALSE(ParseHexId(bad)) << bad;
    }
    EXPECT_EQ(HexId(0x46D), "046d");
}

}  // namespace
}  // namespace corvane::keyboard

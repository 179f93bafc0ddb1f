// What the LIRC driver reads from device.xml, and what it refuses.
#include "driver_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/device_file.h"
#include "support/temporary_folder.h"

namespace corvane::lirc {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using testing::TemporaryFolder;

std::string Device(const std::string& lirc, const std::string& buttons) {
    return "<device><information><name>Remote</name><clientname>lirc.so</clientname>"
           "</information>" +
           lirc + "<buttons>" + buttons + "</buttons></device>";
}

std::string Button(const std::string& id, const std::string& lircAttribute) {
    return "<button caption=\"\" id=\"" + id + "\" image=\"rectangle|0|0|1|1\"" + lircAttribute +
           "/>";
}

TEST(LircDriverConfigTest, ReadsTheRemoteTheSocketTheTimeoutAndTheButtons) {
    const TemporaryFolder folder;
    const auto file = folder.Write(
        "device.xml", Device("<lirc remote=\"mce\" socket=\"run/lircd\" releasetimeout=\"$12C\"/>",
                             Button("1", " lirc=\"KEY_OK\"") + Button("0x10", " lirc=\"KEY_UP\"") +
                                 Button("3", "") + Button("abc", " lirc=\"KEY_ZERO\"")));
    std::string error;
    const auto config = ReadDriverConfig(file, error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_EQ(config->remote, "mce");
    EXPECT_EQ(config->socket, folder.Path() / "run/lircd");
    EXPECT_EQ(config->releaseTimeout, std::chrono::milliseconds(300));
    // A non-numeric id is 0, as it is to Corvane.
    EXPECT_THAT(config->buttons,
                ElementsAre(Pair("KEY_OK", 1), Pair("KEY_UP", 16), Pair("KEY_ZERO", 0)));
    EXPECT_TRUE(config->warnings.empty());
}

TEST(LircDriverConfigTest, WithoutTheLircElementListensToEveryRemoteOnTheUsualSocket) {
    const TemporaryFolder folder;
    const auto file = folder.Write("device.xml", Device("", Button("1", " lirc=\"KEY_OK\"")));
    std::string error;
    const auto config = ReadDriverConfig(file, error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_FALSE(config->remote.has_value());
    EXPECT_EQ(config->socket, "/var/run/lirc/lircd");
    EXPECT_FALSE(config->tcp.has_value());
    EXPECT_EQ(config->releaseTimeout, std::chrono::milliseconds(200));
}

TEST(LircDriverConfigTest, ReadsALircServerOverTcpWithThePortOrItsDefault) {
    struct Case {
        std::string lirc;
        TcpAddress address;
    };
    const std::vector<Case> cases = {
        {"<lirc host=\"192.168.1.5\" port=\"8766\"/>", {"192.168.1.5", 8766}},
        {"<lirc host=\"tv-box.local\"/>", {"tv-box.local", 8765}},
        {"<lirc host=\"::1\" port=\"65535\"/>", {"::1", 65535}},
        {"<lirc host=\"fe80::1%eth0\" port=\"1\"/>", {"fe80::1%eth0", 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lirc);
        const TemporaryFolder folder;
        std::string error;
        const auto config = ReadDriverConfig(
            folder.Write("device.xml", Device(c.lirc, Button("1", " lirc=\"KEY_OK\""))), error);
        ASSERT_TRUE(config.has_value()) << error;
        EXPECT_EQ(config->tcp, c.address);
        EXPECT_TRUE(config->socket.empty());
    }
}

TEST(LircDriverConfigTest, ShowsTcpAddressesAsMessagesNameThem) {
    EXPECT_EQ(DescribeTcpAddress({"192.168.1.5", 8765}), "192.168.1.5:8765");
    EXPECT_EQ(DescribeTcpAddress({"tv-box", 1}), "tv-box:1");
    EXPECT_EQ(DescribeTcpAddress({"::1", 8765}), "[::1]:8765");
}

TEST(LircDriverConfigTest, LeavesOutButtonsThatCannotBeUsedAndSaysWhy) {
    const TemporaryFolder folder;
    const auto file = folder.Write(
        "device.xml",
        Device("<lirc/>", Button("1", " lirc=\"KEY_OK\"") + Button("2", " lirc=\"KEY_OK\"") +
                              Button("3", " lirc=\"\"") + Button("4", " lirc=\"KEY A\"") +
                              Button("65536", " lirc=\"KEY_B\"") + Button("-1", " lirc=\"KEY_C\"") +
                              Button("65535", " lirc=\"KEY_D\"")));
    std::string error;
    const auto config = ReadDriverConfig(file, error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_THAT(config->buttons, ElementsAre(Pair("KEY_D", 65535), Pair("KEY_OK", 1)));
    EXPECT_THAT(
        config->warnings,
        ElementsAre(HasSubstr("\"2\" is left out: the LIRC button \"KEY_OK\" is already the "
                              "button with the id 1"),
                    HasSubstr("\"3\" is left out: \"\" is no LIRC button name"),
                    HasSubstr("\"4\" is left out: \"KEY A\" is no LIRC button name"),
                    HasSubstr("\"65536\" is left out: ids run from 0 to 65535"),
                    HasSubstr("\"-1\" is left out: ids run from 0 to 65535")));
}

TEST(LircDriverConfigTest, RefusesADeviceItCannotServeWithTheReason) {
    struct Case {
        std::string xml;
        std::string reason;
    };
    const std::string ok = Button("1", " lirc=\"KEY_OK\"");
    const std::vector<Case> cases = {
        {"<device", "device.xml: "},
        {"<remote/>", "no root element \"device\""},
        {Device("<lirc/>", Button("1", "")), "no button names its LIRC button"},
        {Device("<lirc remote=\"\"/>", ok), "the attribute \"remote\" of \"lirc\" is empty"},
        {Device("<lirc socket=\"\"/>", ok), "the attribute \"socket\" of \"lirc\" is empty"},
        {Device("<lirc socket=\"/" + std::string(107, 's') + "\"/>", ok),
         "is longer than 107 bytes"},
        {Device("<lirc socket=\"/run/lircd\" host=\"tv\"/>", ok),
         "\"lirc\" names both a Unix socket (\"socket\") and a TCP address"},
        {Device("<lirc socket=\"/run/lircd\" port=\"8765\"/>", ok), "names both"},
        {Device("<lirc port=\"8765\"/>", ok), "\"lirc\" gives a port but no host"},
        {Device("<lirc host=\"\"/>", ok),
         "the host \"\" is no host name or address (empty or with blanks)"},
        {Device("<lirc host=\"tv box\"/>", ok), "the host \"tv box\" is no host name"},
        {Device("<lirc host=\"tv\" port=\"0\"/>", ok),
         "the port \"0\" is not a number from 1 to 65535"},
        {Device("<lirc host=\"tv\" port=\"65536\"/>", ok), "the port \"65536\" is not"},
        {Device("<lirc host=\"tv\" port=\"-1\"/>", ok), "the port \"-1\" is not"},
        {Device("<lirc host=\"tv\" port=\"0x10\"/>", ok), "the port \"0x10\" is not"},
        {Device("<lirc host=\"tv\" port=\" 80\"/>", ok), "the port \" 80\" is not"},
        {Device("<lirc host=\"tv\" port=\"\"/>", ok), "the port \"\" is not"},
        {Device("<lirc host=\"tv\" port=\"lirc\"/>", ok), "the port \"lirc\" is not"},
        {Device("<lirc host=\"tv\" port=\"99999999999\"/>", ok), "the port \"99999999999\""},
        {Device("<lirc releasetimeout=\"0\"/>", ok),
         "the release timeout \"0\" is not a number of milliseconds from 1 to 60000"},
        {Device("<lirc releasetimeout=\"60001\"/>", ok), "\"60001\" is not a number"},
        {Device("<lirc releasetimeout=\"fast\"/>", ok), "\"fast\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const TemporaryFolder folder;
        std::string error;
        EXPECT_FALSE(ReadDriverConfig(folder.Write("device.xml", c.xml), error).has_value());
        EXPECT_THAT(error, HasSubstr(c.reason));
    }
    std::string error;
    EXPECT_FALSE(ReadDriverConfig("/nonexistent/device.xml", error).has_value());
    EXPECT_THAT(error, HasSubstr("/nonexistent/device.xml: "));
}

// The device that the driver's README shows in full serves both Corvane and the driver.
TEST(LircDriverConfigTest, TheReadmesExampleDeviceReadsInCorvaneAndInTheDriver) {
    std::ifstream readme(LIRC_DRIVER_README);
    std::stringstream text;
    text << readme.rdbuf();
    const std::string all = text.str();
    const std::size_t start = all.find("```xml\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = all.find("```", start + 7);
    ASSERT_NE(end, std::string::npos);
    const TemporaryFolder folder;
    const auto file = folder.Write("device.xml", all.substr(start + 7, end - start - 7));

    const TCVDevice device = ReadDeviceDescription(file);
    EXPECT_EQ(device.ClientName, (folder.Path() / "lirc.so").string());
    std::string error;
    const auto config = ReadDriverConfig(file, error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_TRUE(config->warnings.empty());
    EXPECT_EQ(config->remote, "devinput-64");
    ASSERT_EQ(config->buttons.size(), device.ButtonTemplate.size());
    for (const auto& button : device.ButtonTemplate) {
        EXPECT_EQ(std::count_if(config->buttons.begin(), config->buttons.end(),
                                [&button](const auto& entry) { return entry.second == button.ID; }),
                  1)
            << button.Caption;
    }
}

}  // namespace
}  // namespace corvane::lirc

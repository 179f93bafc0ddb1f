#include "device_xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace corvane::drivers {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// What the test reads: the attributes of the driver's element and the buttons' ids.
struct FakeConfig {
    bool hadElement = false;
    std::map<std::string, std::string> attributes;
    std::vector<std::string> buttons;
};

constexpr ElementRule kRequired{"fake", "no element \"fake\" says what to serve"};
constexpr ElementRule kOptional{"fake", {}};

// Reads every attribute of the element and every button id; refuses speed="0".
std::optional<FakeConfig> Read(const std::filesystem::path& file, const ElementRule& rule,
                               std::string& error) {
    const auto read = [](const DeviceXml& xml, FakeConfig& config, std::string& reason) {
        config.hadElement = static_cast<bool>(xml.Element());
        for (const pugi::xml_attribute& attribute : xml.Element().attributes()) {
            config.attributes[attribute.name()] = attribute.value();
        }
        if (xml.Element().attribute("speed").value() == std::string("0")) {
            reason = "the speed \"0\" is too slow";
            return false;
        }
        xml.ForEachButton([&config](const pugi::xml_node& button) {
            config.buttons.emplace_back(button.attribute("id").value());
        });
        return true;
    };
    return ReadDeviceXml<FakeConfig>(file, rule, read, error);
}

TEST(DeviceXmlTest, ReadsTheElementsAttributesAndEveryButtonInOrder) {
    const testing::TemporaryFolder folder;
    const auto file =
        folder.Write("device.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<device><information><name>Remote</name></information>"
                     "<fake name=\"A &amp; B\" socket=\"/run/x\" speed=\"\"/>"
                     "<buttons><button id=\"3\"/><note id=\"99\"/><button id=\"$1F\"/></buttons>"
                     "<buttons><button id=\"7\"/></buttons></device>");
    std::string error;
    const std::optional<FakeConfig> config = Read(file, kRequired, error);
    ASSERT_TRUE(config) << error;
    EXPECT_TRUE(config->hadElement);
    EXPECT_THAT(config->attributes,
                ElementsAre(Pair("name", "A & B"), Pair("socket", "/run/x"), Pair("speed", "")));
    EXPECT_THAT(config->buttons, ElementsAre("3", "$1F", "7"));
    EXPECT_EQ(error, "");
}

TEST(DeviceXmlTest, AnOptionalElementMayBeLeftOut) {
    const testing::TemporaryFolder folder;
    const auto file = folder.Write("device.xml",
                                   "<device><buttons><button id=\"1\"/></buttons>"
                                   "</device>");
    std::string error;
    const std::optional<FakeConfig> config = Read(file, kOptional, error);
    ASSERT_TRUE(config) << error;
    EXPECT_FALSE(config->hadElement);
    EXPECT_TRUE(config->attributes.empty());
    EXPECT_THAT(config->buttons, ElementsAre("1"));
}

// Every refusal is one message: the file, then the reason.
TEST(DeviceXmlTest, RefusesAFileItCannotServeWithTheFileAndTheReason) {
    struct Case {
        const char* what;
        std::optional<std::string> xml;  // nothing: no file at all
        ElementRule rule;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing file", std::nullopt, kRequired, "File was not found"},
        {"missing file, element optional", std::nullopt, kOptional, "File was not found"},
        {"broken XML", "<device><fake/>", kRequired, "Start-end tags mismatch"},
        {"not XML at all", "", kOptional, "No document element found"},
        {"missing element", "<device><other/></device>", kRequired,
         "no element \"fake\" says what to serve"},
        {"element outside the root", "<device/><fake/>", kRequired,
         "no element \"fake\" says what to serve"},
        {"no root, element required", "<remote><fake/></remote>", kRequired,
         "no element \"fake\" says what to serve"},
        {"no root, element optional", "<remote><fake/></remote>", kOptional,
         "no root element \"device\""},
        {"value refused", "<device><fake speed=\"0\"/></device>", kRequired,
         "the speed \"0\" is too slow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::TemporaryFolder folder;
        const std::filesystem::path file =
            c.xml ? folder.Write("device.xml", *c.xml) : folder.Path() / "device.xml";
        std::string error;
        EXPECT_FALSE(Read(file, c.rule, error).has_value());
        EXPECT_EQ(error, file.string() + ": " + c.reason);
    }
}

}  // namespace
}  // namespace corvane::drivers

#include "store/xml_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store_test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using testing::NestedElements;
using testing::TemporaryFolder;
using testing::WriteFile;
using testing::WriteSparseFile;

std::string TextOfRoot(const std::string& document) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "text.xml";
    WriteFile(file, document);
    xml::XmlFile xml;
    std::string failure;
    EXPECT_TRUE(xml::LoadXmlFile(file, xml::kProfileParseOptions, xml, failure)) << failure;
    return xml::ElementText(xml.root);
}

TEST(XmlInputTest, ElementTextGathersEveryDescendantTextInDocumentOrder) {
    struct Case {
        std::string document;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"<a/>", ""},
        {"<a>plain</a>", "plain"},
        {"<a><![CDATA[<raw>]]></a>", "<raw>"},
        {"<a>1<b>2<c>3</c>4</b>5<d/>6<e><f>7</f></e></a>", "1234567"},
        {"<a><b><c></c></b><d>x</d></a>", "x"},
        {"<a>1<!-- not text --><?pi not text?>2</a>", "12"},
        {"<a><b>deep</b></a>", "deep"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextOfRoot(c.document), c.text) << c.document;
    }
}

TEST(XmlInputTest, ElementTextOfAHugelyNestedElementNeedsNoDeepStack) {
    // 150,000 levels overflow any stack that one call per level takes.
    const std::string document =
        "<a>before" + NestedElements(150000, "middle") + "after<b>last</b></a>";
    EXPECT_EQ(TextOfRoot(document), "beforemiddleafterlast");
}

TEST(XmlInputTest, AFileAboveTheSizeLimitIsRefusedBeforeItIsRead) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "sized.xml";
    const std::string document = "<a>some text</a>";
    WriteFile(file, document);
    xml::XmlFile xml;
    std::string failure;
    EXPECT_TRUE(xml::LoadXmlFile(file, xml::kProfileParseOptions, xml, failure, document.size()));
    EXPECT_FALSE(
        xml::LoadXmlFile(file, xml::kProfileParseOptions, xml, failure, document.size() - 1));
    EXPECT_EQ(failure, "is larger than " + std::to_string(document.size() - 1) + " bytes (" +
                           std::to_string(document.size()) + " bytes) and is not read");

    // The real limit, with a file that takes no room on the disk.
    WriteSparseFile(file, xml::kMaxXmlFileBytes + 1);
    EXPECT_FALSE(xml::LoadXmlFile(file, xml::kProfileParseOptions, xml, failure));
    EXPECT_NE(failure.find("is larger than 67108864 bytes"), std::string::npos) << failure;
}

}  // namespace
}  // namespace corvane

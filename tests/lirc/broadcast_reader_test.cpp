// Reading lircd's broadcasts: button lines, the pieces they arrive in, and
// everything that is not a button line.
#include "broadcast_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::lirc {
namespace {

using ::testing::ElementsAre;

struct LineCase {
    const char* line;
    bool isButton;
    std::uint32_t repeat;
    const char* button;
    const char* remote;
};

TEST(ButtonLineTest, ReadsLircdsButtonLinesAndNothingElse) {
    const std::vector<LineCase> cases = {
        {"0000000000000074 00 KEY_VOLUMEUP devinput-64", true, 0, "KEY_VOLUMEUP", "devinput-64"},
        {"0000000000000074 0a KEY_VOLUMEUP devinput-64", true, 10, "KEY_VOLUMEUP", "devinput-64"},
        {"1 FFFFFFFF ok my-remote\r", true, 0xffffffff, "ok", "my-remote"},
        {"", false, 0, "", ""},
        {"0000000000000074 00 KEY_VOLUMEUP", false, 0, "", ""},
        {"0000000000000074 00 KEY_VOLUMEUP devinput-64 extra", false, 0, "", ""},
        {"0000000000000074  00 KEY_VOLUMEUP devinput-64", false, 0, "", ""},
        {"0000000000000074 00 KEY_VOLUMEUP devinput-64 ", false, 0, "", ""},
        {"00000000000000074 00 KEY_VOLUMEUP devinput-64", false, 0, "", ""},  // 17 digits
        {"000000000000007g 00 KEY_VOLUMEUP devinput-64", false, 0, "", ""},
        {"0000000000000074 -1 KEY_VOLUMEUP devinput-64", false, 0, "", ""},
        {"0000000000000074 100000000 KEY_VOLUMEUP devinput-64", false, 0, "", ""},
        {"BEGIN", false, 0, "", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = ParseButtonLine(c.line);
        ASSERT_EQ(parsed.has_value(), c.isButton);
        if (parsed) {
            EXPECT_EQ(parsed->repeat, c.repeat);
            EXPECT_EQ(parsed->button, c.button);
            EXPECT_EQ(parsed->remote, c.remote);
        }
    }
}

// Feeds the pieces to a reader and gives back the button lines it found, as
// "<button> <remote> <repeat>".
std::vector<std::string> Read(BroadcastReader& reader, const std::vector<std::string>& pieces) {
    std::vector<std::string> seen;
    for (const std::string& piece : pieces) {
        reader.Take(piece, [&seen](const ButtonLine& line) {
            seen.push_back(std::string(line.button) + " " + std::string(line.remote) + " " +
                           std::to_string(line.repeat));
        });
    }
    return seen;
}

TEST(BroadcastReaderTest, JoinsLinesThatArriveInPieces) {
    BroadcastReader reader;
    EXPECT_THAT(Read(reader, {"0000000000000001 00 KEY_O", "K remote\n0000000000000001 01",
                              " KEY_OK remote\n00", "00000000000002 00 KEY_UP remote\n"}),
                ElementsAre("KEY_OK remote 0", "KEY_OK remote 1", "KEY_UP remote 0"));
}

TEST(BroadcastReaderTest, SkipsReplyBlocksEvenWhenTheyHoldButtonLikeLines) {
    BroadcastReader reader;
    EXPECT_THAT(Read(reader, {"BEGIN\nSIGHUP\nEND\n", "BEGIN\nLIST remote\nSUCCESS\nDATA\n2\n",
                              "0000000000000001 00 KEY_OK remote\n", "00 KEY_UP\nEND\n",
                              "0000000000000001 00 KEY_OK remote\n"}),
                ElementsAre("KEY_OK remote 0"));
}

TEST(BroadcastReaderTest, SkipsOverlongAndMalformedLinesAndReadsOn) {
    BroadcastReader reader;
    const std::string overlong(BroadcastReader::kMaxLineLength + 1, 'x');
    const std::string longest =
        "1 00 KEY_OK " + std::string(BroadcastReader::kMaxLineLength - 12, 'r');
    EXPECT_THAT(Read(reader, {overlong.substr(0, 600), overlong.substr(600),
                              " 0000000000000001 00 KEY_A remote\n", "garbage\nEND\n\n",
                              "0000000000000001 00 KEY_B remote\n", longest + "\n"}),
                ElementsAre("KEY_B remote 0", "KEY_OK " + longest.substr(12) + " 0"));
}

TEST(BroadcastReaderTest, ResetForgetsAPartialLineAndAnOpenBlock) {
    BroadcastReader reader;
    EXPECT_THAT(Read(reader, {"BEGIN\nVERSION\n", "0000000000000001 00 KEY_"}), ElementsAre());
    reader.Reset();
    EXPECT_THAT(Read(reader, {"0000000000000001 00 KEY_OK remote\n"}),
                ElementsAre("KEY_OK remote 0"));
}

}  // namespace
}  // namespace corvane::lirc

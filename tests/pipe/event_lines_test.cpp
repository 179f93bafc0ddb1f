// How the bytes written to the pipe become event lines, the same on every system.
#include "event_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"

namespace corvane::pipe {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAreArray;

struct Case {
    const char* name;
    std::vector<std::string> chunks;  // as the reads return them
    bool writerEnds;                  // whether the writer closes its end after them
    std::vector<std::string> lines;
    std::string logged;
};

TEST(EventLinesTest, CutsTheBytesIntoEventLines) {
    const std::string overlong(EventLines::kMaxLineLength + 1, 'x');
    const std::string longest(EventLines::kMaxLineLength, 'y');
    const Case cases[] = {
        {"lines in one read",
         {"set|1\nunset|1\nrepeat|1\n"},
         false,
         {"set|1", "unset|1", "repeat|1"},
         ""},
        {"a line cut across reads",
         {"se", "t|1", "2\nun", "set|12\n"},
         false,
         {"set|12", "unset|12"},
         ""},
        {"cmd's echo: a blank before CR LF",
         {"set|4 \r\n", "unset|4\t\r\n"},
         false,
         {"set|4", "unset|4"},
         ""},
        {"blank lines are no events", {"\n \r\n\t\nset|2\n"}, false, {"set|2"}, ""},
        {"an unfinished line waits for its end", {"set|1\nset|2"}, false, {"set|1"}, ""},
        {"the writer's end ends its last line", {"set|1\nset|2"}, true, {"set|1", "set|2"}, ""},
        {"a NUL byte drops its line only",
         {"set|1\n"s + "set|12\0|x\n"s + "unset|1\n"},
         false,
         {"set|1", "unset|1"},
         "corvane: pipe: ignored a line holding a NUL byte\n"},
        {"the longest line is kept", {longest + "\n"}, false, {longest}, ""},
        {"an over-long line is dropped up to its end, across reads",
         {"set|1\n" + overlong.substr(0, 600), overlong.substr(600) + "zzz", "z\nrepeat|3\n"},
         false,
         {"set|1", "repeat|3"},
         "corvane: pipe: ignored a line longer than 1024 bytes\n"},
        {"an over-long last line is dropped at the writer's end too",
         {overlong},
         true,
         {},
         "corvane: pipe: ignored a line longer than 1024 bytes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        Log log(out);
        std::vector<std::string> lines;
        EventLines cutter(log, "pipe", [&](std::string_view line) { lines.emplace_back(line); });
        for (const std::string& chunk : c.chunks) {
            cutter.Take(chunk);
        }
        if (c.writerEnds) {
            cutter.EndOfWriter();
        }
        EXPECT_THAT(lines, ElementsAreArray(c.lines));
        EXPECT_EQ(out.str(), c.logged);
    }
}

// Each writer's lines are its own: what one left unfinished or over-long does not
// run into the next one's first line.
TEST(EventLinesTest, TheNextWriterStartsALineOfItsOwn) {
    std::ostringstream out;
    Log log(out);
    std::vector<std::string> lines;
    EventLines cutter(log, "pipe", [&](std::string_view line) { lines.emplace_back(line); });
    cutter.Take(std::string(2000, 'x'));
    cutter.EndOfWriter();
    cutter.Take("set|5\n");
    cutter.Take("unset|");
    cutter.EndOfWriter();
    cutter.Take("5\n");
    EXPECT_THAT(lines, ElementsAreArray({"set|5", "unset|", "5"}));
}

}  // namespace
}  // namespace corvane::pipe

#include "platform/log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace {

TEST(LogTest, WritesOneLinePerMessageWithControlCharactersEscaped) {
    std::ostringstream out;
    Log log(out);
    log.Write("Devices/evil\ncorvane: forged: cannot be listed");
    log.Write(std::string("nul\0bell\a tab\t", 14));
    EXPECT_EQ(out.str(),
              "corvane: Devices/evil\\ncorvane: forged: cannot be listed\n"
              "corvane: nul\\x00bell\\x07 tab\\t\n");
}

TEST(LogTest, KeepsUtf8AndPlainTextAsTheyAre) {
    EXPECT_EQ(EscapeControlCharacters("Fernbedienung «Wohnzimmer» \\n"),
              "Fernbedienung «Wohnzimmer» \\n");
}

TEST(LogTest, LinesFromManyThreadsNeverInterleave) {
    std::ostringstream out;
    Log log(out);
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i) {
                log.Write("writer " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    std::istringstream lines(out.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_TRUE(line.starts_with("corvane: writer ")) << line;
        ++count;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace
}  // namespace corvane

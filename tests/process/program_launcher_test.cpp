#include "actions/process/program_launcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include "process/temp_folder.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// The launch probe's report: each line's first word, with the rest of the lines that
// start with it.
using Report = std::multimap<std::string, std::string>;

std::optional<Report> WaitForReport(const std::filesystem::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(10ms);
    }
    Report report;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        const std::size_t space = line.find(' ');
        report.emplace(line.substr(0, space),
                       space == std::string::npos ? "" : line.substr(space + 1));
    }
    return report;
}

std::vector<std::string> Values(const Report& report, const std::string& key) {
    std::vector<std::string> values;
    const auto [first, last] = report.equal_range(key);
    for (auto it = first; it != last; ++it) {
        values.push_back(it->second);
    }
    return values;
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

bool HasChildren() {
    return !(::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD);
}

TEST(ProgramLauncherTest, StartsAProgramDetachedWithQuotedParametersInTheFolder) {
    TempFolder temp;
    const std::filesystem::path folder = temp.path() / "work folder";
    std::filesystem::create_directories(folder);
    const std::filesystem::path reportPath = temp.path() / "report";
    const ScopedVariable report("CORVANE_LAUNCH_REPORT", reportPath.string());
    // A descriptor that a careless start would hand on, and a blocked signal.
    const int leaked = ::open("/dev/null", O_RDONLY);
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &usr1, nullptr);

    const bool started = LaunchProgram(
        CORVANE_LAUNCH_PROBE, R"(one "two words" 'three $HOME' four\ five '')", folder.string());

    pthread_sigmask(SIG_UNBLOCK, &usr1, nullptr);
    ::close(leaked);
    ASSERT_TRUE(started);
    EXPECT_FALSE(HasChildren()) << "the started program must not be a child to reap";
    const std::optional<Report> probe = WaitForReport(reportPath);
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(Values(*probe, "cwd"), std::vector<std::string>{folder.string()});
    EXPECT_EQ(Values(*probe, "arg"),
              (std::vector<std::string>{CORVANE_LAUNCH_PROBE, "one", "two words", "three $HOME",
                                        "four five", ""}));
    EXPECT_EQ(Values(*probe, "stdin"), std::vector<std::string>{"/dev/null"});
    EXPECT_EQ(Values(*probe, "descriptors"), std::vector<std::string>{"0 1 2"});
    EXPECT_NE(Values(*probe, "session"), std::vector<std::string>{std::to_string(::getsid(0))});
    EXPECT_EQ(Values(*probe, "signals-blocked"), std::vector<std::string>{"no"});
}

TEST(ProgramLauncherTest, FailuresStartNothing) {
    TempFolder temp;
    // Executable but not a program: a shell would run it, a direct start must not.
    const std::filesystem::path marker = temp.path() / "marker";
    temp.Write("work/script", "touch '" + marker.string() + "'\n", true);
    struct Case {
        std::string file;
        std::string parameters;
        std::string folder;
    };
    const std::vector<Case> cases{
        {"script", "", (temp.path() / "work").string()},
        {CORVANE_LAUNCH_PROBE, "", (temp.path() / "missing folder").string()},
        {(temp.path() / "missing").string(), "", ""},
        {CORVANE_LAUNCH_PROBE, "\"unclosed", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file + " in " + test.folder);
        EXPECT_FALSE(LaunchProgram(test.file, test.parameters, test.folder));
        EXPECT_FALSE(HasChildren());
    }
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ProgramLauncherTest, DocumentsAreHandedToXdgOpen) {
    TempFolder temp;
    // A stand-in for xdg-open on the search path: the probe, reporting its arguments.
    std::filesystem::create_directories(temp.path() / "bin");
    std::filesystem::create_symlink(CORVANE_LAUNCH_PROBE, temp.path() / "bin/xdg-open");
    const std::filesystem::path document = temp.Write("docs/letter.txt", "Dear");
    const std::filesystem::path reportPath = temp.path() / "report";
    const ScopedVariable report("CORVANE_LAUNCH_REPORT", reportPath.string());
    const ScopedVariable path("PATH", (temp.path() / "bin").string());

    ASSERT_TRUE(LaunchProgram("letter.txt", "--ignored", (temp.path() / "docs").string()));
    const std::optional<Report> probe = WaitForReport(reportPath);
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(Values(*probe, "arg"), (std::vector<std::string>{"xdg-open", document.string()}));
}

}  // namespace
}  // namespace corvane

#include "actions/process/program_launcher.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/log.h"
#include "support/current_folder.h"
#include "support/temporary_folder.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using testing::CurrentFolderGuard;
using testing::MakeExecutable;
using testing::TemporaryFolder;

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
    TemporaryFolder temp;
    const std::filesystem::path folder = temp.Path() / "work folder";
    std::filesystem::create_directories(folder);
    const std::filesystem::path reportPath = temp.Path() / "report";
    const ScopedVariable report("CORVANE_LAUNCH_REPORT", reportPath.string());
    // A descriptor that a careless start would hand on, and a blocked signal.
    const int leaked = ::open("/dev/null", O_RDONLY);
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &usr1, nullptr);

    std::string failure;
    const bool started =
        LaunchProgram(CORVANE_LAUNCH_PROBE, R"(one "two words" 'three $HOME' four\ five '')",
                      folder.string(), failure);

    pthread_sigmask(SIG_UNBLOCK, &usr1, nullptr);
    ::close(leaked);
    ASSERT_TRUE(started) << failure;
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

TEST(ProgramLauncherTest, FailuresStartNothingAndAreLoggedWithTheirReason) {
    TemporaryFolder temp;
    // Executable but not a program: a shell would run it, a direct start must not.
    const std::filesystem::path marker = temp.Path() / "marker";
    const std::filesystem::path script =
        MakeExecutable(temp.Write("work/script", "touch '" + marker.string() + "'\n"));
    const std::string missingFolder = (temp.Path() / "missing folder").string();
    const std::string missing = (temp.Path() / "missing").string();
    const std::string probe = CORVANE_LAUNCH_PROBE;
    const std::string holdsNul = "a name, parameter or folder holds a NUL character";
    struct Case {
        std::string file;
        std::string parameters;
        std::string folder;
        std::string logged;
    };
    const std::vector<Case> cases{
        {"script", "", (temp.Path() / "work").string(),
         "corvane: cannot open \"script\": cannot run \"" + script.string() +
             "\": Exec format error\n"},
        {probe, "", missingFolder,
         "corvane: cannot open \"" + probe + "\": cannot change into the folder \"" +
             missingFolder + "\": No such file or directory\n"},
        {missing, "", "", "corvane: cannot open \"" + missing + "\": not found\n"},
        {probe, "\"unclosed secret", "",
         "corvane: cannot open \"" + probe + "\": a quote in the parameters is not closed\n"},
        // A NUL would silently drop what follows it; the name is logged up to its NUL.
        {probe, std::string("one\0two", 7), "",
         "corvane: cannot open \"" + probe + "\": " + holdsNul + "\n"},
        {probe + std::string("\0 hidden", 8), "", "",
         "corvane: cannot open \"" + probe + "\": " + holdsNul + "\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file + " in " + test.folder);
        std::ostringstream out;
        Log log(out);
        EXPECT_FALSE(LaunchProgram(test.file, test.parameters, test.folder, log));
        EXPECT_EQ(out.str(), test.logged);
        EXPECT_FALSE(HasChildren());
    }
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// Sets the soft limit of open descriptors for the life of the object.
class ScopedDescriptorLimit {
  public:
    explicit ScopedDescriptorLimit(rlim_t soft) {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        const rlimit limit{soft, old_.rlim_max};
        ok_ = ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
    }
    ~ScopedDescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &old_); }
    bool ok() const { return ok_; }

  private:
    rlimit old_{};
    bool ok_ = false;
};

TEST(ProgramLauncherTest, RunningOutOfDescriptorsIsReportedNotSilent) {
    const ScopedDescriptorLimit limit(64);
    ASSERT_TRUE(limit.ok());
    std::vector<int> taken;
    for (int descriptor = ::open("/dev/null", O_RDONLY); descriptor >= 0;
         descriptor = ::open("/dev/null", O_RDONLY)) {
        taken.push_back(descriptor);
    }
    std::string failure;
    const bool started = LaunchProgram(CORVANE_LAUNCH_PROBE, "", "", failure);
    for (const int descriptor : taken) {
        ::close(descriptor);
    }
    EXPECT_FALSE(started);
    EXPECT_EQ(failure, "cannot create a pipe: Too many open files");
}

TEST(ProgramLauncherTest, StartedProgramsGetTheCustomaryDescriptorLimit) {
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_max <= FD_SETSIZE) {
        GTEST_SKIP() << "the hard limit of open descriptors is not above FD_SETSIZE";
    }
    const ScopedDescriptorLimit raised(limit.rlim_max);
    ASSERT_TRUE(raised.ok());
    TemporaryFolder temp;
    const std::filesystem::path reportPath = temp.Path() / "report";
    const ScopedVariable report("CORVANE_LAUNCH_REPORT", reportPath.string());

    std::string failure;
    ASSERT_TRUE(LaunchProgram(CORVANE_LAUNCH_PROBE, "", "", failure)) << failure;
    const std::optional<Report> probe = WaitForReport(reportPath);
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(Values(*probe, "descriptor-limit"),
              std::vector<std::string>{std::to_string(FD_SETSIZE)});
}

// The program changes into its folder before it runs; a program path or a search
// path entry relative to this process's current folder must still name it.
TEST(ProgramLauncherTest, StartsProgramsNamedRelativeToTheCurrentFolder) {
    TemporaryFolder temp;
    std::filesystem::create_directories(temp.Path() / "bin");
    std::filesystem::create_directories(temp.Path() / "sub");
    std::filesystem::copy_file(CORVANE_LAUNCH_PROBE, temp.Path() / "sub/probe");
    std::filesystem::create_symlink(CORVANE_LAUNCH_PROBE, temp.Path() / "bin/tool");
    const CurrentFolderGuard current(temp.Path());
    const ScopedVariable path("PATH", "bin");
    struct Case {
        std::string file;
        std::string folder;
    };
    const std::vector<Case> cases{{"probe", "sub"}, {"sub/probe", ""}, {"tool", "sub"}};
    int run = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file + " in " + test.folder);
        const std::filesystem::path reportPath = temp.Path() / ("report" + std::to_string(++run));
        const ScopedVariable report("CORVANE_LAUNCH_REPORT", reportPath.string());
        std::string failure;
        ASSERT_TRUE(LaunchProgram(test.file, "", test.folder, failure)) << failure;
        const std::optional<Report> probe = WaitForReport(reportPath);
        ASSERT_TRUE(probe.has_value());
        const std::filesystem::path expected =
            test.folder.empty() ? temp.Path() : temp.Path() / test.folder;
        EXPECT_EQ(Values(*probe, "cwd"), std::vector<std::string>{expected.string()});
    }
}

// Fork handlers (pthread_atfork) may take locks that another thread of the parent
// held at the fork; in a child of a threaded process they must not run again. The
// handler records the process it ran in by appending to a file, which it opens
// itself: the children close every descriptor they do not hand on.
std::atomic<bool> recordForks{false};
std::array<char, 4096> forkRecordPath{};

void RecordPrepare() {
    if (!recordForks.load()) {
        return;
    }
    const int record =
        ::open(forkRecordPath.data(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    const pid_t self = ::getpid();
    [[maybe_unused]] const ssize_t written = ::write(record, &self, sizeof self);
    ::close(record);
}

TEST(ProgramLauncherTest, RunsForkHandlersOnlyInThisProcess) {
    TemporaryFolder temp;
    const std::string recordPath = (temp.Path() / "forks").string();
    ASSERT_LT(recordPath.size(), forkRecordPath.size());
    std::copy(recordPath.begin(), recordPath.end(), forkRecordPath.begin());
    ASSERT_EQ(::pthread_atfork(RecordPrepare, nullptr, nullptr), 0);
    // A second thread makes this a threaded process, as Corvane is.
    std::thread idle([] { std::this_thread::sleep_for(50ms); });

    recordForks = true;
    std::string failure;
    const bool started = LaunchProgram(CORVANE_LAUNCH_PROBE, "", "", failure);
    recordForks = false;
    idle.join();
    ASSERT_TRUE(started) << failure;

    std::ifstream record(recordPath, std::ios::binary);
    std::vector<pid_t> preparedIn;
    for (pid_t pid = 0; record.read(reinterpret_cast<char*>(&pid), sizeof pid);) {
        preparedIn.push_back(pid);
    }
    EXPECT_THAT(preparedIn, ::testing::ElementsAre(::getpid()));
}

TEST(ProgramLauncherTest, DocumentsAreHandedToXdgOpen) {
    TemporaryFolder temp;
    // A stand-in for xdg-open on the search path: the probe, reporting its arguments.
    std::filesystem::create_directories(temp.Path() / "bin");
    std::filesystem::create_symlink(CORVANE_LAUNCH_PROBE, temp.Path() / "bin/xdg-open");
    const std::filesystem::path document = temp.Write("docs/letter.txt", "Dear");
    const std::filesystem::path reportPath = temp.Path() / "report";
    const ScopedVariable report("CORVANE_LAUNCH_REPORT", reportPath.string());
    const ScopedVariable path("PATH", (temp.Path() / "bin").string());

    std::string failure;
    ASSERT_TRUE(LaunchProgram("letter.txt", "--ignored", (temp.Path() / "docs").string(), failure))
        << failure;
    const std::optional<Report> probe = WaitForReport(reportPath);
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(Values(*probe, "arg"), (std::vector<std::string>{"xdg-open", document.string()}));
}

}  // namespace
}  // namespace corvane

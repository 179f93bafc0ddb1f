// The pipe driver as Corvane loads it: a copy in a device folder, with the user's
// private runtime folder in XDG_RUNTIME_DIR, or else a home with a cache folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "corvane/driver.h"
#include "platform/dynamic_library.h"
#include "support/temporary_folder.h"

namespace corvane::pipe {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::TemporaryFolder;

// The events the driver sends; its callback carries no context, so they are kept here.
struct ReceivedEvents {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> texts;
};

ReceivedEvents& Received() {
    static ReceivedEvents received;
    return received;
}

std::uint8_t CORVANE_REGCALL RecordEvent(std::uint16_t deviceIndex, const char* text) {
    ReceivedEvents& received = Received();
    std::lock_guard lock(received.mutex);
    received.texts.push_back(std::to_string(deviceIndex) + ":" + text);
    received.changed.notify_all();
    return 1;
}

std::vector<std::string> WaitForEvents(std::size_t count) {
    ReceivedEvents& received = Received();
    std::unique_lock lock(received.mutex);
    received.changed.wait_for(lock, std::chrono::seconds(10),
                              [&] { return received.texts.size() >= count; });
    return received.texts;
}

// Sets or removes an environment variable for the life of the object.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Set(value);
    }
    ~ScopedVariable() { Set(old_); }

  private:
    void Set(const std::optional<std::string>& value) const {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

// A copy of the driver in Devices/demo-remote/ of a fresh folder, loaded.
class LoadedPipeDriver {
  public:
    explicit LoadedPipeDriver(const fs::path& base) : folder_(base / "Devices/demo-remote") {
        {
            std::lock_guard lock(Received().mutex);
            Received().texts.clear();
        }
        fs::create_directories(folder_);
        fs::copy_file(PIPE_DRIVER, folder_ / "pipe.so");
        library_ = DynamicLibrary::Open(folder_ / "pipe.so", loadError_);
    }
    ~LoadedPipeDriver() {
        if (library_ != nullptr) {
            library_->Export<CorvaneStopDeviceFn>(CORVANE_EXPORT_STOP_DEVICE)();
        }
    }
    LoadedPipeDriver(const LoadedPipeDriver&) = delete;
    LoadedPipeDriver& operator=(const LoadedPipeDriver&) = delete;

    const fs::path& folder() const { return folder_; }

    // Initialise_Device and Start_Device; what the driver wrote to standard error.
    std::string Start(bool& started) const {
        if (library_ == nullptr) {
            started = false;
            return loadError_;
        }
        ::testing::internal::CaptureStderr();
        started = library_->Export<CorvaneInitialiseDeviceFn>(CORVANE_EXPORT_INITIALISE_DEVICE)(
                      3, RecordEvent) != 0 &&
                  library_->Export<CorvaneStartDeviceFn>(CORVANE_EXPORT_START_DEVICE)() != 0;
        return ::testing::internal::GetCapturedStderr();
    }

  private:
    fs::path folder_;
    std::string loadError_;
    std::unique_ptr<DynamicLibrary> library_;
};

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

TEST(PipeDriverTest, ReadsEventsFromAPipeInTheUsersRuntimeFolder) {
    TemporaryFolder temp;
    const fs::path runtime = temp.Path() / "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const ScopedVariable variable("XDG_RUNTIME_DIR", runtime.string());
    const LoadedPipeDriver driver(temp.Path());
    // The device folder is read-only, as it is when the driver is installed.
    fs::permissions(driver.folder(), fs::perms::owner_read | fs::perms::owner_exec);

    bool started = false;
    const std::string printed = driver.Start(started);
    ASSERT_TRUE(started) << printed;
    const fs::path pipe = runtime / "corvane/demo-remote/events";
    EXPECT_EQ(printed, "corvane: pipe driver: reading button events from " + pipe.string() + "\n");
    EXPECT_EQ(ModeOf(pipe), S_IFIFO | 0600);
    EXPECT_EQ(ModeOf(runtime / "corvane/demo-remote"), S_IFDIR | 0700);
    EXPECT_FALSE(fs::exists(driver.folder() / "events"));

    std::ofstream(pipe) << "set|4\nunset|4\n";
    EXPECT_THAT(WaitForEvents(2), ElementsAre("3:set|4", "3:unset|4"));
    fs::permissions(driver.folder(), fs::perms::owner_all);
}

// Never the device folder, which may be shared: the user's cache folder, made private.
TEST(PipeDriverTest, WithoutAPrivateRuntimeFolderUsesTheCacheFolder) {
    TemporaryFolder temp;
    const ScopedVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedVariable cache("XDG_CACHE_HOME", std::nullopt);
    const ScopedVariable home("HOME", (temp.Path() / "home").string());
    const LoadedPipeDriver driver(temp.Path());

    bool started = false;
    const std::string printed = driver.Start(started);
    ASSERT_TRUE(started) << printed;
    const fs::path pipe = temp.Path() / "home/.cache/corvane/demo-remote/events";
    EXPECT_EQ(printed, "corvane: pipe driver: reading button events from " + pipe.string() + "\n");
    EXPECT_FALSE(fs::exists(driver.folder() / "events"));
    std::ofstream(pipe) << "repeat|2\n";
    EXPECT_THAT(WaitForEvents(1), ElementsAre("3:repeat|2"));
}

// Two copies of Corvane run from different folders would split the events of their
// demo remotes between them: the second one's driver does not start, and says why.
TEST(PipeDriverTest, ASecondCopyWithADeviceFolderOfTheSameNameIsRefused) {
    TemporaryFolder temp;
    const fs::path runtime = temp.Path() / "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const ScopedVariable variable("XDG_RUNTIME_DIR", runtime.string());
    const LoadedPipeDriver first(temp.Path() / "first");
    const LoadedPipeDriver second(temp.Path() / "second");

    bool started = false;
    const std::string printedFirst = first.Start(started);
    ASSERT_TRUE(started) << printedFirst;
    const std::string printedSecond = second.Start(started);
    EXPECT_FALSE(started);
    EXPECT_EQ(printedSecond, "corvane: pipe driver: " + (runtime / "corvane/demo-remote").string() +
                                 " is in use by another Corvane of this user, run from another "
                                 "folder with a device folder of the same name; rename one of "
                                 "the two device folders to use both\n");
}

TEST(PipeDriverTest, ARefusedRuntimeFolderStopsTheStartWithAMessage) {
    TemporaryFolder temp;
    const fs::path runtime = temp.Path() / "run";
    fs::create_directories(runtime / "elsewhere");
    fs::permissions(runtime, fs::perms::owner_all);
    fs::create_directory_symlink(runtime / "elsewhere", runtime / "corvane");
    const ScopedVariable variable("XDG_RUNTIME_DIR", runtime.string());
    const LoadedPipeDriver driver(temp.Path());

    bool started = true;
    const std::string printed = driver.Start(started);
    EXPECT_FALSE(started);
    EXPECT_EQ(printed, "corvane: pipe driver: refusing to use " + (runtime / "corvane").string() +
                           ": it is not a folder of this user's that only this user can write\n");
    EXPECT_TRUE(fs::is_empty(runtime / "elsewhere"));
}

}  // namespace
}  // namespace corvane::pipe
